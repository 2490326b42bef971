/*
 * Tests the balloons from launch to burst: how many records a launch fills, when a balloon leaves
 * the sky, what a hit pays, and which balloons cannot be hit. Most tests place a balloon with
 * Rising, shoot it at a point from OpaquePoint through BalloonsTryHit, then read the record and
 * the shared Score. A fixed random seed keeps the runs repeatable.
 */
#include "world/balloons.h"

#include <gtest/gtest.h>

#include "app/score.h"
#include "common/round_state.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"
#include "world/big_chicken.h"

namespace {

class BalloonsTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(BalloonsPictures), 1);
    ASSERT_EQ(PicturesLoad(ParticlesPictures), 1);
    BalloonsInit();
    BigChickenInit();
    // The hero bonus announces itself through TextPool, so the pool is made before any test can
    // hit a balloon.
    TextPoolCreate();
    ScoreResetRound();
    BalloonsReset();
    // With no scroll and no shake, world and screen positions agree, so tests can pass a balloon's
    // own x and y plus an offset as the shot.
    BackdropSetScroll(0);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
    Srand(7);
  }
  void TearDown() override {
    // The pictures go first, while the display and platform they were loaded under are still up;
    // the base teardown ends those.
    PicturesRelease(BalloonsPictures);
    PicturesRelease(ParticlesPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // A rising balloon of `kind` at world (x, y) of layer 2, standing still.
  BalloonsState& Rising(int index, int kind, double x, double y) {
    // Only the fields set here change; popup and particles keep what an earlier use of the record
    // left.
    BalloonsState& b = Balloons[index];
    b.phase = BalloonPhase::kRising;
    b.screenMode = 0;
    b.kind = kind;
    b.x = x;
    b.y = y;
    b.speedY = 0;
    b.driftX = 0;
    return b;
  }
  // A point on the balloon outline every kind shares.
  static void OpaquePoint(int* px, int* py) {
    Surface* sheet = LoadBitmapSheet("BALOONS", 0, 0);
    ASSERT_NE(sheet, nullptr);
    SetSheetColorKey(sheet, ColorKey);
    *px = 11;
    // Walks down column 11 to the first opaque row, then goes three rows deeper to land inside the
    // outline rather than on its edge. A failed assertion leaves only this helper, hence the
    // ASSERT_NO_FATAL_FAILURE around each call.
    for (*py = 0; *py < 42 && !SheetPixelIsOpaque(sheet, *px, *py); ++*py) {
    }
    *py += 3;
    SurfaceRelease(sheet);
  }
};

TEST_F(BalloonsTest, ALaunchFillsOnlyFreeRecordsInTheView) {
  BalloonsLaunch(13);
  int rising = 0;
  for (const BalloonsState& b : Balloons) {
    if (b.phase != BalloonPhase::kRising) continue;
    ++rising;
    EXPECT_GE(b.x, LayerScrollX[2]);
    EXPECT_LT(b.x, LayerScrollX[2] + ScreenWidth);
    EXPECT_GE(b.y, 370);
    EXPECT_LT(b.y, 415);
    EXPECT_GE(b.speedY, 1.0);
    EXPECT_LE(b.speedY, 2.9);
  }
  EXPECT_EQ(rising, 13);
  // Asking for more than is free is no error: 13 are up, 22 of these 30 find a record, and the
  // rest are dropped.
  BalloonsLaunch(30);  // only 22 left
  rising = 0;
  for (const BalloonsState& b : Balloons) rising += b.phase == BalloonPhase::kRising;
  EXPECT_EQ(rising, kBalloonCount);
}

TEST_F(BalloonsTest, AFastBalloonLeavesTheSkyAfterAboutAHundredAndFiftyFrames) {
  BalloonsState& b = Rising(0, 0, 300, 414);
  b.speedY = 2.9;
  int frames = 0;
  // The cap of 1000 turns a balloon that never leaves into a failed count instead of an endless
  // loop.
  while (b.phase == BalloonPhase::kRising && frames < 1000) {
    BalloonsUpdate();
    ++frames;
  }
  EXPECT_EQ(frames, 150);
  EXPECT_EQ(b.phase, BalloonPhase::kInactive);
}

TEST_F(BalloonsTest, AHitPaysByColourAndABurstBalloonLetsTheShotPass) {
  int px, py;
  ASSERT_NO_FATAL_FAILURE(OpaquePoint(&px, &py));
  for (int kind = 0; kind < 4; ++kind) {
    ScoreSet(0);
    // Each kind gets its own record and stands 40 further right, so the burst ones before it stay
    // out of the way. Kind 0 pays 1 point and kind 3 pays 4, and the popup's last digit must
    // agree.
    BalloonsState& b = Rising(kind, kind, 200 + 40 * kind, 300);
    ASSERT_EQ(BalloonsTryHit(int(b.x) + px, 300 + py), 1);
    EXPECT_EQ(Score, kind + 1);
    EXPECT_EQ(b.phase, BalloonPhase::kBurst);
    EXPECT_EQ(b.popup.digits[2].glyphIndex, kind + 1);
    EXPECT_EQ(BalloonsTryHit(int(b.x) + px, 300 + py), 0);  // the string falls; the shot passes on
  }
  EXPECT_EQ(BalloonsTryHit(5, 5), 0);
}

TEST_F(BalloonsTest, TheSpecialBalloonBurstsIntoFeathersThatGoWhenItsStringLands) {
  int px, py;
  ASSERT_NO_FATAL_FAILURE(OpaquePoint(&px, &py));
  BalloonsState& b = Rising(0, kBalloonSpecial, 300, 300);
  b.speedY = 2;
  ASSERT_EQ(BalloonsTryHit(300 + px, 300 + py), 1);
  EXPECT_EQ(Score, 100);
  int active = 0;
  for (const ParticleState& p : b.particles) active += p.active;
  EXPECT_EQ(active, kBalloonParticles);
  EXPECT_EQ(b.hasParticles, 1);
  // The feathers belong to the balloon's record, so both are expected to end together, within 200
  // updates.
  for (int i = 0; i < 200 && b.phase == BalloonPhase::kBurst; ++i) BalloonsUpdate();
  EXPECT_EQ(b.phase, BalloonPhase::kInactive);
  EXPECT_EQ(b.hasParticles, 0);
}

TEST_F(BalloonsTest, OnlyTheTwentyFifthBalloonOfARoundPaysTheHeroBonusAndTheBurst) {
  int px, py;
  ASSERT_NO_FATAL_FAILURE(OpaquePoint(&px, &py));
  for (int i = 1; i <= 26; ++i) {
    const int before = Score;
    // Record 0 is reused for every shot, which shows that the round's count does not depend on the
    // record.
    BalloonsState& b = Rising(0, 0, 300, 300);
    ASSERT_EQ(BalloonsTryHit(300 + px, 300 + py), 1);
    b.phase = BalloonPhase::kInactive;
    // Takes off the 1 point that kind 0 pays by itself: the 25th hit adds 101, leaving 100, and
    // every other hit leaves 0.
    const int bonus = Score - before - 1;
    EXPECT_EQ(bonus, i == kBalloonHeroCount ? 100 : 0) << "hit " << i;
    if (i == kBalloonHeroCount) {
      // The burst shows in the big chickens' settings: a spawn chance of at most 10 and a limit
      // from 4 to 7.
      EXPECT_LE(BigChickenSpawnChance(), 10);
      EXPECT_GE(BigChickenMaxShowing(), 4);
      EXPECT_LE(BigChickenMaxShowing(), 7);
      bool shown = false;
      for (const TextObject& t : TextPool) shown |= t.age >= 0 && std::string(t.characters) == "BALLOON HERO +100";
      EXPECT_TRUE(shown);
    }
  }
  BalloonsReset();
  EXPECT_EQ(BalloonsHitCount(), 0);
}

TEST_F(BalloonsTest, DecorationBalloonsRiseOverTheScreenAndAreNeverHit) {
  BalloonsLaunchEnding(5);
  int decoration = 0;
  for (const BalloonsState& b : Balloons) {
    if (b.phase != BalloonPhase::kRising) continue;
    ++decoration;
    EXPECT_EQ(b.screenMode, 1);
    // They start at or below the bottom edge, so the updates further down give them time to rise
    // before the sweep.
    EXPECT_GE(b.y, ScreenHeight);
  }
  EXPECT_EQ(decoration, 5);
  for (int i = 0; i < 40; ++i) BalloonsUpdate();
  // Tries every second pixel both ways; one hit anywhere ends the test.
  for (int y = 0; y < ScreenHeight; y += 2)
    for (int x = 0; x < ScreenWidth; x += 2) ASSERT_EQ(BalloonsTryHit(x, y), 0);
  BalloonsHideAll();
  for (const BalloonsState& b : Balloons) EXPECT_EQ(b.phase, BalloonPhase::kInactive);
}

}  // namespace
