// Short scripted rounds in the village, every shot a click through the real
// shot chain at a point that nothing nearer covers: the rose early for five
// more seconds and late for 50 points, the flagged steeple costing points
// (never below 0) for ten more seconds, the other steeple's 15, the house's
// falling points with their balloons after the flagged steeple, and the frog,
// worth 5, or 150 with 20 balloons for the one who shoots it early after the
// flagged steeple and every main branch of both trees.
#include <gtest/gtest.h>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "common/streak_ring.h"
#include "gfx/backdrop.h"
#include "tests/app/shot_chain_aim.h"
#include "world/balloons.h"
#include "world/church.h"
#include "world/frog.h"
#include "world/house.h"
#include "world/rose.h"
#include "world/trees.h"

namespace {

using VillageRoundTest = aim::ShotChainRoundTest;

TEST_F(VillageRoundTest, EveryPieceOfTheVillageTakesItsShotThroughTheChain) {
  ASSERT_NO_FATAL_FAILURE(StartAimedRound());
  ASSERT_EQ(TimeLeft, 90);

  // The rose in the first seconds: 10 points and five more seconds.
  ASSERT_NO_FATAL_FAILURE(ShootRose());
  EXPECT_EQ(Rose.phase, RosePhase::kFalling);
  EXPECT_EQ(Score, 10);
  EXPECT_EQ(RoundLength, 95);
  EXPECT_EQ(ComboTally.roseHit, 1);

  // The flagged steeple: 25 points off, but the score stops at 0; ten more
  // seconds; its popup reads -25. A second shot at its place is taken and
  // changes nothing.
  ASSERT_NO_FATAL_FAILURE(ShootSteeple(0));
  EXPECT_EQ(ChurchIsShot(0), 1);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(RoundLength, 105);
  EXPECT_EQ(Church[0].popup.digits[0].glyphIndex, kMinusGlyph);
  EXPECT_EQ(Church[0].popup.digits[1].glyphIndex, 2);
  EXPECT_EQ(Church[0].popup.digits[2].glyphIndex, 5);
  ASSERT_NO_FATAL_FAILURE(ShootSteeple(0));
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(RoundLength, 105);

  // The house, open after the flagged steeple: six scoring hits of falling
  // points, each after the first sending up a balloon; then it is gone.
  const int points[kHouseMaxHits] = {25, 20, 15, 10, 5, 0};
  int score = 0;
  for (int i = 0; i < kHouseMaxHits; ++i) {
    const int rising = Rising();
    ASSERT_NO_FATAL_FAILURE(ShootHouse());
    score += points[i];
    EXPECT_EQ(Score, score) << "hit " << i;
    EXPECT_EQ(House.hits, i + 1);
    EXPECT_EQ(Rising(), rising + (i > 0 ? 1 : 0)) << "hit " << i;
  }
  EXPECT_EQ(Score, 75);
  EXPECT_EQ(ComboTally.houseHit, 1);
  ASSERT_NO_FATAL_FAILURE(ShootHouse());  // gone: the shot is taken for nothing
  EXPECT_EQ(House.hits, kHouseMaxHits);
  EXPECT_EQ(Score, 75);

  // The other steeple: 15 points, no time.
  ASSERT_NO_FATAL_FAILURE(ShootSteeple(1));
  EXPECT_EQ(ChurchIsShot(1), 1);
  EXPECT_EQ(Score, 90);
  EXPECT_EQ(RoundLength, 105);
  EXPECT_EQ(Church[1].popup.digits[0].glyphIndex, 1);
  EXPECT_EQ(Church[1].popup.digits[1].glyphIndex, 5);

  // Every main branch of both trees, then the frog while at least 80
  // seconds are left: 150 points, 20 balloons and a streak mark.
  for (int t = 0; t < kTreeCount; ++t)
    for (int n : {kTreeLeftBranch, kTreeRightBranch}) {
      ASSERT_NO_FATAL_FAILURE(ShootTreePart(t, n));
      EXPECT_EQ(Trees[t].parts[n].falling, 1) << "tree " << t << " part " << n;
    }
  ASSERT_EQ(TreesAllBranchesDown(), 1);
  ASSERT_GE(TimeLeft, 80);
  HitRingClear();
  const int rising = Rising();
  ASSERT_NO_FATAL_FAILURE(ShootFrog());
  EXPECT_EQ(FrogIsShot(), 1);
  EXPECT_EQ(Score, 240);
  EXPECT_EQ(Rising(), rising + 20);
  EXPECT_EQ(StreakMarks(), 1);
  EXPECT_EQ(Frog.popup.digits[0].glyphIndex, 1);
  EXPECT_EQ(Frog.popup.digits[1].glyphIndex, 5);
  EXPECT_EQ(Frog.popup.digits[2].glyphIndex, 0);
  // It jumps away out of the picture.
  Run(20, 40);
  EXPECT_EQ(Frog.jumping, 0);
  EXPECT_EQ(RoundLength, 105);
}

TEST_F(VillageRoundTest, WithoutTheBranchesTheFrogIsWorthFiveAndTheLateRoseFifty) {
  ASSERT_NO_FATAL_FAILURE(StartAimedRound());

  // The flagged steeple on an empty score: still 0, ten more seconds.
  ASSERT_NO_FATAL_FAILURE(ShootSteeple(0));
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(RoundLength, 100);

  // The frog early after the steeple, but with the branches on: 5 points.
  const int rising = Rising();
  ASSERT_NO_FATAL_FAILURE(ShootFrog());
  EXPECT_EQ(FrogIsShot(), 1);
  EXPECT_EQ(Score, 5);
  EXPECT_EQ(Rising(), rising);
  EXPECT_EQ(Frog.popup.digits[2].glyphIndex, 5);

  // With the frog shot the house scores its first hit only.
  ASSERT_NO_FATAL_FAILURE(ShootHouse());
  ASSERT_NO_FATAL_FAILURE(ShootHouse());
  EXPECT_EQ(House.hits, 1);
  EXPECT_EQ(Score, 30);

  // The rose in the last five seconds: 50 points and no more time.
  while (TimeLeft > 5 && GameState == STATE_HUNT) Run(1, 100);
  ASSERT_EQ(GameState, STATE_HUNT);
  ASSERT_NO_FATAL_FAILURE(ShootRose());
  EXPECT_EQ(Rose.phase, RosePhase::kFalling);
  EXPECT_EQ(Score, 80);
  EXPECT_EQ(RoundLength, 100);
  EXPECT_EQ(Rose.popup.digits[0].glyphIndex, 5);
  EXPECT_EQ(Rose.popup.digits[1].glyphIndex, 0);
}

}  // namespace
