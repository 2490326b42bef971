// The whole headless game with helpers to reach the title and a round.
#pragma once

#include <gtest/gtest.h>

#include "app/hunt_frame.h"
#include "app/round_opening.h"
#include "app/states.h"
#include "common/round_state.h"
#include "tests/replay/replay_harness.h"

class CoreGameTest : public replay::ReplayFixture {
 protected:
  void SetUp() override {
    ReplayFixture::SetUp();
    MoveMouse(320, 240);  // away from the scrolling edges
  }
  // Loads everything and waits until the title has arrived.
  void ToTitle() {
    for (int i = 0; i < 400 && GameState != STATE_TITLE && !quit_; ++i) Run(1, 30);
    ASSERT_EQ(GameState, STATE_TITLE);
    Click(320, 240);  // ends the arrival
    Run(1, 30);
  }
  // From the title: a new round, past its opening.
  void StartRound() {
    ToTitle();
    Click(400, 300);
    Run(1, 30);
    ASSERT_EQ(GameState, STATE_HUNT);
    for (int i = 0; i < 100 && !RoundOpeningDone; ++i) Run(1, 30);
    ASSERT_EQ(RoundOpeningDone, 1);
  }
};
