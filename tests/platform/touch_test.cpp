// Fingers on the touch screen as SDL reports them: what each gesture hands
// the game, and that a touch is never also a mouse click.
#include "platform/touch.h"

#include <gtest/gtest.h>

#include "platform/gamepad.h"
#include "tests/platform/input_device_fixture.h"

namespace {

class TouchTest : public InputDeviceTest {
 protected:
  // A round's layout: the shells at the lower right reload, the pointer
  // scrolls within 50 pixels of either edge.
  void RoundLayout() {
    TouchLayout layout;
    layout.reload = Rect{390, 390, 640, 480};
    layout.scrollLeft = 50;
    layout.scrollRight = 590;
    TouchSetLayout(layout);
  }
  // A finger at a game point (the window is the frame, 640 × 480).
  void Finger(FingerAction action, int finger, int x, int y) {
    TouchTestFinger(action, finger, (x + 0.5) / ScreenWidth, (y + 0.5) / ScreenHeight);
  }
  void Tap(int x, int y, uint32_t heldMs = 60) {
    Finger(FingerAction::kDown, 1, x, y);
    Step(10);
    Step(heldMs);
    Finger(FingerAction::kUp, 1, x, y);
    Step(10);
  }
  size_t Shots() const { return Of(InputKind::kLeftClick).size(); }
  size_t Reloads() const { return Of(InputKind::kRightClick).size(); }
};

TEST_F(TouchTest, ATapIsOneShotAtItsPointWithTheCrosshairThereFirst) {
  for (bool round : {false, true}) {
    SCOPED_TRACE(round ? "in a round" : "on the title");
    if (round) RoundLayout();
    events_.clear();
    Finger(FingerAction::kDown, 7, 200, 150);
    Step(10);
    // In the middle the shot comes as the finger lands.
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[0].kind, InputKind::kMouseMove);
    EXPECT_EQ(events_[1].kind, InputKind::kLeftClick);
    EXPECT_EQ(events_[1].point.x, 200);
    EXPECT_EQ(events_[1].point.y, 150);
    EXPECT_EQ(Cursor().x, 200);
    Finger(FingerAction::kUp, 7, 200, 150);
    Step(100);
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_FALSE(PadGaveLastInput());
  }
}

TEST_F(TouchTest, TheSystemsMouseCopyOfATouchIsNoSecondShot) {
  Finger(FingerAction::kDown, 1, 300, 200);
  TouchTestMouseButton(300, 200, true);   // SDL's own copy
  TouchTestMouseButton(300, 200, false);  // a browser's or a desktop's copy
  Step(10);
  Finger(FingerAction::kUp, 1, 300, 200);
  TouchTestMouseButton(300, 200, false);
  Step(100);
  EXPECT_EQ(Shots(), 1u);
  // The mouse itself, a while after the last touch, clicks as ever.
  Step(600);
  TouchTestMouseButton(100, 100, false);
  Step(10);
  EXPECT_EQ(Shots(), 2u);
}

TEST_F(TouchTest, TwoFingersLandingTogetherReload) {
  RoundLayout();
  const struct {
    const char* name;
    uint32_t apartMs;  // between the two fingers
    size_t shots, reloads;
  } cases[] = {
      {"in the same moment", 0, 0, 1},
      {"a frame apart: the first has shot already", 16, 1, 1},
      {"drumming one after the other", 120, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    Finger(FingerAction::kDown, 1, 200, 200);
    if (c.apartMs) {
      Step(0);
      Step(c.apartMs);
    }
    Finger(FingerAction::kDown, 2, 300, 220);
    Step(0);
    Step(50);
    Finger(FingerAction::kUp, 1, 200, 200);
    Finger(FingerAction::kUp, 2, 300, 220);
    Step(10);
    EXPECT_EQ(Shots(), c.shots);
    EXPECT_EQ(Reloads(), c.reloads);
    Step(500);
  }
}

TEST_F(TouchTest, ATapOnTheShellsReloadsInsteadOfShooting) {
  RoundLayout();
  Tap(500, 430);
  EXPECT_EQ(Shots(), 0u);
  EXPECT_EQ(Reloads(), 1u);
  // Off the round the same place is a click like any other.
  TouchSetLayout(TouchLayout());
  Tap(500, 430);
  EXPECT_EQ(Shots(), 1u);
  EXPECT_EQ(Reloads(), 1u);
}

TEST_F(TouchTest, AFingerHeldAtAnEdgeScrollsAndAQuickTapThereShoots) {
  RoundLayout();
  const struct {
    int x;
    uint32_t arrow;
  } edges[] = {{10, kKeyLeft}, {60, kKeyLeft}, {630, kKeyRight}, {580, kKeyRight}};
  for (const auto& e : edges) {
    SCOPED_TRACE(e.x);
    events_.clear();
    Finger(FingerAction::kDown, 1, e.x, 200);
    Step(10);
    EXPECT_TRUE(events_.empty()) << "a finger at the edge waits to see whether it is held";
    Step(250);
    EXPECT_TRUE(KeyHeld(e.arrow));
    Step(1000);
    EXPECT_TRUE(KeyHeld(e.arrow));
    Finger(FingerAction::kUp, 1, e.x, 200);
    Step(10);
    EXPECT_FALSE(KeyHeld(e.arrow));
    EXPECT_EQ(Shots(), 0u);
    EXPECT_EQ(Of(InputKind::kKeyDown).size(), 1u);
    EXPECT_EQ(Of(InputKind::kKeyUp).size(), 1u);
    // A quick tap there shoots where it was, and leaves the crosshair where
    // the pointer does not scroll.
    events_.clear();
    Tap(e.x, 200, 80);
    ASSERT_EQ(Shots(), 1u);
    EXPECT_EQ(Of(InputKind::kLeftClick)[0].point.x, e.x);
    EXPECT_FALSE(KeyHeld(e.arrow));
    EXPECT_GE(Cursor().x, 50);
    EXPECT_LE(Cursor().x, 590);
    Step(500);
  }
}

TEST_F(TouchTest, AHeldFingerSlidAwayFromTheEdgeStopsScrolling) {
  RoundLayout();
  Finger(FingerAction::kDown, 1, 20, 200);
  Step(10);
  Step(300);
  ASSERT_TRUE(KeyHeld(kKeyLeft));
  Finger(FingerAction::kMove, 1, 300, 200);
  Step(10);
  EXPECT_FALSE(KeyHeld(kKeyLeft));
  Finger(FingerAction::kUp, 1, 300, 200);
  Step(10);
  EXPECT_EQ(Shots(), 0u);
}

}  // namespace
