// Surfaces, colour-keyed blits, device contexts and lost surfaces.
#include "platform/display.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fixtures.h"

namespace {

// Exercises the display layer on a 640 × 480 back buffer of 16-bit pixels: surfaces are filled
// through a lock or a device context, blitted, flipped and read back. Numbered makes a source
// whose pixels tell their own position, and PixelOf reads single pixels for comparison. Failures
// are fixed as firmly as successes: a blit over an edge is refused whole, and lost surfaces report
// their loss until they are restored. The bitmap test at the end needs no display.
constexpr uint16_t kMagenta = 0xF81F;

// A surface whose pixels count up from 1, so every source pixel is distinct.
Surface* Numbered(int w, int h) {
  Surface* s = SurfaceCreate(w, h);
  LockedSurface l;
  EXPECT_EQ(SurfaceLock(s, &l), Result::kOk);
  // Starting at 1 keeps 0 free, so a black pixel cannot pass for a copied one.
  for (int i = 0; i < w * h; ++i) l.pixels[i] = uint16_t(i + 1);
  SurfaceUnlock(s);
  return s;
}

// The pitch counts bytes and a pixel takes two, hence pitch / 2 per row. A surface that cannot be
// locked reads as 0, the same as black, so a test expecting 0 needs a further check that the
// surface is usable.
uint16_t PixelOf(Surface* s, int x, int y) {
  LockedSurface l;
  if (SurfaceLock(s, &l) != Result::kOk) return 0;
  uint16_t p = l.pixels[y * (l.pitch / 2) + x];
  SurfaceUnlock(s);
  return p;
}

using DisplayTest = DisplayFixture;

// The right and bottom of src are exclusive: {0, 0, 16, 8} is the whole of a 16 × 8 sheet.
struct BlitCase {
  const char* what;
  int x, y;
  Rect src;
  Result expected;
};

TEST_F(DisplayTest, FastBlitNeverClips) {
  // The cases stand on both sides of each edge: at x = 624 the blit ends at 640 and fits, at x =
  // 625 it would end at 641 and is refused.
  const BlitCase cases[] = {
      {"inside", 100, 100, {0, 0, 16, 8}, Result::kOk},
      {"touching the left and top edges", 0, 0, {0, 0, 16, 8}, Result::kOk},
      {"touching the right and bottom edges", 640 - 16, 480 - 8, {0, 0, 16, 8}, Result::kOk},
      {"one pixel over the left edge", -1, 100, {0, 0, 16, 8}, Result::kInvalidRect},
      {"one pixel over the top edge", 100, -1, {0, 0, 16, 8}, Result::kInvalidRect},
      {"one pixel over the right edge", 640 - 15, 100, {0, 0, 16, 8}, Result::kInvalidRect},
      {"one pixel over the bottom edge", 100, 480 - 7, {0, 0, 16, 8}, Result::kInvalidRect},
      {"source rectangle past the sheet", 100, 100, {8, 0, 24, 8}, Result::kInvalidRect},
      {"source rectangle starting left of the sheet", 100, 100, {-1, 0, 15, 8}, Result::kInvalidRect},
      {"empty source rectangle", 100, 100, {4, 4, 4, 8}, Result::kInvalidRect},
      {"inverted source rectangle", 100, 100, {10, 0, 4, 8}, Result::kInvalidRect},
  };
  Surface* sheet = Numbered(16, 8);
  for (const BlitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Refilled for each case so that nothing drawn earlier remains. The sheet holds 1 to 128,
    // never 0x1234, so a pixel written by a refused blit would show.
    FillBack(0x1234);
    EXPECT_EQ(SurfaceBltFast(DisplayBackBuffer(), c.x, c.y, sheet, c.src, BLTFAST_SRCCOLORKEY), c.expected);
    // Success is checked at two opposite corners. After a refusal the buffer is sampled every 5
    // columns and 7 rows, too densely for a whole 16 × 8 blit to fall between the points.
    if (c.expected == Result::kOk) {
      EXPECT_EQ(BackPixel(c.x, c.y), PixelOf(sheet, c.src.left, c.src.top));
      EXPECT_EQ(BackPixel(c.x + 15, c.y + 7), PixelOf(sheet, 15, 7));
    } else {
      // A failed blit draws nothing at all.
      for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5) ASSERT_EQ(BackPixel(x, y), 0x1234) << x << "," << y;
    }
  }
}

