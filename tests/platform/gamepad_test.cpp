// The pad through SDL's virtual joystick: the stick's response at every
// frame time, what each button becomes, the arrows shared with other
// devices, pads plugged in and pulled out, the picker's buttons and the
// rumble.
#include "platform/gamepad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/touch.h"
#include "tests/platform/input_device_fixture.h"

namespace {

class PadTest : public InputDeviceTest {
 protected:
  void SetUp() override {
    InputDeviceTest::SetUp();
    PadSetStickSpeed(kStickSpeedDefault);
    PadSetRumble(true);
    pad_ = PadTestAttach(true);
    ASSERT_GE(pad_, 0) << "SDL cannot make a virtual pad";
    Step(0);
    ASSERT_EQ(PadCount(), 1);
    events_.clear();
  }
  void TearDown() override {
    PadSetStickSpeed(kStickSpeedDefault);
    PadSetRumble(true);
    InputDeviceTest::TearDown();
  }
  void Press(PadControl c) {
    PadTestSet(pad_, c, 1);
    Step(10);
    PadTestSet(pad_, c, 0);
    Step(10);
  }
  int pad_ = -1;
};

// The stick held still for a while at each frame time: where the cursor went.
struct StickCase {
  const char* name;
  double x, y;  // the stick
  int speed;
  Point from;
  Point to;  // after 2040 ms (a whole number of frames of 3, 17 and 40 ms)
};

// 1065 px/s at full tilt (639 px in 0.6 s); beyond the dead zone (0.18) the
// speed grows with the square of the way to full tilt (0.95).
constexpr StickCase kStickCases[] = {
    {"inside the dead zone", 0.17, 0, 5, {320, 240}, {320, 240}},
    {"a worn stick at rest, diagonally", 0.12, -0.12, 5, {320, 240}, {320, 240}},
    {"fine aim: a third of the way", 0.33, 0, 5, {100, 240}, {182, 240}},     // 40.4 px/s
    {"fine aim upwards", 0, -0.33, 5, {320, 400}, {320, 317}},                // 40.4 px/s
    {"half way", 0.5, 0, 5, {100, 240}, {475, 240}},                          // 184 px/s
    {"half way, slowest speed", -0.5, 0, 1, {600, 240}, {524, 240}},          // 36.8 px/s
    {"a third of the way, fastest", 0.33, 0, 10, {100, 240}, {264, 240}},     // 80.8 px/s
    {"full tilt diagonally, held at the edge", 1, 1, 5, {0, 0}, {639, 479}},  // stops at the frame's edge
};

TEST_F(PadTest, TheStickMovesTheCursorTheSameAtEveryFrameTime) {
  for (const StickCase& c : kStickCases) {
    for (const uint32_t frame : {3u, 17u, 40u}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(frame) + " ms frames");
      PadSetStickSpeed(c.speed);
      InputSetCursor(c.from.x, c.from.y);
      PadTestSet(pad_, PadControl::kLeftX, c.x);
      PadTestSet(pad_, PadControl::kLeftY, c.y);
      for (uint32_t t = 0; t < 2040; t += frame) Step(frame);
      EXPECT_NEAR(Cursor().x, c.to.x, 1);
      EXPECT_NEAR(Cursor().y, c.to.y, 1);
      PadTestSet(pad_, PadControl::kLeftX, 0);
      PadTestSet(pad_, PadControl::kLeftY, 0);
      Step(frame);
    }
  }
}

TEST_F(PadTest, AtFullTiltTheCursorCrossesTheFrameInAbout0_6s) {
  const struct {
    int speed;
    uint32_t ms;  // from the left edge to the right one
  } speeds[] = {{5, 600}, {10, 300}, {1, 3000}};
  for (const auto& s : speeds) {
    for (const uint32_t frame : {3u, 17u, 40u}) {
      SCOPED_TRACE("speed " + std::to_string(s.speed) + " at " + std::to_string(frame) + " ms frames");
      PadSetStickSpeed(s.speed);
      InputSetCursor(0, 240);
      PadTestSet(pad_, PadControl::kLeftX, 1);
      uint32_t t = 0;
      Step(frame);
      t += frame;
      // The crosshair moves in the frame in which the stick did (at the
      // slowest speed a 3 ms frame is less than a pixel's way).
      if (s.speed >= kStickSpeedDefault) {
        EXPECT_GT(Cursor().x, 0);
      }
      while (Cursor().x < ScreenWidth - 1 && t < 10000) {
        Step(frame);
        t += frame;
      }
      EXPECT_GE(t + frame, s.ms);
      EXPECT_LE(t, s.ms + frame);
      PadTestSet(pad_, PadControl::kLeftX, 0);
      Step(frame);
    }
  }
}

