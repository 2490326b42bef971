// The big tree in the middle distance: cover, not a target. It stands over
// the layer-3 picture and under everything else of that depth; a shot that
// meets its leaves, branches or trunk is stopped there without points, sound
// or animation, while a shot through a gap between its branches flies on.
// The hiding chicken peeks out beside its trunk, and the special chicken
// nests on its right-hand branch.
#pragma once

#include "common/target.h"
#include "gfx/pictures.h"
#include "platform/display.h"

struct BigTreeState {
  int x;  // world x in layer 3 of the picture's corner
  int y;  // screen y
  int layer;
};

extern BigTreeState BigTree;

extern const PictureList BigTreePictures;
void BigTreeInit();
// Draws the tree onto the back buffer, or onto the round opening's still
// world (while the game is active).
void BigTreeDraw(Surface* target);
// A shot on an opaque pixel of the tree is taken: the tree stops it, and
// nothing else happens.
ShotTest BigTreeTest(int x, int y);
ShotTaken BigTreeTryHit(int x, int y);
