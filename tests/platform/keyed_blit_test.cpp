// Colour-keyed fast blits through the opaque runs a keyed surface keeps:
// every rectangle gives the pixels a pixel-by-pixel keyed copy gives, and
// whatever changes a surface's pixels (a device context, a lock, a blit onto
// it, losing and restoring it) shows in its next blit.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gfx/backdrop.h"
#include "platform/display.h"
#include "tests/app/core_game_fixture.h"
#include "tests/support/fixtures.h"

namespace {

constexpr uint16_t kMagenta = 0xF81F;
constexpr ColorRef kMagentaColour = Rgb(255, 0, 255);
constexpr uint16_t kBackground = 0x1234;

// One row of a sheet as text: '.' is the key, any other letter an opaque
// pixel of its own value.
uint16_t PixelOfChar(char c, int x, int y) {
  return c == '.' ? kMagenta : uint16_t(0x0100 * (c - 'a' + 1) + x + 32 * y);
}

// The sheet's rows, each as wide as the first.
const char* const kRows[] = {
    "..aaaaaa....bbbb..c.d..eeeeeeeeeeee...hhhhhhhhhhhhhhhhh...............",   // runs of many lengths
    "......................................................................",   // no opaque pixel at all
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",   // opaque from edge to edge
    "g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.x.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.",   // single pixels, single gaps
    "yy..................................................................zz",   // runs at both edges only
    ".....................................................................a",   // one pixel in the last column
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.....",  // a run of 64
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.....",   // a run of 65 at the left edge
};
constexpr int kRowCount = int(sizeof kRows / sizeof kRows[0]);
const int kWidth = int(std::string(kRows[0]).size());

class KeyedBlitTest : public DisplayFixture {
 protected:
  // The sheet as a keyed surface, its pixels set through a lock before the key.
  Surface* MakeSheet(uint32_t keyLow = kMagenta, uint32_t keyHigh = kMagenta) {
    Surface* s = SurfaceCreate(kWidth, kRowCount);
    expected_.clear();
    LockedSurface l;
    EXPECT_EQ(SurfaceLock(s, &l), Result::kOk);
    for (int y = 0; y < kRowCount; ++y) {
      expected_.emplace_back();
      for (int x = 0; x < kWidth; ++x) {
        l.pixels[y * (l.pitch / 2) + x] = PixelOfChar(kRows[y][x], x, y);
        expected_.back().push_back(PixelOfChar(kRows[y][x], x, y));
      }
    }
    SurfaceUnlock(s);
    SurfaceSetColorKey(s, keyLow, keyHigh);
    keyLow_ = keyLow;
    keyHigh_ = keyHigh;
    return s;
  }
  // What the back buffer holds after a keyed copy of the rectangle of the
  // sheet's pixels to (x, y), done pixel by pixel, over kBackground.
  uint16_t Reference(int bx, int by, int x, int y, const Rect& r) const {
    const int sx = bx - x + r.left, sy = by - y + r.top;
    if (sx < r.left || sx >= r.right || sy < r.top || sy >= r.bottom) return kBackground;
    const uint16_t p = expected_[sy][sx];
    const bool keyed = keyLow_ == keyHigh_ ? p == uint16_t(keyLow_) : p >= keyLow_ && p <= keyHigh_;
    return keyed ? kBackground : p;
  }
  // Compares the back buffer around (x, y) with the reference, one pixel
  // beyond the rectangle on every side; returns the first difference.
  std::string Difference(int x, int y, const Rect& r) {
    LockedSurface l;
    if (SurfaceLock(DisplayBackBuffer(), &l) != Result::kOk) return "no back buffer";
    std::string what;
    for (int by = y - 1; by <= y + (r.bottom - r.top) && what.empty(); ++by) {
      for (int bx = x - 1; bx <= x + (r.right - r.left); ++bx) {
        const uint16_t got = l.pixels[by * (l.pitch / 2) + bx], want = Reference(bx, by, x, y, r);
        if (got != want) {
          what = "at " + std::to_string(bx) + "," + std::to_string(by) + ": " + std::to_string(got) + " instead of " +
                 std::to_string(want);
          break;
        }
      }
    }
    SurfaceUnlock(DisplayBackBuffer());
    return what;
  }
  // Draws the rectangle on the back buffer, cleared around (x, y), and compares.
  std::string BlitAndCompare(Surface* sheet, int x, int y, const Rect& r) {
    Rect around{x - 1, y - 1, x + kWidth + 1, y + kRowCount + 1};
    SurfaceBlt(DisplayBackBuffer(), &around, nullptr, nullptr, BLT_COLORFILL, kBackground);
    const Result res = SurfaceBltFast(DisplayBackBuffer(), x, y, sheet, r, BLTFAST_SRCCOLORKEY);
    if (res != Result::kOk) return "blit failed";
    return Difference(x, y, r);
  }
  // Changes the copy the reference reads, as a test changes the sheet.
  void Expect(int x, int y, uint16_t p) { expected_[y][x] = p; }

