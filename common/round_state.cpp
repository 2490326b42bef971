/*
 * Holds the running game's shared values in file-local variables, which other modules read through
 * const references and change only through the functions here.
 */
#include "common/round_state.h"

namespace {
int frameDelta = 1;
int gameState = STATE_LOADING;
int previousState = STATE_LOADING;
int typedWordMode = 0;
int roundLength = 90;
int timeLeft = 90;
int score = 0;
}  // namespace

const int& FrameDelta = frameDelta;
const int& GameState = gameState;
const int& PreviousState = previousState;
const int& TypedWordMode = typedWordMode;
const int& RoundLength = roundLength;
const int& TimeLeft = timeLeft;
const int& Score = score;

void SetFrameDelta(int milliseconds) { frameDelta = milliseconds < 1 ? 1 : milliseconds; }

// At rate 1, 100 ms allow 2.5 frames: frame 2 lags, frame 3 does not.
bool FrameLags(int frame, int time, double rate) { return frame < time * rate / 40; }

void SetGameState(int state) {
  // Saved before the overwrite; setting the current state again makes both equal.
  previousState = gameState;
  gameState = state;
}

void SetTypedWordMode(int on) { typedWordMode = on; }

void RoundLengthAdd(int seconds) { roundLength += seconds; }
void SetRoundLength(int seconds) { roundLength = seconds; }
void SetTimeLeft(int seconds) { timeLeft = seconds; }

void ScoreAdd(int points) { score += points; }

void ScoreAddNotBelowZero(int points) {
  score += points;
  // A score of 3 with -5 added gives -2, stored as 0.
  if (score < 0) score = 0;
}

void ScoreSet(int points) { score = points; }