TEST_F(PadTest, TheStickMovesTheCursorAsMovesTheGameHearsAndTheMouseTakesItBack) {
  InputSetCursor(320, 240);
  PadTestSet(pad_, PadControl::kLeftX, 1);
  Step(17);
  PadTestSet(pad_, PadControl::kLeftX, 0);
  Step(17);
  const std::vector<InputEvent> moves = Of(InputKind::kMouseMove);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].point.x, Cursor().x);
  EXPECT_EQ(moves[0].point.y, 240);
  EXPECT_TRUE(PadGaveLastInput());
  // The pointer put somewhere else: the stick goes on from there.
  InputSetCursor(100, 100);
  PadTestSet(pad_, PadControl::kLeftY, 1);
  Step(40);
  EXPECT_EQ(Cursor().x, 100);
  EXPECT_GT(Cursor().y, 100);
}

// What each control gives the game, with the cursor at (200, 150).
struct ButtonCase {
  PadControl control;
  InputKind kind;
  uint32_t key;  // for keys
};

constexpr ButtonCase kButtons[] = {
    {PadControl::kA, InputKind::kLeftClick, 0},
    {PadControl::kRightTrigger, InputKind::kLeftClick, 0},
    {PadControl::kB, InputKind::kRightClick, 0},
    {PadControl::kX, InputKind::kRightClick, 0},
    {PadControl::kLeftTrigger, InputKind::kRightClick, 0},
    {PadControl::kStart, InputKind::kKeyDown, kKeyEscape},
    {PadControl::kBack, InputKind::kKeyDown, 'B'},
    {PadControl::kDpadLeft, InputKind::kKeyDown, kKeyLeft},
    {PadControl::kDpadRight, InputKind::kKeyDown, kKeyRight},
};

TEST_F(PadTest, EachButtonIsAClickOrAKeyOnce) {
  for (const ButtonCase& b : kButtons) {
    SCOPED_TRACE(int(b.control));
    InputSetCursor(200, 150);
    events_.clear();
    Press(b.control);
    const std::vector<InputEvent> got = Of(b.kind);
    ASSERT_EQ(got.size(), 1u);
    if (b.kind == InputKind::kKeyDown) {
      EXPECT_EQ(got[0].key, b.key);
    } else {
      EXPECT_EQ(got[0].point.x, 200);
      EXPECT_EQ(got[0].point.y, 150);
    }
    EXPECT_EQ(Of(InputKind::kLeftClick).size() + Of(InputKind::kRightClick).size() + Of(InputKind::kKeyDown).size(),
              1u);
    EXPECT_FALSE(KeyHeld(kKeyLeft));
    EXPECT_FALSE(KeyHeld(kKeyRight));
  }
  // Y, the shoulders and the sticks' buttons do nothing.
  events_.clear();
  for (PadControl c : {PadControl::kY, PadControl::kLeftShoulder, PadControl::kRightShoulder, PadControl::kGuide,
                       PadControl::kLeftStickButton, PadControl::kRightStickButton})
    Press(c);
  EXPECT_TRUE(events_.empty());
}

TEST_F(PadTest, TheRightStickAndTheDpadHoldTheArrowsAsLongAsTheyArePushed) {
  PadTestSet(pad_, PadControl::kRightX, -0.8);
  Step(10);
  EXPECT_TRUE(KeyHeld(kKeyLeft));
  // Below the press threshold but above the release one it stays held.
  PadTestSet(pad_, PadControl::kRightX, -0.4);
  Step(10);
  EXPECT_TRUE(KeyHeld(kKeyLeft));
  PadTestSet(pad_, PadControl::kRightX, -0.2);
  Step(10);
  EXPECT_FALSE(KeyHeld(kKeyLeft));
  // The d-pad and the stick on the same side: one press, one release.
  PadTestSet(pad_, PadControl::kDpadRight, 1);
  Step(10);
  PadTestSet(pad_, PadControl::kRightX, 1);
  Step(10);
  PadTestSet(pad_, PadControl::kDpadRight, 0);
  Step(10);
  EXPECT_TRUE(KeyHeld(kKeyRight));
  PadTestSet(pad_, PadControl::kRightX, 0);
  Step(10);
  EXPECT_FALSE(KeyHeld(kKeyRight));
  int downs = 0, ups = 0;
  for (const InputEvent& e : events_) {
    downs += e.kind == InputKind::kKeyDown && e.key == kKeyRight;
    ups += e.kind == InputKind::kKeyUp && e.key == kKeyRight;
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST_F(PadTest, AnArrowHeldByThePadAndAFingerIsLetGoWhenBothLetGo) {
  TouchLayout layout;
  layout.scrollLeft = 50;
  layout.scrollRight = 590;
  TouchSetLayout(layout);
  PadTestSet(pad_, PadControl::kDpadLeft, 1);
  Step(10);
  TouchTestFinger(FingerAction::kDown, 1, 0.02, 0.5);
  Step(10);
  Step(300);  // the finger is held at the edge
  PadTestSet(pad_, PadControl::kDpadLeft, 0);
  Step(10);
  EXPECT_TRUE(KeyHeld(kKeyLeft));
  TouchTestFinger(FingerAction::kUp, 1, 0.02, 0.5);
  Step(10);
  EXPECT_FALSE(KeyHeld(kKeyLeft));
  EXPECT_EQ(Of(InputKind::kKeyDown).size(), 1u);
  EXPECT_EQ(Of(InputKind::kKeyUp).size(), 1u);
  EXPECT_TRUE(Of(InputKind::kLeftClick).empty());
}

TEST_F(PadTest, APadPulledOutLetsGoOfItsArrowAndNothingElseHappens) {
  InputSetCursor(300, 200);
  PadTestSet(pad_, PadControl::kDpadRight, 1);
  PadTestSet(pad_, PadControl::kLeftX, 0.9);
  Step(10);
  ASSERT_TRUE(KeyHeld(kKeyRight));
  const Point before = Cursor();
  events_.clear();
  PadTestDetach(pad_);
  Step(10);
  Step(100);
  EXPECT_EQ(PadCount(), 0);
  EXPECT_FALSE(KeyHeld(kKeyRight));
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].kind, InputKind::kKeyUp);
  EXPECT_EQ(Cursor().x, before.x);
  // Plugged in again, it is taken again.
  pad_ = PadTestAttach(false);
  Step(10);
  EXPECT_EQ(PadCount(), 1);
  Press(PadControl::kA);
  EXPECT_EQ(Of(InputKind::kLeftClick).size(), 1u);
}

