#include "app/shot.h"

#include "audio/sound_catalogue.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/target.h"
#include "gfx/backdrop.h"
#include "platform/clock.h"
#include "platform/gamepad.h"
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
  PadRumbleShot();
  ShellsEject();
}

namespace {
// The steps that ask a module with an argument: a world layer, a group of
// leaves, a depth of chickens.
int Foreground(int x, int y) { return BackdropTryHit(x, y, 4); }
int Layer3(int x, int y) { return BackdropTryHit(x, y, 3); }
int Layer2(int x, int y) { return BackdropTryHit(x, y, 2); }
int NearLeaves(int x, int y) { return LeavesTryHit(x, y, 1); }
int FarLeaves(int x, int y) { return LeavesTryHit(x, y, 0); }
int NearChickens(int x, int y) { return ChickenTryHit(x, y, 3); }
int MiddleChickens(int x, int y) { return ChickenTryHit(x, y, 2); }
int FarChickens(int x, int y) { return ChickenTryHit(x, y, 1); }

// One step of the chain: a hit test that takes the shot or lets it pass, and
// whether a hit there counts for the streak bonuses.
struct ShotStep {
  int (*tryHit)(int x, int y);
  bool streak;
};

// From the nearest to the farthest; the opaque parts of the nearer layers
// hide what lies behind them. Layers 0 and 1 never take a shot. The
// conditions of a step (golden shells for the boat and the tower, the last
// stone's reward) are the module's own.
constexpr ShotStep kShotChain[] = {
    {Foreground, false},
    {BigChickenTryHit, true},
    {NearLeaves, false},  // with the special leaf
    {SpecialChickenTryHit, true},
    {HidingChickenTryHit, true},
    {TreesTryHit, false},
    {FarLeaves, false},
    {SpiderTryHit, true},
    {FrogTryHit, true},
    {RoseTryHit, false},
    {NearChickens, true},
    {BoatTryHit, false},
    {StoneTryHit, true},
    {BigTreeTryHit, false},
    {BalloonsTryHit, true},
    {Layer3, false},
    {MiddleChickens, true},
    {ScarecrowTryHit, false},
    {TowerChickenTryHit, false},  // the chicken in the tower's window
    {GuardTowerTryHit, false},
    {Layer2, false},
    {FarChickens, true},
    {ZeppelinTryHit, false},
    {PlaneTryHit, false},
    {HouseTryHit, false},
    {ChurchTryHit, false},
};
}  // namespace

int ShotResolver(int x, int y) {
  const uint32_t t = GetTickCount();
  for (const ShotStep& step : kShotChain) {
    const int taken = step.tryHit(x, y);
    if (taken == kShotPasses) continue;
    // Hits that count for the streak bonuses note the shot's time.
    if (step.streak && taken == kShotHits) RecordHit(t);
    return 1;
  }
  return 0;
}
