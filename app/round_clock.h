// The round clock: it starts on the first round frame, survives the boss-key
// pause, gives five more seconds once, and ticks the last ten seconds away.
#pragma once

#include <cstdint>

// ClockNow when the clock (re)started; meaningful while RoundClockRunning.
extern uint32_t RoundStartTick;
// 0 = the clock starts at the next round frame (round start, after a pause).
// A flag of its own: every tick value is a valid start, also past 2^31.
extern int RoundClockRunning;
// Whole seconds played before the last boss-key pause.
extern int PausedSeconds;
extern int TimeBonusGiven;
// TimeLeft at which the time-running-out sound last played; -1 at start.
extern int LastAnnouncedSecond;

// Round start: the clock waits for the first round frame, nothing paused,
// no bonus given, no second of this round announced.
void RoundClockReset();

// RoundClockElapsed starts the clock on the first round frame and returns
// the whole seconds since it (re)started; RoundClockPause keeps the whole
// seconds played so far for the boss key (the fraction of a second is
// dropped).
int RoundClockElapsed(uint32_t now);
void RoundClockPause(uint32_t now);
// TimeLeft for the given elapsed seconds.
int RoundClockTimeLeft(int elapsed);

// The one-time bonus of five seconds, looked at only while exactly 59
// seconds are left: when the frog has been hit this round and exactly four of
// the eight stones have been shot. 1 when it was given now.
int TimeBonusCheck(int frogHit, int stonesShot);

// The last ten seconds tick away audibly: the sound plays once for every
// second below ten.
void RoundClockAnnounce();
