// Short scripted rounds in which the stones, the boat, the guard tower with
// its window chicken and the spider are shot through the real shot chain,
// each found where the round draws it; and the still world of the round
// opening and of the round-over screen, which shows them too.
#include <gtest/gtest.h>

#include <cstring>

#include "app/modules.h"
#include "app/round_opening.h"
#include "app/score.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/streak_ring.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/clock.h"
#include "tests/app/core_game_fixture.h"
#include "tests/app/shot_chain_aim.h"
#include "world/balloons.h"
#include "world/big_chicken.h"
#include "world/boat.h"
#include "world/chicken.h"
#include "world/guard_tower.h"
#include "world/spider.h"
#include "world/stone.h"

namespace {

class StonesRoundTest : public CoreGameTest {
 protected:
  // A screen point on the boat's hull in its cell `frame`, where the cell
  // differs from the empty lake of the last cell; below the flies circling
  // over the lake, and not covered by a nearer layer.
  static bool HullPoint(int frame, int* px, int* py) {
    Surface* sheet = LoadBitmapSheet("BOAT", 0, 0);
    if (!sheet) return false;
    bool found = false;
    auto differs = [&](int x, int y) {
      return SheetPixel(sheet, x, frame * 79 + y) != SheetPixel(sheet, x, 10 * 79 + y);
    };
    for (int ry = 23; ry + 1 < 79 && !found; ++ry)
      for (int rx = 1; rx + 1 < 144 && !found; ++rx) {
        bool inside = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) inside &= differs(rx + dx, ry + dy);
        if (!inside) continue;
        const int sx = int(Boat.x + rx - LayerScrollX[2]), sy = Boat.y + ry;
        if (sx < 60 || sx >= ScreenWidth - 60) continue;
        const char* taker = aim::TakerAt(sx, sy);
        if (std::strcmp(taker, "Foreground") == 0 || std::strcmp(taker, "Layer3") == 0) continue;
        *px = sx, *py = sy, found = true;
      }
    SurfaceRelease(sheet);
    return found;
  }
  // Puts world x of `layer` at screen x `at`.
  static void ScrollTo(double worldX, int layer, int at) { BackdropSetScroll((worldX - at) / LayerFactor[layer]); }
  // Shoots at (x, y) through the game, reloading first when the gun is empty;
  // no big chicken, nor (unless asked) a flying one, is in the way.
  void Shoot(int x, int y, bool clearChickens = true) {
    if (ShellsUsed >= ShellCapacity) {
      RightClick(320, 240);
      Run(1, 10);
    }
    BigChickenInit();
    if (clearChickens) ChickenReset();
    MoveMouse(x, y);
    Click(x, y);
    Run(1, 10);
  }
  static int StreakMarks() {
    int n = 0;
    for (uint32_t t : HitRing) n += t != 0;
    return n;
  }
  static int RisingBalloons() {
    int n = 0;
    for (const BalloonsState& b : Balloons) n += b.phase == BalloonPhase::kRising;
    return n;
  }
  // A point where the chain gives the shot to `step`, trying places across
  // the view for an object at world x of `layer`.
  static bool PointFor(const char* step, int record, double x, double y, int w, int h, int layer, int* px, int* py) {
    for (int at = 300; at >= 60; at -= 40) {
      ScrollTo(x, layer, at);
      if (aim::On(step, record, x, y, w, h, layer, px, py)) return true;
      ScrollTo(x, layer, 600 - at);
      if (aim::On(step, record, x, y, w, h, layer, px, py)) return true;
    }
    return false;
  }
};

