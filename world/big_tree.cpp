/*
 * Draws one fixed picture in layer 3 and stops shots by its pixels; testing and hitting change no
 * state, so both give the same answer.
 */
#include "world/big_tree.h"

#include "common/target.h"
#include "gfx/display.h"
#include "gfx/pictures.h"

// Repeats the kX, kY and kLayer values that BigTreeInit restores, so a change must be made in both
// places.
BigTreeState BigTree = {1075, 0, 3};

namespace {
constexpr int kX = 1075;
constexpr int kY = 0;
constexpr int kLayer = 3;
constexpr int kWidth = 634;
constexpr int kHeight = 280;

Picture pictures[] = {{"BIGTREE", PictureKind::kBitmap, nullptr, kWidth, kHeight}};
SheetCells Cells() { return {pictures[0].surface, kWidth, kHeight}; }
}  // namespace

const PictureList BigTreePictures = pictures;

void BigTreeInit() { BigTree = {kX, kY, kLayer}; }

void BigTreeDraw(Surface* target) {
  if (!AppActive || !target) return;
  WorldBlitTo(target, Cells(), 0, 0, BigTree.x, BigTree.y, BigTree.layer);
}

ShotTest BigTreeTest(int x, int y) {
  return PixelHit(Cells(), 0, BigTree.x, BigTree.y, BigTree.layer, x, y) ? ShotTaking(0) : ShotTest{};
}

ShotTaken BigTreeTryHit(int x, int y) { return BigTreeTest(x, y).taken; }
