#include "app/score.h"

#include "audio/sound_catalogue.h"
#include "common/text_objects.h"

uint32_t RoundStartTick = 0;
int RoundClockRunning = 0;
int PausedSeconds = 0;
int TimeBonusGiven = 0;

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

void ScoreResetRound() {
  ScoreSet(0);
  SetRoundLength(90);
  RoundStartTick = 0;
  RoundClockRunning = 0;
  PausedSeconds = 0;
  TimeBonusGiven = 0;
  HitRingClear();
  HiddenModesReset();
}

void ScoreInit() {
  ScoreResetRound();
  SetTimeLeft(RoundLength);
}

int RoundClockElapsed(uint32_t now) {
  if (!RoundClockRunning) {
    RoundStartTick = now;
    RoundClockRunning = 1;
  }
  return int((now - RoundStartTick) / 1000);
}

void RoundClockPause(uint32_t now) {
  // A pause before the clock has started (during the round opening) has no
  // played seconds to keep.
  if (!RoundClockRunning) return;
  // Unsigned division: the fraction of a second before the pause is lost.
  PausedSeconds += int((now - RoundStartTick) / 1000u);
  RoundClockRunning = 0;
}

int RoundClockTimeLeft(int elapsed) { return RoundLength - PausedSeconds - elapsed; }

int TimeBonusCheck(int frogHit, int stonesShot) {
  if (TimeLeft != 59 || TimeBonusGiven || !frogHit || stonesShot != 4) return 0;
  TimeBonusGiven = 1;
  RoundLengthAdd(5);  // TimeLeft follows in the next frame
  SoundPlayerPlay(FiftyPointSound, 0);
  return 1;
}

void StreakCheck(uint32_t now) {
  if (HitRing[0] == 0 || now - HitRing[0] < kStreakWindowMs) return;
  int hits = 0;
  for (uint32_t& t : HitRing) {
    if (t != 0) ++hits;
    t = 0;
  }
  if (hits < 3 || hits > 6) return;
  const StreakBonus& bonus = kStreakBonus[hits - 3];
  TextSpawnBonus(bonus.text, -2);
  ScoreAdd(bonus.points);
  SoundPlayerPlay(FiftyPointSound, 0);
}
