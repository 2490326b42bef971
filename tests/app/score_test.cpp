/*
 * Checks the scoring rules of a round: the streak bonus, the two hidden modes, the round clock and
 * the time bonus. The tests call the functions directly with made-up millisecond ticks, so nothing
 * waits and no game loop runs. Score, HitRing, the tallies and the clock are globals that the
 * tests share. The fixture therefore resets the round before each test, and the loops that need a
 * fresh round per case reset it again themselves.
 */
#include "app/score.h"

#include <gtest/gtest.h>

#include "app/streaks.h"
#include "common/hidden_modes.h"
#include "common/streak_ring.h"

namespace {

class ScoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ScoreResetRound(); }
};

// Hits recorded within the window, and the bonus they earn.
struct StreakCase {
  int hits;
  int bonus;
};

class StreakTest : public ScoreTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(StreakTest, AwardsTheBonusForThreeToSixHitsOnly) {
  const StreakCase c = GetParam();
  // The hits are 50 ms apart, so even the 25th, at 11200, falls inside the window that the first
  // one opened at 10000.
  for (int i = 0; i < c.hits; ++i) RecordHit(10000 + 50 * i);
  StreakCheck(10000 + 1799);
  EXPECT_EQ(Score, 0) << "the window is still open";
  StreakCheck(10000 + 1800);
  EXPECT_EQ(Score, c.bonus);
  EXPECT_EQ(HitRing[0], 0u) << "the check clears the ring";
}

// From three to six hits the bonus is 5 * (hits - 2), so 3 gives 5 and 6 gives 20. From seven on
// it drops to nothing instead of staying at 20.
INSTANTIATE_TEST_SUITE_P(Hits, StreakTest,
                         ::testing::Values(StreakCase{1, 0}, StreakCase{2, 0}, StreakCase{3, 5}, StreakCase{4, 10},
                                           StreakCase{5, 15}, StreakCase{6, 20}, StreakCase{7, 0}, StreakCase{20, 0},
                                           StreakCase{25, 0}));

TEST_F(ScoreTest, AHitAfterTheCheckOpensANewWindow) {
  RecordHit(10000);
  RecordHit(10900);
  RecordHit(11700);  // 1.7 s after the first: still in the window
  StreakCheck(11800);
  EXPECT_EQ(Score, 5);
  RecordHit(11850);  // after the check: a window of its own
  // Only 50 ms after 11850, so the new window is still open: no second bonus, and its first hit
  // stays in slot 0.
  StreakCheck(11900);
  EXPECT_EQ(Score, 5);
  EXPECT_EQ(HitRing[0], 11850u);
}

TEST_F(ScoreTest, ComboModeNeedsTheExactScoreAndTallies) {
  // With the tallies already right, only the score can hold the mode back in the first two checks.
  ComboTally = ComboPattern;
  ScoreSet(ComboTargetScore - 1);
  ComboCheck();
  EXPECT_EQ(ComboMode, 0);
  ScoreSet(ComboTargetScore + 4);  // passed with a larger step
  ComboCheck();
  EXPECT_EQ(ComboMode, 0);
  ComboTally.leaves += 1;
  ScoreSet(ComboTargetScore);
  ComboCheck();
  EXPECT_EQ(ComboMode, 0) << "one leaf too many";
  ComboTally.leaves -= 1;
  ComboTally.roseHit = 0;
  ComboCheck();
  EXPECT_EQ(ComboMode, 0) << "the rose was not hit";
  ComboTally.roseHit = 1;
  ComboCheck();
  EXPECT_EQ(ComboMode, 1);
  ScoreSet(0);
  ComboCheck();
  EXPECT_EQ(ComboMode, 1) << "a mode is never switched off in a round";
}

TEST_F(ScoreTest, SeekModeNeedsLeavesSpidersAndTheSpecialLeaf) {
  // Each check up to the last leaves exactly one condition unmet, so a failure points at the rule
  // that broke.
  SeekTally = {SeekLeafThreshold + 1, SeekSpiderCount, 0};
  SeekCheck();
  EXPECT_EQ(SeekMode, 0);
  SeekTally.specialLeaf = 1;
  SeekTally.leaves = SeekLeafThreshold;
  SeekCheck();
  EXPECT_EQ(SeekMode, 0) << "the leaves must be above the threshold";
  SeekTally.leaves = SeekLeafThreshold + 1;
  SeekTally.spiders = SeekSpiderCount + 1;
  SeekCheck();
  EXPECT_EQ(SeekMode, 0) << "the spiders must be exact";
  SeekTally.spiders = SeekSpiderCount;
  SeekCheck();
  EXPECT_EQ(SeekMode, 1);
}

