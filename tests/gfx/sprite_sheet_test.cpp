// Sprite sheets: loading bitmaps into keyed 16-bit surfaces, the colour-key
// measurement, the pixel read of the hit tests and reloading after a loss.
#include "gfx/sprite_sheet.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "gfx/display.h"
#include "platform/display.h"
#include "platform/picture_limits.h"
#include "platform/resources.h"
#include "tests/gfx/picture_fixtures.h"
#include "tests/support/fixtures.h"

namespace {

// Loads small generated bitmaps as named resources into 16-bit surfaces and reads the pixels back,
// to pin down how sheets are loaded, keyed, hit-tested, stretched and reloaded. The fixture
// registers TESTSHEET, a 6 × 3 picture coloured by Pattern, so a test can compute the colour
// expected at a position. A keyed sheet takes two steps, load and then key; after a loss the
// primary is restored first, then the sheet, and only then is its picture loaded again. The
// derived fixture moves into a temporary folder to try sheets that exist as plain files.
constexpr ColorRef kMagenta = 0x00FF00FF;
constexpr ColorRef kRed = Rgb(200, 16, 16);
constexpr ColorRef kGreen = Rgb(16, 200, 16);
constexpr uint16_t kSentinel = 0x1234;

// 6 × 3: magenta columns 0 and 2, red elsewhere; the bottom row green.
ColorRef Pattern(int x, int y) {
  // The bottom row is tested first, so it is green in columns 0 and 2 as well: (2, 1) is magenta
  // but (2, 2) is green.
  if (y == 2) return kGreen;
  return (x == 0 || x == 2) ? kMagenta : kRed;
}

class SpriteSheetTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    SetAppActive(1);
    const fixtures::Bytes bmp = fixtures::MakeBmp8(6, 3, Pattern);
    ResourceAddForTest("TESTSHEET", "BITMAP", bmp.data(), bmp.size());
  }
  void TearDown() override {
    // The sheet goes back before the base fixture takes the display down. Only the surface in
    // sheet_ is released here; after a refused load it is null and skipped.
    if (sheet_) SurfaceRelease(sheet_);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // The zeros ask for the bitmap's own size. The result overwrites sheet_, so a test that loads
  // twice must release the first sheet itself.
  Surface* LoadKeyed(const char* name) {
    sheet_ = LoadBitmapSheet(name, 0, 0);
    if (sheet_) SetSheetColorKey(sheet_, ColorKey);
    return sheet_;
  }
  Surface* sheet_ = nullptr;
};

TEST_F(SpriteSheetTest, MagentaIsTransparentIn565) {
  ASSERT_NE(LoadKeyed("TESTSHEET"), nullptr);
  EXPECT_EQ(SurfaceWidth(sheet_), 6);
  EXPECT_EQ(SurfaceHeight(sheet_), 3);
  uint32_t low = 0, high = 0;
  ASSERT_TRUE(SurfaceGetColorKey(sheet_, &low, &high));
  // Full red, no green and full blue pack to 31 << 11 | 31 = 0xF81F. Low and high are equal
  // because the key is this one colour, not a range.
  EXPECT_EQ(low, 0xF81Fu);
  EXPECT_EQ(high, 0xF81Fu);

  FillBack(kSentinel);
  ASSERT_EQ(SurfaceBltFast(DisplayBackBuffer(), 10, 20, sheet_, Rect{0, 0, 6, 3}, BLTFAST_SRCCOLORKEY), Result::kOk);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) {
      const ColorRef c = Pattern(x, y);
      // Pattern(0, 0) is magenta, so (10, 20) keeps the sentinel; Pattern(1, 0) is red, so (11,
      // 20) holds red packed to 5-6-5.
      const uint16_t want = c == kMagenta ? kSentinel : ColorToPixel(c);
      EXPECT_EQ(BackPixel(10 + x, 20 + y), want) << "at " << x << "," << y;
    }
}

