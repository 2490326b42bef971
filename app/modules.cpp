/*
 * Drives the game's modules from one constant table in which an entry names its pictures, sounds,
 * hooks and places. Loading, restoring, sounds, digest and the end of a round walk the table as it
 * stands; the start of a round follows roundStart, and updates, drawing and shots follow lists
 * sorted by their own numbers. Those lists are built on first use and then kept, so a frame only
 * runs through pointers. Most hooks are optional, which lets an entry take part in just the passes
 * it needs.
 */
#include "app/modules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/crosshair.h"
#include "app/fly_swarm.h"
#include "app/round_opening.h"
#include "audio/sound_catalogue.h"
#include "common/digest.h"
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
  // The shake offsets are signed; the cast below wraps them modulo 2^32, so -1 goes in as
  // 4294967295 and stays distinct from 1.
  DigestMixDouble(h, ScrollX);
  for (int k : LayerShakeY) DigestMix(h, uint32_t(k));
}

// The world layers only stop shots.
template <int kLayer>
ShotTest LayerTest(int x, int y) {
  // The layer is a template argument because the table's shot hooks take only x and y: layers 2, 3
  // and 4 each get a plain function of their own. A miss returns an empty ShotTest.
  return BackdropTryHit(x, y, kLayer) ? ShotTaking(0) : ShotTest{};
}
template <int kLayer>
ShotTaken LayerTryHit(int x, int y) {
  // Asks the same test and keeps only its taken part, so trying a shot on a layer and testing it
  // follow one rule.
  return LayerTest<kLayer>(x, y).taken;
}
// A step that asks its module with an argument: a group of leaves, a depth
// of chickens.
template <auto kAsk, int kArgument>
auto With(int x, int y) {
  // The last argument is bound at compile time, so With<ChickenTest, 3> is a plain function of x
  // and y that fits the table. The auto return type follows kAsk, which lets one wrapper serve
  // both the Test and the TryHit functions.
  return kAsk(x, y, kArgument);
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
     .group = ResourceGroup::kSky,
     .pictures = PlanePictures,
     .sounds = PlaneSounds,
     .init = PlaneInit,
     .update = PlaneUpdate,
     .updateAt = 140,
     .draws = {{2030, [](Surface*) { PlaneDraw(); }}},
     .shots = {{"Plane", PlaneTest, PlaneTryHit, false, 240}},
     .endRound = PlaneEndRound,
     .digest = PlaneDigest},
    // One entry per world layer: each has its own group.
    {.name = "Backdrop0",
     .group = ResourceGroup::kWorldLayer0,
     .pictures = BackdropPictures[0],
     .init = BackdropInit,
     .draws = {{1000, [](Surface* target) { BackdropDraw(0, target); }}},
     .stillWorld = {1000, [](Surface* target) { BackdropDraw(0, target); }},
     .roundOverWorld = {1000, [](Surface* target) { BackdropDraw(0, target); }},
     .digest = BackdropDigest},
    {.name = "Backdrop1",
     .group = ResourceGroup::kWorldLayer1,
     .pictures = BackdropPictures[1],
     .draws = {{2000, [](Surface* target) { BackdropDraw(1, target); }}},
     .stillWorld = {2000, [](Surface* target) { BackdropDraw(1, target); }},
     .roundOverWorld = {2000, [](Surface* target) { BackdropDraw(1, target); }}},
    {.name = "Backdrop2",
     .group = ResourceGroup::kWorldLayer2,
     .pictures = BackdropPictures[2],
     .draws = {{3000, [](Surface* target) { BackdropDraw(2, target); }}},
     .stillWorld = {3000, [](Surface* target) { BackdropDraw(2, target); }},
     .roundOverWorld = {3000, [](Surface* target) { BackdropDraw(2, target); }},
     .shots = {{"Layer2", LayerTest<2>, LayerTryHit<2>, false, 210}}},
    {.name = "Backdrop3",
     .group = ResourceGroup::kWorldLayer3,
     .pictures = BackdropPictures[3],
     .draws = {{4000, [](Surface* target) { BackdropDraw(3, target); }}},
     .stillWorld = {4000, [](Surface* target) { BackdropDraw(3, target); }},
     .roundOverWorld = {4000, [](Surface* target) { BackdropDraw(3, target); }},
     .shots = {{"Layer3", LayerTest<3>, LayerTryHit<3>, false, 160}}},
    {.name = "Backdrop4",
     .group = ResourceGroup::kWorldLayer4,
     .pictures = BackdropPictures[4],
     .create = BackdropCreate,
     .draws = {{5000, [](Surface* target) { BackdropDraw(4, target); }}},
     .stillWorld = {5000, [](Surface* target) { BackdropDraw(4, target); }},
     .roundOverWorld = {5000, [](Surface* target) { BackdropDraw(4, target); }},
     .shots = {{"Foreground", LayerTest<4>, LayerTryHit<4>, false, 10}}},
    {.name = "Balloons",
     .group = ResourceGroup::kBalloons,
     .pictures = BalloonsPictures,
     .sounds = BalloonsSounds,
     .init = BalloonsInit,
     .reset = BalloonsReset,
     .roundStart = 7,
     .update = BalloonsUpdate,
     .updateAt = 30,
     .draws = {{3050, [](Surface*) { BalloonsDraw(); }}},
     .shots = {{"Balloons", BalloonsTest, BalloonsTryHit, true, 150}},
     .endRound = BalloonsEndRound,
     .digest = BalloonsDigest},
    {.name = "BigChicken",
     .group = ResourceGroup::kHiddenChickens,
     .pictures = BigChickenPictures,
     .loadSounds = BigChickenLoadSounds,
     .releaseSounds = BigChickenReleaseSounds,
     .init = BigChickenInit,
     .create = BigChickenCreate,
     .update = BigChickenUpdate,
     .updateAt = 120,
     .draws = {{4120, [](Surface*) { BigChickenDraw(); }}},
     .shots = {{"BigChicken", BigChickenTest, BigChickenTryHit, true, 20}},
     .endRound = BigChickenEndRound,
     .digest = BigChickenDigest},
    {.name = "BigTree",
     .group = ResourceGroup::kWoods,
     .pictures = BigTreePictures,
     .init = BigTreeInit,
     .draws = {{4010, BigTreeDraw}},
     .stillWorld = {4010, BigTreeDraw},
     .roundOverWorld = {4010, BigTreeDraw},
     .shots = {{"BigTree", BigTreeTest, BigTreeTryHit, false, 140}}},
    {.name = "Boat",
     .group = ResourceGroup::kLake,
     .pictures = BoatPictures,
     .sounds = BoatSounds,
     .init = BoatInit,
     .reset = BoatReset,
     .roundStart = 8,
     .update = BoatUpdate,
     .updateAt = 40,
     .draws = {{3020, BoatDraw}},
     .stillWorld = {3020, BoatDraw},
     .roundOverWorld = {3010, BoatDraw},
     .shots = {{"Boat", BoatTest, BoatTryHit, false, 120}},
     .endRound = BoatEndRound,
     .digest = BoatDigest},
    {.name = "Shells",
     .group = ResourceGroup::kRound,
     .pictures = ShellsPictures,
     .sounds = ShellsSounds,
     .init = ShellsInit,
     .resetWhenLoaded = true,
     .reset = ShellsReset,
     .roundStart = 9,
     .update = ShellsUpdate,
     .updateAt = 60,
     .draws = {{5010, [](Surface*) { ShellsDraw(); }}},
     .digest = ShellsDigest},
    {.name = "HudFont", .group = ResourceGroup::kTexts, .pictures = HudFontPictures, .create = HudFontCreate},
    {.name = "Chicken",
     .group = ResourceGroup::kChickens,
     .pictures = ChickenPictures,
     .sounds = ChickenSounds,
     .init = ChickenInit,
     .create = ChickenCreate,
     .reset = ChickenReset,
     .roundStart = 10,
     .update = ChickenUpdate,
     .updateAt = 20,
     .draws = {{2050, [](Surface*) { ChickenDraw(1); }},
               {3060, [](Surface*) { ChickenDraw(2); }},
               {4110, [](Surface*) { ChickenDraw(3); }}},
     .shots = {{"NearChickens", With<ChickenTest, 3>, With<ChickenTryHit, 3>, true, 110},
               {"MiddleChickens", With<ChickenTest, 2>, With<ChickenTryHit, 2>, true, 170},
               {"FarChickens", With<ChickenTest, 1>, With<ChickenTryHit, 1>, true, 220}},
     .endRound = ChickenEndRound,
     .digest = ChickenDigest},
    {.name = "HighFlyer",
     .group = ResourceGroup::kRewards,
     .pictures = HighFlyerPictures,
     .init = HighFlyerInit,
     .update = HighFlyerUpdate,
     .updateAt = 200,
     .draws = {{4060, [](Surface*) { HighFlyerDraw(); }}},
     .digest = HighFlyerDigest},
    {.name = "Church",
     .group = ResourceGroup::kVillage,
     .pictures = ChurchPictures,
     .sounds = ChurchSounds,
     .init = ChurchInit,
     .reset = ChurchReset,
     .roundStart = 13,
     .update = ChurchUpdate,
     .updateAt = 160,
     .draws = {{2020, [](Surface*) { ChurchDraw(); }}},
     .shots = {{"Church", ChurchTest, ChurchTryHit, false, 260}},
     .digest = ChurchDigest},
    {.name = "Frog",
     .group = ResourceGroup::kFrog,
     .pictures = FrogPictures,
     .sounds = FrogSounds,
     .init = FrogInit,
     .reset = FrogReset,
     .roundStart = 5,
     .update = FrogUpdate,
     .updateAt = 80,
     .draws = {{4090, FrogDraw}},
     .stillWorld = {4040, FrogDraw},
     .shots = {{"Frog", FrogTest, FrogTryHit, true, 90}},
     .digest = FrogDigest},
    {.name = "HidingChicken",
     .group = ResourceGroup::kHiddenChickens,
     .pictures = HidingChickenPictures,
     .sounds = HidingChickenSounds,
     .init = HidingChickenInit,
     .reset = HidingChickenReset,
     .roundStart = 2,
     .update = HidingChickenUpdate,
     .updateAt = 180,
     .draws = {{4040, [](Surface*) { HidingChickenDraw(); }}},
     .shots = {{"HidingChicken", HidingChickenTest, HidingChickenTryHit, true, 50}},
     .digest = HidingChickenDigest},
    {.name = "House",
     .group = ResourceGroup::kVillage,
     .pictures = HousePictures,
     .sounds = HouseSounds,
     .init = HouseInit,
     .reset = HouseReset,
     .roundStart = 15,
     .update = HouseUpdate,
     .updateAt = 150,
     .draws = {{2010, [](Surface*) { HouseDraw(); }}},
     .shots = {{"House", HouseTest, HouseTryHit, false, 250}},
     .digest = HouseDigest},
    {.name = "Leaves",
     .group = ResourceGroup::kWoods,
     .pictures = LeavesPictures,
     .init = LeavesInit,
     .reset = LeavesReset,
     .roundStart = 17,
     .update = LeavesUpdate,
     .updateAt = 190,
     .draws = {{3070, [](Surface*) { LeavesDraw(0); }}, {4050, [](Surface*) { LeavesDraw(1); }}},
     .shots = {{"NearLeaves", With<LeavesTest, 1>, With<LeavesTryHit, 1>, false, 30},
               {"FarLeaves", With<LeavesTest, 0>, With<LeavesTryHit, 0>, false, 70}},
     .digest = LeavesDigest},
    {.name = "Crosshair", .group = ResourceGroup::kRound, .pictures = CrosshairPictures, .create = CrosshairCreate},
    {.name = "Particles", .group = ResourceGroup::kSky, .pictures = ParticlesPictures},
    {.name = "Rose",
     .group = ResourceGroup::kRose,
     .pictures = RosePictures,
     .init = RoseInit,
     .reset = RoseReset,
     .roundStart = 3,
     .update = RoseUpdate,
     .updateAt = 100,
     .draws = {{4100, RoseDraw}},
     .stillWorld = {4050, RoseDraw},
     .shots = {{"Rose", RoseTest, RoseTryHit, false, 100}},
     .digest = RoseDigest},
    {.name = "Scarecrow",
     .group = ResourceGroup::kScarecrow,
     .pictures = ScarecrowPictures,
     .init = ScarecrowInit,
     .reset = ScarecrowReset,
     .roundStart = 14,
     .update = ScarecrowUpdate,
     .updateAt = 10,
     .draws = {{3040, [](Surface*) { ScarecrowDraw(); }}},
     .shots = {{"Scarecrow", ScarecrowTest, ScarecrowTryHit, false, 180}},
     .digest = ScarecrowDigest},
    // Its picture loads with the high flyer, so that none loads in the middle
    // of a round; its records are made when the second crown breaks.
    {.name = "SpecialChicken",
     .group = ResourceGroup::kRewards,
     .pictures = SpecialChickenPictures,
     .init = SpecialChickenInit,
     .update = SpecialChickenUpdate,
     .updateAt = 210,
     .draws = {{4020, [](Surface*) { SpecialChickenDraw(); }}},
     .shots = {{"SpecialChicken", SpecialChickenTest, SpecialChickenTryHit, true, 40}},
     .endRound = SpecialChickenEndRound,
     .digest = SpecialChickenDigest},
    {.name = "Spider",
     .group = ResourceGroup::kRound,
     .pictures = SpiderPictures,
     .sounds = SpiderSounds,
     .init = SpiderInit,
     .reset = SpiderReset,
     .roundStart = 6,
     .update = SpiderUpdate,
     .updateAt = 130,
     .draws = {{4070, [](Surface*) { SpiderDraw(); }}},
     .shots = {{"Spider", SpiderTest, SpiderTryHit, true, 80}},
     .endRound = SpiderEndRound,
     .digest = SpiderDigest},
    // The stones seed the random numbers, at loading and at a round start,
    // before they draw from them.
    {.name = "Stone",
     .group = ResourceGroup::kRound,
     .pictures = StonePictures,
     .sounds = StoneSounds,
     .init = StoneInit,
     .resetWhenLoaded = true,
     .reset = StoneReset,
     .roundStart = 11,
     .update = StoneUpdate,
     .updateAt = 70,
     .draws = {{4080, StoneDraw}},
     .stillWorld = {4030, StoneDraw},
     .shots = {{"Stone", StoneTest, StoneTryHit, true, 130}},
     .digest = StoneDigest},
    {.name = "GuardTower",
     .group = ResourceGroup::kGuardTower,
     .pictures = GuardTowerPictures,
     .sounds = GuardTowerSounds,
     .init = GuardTowerInit,
     .reset = GuardTowerReset,
     .roundStart = 12,
     .update = GuardTowerUpdate,
     .updateAt = 110,
     .draws = {{3010, GuardTowerDraw}},
     .stillWorld = {3010, GuardTowerDraw},
     .roundOverWorld = {3020, GuardTowerDraw},
     .shots = {{"TowerChicken", TowerChickenTest, TowerChickenTryHit, false, 190},
               {"GuardTower", GuardTowerTest, GuardTowerTryHit, false, 200}},
     .digest = GuardTowerDigest},
    {.name = "Trees",
     .group = ResourceGroup::kRound,
     .pictures = TreesPictures,
     .sounds = TreesSounds,
     .init = TreesInit,
     .create = TreesCreate,
     .reset = TreesReset,
     .roundStart = 4,
     .update = TreesUpdate,
     .updateAt = 170,
     .draws = {{4030, TreesDraw}},
     .stillWorld = {4020, TreesDraw},
     .roundOverWorld = {4020, TreesDraw},
     .shots = {{"Trees", TreesTest, TreesTryHit, false, 60}},
     .digest = TreesDigest},
    {.name = "Zeppelin",
     .group = ResourceGroup::kSky,
     .pictures = ZeppelinPictures,
     .sounds = ZeppelinSounds,
     .init = ZeppelinInit,
     .reset = ZeppelinReset,
     .roundStart = 16,
     .update = ZeppelinUpdate,
     .updateAt = 90,
     .draws = {{2040, [](Surface*) { ZeppelinDraw(); }}},
     .shots = {{"Zeppelin", ZeppelinTest, ZeppelinTryHit, false, 230}},
     .endRound = ZeppelinEndRound,
     .digest = ZeppelinDigest},
    {.name = "TitleScreen",
     .group = ResourceGroup::kRound,
     .pictures = TitleScreenPictures,
     .create = TitleScreenCreate},
    {.name = "ScoreScreen",
     .group = ResourceGroup::kRewards,
     .pictures = ScoreScreenPictures,
     .create = ScoreScreenCreate},
    {.name = "RoundOpening",
     .group = ResourceGroup::kRound,
     .pictures = RoundOpeningPictures,
     .reset = RoundOpeningReset,
     .roundStart = 1},
    // Records without pictures, made with their groups.
    {.name = "Farewell", .group = ResourceGroup::kRound, .create = FarewellCreate},
    {.name = "FlySwarm",
     .group = ResourceGroup::kLake,
     .create = FlySwarmCreate,
     .update = FlySwarmUpdate,
     .updateAt = 50,
     .draws = {{3030, [](Surface*) { FlySwarmDraw(); }}}},
    {.name = "TextPool",
     .group = ResourceGroup::kTexts,
     .create = TextPoolCreate,
     .update = TextPoolUpdate,
     .updateAt = 220,
     .draws = {{5020, [](Surface*) { TextPoolDraw(); }}}},
    {.name = "HighscoreTable", .group = ResourceGroup::kTexts, .create = HighscoreTableCreate},
    // Pictures that live only while their screen shows; they restore
    // themselves when drawn.
    {.name = "IntroScreens", .pictures = IntroScreensPictures, .restoresItself = true},
    {.name = "BossScreen", .pictures = BossScreenPictures, .restoresItself = true},
    {.name = "AdvertScreen", .pictures = AdvertScreenPictures, .restoresItself = true},
};
// The array takes its length from its initialisers, so the count follows when an entry is added or
// removed. It has to stand below the table, where the size is known.
const int GameModuleCount = sizeof GameModules / sizeof GameModules[0];