TEST_F(DisplayTest, ColourKeyLeavesMagentaPixelsOut) {
  Surface* sheet = SurfaceCreate(2, 1);
  LockedSurface l;
  ASSERT_EQ(SurfaceLock(sheet, &l), Result::kOk);
  l.pixels[0] = kMagenta;
  l.pixels[1] = 0x07E0;
  SurfaceUnlock(sheet);
  // The key is a range; equal ends make exactly one colour transparent.
  SurfaceSetColorKey(sheet, kMagenta, kMagenta);

  FillBack(0x1111);
  ASSERT_EQ(SurfaceBltFast(DisplayBackBuffer(), 10, 10, sheet, {0, 0, 2, 1}, BLTFAST_SRCCOLORKEY), Result::kOk);
  EXPECT_EQ(BackPixel(10, 10), 0x1111);
  EXPECT_EQ(BackPixel(11, 10), 0x07E0);

  // Without the key flag the magenta pixel is copied.
  ASSERT_EQ(SurfaceBltFast(DisplayBackBuffer(), 10, 10, sheet, {0, 0, 2, 1}, BLTFAST_NOCOLORKEY), Result::kOk);
  EXPECT_EQ(BackPixel(10, 10), kMagenta);
}

TEST_F(DisplayTest, GdiColourConversion) {
  Surface* s = SurfaceCreate(4, 4);
  DeviceContext* dc = SurfaceGetDC(s);
  ASSERT_NE(dc, nullptr);
  // Magenta survives the trip through 5-6-5 exactly: hit tests rely on it.
  DcSetPixel(dc, 0, 0, 0x00FF00FF);
  EXPECT_EQ(PixelOf(s, 0, 0), kMagenta);
  EXPECT_EQ(DcGetPixel(dc, 0, 0), 0x00FF00FFu);
  // White and black too; a colour with low bits loses them.
  DcSetPixel(dc, 1, 0, 0x00FFFFFF);
  EXPECT_EQ(DcGetPixel(dc, 1, 0), 0x00FFFFFFu);
  DcSetPixel(dc, 2, 0, Rgb(0x13, 0x57, 0x9B));
  // Red and blue lose their low three bits and green its low two: 0x13 becomes 0x10, 0x57 becomes
  // 0x54 and 0x9B becomes 0x98.
  EXPECT_EQ(PixelOf(s, 2, 0), ColorToPixel(Rgb(0x10, 0x54, 0x98)));
  // Valid columns are 0 to 3, so 4 is the first one outside.
  EXPECT_EQ(DcGetPixel(dc, 4, 0), kInvalidColor);
  EXPECT_EQ(DcGetPixel(dc, 0, -1), kInvalidColor);
  SurfaceReleaseDC(s, dc);
}

TEST_F(DisplayTest, DrawingThroughADeviceContext) {
  Surface* s = SurfaceCreate(8, 8);
  DeviceContext* dc = SurfaceGetDC(s);
  DcFillRect(dc, {-4, -4, 100, 100}, Rgb(255, 0, 0));  // clipped, not refused
  EXPECT_EQ(DcGetPixel(dc, 7, 7), Rgb(255, 0, 0));
  // The box excludes its right and bottom edges, so from (2, 2) to (4, 3) it is two pixels wide
  // and one high. Only (2, 2) and (3, 2) turn black.
  DcEllipse(dc, 2, 2, 4, 3, Pen{true, Rgb(0, 0, 0)}, Brush{true, Rgb(0, 0, 0)});
  EXPECT_EQ(DcGetPixel(dc, 2, 2), 0u);
  EXPECT_EQ(DcGetPixel(dc, 3, 2), 0u);
  EXPECT_EQ(DcGetPixel(dc, 4, 2), Rgb(255, 0, 0));
  EXPECT_EQ(DcGetPixel(dc, 2, 3), Rgb(255, 0, 0));

  // A 2 × 2 bottom-up DIB: its last stored row is the picture's top row.
  const uint8_t dib[] = {0,   0, 255, 0,   255, 0,   0, 0,   // bottom row: red, green (+2 bytes padding)
                         255, 0, 0,   255, 255, 255, 0, 0};  // top row: blue, white
  // Each pixel is stored blue, green, red, so the bytes 0, 0, 255 are red. A row of 2 × 3 = 6
  // bytes is padded to a multiple of four, here 8.
  ASSERT_TRUE(DcStretchDib24(dc, {0, 0, 2, 2}, dib, 2, 2, {0, 0, 2, 2}));
  EXPECT_EQ(DcGetPixel(dc, 0, 0), Rgb(0, 0, 255));
  EXPECT_EQ(DcGetPixel(dc, 1, 0), Rgb(255, 255, 255));
  EXPECT_EQ(DcGetPixel(dc, 0, 1), Rgb(255, 0, 0));
  EXPECT_EQ(DcGetPixel(dc, 1, 1), Rgb(0, 255, 0));

  const ColorRef px[] = {Rgb(255, 255, 0), Rgb(0, 255, 255)};
  Bitmap* b = BitmapCreate(2, 1, px);
  // Two source pixels spread over four columns: 0 and 1 turn yellow, 2 and 3 cyan.
  ASSERT_TRUE(DcStretchBitmap(dc, {0, 4, 4, 5}, b, {0, 0, 2, 1}));  // doubled in width
  EXPECT_EQ(DcGetPixel(dc, 1, 4), Rgb(255, 255, 0));
  EXPECT_EQ(DcGetPixel(dc, 2, 4), Rgb(0, 255, 255));
  BitmapFree(b);
  SurfaceReleaseDC(s, dc);
}