TEST_F(ScoreTest, APauseDropsTheFractionOfASecond) {
  EXPECT_EQ(RoundClockElapsed(50000), 0);
  EXPECT_EQ(RoundClockTimeLeft(0), 90);
  // 1 minute 5.9 seconds of play, then the boss key.
  EXPECT_EQ(RoundClockElapsed(50000 + 65900), 65);
  RoundClockPause(50000 + 65900);
  EXPECT_EQ(PausedSeconds, 65);
  EXPECT_EQ(RoundClockRunning, 0);
  // Resumed much later: the clock goes on from 1:05 played.
  EXPECT_EQ(RoundClockTimeLeft(RoundClockElapsed(900000)), 25);
  // The 0.9 s cut off at the pause is not carried over: 999 ms after resuming still counts as 65 s
  // played, and 1000 ms makes 66, leaving 24.
  EXPECT_EQ(RoundClockTimeLeft(RoundClockElapsed(900000 + 999)), 25);
  EXPECT_EQ(RoundClockTimeLeft(RoundClockElapsed(900000 + 1000)), 24);
}

// The clock keeps time at any tick: past 2^31 ms (24.8 days of uptime) and
// across the tick's wrap at 2^32 alike.
TEST_F(ScoreTest, TheClockRunsTheSameAtAnyTick) {
  // 0x7FFFFC18 lies 1000 ms below 2^31 and the last start 4000 ms below the wrap, so start + 7500
  // crosses each border while the clock runs.
  for (uint32_t start : {0u, 100000u, 0x7FFFFC18u, 0x80000000u, 0xFFFFFFFFu - 4000}) {
    SCOPED_TRACE(start);
    ScoreResetRound();
    EXPECT_EQ(RoundClockElapsed(start), 0);
    EXPECT_EQ(RoundClockElapsed(start + 999), 0);
    EXPECT_EQ(RoundClockElapsed(start + 7500), 7);
    RoundClockPause(start + 7500);
    EXPECT_EQ(PausedSeconds, 7);
    // Elapsed counts from the resume only; the 7 paused seconds are taken off in
    // RoundClockTimeLeft. So 91 s later it gives 90 - 7 - 91 = -8, not held at 0.
    EXPECT_EQ(RoundClockElapsed(start + 60000), 0);
    EXPECT_EQ(RoundClockTimeLeft(RoundClockElapsed(start + 60000 + 91000)), -8);
  }
}

TEST_F(ScoreTest, APauseBeforeTheClockStartedKeepsNoSeconds) {
  RoundClockPause(123456);
  EXPECT_EQ(PausedSeconds, 0);
  EXPECT_EQ(RoundClockTimeLeft(RoundClockElapsed(200000)), 90);
}

TEST_F(ScoreTest, TheTimeBonusComesOnlyAtExactly59) {
  struct Case {
    int timeLeft;
    int frogHit;
    int stones;
    int given;
  };
  // The first five rows each miss by one condition. The granting row must stay last, because the
  // check after the loop relies on its bonus having been given.
  const Case cases[] = {
      {60, 1, 4, 0}, {58, 1, 4, 0}, {59, 0, 4, 0}, {59, 1, 3, 0}, {59, 1, 5, 0}, {59, 1, 4, 1},
  };
  for (const Case& c : cases) {
    ScoreResetRound();
    SetTimeLeft(c.timeLeft);
    EXPECT_EQ(TimeBonusCheck(c.frogHit, c.stones), c.given) << "at " << c.timeLeft;
    EXPECT_EQ(RoundLength, 90 + 5 * c.given);
  }
  EXPECT_EQ(TimeBonusCheck(1, 4), 0) << "once per round";
  EXPECT_EQ(RoundLength, 95);
}

TEST_F(ScoreTest, AFullRingDropsFurtherHits) {
  // Three hits more than there are slots: the last slot must keep its own hit, not a later one.
  for (int i = 0; i < kHitRingSize + 3; ++i) RecordHit(1000 + i);
  EXPECT_EQ(HitRing[kHitRingSize - 1], uint32_t(1000 + kHitRingSize - 1));
  StreakCheck(5000);
  EXPECT_EQ(Score, 0);
}

}  // namespace
