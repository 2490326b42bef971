// What the game's modules read of the running game: whether the game is in
// front, the frame time, the state machine's state, the round clock and the
// score. It sits below the things of the world and the screens and includes
// nothing of them.
//
// Each value has one writer: the program's input handler sets AppActive,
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