  std::vector<std::vector<uint16_t>> expected_;
  uint32_t keyLow_ = kMagenta, keyHigh_ = kMagenta;
};

TEST_F(KeyedBlitTest, RectanglesCutThroughRunsAsTheyCutThroughPixels) {
  struct Case {
    const char* what;
    Rect r;
    uint16_t first, last;  // the back buffer at the rectangle's first and last column, row 0
  };
  const Case cases[] = {
      {"starting and ending inside one run", {3, 0, 6, 1}, PixelOfChar('a', 3, 0), PixelOfChar('a', 5, 0)},
      {"starting inside a run, ending inside the next", {5, 0, 14, 1}, PixelOfChar('a', 5, 0), PixelOfChar('b', 13, 0)},
      {"starting and ending in gaps", {9, 0, 17, 1}, kBackground, kBackground},
      {"a row with no opaque pixel", {0, 1, 70, 2}, kBackground, kBackground},
      {"one pixel of the last column", {69, 5, 70, 6}, PixelOfChar('a', 69, 5), PixelOfChar('a', 69, 5)},
  };
  Surface* sheet = MakeSheet();
  ASSERT_TRUE(SurfaceBlitsByRuns(sheet));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BlitAndCompare(sheet, 100, 50, c.r), "");
    EXPECT_EQ(BackPixel(100, 50), c.first);
    EXPECT_EQ(BackPixel(100 + c.r.right - c.r.left - 1, 50), c.last);
  }
}

TEST_F(KeyedBlitTest, EveryRectangleGivesThePixelByPixelResult) {
  const struct {
    const char* what;
    uint32_t low, high;
  } keys[] = {
      {"magenta", kMagenta, kMagenta},
      {"a range of values", 0x0300, kMagenta},           // every pixel but the 'a' and 'b' runs
      {"a value wider than a pixel", 0x1F81F, 0x1F81F},  // compares as its low 16 bits
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.what);
    Surface* sheet = MakeSheet(k.low, k.high);
    ASSERT_TRUE(SurfaceBlitsByRuns(sheet));
    // Every span of columns, over each row alone and over a few bands of rows.
    std::vector<std::pair<int, int>> bands = {{0, kRowCount}, {1, 4}, {3, kRowCount}};
    for (int y = 0; y < kRowCount; ++y) bands.push_back({y, y + 1});
    for (const auto& [top, bottom] : bands)
      for (int left = 0; left < kWidth; ++left)
        for (int right = left + 1; right <= kWidth; ++right) {
          const Rect r{left, top, right, bottom};
          const std::string diff = BlitAndCompare(sheet, 7, 3, r);
          ASSERT_EQ(diff, "") << "rectangle " << left << "," << top << " to " << right << "," << bottom;
        }
    SurfaceRelease(sheet);
  }
}