namespace {
// Calls one parameterless hook of each entry that has it, in table order. The hook is chosen by a
// pointer to member: with &GameModule::init, PlaneInit runs first and BackdropInit second, and
// Backdrop1, which names none, is passed over.
template <typename Hook>
void Walk(Hook GameModule::*hook) {
  for (const GameModule& m : GameModules)
    if (m.*hook) (m.*hook)();
}
}  // namespace

// Gives the display the restore and release passes, so it can ask for them without knowing the
// table. Both functions have the same signature, so their order here matters.
void ModulesConnect() { DisplaySetHooks({ModulesRestoreSheets, ModulesReleaseSheets}); }

// Returns 1 when the whole list is loaded. Otherwise the result is that of FailDisplayInit, and
// ModulesLoadGroup stops if it is zero. The name in failed is read only on the failure path.
int LoadPicturesOrFail(PictureList pictures) {
  const char* failed = nullptr;
  if (PicturesLoad(pictures, &failed)) return 1;
  // The failure ends the program: one line that names the picture, and the
  // display's one box.
  std::fprintf(stderr, "talmirex: cannot load picture %s\n", failed);
  return FailDisplayInit();
}

// Loads one group entry by entry: pictures, then create, then reset where the entry asks for it,
// so a create hook finds its own sheets loaded. Each entry is finished before the next begins. In
// kRound, StoneReset has therefore run before TreesCreate. Returns 1 when the group is complete,
// also for a group that no entry belongs to.
int ModulesLoadGroup(ResourceGroup group) {
  for (const GameModule& m : GameModules) {
    if (m.group != group) continue;
    // The first entry that fails ends the loading with 0. Entries before it keep what they have
    // loaded and created; nothing is undone here.
    if (!LoadPicturesOrFail(m.pictures)) return 0;
    if (m.create) m.create();
    // There is no null test on reset: an entry that sets resetWhenLoaded has to name one, as
    // Shells and Stone do.
    if (m.resetWhenLoaded) m.reset();
  }
  return 1;
}

