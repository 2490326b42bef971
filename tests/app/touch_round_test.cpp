// A round played with fingers: SDL's finger events through the real program
// loop. One shot per tap where the finger was, reloads by two fingers and by
// a tap on the shells, scrolling by a finger held at the edge, and the title
// started by a tap.
#include <gtest/gtest.h>

#include "app/crosshair.h"
#include "common/shells.h"
#include "gfx/backdrop.h"
#include "platform/touch.h"
#include "tests/app/core_game_fixture.h"

namespace {

class TouchRoundTest : public CoreGameTest {
 protected:
  void Finger(FingerAction action, int finger, int x, int y) {
    TouchTestFinger(action, finger, (x + 0.5) / ScreenWidth, (y + 0.5) / ScreenHeight);
  }
  void Tap(int x, int y) {
    Finger(FingerAction::kDown, 1, x, y);
    Run(1, 10);
    Run(5, 10);
    Finger(FingerAction::kUp, 1, x, y);
    Run(1, 10);
  }
  void TwoFingerTap() {
    Finger(FingerAction::kDown, 1, 250, 200);
    Finger(FingerAction::kDown, 2, 350, 220);
    Run(1, 10);
    Run(5, 10);
    Finger(FingerAction::kUp, 1, 250, 200);
    Finger(FingerAction::kUp, 2, 350, 220);
    Run(1, 10);
  }
  void Empty() {
    for (int i = 0; i < 20 && ShellsUsed < ShellCapacity; ++i) Tap(320, 100);
    ASSERT_EQ(ShellsUsed, ShellCapacity);
  }
};

TEST_F(TouchRoundTest, EachTapIsOneShotWhereTheFingerWas) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  const int points[][2] = {{300, 200}, {120, 90}, {520, 330}};
  int used = ShellsUsed;
  for (const auto& p : points) {
    Tap(p[0], p[1]);
    EXPECT_EQ(ShellsUsed, ++used);
    EXPECT_EQ(Crosshair.x, p[0]);
    EXPECT_EQ(Crosshair.y, p[1]);
  }
}

TEST_F(TouchRoundTest, TwoFingersOrATapOnTheShellsReload) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  ASSERT_NO_FATAL_FAILURE(Empty());
  TwoFingerTap();
  EXPECT_EQ(ShellsUsed, 0);
  ASSERT_NO_FATAL_FAILURE(Empty());
  const Rect row = ShellsRowArea();
  Tap((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  EXPECT_EQ(ShellsUsed, 0);
  // With shells left a tap there does nothing: a partly used gun is not
  // reloaded, and no shot is fired.
  Tap(320, 100);
  Tap((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  EXPECT_EQ(ShellsUsed, 1);
}

TEST_F(TouchRoundTest, AFingerHeldAtAnEdgeScrollsUntilItIsLifted) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  for (const int x : {5, 635}) {
    SCOPED_TRACE(x);
    const double start = ScrollX;
    const int used = ShellsUsed;
    Finger(FingerAction::kDown, 1, x, 200);
    Run(40, 10);
    const double held = ScrollX;
    EXPECT_NE(held, start);
    EXPECT_EQ(held < start, x < 320);
    Finger(FingerAction::kUp, 1, x, 200);
    Run(1, 10);
    const double lifted = ScrollX;
    Run(20, 10);
    EXPECT_EQ(ScrollX, lifted) << "the view stops with the finger";
    EXPECT_EQ(ShellsUsed, used);
    // A quick tap at the same edge shoots, and the view stays.
    Tap(x, 200);
    EXPECT_EQ(ShellsUsed, used + 1);
    Run(20, 10);
    EXPECT_EQ(ScrollX, lifted);
  }
}

TEST_F(TouchRoundTest, ATapOnTheTitleIsAClickThere) {
  ASSERT_NO_FATAL_FAILURE(ToTitle());
  Tap(420, 300);
  EXPECT_EQ(GameState, STATE_HUNT);
}

}  // namespace