TEST_F(DisplayTest, LostSurfacesReportLostUntilRestored) {
  Surface* sheet = Numbered(4, 4);
  DisplayLoseAllSurfaces();

  EXPECT_TRUE(SurfaceIsLost(sheet));
  EXPECT_EQ(SurfaceBltFast(DisplayBackBuffer(), 0, 0, sheet, {0, 0, 4, 4}, 0), Result::kLost);
  EXPECT_EQ(DisplayFlip(), Result::kLost);
  LockedSurface l;
  EXPECT_EQ(SurfaceLock(sheet, &l), Result::kLost);
  // Starts as kOk so that the kLost checked below can only have come from the call.
  Result r = Result::kOk;
  EXPECT_EQ(SurfaceGetDC(sheet, &r), nullptr);
  EXPECT_EQ(r, Result::kLost);

  // Restoring the primary brings its back buffer along; the sheet's
  // pixels are gone until its owner reloads them.
  ASSERT_EQ(SurfaceRestore(DisplayPrimary()), Result::kOk);
  EXPECT_EQ(DisplayFlip(), Result::kOk);
  // The destination is usable again, but a lost source alone still makes the blit fail.
  EXPECT_EQ(SurfaceBltFast(DisplayBackBuffer(), 0, 0, sheet, {0, 0, 4, 4}, 0), Result::kLost);
  ASSERT_EQ(SurfaceRestore(sheet), Result::kOk);
  // Before the loss this pixel held 1 * 4 + 1 + 1 = 6. The blit that follows shows that the 0 is a
  // cleared pixel and not a failed lock.
  EXPECT_EQ(PixelOf(sheet, 1, 1), 0);
  EXPECT_EQ(SurfaceBltFast(DisplayBackBuffer(), 0, 0, sheet, {0, 0, 4, 4}, 0), Result::kOk);
}

TEST_F(DisplayTest, FlipPresentsTheBackBuffer) {
  FillBack(0x4321);
  ASSERT_EQ(DisplayFlip(), Result::kOk);
  std::vector<uint16_t> front(640 * 480);
  ASSERT_TRUE(DisplayReadFrontBuffer(front.data()));
  // The first and the last pixel together show that the whole picture arrived, not just its
  // beginning.
  EXPECT_EQ(front[0], 0x4321);
  EXPECT_EQ(front[640 * 480 - 1], 0x4321);
}

TEST_F(DisplayTest, StretchBltAndColourFill) {
  Surface* s = Numbered(2, 2);
  FillBack(0);
  Rect dst{10, 10, 14, 14};
  // A null source rectangle takes the whole surface. Each of its 2 × 2 pixels becomes a 2 × 2
  // block, so (13, 13) shows source pixel (1, 1), which is 4.
  ASSERT_EQ(SurfaceBlt(DisplayBackBuffer(), &dst, s, nullptr, 0), Result::kOk);
  EXPECT_EQ(BackPixel(10, 10), 1);
  EXPECT_EQ(BackPixel(13, 13), 4);
  // The right edge at 641 is one past the buffer. This fill is refused, whereas DcFillRect clips.
  Rect off{630, 0, 641, 10};
  EXPECT_EQ(SurfaceBlt(DisplayBackBuffer(), &off, nullptr, nullptr, BLT_COLORFILL, 7), Result::kInvalidRect);
  Rect fill{0, 0, 2, 2};
  ASSERT_EQ(SurfaceBlt(DisplayBackBuffer(), &fill, nullptr, nullptr, BLT_COLORFILL, 7), Result::kOk);
  EXPECT_EQ(BackPixel(1, 1), 7);
}

TEST(BitmapTest, DamagedBmpBytesGiveNoBitmap) {
  // The bytes open with the BMP signature but end before the 14-byte file header is complete, so
  // the signature alone must not be enough.
  const unsigned char notBmp[] = {'B', 'M', 0, 0, 0, 0, 1, 2, 3};
  EXPECT_EQ(BitmapLoadMemory(notBmp, sizeof notBmp), nullptr);
  EXPECT_EQ(BitmapLoadMemory(nullptr, 0), nullptr);
  EXPECT_EQ(BitmapLoadFile("/nonexistent/BULLET"), nullptr);
}

}  // namespace