TEST_F(SpriteSheetTest, MatchColorMeasuresTheKeyAndKeepsPixelZero) {
  sheet_ = LoadBitmapSheet("TESTSHEET", 0, 0);
  ASSERT_NE(sheet_, nullptr);
  struct Case {
    ColorRef color;
    uint32_t raw;
  };
  // Rgb(8, 4, 8) is the smallest step of each channel: 8 >> 3, 4 >> 2 and 8 >> 3 are all 1, which
  // gives 0x0800 | 0x0020 | 0x0001 = 0x0821.
  const Case cases[] = {{kMagenta, 0xF81F}, {Rgb(255, 255, 255), 0xFFFF}, {Rgb(0, 0, 0), 0}, {Rgb(8, 4, 8), 0x0821}};
  const ColorRef before = SheetPixel(sheet_, 0, 0);
  for (const Case& c : cases) {
    EXPECT_EQ(MatchColor(sheet_, c.color), c.raw) << std::hex << c.color;
    // Checked after each measurement, so a colour left behind in the pixel is caught with the case
    // that left it.
    EXPECT_EQ(SheetPixel(sheet_, 0, 0), before) << std::hex << c.color;
  }
}

TEST_F(SpriteSheetTest, MatchColorOfALostSurfaceMakesWhiteTheKey) {
  sheet_ = LoadBitmapSheet("TESTSHEET", 0, 0);
  ASSERT_NE(sheet_, nullptr);
  DisplayLoseAllSurfaces();
  // All 32 bits are set here, unlike the 0xFFFF that white measures on a live 16-bit sheet.
  EXPECT_EQ(MatchColor(sheet_, kMagenta), 0xFFFFFFFFu);
}

TEST_F(SpriteSheetTest, ShotOnMagentaMissesAndOnePixelBesideHits) {
  ASSERT_NE(LoadKeyed("TESTSHEET"), nullptr);
  // Column 2 is a one-pixel gap between the red columns 1 and 3, so a hit test that is off by one
  // column fails here.
  EXPECT_EQ(SheetPixel(sheet_, 2, 1), ColorKey);
  EXPECT_EQ(SheetPixelIsOpaque(sheet_, 2, 1), 0);
  EXPECT_EQ(SheetPixelIsOpaque(sheet_, 1, 1), 1);
  EXPECT_EQ(SheetPixelIsOpaque(sheet_, 3, 1), 1);
  // Outside the sheet, or while it is lost, nothing can be hit.
  EXPECT_EQ(SheetPixelIsOpaque(sheet_, 6, 1), 0);
  EXPECT_EQ(SheetPixelIsOpaque(sheet_, -1, 1), 0);
  DisplayLoseAllSurfaces();
  // A lost sheet reads as kInvalidColor, and the hit test must count that as a miss, not as an
  // opaque colour.
  EXPECT_EQ(SheetPixel(sheet_, 1, 1), kInvalidColor);
  EXPECT_EQ(SheetPixelIsOpaque(sheet_, 1, 1), 0);
}

TEST_F(SpriteSheetTest, ReloadAfterALossBringsThePictureBackWithItsKey) {
  ASSERT_NE(LoadKeyed("TESTSHEET"), nullptr);
  DisplayLoseAllSurfaces();
  ASSERT_EQ(SurfaceRestore(DisplayPrimary()), Result::kOk);
  ASSERT_EQ(SurfaceRestore(sheet_), Result::kOk);
  EXPECT_EQ(SheetPixel(sheet_, 1, 0), PixelToColor(0));  // restored surfaces are black
  ASSERT_EQ(ReloadBitmapSheet(sheet_, "TESTSHEET"), Result::kOk);
  // The expected red goes through ColorToPixel and PixelToColor because the sheet keeps 16-bit
  // pixels, in which the low bits of a colour are lost.
  EXPECT_EQ(SheetPixel(sheet_, 1, 0), PixelToColor(ColorToPixel(kRed)));
  EXPECT_EQ(SheetPixel(sheet_, 0, 0), ColorKey);
  uint32_t low = 0;
  // The key is still set without another SetSheetColorKey call. A caller that needs only the low
  // end may pass null for the high one.
  ASSERT_TRUE(SurfaceGetColorKey(sheet_, &low, nullptr));
  EXPECT_EQ(low, 0xF81Fu);
}

