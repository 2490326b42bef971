#include "app/shot.h"

#include "audio/sound_catalogue.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "gfx/backdrop.h"
#include "platform/clock.h"
#include "scenery/big_chicken.h"
#include "scenery/big_tree.h"
#include "scenery/church.h"
#include "scenery/guard_tower.h"
#include "scenery/hiding_chicken.h"
#include "scenery/scarecrow.h"
#include "scenery/special_chicken.h"
#include "scenery/spider.h"
#include "scenery/trees.h"
#include "targets/balloons.h"
#include "targets/boat.h"
#include "targets/chicken.h"
#include "targets/frog.h"
#include "targets/house.h"
#include "targets/leaves.h"
#include "targets/plane.h"
#include "targets/rose.h"
#include "targets/stone.h"
#include "targets/zeppelin.h"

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
  if (LeavesTryHit(x, y, 1)) return 1;
  if (streak(SpecialChickenTryHit(x, y))) return 1;
  if (streak(HidingChickenTryHit(x, y))) return 1;
  if (TreesTryHit(x, y)) return 1;
  if (LeavesTryHit(x, y, 0)) return 1;
  if (streak(SpiderTryHit(x, y))) return 1;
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
  // Golden shells reach the boat; its first two hits let the shot pass on.
  if (ShellsGolden() && BoatTest(x, y) && BoatHit()) return 1;
  if (streak(StoneTryHit(x, y))) {
    // The last stone: balloons, and the shells turn golden.
    if (StoneCountLying() == 0) {
      BalloonsLaunch(13);
      ShellsSetGolden();
    }
    return 1;
  }
  // The big tree stops what meets its leaves, branches or trunk.
  if (BigTreeTryHit(x, y)) return 1;
  if (streak(BalloonsTryHit(x, y))) return 1;
  if (BackdropTryHit(x, y, 3)) return 1;
  if (streak(ChickenTryHit(x, y, 2))) return 1;
  if (ScarecrowTryHit(x, y)) return 1;
  if (TowerChickenTryHit(x, y)) return 1;
  // The tower's body takes shots once its window chicken is shot and the
  // shells are golden.
  if (TowerChickenIsShot() && ShellsGolden() && GuardTowerTryHit(x, y)) return 1;
  if (BackdropTryHit(x, y, 2)) return 1;
  if (streak(ChickenTryHit(x, y, 1))) return 1;
  if (ZeppelinTryHit(x, y)) return 1;
  if (PlaneTryHit(x, y)) return 1;
  if (HouseTest(x, y)) {
    HouseHit();
    return 1;
  }
  return ChurchTryHit(x, y);
}
