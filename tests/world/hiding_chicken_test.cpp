#include "world/hiding_chicken.h"

#include <gtest/gtest.h>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "platform/window.h"
#include "tests/support/fixtures.h"
#include "world/balloons.h"

namespace {

// The chicken's middle on the screen with the view used here.
constexpr int kMiddle = 330;

class HidingChickenTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(HidingChickenPictures), 1);
    ScoreResetRound();
    BalloonsInit();
    HidingChickenInit();
    // The chicken's corner 300 pixels right of the screen's left edge.
    BackdropSetScroll((1390 - 300) / LayerFactor[3]);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
    Srand(17);
    InputSetCursor(kMiddle - 300, 240);  // far away
  }
  void TearDown() override {
    PicturesRelease(HidingChickenPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // The seek mode, switched on the way the game does.
  static void SeekModeOn() {
    SeekTally = {SeekLeafThreshold + 1, SeekSpiderCount, 1};
    SeekCheck();
    ASSERT_EQ(SeekMode, 1);
  }
  // Out from behind the tree and risen to the top frame.
  static int RiseToTheTop() {
    HidingChickenState& c = HidingChicken;
    c.phase = HidingChickenPhase::kShowing;
    c.frame = 0;
    c.phaseTime = 0;
    c.holdFrames = 0;
    c.dir = 1;
    int updates = 0;
    while (c.frame < 15 && updates < 100) HidingChickenUpdate(), ++updates;
    return updates;
  }
};

TEST_F(HidingChickenTest, ItComesOutOnlyWhileTheCrosshairIsAtLeastTwoHundredFiftyPixelsAway) {
  struct Case {
    int cursorX;
    bool seek;
    HidingChickenPhase phase;
  };
  const Case cases[] = {
      {kMiddle + 250, false, HidingChickenPhase::kShowing},
      {kMiddle - 250, false, HidingChickenPhase::kShowing},
      {kMiddle + 249, false, HidingChickenPhase::kHidden},  // the successful roll is lost
      {kMiddle - 249, false, HidingChickenPhase::kHidden},
      {kMiddle, true, HidingChickenPhase::kShowing},  // the seek mode takes away its shyness
  };
  for (const Case& c : cases) {
    ScoreResetRound();
    if (c.seek) SeekModeOn();
    HidingChickenReset();
    InputSetCursor(c.cursorX, 240);
    SetFrameDelta(8000);  // the chance of 1 in 200 (or 150) is certain
    HidingChickenUpdate();
    EXPECT_EQ(HidingChicken.phase, c.phase) << c.cursorX << (c.seek ? " in the seek mode" : "");
  }
}

TEST_F(HidingChickenTest, OnTopItStaysWhileTheCrosshairKeepsAwayAndDucksFrameByFrameWhenItComesNear) {
  const int rising = RiseToTheTop();
  EXPECT_EQ(rising, 21);
  HidingChickenState& c = HidingChicken;
  for (int i = 0; i < 1000; ++i) HidingChickenUpdate();
  EXPECT_EQ(c.frame, 15);
  EXPECT_EQ(c.phase, HidingChickenPhase::kShowing);

  InputSetCursor(kMiddle + 100, 240);
  for (int frame = 14; frame >= 0; --frame) {
    HidingChickenUpdate();
    EXPECT_EQ(c.frame, frame);
    InputSetCursor(kMiddle - 300, 240);  // too late: it goes all the way down
  }
  HidingChickenUpdate();
  EXPECT_EQ(c.phase, HidingChickenPhase::kHidden);
}

TEST_F(HidingChickenTest, InTheSeekModeItHoldsTheTopFor122UpdatesAndNeverDucksFromTheCrosshair) {
  ASSERT_NO_FATAL_FAILURE(SeekModeOn());
  InputSetCursor(kMiddle, 240);
  RiseToTheTop();
  // Updates after the one that reached the top frame, still on it.
  int onTop = 0;
  for (;;) {
    HidingChickenUpdate();
    if (HidingChicken.frame != 15) break;
    ++onTop;
  }
  EXPECT_EQ(onTop, 122);
  EXPECT_EQ(HidingChicken.frame, 14);
  EXPECT_EQ(HidingChicken.dir, -1);
}

TEST_F(HidingChickenTest, OnlyInTheSeekModeAHitEarns250WithFeathersAndNineteenBalloons) {
  Surface* sheet = LoadBitmapSheet("CHICK_HIDE1", 0, 0);
  ASSERT_NE(sheet, nullptr);
  SetSheetColorKey(sheet, ColorKey);
  RiseToTheTop();
  int rx = -1, ry = 0;
  for (int y = 20; y < 117 && rx < 0; ++y)
    for (int x = 20; x < 41 && rx < 0; ++x)
      if (SheetPixelIsOpaque(sheet, x, 15 * 117 + y)) rx = x, ry = y;
  SurfaceRelease(sheet);
  ASSERT_GE(rx, 0);
  const int px = 300 + rx, py = 100 + ry;

  // Outside the seek mode the shot passes through it.
  EXPECT_EQ(HidingChickenTryHit(px, py), 0);
  EXPECT_EQ(Score, 0);

  ASSERT_NO_FATAL_FAILURE(SeekModeOn());
  ASSERT_EQ(HidingChickenTryHit(px, py), 1);
  const HidingChickenState& c = HidingChicken;
  EXPECT_EQ(Score, 250);
  EXPECT_EQ(c.phase, HidingChickenPhase::kHit);
  EXPECT_EQ(c.popup.popupX, 1390 + 30);
  EXPECT_EQ(c.popup.popupY, 100 + 58);
  EXPECT_EQ(c.popup.digits[0].glyphIndex, 2);
  EXPECT_EQ(c.popup.digits[1].glyphIndex, 5);
  EXPECT_EQ(c.popup.digits[2].glyphIndex, 0);
  for (const ParticleState& p : c.feathers) {
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.kind, kParticleFeather);
    EXPECT_NEAR(p.x, 1420, 3);
    EXPECT_NEAR(p.y, 158, 3);
  }
  int rising = 0;
  for (const BalloonsState& b : Balloons) rising += b.phase == BalloonPhase::kRising;
  EXPECT_EQ(rising, 19);
  EXPECT_EQ(HidingChickenTryHit(px, py), 0);

  // Its clock ran on from the showing: the collapse takes one update a frame.
  int collapse = 0;
  while (c.phase == HidingChickenPhase::kHit) HidingChickenUpdate(), ++collapse;
  EXPECT_EQ(collapse, 12);
  EXPECT_EQ(c.phase, HidingChickenPhase::kShot);
  // Shot down, it does not come out again in this round, however certain the chance.
  SetFrameDelta(8000);
  for (int i = 0; i < 5; ++i) HidingChickenUpdate();
  EXPECT_EQ(c.phase, HidingChickenPhase::kShot);
  HidingChickenReset();
  EXPECT_EQ(c.phase, HidingChickenPhase::kHidden);
}

}  // namespace
