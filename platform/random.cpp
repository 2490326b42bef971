/*
 * Steps one shared 32-bit state per draw; seed 1 first gives 41.
 */
#include "platform/random.h"

namespace {
uint32_t state = 1;
}

int Rand() {
  state = state * 214013u + 2531011u;
  return int((state >> 16) & 0x7FFF);
}

void Srand(uint32_t seed) { state = seed; }
