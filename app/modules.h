// Every module that owns pictures, sounds or records, in one table: the only
// place where a module joins the game.
//
// Each module has one entry: its name, its pictures and resource group, its
// sounds, its hooks (each a moment of the game) and its places in the
// orders of a round: its update, its drawing between the world layers, its
// steps of the shot chain, its place in a round start and in the still
// worlds of the round's opening and of the round-over screen. Loading a
// group, restoring after a lost display, releasing at teardown, loading and
// releasing every sound, the program start, the round, the end of a round
// and the digest of the game's state all walk the table.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/target.h"
#include "gfx/pictures.h"
#include "platform/display.h"

// The resource groups, loaded one per frame of the loading screen in this
// order.
enum class ResourceGroup : int {
  kWhenShown = -1,  // pictures a screen loads when it is entered
  kWorldLayer0 = 0,
  kWorldLayer1,
  kWorldLayer2,
  kWorldLayer3,
  kWorldLayer4,
  kChickens,
  kRound,  // the round opening, the title, the farewell, the crosshair, shells, stones, trees, spider
  kWoods,  // the big tree and the leaves
  kVillage,
  kFrog,
  kGuardTower,
  kRose,
  kBalloons,
  kNothing,
  kScarecrow,
  kLake,  // the boat and the flies
  kTexts,
  kSky,
  kHiddenChickens,  // the big chickens and the hiding chicken
  kSounds,          // every sound
  kRewards,         // the high flyer, the special chicken and the score screen
};

// A drawing at its place in a frame: every drawing of a frame has a place of
// its own, the world layers at 1000 (layer 0, the farthest) to 5000 (layer
// 4, the nearest), what stands in front of a layer between its place and the
// next layer's; the nearer, the later.
struct DrawStep {
  int at = 0;
  void (*draw)(Surface* target) = nullptr;
};
// One step of the shot chain: its name, its test, which only looks, and the
// test followed by the hit; whether a hit there counts for the streak
// bonuses; its place in the chain, the nearest first.
struct ShotStep {
  const char* name = nullptr;
  ShotTest (*test)(int x, int y) = nullptr;
  ShotTaken (*tryHit)(int x, int y) = nullptr;
  bool streak = false;
  int at = 0;
};
constexpr int kModuleDraws = 3;
constexpr int kModuleShots = 3;

struct GameModule {
  const char* name;
  ResourceGroup group = ResourceGroup::kWhenShown;
  PictureList pictures = {};
  // The full-screen pictures of the boss key, the advert and the loading
  // screen restore themselves when they are drawn; the restore-all step
  // passes them by.
  bool restoresItself = false;
  // Opened with all sounds, closed at teardown.
  SoundList sounds = {};
  // A module that makes more of its players than it opens (the big
  // chickens' copies) opens and closes them itself.
  void (*loadSounds)() = nullptr;
  void (*releaseSounds)() = nullptr;
  // Program start, before any group loads: the records as a first start
  // finds them (what the recorded rounds' checksums read while the game
  // loads). A new game in the same process starts from here too.
  void (*init)() = nullptr;
  // When its group has loaded its pictures: what a module can only make
  // then (random places drawn in the loading's order, what the pictures
  // tell). A module whose records stand at loading as at a round start
  // (the stones scatter, the shells stand in their row) runs its round
  // start there instead.
  void (*create)() = nullptr;
  bool resetWhenLoaded = false;
  // Round start, at its place in the order of a round start (`roundStart`,
  // 1 first): the order matters, since the trees place their hidden
  // branches with random numbers before the stones seed the generator.
  void (*reset)() = nullptr;
  int roundStart = 0;
  // The round's frame: its update at its place in the order of the updates
  // (10, 20, ...), its drawings (a module living in several layers draws at
  // several places), its steps of the shot chain.
  void (*update)() = nullptr;
  int updateAt = 0;
  DrawStep draws[kModuleDraws] = {};
  // The still world the round's opening lifts over the title, and the one
  // behind the round-over screen's stripes.
  DrawStep stillWorld = {};
  DrawStep roundOverWorld = {};
  ShotStep shots[kModuleShots] = {};
  // The end of a round (sounds stopped, instances hidden).
  void (*endRound)() = nullptr;
  // Mixes the module's records into the digest of the game's state.
  void (*digest)(uint32_t& h) = nullptr;
};

extern const GameModule GameModules[];
extern const int GameModuleCount;

// Hands the display its restore and release steps (once, at start-up).
void ModulesConnect();
// Loads a list of pictures; when one cannot be loaded, says which on stderr,
// takes the display's failure path (the box, the window closed) and gives 0.
int LoadPicturesOrFail(PictureList pictures);
// Loads a resource group: the pictures of each of its modules, in the
// table's order, each followed by its records. 0 after the first picture
// that cannot be loaded (the program then ends); 1 otherwise.
int ModulesLoadGroup(ResourceGroup group);
// After a lost display: every module's pictures, in the table's order.
void ModulesRestoreSheets();
// Teardown: every module's pictures.
void ModulesReleaseSheets();
// One loading step: the core's sounds, then every module's. Returns 1.
int LoadAllSounds();
// Closes and deletes every player, the core's and the modules'.
void ReleaseAllSounds();
// Program start: every module's records as a first start finds them.
void ModulesInit();
// A new round: every module's round-start state, in the order of a round
// start.
void ModulesReset();
// The end of a round: every module's end, then the bonus texts go.
void EndRoundAll();
// The round's updates, in their order.
void ModulesUpdate();
// The round's drawing onto `target`: the world layers from far to near, what
// stands in front of each between them, the magazine and the texts last.
void ModulesDraw(Surface* target);
// The round opening's still world, and the one behind the round-over screen.
void ModulesDrawStillWorld(Surface* target);
void ModulesDrawRoundOverWorld(Surface* target);
// The shot chain, nearest first.
struct ShotChain {
  const ShotStep* const* steps;
  int count;
};
ShotChain ModulesShotChain();
// Every module's records mixed into h, in the table's order.
void ModulesDigest(uint32_t& h);
