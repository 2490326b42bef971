#include "app/modules.h"

#include <cstdio>
#include <cstring>

#include "app/crosshair.h"
#include "app/fly_swarm.h"
#include "app/round_opening.h"
#include "audio/sound_catalogue.h"
#include "common/particles.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/hud_font.h"
#include "screens/advert.h"
#include "screens/boss_screen.h"
#include "screens/farewell.h"
#include "screens/highscore_table.h"
#include "screens/intro_screens.h"
#include "screens/score_screen.h"
#include "screens/title_screen.h"
#include "world/balloons.h"
#include "world/big_chicken.h"
#include "world/big_tree.h"
#include "world/boat.h"
#include "world/chicken.h"
#include "world/church.h"
#include "world/frog.h"
#include "world/guard_tower.h"
#include "world/hiding_chicken.h"
#include "world/high_flyer.h"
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

namespace {
// The view: where it stands and how the layers shake.
void BackdropDigest(uint32_t& h) {
  DigestMixDouble(h, ScrollX);
  for (int k : LayerShakeY) DigestMix(h, uint32_t(k));
}
}  // namespace

// One entry per module, in the order the pictures come back after a lost
// display; the state digest and the program start walk it in the same order.
// A resource group loads the pictures of its entries in this order too and
// then makes their records; the one place where that order is felt, the
// stones seeding the random numbers at loading before the trees draw from
// them, agrees with it.
const GameModule GameModules[] = {
    {.name = "Plane",
     .group = 17,
     .pictures = PlanePictures,
     .create = PlaneCreate,
     .loadSounds = PlaneLoadSounds,
     .releaseSounds = PlaneReleaseSounds,
     .init = PlaneInit,
     .endRound = PlaneEndRound,
     .digest = PlaneDigest},
    // One entry per world layer: each has its own group.
    {.name = "Backdrop0", .group = 0, .pictures = BackdropPictures[0], .init = BackdropInit, .digest = BackdropDigest},
    {.name = "Backdrop1", .group = 1, .pictures = BackdropPictures[1]},
    {.name = "Backdrop2", .group = 2, .pictures = BackdropPictures[2]},
    {.name = "Backdrop3", .group = 3, .pictures = BackdropPictures[3]},
    {.name = "Backdrop4", .group = 4, .pictures = BackdropPictures[4], .create = BackdropCreate},
    {.name = "Balloons",
     .group = 12,
     .pictures = BalloonsPictures,
     .create = BalloonsCreate,
     .loadSounds = BalloonsLoadSounds,
     .releaseSounds = BalloonsReleaseSounds,
     .init = BalloonsInit,
     .reset = BalloonsReset,
     .endRound = BalloonsEndRound,
     .digest = BalloonsDigest},
    {.name = "BigChicken",
     .group = 18,
     .pictures = BigChickenPictures,
     .create = BigChickenCreate,
     .loadSounds = BigChickenLoadSounds,
     .releaseSounds = BigChickenReleaseSounds,
     .init = BigChickenInit,
     .endRound = BigChickenEndRound,
     .digest = BigChickenDigest},
    {.name = "BigTree", .group = 7, .pictures = BigTreePictures, .create = BigTreeCreate, .init = BigTreeCreate},
    {.name = "Boat",
     .group = 15,
     .pictures = BoatPictures,
     .create = BoatCreate,
     .loadSounds = BoatLoadSounds,
     .releaseSounds = BoatReleaseSounds,
     .init = BoatReset,
     .reset = BoatReset,
     .endRound = BoatEndRound,
     .digest = BoatDigest},
    {.name = "Shells",
     .group = 6,
     .pictures = ShellsPictures,
     .create = ShellsCreate,
     .loadSounds = ShellsLoadSounds,
     .releaseSounds = ShellsReleaseSounds,
     .init = ShellsInit,
     .reset = ShellsReset,
     .digest = ShellsDigest},
    {.name = "HudFont", .group = 16, .pictures = HudFontPictures, .create = HudFontCreate},
    {.name = "Chicken",
     .group = 5,
     .pictures = ChickenPictures,
     .create = ChickenCreate,
     .loadSounds = ChickenLoadSounds,
     .releaseSounds = ChickenReleaseSounds,
     .init = ChickenInit,
     .reset = ChickenReset,
     .endRound = ChickenEndRound,
     .digest = ChickenDigest},
    {.name = "HighFlyer",
     .group = 20,
     .pictures = HighFlyerPictures,
     .create = HighFlyerCreate,
     .init = HighFlyerCreate,
     .digest = HighFlyerDigest},
    {.name = "Church",
     .group = 8,
     .pictures = ChurchPictures,
     .create = ChurchCreate,
     .loadSounds = ChurchLoadSounds,
     .releaseSounds = ChurchReleaseSounds,
     .init = ChurchCreate,
     .reset = ChurchReset,
     .digest = ChurchDigest},
    {.name = "Frog",
     .group = 9,
     .pictures = FrogPictures,
     .create = FrogCreate,
     .loadSounds = FrogLoadSounds,
     .releaseSounds = FrogReleaseSounds,
     .init = FrogCreate,
     .reset = FrogReset,
     .digest = FrogDigest},
    {.name = "HidingChicken",
     .group = 18,
     .pictures = HidingChickenPictures,
     .create = HidingChickenCreate,
     .loadSounds = HidingChickenLoadSounds,
     .releaseSounds = HidingChickenReleaseSounds,
     .init = HidingChickenInit,
     .reset = HidingChickenReset,
     .digest = HidingChickenDigest},
    {.name = "House",
     .group = 8,
     .pictures = HousePictures,
     .create = HouseCreate,
     .loadSounds = HouseLoadSounds,
     .releaseSounds = HouseReleaseSounds,
     .init = HouseCreate,
     .reset = HouseReset,
     .digest = HouseDigest},
    {.name = "Leaves",
     .group = 7,
     .pictures = LeavesPictures,
     .create = LeavesCreate,
     .init = LeavesInit,
     .reset = LeavesReset,
     .digest = LeavesDigest},
    {.name = "Crosshair", .group = 6, .pictures = CrosshairPictures, .create = CrosshairCreate},
    {.name = "Particles", .group = 17, .pictures = ParticlesPictures},
    {.name = "Rose",
     .group = 11,
     .pictures = RosePictures,
     .create = RoseCreate,
     .init = RoseCreate,
     .reset = RoseReset,
     .digest = RoseDigest},
    {.name = "Scarecrow",
     .group = 14,
     .pictures = ScarecrowPictures,
     .create = ScarecrowCreate,
     .init = ScarecrowInit,
     .reset = ScarecrowReset,
     .digest = ScarecrowDigest},
    // Its picture loads with the high flyer, so that none loads in the middle
    // of a round; its records are made when the second crown breaks.
    {.name = "SpecialChicken",
     .group = 20,
     .pictures = SpecialChickenPictures,
     .init = SpecialChickenInit,
     .endRound = SpecialChickenEndRound,
     .digest = SpecialChickenDigest},
    {.name = "Spider",
     .group = 6,
     .pictures = SpiderPictures,
     .create = SpiderCreate,
     .loadSounds = SpiderLoadSounds,
     .releaseSounds = SpiderReleaseSounds,
     .init = SpiderReset,
     .reset = SpiderReset,
     .endRound = SpiderEndRound,
     .digest = SpiderDigest},
    // The stones seed the random numbers, at loading and at a round start,
    // before they draw from them.
    {.name = "Stone",
     .group = 6,
     .pictures = StonePictures,
     .create = StoneCreate,
     .loadSounds = StoneLoadSounds,
     .releaseSounds = StoneReleaseSounds,
     .init = StoneInit,
     .reset = StoneReset,
     .digest = StoneDigest},
    {.name = "GuardTower",
     .group = 10,
     .pictures = GuardTowerPictures,
     .create = GuardTowerCreate,
     .loadSounds = GuardTowerLoadSounds,
     .releaseSounds = GuardTowerReleaseSounds,
     .init = GuardTowerReset,
     .reset = GuardTowerReset,
     .digest = GuardTowerDigest},
    {.name = "Trees",
     .group = 6,
     .pictures = TreesPictures,
     .create = TreesCreate,
     .loadSounds = TreesLoadSounds,
     .releaseSounds = TreesReleaseSounds,
     .init = TreesInit,
     .reset = TreesReset,
     .digest = TreesDigest},
    {.name = "Zeppelin",
     .group = 17,
     .pictures = ZeppelinPictures,
     .create = ZeppelinCreate,
     .loadSounds = ZeppelinLoadSounds,
     .releaseSounds = ZeppelinReleaseSounds,
     .init = ZeppelinInit,
     .reset = ZeppelinReset,
     .endRound = ZeppelinEndRound,
     .digest = ZeppelinDigest},
    {.name = "TitleScreen", .group = 6, .pictures = TitleScreenPictures, .create = TitleScreenCreate},
    {.name = "ScoreScreen", .group = 20, .pictures = ScoreScreenPictures, .create = ScoreScreenCreate},
    {.name = "RoundOpening", .group = 6, .pictures = RoundOpeningPictures, .reset = RoundOpeningReset},
    // Records without pictures, made with their groups.
    {.name = "Farewell", .group = 6, .create = FarewellCreate},
    {.name = "FlySwarm", .group = 15, .create = FlySwarmCreate},
    {.name = "TextPool", .group = 16, .create = TextPoolCreate},
    {.name = "HighscoreTable", .group = 16, .create = HighscoreTableCreate},
    // Pictures that live only while their screen shows; they restore
    // themselves when drawn.
    {.name = "IntroScreens", .pictures = IntroScreensPictures, .restoresItself = true},
    {.name = "BossScreen", .pictures = BossScreenPictures, .restoresItself = true},
    {.name = "AdvertScreen", .pictures = AdvertScreenPictures, .restoresItself = true},
};
const int GameModuleCount = sizeof GameModules / sizeof GameModules[0];

