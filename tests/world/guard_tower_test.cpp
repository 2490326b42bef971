#include "world/guard_tower.h"

#include <gtest/gtest.h>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "tests/support/fixtures.h"

namespace {

struct Point {
  int x = -1, y = -1;
};

class GuardTowerTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(GuardTowerPictures), 1);
    GuardTowerInit();
    ShellsReset();  // no golden shells yet
    ScoreResetRound();
    BackdropSetScroll(0);  // the tower at screen x 252
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
    ASSERT_NO_FATAL_FAILURE(FindPoints());
  }
  void TearDown() override {
    PicturesRelease(GuardTowerPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // Places of the masks, well inside them: the window chicken, the ladder
  // (only in the first stage's mask) and the tower's legs (in both, away from
  // the window chicken).
  void FindPoints() {
    Surface* mask = LoadBitmapSheet("TOWER_MASK", 0, 0);
    ASSERT_NE(mask, nullptr);
    SetSheetColorKey(mask, ColorKey);
    auto solid = [&](int cell, int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (SheetPixelIsOpaque(mask, x + dx, cell * 100 + y + dy) != 1) return false;
      return true;
    };
    auto clear = [&](int cell, int x, int y) { return SheetPixelIsOpaque(mask, x, cell * 100 + y) == 0; };
    for (int y = 1; y < 99; ++y)
      for (int x = 1; x < 119; ++x) {
        if (chicken_.x < 0 && solid(0, x, y)) chicken_ = {x, y};
        if (ladder_.x < 0 && solid(1, x, y) && clear(2, x, y) && clear(0, x, y)) ladder_ = {x, y};
        if (y > 80 && body_.x < 0 && solid(1, x, y) && solid(2, x, y) && clear(0, x, y)) body_ = {x, y};
      }
    SurfaceRelease(mask);
    ASSERT_GE(chicken_.x, 0);
    ASSERT_GE(ladder_.x, 0);
    ASSERT_GE(body_.x, 0);
  }
  static int Shoot(Point p) { return GuardTowerTryHit(252 + p.x, 158 + p.y); }
  // Updates until the running collapse has ended; how many it took.
  static int CollapseUpdates() {
    int n = 0;
    while (GuardTower.animating && n < 200) {
      GuardTowerUpdate();
      ++n;
    }
    return n;
  }
  Point chicken_, ladder_, body_;
};

TEST_F(GuardTowerTest, TheWindowChickenIsShotOnceForTwentyFiveAndMarksTheCombination) {
  ComboTally = {};
  EXPECT_EQ(TowerChickenTryHit(252 + body_.x, 158 + body_.y), 0) << "the tower is not the chicken";
  EXPECT_EQ(TowerChickenTryHit(252 + chicken_.x, 158 + chicken_.y), 1);
  EXPECT_EQ(Score, 25);
  EXPECT_EQ(ComboTally.towerChickenHit, 1);
  EXPECT_EQ(TowerChickenIsShot(), 1);
  const ScorePopup& p = GuardTower.windowChicken.popup;
  EXPECT_EQ(p.popupAge, 0);
  EXPECT_EQ(p.digits[0].glyphIndex, 2);
  EXPECT_EQ(p.digits[1].glyphIndex, 5);
  EXPECT_EQ(TowerChickenTryHit(252 + chicken_.x, 158 + chicken_.y), 0) << "gone from the window";
  EXPECT_EQ(Score, 25);
}

// The body takes shots only once the window chicken is shot and the shells
// are golden.
TEST_F(GuardTowerTest, TheBodyTakesShotsOnlyAfterTheWindowChickenWithGoldenShells) {
  ShellsSetGolden();
  EXPECT_EQ(Shoot(ladder_), 0);
  ShellsReset();
  ASSERT_EQ(TowerChickenTryHit(252 + chicken_.x, 158 + chicken_.y), 1);
  EXPECT_EQ(Shoot(ladder_), 0);
  ShellsSetGolden();
  EXPECT_EQ(Shoot(ladder_), 1);
  EXPECT_EQ(GuardTower.hits[0], 1);
}

TEST_F(GuardTowerTest, TwoHitsBreakTheLadderAndTenMoreTheGuardhouse) {
  GuardTower.windowChicken.shot = 1;
  ShellsSetGolden();
  // The first hit only counts.
  EXPECT_EQ(Shoot(ladder_), 1);
  EXPECT_EQ(GuardTower.hits[0], 1);
  EXPECT_EQ(GuardTower.animating, 0);
  EXPECT_EQ(Score, 0);
  // The second starts the collapse, with its points from the tower's middle.
  EXPECT_EQ(Shoot(ladder_), 1);
  EXPECT_EQ(GuardTower.animating, 1);
  EXPECT_EQ(Score, 25);
  EXPECT_EQ(GuardTower.popups[0].popupAge, 0);
  EXPECT_EQ(GuardTower.popups[0].popupY, 158 + 50);
  GuardTowerUpdate();
  EXPECT_EQ(GuardTower.frame, 1);
  EXPECT_EQ(Shoot(ladder_), 0) << "shots pass through a collapse";
  // At 40 ms per update the collapse ends on its 29th update.
  EXPECT_EQ(CollapseUpdates() + 1, 29);
  EXPECT_EQ(GuardTower.stage, kTowerLadderBroken);
  EXPECT_EQ(GuardTower.frame, 0);
  // Without the ladder, the ladder's place is empty; the legs take the hits.
  EXPECT_EQ(Shoot(ladder_), 0);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(Shoot(body_), 1);
    EXPECT_EQ(GuardTower.animating, 0) << "hit " << i;
  }
  EXPECT_EQ(Score, 25);
  EXPECT_EQ(Shoot(body_), 1);
  EXPECT_EQ(GuardTower.hits[1], 10);
  EXPECT_EQ(GuardTower.animating, 1);
  EXPECT_EQ(Score, 50);
  EXPECT_EQ(GuardTower.popups[1].popupY, 158 + 100);
  CollapseUpdates();
  // The ruin stays, and takes no more shots.
  for (int i = 0; i < 50; ++i) GuardTowerUpdate();
  EXPECT_EQ(GuardTower.stage, kTowerLadderBroken);
  EXPECT_EQ(GuardTower.frame, 9);
  EXPECT_EQ(Shoot(body_), 0);
}

