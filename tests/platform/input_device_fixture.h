// The window alone, headless on a hand-driven clock, with the input it hands
// the game collected: for the pad's and the touch screen's events.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/window.h"

class InputDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClockUseTest(100000);
    ASSERT_TRUE(PlatformInit());
    ASSERT_TRUE(WindowCreate("TALMIREX", nullptr));
    WindowPumpOnRequest(true);
    Step(0);
    events_.clear();
  }
  void TearDown() override {
    PlatformShutdown();
    ClockUseReal();
  }
  // Moves the clock on, lets the window take what SDL has (the pads' and the
  // fingers' events among it) and collects what the game would get.
  void Step(uint32_t ms) {
    ClockAdvance(ms);
    WindowPumpEvents();
    InputEvent e;
    while (NextEvent(&e)) events_.push_back(e);
  }
  // The events of one kind collected so far.
  std::vector<InputEvent> Of(InputKind kind) const {
    std::vector<InputEvent> out;
    for (const InputEvent& e : events_)
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  Point Cursor() const {
    Point p;
    PointerPosition(&p.x, &p.y);
    return p;
  }
  std::vector<InputEvent> events_;
};
