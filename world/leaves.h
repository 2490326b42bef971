// Autumn leaves spinning down through the middle distance (layer 3). They
// fall when a tree is shot and, once ten have been shot in a round, now and
// then by themselves. Each leaf is worth 1 point and bursts when hit. One
// special leaf hangs still at the far right end of the world, worth 50. The
// leaves count for both hidden modes. Two groups are drawn and tested at two
// places of the layer order, so that some fall behind the layer-3 picture
// and some in front of it. Leaves make no sound.
#pragma once

#include <cstdint>

#include "common/target.h"
#include "gfx/pictures.h"

enum class LeafPhase { kFalling = 0, kBursting = 1, kInactive = 2, kHanging = 3 };
constexpr int kLeafCount = 50;
// The special leaf follows the ordinary ones.
constexpr int kSpecialLeaf = kLeafCount;
// Hit leaves (in the seek tally) from which the leaves fall by themselves.
constexpr int kLeavesFallOnTheirOwn = 10;

struct LeavesState {
  double x;  // world x in layer 3 of the cell's corner
  double y;
  int layer;
  int frame;
  LeafPhase phase;
  int group;  // 0 behind the layer-3 picture, 1 in front of it
  int frameTime;
  ScorePopup popup;
  int driftX;     // pixels per 40 ms to the right
  int fallSpeed;  // pixels per 40 ms downwards
  int points;
};

extern LeavesState Leaves[kLeafCount + 1];

extern const PictureList LeavesPictures;
// Round start: no leaf falling, the special leaf hanging again.
void LeavesReset();
void LeavesInit();
// One to three inactive leaves start falling from above the screen, up to
// 100 pixels right of world x (layer 3).
void LeavesDrop(int x);
void LeavesUpdate();
// The leaves of one group; group 0 also draws the special leaf.
void LeavesDraw(int group);
// The leaves of one group, the last first, then the special leaf.
ShotTest LeavesTest(int x, int y, int group);
ShotTaken LeavesTryHit(int x, int y, int group);
void LeavesDigest(uint32_t& h);