// Only pictures come back here; no create or reset hook runs, so the modules' records stay as they
// were. Entries with restoresItself are left to their own drawing.
void ModulesRestoreSheets() {
  for (const GameModule& m : GameModules)
    if (!m.restoresItself) PicturesRestore(m.pictures);
}

// Unlike the restore, this takes in the entries that restore themselves as well, so the pictures
// of a screen that is showing go too.
void ModulesReleaseSheets() {
  for (const GameModule& m : GameModules) PicturesRelease(m.pictures);
}

// The core sounds come first, then for each entry its list and after that its loadSounds hook,
// which BigChicken uses instead of a list. The result is always 1, so a caller cannot learn from
// it that a sound failed to load.
int LoadAllSounds() {
  LoadCoreSounds();
  for (const GameModule& m : GameModules) {
    SoundsLoad(m.sounds);
    if (m.loadSounds) m.loadSounds();
  }
  return 1;
}

// Follows LoadAllSounds step by step, in the same order and not in reverse. A module that loads
// sounds in a hook needs a release hook too, since SoundsRelease is given only its list.
void ReleaseAllSounds() {
  ReleaseCoreSounds();
  for (const GameModule& m : GameModules) {
    SoundsRelease(m.sounds);
    if (m.releaseSounds) m.releaseSounds();
  }
}

