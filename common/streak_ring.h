// The streak ring: the times of the hits that count for the streak bonuses.
#pragma once

#include <cstdint>

// Times of the hits inside the current streak window; 0 = free slot.
constexpr int kHitRingSize = 20;
extern uint32_t HitRing[kHitRingSize];
// Notes the time of a hit that counts for streaks; dropped when the ring is full.
void RecordHit(uint32_t tick);
void HitRingClear();
