/*
 * Fires a shot and finds what takes it by walking the chain that the modules supply. FireShot
 * handles shells, sound and rumble around ShotResolver, where tryHit lets a step react;
 * ShotChainFirstTaker walks the same chain through test instead.
 */
#include "app/shot.h"

#include "app/modules.h"
#include "audio/sound_catalogue.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/streak_ring.h"
#include "common/target.h"
#include "platform/clock.h"
#include "platform/gamepad.h"

uint32_t ShotTick = 0;

void FireShot(int x, int y) {
  // With no shell left, ShotTick stays as it was and no step of the chain is asked.
  if (ShellsUsed >= ShellCapacity) {
    SoundPlayerPlay(EmptyMagazineSound, 0);
    return;
  }
  ShotTick = ClockNow();
  ShotResolver(x, y);
  SoundPlayerPlay(ShotgunSound, 0);
  PadRumbleShot();
  ShellsEject();
}

int ShotResolver(int x, int y) {
  const uint32_t t = ClockNow();
  const ShotChain chain = ModulesShotChain();
  for (int i = 0; i < chain.count; ++i) {
    const ShotStep& step = *chain.steps[i];
    const ShotTaken taken = step.tryHit(x, y);
    // Any other result ends the walk, even one that is not noted as a hit.
    if (taken == kShotPasses) continue;
    // Hits that count for the streak bonuses note the shot's time.
    if (step.streak && taken == kShotHits) RecordHit(t);
    return 1;
  }
  return 0;
}

ShotTaker ShotChainFirstTaker(int x, int y) {
  const ShotChain chain = ModulesShotChain();
  for (int i = 0; i < chain.count; ++i) {
    const ShotStep& step = *chain.steps[i];
    const ShotTest shot = step.test(x, y);
    if (shot.taken != kShotPasses) return {step.name, shot};
  }
  return {};
}