namespace {
template <typename Hook>
void Walk(Hook GameModule::*hook) {
  for (const GameModule& m : GameModules)
    if (m.*hook) (m.*hook)();
}
}  // namespace

void ModulesConnect() { DisplaySetHooks({ModulesRestoreSheets, ModulesReleaseSheets}); }

int LoadPicturesOrFail(PictureList pictures) {
  const char* failed = nullptr;
  if (PicturesLoad(pictures, &failed)) return 1;
  // The failure ends the program: one line that names the picture, and the
  // display's one box.
  std::fprintf(stderr, "talmirex: cannot load picture %s\n", failed);
  return FailDisplayInit();
}

int ModulesLoadGroup(int group) {
  for (const GameModule& m : GameModules) {
    if (m.group != group) continue;
    if (!LoadPicturesOrFail(m.pictures)) return 0;
    if (m.create) m.create();
  }
  return 1;
}

void ModulesRestoreSheets() {
  for (const GameModule& m : GameModules)
    if (!m.restoresItself) PicturesRestore(m.pictures);
}

void ModulesReleaseSheets() {
  for (const GameModule& m : GameModules) PicturesRelease(m.pictures);
}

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
    "RoundOpening", "HidingChicken", "Rose",       "Trees",  "Frog",      "Spider", "Balloons", "Boat",   "Shells",
    "Chicken",      "Stone",         "GuardTower", "Church", "Scarecrow", "House",  "Zeppelin", "Leaves",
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
