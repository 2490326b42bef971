#include "world/special_chicken.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"
#include "world/high_flyer.h"

namespace {

class SpecialChickenTest : public DisplayFixture {
 protected:
  static constexpr uint16_t kSentinel = 0x0841;

  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(SpecialChickenPictures), 1);
    ASSERT_EQ(PicturesLoad(HighFlyerPictures), 1);
    ScoreResetRound();
    SpecialChickenInit();
    HighFlyerInit();
    // The nest 100 pixels right of the screen's left edge.
    BackdropSetScroll((1498 - 100) / LayerFactor[3]);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
    Srand(21);
  }
  void TearDown() override {
    PicturesRelease(SpecialChickenPictures);
    PicturesRelease(HighFlyerPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // A screen point on the chicken in cell (col, row), through which also
  // its neighbours to the left and right are opaque.
  static bool PointOn(int col, int row, int* px, int* py) {
    Surface* sheet = LoadBitmapSheet("SPECIALCHICK", 0, 0);
    if (!sheet) return false;
    SetSheetColorKey(sheet, ColorKey);
    bool found = false;
    for (int y = 10; y < 110 && !found; ++y)
      for (int x = 30; x < 80 && !found; ++x) {
        const int sx = 107 * col + x, sy = 119 * row + y;
        if (SheetPixelIsOpaque(sheet, sx - 1, sy) && SheetPixelIsOpaque(sheet, sx, sy) &&
            SheetPixelIsOpaque(sheet, sx + 1, sy))
          *px = int(1498 - LayerScrollX[3]) + x, *py = 86 + y, found = true;
      }
    SurfaceRelease(sheet);
    return found;
  }
};

TEST_F(SpecialChickenTest, AnAppearanceTakesThirtyTwoColumnStepsInOneHundredSixtyUpdates) {
  SpecialChickenStart();
  SpecialChickenState& c = SpecialChicken;
  c.phase = SpecialChickenPhase::kShowing;  // as the chance of 1 in 500 would
  int updates = 0, steps = 0;
  int lastCol = c.col;
  // The row shown each time it reaches an end column: rows 1 to 3 there and
  // back, then row 0 down into the nest.
  std::vector<int> rows;
  while (c.phase == SpecialChickenPhase::kShowing && updates < 1000) {
    SpecialChickenUpdate();
    ++updates;
    if (c.col != lastCol) ++steps;
    if ((c.col == 0 || c.col == 4) && c.col != lastCol) rows.push_back(c.row);
    lastCol = c.col;
    if (steps % 4 == 0) {
      EXPECT_TRUE(c.col == 0 || c.col == 4) << updates;
    }
  }
  EXPECT_EQ(c.phase, SpecialChickenPhase::kHidden);
  EXPECT_EQ(steps, 32);
  EXPECT_EQ(c.steps, 32);
  EXPECT_EQ(updates, 156);  // the first step comes with the first update
  EXPECT_EQ(rows, (std::vector<int>{1, 1, 2, 2, 3, 3, 0, 0}));
  EXPECT_EQ(c.dir, -1);
}

TEST_F(SpecialChickenTest, OnlyAnUpChickenIsHitAndItsHitRowEndsItForTheRound) {
  // Before the trees start it there is no special chicken.
  int x = 0, y = 0;
  ASSERT_TRUE(PointOn(0, 1, &x, &y));
  SpecialChicken.phase = SpecialChickenPhase::kShowing;
  EXPECT_EQ(SpecialChickenTryHit(x, y), 0);

  SpecialChickenStart();
  SpecialChickenState& c = SpecialChicken;
  EXPECT_EQ(SpecialChickenTryHit(x, y), 0);  // hidden in the nest
  c.phase = SpecialChickenPhase::kShowing;
  c.col = 0;
  c.row = 1;
  // Exactly 20 points, with no check of the hidden combination.
  ComboTally = ComboPattern;
  ScoreSet(ComboTargetScore - 20);
  ASSERT_EQ(SpecialChickenTryHit(x, y), 1);
  EXPECT_EQ(Score, ComboTargetScore);
  EXPECT_EQ(ComboMode, 0);
  EXPECT_EQ(c.phase, SpecialChickenPhase::kHit);
  EXPECT_EQ(c.row, 4);
  EXPECT_EQ(c.col, 0);
  EXPECT_EQ(c.popup.popupX, 1498 + 53);
  EXPECT_EQ(c.popup.popupY, 86 + 59);
  EXPECT_EQ(SpecialChickenTryHit(x, y), 0);
  // The popup rises 2 pixels per update whatever the frame time.
  SetFrameDelta(10);
  const double top = c.popup.digits[0].y;
  SpecialChickenUpdate();
  EXPECT_DOUBLE_EQ(c.popup.digits[0].y, top - 2);
  SetFrameDelta(40);
  int updates = 0;
  while (c.phase == SpecialChickenPhase::kHit && updates < 1000) SpecialChickenUpdate(), ++updates;
  EXPECT_EQ(c.phase, SpecialChickenPhase::kShot);
  EXPECT_EQ(c.col, 5);
  for (int i = 0; i < 3000; ++i) SpecialChickenUpdate();
  EXPECT_EQ(c.phase, SpecialChickenPhase::kShot);
}

TEST_F(SpecialChickenTest, AfterTheRoundItIsNeitherDrawnNorHitUntilTheTreesStartItAgain) {
  SpecialChickenStart();
  SpecialChickenState& c = SpecialChicken;
  c.phase = SpecialChickenPhase::kShowing;
  c.col = 0;
  c.row = 2;
  int x = 0, y = 0;
  ASSERT_TRUE(PointOn(0, 2, &x, &y));
  FillBack(kSentinel);
  SpecialChickenDraw();
  EXPECT_NE(BackPixel(x, y), kSentinel);

  SpecialChickenEndRound();
  EXPECT_EQ(SpecialChickenInRound(), 0);
  FillBack(kSentinel);
  SpecialChickenDraw();
  EXPECT_EQ(BackPixel(x, y), kSentinel);
  EXPECT_EQ(SpecialChickenTryHit(x, y), 0);

  SpecialChickenStart();
  EXPECT_EQ(SpecialChickenInRound(), 1);
  EXPECT_EQ(c.phase, SpecialChickenPhase::kHidden);
  EXPECT_EQ(c.col, 4);
  EXPECT_EQ(c.frameCount, 0);
}

TEST_F(SpecialChickenTest, TheHighFlyerFallsFromAboveTheTreeAndIsCutAtTheTop) {
  HighFlyerStart(1498, -250);
  int updates = 0;
  while (!HighFlyer.idle) HighFlyerUpdate(), ++updates;
  EXPECT_EQ(updates, 37);

  // Half above the screen: its lower half shows from the top edge down.
  FillBack(kSentinel);
  HighFlyerStart(1498, -77);
  HighFlyerDraw();
  int top = 0, drawn = 0;
  for (int x = 100; x < 293; ++x) {
    top += BackPixel(x, 0) != kSentinel;
    drawn += BackPixel(x, 78) != kSentinel;
  }
  EXPECT_GT(top, 0);
  EXPECT_EQ(drawn, 0);  // 155 - 77 = 78 rows
}

}  // namespace
