/*
 * Counts the hits noted in HitRing once the window begun by its first entry is over, and pays by
 * their number.
 */
#include "app/streaks.h"

#include "audio/sound_catalogue.h"
#include "common/round_state.h"
#include "common/streak_ring.h"
#include "common/text_objects.h"

namespace {
constexpr uint32_t kStreakWindowMs = 1800;

struct StreakBonus {
  const char* text;
  int points;
};
// Bonus by number of hits in the window; index = hits - 3.
constexpr StreakBonus kStreakBonus[] = {
    {"TRIPLE HIT +5", 5},
    {"UNBELIEVABLE +10", 10},
    {"TALMIREX MASTER +15", 15},
    {"I!M NOT WORTHY! +20", 20},
};
}  // namespace

void StreakCheck(uint32_t now) {
  // The unsigned difference stays right when the millisecond clock wraps round.
  if (HitRing[0] == 0 || now - HitRing[0] < kStreakWindowMs) return;
  int hits = 0;
  for (uint32_t& t : HitRing) {
    if (t != 0) ++hits;
    t = 0;
  }
  // Four hits, for example, take index 1 and earn 10 points; the ring is already empty by now,
  // whatever the count.
  if (hits < 3 || hits > 6) return;
  const StreakBonus& bonus = kStreakBonus[hits - 3];
  TextSpawnBonus(bonus.text, -2);
  ScoreAdd(bonus.points);
  SoundPlayerPlay(FiftyPointSound, 0);
}
