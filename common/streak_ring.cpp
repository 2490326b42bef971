/*
 * Keeps hit times in a fixed array, filling the first zero slot.
 */
#include "common/streak_ring.h"

uint32_t HitRing[kHitRingSize] = {};

void RecordHit(uint32_t tick) {
  for (uint32_t& t : HitRing) {
    if (t == 0) {
      t = tick;
      return;
    }
  }
}

void HitRingClear() {
  for (uint32_t& t : HitRing) t = 0;
}
