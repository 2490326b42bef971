/*
 * Checks what takes a shot, and what that shot earns or costs, in a started round whose world
 * stands still. The tests look for a screen point by the opacity of the backdrop layers, place a
 * chicken with an opaque pixel on it, and shoot there. ShotResolver is called directly where only
 * the taker matters; FireShot goes through the gun as well, with its shells and shot tick.
 * Chickens, score, shells and scroll are globals of the game, so the fixture clears what
 * StartRound may have left before a test places anything.
 */
#include "app/shot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/score.h"
#include "common/shells.h"
#include "common/streak_ring.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/clock.h"
#include "tests/app/core_game_fixture.h"
#include "world/chicken.h"
#include "world/leaves.h"

namespace {

class ShotResolverTest : public CoreGameTest {
 protected:
  void SetUp() override {
    CoreGameTest::SetUp();
    // A fatal failure inside StartRound only leaves that function; the macro makes SetUp stop too.
    ASSERT_NO_FATAL_FAILURE(StartRound());
    ChickenReset();  // only the chickens a test places
    ScoreResetRound();
    PostEvent(ActivateEvent(false));  // the world stands still between shots
    // The posted event takes effect only when a frame runs.
    Run(1, 10);
    // Copies of the sheets for PlaceOn to look up pixels in. They need the colour key, which marks
    // the transparent pixels.
    sheet2_ = LoadBitmapSheet("CHICK2", 0, 0);
    sheet3_ = LoadBitmapSheet("CHICK3", 0, 0);
    ASSERT_TRUE(sheet2_ && sheet3_);
    SetSheetColorKey(sheet2_, ColorKey);
    SetSheetColorKey(sheet3_, ColorKey);
  }
  void TearDown() override {
    SurfaceRelease(sheet2_);
    SurfaceRelease(sheet3_);
    CoreGameTest::TearDown();
  }

  // Places a flying chicken of `depth` so that an opaque pixel of its first
  // frame lies on the screen point.
  ChickenState& PlaceOn(int index, int depth, int px, int py) {
    Surface* sheet = depth == 2 ? sheet2_ : sheet3_;
    const int w = depth == 2 ? 49 : 97, h = depth == 2 ? 52 : 103;
    int fx = -1, fy = -1;
    // Starts a third of the way into the cell, past its mostly empty border, and stops at the
    // first opaque pixel.
    for (int y = h / 3; y < h && fx < 0; ++y)
      for (int x = w / 3; x < w && fx < 0; ++x)
        if (SheetPixelIsOpaque(sheet, x, y)) fx = x, fy = y;
    ChickenState& c = Chickens[index];
    c.phase = ChickenPhase::kFlying;
    c.depth = depth;
    c.dir = 1;
    c.circling = 0;
    c.speed = 0;
    c.frame = 0;
    // World x is screen x plus the scroll of the chicken's layer. With px 300, scroll 500 and fx
    // 20 the corner stands at 780, and its pixel shows at 780 + 20 - 500 = 300. There is no
    // vertical scroll to add.
    c.x = px + LayerScrollX[depth] - fx;
    c.y = py - fy;
    return c;
  }

  // A point in the middle band of layer 3, above layer 4, that layer 3
  // covers (opaque) or leaves open (magenta).
  bool FindLayer3Point(int opaque, int* px, int* py) {
    for (int y = 285; y < 385; ++y)
      for (int x = 60; x < 580; ++x)
        if (BackdropTryHit(x, y, 3) == opaque && BackdropTryHit(x, y, 4) == 0) {
          *px = x;
          *py = y;
          return true;
        }
    return false;
  }

