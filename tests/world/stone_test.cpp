/*
 * Checks how the stones are scattered, shot and sent flying, by driving the shared Stones array
 * through StoneReset, StoneTryHit and StoneUpdate. The fixture loads the pictures, resets the
 * score, scroll and shake, and searches the stone's bitmap for a pixel with opaque neighbours. A
 * test then puts stones at known world positions with LyingAt, shoots at such a position plus the
 * pixel's offset less the layer's scroll, and reads back phase, position, popup and Score. The
 * flight test repeats this for several frame times and starting heights.
 */
#include "world/stone.h"

#include <gtest/gtest.h>

#include <string>

#include "app/score.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"

namespace {

class StoneTest : public DisplayFixture {
 protected:
  // With the scroll at 0, a stone's world x is also its screen x, so tests that don't scroll can
  // add ox_ and oy_ straight to the stone's position.
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(StonePictures), 1);
    StoneReset();
    ScoreResetRound();
    BackdropSetScroll(0);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
    FindOpaque();
  }
  void TearDown() override {
    PicturesRelease(StonePictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // A pixel well inside the lying stone and one of its transparent corners.
  void FindOpaque() {
    Surface* sheet = LoadBitmapSheet("STONE", 0, 0);
    ASSERT_NE(sheet, nullptr);
    SetSheetColorKey(sheet, ColorKey);
    ox_ = -1;
    // Candidates keep one pixel from the edge, y from 1 to 45 and x from 1 to 59, so the nine
    // pixels read around each stay inside the 61 by 47 cell.
    for (int y = 1; y + 1 < 47 && ox_ < 0; ++y)
      for (int x = 1; x + 1 < 61 && ox_ < 0; ++x) {
        bool inside = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) inside &= SheetPixelIsOpaque(sheet, x + dx, y + dy) == 1;
        if (inside) ox_ = x, oy_ = y;
      }
    cornerOpaque_ = SheetPixelIsOpaque(sheet, 0, 0);
    SurfaceRelease(sheet);
    ASSERT_GE(ox_, 0);
  }
  // Every stone lying somewhere off the view but stone `i`, at (x, y).
  StoneState& LyingAt(int i, double x, double y) {
    // Only positions change here: phase and popup stay as they were, and a second call would also
    // move away the stones placed by the first.
    for (StoneState& s : Stones) s.x = 2000;
    StoneState& s = Stones[i];
    s.x = x;
    s.y = y;
    return s;
  }
  int ox_ = 0, oy_ = 0, cornerOpaque_ = 0;
};

TEST_F(StoneTest, EveryRoundScattersTheStonesFromTheClockWhateverCameBefore) {
  ClockAdvance(1234);
  StoneReset();
  StoneState first[kStoneCount];
  for (int i = 0; i < kStoneCount; ++i) {
    first[i] = Stones[i];
    EXPECT_GE(first[i].x, 0);
    EXPECT_LT(first[i].x, 2248);
    EXPECT_GE(first[i].y, 386);
    EXPECT_LT(first[i].y, 436);
    EXPECT_EQ(first[i].phase, StonePhase::kLying);
    EXPECT_EQ(first[i].popup.popupAge, -1);
  }
  EXPECT_EQ(StoneCountLying(), kStoneCount);
  // The same tick gives the same places, however the generator stood.
  Srand(99);
  for (int i = 0; i < 17; ++i) Rand();
  Stones[3].phase = StonePhase::kGone;
  StoneReset();
  for (int i = 0; i < kStoneCount; ++i) {
    EXPECT_EQ(Stones[i].x, first[i].x);
    EXPECT_EQ(Stones[i].y, first[i].y);
  }
  // Another tick, another round: new places.
  ClockAdvance(1);
  StoneReset();
  int moved = 0;
  // A stone may land on its old x by chance, so one changed x among them all is enough.
  for (int i = 0; i < kStoneCount; ++i) moved += Stones[i].x != first[i].x;
  EXPECT_GT(moved, 0);
  // What follows the stones draws from the seeded generator.
  ClockAdvance(5000);
  StoneReset();
  // Both resets happen on the same tick, so the generator is left in the same state and the first
  // draw after each must match.
  const int next = Rand();
  StoneReset();
  EXPECT_EQ(Rand(), next);
}

