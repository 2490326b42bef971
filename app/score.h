// The numbers of a round: the score, the round clock that survives the
// boss-key pause, the streak bonuses for quick series of hits, and the hidden
// modes that a particular combination of hits switches on.
#pragma once

#include <cstdint>

// Points of the round; the modules add their points directly.
extern int Score;
// Seconds of the round (90, +5 once by the time bonus) and seconds left.
extern int RoundLength;
extern int TimeLeft;
// GetTickCount when the clock (re)started; meaningful while RoundClockRunning.
extern uint32_t RoundStartTick;
// 0 = the clock starts at the next round frame (round start, after a pause).
// A flag of its own: every tick value is a valid start, also past 2^31.
extern int RoundClockRunning;
// Whole seconds played before the last boss-key pause.
extern int PausedSeconds;
extern int TimeBonusGiven;

// Times of the hits inside the current streak window; 0 = free slot.
constexpr int kHitRingSize = 20;
extern uint32_t HitRing[kHitRingSize];

// The hidden combination: an exact score after exactly these hits.
struct ComboTallyRecord {
  int houseHit;
  int towerChickenHit;
  int chickensDepth1;
  int chickensDepth2;
  int chickensDepth3;
  int treeParts;
  int leaves;
  int roseHit;
};
struct SeekTallyRecord {
  int leaves;
  int spiders;
  int specialLeaf;
};
extern int ComboMode;
extern ComboTallyRecord ComboTally;
extern int SeekMode;
extern SeekTallyRecord SeekTally;

// The combination that switches ComboMode on: house, tower chicken and rose
// hit, these exact counts of the other hits, and exactly this score.
constexpr int ComboTargetScore = 78;
constexpr ComboTallyRecord ComboPattern = {1, 1, 0, 1, 1, 2, 3, 1};
// SeekMode: more than this many leaves, exactly this many spiders, and the
// special leaf.
constexpr int SeekLeafThreshold = 4;
constexpr int SeekSpiderCount = 3;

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

// Notes the time of a hit that counts for streaks; dropped when the ring is full.
void RecordHit(uint32_t tick);
// Once per round frame: 1.8 s after the first hit of a streak, awards the
// bonus for 3 to 6 hits and clears the ring.
void StreakCheck(uint32_t now);
// Right after a hit reaction changed Score.
void ComboCheck();
// Right after a leaf or spider hit raised SeekTally.
void SeekCheck();
