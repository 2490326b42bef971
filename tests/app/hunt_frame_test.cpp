#include "app/hunt_frame.h"

#include <gtest/gtest.h>

#include "app/score.h"
#include "app/shell.h"
#include "app/shot.h"
#include "app/states.h"
#include "gfx/backdrop.h"
#include "platform/clock.h"
#include "tests/app/core_game_fixture.h"

namespace {

TEST(RoundOpeningTest, TakesFiftySevenFramesAndEveryStripRestsAtTheBottom) {
  RoundOpeningReset();
  int frames = 0, highest = 0;
  while (!RoundOpeningDone && frames < 1000) {
    RoundOpeningAdvance();
    ++frames;
    for (int i = 0; i < 10; ++i) highest = std::max(highest, RoundOpeningStripPos(i));
  }
  EXPECT_EQ(frames, 57);
  EXPECT_GE(highest, 480 + 80) << "each strip overshoots by about 80";
  EXPECT_LT(highest, 480 + 80 + 7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(RoundOpeningStripPos(i), 480);
}

using HuntFrameTest = CoreGameTest;

TEST_F(HuntFrameTest, TheClockShowsOneThirtyForASecondAndEndsTheRoundAfterNinetyOne) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  // The opening's last frame has run; the first round frame starts the clock.
  ASSERT_EQ(RoundClockRunning, 0);
  Run(1, 10);
  ASSERT_EQ(RoundClockRunning, 1);
  const uint32_t start = RoundStartTick;
  ASSERT_EQ(start, GetTickCount());
  EXPECT_EQ(TimeLeft, 90);
  Run(1, 999);
  EXPECT_EQ(TimeLeft, 90) << "1:30 during the whole first second";
  Run(1, 1);
  EXPECT_EQ(TimeLeft, 89);
  while (GameState == STATE_HUNT && GetTickCount() - start < 100000) {
    Run(1, 250);
    if (TimeLeft < 10 && TimeLeft >= 0) {
      EXPECT_EQ(LastAnnouncedSecond, TimeLeft) << "the last seconds tick audibly";
    }
  }
  EXPECT_EQ(GameState, STATE_ROUND_OVER);
  EXPECT_EQ(TimeLeft, -1);
  EXPECT_GE(GetTickCount() - start, 91000u);
  EXPECT_LT(GetTickCount() - start, 91250u);
}

TEST_F(HuntFrameTest, TheBossKeyPauseDropsTheFractionOfASecond) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  Run(1, 10);
  const uint32_t start = RoundStartTick;
  for (int i = 0; i < 659; ++i) Run(1, 100);
  ASSERT_EQ(GetTickCount() - start, 65900u);  // 1 minute 5.9 seconds of play
  EXPECT_EQ(TimeLeft, 25);
  Key('B');
  Run(1, 0);
  ASSERT_EQ(GameState, STATE_BOSS_KEY);
  EXPECT_EQ(PausedSeconds, 65);
  Run(100, 100);  // ten seconds behind the cover: the clock stands
  Key('B');
  Run(1, 10);
  ASSERT_EQ(GameState, STATE_HUNT);
  EXPECT_EQ(TimeLeft, 25);
  Run(1, 999);
  EXPECT_EQ(TimeLeft, 25);
  Run(1, 1);
  EXPECT_EQ(TimeLeft, 24) << "the clock resumes as if 1:05 had been played";
}

TEST_F(HuntFrameTest, AShotShakesTheLayersForFifteenMilliseconds) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  Run(1, 10);
  Click(320, 100);
  Run(1, 0);
  ASSERT_GT(ShotTick, 0u);
  Run(1, 10);
  const int shaken[5] = {1, 1, 2, 3, 4};
  for (int L = 0; L < 5; ++L) EXPECT_EQ(LayerShakeY[L], shaken[L]);
  Run(1, 10);
  EXPECT_EQ(ShotTick, 0u);
  for (int L = 0; L < 5; ++L) EXPECT_EQ(LayerShakeY[L], 0);
}

TEST_F(HuntFrameTest, ChickensAndShellsComeBackAfterTheDisplayWasLost) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  ChickenState& c = Chickens[kChickenCount - 1];
  c.phase = CHICKEN_FLYING;
  c.depth = 3;
  c.dir = 1;
  c.circling = 0;
  c.speed = 0;
  c.frame = 0;
  c.x = LayerScrollX[3] + 100;
  c.y = 100;
  Run(1, 10);
  const uint16_t shell = FrontPixel(598, 425), chicken = FrontPixel(148, 150);
  DisplayLoseAllSurfaces();
  Run(3, 10);  // the first blit finds the loss and restores every surface
  EXPECT_EQ(FrontPixel(598, 425), shell);
  EXPECT_EQ(FrontPixel(148, 150), chicken);
}

TEST_F(HuntFrameTest, TheRoundRunsOnWhileTheGameIsInTheBackground) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  Run(1, 10);
  PostMessage(WM_ACTIVATEAPP, 0, 0);
  Run(1, 10);
  ASSERT_EQ(AppActive, 0);
  ChickenState& c = Chickens[kChickenCount - 1];
  c.phase = CHICKEN_FLYING;
  c.depth = 2;
  c.circling = 0;
  c.speed = 2;
  c.x = 500;
  for (int i = 0; i < 50; ++i) Run(1, 100);
  EXPECT_EQ(TimeLeft, 85) << "the clock keeps running";
  int flying = 0;
  for (const ChickenState& k : Chickens) flying += k.phase == CHICKEN_FLYING;
  EXPECT_GT(flying, 1) << "new chickens keep coming";
  EXPECT_EQ(c.x, 500) << "but the chickens' own update waits for the game to be active";
}

}  // namespace
