#include "app/shot.h"

#include "audio/sound_catalogue.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/target.h"
#include "gfx/backdrop.h"
#include "platform/clock.h"
#include "world/balloons.h"
#include "world/big_chicken.h"
#include "world/big_tree.h"
#include "world/boat.h"
#include "world/chicken.h"
#include "world/church.h"
#include "world/frog.h"
#include "world/guard_tower.h"
#include "world/hiding_chicken.h"
#include "world/house.h"
#include "world/leaves.h"
#include "world/plane.h"
#include "world/rose.h"
#include "world/scarecrow.h"
#include "world/special_chicken.h"
#include "world/spider.h"
#include "world/stone.h"
#include "world/trees.h"
#include "world/zeppelin.h"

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

namespace {
// The world layers only stop shots.
template <int kLayer>
ShotTest LayerTest(int x, int y) {
  return BackdropTryHit(x, y, kLayer) ? ShotTaking(0) : ShotTest{};
}
template <int kLayer>
ShotTaken LayerTryHit(int x, int y) {
  return LayerTest<kLayer>(x, y).taken;
}
// A step that asks its module with an argument: a group of leaves, a depth
// of chickens.
template <auto kAsk, int kArgument>
auto With(int x, int y) {
  return kAsk(x, y, kArgument);
}

// One step of the chain: its name, its test, which only looks, and the test
// with the hit; whether a hit there counts for the streak bonuses.
struct ShotStep {
  const char* name;
  ShotTest (*test)(int x, int y);
  ShotTaken (*tryHit)(int x, int y);
  bool streak;
};

// From the nearest to the farthest; the opaque parts of the nearer layers
// hide what lies behind them. Layers 0 and 1 never take a shot. The
// conditions of a step (golden shells for the boat and the tower, the last
// stone's reward) are the module's own.
constexpr ShotStep kShotChain[] = {
    {"Foreground", LayerTest<4>, LayerTryHit<4>, false},
    {"BigChicken", BigChickenTest, BigChickenTryHit, true},
    {"NearLeaves", With<LeavesTest, 1>, With<LeavesTryHit, 1>, false},  // with the special leaf
    {"SpecialChicken", SpecialChickenTest, SpecialChickenTryHit, true},
    {"HidingChicken", HidingChickenTest, HidingChickenTryHit, true},
    {"Trees", TreesTest, TreesTryHit, false},
    {"FarLeaves", With<LeavesTest, 0>, With<LeavesTryHit, 0>, false},
    {"Spider", SpiderTest, SpiderTryHit, true},
    {"Frog", FrogTest, FrogTryHit, true},
    {"Rose", RoseTest, RoseTryHit, false},
    {"NearChickens", With<ChickenTest, 3>, With<ChickenTryHit, 3>, true},
    {"Boat", BoatTest, BoatTryHit, false},
    {"Stone", StoneTest, StoneTryHit, true},
    {"BigTree", BigTreeTest, BigTreeTryHit, false},
    {"Balloons", BalloonsTest, BalloonsTryHit, true},
    {"Layer3", LayerTest<3>, LayerTryHit<3>, false},
    {"MiddleChickens", With<ChickenTest, 2>, With<ChickenTryHit, 2>, true},
    {"Scarecrow", ScarecrowTest, ScarecrowTryHit, false},
    {"TowerChicken", TowerChickenTest, TowerChickenTryHit, false},  // the chicken in the tower's window
    {"GuardTower", GuardTowerTest, GuardTowerTryHit, false},
    {"Layer2", LayerTest<2>, LayerTryHit<2>, false},
    {"FarChickens", With<ChickenTest, 1>, With<ChickenTryHit, 1>, true},
    {"Zeppelin", ZeppelinTest, ZeppelinTryHit, false},
    {"Plane", PlaneTest, PlaneTryHit, false},
    {"House", HouseTest, HouseTryHit, false},
    {"Church", ChurchTest, ChurchTryHit, false},
};
}  // namespace

int ShotResolver(int x, int y) {
  const uint32_t t = GetTickCount();
  for (const ShotStep& step : kShotChain) {
    const ShotTaken taken = step.tryHit(x, y);
    if (taken == kShotPasses) continue;
    // Hits that count for the streak bonuses note the shot's time.
    if (step.streak && taken == kShotHits) RecordHit(t);
    return 1;
  }
  return 0;
}

ShotTaker ShotChainFirstTaker(int x, int y) {
  for (const ShotStep& step : kShotChain) {
    const ShotTest shot = step.test(x, y);
    if (shot.taken != kShotPasses) return {step.name, shot};
  }
  return {};
}
