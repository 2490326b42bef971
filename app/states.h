// The game's state machine: the current state, its frame function and the
// routing of keys and clicks by state.
#pragma once

#include <cstdint>

enum : int {
  STATE_LOADING = 0,
  STATE_HUNT = 1,
  STATE_ROUND_OVER = 2,
  STATE_TITLE = 3,
  STATE_FAREWELL = 4,
  STATE_BOSS_KEY = 5,
  STATE_ADVERT = 6,
};

extern int GameState;
extern int PreviousState;

// Runs the frame function of the current state. Returns 1 when a frame ran,
// 0 when its time gate said there was nothing to do yet.
int FrameDispatch();
// Handles the input messages of the states. Returns 1 when handled (no
// default processing), 0 otherwise.
int StatesHandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
