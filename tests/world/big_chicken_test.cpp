#include "world/big_chicken.h"

#include <gtest/gtest.h>

#include "app/modules.h"
#include "app/score.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"

namespace {

class BigChickenTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(BigChickenPictures), 1);
    BigChickenCreate();
    ScoreResetRound();
    SetTypedWordMode(0);
    BackdropSetScroll(0);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
    Srand(11);
  }
  void TearDown() override {
    PicturesRelease(BigChickenPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // A chicken just popped up at world x `x`, nothing else up.
  BigChickenState& Showing(int index, int x) {
    BigChickenState& c = BigChickens[index];
    c.phase = BigChickenPhase::kShowing;
    c.rising = 1;
    c.frame = 0;
    c.phaseTime = 0;
    c.holdFrames = 0;
    c.x = x;
    return c;
  }
  // Updates with no chance of a new chicken popping up.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      BigChickenBurst(0);  // the limit is reached at once
      BigChickenUpdate();
    }
  }
  // A screen point that a shot would hit, found by trying the hit and
  // putting every record and the score back.
  static bool FindOpaque(int* px, int* py) {
    for (int y = 0; y < ScreenHeight; y += 3)
      for (int x = 0; x < ScreenWidth; x += 3) {
        BigChickenState saved[kBigChickenCount];
        for (int i = 0; i < kBigChickenCount; ++i) saved[i] = BigChickens[i];
        const int score = Score;
        const int hit = BigChickenTryHit(x, y);
        for (int i = 0; i < kBigChickenCount; ++i) BigChickens[i] = saved[i];
        ScoreSet(score);
        if (hit) {
          *px = x;
          *py = y;
          return true;
        }
      }
    return false;
  }
};

TEST_F(BigChickenTest, AChickenRisesHoldsTwoPointFourSecondsAndSinks) {
  BigChickenState& c = Showing(0, 300);
  Step();
  EXPECT_EQ(c.frame, 1);  // frame 0 never shows
  int updates = 1;
  while (c.frame < 11) {
    Step();
    ++updates;
  }
  EXPECT_EQ(updates, 14);
  int held = 0;
  while (c.rising) {
    Step();
    ++held;
  }
  EXPECT_EQ(held, 60);
  EXPECT_EQ(c.frame, 10);
  int sinking = 0;
  while (c.phase == BigChickenPhase::kShowing) {
    Step();
    ++sinking;
  }
  EXPECT_EQ(sinking, 15);
  EXPECT_EQ(c.phase, BigChickenPhase::kHidden);
}

TEST_F(BigChickenTest, OnlyTheRecordsBeforeAHiddenOneCountAgainstTheLimit) {
  Showing(5, 100);
  Showing(6, 900);
  // Record 0 rolls first, with nothing up before it: three can be up at once.
  BigChickenBurst(2);  // limit 2, a chance of 1 in 1 to 10
  for (int i = 0; i < 400 && BigChickens[0].phase == BigChickenPhase::kHidden; ++i) {
    BigChickenUpdate();
    BigChickenBurst(2);
  }
  int up = 0;
  for (const BigChickenState& c : BigChickens) up += c.phase != BigChickenPhase::kHidden;
  EXPECT_EQ(BigChickens[0].phase, BigChickenPhase::kShowing);
  EXPECT_GE(up, 3);
}

TEST_F(BigChickenTest, ABurstWearsOffAppearanceByAppearanceAndCarriesOverARoundStart) {
  BigChickenBurst(6);
  const int burstChance = BigChickenSpawnChance();
  EXPECT_GE(burstChance, 1);
  EXPECT_LE(burstChance, 10);
  // Each appearance lowers the limit by one; the one after it is back at
  // two brings the usual chance back.
  int appearances = 0;
  for (int i = 0; i < 5000 && BigChickenSpawnChance() != 2500; ++i) {
    BigChickenPhase before[kBigChickenCount];
    for (int r = 0; r < kBigChickenCount; ++r) before[r] = BigChickens[r].phase;
    BigChickenUpdate();
    const int earlier = appearances;
    for (int r = 0; r < kBigChickenCount; ++r)
      appearances += before[r] == BigChickenPhase::kHidden && BigChickens[r].phase == BigChickenPhase::kShowing;
    if (BigChickenSpawnChance() != 2500) {
      EXPECT_EQ(BigChickenMaxShowing(), 6 - appearances);
    } else {
      // Two may come up in one pass: the fifth was among those of this one.
      EXPECT_LT(earlier, 5);
      EXPECT_GE(appearances, 5);
    }
  }
  EXPECT_EQ(BigChickenMaxShowing(), 2);

  // A burst carries over into the next round: a round start leaves the
  // chance and the limit alone.
  BigChickenBurst(7);
  const int chance = BigChickenSpawnChance();
  ModulesReset();
  EXPECT_EQ(BigChickenSpawnChance(), chance);
  EXPECT_EQ(BigChickenMaxShowing(), 7);
}

TEST_F(BigChickenTest, EitherHiddenModeLetsFiveUpOften) {
  SetTypedWordMode(1);
  for (int i = 0; i < 3000; ++i) BigChickenUpdate();
  int most = 0;
  for (int i = 0; i < 3000; ++i) {
    BigChickenUpdate();
    int up = 0;
    for (const BigChickenState& c : BigChickens) up += c.phase != BigChickenPhase::kHidden;
    most = std::max(most, up);
  }
  EXPECT_GE(most, 4);
  EXPECT_LE(most, kBigChickenCount);
}

TEST_F(BigChickenTest, AHitCollapsesItForTwentyFivePointsEvenWhileItSinks) {
  BigChickenState& c = Showing(0, 300);
  Step(14 + 60 + 12);  // rising, holding, and most of the sinking
  ASSERT_EQ(c.phase, BigChickenPhase::kShowing);
  ASSERT_FALSE(c.rising);
  int px = -1, py = -1;
  ASSERT_TRUE(FindOpaque(&px, &py)) << "frame " << c.frame;
  ASSERT_EQ(BigChickenTryHit(px, py), 1);
  EXPECT_EQ(Score, 25);
  EXPECT_EQ(c.phase, BigChickenPhase::kHit);
  EXPECT_EQ(c.frame, 0);
  EXPECT_EQ(c.x, 330);
  EXPECT_EQ(c.popup.popupX, 330 + 144);
  EXPECT_EQ(c.popup.popupY, 180 + 117);
  EXPECT_EQ(BigChickenTryHit(px, py), 0);  // a collapsing chicken takes no shot
  int updates = 0;
  while (c.phase == BigChickenPhase::kHit) {
    Step();
    ++updates;
  }
  EXPECT_EQ(updates, 21);
  EXPECT_GE(c.popup.popupAge, 0);  // the number still rises
}

}  // namespace
