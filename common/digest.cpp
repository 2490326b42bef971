/*
 * Folds values into the caller's running hash, lowest byte first.
 */
#include "common/digest.h"

#include <cstring>

void DigestMix(uint32_t& h, uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    h ^= (v >> (8 * i)) & 0xFF;
    h *= 16777619u;
  }
}

void DigestMixDouble(uint32_t& h, double d) {
  uint64_t bits;
  // Hashes the exact bits, so 0.0 and -0.0 differ.
  std::memcpy(&bits, &d, sizeof bits);
  DigestMix(h, uint32_t(bits));
  DigestMix(h, uint32_t(bits >> 32));
}
