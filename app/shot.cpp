#include "app/shot.h"

#include "app/round_state.h"
#include "app/shells.h"
#include "audio/sound_catalogue.h"
#include "gfx/backdrop.h"
#include "platform/clock.h"
#include "scenery/big_chicken.h"
#include "scenery/church.h"
#include "scenery/scarecrow.h"
#include "targets/balloons.h"
#include "targets/chicken.h"
#include "targets/frog.h"
#include "targets/house.h"
#include "targets/rose.h"

uint32_t ShotTick = 0;

void FireShot(int x, int y) {
  if (ShellsUsed >= ShellCapacity) {
    SoundPlayerPlay(EmptyMagazineSound, 0);
    return;
  }
  ShotTick = GetTickCount();
  ShotResolver(x, y);
  SoundPlayerPlay(ShotgunSound, 0);
  ShellsEject();
}

int ShotResolver(int x, int y) {
  const uint32_t t = GetTickCount();
  // Hits that count for the streak bonuses note their time.
  auto streak = [t](int hit) {
    if (hit) RecordHit(t);
    return hit;
  };
  // From the nearest to the farthest; the opaque parts of the nearer layers
  // hide what lies behind them. Layers 0 and 1 never take a shot.
  if (BackdropTryHit(x, y, 4)) return 1;
  if (streak(BigChickenTryHit(x, y))) return 1;
  // The frog notes its hit for the streaks itself.
  if (FrogTest(x, y)) {
    FrogHit();
    return 1;
  }
  if (RoseTest(x, y)) {
    RoseHit();
    return 1;
  }
  if (streak(ChickenTryHit(x, y, 3))) return 1;
  if (streak(BalloonsTryHit(x, y))) return 1;
  if (BackdropTryHit(x, y, 3)) return 1;
  if (streak(ChickenTryHit(x, y, 2))) return 1;
  if (ScarecrowTryHit(x, y)) return 1;
  if (BackdropTryHit(x, y, 2)) return 1;
  if (streak(ChickenTryHit(x, y, 1))) return 1;
  if (HouseTest(x, y)) {
    HouseHit();
    return 1;
  }
  return ChurchTryHit(x, y);
}
