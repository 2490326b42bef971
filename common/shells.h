// The shotgun's shells: a row of upright shells at the lower right, one
// thrown out tumbling for each shot, reloaded all at once when the gun is
// empty. They turn golden once the last stone has been shot.
#pragma once

#include <cstdint>

#include "gfx/pictures.h"

// Shells the gun holds: 8 at a round start, 10 once the trees are bare.
extern int ShellCapacity;
// Shells fired since the last reload.
extern int ShellsUsed;

extern const PictureList ShellsPictures;
void ShellsCreate();
void ShellsLoadSounds();
void ShellsReleaseSounds();

void ShellsSetCapacity(int capacity);
// Where the upright row of the whole magazine stands on the screen.
Rect ShellsRowArea();
// Round start: a full, upright row.
void ShellsReset();
// Program start: no row yet and the small magazine; the sheet and the sound
// stay with their loaders.
void ShellsInit();
// Throws out the next shell.
void ShellsEject();
// Right button: reloads the whole row, only when the gun is empty.
void ShellsReload();
// The golden shells (the stones' reward) and whether they are on.
void ShellsSetGolden();
int ShellsGolden();
void ShellsUpdate();
void ShellsDraw();

// What a test needs to see of one shell record.
struct ShellView {
  int x;
  int y;
  int frame;
  bool golden;
  bool ejecting;
};
ShellView ShellAt(int index);
// Mixes the magazine and every shell into a digest of the game's state.
void ShellsDigest(uint32_t& h);