TEST_F(StonesRoundTest, StonesTurnTheShellsGoldenForTheBoatTheTowerAndTheSpider) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  int x = 0, y = 0;

  // The eight stones, 2 points each, all counting for the streaks. Only the
  // last lets the balloons loose and turns the shells golden.
  for (int n = 0; n < kStoneCount; ++n) {
    // The stone drawn on top of the others first, as the shots find them.
    int i = kStoneCount - 1;
    while (Stones[i].phase != StonePhase::kLying) --i;
    ChickenReset();
    BigChickenInit();
    ASSERT_TRUE(PointFor("Stone", i, Stones[i].x, Stones[i].y, 61, 47, 3, &x, &y)) << "stone " << i;
    EXPECT_EQ(RisingBalloons(), 0);
    EXPECT_EQ(ShellsGolden(), 0);
    const int lying = StoneCountLying();
    Shoot(x, y);
    EXPECT_EQ(StoneCountLying(), lying - 1) << "stone " << i;
  }
  EXPECT_EQ(Score, 16);
  EXPECT_EQ(StreakMarks(), 8);
  EXPECT_EQ(RisingBalloons(), 13);
  EXPECT_EQ(ShellsGolden(), 1);
  // Eight hits in one streak earn nothing; the ring empties.
  Run(200, 10);
  EXPECT_EQ(Score, 16);
  EXPECT_EQ(StreakMarks(), 0);
  BalloonsHideAll();

  // The boat: the first two golden shots are counted and pass on, here to a
  // chicken flying behind it; the third sinks it.
  ScrollTo(626, 2, 250);
  ChickenReset();
  ChickenState& behind = Chickens[0];
  behind.phase = ChickenPhase::kFlying;
  behind.depth = 2;
  behind.dir = 1;
  behind.circling = 0;
  behind.speed = 0;
  behind.x = 626 + 40;
  behind.y = 264 + 20;
  ASSERT_TRUE(aim::InBoxWhere(
      behind.x, behind.y, 49, 52, 2,
      [](int sx, int sy) { return BoatUnder(sx, sy) && aim::Takes("MiddleChickens", 0, sx, sy); }, &x, &y));
  Shoot(x, y, false);
  EXPECT_EQ(behind.phase, ChickenPhase::kFalling);
  EXPECT_EQ(Score, 26);
  EXPECT_EQ(Boat.hits, 1);
  // On the hull, where a shot the boat lets pass meets nothing that scores.
  ASSERT_TRUE(aim::InBoxWhere(
      626, 264 + 50, 144, 79 - 50, 2,
      [](int sx, int sy) {
        return BoatUnder(sx, sy) && (*aim::TakerAt(sx, sy) == 0 || std::strcmp(aim::TakerAt(sx, sy), "Layer2") == 0);
      },
      &x, &y));
  Shoot(x, y);
  EXPECT_EQ(Boat.hits, 2);
  EXPECT_EQ(Boat.sinking, 0);
  EXPECT_EQ(Score, 26);
  Shoot(x, y);
  EXPECT_EQ(Boat.sinking, 1);
  EXPECT_EQ(Score, 76);
  Shoot(x, y);
  EXPECT_EQ(Boat.hits, 3) << "a sinking boat is no longer tested";

  // The guard tower: its body takes nothing while the chicken is in the
  // window; the chicken first, then two hits break the ladder.
  ScrollTo(252, 2, 250);
  // A point on the tower's body (the mask of its first stage) that nothing
  // takes while the chicken sits in the window.
  int tx = 0, ty = 0;
  aim::Sheet mask("TOWER_MASK");
  ASSERT_TRUE(aim::InBoxWhere(
      252, 158 + 85, 120, 100 - 85, 2,
      [&](int sx, int sy) {
        return mask.Solid(int(sx + LayerScrollX[2] - 252), 100 + sy - 158) &&
               (*aim::TakerAt(sx, sy) == 0 || std::strcmp(aim::TakerAt(sx, sy), "Layer2") == 0);
      },
      &tx, &ty));
  Shoot(tx, ty);
  EXPECT_EQ(GuardTower.hits[0], 0);
  ASSERT_TRUE(aim::On("TowerChicken", 0, 252, 158, 120, 100, 2, &x, &y));
  Shoot(x, y);
  EXPECT_EQ(TowerChickenIsShot(), 1);
  EXPECT_TRUE(aim::Takes("GuardTower", 0, tx, ty)) << "with golden shells the body takes it now";
  EXPECT_EQ(ComboTally.towerChickenHit, 1);
  EXPECT_EQ(Score, 101);
  Shoot(tx, ty);
  EXPECT_EQ(GuardTower.hits[0], 1);
  Shoot(tx, ty);
  EXPECT_EQ(GuardTower.animating, 1);
  EXPECT_EQ(Score, 126);

  // The spider has come down in the third second; with golden shells one
  // hit gives 100 and drives it away.
  for (int i = 0; i < 600 && !(SpiderIsActive() && Spider.sheet == kSpiderHanging); ++i) Run(1, 10);
  ASSERT_EQ(SpiderIsActive(), 1);
  ASSERT_EQ(Spider.sheet, kSpiderHanging);
  ScrollTo(1233, 3, 300);
  BigChickenInit();
  ASSERT_TRUE(aim::On("Spider", 0, 1233, 97, 20, 90, 3, &x, &y));
  const int marks = StreakMarks();
  Shoot(x, y);
  EXPECT_EQ(Score, 226);
  EXPECT_EQ(SpiderIsActive(), 0);
  EXPECT_EQ(SeekTally.spiders, 1);
  EXPECT_EQ(StreakMarks(), marks + 1);
  // Driven away for the rest of the round, though this is still the third
  // second of play in which it came.
  Run(1, 10);
  EXPECT_EQ(PausedSeconds + (ClockNow() - RoundStartTick) / 1000, 3u);
  Run(100, 10);
  EXPECT_EQ(SpiderIsActive(), 0);
}

