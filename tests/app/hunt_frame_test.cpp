#include "app/hunt_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/score.h"
#include "app/shot.h"
#include "app/states.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/random.h"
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
  ASSERT_EQ(start, ClockNow());
  EXPECT_EQ(TimeLeft, 90);
  Run(1, 999);
  EXPECT_EQ(TimeLeft, 90) << "1:30 during the whole first second";
  Run(1, 1);
  EXPECT_EQ(TimeLeft, 89);
  while (GameState == STATE_HUNT && ClockNow() - start < 100000) {
    Run(1, 250);
    if (TimeLeft < 10 && TimeLeft >= 0) {
      EXPECT_EQ(LastAnnouncedSecond, TimeLeft) << "the last seconds tick audibly";
    }
  }
  EXPECT_EQ(GameState, STATE_ROUND_OVER);
  EXPECT_EQ(TimeLeft, -1);
  EXPECT_GE(ClockNow() - start, 91000u);
  EXPECT_LT(ClockNow() - start, 91250u);
}

TEST_F(HuntFrameTest, TheBossKeyPauseDropsTheFractionOfASecond) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  Run(1, 10);
  const uint32_t start = RoundStartTick;
  for (int i = 0; i < 659; ++i) Run(1, 100);
  ASSERT_EQ(ClockNow() - start, 65900u);  // 1 minute 5.9 seconds of play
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
  c.phase = ChickenPhase::kFlying;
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

// A chicken flying straight across layer 2 at a known place and speed.
ChickenState& PlaceFlyingChicken(double x, double speed) {
  ChickenState& c = Chickens[kChickenCount - 1];
  c.phase = ChickenPhase::kFlying;
  c.depth = 2;
  c.dir = 1;
  c.circling = 0;
  c.speed = speed;
  c.frame = 0;
  c.frameTime = 0;
  c.x = x;
  c.y = 200;
  return c;
}

int FlyingChickens() {
  int flying = 0;
  for (const ChickenState& k : Chickens) flying += k.phase == ChickenPhase::kFlying;
  return flying;
}

TEST_F(HuntFrameTest, InTheBackgroundTheClockRunsButNothingMovesOrAppears) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  Run(1, 10);
  PostEvent(ActivateEvent(false));
  Run(1, 10);
  ASSERT_EQ(AppActive, 0);
  ChickenState& c = PlaceFlyingChicken(500, 2);
  const int flyingBefore = FlyingChickens();
  for (int i = 0; i < 50; ++i) Run(1, 100);
  EXPECT_EQ(TimeLeft, 85) << "the clock keeps running";
  EXPECT_EQ(FlyingChickens(), flyingBefore) << "no chickens pile up while the player is away";
  EXPECT_EQ(c.x, 500) << "and none moves";
  // Back in front: the round goes on from where it was, at the usual pace.
  PostEvent(ActivateEvent(true));
  Run(1, 10);
  Run(1, 20);
  EXPECT_EQ(FrameDelta, 20);
  EXPECT_EQ(c.phase, ChickenPhase::kFlying);
  EXPECT_GT(c.x, 500);
  EXPECT_LE(c.x, 500 + 2 * 30 / 40.0);
}