TEST_F(SpriteSheetTest, ReloadOfAMissingPictureKeepsWhatTheSheetHolds) {
  ASSERT_NE(LoadKeyed("TESTSHEET"), nullptr);
  ResourceHideForTest("TESTSHEET", "BITMAP");
  // A reload that finds no bitmap must fail before it touches the surface; the red at (1, 0) shows
  // that the old picture is still there.
  EXPECT_NE(ReloadBitmapSheet(sheet_, "TESTSHEET"), Result::kOk);
  EXPECT_EQ(SheetPixel(sheet_, 1, 0), PixelToColor(ColorToPixel(kRed)));
  EXPECT_NE(CopyBitmapToSurface(sheet_, nullptr, 0, 0, 0, 0), Result::kOk);
  EXPECT_NE(CopyBitmapToSurface(nullptr, nullptr, 0, 0, 0, 0), Result::kOk);
}

TEST_F(SpriteSheetTest, MissingOrDamagedBitmapGivesNoSheet) {
  const fixtures::Bytes bmp = fixtures::MakeBmp8(6, 3, Pattern);
  // The 14-byte file header and a 40-byte info header take 54 bytes, so a cut at 40 ends inside
  // the info header.
  const fixtures::Bytes truncated(bmp.begin(), bmp.begin() + 40);
  ResourceAddForTest("CUTSHEET", "BITMAP", truncated.data(), truncated.size());
  const char text[] = "not a bitmap at all";
  ResourceAddForTest("TEXTSHEET", "BITMAP", text, sizeof text);
  for (const char* name : {"NOSUCHSHEET", "CUTSHEET", "TEXTSHEET"})
    EXPECT_EQ(LoadBitmapSheet(name, 0, 0), nullptr) << name;
}

// The size a BMP declares, written into its info header.
fixtures::Bytes WithDeclaredSize(fixtures::Bytes bmp, int32_t width, int32_t height) {
  // The info header starts at byte 14 with its own 4-byte size, which puts the width at 18 and the
  // height at 22. The casts keep the bits of a negative number. The bytes are taken by value, so
  // the caller's bitmap stays unchanged and can serve several cases.
  fixtures::PutLe(bmp, 18, uint32_t(width), 4);
  fixtures::PutLe(bmp, 22, uint32_t(height), 4);
  return bmp;
}

// No bitmap larger than the largest picture of the game reaches the decoder:
// whole bitmaps one pixel too wide or too tall, and a small file claiming a
// huge size (which once made the decoder ask for gigabytes), top-down too.
TEST_F(SpriteSheetTest, BitmapsLargerThanAnyOfTheGameAreRefusedAtTheirHeader) {
  const fixtures::Bytes small = fixtures::MakeBmp8(6, 3, Pattern);
  struct Case {
    const char* name;
    fixtures::Bytes bytes;
    bool loads;
  };
  // The limits themselves still load; one pixel more is refused. A negative height marks a
  // top-down bitmap, so -100000 has to be judged by its magnitude: compared as it stands, it would
  // pass under the upper limit.
  const Case cases[] = {
      {"WIDEST", fixtures::MakeBmp8(kLargestPictureWidth, 1, Pattern), true},
      {"TALLEST", fixtures::MakeBmp8(1, kLargestPictureHeight, Pattern), true},
      {"TOOWIDE", fixtures::MakeBmp8(kLargestPictureWidth + 1, 1, Pattern), false},
      {"TOOTALL", fixtures::MakeBmp8(1, kLargestPictureHeight + 1, Pattern), false},
      {"CLAIMSHUGE", WithDeclaredSize(small, 75000, 75000), false},
      {"CLAIMSHUGETOPDOWN", WithDeclaredSize(small, 6, -100000), false},
      {"CLAIMSNEGATIVE", WithDeclaredSize(small, -6, 3), false},
  };
  for (const Case& c : cases) {
    ResourceAddForTest(c.name, "BITMAP", c.bytes.data(), c.bytes.size());
    Surface* s = LoadBitmapSheet(c.name, 0, 0);
    EXPECT_EQ(s != nullptr, c.loads) << c.name;
    // TearDown knows only sheet_, so each surface loaded here is released in the loop.
    if (s) SurfaceRelease(s);
  }
}

