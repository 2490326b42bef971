// JPEG pictures: decoding into surfaces the right way up and round, odd
// widths without shear, greyscale, progressive files, and broken files that
// give no picture and leave no temporary file behind.
#include "gfx/jpeg_picture.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/display.h"
#include "platform/picture_limits.h"
#include "platform/resources.h"
#include "tests/gfx/picture_fixtures.h"
#include "tests/support/fixtures.h"

namespace {

constexpr ColorRef kRed = Rgb(230, 20, 20);
constexpr ColorRef kBlue = Rgb(20, 20, 230);
constexpr ColorRef kGreen = Rgb(20, 200, 20);
constexpr ColorRef kMagenta = 0x00FF00FF;

// 267 × 200 (width × 3 not a multiple of 4): red | blue above, green |
// magenta below, the split at x = 136 and y = 104 (on 8 × 8 block edges).
ColorRef Quadrants(int x, int y) {
  if (y < 104) return x < 136 ? kRed : kBlue;
  return x < 136 ? kGreen : kMagenta;
}

bool Near(ColorRef a, ColorRef b, int tolerance) {
  return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
         std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

class JpegPictureTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    // Temporary files go to a folder of this test alone, so it can be
    // checked for leftovers while other programs use /tmp.
    const char* old = std::getenv("TMPDIR");
    hadTmp_ = old != nullptr;
    if (old) oldTmp_ = old;
    char templ[] = "/tmp/talmirex-jpeg-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    tmp_ = templ;
    setenv("TMPDIR", tmp_.c_str(), 1);
  }
  void TearDown() override {
    for (Surface* s : surfaces_) SurfaceRelease(s);
    for (const std::string& f : TempFiles()) unlink((tmp_ + "/" + f).c_str());
    rmdir(tmp_.c_str());
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    DisplayFixture::TearDown();
  }
  std::vector<std::string> TempFiles() {
    std::vector<std::string> names;
    if (DIR* d = opendir(tmp_.c_str())) {
      while (dirent* e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
      closedir(d);
    }
    return names;
  }
  Surface* Load(const char* name, const fixtures::Bytes& bytes) {
    ResourceAddForTest(name, "JPG", bytes.data(), bytes.size());
    Surface* s = LoadJpegPicture(name, 1);
    if (s) surfaces_.push_back(s);
    return s;
  }
  std::vector<Surface*> surfaces_;
  std::string tmp_, oldTmp_;
  bool hadTmp_ = false;
};

TEST_F(JpegPictureTest, OddWidthShowsUprightWithoutShearAndKeysMagenta) {
  Surface* s = Load("SPLASHTEST", fixtures::MakeJpeg(267, 200, Quadrants));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(SurfaceWidth(s), 267);
  ASSERT_EQ(SurfaceHeight(s), 200);
  SetSheetColorKey(s, ColorKey);
  // A sheared picture moves its split one pixel per row; a flipped or
  // colour-swapped one changes the quadrants.
  for (int y = 0; y < 200; y += 3) {
    for (int x : {0, 120, 150, 266}) {
      ColorRef want = Quadrants(x, y);
      if (want == kMagenta)
        EXPECT_EQ(SheetPixel(s, x, y), ColorKey) << x << "," << y;
      else
        EXPECT_TRUE(Near(SheetPixel(s, x, y), want, 16)) << x << "," << y << " " << std::hex << SheetPixel(s, x, y);
    }
  }
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(JpegPictureTest, GreyscaleShowsGrey) {
  fixtures::JpegOptions grey;
  grey.greyscale = true;
  Surface* s = Load("GREYTEST", fixtures::MakeJpeg(
                                    64, 16, [](int x, int) { return Rgb(x * 4, 0, 0); }, grey));
  ASSERT_NE(s, nullptr);
  for (int x = 0; x < 64; x += 7) {
    const ColorRef c = SheetPixel(s, x, 8);
    EXPECT_LE(std::abs(RedOf(c) - GreenOf(c)), 8) << x;
    EXPECT_LE(std::abs(BlueOf(c) - GreenOf(c)), 8) << x;
    EXPECT_NEAR(GreenOf(c), x * 4, 12) << x;
  }
}

TEST_F(JpegPictureTest, ProgressiveDecodesLikeBaseline) {
  auto picture = [](int x, int y) { return Rgb((x * 7 + y) & 255, (x * y) & 255, (y * 5) & 255); };
  fixtures::JpegOptions progressive;
  progressive.progressive = true;
  const fixtures::Bytes base = fixtures::MakeJpeg(120, 40, picture);
  const fixtures::Bytes prog = fixtures::MakeJpeg(120, 40, picture, progressive);
  ASSERT_NE(base, prog);
  const std::string basePath = tmp_ + "/base.jpg", progPath = tmp_ + "/prog.jpg";
  ASSERT_TRUE(fixtures::WriteFile(basePath, base));
  ASSERT_TRUE(fixtures::WriteFile(progPath, prog));
  int bw = 0, bh = 0, pw = 0, ph = 0;
  auto a = ReadJpegFile(basePath.c_str(), &bw, &bh);
  auto b = ReadJpegFile(progPath.c_str(), &pw, &ph);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(bw, 120);
  ASSERT_EQ(bh, 40);
  ASSERT_EQ(pw, bw);
  ASSERT_EQ(ph, bh);
  EXPECT_EQ(std::vector<uint8_t>(a.get(), a.get() + 120 * 40 * 3),
            std::vector<uint8_t>(b.get(), b.get() + 120 * 40 * 3));
}

// Broken pictures give none, and the temporary file is gone all the same.
TEST_F(JpegPictureTest, BrokenPicturesGiveNoneAndLeaveNoTemporaryFile) {
  const fixtures::Bytes good = fixtures::MakeJpeg(64, 64, Quadrants);
  fixtures::Bytes garbled = good;
  for (size_t i = 2; i < 200 && i < garbled.size(); ++i) garbled[i] = uint8_t(i * 37);
  const std::string text = "GIF89a and certainly no JPEG";
  struct Case {
    const char* name;
    fixtures::Bytes bytes;
  };
  const Case cases[] = {
      {"EMPTYTEST", {}},
      {"TEXTTEST", fixtures::Bytes(text.begin(), text.end())},
      {"HEADERCUT", fixtures::Bytes(good.begin(), good.begin() + 100)},
      {"GARBLED", garbled},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.name, c.bytes), nullptr) << c.name;
    EXPECT_TRUE(TempFiles().empty()) << c.name;
  }
  EXPECT_EQ(LoadJpegPicture("NOSUCHPICTURE", 1), nullptr);
  int w = -1, h = -1;
  EXPECT_EQ(ReadJpegFile((tmp_ + "/missing.jpg").c_str(), &w, &h), nullptr);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

// Data cut off inside the picture still decodes (the rest grey), with one
// warning line for the player's terminal.
TEST_F(JpegPictureTest, PictureCutInItsDataDecodesWithOneWarning) {
  const fixtures::Bytes good = fixtures::MakeJpeg(64, 64, Quadrants);
  // Cut halfway between the start of the scan (the SOS marker) and the end.
  size_t sos = 0;
  for (size_t i = 0; i + 1 < good.size() && !sos; ++i)
    if (good[i] == 0xFF && good[i + 1] == 0xDA) sos = i;
  ASSERT_GT(sos, 0u);
  const fixtures::Bytes cut(good.begin(), good.begin() + (sos + good.size()) / 2);
  testing::internal::CaptureStderr();
  Surface* s = Load("CUTDATA", cut);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(s, nullptr) << err;
  EXPECT_TRUE(Near(SheetPixel(s, 2, 2), kRed, 16));
  EXPECT_EQ(err.rfind("JPEG Error: ", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(JpegPictureTest, ReloadAfterALossDrawsThePictureAgain) {
  Surface* s = Load("RELOADTEST", fixtures::MakeJpeg(267, 200, Quadrants));
  ASSERT_NE(s, nullptr);
  SetSheetColorKey(s, ColorKey);
  DisplayLoseAllSurfaces();
  EXPECT_NE(ReloadJpegPicture(s, "RELOADTEST"), Result::kOk) << "a lost surface cannot be drawn on";
  ASSERT_EQ(SurfaceRestore(DisplayPrimary()), Result::kOk);
  ASSERT_EQ(SurfaceRestore(s), Result::kOk);
  EXPECT_EQ(ReloadJpegPicture(s, "RELOADTEST"), Result::kOk);
  EXPECT_TRUE(Near(SheetPixel(s, 10, 10), kRed, 16));
  EXPECT_EQ(SheetPixel(s, 200, 150), ColorKey);
  EXPECT_NE(ReloadJpegPicture(s, "NOSUCHPICTURE"), Result::kOk);
  EXPECT_TRUE(TempFiles().empty());
}

// The size written into a picture's frame header (SOF0 or SOF2), big-endian.
fixtures::Bytes WithDeclaredSize(fixtures::Bytes jpeg, int width, int height) {
  for (size_t i = 0; i + 9 < jpeg.size(); ++i) {
    if (uint8_t(jpeg[i]) == 0xFF && (uint8_t(jpeg[i + 1]) == 0xC0 || uint8_t(jpeg[i + 1]) == 0xC2)) {
      jpeg[i + 5] = char(height >> 8);
      jpeg[i + 6] = char(height & 0xFF);
      jpeg[i + 7] = char(width >> 8);
      jpeg[i + 8] = char(width & 0xFF);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

// No picture larger than the largest of the game is decoded: whole pictures
// one pixel too wide or too tall, and a few hundred bytes that claim a huge
// size (which once made the decoder ask for gigabytes), baseline and
// progressive alike. The largest size itself still loads.
TEST_F(JpegPictureTest, PicturesLargerThanAnyOfTheGameAreRefusedAtTheirHeader) {
  auto grey = [](int x, int y) { return Rgb(x & 255, y & 255, 128); };
  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    fixtures::JpegOptions o;
    o.progressive = progressive;
    EXPECT_NE(Load("WIDEST", fixtures::MakeJpeg(kLargestPictureWidth, 8, grey, o)), nullptr);
    EXPECT_NE(Load("TALLEST", fixtures::MakeJpeg(8, kLargestPictureHeight, grey, o)), nullptr);
    EXPECT_EQ(Load("TOOWIDE", fixtures::MakeJpeg(kLargestPictureWidth + 1, 8, grey, o)), nullptr);
    EXPECT_EQ(Load("TOOTALL", fixtures::MakeJpeg(8, kLargestPictureHeight + 1, grey, o)), nullptr);
    const fixtures::Bytes tiny = fixtures::MakeJpeg(16, 16, grey, o);
    ASSERT_LT(tiny.size(), 1000u);
    for (auto [w, h] : {std::pair{4000, 4000}, {16000, 16000}, {65535, 65535}}) {
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
      EXPECT_EQ(Load("CLAIMS", WithDeclaredSize(tiny, w, h)), nullptr);
      int rw = -1, rh = -1;
      const std::string path = tmp_ + "/claims.jpg";
      ASSERT_TRUE(fixtures::WriteFile(path, WithDeclaredSize(tiny, w, h)));
      EXPECT_EQ(ReadJpegFile(path.c_str(), &rw, &rh), nullptr);
      EXPECT_EQ(rw, 0);
      unlink(path.c_str());
    }
  }
  EXPECT_TRUE(TempFiles().empty());
}

}  // namespace