// Runs for all groups in one pass, unlike create, which waits for its group's pictures. The five
// Backdrop entries name BackdropInit just once, in the first of them, so it runs once.
void ModulesInit() { Walk(&GameModule::init); }

// Runs the reset hooks by roundStart and not by table order. RoundOpening stands near the end of
// the table yet resets first, at 1; Trees at 4 comes before Stone at 11, although Stone stands
// above it.
void ModulesReset() {
  // The entries name their places; the round opening comes first.
  int last = 0;
  // Finds the highest place in use, 17 for Leaves, so a new entry at 18 needs no change here.
  for (const GameModule& m : GameModules)
    if (m.roundStart > last) last = m.roundStart;
  // Walks the whole table once for each place. A gap in the numbers only costs an empty walk, two
  // entries with the same place would run in table order, and a place below 1 is not reached.
  for (int place = 1; place <= last; ++place)
    for (const GameModule& m : GameModules)
      if (m.roundStart == place && m.reset) m.reset();
}

// Each hook mixes its state into the running value the caller passes in. Entries without a digest,
// such as FlySwarm, add nothing, so a difference in their records alone does not show in h.
void ModulesDigest(uint32_t& h) {
  for (const GameModule& m : GameModules)
    if (m.digest) m.digest(h);
}

// Runs the endRound hooks in table order and empties the text pool after them, so that a text put
// up by one of those hooks is cleared as well.
void EndRoundAll() {
  Walk(&GameModule::endRound);
  TextPoolClear();
}

