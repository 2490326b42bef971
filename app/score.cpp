#include "app/score.h"

void ScoreResetRound() {
  ScoreSet(0);
  SetRoundLength(90);
  RoundClockReset();
  HitRingClear();
  HiddenModesReset();
}

void ScoreInit() {
  ScoreResetRound();
  SetTimeLeft(RoundLength);
}