TEST_F(HuntFrameTest, ResumingAfterTheBossKeyContinuesTheRoundAsItWasLeft) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  Run(1, 10);
  // Something from every kind of moving thing: a chicken, a falling one,
  // a thrown shell, a bonus text.
  ChickenState& c = PlaceFlyingChicken(500, 2);
  ChickenState& falling = Chickens[kChickenCount - 2];
  falling = c;
  falling.phase = ChickenPhase::kFalling;
  falling.speed = 8;
  falling.y = 100;
  Click(320, 20);
  Run(1, 10);
  ASSERT_EQ(ShellsUsed, 1);
  TextObject* text = TextSpawnBonus("TRIPLE HIT +5", -2);
  ASSERT_NE(text, nullptr);
  Run(1, 10);
  const int flyingBefore = FlyingChickens();
  const double x = c.x, y = falling.y, textY = text->y;
  const int shellX = ShellAt(0).x;
  const int timeLeft = TimeLeft;

  Key('B');
  Run(1, 10);
  ASSERT_EQ(GameState, STATE_BOSS_KEY);
  Run(600, 100);  // a minute behind the cover
  Key('B');
  Run(1, 10);
  ASSERT_EQ(GameState, STATE_HUNT);
  Run(1, 10);
  EXPECT_EQ(FrameDelta, 10) << "the pause is no frame time";
  EXPECT_EQ(TimeLeft, timeLeft);
  EXPECT_LE(FlyingChickens(), flyingBefore + 1) << "no rush of chickens";
  // Everything moved by the 20 ms since the resume at most.
  EXPECT_EQ(c.phase, ChickenPhase::kFlying);
  EXPECT_GT(c.x, x);
  EXPECT_LE(c.x, x + 2 * 20 / 40.0);
  EXPECT_EQ(falling.phase, ChickenPhase::kFalling);
  EXPECT_GT(falling.y, y);
  EXPECT_LE(falling.y, y + 8 * 20 / 40.0);
  EXPECT_NE(text->age, -1) << "the bonus text still shows";
  EXPECT_LT(text->y, textY);
  EXPECT_GE(text->y, textY - 2 * 20 / 40.0);
  EXPECT_LE(ShellAt(0).x - shellX, 3) << "the shell tumbles on from where it was";
}

// The presented frame below its top rows (a shot shakes the sky down for a
// frame, and the rows above it keep what the buffer held before).
uint32_t PresentedPicture() {
  std::vector<uint16_t> frame(size_t(ScreenWidth) * ScreenHeight);
  if (!DisplayReadFrontBuffer(frame.data())) return 0;
  uint32_t h = 2166136261u;
  for (size_t i = 4 * size_t(ScreenWidth); i < frame.size(); ++i) replay::Mix(h, frame[i]);
  return h;
}

// A whole round with shots and reloads; with `lose`, every surface is lost
// every 50 frames. The pictures presented three frames after each loss.
class SurfaceLossTest : public CoreGameTest {
 protected:
  std::vector<uint32_t> PlayRound(bool lose, int* frames) {
    std::vector<uint32_t> pictures;
    *frames = 0;
    while (GameState == STATE_HUNT && *frames < 10000) {
      const int f = (*frames)++;
      if (lose && f % 50 == 0) DisplayLoseAllSurfaces();
      // Shells fly, chickens fall; never in the frame of a loss, where a lost
      // sheet cannot be hit.
      if (f % 4 == 1) Click(100 + f % 440, 100 + f % 300);
      if (f % 90 == 0) RightClick(320, 240);
      Run(1, 40);
      if (f % 50 == 3) pictures.push_back(PresentedPicture());
    }
    return pictures;
  }
};

// Every surface lost every 50 frames of a round: it plays to its end, and
// three frames after each loss the picture is exactly the one the same round
// shows without any loss.
TEST_F(SurfaceLossTest, ARoundLosingEverySurfaceEveryFiftyFramesDrawsAsWithoutLosses) {
  Srand(4242);
  ASSERT_NO_FATAL_FAILURE(StartRound());
  int framesWithout = 0;
  const std::vector<uint32_t> without = PlayRound(false, &framesWithout);
  ASSERT_EQ(GameState, STATE_ROUND_OVER);
  // The same round again in a second start of the program, losing surfaces.
  TearDown();
  quit_ = false;
  SetUp();
  Srand(4242);
  ASSERT_NO_FATAL_FAILURE(StartRound());
  int frames = 0;
  const std::vector<uint32_t> with = PlayRound(true, &frames);
  EXPECT_EQ(GameState, STATE_ROUND_OVER) << "the round played to its end";
  EXPECT_EQ(TimeLeft, -1);
  EXPECT_EQ(frames, framesWithout);
  EXPECT_GT(with.size(), 40u);
  ASSERT_EQ(with.size(), without.size());
  for (size_t i = 0; i < with.size(); ++i) ASSERT_EQ(with[i], without[i]) << "after loss " << i + 1;
}
}  // namespace
