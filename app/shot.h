// A shot: one shell fired at the click position, then a fixed chain of hit
// tests from the nearest thing on the screen to the farthest; the first that
// takes the shot reacts and the shot ends there.
#pragma once

#include <cstdint>

#include "common/target.h"

// ClockNow at the last shot; 0 once the layers' shake is over.
extern uint32_t ShotTick;

// A left click in a running round.
void FireShot(int x, int y);
// Asks the steps of the chain in order; 1 if something took the shot.
int ShotResolver(int x, int y);

// Which step of the chain would take a shot at (x, y), and which of its
// records, found without changing anything: the chain's own steps and
// order, asked the way ShotResolver asks them. `step` is the step's name
// ("Foreground", "NearChickens", "Church", ...), none when the shot would
// meet nothing.
struct ShotTaker {
  const char* step = nullptr;
  ShotTest shot;
};
ShotTaker ShotChainFirstTaker(int x, int y);