namespace {
// Room for every update, drawing and step of the table.
constexpr int kMaxSteps = 160;

// The orders of a round, read once from the table: each list sorted by its
// places.
struct RoundOrders {
  // The lists hold pointers into GameModules, which lasts as long as the program, and own nothing.
  // Whole modules are kept here because update and updateAt lie in the module itself. Slots from
  // the count onwards are uninitialised, and each count has to stay within kMaxSteps; the table
  // gives 22 updates.
  const GameModule* updates[kMaxSteps];
  int updateCount = 0;
  // Holds steps and not modules, since one module may draw at several depths: Chicken has three
  // steps and Leaves two, which makes 31 in all.
  const DrawStep* draws[kMaxSteps];
  int drawCount = 0;
  // Has numbers of its own, so a module can stand elsewhere than in the round: Stone is at 4080 in
  // draws and at 4030 here.
  const DrawStep* stillWorld[kMaxSteps];
  int stillCount = 0;
  // Boat and GuardTower change places in this list. In a round the tower (3010) is drawn before
  // the boat (3020); here the boat (3010) comes first and the tower goes over it.
  const DrawStep* roundOverWorld[kMaxSteps];
  int roundOverCount = 0;
  // One module can have several shot steps with others between them: NearLeaves is at 30 and
  // FarLeaves at 70.
  const ShotStep* shots[kMaxSteps];
  int shotCount = 0;
};

// Sorts the pointers, so GameModules itself keeps its order. std::sort does not preserve the order
// of equal elements, so two steps of one list must not share a number; within each list of the
// present table all numbers differ.
template <typename T, typename Place>
void SortByPlace(T* items, int count, Place place) {
  std::sort(items, items + count, [&](const auto& a, const auto& b) { return place(a) < place(b); });
}

// Collects the steps in table order first and sorts each list afterwards. Steps with a null
// function are left out here, which is why the loops that run the lists can call without asking
// again.
RoundOrders ReadOrders() {
  RoundOrders o;
  for (const GameModule& m : GameModules) {
    if (m.update) o.updates[o.updateCount++] = &m;
    // Taken by reference because its address is kept; the address of a copy would dangle. The
    // thousands follow the layers: BackdropDraw(k) stands at (k + 1) * 1000, and what comes after
    // it lies over that layer. ChickenDraw(2) at 3060 is thus drawn over layer 2 at 3000 and under
    // layer 3 at 4000.
    for (const DrawStep& d : m.draws)
      if (d.draw) o.draws[o.drawCount++] = &d;
    if (m.stillWorld.draw) o.stillWorld[o.stillCount++] = &m.stillWorld;
    if (m.roundOverWorld.draw) o.roundOverWorld[o.roundOverCount++] = &m.roundOverWorld;
    // The test alone decides whether a step is listed, so a step that has one should name its
    // TryHit too, as those in the table do.
    for (const ShotStep& s : m.shots)
      if (s.test) o.shots[o.shotCount++] = &s;
  }
  // Puts Scarecrow (10) first, then Chicken (20) and Balloons (30), and ends with TextPool (220),
  // wherever they stand in the table.
  SortByPlace(o.updates, o.updateCount, [](const GameModule* m) { return m->updateAt; });
  SortByPlace(o.draws, o.drawCount, [](const DrawStep* d) { return d->at; });
  SortByPlace(o.stillWorld, o.stillCount, [](const DrawStep* d) { return d->at; });
  SortByPlace(o.roundOverWorld, o.roundOverCount, [](const DrawStep* d) { return d->at; });
  SortByPlace(o.shots, o.shotCount, [](const ShotStep* s) { return s->at; });
  // Returning by value is harmless: the pointers lead into the table and not into o itself.
  return o;
}

// The lists are built at the first call, not at program start, and shared by every later call. The
// table is const, so they cannot fall behind it; a changed number takes effect with the next start
// of the program.
const RoundOrders& Orders() {
  static const RoundOrders orders = ReadOrders();
  return orders;
}
}  // namespace