TEST_F(StonesRoundTest, TheSpiderComesInTheThirdSecondOfPlay) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  int frames = 0;
  while (!SpiderIsActive() && frames < 400) {
    Run(1, 10);
    ++frames;
  }
  // The clock starts on the first round frame.
  EXPECT_GE(frames * 10, 2990);
  EXPECT_LE(frames * 10, 3010);
}

TEST_F(StonesRoundTest, TheStillWorldOfTheOpeningShowsTowerBoatAndStones) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  // Tower and boat in the view, and a stone in front of them.
  ScrollTo(252, 2, 100);
  StoneState& stone = Stones[0];
  stone.x = LayerScrollX[3] + 200;
  stone.y = 420;
  int bx = 0, by = 0, cx = 0, cy = 0, sx = 0, sy = 0;
  ASSERT_TRUE(HullPoint(0, &bx, &by));
  ASSERT_TRUE(aim::On("TowerChicken", 0, 252, 158, 120, 100, 2, &cx, &cy));
  ASSERT_TRUE(aim::On("Stone", 0, stone.x, stone.y, 61, 47, 3, &sx, &sy));
  // The opening has come to rest: its strips show the whole world.
  ModulesDrawStillWorld(RoundOpeningWorld());
  RoundOpeningDraw();
  const uint16_t boat = BackPixel(bx, by), chicken = BackPixel(cx, cy), stoneColour = BackPixel(sx, sy);
  Boat.x += 2000;
  GuardTower.windowChicken.shot = 1;
  stone.x += 2000;
  ModulesDrawStillWorld(RoundOpeningWorld());
  RoundOpeningDraw();
  EXPECT_NE(BackPixel(bx, by), boat);
  EXPECT_NE(BackPixel(cx, cy), chicken);
  EXPECT_NE(BackPixel(sx, sy), stoneColour);
}

TEST_F(StonesRoundTest, TheRoundOverScreenShowsTheBoatAndTheTowerAsTheRoundLeftThem) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  ScrollTo(252, 2, 100);
  MoveMouse(320, 60);
  int bx = 0, by = 0, cx = 0, cy = 0;
  ASSERT_TRUE(HullPoint(5, &bx, &by));
  ASSERT_TRUE(aim::On("TowerChicken", 0, 252, 158, 120, 100, 2, &cx, &cy));
  // Half sunk when the round ends.
  ShellsSetGolden();
  for (int i = 0; i < 3; ++i) BoatHit();
  for (int i = 0; i < 16 && Boat.frame < 5; ++i) {
    ChickenReset();
    Run(1, 40);
  }
  ASSERT_EQ(Boat.frame, 5);
  ChickenReset();
  Run(1, 30);
  const uint16_t boat = FrontPixel(bx, by), chicken = FrontPixel(cx, cy);
  Key(kKeyEscape);
  Run(1, 30);
  ASSERT_EQ(GameState, STATE_ROUND_OVER);
  EXPECT_EQ(Boat.frame, 5);
  EXPECT_EQ(FrontPixel(bx, by), boat);
  EXPECT_EQ(FrontPixel(cx, cy), chicken);
  Boat.x += 2000;
  GuardTower.windowChicken.shot = 1;
  Run(1, 30);
  EXPECT_NE(FrontPixel(bx, by), boat);
  EXPECT_NE(FrontPixel(cx, cy), chicken);
}

}  // namespace