TEST_F(GuardTowerTest, ANewRoundRestoresLadderChickenAndCounts) {
  ShellsSetGolden();
  TowerChickenTryHit(252 + chicken_.x, 158 + chicken_.y);
  Shoot(ladder_);
  Shoot(ladder_);
  CollapseUpdates();
  Shoot(body_);
  GuardTowerReset();
  EXPECT_EQ(GuardTower.stage, kTowerLadderStanding);
  EXPECT_EQ(GuardTower.frame, 0);
  EXPECT_EQ(GuardTower.hits[0], 0);
  EXPECT_EQ(GuardTower.hits[1], 0);
  EXPECT_EQ(TowerChickenIsShot(), 0);
  EXPECT_EQ(GuardTower.popups[0].popupAge, -1);
  EXPECT_EQ(GuardTower.windowChicken.popup.popupAge, -1);
}

TEST_F(GuardTowerTest, TheChickenShowsInTheWindowUntilItIsShot) {
  // The window chicken is drawn over the tower.
  FillBack(0x1234);
  GuardTowerDraw(DisplayBackBuffer());
  const uint16_t withChicken = BackPixel(252 + chicken_.x, 158 + chicken_.y);
  EXPECT_NE(BackPixel(252 + body_.x, 158 + body_.y), 0x1234);
  TowerChickenTryHit(252 + chicken_.x, 158 + chicken_.y);
  FillBack(0x1234);
  GuardTowerDraw(DisplayBackBuffer());
  EXPECT_NE(BackPixel(252 + chicken_.x, 158 + chicken_.y), withChicken);
  // Nothing in the background.
  FillBack(0x1234);
  SetAppActive(0);
  GuardTowerDraw(DisplayBackBuffer());
  EXPECT_EQ(BackPixel(252 + body_.x, 158 + body_.y), 0x1234);
}

}  // namespace
