// The lifecycle of every module that owns pictures or sounds, in one table.
//
// Each module has one entry: its name and its hooks. The table lists the
// entries in the order their pictures are restored after a lost display;
// restoring, releasing at teardown, loading and releasing every sound, the
// program-start reset, the round-start reset and the end of a round all walk
// it. What a module does inside a round (its update, its drawing between the
// layers, its place in the shot chain) and which resource group loads it stay
// explicit code in the round frame, the shot resolver and the resource groups.
#pragma once

#include <cstdint>

struct GameModule {
  const char* name;
  // Pictures: load (with the module's resource group), restore after a lost
  // display, release at teardown. None when the module has no pictures.
  int (*loadSheets)() = nullptr;
  void (*restoreSheets)() = nullptr;
  void (*releaseSheets)() = nullptr;
  // The full-screen pictures of the boss key, the advert and the loading
  // screen restore themselves when they are drawn; the restore-all step
  // passes them by.
  bool restoresItself = false;
  // Sounds: opened with all sounds, closed at teardown.
  void (*loadSounds)() = nullptr;
  void (*releaseSounds)() = nullptr;
  // Program start: the records as a first start finds them.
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
