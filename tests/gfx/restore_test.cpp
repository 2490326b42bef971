// After the display was taken away, RestoreAllSurfaces brings back every
// picture of the world layers, the HUD font and the crosshair, keyed as before.
#include <gtest/gtest.h>

#include "app/crosshair.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/hud_font.h"
#include "gfx/sprite_sheet.h"
#include "platform/display.h"
#include "tests/gfx/picture_fixtures.h"
#include "tests/support/fixtures.h"

namespace {

constexpr uint16_t kSentinel = 0x0841;

class RestoreTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    SetAppActive(1);
    fixtures::AddBackdropPictures();
    fixtures::AddHudFontSheets();
    fixtures::AddCrosshairSheet();
    for (int L = 0; L < LAYER_COUNT; ++L) ASSERT_EQ(PicturesLoad(BackdropPictures[L]), 1);
    ASSERT_EQ(PicturesLoad(HudFontPictures), 1);
    ASSERT_EQ(PicturesLoad(CrosshairPictures), 1);
    BackdropCreate();
    BackdropSetScroll(0);
  }
  void TearDown() override {
    for (int L = 0; L < LAYER_COUNT; ++L) PicturesRelease(BackdropPictures[L]);
    PicturesRelease(HudFontPictures);
    PicturesRelease(CrosshairPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
};

// Every sheet, with a pixel that shows its picture and one that is magenta.
struct Probe {
  Surface* sheet;
  int x, y;        // an opaque pixel
  int keyX, keyY;  // a magenta one
};

std::vector<Probe> Probes() {
  std::vector<Probe> p;
  for (int L = 0; L < LAYER_COUNT; ++L) {
    const bool firstJpeg = kBackdropLayers[L].firstIsJpeg, secondJpeg = kBackdropLayers[L].secondIsJpeg;
    p.push_back({BackdropFirstImage(L), 9, 20, firstJpeg ? 20 : 1, firstJpeg ? 3 : 1});
    p.push_back({BackdropSecondImage(L), 9, 20, secondJpeg ? 20 : 1, secondJpeg ? 3 : 1});
  }
  for (int c = 0; c < kFontClassCount; ++c) p.push_back({HudFontSheet(c), 10, 10, 0, 10});
  p.push_back({CrosshairSheet(), 5, 5, 0, 5});
  return p;
}

TEST_F(RestoreTest, EverySheetComesBackWithItsPictureAndTransparency) {
  const std::vector<Probe> probes = Probes();
  std::vector<ColorRef> before;
  for (const Probe& p : probes) {
    ASSERT_NE(p.sheet, nullptr);
    before.push_back(SheetPixel(p.sheet, p.x, p.y));
  }
  DisplayLoseAllSurfaces();
  ASSERT_EQ(RestoreAllSurfaces(), Result::kOk);
  for (size_t i = 0; i < probes.size(); ++i) {
    const Probe& p = probes[i];
    EXPECT_FALSE(SurfaceIsLost(p.sheet)) << i;
    EXPECT_EQ(SheetPixel(p.sheet, p.x, p.y), before[i]) << i;
    EXPECT_EQ(SheetPixel(p.sheet, p.keyX, p.keyY), ColorKey) << i;
    uint32_t low = 0, high = 0;
    ASSERT_TRUE(SurfaceGetColorKey(p.sheet, &low, &high)) << i;
    EXPECT_EQ(low, 0xF81Fu) << i;
    EXPECT_EQ(high, 0xF81Fu) << i;
  }
}

// A layer whose blit finds the surfaces lost restores everything and is not
// drawn in that frame; the next frame draws it whole.
TEST_F(RestoreTest, LayerDrawnAfterALossSkipsOneFrame) {
  DisplayLoseAllSurfaces();
  BackdropDraw(4, DisplayBackBuffer());
  EXPECT_FALSE(SurfaceIsLost(DisplayBackBuffer()));
  EXPECT_FALSE(SurfaceIsLost(BackdropFirstImage(4)));
  FillBack(kSentinel);
  BackdropDraw(4, DisplayBackBuffer());
  LockedSurface l;
  ASSERT_EQ(SurfaceLock(DisplayBackBuffer(), &l), Result::kOk);
  const uint16_t drawn = l.pixels[(kBackdropLayers[4].y + 20) * (l.pitch / 2) + 9];
  SurfaceUnlock(DisplayBackBuffer());
  EXPECT_EQ(drawn, ColorToPixel(fixtures::LayerBitmapPixel(0, 9, 20, 90)));
}

}  // namespace
