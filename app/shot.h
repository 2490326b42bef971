// A shot: one shell fired at the click position, then a fixed chain of hit
// tests from the nearest thing on the screen to the farthest; the first that
// takes the shot reacts and the shot ends there.
#pragma once

#include <cstdint>

// GetTickCount at the last shot; 0 once the layers' shake is over.
extern uint32_t ShotTick;

// A left click in a running round.
void FireShot(int x, int y);
// Asks the hit tests in order; 1 if something took the shot.
int ShotResolver(int x, int y);