TEST_F(SpriteSheetTest, CopyStretchesAPartOfTheBitmapOverTheWholeSheet) {
  // Each bitmap column covers two sheet columns: 4 and 5 come from column 2, which is magenta, 6
  // and 7 from column 3, which is red.
  sheet_ = LoadBitmapSheet("TESTSHEET", 12, 3);  // twice as wide
  ASSERT_NE(sheet_, nullptr);
  EXPECT_EQ(SurfaceWidth(sheet_), 12);
  EXPECT_EQ(SheetPixel(sheet_, 4, 0), ColorKey);  // bitmap column 2
  EXPECT_EQ(SheetPixel(sheet_, 6, 0), PixelToColor(ColorToPixel(kRed)));
  // Column 0 of the bitmap alone, stretched over all twelve columns.
  const std::vector<ColorRef> px = {kMagenta, kRed, kGreen, kMagenta, kRed, kGreen};
  Bitmap* b = BitmapCreate(2, 3, px.data());
  // The copy starts at bitmap column 1 and is one column wide. Its top pixel is px[1], red, and
  // that colour fills all of row 0.
  ASSERT_EQ(CopyBitmapToSurface(sheet_, b, 1, 0, 1, 0), Result::kOk);
  BitmapFree(b);
  for (int x = 0; x < 12; ++x) EXPECT_EQ(SheetPixel(sheet_, x, 0), PixelToColor(ColorToPixel(kRed))) << x;
}

// A file named exactly like the sheet, in the working folder, stands in for a
// missing resource only.
class LooseSheetFileTest : public SpriteSheetTest {
 protected:
  void SetUp() override {
    SpriteSheetTest::SetUp();
    ASSERT_NE(getcwd(oldDir_, sizeof oldDir_), nullptr);
    // mkdtemp writes the real folder name over the X's, so this must be a writable array.
    char templ[] = "/tmp/talmirex-loose-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    // The TESTSHEET file is 2 pixels wide and the resource of that name 6, so the width of a
    // loaded sheet tells which of them was used.
    const fixtures::Bytes green = fixtures::MakeBmp8(2, 2, [](int, int) { return kGreen; });
    ASSERT_TRUE(fixtures::WriteFile(dir_ + "/TESTSHEET", green));
    ASSERT_TRUE(fixtures::WriteFile(dir_ + "/LOOSEONLY", green));
    ASSERT_TRUE(fixtures::WriteFile(dir_ + "/LOOSEWIDE", fixtures::MakeBmp8(kLargestPictureWidth + 1, 1, Pattern)));
  }
  void TearDown() override {
    // The working folder is put back first. The files go before the folder because rmdir removes
    // only an empty one.
    ASSERT_EQ(chdir(oldDir_), 0);
    unlink((dir_ + "/TESTSHEET").c_str());
    unlink((dir_ + "/LOOSEONLY").c_str());
    unlink((dir_ + "/LOOSEWIDE").c_str());
    rmdir(dir_.c_str());
    SpriteSheetTest::TearDown();
  }
  char oldDir_[PATH_MAX] = {};
  std::string dir_;
};

TEST_F(LooseSheetFileTest, UsedOnlyWhenTheResourceIsMissing) {
  ASSERT_NE(LoadKeyed("TESTSHEET"), nullptr);
  EXPECT_EQ(SurfaceWidth(sheet_), 6) << "the resource wins over the file";
  // The next LoadKeyed overwrites sheet_, after which TearDown could no longer reach this surface.
  SurfaceRelease(sheet_);
  ASSERT_NE(LoadKeyed("LOOSEONLY"), nullptr);
  EXPECT_EQ(SurfaceWidth(sheet_), 2);
  EXPECT_EQ(SheetPixel(sheet_, 1, 1), PixelToColor(ColorToPixel(kGreen)));
  // The reload after a loss finds the file too.
  DisplayLoseAllSurfaces();
  ASSERT_EQ(SurfaceRestore(DisplayPrimary()), Result::kOk);
  ASSERT_EQ(SurfaceRestore(sheet_), Result::kOk);
  EXPECT_EQ(ReloadBitmapSheet(sheet_, "LOOSEONLY"), Result::kOk);
  EXPECT_EQ(SheetPixel(sheet_, 1, 1), PixelToColor(ColorToPixel(kGreen)));
}

TEST_F(LooseSheetFileTest, ALooseFileLargerThanAnyPictureOfTheGameIsRefused) {
  // No resource has this name, so the refusal comes from the file, which is one pixel over the
  // width limit.
  EXPECT_EQ(LoadBitmapSheet("LOOSEWIDE", 0, 0), nullptr);
}

}  // namespace
