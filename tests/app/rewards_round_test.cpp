// A short scripted round in which the rewards are shot through the real shot
// chain: a big chicken, a special magic balloon (whose feathers fly) and the
// scarecrow's pieces, each found where the round draws it.
#include <gtest/gtest.h>

#include "app/score.h"
#include "common/round_state.h"
#include "common/streak_ring.h"
#include "gfx/backdrop.h"
#include "gfx/sprite_sheet.h"
#include "tests/app/core_game_fixture.h"
#include "tests/app/shot_chain_aim.h"
#include "world/balloons.h"
#include "world/big_chicken.h"
#include "world/big_tree.h"
#include "world/chicken.h"
#include "world/scarecrow.h"

namespace {

class RewardsRoundTest : public CoreGameTest {
 protected:
  // Shoots at (x, y) with nothing random in the way.
  void Shoot(int x, int y) {
    ChickenReset();
    Click(x, y);
    Run(1, 10);
  }
};

TEST_F(RewardsRoundTest, BigChickenBalloonsAndScarecrowTakeShotsThroughTheChain) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  int x = 0, y = 0;

  // A big chicken staring from the middle of the view.
  BigChickenState& big = BigChickens[0];
  big.phase = BigChickenPhase::kShowing;
  big.rising = 1;
  big.frame = 11;
  big.holdFrames = 0;
  big.x = int(LayerScrollX[3]) + 150;
  ChickenReset();
  ASSERT_TRUE(aim::On("BigChicken", 0, big.x + 74, 180, 225, 296, 3, &x, &y));
  Shoot(x, y);
  EXPECT_EQ(big.phase, BigChickenPhase::kHit);
  EXPECT_EQ(Score, 25);

  // A special balloon, shot while it rises (right of the big tree): 100 points
  // and a cloud of feathers.
  BalloonsLaunch(1);
  BalloonsState* balloon = nullptr;
  for (BalloonsState& b : Balloons)
    if (b.phase == BalloonPhase::kRising) balloon = &b;
  ASSERT_NE(balloon, nullptr);
  balloon->kind = kBalloonSpecial;
  balloon->x = LayerScrollX[2] + 520;
  balloon->y = 200;
  balloon->speedY = 0;
  balloon->driftX = 0;
  ASSERT_TRUE(aim::On("Balloons", int(balloon - Balloons), balloon->x, balloon->y, 22, 42, 2, &x, &y));
  Shoot(x, y);
  EXPECT_EQ(balloon->phase, BalloonPhase::kBurst);
  EXPECT_EQ(Score, 125);
  int feathers = 0;
  for (const ParticleState& p : balloon->particles) feathers += p.active;
  EXPECT_GT(feathers, 0);

  // The scarecrow: scroll it into view and shoot its hat off.
  BackdropSetScroll((Scarecrow.x - 300) / LayerFactor[2]);
  const ScarecrowPieceState& hat = Scarecrow.pieces[kScarecrowHat];
  ASSERT_TRUE(aim::On("Scarecrow", kScarecrowHat, Scarecrow.x + hat.x, Scarecrow.y + hat.y, 32, 32, 2, &x, &y));
  Shoot(x, y);
  EXPECT_EQ(hat.state, PieceState::kOff);
  EXPECT_EQ(Score, 175);

  // The big chicken and the balloon count for the streaks, the scarecrow not.
  int hits = 0;
  for (uint32_t t : HitRing) hits += t != 0;
  EXPECT_EQ(hits, 2);
}

}  // namespace