TEST_F(KeyedBlitTest, ASheetChangedThroughADeviceContextShowsTheChange) {
  const Rect whole{0, 0, kWidth, kRowCount};
  // Before any blit: the change is found when the context is released.
  Surface* sheet = MakeSheet();
  const int builds = DisplayRunBuilds();
  DeviceContext* dc = SurfaceGetDC(sheet);
  DcFillRect(dc, {0, 1, 4, 2}, Rgb(0, 255, 0));  // opaque pixels in the empty row
  DcSetPixel(dc, 4, 0, kMagentaColour);          // a hole in the first run
  SurfaceReleaseDC(sheet, dc);
  for (int x = 0; x < 4; ++x) Expect(x, 1, ColorToPixel(Rgb(0, 255, 0)));
  Expect(4, 0, kMagenta);
  EXPECT_TRUE(SurfaceBlitsByRuns(sheet));
  EXPECT_EQ(DisplayRunBuilds(), builds + 1);
  EXPECT_EQ(BlitAndCompare(sheet, 10, 10, whole), "");

  // After a blit has used it, the sheet is drawn on while in use: it shows
  // the change through the plain keyed copy and builds nothing.
  dc = SurfaceGetDC(sheet);
  DcSetPixel(dc, 4, 0, Rgb(255, 255, 255));
  DcEllipse(dc, 10, 1, 14, 2, Pen{true, Rgb(0, 0, 255)}, Brush{true, Rgb(0, 0, 255)});
  SurfaceReleaseDC(sheet, dc);
  Expect(4, 0, 0xFFFF);
  for (int x = 10; x < 14; ++x) Expect(x, 1, ColorToPixel(Rgb(0, 0, 255)));
  EXPECT_FALSE(SurfaceBlitsByRuns(sheet));
  EXPECT_EQ(DisplayRunBuilds(), builds + 1);
  EXPECT_EQ(BlitAndCompare(sheet, 10, 10, whole), "");

  // Reading through a context changes nothing: hit tests keep the runs.
  Surface* other = MakeSheet();
  EXPECT_EQ(BlitAndCompare(other, 10, 10, whole), "");
  dc = SurfaceGetDC(other);
  EXPECT_EQ(DcGetPixel(dc, 0, 0), kMagentaColour);
  SurfaceReleaseDC(other, dc);
  EXPECT_TRUE(SurfaceBlitsByRuns(other));
}

TEST_F(KeyedBlitTest, EveryWayOfDrawingOnASheetShowsInItsNextBlit) {
  const Rect whole{0, 0, kWidth, kRowCount};
  Surface* green = SurfaceCreate(4, 1);
  SurfaceBlt(green, nullptr, nullptr, nullptr, BLT_COLORFILL, 0x07E0);
  const struct {
    const char* what;
    void (*draw)(Surface* sheet, Surface* green);
  } writers[] = {
      {"a fast blit onto it",
       [](Surface* s, Surface* g) {
         SurfaceBltFast(s, 0, 1, g, {0, 0, 4, 1}, BLTFAST_NOCOLORKEY);
       }},
      {"a colour fill",
       [](Surface* s, Surface*) {
         Rect r{0, 1, 4, 2};
         SurfaceBlt(s, &r, nullptr, nullptr, BLT_COLORFILL, 0x07E0);
       }},
      {"a stretching blit",
       [](Surface* s, Surface* g) {
         Rect r{0, 1, 4, 2};
         SurfaceBlt(s, &r, g, nullptr, 0);
       }},
      {"a lock",
       [](Surface* s, Surface*) {
         LockedSurface l;
         SurfaceLock(s, &l);
         for (int x = 0; x < 4; ++x) l.pixels[l.pitch / 2 + x] = 0x07E0;
         SurfaceUnlock(s);
       }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.what);
    for (bool usedFirst : {false, true}) {
      SCOPED_TRACE(usedFirst ? "after a blit from it" : "before any blit from it");
      Surface* sheet = MakeSheet();
      if (usedFirst) {
        EXPECT_EQ(BlitAndCompare(sheet, 10, 10, whole), "");
      }
      w.draw(sheet, green);
      for (int x = 0; x < 4; ++x) Expect(x, 1, 0x07E0);
      EXPECT_EQ(BlitAndCompare(sheet, 10, 10, whole), "");
      SurfaceRelease(sheet);
    }
  }
  // A blit within the sheet itself moves its pixels too.
  Surface* sheet = MakeSheet();
  ASSERT_EQ(SurfaceBltFast(sheet, 0, 1, sheet, {2, 0, 8, 1}, BLTFAST_SRCCOLORKEY), Result::kOk);
  for (int x = 0; x < 6; ++x) Expect(x, 1, PixelOfChar(kRows[0][x + 2], x + 2, 0));
  EXPECT_EQ(BlitAndCompare(sheet, 10, 10, whole), "");
}

