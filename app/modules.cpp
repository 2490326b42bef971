#include "app/modules.h"

#include <cstring>

#include "app/crosshair.h"
#include "app/hunt_frame.h"
#include "audio/sound_catalogue.h"
#include "common/particles.h"
#include "common/round_state.h"
#include "common/scenery_calls.h"
#include "common/shells.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/hud_font.h"
#include "scenery/big_chicken.h"
#include "scenery/big_tree.h"
#include "scenery/church.h"
#include "scenery/guard_tower.h"
#include "scenery/hiding_chicken.h"
#include "scenery/scarecrow.h"
#include "scenery/special_chicken.h"
#include "scenery/spider.h"
#include "scenery/trees.h"
#include "screens/boss_screen.h"
#include "screens/intro_screens.h"
#include "screens/score_screen.h"
#include "screens/title_screen.h"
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

namespace {
int BackdropLoadAll() {
  for (int layer = 0; layer < LAYER_COUNT; ++layer)
    if (!BackdropLoadSheets(layer)) return 0;
  return 1;
}
void BackdropRestoreAll() {
  for (int layer = 0; layer < LAYER_COUNT; ++layer) BackdropRestoreSheets(layer);
}
void BackdropReleaseAll() {
  for (int layer = 0; layer < LAYER_COUNT; ++layer) BackdropReleaseSheets(layer);
}
// The view: where it stands and how the layers shake.
void BackdropDigest(uint32_t& h) {
  DigestMixDouble(h, ScrollX);
  for (int k : LayerShakeY) DigestMix(h, uint32_t(k));
}
}  // namespace

