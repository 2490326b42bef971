// The lifecycle of every module that owns pictures or sounds, in one table.
//
// Each module has one entry: its name, its pictures and resource group, its
// sounds and its hooks. Loading a group, restoring after a lost display,
// releasing at teardown, loading and releasing every sound, the program
// start, the round start and the end of a round all walk the table. What a
// module does inside a round (its update, its drawing between the layers,
// its place in the shot chain) stays explicit code in the round frame and
// the shot resolver, and the order of a round start is a list of its own.
#pragma once

#include <cstdint>

#include "gfx/pictures.h"

struct GameModule {
  const char* name;
  // The resource group (0 … 20) that loads its pictures and then makes its
  // records with `create`; -1 for pictures a screen loads when it is entered.
  int group = -1;
  PictureList pictures = {};
  // The full-screen pictures of the boss key, the advert and the loading
  // screen restore themselves when they are drawn; the restore-all step
  // passes them by.
  bool restoresItself = false;
  void (*create)() = nullptr;
  // Sounds: opened with all sounds, closed at teardown.
  void (*loadSounds)() = nullptr;
  void (*releaseSounds)() = nullptr;
  // Program start, before any group loads: the records as a first start
  // finds them (what the recorded rounds' checksums read while the game
  // loads). A new game in the same process starts from here too.
  void (*init)() = nullptr;
  // Round start, and the end of a round (sounds stopped, instances hidden).
  void (*reset)() = nullptr;
  void (*endRound)() = nullptr;
  // Mixes the module's records into the digest of the game's state.
  void (*digest)(uint32_t& h) = nullptr;
};

extern const GameModule GameModules[];
extern const int GameModuleCount;

// Hands the display its restore and release steps and the targets their
// calls on the set pieces (once, at start-up).
void ModulesConnect();
// Loads a list of pictures; when one cannot be loaded, says which on stderr,
// takes the display's failure path (the box, the window closed) and gives 0.
int LoadPicturesOrFail(PictureList pictures);
// Loads a resource group: the pictures of each of its modules, in the
// table's order, each followed by its records. 0 after the first picture
// that cannot be loaded (the program then ends); 1 otherwise.
int ModulesLoadGroup(int group);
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
// start (kRoundStartOrder names the modules).
void ModulesReset();
extern const char* const kRoundStartOrder[];
extern const int kRoundStartCount;
// The end of a round: every module's end, then the bonus texts go.
void EndRoundAll();
// Every module's records mixed into h, in the table's order.
void ModulesDigest(uint32_t& h);