TEST_F(KeyedBlitTest, ALostSheetBlitsAgainOnceRestoredAndReloaded) {
  const Rect whole{0, 0, kWidth, kRowCount};
  Surface* sheet = MakeSheet();
  EXPECT_EQ(BlitAndCompare(sheet, 10, 10, whole), "");
  DisplayLoseAllSurfaces();
  ASSERT_EQ(SurfaceRestore(DisplayPrimary()), Result::kOk);
  FillBack(kBackground);
  EXPECT_EQ(SurfaceBltFast(DisplayBackBuffer(), 10, 10, sheet, whole, BLTFAST_SRCCOLORKEY), Result::kLost);
  EXPECT_EQ(BackPixel(12, 10), kBackground) << "a lost sheet draws nothing";

  // Restored, and reloaded by its owner through a device context as sheets
  // are reloaded: the picture and its transparency are back.
  ASSERT_EQ(SurfaceRestore(sheet), Result::kOk);
  EXPECT_TRUE(SurfaceBlitsByRuns(sheet));
  DeviceContext* dc = SurfaceGetDC(sheet);
  for (int y = 0; y < kRowCount; ++y)
    for (int x = 0; x < kWidth; ++x) DcSetPixel(dc, x, y, PixelToColor(PixelOfChar(kRows[y][x], x, y)));
  SurfaceReleaseDC(sheet, dc);
  EXPECT_TRUE(SurfaceBlitsByRuns(sheet));
  EXPECT_EQ(BlitAndCompare(sheet, 10, 10, whole), "");

  // Restored but not reloaded, its pixels are black: opaque under a magenta key.
  DisplayLoseAllSurfaces();
  ASSERT_EQ(SurfaceRestore(DisplayPrimary()), Result::kOk);
  ASSERT_EQ(SurfaceRestore(sheet), Result::kOk);
  for (int y = 0; y < kRowCount; ++y)
    for (int x = 0; x < kWidth; ++x) Expect(x, y, 0);
  EXPECT_EQ(BlitAndCompare(sheet, 10, 10, whole), "");

  // A sheet keyed with black is wholly transparent right after the restore.
  Surface* dark = MakeSheet(0, 0);
  DisplayLoseAllSurfaces();
  ASSERT_EQ(SurfaceRestore(DisplayPrimary()), Result::kOk);
  ASSERT_EQ(SurfaceRestore(dark), Result::kOk);
  FillBack(kBackground);
  ASSERT_EQ(SurfaceBltFast(DisplayBackBuffer(), 10, 10, dark, whole, BLTFAST_SRCCOLORKEY), Result::kOk);
  for (int x = 9; x <= 10 + kWidth; ++x) EXPECT_EQ(BackPixel(x, 10), kBackground) << x;
}

// In a round the world layers blit through their runs, and nothing builds
// runs: not the frames, not the shots' hit tests, not the flies drawn on the
// back buffer.
using KeyedBlitRoundTest = CoreGameTest;

TEST_F(KeyedBlitRoundTest, ARoundBuildsNoRuns) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  for (int L = 0; L < LAYER_COUNT; ++L) {
    EXPECT_TRUE(SurfaceBlitsByRuns(BackdropFirstImage(L))) << L;
    EXPECT_TRUE(SurfaceBlitsByRuns(BackdropSecondImage(L))) << L;
  }
  const int builds = DisplayRunBuilds();
  for (int i = 0; i < 200; ++i) {
    if (i % 10 == 0) Click(100 + 20 * (i % 25), 100 + i);
    if (i % 50 == 49) RightClick(320, 240);
    Run(1, 25);
  }
  ASSERT_EQ(GameState, STATE_HUNT);
  EXPECT_EQ(DisplayRunBuilds(), builds);
  for (int L = 0; L < LAYER_COUNT; ++L) EXPECT_TRUE(SurfaceBlitsByRuns(BackdropFirstImage(L))) << L;
}

}  // namespace