// In the order the pictures come back after a lost display.
const GameModule GameModules[] = {
    {.name = "Plane",
     .loadSheets = PlaneLoadSheets,
     .restoreSheets = PlaneRestoreSheets,
     .releaseSheets = PlaneReleaseSheets,
     .loadSounds = PlaneLoadSounds,
     .releaseSounds = PlaneReleaseSounds,
     .init = PlaneInit,
     .endRound = PlaneEndRound,
     .digest = PlaneDigest},
    {.name = "Backdrop",
     .loadSheets = BackdropLoadAll,
     .restoreSheets = BackdropRestoreAll,
     .releaseSheets = BackdropReleaseAll,
     .init = BackdropInit,
     .digest = BackdropDigest},
    {.name = "Balloons",
     .loadSheets = BalloonsLoadSheets,
     .restoreSheets = BalloonsRestoreSheets,
     .releaseSheets = BalloonsReleaseSheets,
     .loadSounds = BalloonsLoadSounds,
     .releaseSounds = BalloonsReleaseSounds,
     .init = BalloonsInit,
     .reset = BalloonsReset,
     .endRound = BalloonsEndRound,
     .digest = BalloonsDigest},
    {.name = "BigChicken",
     .loadSheets = BigChickenLoadSheets,
     .restoreSheets = BigChickenRestoreSheets,
     .releaseSheets = BigChickenReleaseSheets,
     .loadSounds = BigChickenLoadSounds,
     .releaseSounds = BigChickenReleaseSounds,
     .init = BigChickenInit,
     .endRound = BigChickenEndRound,
     .digest = BigChickenDigest},
    {.name = "BigTree",
     .loadSheets = BigTreeLoadSheets,
     .restoreSheets = BigTreeRestoreSheets,
     .releaseSheets = BigTreeReleaseSheets,
     .init = BigTreeCreate},
    {.name = "Boat",
     .loadSheets = BoatLoadSheets,
     .restoreSheets = BoatRestoreSheets,
     .releaseSheets = BoatReleaseSheets,
     .loadSounds = BoatLoadSounds,
     .releaseSounds = BoatReleaseSounds,
     .init = BoatReset,
     .reset = BoatReset,
     .endRound = BoatEndRound,
     .digest = BoatDigest},
    {.name = "Shells",
     .loadSheets = ShellsLoadSheets,
     .restoreSheets = ShellsRestoreSheets,
     .releaseSheets = ShellsReleaseSheets,
     .loadSounds = ShellsLoadSounds,
     .releaseSounds = ShellsReleaseSounds,
     .init = ShellsInit,
     .reset = ShellsReset,
     .digest = ShellsDigest},
    {.name = "HudFont",
     .loadSheets = HudFontLoadSheets,
     .restoreSheets = HudFontRestoreSheets,
     .releaseSheets = HudFontReleaseSheets},
    {.name = "Chicken",
     .loadSheets = ChickenLoadSheets,
     .restoreSheets = ChickenRestoreSheets,
     .releaseSheets = ChickenReleaseSheets,
     .loadSounds = ChickenLoadSounds,
     .releaseSounds = ChickenReleaseSounds,
     .init = ChickenInit,
     .reset = ChickenReset,
     .endRound = ChickenEndRound,
     .digest = ChickenDigest},
    {.name = "HighFlyer",
     .loadSheets = HighFlyerLoadSheets,
     .restoreSheets = HighFlyerRestoreSheets,
     .releaseSheets = HighFlyerReleaseSheets,
     .init = HighFlyerCreate,
     .reset = HighFlyerReset,
     .digest = HighFlyerDigest},
    {.name = "Church",
     .loadSheets = ChurchLoadSheets,
     .restoreSheets = ChurchRestoreSheets,
     .releaseSheets = ChurchReleaseSheets,
     .loadSounds = ChurchLoadSounds,
     .releaseSounds = ChurchReleaseSounds,
     .init = ChurchCreate,
     .reset = ChurchReset,
     .digest = ChurchDigest},
    {.name = "Frog",
     .loadSheets = FrogLoadSheets,
     .restoreSheets = FrogRestoreSheets,
     .releaseSheets = FrogReleaseSheets,
     .loadSounds = FrogLoadSounds,
     .releaseSounds = FrogReleaseSounds,
     .init = FrogCreate,
     .reset = FrogReset,
     .digest = FrogDigest},
    {.name = "HidingChicken",
     .loadSheets = HidingChickenLoadSheets,
     .restoreSheets = HidingChickenRestoreSheets,
     .releaseSheets = HidingChickenReleaseSheets,
     .loadSounds = HidingChickenLoadSounds,
     .releaseSounds = HidingChickenReleaseSounds,
     .init = HidingChickenInit,
     .reset = HidingChickenReset,
     .digest = HidingChickenDigest},
    {.name = "House",
     .loadSheets = HouseLoadSheets,
     .restoreSheets = HouseRestoreSheets,
     .releaseSheets = HouseReleaseSheets,
     .loadSounds = HouseLoadSounds,
     .releaseSounds = HouseReleaseSounds,
     .init = HouseCreate,
     .reset = HouseReset,
     .digest = HouseDigest},
    {.name = "Leaves",
     .loadSheets = LeavesLoadSheets,
     .restoreSheets = LeavesRestoreSheets,
     .releaseSheets = LeavesReleaseSheets,
     .init = LeavesInit,
     .reset = LeavesReset,
     .digest = LeavesDigest},
    {.name = "Crosshair",
     .loadSheets = CrosshairLoadSheets,
     .restoreSheets = CrosshairRestoreSheets,
     .releaseSheets = CrosshairReleaseSheets},
    {.name = "Particles",
     .loadSheets = ParticlesLoadSheets,
     .restoreSheets = ParticlesRestoreSheets,
     .releaseSheets = ParticlesReleaseSheets},
    {.name = "Rose",
     .loadSheets = RoseLoadSheets,
     .restoreSheets = RoseRestoreSheets,
     .releaseSheets = RoseReleaseSheets,
     .init = RoseCreate,
     .reset = RoseReset,
     .digest = RoseDigest},
    {.name = "Scarecrow",
     .loadSheets = ScarecrowLoadSheets,
     .restoreSheets = ScarecrowRestoreSheets,
     .releaseSheets = ScarecrowReleaseSheets,
     .init = ScarecrowInit,
     .reset = ScarecrowReset,
     .digest = ScarecrowDigest},
    {.name = "SpecialChicken",
     .loadSheets = SpecialChickenLoadSheets,
     .restoreSheets = SpecialChickenRestoreSheets,
     .releaseSheets = SpecialChickenReleaseSheets,
     .init = SpecialChickenInit,
     .reset = SpecialChickenReset,
     .endRound = SpecialChickenEndRound,
     .digest = SpecialChickenDigest},
    {.name = "Spider",
     .loadSheets = SpiderLoadSheets,
     .restoreSheets = SpiderRestoreSheets,
     .releaseSheets = SpiderReleaseSheets,
     .loadSounds = SpiderLoadSounds,
     .releaseSounds = SpiderReleaseSounds,
     .init = SpiderReset,
     .reset = SpiderReset,
     .endRound = SpiderEndRound,
     .digest = SpiderDigest},
    // The stones seed the random numbers at a round start before they draw
    // from them; no other reset draws any.
    {.name = "Stone",
     .loadSheets = StoneLoadSheets,
     .restoreSheets = StoneRestoreSheets,
     .releaseSheets = StoneReleaseSheets,
     .loadSounds = StoneLoadSounds,
     .releaseSounds = StoneReleaseSounds,
     .init = StoneInit,
     .reset = StoneReset,
     .digest = StoneDigest},
    {.name = "GuardTower",
     .loadSheets = GuardTowerLoadSheets,
     .restoreSheets = GuardTowerRestoreSheets,
     .releaseSheets = GuardTowerReleaseSheets,
     .loadSounds = GuardTowerLoadSounds,
     .releaseSounds = GuardTowerReleaseSounds,
     .init = GuardTowerReset,
     .reset = GuardTowerReset,
     .digest = GuardTowerDigest},
    {.name = "Trees",
     .loadSheets = TreesLoadSheets,
     .restoreSheets = TreesRestoreSheets,
     .releaseSheets = TreesReleaseSheets,
     .loadSounds = TreesLoadSounds,
     .releaseSounds = TreesReleaseSounds,
     .init = TreesInit,
     .reset = TreesReset,
     .digest = TreesDigest},
    {.name = "Zeppelin",
     .loadSheets = ZeppelinLoadSheets,
     .restoreSheets = ZeppelinRestoreSheets,
     .releaseSheets = ZeppelinReleaseSheets,
     .loadSounds = ZeppelinLoadSounds,
     .releaseSounds = ZeppelinReleaseSounds,
     .init = ZeppelinInit,
     .reset = ZeppelinReset,
     .endRound = ZeppelinEndRound,
     .digest = ZeppelinDigest},
    {.name = "TitleScreen",
     .loadSheets = TitleScreenLoadSheets,
     .restoreSheets = TitleScreenRestoreSheets,
     .releaseSheets = TitleScreenReleaseSheets},
    {.name = "ScoreScreen",
     .loadSheets = ScoreScreenLoadSheets,
     .restoreSheets = ScoreScreenRestoreSheets,
     .releaseSheets = ScoreScreenReleaseSheets},
    {.name = "RoundOpening",
     .loadSheets = RoundOpeningLoadSheets,
     .restoreSheets = RoundOpeningRestoreSheets,
     .releaseSheets = RoundOpeningReleaseSheets,
     .reset = RoundOpeningReset},
    // Pictures that live only while their screen shows.
    {.name = "IntroScreens",
     .loadSheets = IntroScreensLoadSheets,
     .restoreSheets = IntroScreensRestoreSheets,
     .releaseSheets = IntroScreensReleaseSheets,
     .restoresItself = true},
    {.name = "BossScreen",
     .loadSheets = BossScreenLoadSheets,
     .restoreSheets = BossScreenRestoreSheets,
     .releaseSheets = BossScreenReleaseSheets,
     .restoresItself = true},
    {.name = "AdvertScreen",
     .loadSheets = AdvertScreenLoadSheets,
     .restoreSheets = AdvertScreenRestoreSheets,
     .releaseSheets = AdvertScreenReleaseSheets,
     .restoresItself = true},
};
const int GameModuleCount = sizeof GameModules / sizeof GameModules[0];

