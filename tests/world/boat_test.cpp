#include "world/boat.h"

#include <gtest/gtest.h>

#include "app/score.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "tests/support/fixtures.h"

namespace {

class BoatTestFixture : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(BoatPictures), 1);
    BoatInit();
    ScoreResetRound();
    // The view at its left end, where the screen's pixels are the world's.
    BackdropSetScroll(0);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
  }
  void TearDown() override {
    PicturesRelease(BoatPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // The screen point of a place in the boat's cell.
  static int Sx(int rx) { return Boat.x + rx; }
  static int Sy(int ry) { return Boat.y + ry; }
};

TEST_F(BoatTestFixture, TheWholeRectangleOfTheAfloatBoatCounts) {
  Boat.x = 250;
  struct Case {
    int rx, ry, inside;
  } cases[] = {{0, 0, 1},   {143, 0, 1},  {0, 78, 1},  {143, 78, 1}, {72, 40, 1},
               {-1, 10, 0}, {144, 10, 0}, {10, -1, 0}, {10, 79, 0}};
  for (const Case& c : cases) EXPECT_EQ(BoatUnder(Sx(c.rx), Sy(c.ry)), c.inside) << c.rx << "," << c.ry;
}

TEST_F(BoatTestFixture, TheThirdHitSinksItForFiftyAndTheFirstTwoPassOn) {
  EXPECT_EQ(BoatHit(), 0);
  EXPECT_EQ(BoatHit(), 0);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Boat.hits, 2);
  EXPECT_EQ(BoatHit(), 1);
  EXPECT_EQ(Score, 50);
  EXPECT_EQ(Boat.sinking, 1);
  EXPECT_EQ(Boat.popup.popupAge, 0);
  EXPECT_EQ(Boat.popup.digits[0].glyphIndex, 5);
  EXPECT_EQ(Boat.popup.digits[1].glyphIndex, 0);
  EXPECT_EQ(Boat.popup.digits[1].x, 626 + 20);
  // Sinking, it takes nothing more, and the test no longer finds it once it
  // has begun to go down.
  EXPECT_EQ(BoatHit(), 0);
  EXPECT_EQ(Boat.hits, 3);
  EXPECT_EQ(Score, 50);
  BoatUpdate();
  EXPECT_EQ(Boat.frame, 1);
  EXPECT_EQ(BoatUnder(Sx(72), Sy(40)), 0);
}

TEST_F(BoatTestFixture, TheSinkingShowsEveryOtherFrameAndStopsOnTheEmptyLake) {
  for (int i = 0; i < 3; ++i) BoatHit();
  int updates = 0;
  while (Boat.sinking && updates < 100) {
    const int before = Boat.frame;
    BoatUpdate();
    ++updates;
    EXPECT_LE(Boat.frame - before, 1);
    // The frame grows on the odd updates.
    EXPECT_EQ(Boat.frame, (updates + 1) / 2);
  }
  EXPECT_EQ(updates, 19);
  EXPECT_EQ(Boat.frame, 10);
  for (int i = 0; i < 50; ++i) BoatUpdate();
  EXPECT_EQ(Boat.frame, 10);
  EXPECT_EQ(Boat.sinking, 0);
  // It stays sunk: the shots find nothing.
  EXPECT_EQ(BoatUnder(Sx(72), Sy(40)), 0);
}

TEST_F(BoatTestFixture, ARoundEndingWhileItSinksFreezesItAndTheNextRoundFloatsItAgain) {
  for (int i = 0; i < 3; ++i) BoatHit();
  for (int i = 0; i < 9; ++i) BoatUpdate();
  ASSERT_EQ(Boat.frame, 5);
  BoatEndRound();
  EXPECT_EQ(Boat.sinking, 0);
  EXPECT_EQ(Boat.popup.popupAge, -1);
  for (int i = 0; i < 20; ++i) BoatUpdate();
  EXPECT_EQ(Boat.frame, 5) << "half sunk for the round-over scene";
  // Drawn half sunk: the cell of frame 5 shows at the boat's place.
  Boat.x = 250;
  FillBack(0x1234);
  BoatDraw(DisplayBackBuffer());
  EXPECT_NE(BackPixel(Sx(72), Sy(40)), 0x1234);
  BoatReset();
  EXPECT_EQ(Boat.frame, 0);
  EXPECT_EQ(Boat.hits, 0);
  EXPECT_EQ(BoatUnder(Sx(72), Sy(40)), 1);
}

TEST_F(BoatTestFixture, ItIsDrawnCutAtTheScreenEdgesAndNotAtAllInTheBackground) {
  // Its right half past the left edge of the screen.
  BackdropSetScroll((626 + 100) / LayerFactor[2]);
  const int S = int(LayerScrollX[2]);
  FillBack(0x1234);
  BoatDraw(DisplayBackBuffer());
  EXPECT_NE(BackPixel(0, 300), 0x1234);
  EXPECT_EQ(BackPixel(626 + 144 - S, 300), 0x1234);
  FillBack(0x1234);
  SetAppActive(0);
  BoatDraw(DisplayBackBuffer());
  EXPECT_EQ(BackPixel(0, 300), 0x1234);
}

}  // namespace
