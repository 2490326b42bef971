#include "app/round_clock.h"

#include "audio/sound_catalogue.h"
#include "common/round_state.h"

uint32_t RoundStartTick = 0;
int RoundClockRunning = 0;
int PausedSeconds = 0;
int TimeBonusGiven = 0;
int LastAnnouncedSecond = -1;

void RoundClockReset() {
  RoundStartTick = 0;
  RoundClockRunning = 0;
  PausedSeconds = 0;
  TimeBonusGiven = 0;
  // A new round ticks its last ten seconds again, however the last one ended.
  LastAnnouncedSecond = -1;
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

void RoundClockAnnounce() {
  if (TimeLeft < 10 && TimeLeft != LastAnnouncedSecond) {
    SoundPlayerPlay(TimeRunningOutSound, 0);
    LastAnnouncedSecond = TimeLeft;
  }
}