TEST_F(StoneTest, AHitStoneScoresTwoAndTheLastOneShotIsTheHighestIndex) {
  // Two stones on one spot: the one with the higher index is hit first.
  LyingAt(2, 100, 400);
  // Stone 5 has to be placed after LyingAt, which sends every stone but its own to x 2000.
  Stones[5].x = 100;
  Stones[5].y = 400;
  EXPECT_EQ(StoneTryHit(100 + ox_, 400 + oy_), 1);
  EXPECT_EQ(Stones[5].phase, StonePhase::kFlying);
  EXPECT_EQ(Stones[2].phase, StonePhase::kLying);
  EXPECT_EQ(Score, 2);
  EXPECT_EQ(Stones[5].popup.popupAge, 0);
  EXPECT_EQ(Stones[5].popup.count, 1);
  EXPECT_EQ(Stones[5].popup.digits[0].glyphIndex, 2);
  EXPECT_EQ(Stones[5].popup.popupX, 100);
  EXPECT_EQ(Stones[5].popup.popupY, 400);
  EXPECT_EQ(StoneTryHit(100 + ox_, 400 + oy_), 1);
  EXPECT_EQ(Stones[2].phase, StonePhase::kFlying);
  EXPECT_EQ(StoneCountLying(), kStoneCount - 2);
  // A flying stone takes no more shots.
  EXPECT_EQ(StoneTryHit(100 + ox_, 400 + oy_), 0);
  EXPECT_EQ(Score, 4);
}

TEST_F(StoneTest, TheTestReadsTheLyingStoneAndTheLayersScroll) {
  BackdropSetScroll(100);  // layer 3 scrolled by 160
  LyingAt(0, 500, 420);
  // The first shot below aims at pixel (0, 0) of the cell and can only pass if that pixel is
  // transparent.
  ASSERT_EQ(cornerOpaque_, 0);
  EXPECT_EQ(StoneTryHit(500 - 160, 420), 0) << "a transparent corner passes";
  // Column 61 is the first one outside the cell, whose columns run from 0 to 60.
  EXPECT_EQ(StoneTryHit(500 - 160 + 61, 420 + oy_), 0) << "right of the cell";
  EXPECT_EQ(StoneTryHit(500 - 160 + ox_, 420 + oy_), 1);
}

struct FlightCase {
  int frameDelta;
  double startY;
  int bounces;  // times the tumble starts again before the stone is gone
};

class StoneFlightTest : public StoneTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(StoneFlightTest, AShotStoneRisesFallsAndGoesBelow550) {
  const FlightCase c = GetParam();
  SetFrameDelta(c.frameDelta);
  StoneState& s = LyingAt(0, 300, c.startY);
  ASSERT_EQ(StoneTryHit(300 + ox_, int(c.startY) + oy_), 1);
  int bounces = 0, updates = 0, lastFrame = 0;
  double lowest = s.y;
  // The limit of 500 updates ends the loop if the stone never lands; the check for kGone after it
  // then fails.
  while (s.phase == StonePhase::kFlying && updates < 500) {
    const double before = s.y;
    const double xBefore = s.x;
    StoneUpdate();
    ++updates;
    // A frame number lower than the last one means the tumble has started over.
    if (s.frame < lastFrame) ++bounces;
    lastFrame = s.frame;
    if (s.y < lowest) lowest = s.y;
    // It drifts right by 1 or 2 pixels per 40 ms.
    EXPECT_GE(s.x - xBefore, c.frameDelta / 40.0);
    // At 80 ms the two bounds are 2 and 4 pixels, at 25 ms 0.625 and 1.25.
    EXPECT_LE(s.x - xBefore, 2 * c.frameDelta / 40.0);
    if (s.phase == StonePhase::kFlying) {
      EXPECT_LE(s.y, 550);
    } else {
      EXPECT_GT(s.y, 550) << "after " << before;
    }
  }
  EXPECT_EQ(s.phase, StonePhase::kGone);
  EXPECT_EQ(bounces, c.bounces);
  EXPECT_LT(lowest, c.startY) << "it rises first";
  // The points go on rising after the stone has gone.
  const int age = s.popup.popupAge;
  StoneUpdate();
  EXPECT_EQ(s.popup.popupAge, age + 1);
}

// A low start with long steps leaves no time for a second tumble: from 435 the stone restarts once
// at 40 ms but not at all at 80 ms.
INSTANTIATE_TEST_SUITE_P(FrameTimes, StoneFlightTest,
                         ::testing::Values(FlightCase{40, 386, 1}, FlightCase{40, 410, 1}, FlightCase{40, 435, 1},
                                           FlightCase{80, 386, 1}, FlightCase{80, 435, 0}, FlightCase{25, 400, 1}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) {
                           return "delta" + std::to_string(info.param.frameDelta) + "_y" +
                                  std::to_string(int(info.param.startY));
                         });

TEST_F(StoneTest, NothingMovesWhileTheGameIsInTheBackground) {
  StoneState& s = LyingAt(0, 300, 400);
  ASSERT_EQ(StoneTryHit(300 + ox_, 400 + oy_), 1);
  // The shot comes first, so there is a flying stone and a popup of age 0 that an update would
  // otherwise move on.
  SetAppActive(0);
  StoneUpdate();
  EXPECT_EQ(s.y, 400);
  EXPECT_EQ(s.popup.popupAge, 0);
}

}  // namespace
