// The round's numbers that the program itself runs: the round clock that
// survives the boss-key pause, the one-time time bonus, and the streak
// bonuses for quick series of hits. The score itself, the hit ring and the
// hidden modes live in app/round_state.h, where the modules reach them.
#pragma once

#include <cstdint>

#include "common/round_state.h"

// GetTickCount when the clock (re)started; meaningful while RoundClockRunning.
extern uint32_t RoundStartTick;
// 0 = the clock starts at the next round frame (round start, after a pause).
// A flag of its own: every tick value is a valid start, also past 2^31.
extern int RoundClockRunning;
// Whole seconds played before the last boss-key pause.
extern int PausedSeconds;
extern int TimeBonusGiven;

// Round start: score, clock, streak ring, tallies and modes back to zero.
void ScoreResetRound();
// Program start: the same, and the full round time left, as a first start has it.
void ScoreInit();

// The round clock. RoundClockElapsed starts the clock on the first round
// frame and returns the whole seconds since it (re)started; RoundClockPause
// keeps the whole seconds played so far for the boss key (the fraction of a
// second is dropped).
int RoundClockElapsed(uint32_t now);
void RoundClockPause(uint32_t now);
// TimeLeft for the given elapsed seconds.
int RoundClockTimeLeft(int elapsed);

// The one-time bonus of five seconds, looked at only while exactly 59
// seconds are left: when the frog has been hit this round and exactly four of
// the eight stones have been shot. 1 when it was given now.
int TimeBonusCheck(int frogHit, int stonesShot);

// Once per round frame: 1.8 s after the first hit of a streak, awards the
// bonus for 3 to 6 hits and clears the ring.
void StreakCheck(uint32_t now);