TEST_F(PadTest, WhileANameIsAskedForTheButtonsGoToThePicker) {
  WindowTextInputWanted(true);
  const struct {
    PadControl control;
    PadButton button;
  } cases[] = {
      {PadControl::kDpadUp, PadButton::kUp},     {PadControl::kDpadDown, PadButton::kDown},
      {PadControl::kDpadLeft, PadButton::kLeft}, {PadControl::kDpadRight, PadButton::kRight},
      {PadControl::kA, PadButton::kA},           {PadControl::kRightTrigger, PadButton::kA},
      {PadControl::kB, PadButton::kB},           {PadControl::kX, PadButton::kB},
      {PadControl::kLeftTrigger, PadButton::kB}, {PadControl::kStart, PadButton::kStart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.control));
    events_.clear();
    Press(c.control);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].kind, InputKind::kPadButton);
    EXPECT_EQ(PadButton(events_[0].key), c.button);
    EXPECT_FALSE(KeyHeld(kKeyLeft));
    EXPECT_FALSE(KeyHeld(kKeyRight));
  }
  // Held down, the letter runs on after a moment.
  events_.clear();
  PadTestSet(pad_, PadControl::kDpadDown, 1);
  for (int i = 0; i < 100; ++i) Step(10);  // a second
  PadTestSet(pad_, PadControl::kDpadDown, 0);
  Step(10);
  EXPECT_EQ(Of(InputKind::kPadButton).size(), 7u);  // at once, at 400 ms, then every 100 ms
  // The name given: the buttons are clicks and keys again.
  WindowTextInputWanted(false);
  events_.clear();
  Press(PadControl::kA);
  EXPECT_EQ(Of(InputKind::kLeftClick).size(), 1u);
}

TEST_F(PadTest, AShotRumblesThePadThatGaveTheLastInputWhenItCanAndMay) {
  Press(PadControl::kA);
  PadRumbleShot();
  PadRumbleShot();
  EXPECT_EQ(PadTestRumbles(pad_), 2);
  PadSetRumble(false);
  PadRumbleShot();
  EXPECT_EQ(PadTestRumbles(pad_), 2);
  PadSetRumble(true);
  // A finger gave the last input: the pad lying by stays still.
  TouchTestFinger(FingerAction::kDown, 1, 0.5, 0.5);
  TouchTestFinger(FingerAction::kUp, 1, 0.5, 0.5);
  Step(10);
  EXPECT_FALSE(PadGaveLastInput());
  PadRumbleShot();
  EXPECT_EQ(PadTestRumbles(pad_), 2);
  // A pad without rumble is left alone.
  const int quiet = PadTestAttach(false);
  Step(10);
  PadTestSet(quiet, PadControl::kA, 1);
  Step(10);
  PadRumbleShot();
  EXPECT_EQ(PadTestRumbles(pad_), 2);
  EXPECT_EQ(PadTestRumbles(quiet), 0);
}

TEST(StickVelocityTest, TheResponseCurve) {
  const struct {
    double x, y;
    double speed;  // pixels per second along the stick's direction
  } cases[] = {
      {0, 0, 0},       {0.18, 0, 0}, {0, -0.18, 0},          {0.3, 0, 25.9},    {0.565, 0, 266.3},
      {0.95, 0, 1065}, {1, 0, 1065}, {0.7071, 0.7071, 1065}, {-0.6, 0.8, 1065},
  };
  for (const auto& c : cases) {
    double vx = 0, vy = 0;
    StickVelocity(c.x, c.y, kStickSpeedDefault, &vx, &vy);
    EXPECT_NEAR(std::hypot(vx, vy), c.speed, 0.5) << c.x << ", " << c.y;
    if (c.speed > 0) {
      EXPECT_NEAR(std::atan2(vy, vx), std::atan2(c.y, c.x), 1e-9);
    }
  }
}

}  // namespace
