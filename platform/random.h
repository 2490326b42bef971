// The game's own random numbers: the C library's linear congruential generator
// (multiplier 214013, increment 2531011, results 0 to 32767), so a seed plus a
// recorded input replays a round exactly.
#pragma once

#include <cstdint>

constexpr int kRandMax = 32767;
int Rand();
void Srand(uint32_t seed);