// The hooks get no time argument. FlySwarmUpdate, for one, reads FrameDelta, so RoundFrame sets it
// before it calls this.
void ModulesUpdate() {
  const RoundOrders& o = Orders();
  for (int i = 0; i < o.updateCount; ++i) o.updates[i]->update();
}

// Many steps ignore target: FlySwarmDraw, for example, goes straight to DisplayBackBuffer(). The
// caller therefore has to pass the back buffer, as RoundFrame does, or the picture would be split
// between two surfaces.
void ModulesDraw(Surface* target) {
  const RoundOrders& o = Orders();
  for (int i = 0; i < o.drawCount; ++i) o.draws[i]->draw(target);
}

// Here every step is handed target and none drops it in a wrapper, so OpeningFrame can compose the
// world on the opening's surface instead of the back buffer. A module added to this list has to
// draw onto the surface it is given.
void ModulesDrawStillWorld(Surface* target) {
  const RoundOrders& o = Orders();
  for (int i = 0; i < o.stillCount; ++i) o.stillWorld[i]->draw(target);
}

// Holds only the five layers, the big tree, the boat, the guard tower and the trees. Frog, Rose
// and Stone have a step in the still world but none here, so they are absent from this picture.
void ModulesDrawRoundOverWorld(Surface* target) {
  const RoundOrders& o = Orders();
  for (int i = 0; i < o.roundOverCount; ++i) o.roundOverWorld[i]->draw(target);
}

// The chain points into the static lists, so it stays valid and the caller must not free it. It
// runs from Foreground (10) to Church (260) and is not simply the drawing order reversed: Balloons
// are drawn at 3050, beneath layer 3 at 4000, yet stand at 150 in the chain, ahead of Layer3 at
// 160. Moving a module in depth may therefore need both numbers changed.
ShotChain ModulesShotChain() {
  const RoundOrders& o = Orders();
  return {o.shots, o.shotCount};
}
