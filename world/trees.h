// The two trees of the middle distance (layer 3), one near each end of the
// landscape. Each is built from a trunk, a crown, two main branches and
// three hidden extra branches. Shots at a tree score nothing but change the
// landscape: every shot throws splinters and, while the crown is up, shakes
// leaves loose; a shot main branch breaks off, drifts, falls and lands with
// a thud. With all four main branches down the gun holds 10 shells and the
// crowns can be felled: ten hits break one off with its extra branches and
// send the high flyer tumbling; with both crowns down the special chicken
// moves into the big tree's nest.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/particles.h"
#include "common/target.h"
#include "gfx/pictures.h"
#include "platform/display.h"

constexpr int kTreeTrunk = 0;
constexpr int kTreeCrown = 1;
constexpr int kTreeLeftBranch = 2;
constexpr int kTreeRightBranch = 3;
constexpr int kTreeFirstExtra = 4;
constexpr int kTreeSheetTrunk = 0;
constexpr int kTreeSheetCrown = 1;
constexpr int kTreeSheetBranch1 = 2;
constexpr int kTreeSheetBranch2 = 3;
constexpr int kTreeCount = 2;
constexpr int kTreeParts = 7;
constexpr int kTreeSplinters = 80;
// Counted hits that break a crown, once every main branch is down.
constexpr int kCrownHits = 10;

struct TreePartState {
  double x;  // the corner's offset from the tree's origin
  double y;
  int sheet;
  bool falling;  // 1 once broken off, until the next round
  int layer;
  int fallFrames;  // updates since the fall began, -1 before
  int fallTime;    // milliseconds since the fall began
  bool visible;
  int hits;
  int owner;  // the tree's index
  double vx;  // pixels per 40 ms while falling
  double vy;
};

struct TreeState {
  TreePartState parts[kTreeParts];
  // Kinds 1 to 3, drawn at loading for the whole game.
  ParticleState splinters[kTreeSplinters];
  int x;  // world x in layer 3 of the origin
  int y;
  int layer;
  int hitX;  // the last hit, from the origin
  int hitY;
};

extern TreeState Trees[kTreeCount];

extern const PictureList TreesPictures;
extern const SoundList TreesSounds;
// The trees with their parts and their splinters.
void TreesCreate();
// All three sounds or none.
// Round start: every part back on, the extra branches in new hidden places;
// splinters in flight keep flying.
void TreesReset();
void TreesInit();
void TreesUpdate();
// Every visible part, each tree's splinters after it, onto the back buffer;
// onto the round opening's still world (`target`) the parts only.
void TreesDraw(Surface* target);
// The trunk, crown and main branches still on; the shot is taken by the
// first part hit, whatever its reaction. The record is tree ×
// kTreeFirstExtra + part (the main parts come first).
ShotTest TreesTest(int x, int y);
ShotTaken TreesTryHit(int x, int y);
// 1 when both main branches of both trees have broken off (the frog asks too).
int TreesAllBranchesDown();
void TreesDigest(uint32_t& h);