  Surface* sheet2_ = nullptr;
  Surface* sheet3_ = nullptr;
};

TEST_F(ShotResolverTest, AChickenBehindAnOpaquePixelOfANearerLayerIsSafe) {
  int px, py;
  ASSERT_TRUE(FindLayer3Point(1, &px, &py)) << "layer 3 has no opaque pixel in its upper band";
  ChickenState& c = PlaceOn(0, 2, px, py);
  // The result 1 means that something took the shot, not that it scored.
  EXPECT_EQ(ShotResolver(px, py), 1) << "the layer takes the shot";
  EXPECT_EQ(c.phase, ChickenPhase::kFlying);
  EXPECT_EQ(Score, 0);
}

TEST_F(ShotResolverTest, AChickenBehindATransparentPixelOfANearerLayerIsHit) {
  int px, py;
  ASSERT_TRUE(FindLayer3Point(0, &px, &py)) << "layer 3 is nowhere transparent in its upper band";
  ChickenState& c = PlaceOn(0, 2, px, py);
  EXPECT_EQ(ShotResolver(px, py), 1);
  EXPECT_EQ(c.phase, ChickenPhase::kFalling);
  EXPECT_EQ(Score, 10);
}

TEST_F(ShotResolverTest, ANearChickenInFrontTakesTheShot) {
  int px, py;
  ASSERT_TRUE(FindLayer3Point(0, &px, &py));
  // The far chicken has the lower index, so the near one wins by depth and not by its place in the
  // array.
  ChickenState& far = PlaceOn(0, 2, px, py);
  ChickenState& near = PlaceOn(1, 3, px, py);
  EXPECT_EQ(ShotResolver(px, py), 1);
  EXPECT_EQ(near.phase, ChickenPhase::kFalling);
  EXPECT_EQ(far.phase, ChickenPhase::kFlying);
  EXPECT_EQ(Score, 5);
}

TEST_F(ShotResolverTest, ThreeChickensWithinTheWindowEarnTheStreakBonus) {
  int px, py;
  ASSERT_TRUE(FindLayer3Point(0, &px, &py));
  // The hits fall at 0, 500 and 1000 ms. The third run ends at 1500 with 3 * 10 points, and 300 ms
  // more reach the 1800 at which the window pays 5.
  for (int i = 0; i < 3; ++i) {
    PlaceOn(i, 2, px, py);
    FireShot(px, py);
    Run(1, 500);
  }
  EXPECT_EQ(Score, 30);
  Run(1, 300);  // 1.8 s after the first hit
  EXPECT_EQ(Score, 35);
}

TEST_F(ShotResolverTest, AMissSpendsAShellAndShakesButScoresNothing) {
  const uint32_t before = ClockNow();
  FireShot(320, 20);  // the sky
  EXPECT_EQ(ShellsUsed, 1);
  EXPECT_EQ(ShotTick, before);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(HitRing[0], 0u);
}

TEST_F(ShotResolverTest, AnEmptyGunOnlyClicks) {
  for (int i = 0; i < 8; ++i) FireShot(320, 20);
  // The eight shots that emptied the gun set the tick; zeroing it makes a ninth one show.
  ShotTick = 0;
  int px, py;
  ASSERT_TRUE(FindLayer3Point(0, &px, &py));
  ChickenState& c = PlaceOn(0, 2, px, py);
  FireShot(px, py);
  EXPECT_EQ(ShellsUsed, 8);
  EXPECT_EQ(ShotTick, 0u) << "no shot, no shake";
  EXPECT_EQ(c.phase, ChickenPhase::kFlying);
}

TEST_F(ShotResolverTest, TheChainsFirstTakerOnlyLooksAndNamesWhatEveryShotMeets) {
  // A busy world: chickens at every depth over the sky and the fields,
  // falling leaves, the rest as the round has it; then a grid of shots over
  // the whole picture, each looked at first and then fired.
  BackdropSetScroll(0);
  for (int i = 0; i < 12; ++i) {
    ChickenState& c = PlaceOn(i, 2 + i % 2, 40 + 50 * i, 40 + 20 * (i % 5));
    // PlaceOn knows only the cells of depths 2 and 3, so depth 1 is given afterwards, to chickens
    // 0, 3, 6 and 9.
    if (i % 3 == 0) c.depth = 1;
  }
  LeavesDrop(int(LayerScrollX[4]) + 200);
  std::set<std::string> takers;
  for (int y = 3; y < ScreenHeight; y += 13)
    for (int x = 5; x < ScreenWidth; x += 17) {
      const uint32_t before = replay::StateChecksum();
      // Asked anew at each point, just before firing, because the shots already fired have changed
      // the world.
      const ShotTaker taker = ShotChainFirstTaker(x, y);
      ASSERT_EQ(replay::StateChecksum(), before) << "looking changed the game at " << x << "," << y;
      const int score = Score;
      ASSERT_EQ(ShotResolver(x, y), taker.step ? 1 : 0) << x << "," << y;
      if (!taker.step) EXPECT_EQ(Score, score) << "a shot that meets nothing scores at " << x << "," << y;
      takers.insert(taker.step ? taker.step : "");
    }
  for (const char* step :
       {"", "Foreground", "Layer3", "Layer2", "Trees", "FarChickens", "MiddleChickens", "NearChickens"})
    EXPECT_EQ(takers.count(step), 1u) << step;
  // Eight names are required above, counting the empty one for a miss, so at least two further
  // steps must have taken a shot.
  EXPECT_GE(takers.size(), 10u);
}

}  // namespace