namespace {
template <typename Hook>
void Walk(Hook GameModule::*hook) {
  for (const GameModule& m : GameModules)
    if (m.*hook) (m.*hook)();
}
}  // namespace

void ModulesConnect() {
  DisplaySetHooks({ModulesRestoreSheets, ModulesReleaseSheets});
  SceneryCallsConnect({ChurchIsShot, ChurchRingBell, TreesAllBranchesDown, BigChickenBurst});
}

void ModulesRestoreSheets() {
  for (const GameModule& m : GameModules)
    if (m.restoreSheets && !m.restoresItself) m.restoreSheets();
}

void ModulesReleaseSheets() { Walk(&GameModule::releaseSheets); }

int LoadAllSounds() {
  LoadCoreSounds();
  Walk(&GameModule::loadSounds);
  return 1;
}

void ReleaseAllSounds() {
  ReleaseCoreSounds();
  Walk(&GameModule::releaseSounds);
}

void ModulesInit() { Walk(&GameModule::init); }

// The order of a round start: the round opening first, then the game's own
// order of the set pieces and targets. It matters: the trees place their
// hidden branches with random numbers before the stones seed the generator
// from the clock and scatter themselves.
const char* const kRoundStartOrder[] = {
    "RoundOpening", "HidingChicken", "Rose",    "Trees",     "Frog",           "Spider", "Balloons",
    "Boat",         "Shells",        "Chicken", "Stone",     "GuardTower",     "Church", "Scarecrow",
    "House",        "Zeppelin",      "Leaves",  "HighFlyer", "SpecialChicken",
};
const int kRoundStartCount = sizeof kRoundStartOrder / sizeof kRoundStartOrder[0];

void ModulesReset() {
  for (const char* name : kRoundStartOrder)
    for (const GameModule& m : GameModules)
      if (m.reset && std::strcmp(m.name, name) == 0) m.reset();
}

void ModulesDigest(uint32_t& h) {
  for (const GameModule& m : GameModules)
    if (m.digest) m.digest(h);
}

void EndRoundAll() {
  Walk(&GameModule::endRound);
  TextPoolClear();
}
