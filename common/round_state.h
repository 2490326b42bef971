// What the game's modules read of the running game: whether the game is in
// front, the frame time, the state machine's state, the score, the hidden
// modes with their tallies and the streak ring. It sits below the targets,
// set pieces and screens and includes nothing of them.
//
// Each value has one writer: the program's window procedure sets AppActive,
// the frame functions renew FrameDelta, the state machine moves GameState and
// TypedWordMode, and the score changes only through the Score* operations.
#pragma once

#include <cstdint>

// AppActive, whether the game is in front, belongs to the display.
#include "gfx/display.h"

// Milliseconds since the previous round frame, at least 1. Everything that
// moves or happens by chance is scaled by it.
extern const int& FrameDelta;
// Sets FrameDelta (values below 1 become 1).
void SetFrameDelta(int milliseconds);
// Whether an animation at `frame` lags behind `time` milliseconds of play at
// `rate` frames per 40 ms: then it moves one frame in this update, never
// more, so after a long frame it catches up one step per update.
bool FrameLags(int frame, int time, double rate);

enum : int {
  STATE_LOADING = 0,
  STATE_HUNT = 1,
  STATE_ROUND_OVER = 2,
  STATE_TITLE = 3,
  STATE_FAREWELL = 4,
  STATE_BOSS_KEY = 5,
  STATE_ADVERT = 6,
};
extern const int& GameState;
// The state before the last transition.
extern const int& PreviousState;
// A transition: the state being left becomes PreviousState.
void SetGameState(int state);

// 1 once the letters typed in a round spell the hidden word.
extern const int& TypedWordMode;
void SetTypedWordMode(int on);

// The round clock as the modules see it: the seconds of the round (90 at a
// round start) and the seconds left, renewed every round frame. The rose,
// the church and the time bonus lengthen the round.
extern const int& RoundLength;
extern const int& TimeLeft;
void RoundLengthAdd(int seconds);
void SetRoundLength(int seconds);
void SetTimeLeft(int seconds);

// Points of the round. The hit reactions add to it; it is cleared at a round
// start and when the hidden combination voids a round.
extern const int& Score;
void ScoreAdd(int points);
// Negative points that never take the score below 0.
void ScoreAddNotBelowZero(int points);
void ScoreSet(int points);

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
extern const int& ComboMode;
// Raised by the hit reactions of the modules, each its own fields.
extern ComboTallyRecord ComboTally;
extern const int& SeekMode;
extern SeekTallyRecord SeekTally;

// The combination that switches ComboMode on: house, tower chicken and rose
// hit, these exact counts of the other hits, and exactly this score.
constexpr int ComboTargetScore = 78;
constexpr ComboTallyRecord ComboPattern = {1, 1, 0, 1, 1, 2, 3, 1};
// SeekMode: more than this many leaves, exactly this many spiders, and the
// special leaf.
constexpr int SeekLeafThreshold = 4;
constexpr int SeekSpiderCount = 3;

// Right after a hit reaction changed Score.
void ComboCheck();
// Right after a leaf or spider hit raised SeekTally.
void SeekCheck();
// Both modes off and their tallies cleared (round start).
void HiddenModesReset();

// Times of the hits inside the current streak window; 0 = free slot.
constexpr int kHitRingSize = 20;
extern uint32_t HitRing[kHitRingSize];
// Notes the time of a hit that counts for streaks; dropped when the ring is full.
void RecordHit(uint32_t tick);
void HitRingClear();

// A running FNV-1a digest of the game's state: each module mixes its records
// into it, and recorded rounds compare it frame by frame.
constexpr uint32_t kDigestBasis = 2166136261u;
void DigestMix(uint32_t& h, uint32_t v);
void DigestMixDouble(uint32_t& h, double v);
