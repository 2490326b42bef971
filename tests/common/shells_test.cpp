/*
 * Checks the row of shells that shows the magazine: where it stands, when it refills and how a
 * fired shell flies off. ShellsEject uses up shells from the left, ShellsUpdate moves those in
 * flight by the frame time, and ShellsReload refills the row once none is left. This state is
 * global, so SetUp resets it before each test.
 */
#include "common/shells.h"

#include <gtest/gtest.h>

#include "app/hunt_frame.h"
#include "common/round_state.h"

namespace {

class ShellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The capacity goes first: setting it does not move the row, and the reset then lays the row
    // out for it.
    ShellsSetCapacity(8);
    ShellsReset();
    SetFrameDelta(40);
  }
  void Fire(int n) {
    for (int i = 0; i < n; ++i) ShellsEject();
  }
};

TEST_F(ShellsTest, TheRowStandsAtTheLowerRightWithTwoSparesOffTheScreen) {
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ShellAt(i).x, 400 + 25 * i);
    EXPECT_EQ(ShellAt(i).y, 400);
  }
  EXPECT_EQ(ShellAt(8).x, 650);
  EXPECT_EQ(ShellAt(9).x, 650);
}

TEST_F(ShellsTest, OnlyAnEmptyGunReloads) {
  Fire(5);
  ShellsReload();
  EXPECT_EQ(ShellsUsed, 5) << "3 of 8 left: nothing happens";
  EXPECT_EQ(ShellAt(0).ejecting, 1);
  Fire(3);
  ShellsReload();
  EXPECT_EQ(ShellsUsed, 0);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ShellAt(i).ejecting, 0);
    EXPECT_EQ(ShellAt(i).x, 400 + 25 * i);
    EXPECT_EQ(ShellAt(i).frame, 0);
  }
}

TEST_F(ShellsTest, TheLargerMagazineShowsFromTheNextReload) {
  Fire(2);
  ShellsSetCapacity(10);
  EXPECT_EQ(ShellAt(0).x, 400) << "the row keeps its places until the reload";
  EXPECT_EQ(ShellAt(8).x, 650);
  Fire(8);
  ShellsReload();
  // The right end stays at 575 and the row grows to the left: 350 + 25 × 9 now, 400 + 25 × 7
  // before.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ShellAt(i).x, 350 + 25 * i);
}

TEST_F(ShellsTest, GoldenShellsIncludeThoseAlreadyFired) {
  Fire(3);
  EXPECT_EQ(ShellsGolden(), 0);
  ShellsSetGolden();
  EXPECT_EQ(ShellsGolden(), 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ShellAt(i).golden, 1);
  Fire(5);
  ShellsReload();
  EXPECT_EQ(ShellAt(0).golden, 1) << "a reload keeps them golden";
  ShellsReset();
  EXPECT_EQ(ShellsGolden(), 0) << "until the next round";
}

TEST_F(ShellsTest, AFiredShellTumblesOffToTheRightWithinAboutPointEightFiveSeconds) {
  Fire(1);  // the leftmost shell, at x = 400
  int frames = 0;
  while (ShellAt(0).ejecting && frames < 100) {
    ShellsUpdate();
    ++frames;
  }
  EXPECT_GT(ShellAt(0).x, 650);
  EXPECT_LT(ShellAt(0).y, 400);
  EXPECT_LE(frames * 40, 850);
  EXPECT_EQ(ShellAt(1).x, 425) << "the others stay";

  // Steps below a pixel add up: 50 frames of 3 ms are 150 ms, 45 pixels
  // right and 7.5 up.
  ShellsReset();
  Fire(1);
  SetFrameDelta(3);
  for (int i = 0; i < 50; ++i) ShellsUpdate();
  // Each frame moves the shell 0.9 pixels right, so dropping the fraction every time would leave
  // it at 400.
  EXPECT_NEAR(ShellAt(0).x, 445, 1);
  EXPECT_NEAR(ShellAt(0).y, 392, 1);
}

}  // namespace
