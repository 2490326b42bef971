#include "world/big_tree.h"

#include <gtest/gtest.h>

#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "tests/support/fixtures.h"

namespace {

// With the view at 625, layer 3 starts at world x 1000: the tree's corner is
// at screen x 75.
constexpr int kLeft = 75;

class BigTreeTest : public DisplayFixture {
 protected:
  static constexpr uint16_t kSentinel = 0x0841;

  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(BigTreePictures), 1);
    BigTreeInit();
    sheet_ = LoadBitmapSheet("BIGTREE", 0, 0);
    ASSERT_NE(sheet_, nullptr);
    SetSheetColorKey(sheet_, ColorKey);
    BackdropSetScroll(625);
    ASSERT_EQ(LayerScrollX[3], 1000);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
  }
  void TearDown() override {
    SurfaceRelease(sheet_);
    PicturesRelease(BigTreePictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  uint16_t SheetRaw(int x, int y) {
    LockedSurface l;
    if (SurfaceLock(sheet_, &l) != Result::kOk) return 0;
    const uint16_t p = l.pixels[y * (l.pitch / 2) + x];
    SurfaceUnlock(sheet_);
    return p;
  }
  // The first pixel of row y, from the left, that is opaque (or not).
  bool Find(int y, bool opaque, int from, int* x) const {
    for (int rx = from; rx < 634; ++rx)
      if ((SheetPixelIsOpaque(sheet_, rx, y) == 1) == opaque) {
        *x = rx;
        return true;
      }
    return false;
  }

  Surface* sheet_ = nullptr;
};

TEST_F(BigTreeTest, OnlyItsOpaquePixelsStopAShot) {
  // Row 270 runs through the trunk near the ground; row 150 through a gap
  // between the trunk and the branches.
  int trunk = 0, gap = 0, leaf = 0;
  ASSERT_TRUE(Find(270, true, 0, &trunk));
  ASSERT_TRUE(Find(20, true, 0, &leaf));
  ASSERT_TRUE(Find(150, false, 0, &gap));
  struct Case {
    int px, py;
    int taken;
  };
  const Case cases[] = {
      {kLeft + trunk, 270, 1}, {kLeft + leaf, 20, 1},
      {kLeft + gap, 150, 0},   {kLeft + trunk, 280, 0},  // below the picture
      {kLeft - 1, 20, 0},                                // left of it
      {kLeft + 634, 20, 0},                              // right of it
  };
  for (const Case& c : cases) EXPECT_EQ(BigTreeTryHit(c.px, c.py), c.taken) << c.px << "," << c.py;
  // The opaque pixels are exactly those of the picture.
  for (int rx = 0; rx < 634; rx += 7)
    EXPECT_EQ(BigTreeTryHit(kLeft + rx, 200), SheetPixelIsOpaque(sheet_, rx, 200)) << rx;
}

TEST_F(BigTreeTest, ItIsDrawnShakenWithItsLayerOntoTheBackBufferOrTheOpeningsStillWorld) {
  int trunk = 0;
  ASSERT_TRUE(Find(100, true, 250, &trunk));
  FillBack(kSentinel);
  LayerShakeY[3] = 3;
  BigTreeDraw(DisplayBackBuffer());
  EXPECT_EQ(BackPixel(kLeft + trunk, 103), SheetRaw(trunk, 100));
  EXPECT_EQ(BackPixel(kLeft - 1, 103), kSentinel);

  Surface* world = SurfaceCreate(ScreenWidth, ScreenHeight);
  ASSERT_NE(world, nullptr);
  SurfaceBlt(world, nullptr, nullptr, nullptr, BLT_COLORFILL, kSentinel);
  BigTreeDraw(world);
  LockedSurface l;
  ASSERT_EQ(SurfaceLock(world, &l), Result::kOk);
  const uint16_t drawn = l.pixels[103 * (l.pitch / 2) + kLeft + trunk];
  SurfaceUnlock(world);
  SurfaceRelease(world);
  EXPECT_EQ(drawn, SheetRaw(trunk, 100));

  // Nothing while the game is in the background.
  FillBack(kSentinel);
  SetAppActive(0);
  BigTreeDraw(DisplayBackBuffer());
  EXPECT_EQ(BackPixel(kLeft + trunk, 103), kSentinel);
}

}  // namespace
