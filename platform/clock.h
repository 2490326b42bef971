// The millisecond tick. All game timing comes from here, so a test can drive
// the game with a clock it advances by hand.
#pragma once

#include <cstdint>

// Milliseconds since start, 32-bit, wrapping like the Windows tick.
uint32_t ClockNow();

// Test clock: from now on ClockNow returns `start` plus what ClockAdvance
// added, until ClockUseReal.
void ClockUseTest(uint32_t start);
void ClockAdvance(uint32_t ms);
void ClockUseReal();
bool ClockIsTest();
// Milliseconds since start by the real clock, also while the test clock is
// in use (a recorded game is played at real speed on the test clock).
uint32_t RealClockNow();
// A number that differs from one run to the next (from the real clock's
// finest digits), to seed a recorded game.
uint32_t ClockSeed();
// Sleeps (real time) for about ms milliseconds.
void ClockSleep(uint32_t ms);
