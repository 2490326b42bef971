// The round's numbers back to their start: the score, the round's length,
// the clock, the streak ring, the hidden modes and their tallies. The score
// itself, the hit ring and the modes live in common/round_state.h, where the
// modules reach them; the clock in app/round_clock.h.
#pragma once

#include "app/round_clock.h"
#include "common/round_state.h"

// Round start: score, clock, streak ring, tallies and modes back to zero.
void ScoreResetRound();
// Program start: the same, and the full round time left, as a first start has it.
void ScoreInit();
