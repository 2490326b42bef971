// The streak bonuses: three to six hits within 1.8 seconds earn a bonus
// text and points.
#pragma once

#include <cstdint>

// Once per round frame: 1.8 s after the first hit of a streak, awards the
// bonus for 3 to 6 hits and clears the ring.
void StreakCheck(uint32_t now);
