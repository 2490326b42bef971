// The digest of the game's state that recorded rounds compare frame by frame.
#pragma once

#include <cstdint>

// A running FNV-1a digest: each module mixes its records into it.
constexpr uint32_t kDigestBasis = 2166136261u;
void DigestMix(uint32_t& h, uint32_t v);
void DigestMixDouble(uint32_t& h, double v);
