/*
 * Resets the round's shared state; program start also fills the time left from RoundLength, once
 * that is set.
 */
#include "app/score.h"

#include "common/hidden_modes.h"
#include "common/streak_ring.h"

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
