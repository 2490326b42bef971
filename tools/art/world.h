// The landscape's shared geometry: where each world layer's ground lies, and
// the pieces that a layer picture and a sprite must draw identically (the
// lake round the boat, the foot of the big tree's trunk). Sprites that stand
// in the landscape stand on these lines.
//
// Coordinates: x is a world x of the layer (the layers' pictures repeat with
// the period below), y is a screen y (the world does not scroll vertically).
#pragma once

#include <cairo.h>

#include "pipeline.h"

namespace art::world {

// Screen row of each layer picture's top edge and the width after which the
// layer's pictures repeat (first image + second image).
constexpr int kLayerTop[5] = {0, 90, 60, 280, 390};
constexpr int kLayerBottom[5] = {152, 250, 340, 480, 480};  // one past the last row
constexpr int kLayerPeriod[5] = {1920, 1920, 1920, 1920, 2560};

// Screen y of the far edge of a layer's ground at world x: the layer's
// picture is opaque from here down to its bottom (trees and bushes may rise
// above it). Layer 0 is opaque everywhere; layer 4 is the foreground band
// (tufts and flowers rise above it).
//   layer 1: 112 … 148   far farmland (the churches' naves and the house stand on it)
//   layer 2: 150 … 246   middle distance; the wooded ridge is high, the lake low
//   layer 3: 298 … 336   the near meadow; objects stand anywhere below this line
//   layer 4: 462 … 470   the foreground band; a clump of leaves carries the rose
double GroundY(int layer, double worldX);

// ---- Layer 1 ----------------------------------------------------------------
// The two churches: the steeple sprites ("CHURCH", 20 x 40) stand on naves
// drawn into the layer picture. The picture draws each tower's lower part,
// 14 px wide and centred under the steeple cell, from the cell's bottom edge
// down; the steeple cell should show a tower top whose base is that 14 px wide.
struct Point {
  double x, y;
};
constexpr Point kChurch0 = {740, 157};  // steeple 0: cell's top-left corner
constexpr Point kChurch1 = {643, 162};  // steeple 1
constexpr double kChurchTowerWidth = 14;
constexpr Colour kChurchWall = Hex(0xE8DCC4);
constexpr Colour kChurchRoof = Hex(0xA9573F);
// The house sprite ("HOUSE", 13 x 20) at (550, 221) stands on the far shore meadow.

// ---- Layer 2 ----------------------------------------------------------------
// The lake: water from the far shore at y = kLakeShoreY down to the layer's
// bottom, between kLakeLeft and kLakeRight. The boat ("BOAT", 144 x 79, cells
// wholly opaque) lies at (626, 264): paint its water with PaintLakeWater(cr,
// 626, 264, 144, 79) so the cell melts into the lake.
constexpr double kLakeLeft = 470;
constexpr double kLakeRight = 950;
constexpr double kLakeShoreY = 246;
constexpr Colour kLakeWater = Hex(0x5AA3CF);
constexpr Colour kLakeRipple = Hex(0x9CD0EA);
constexpr Colour kLakeDark = Hex(0x4A8FBD);
// Paints the lake's water as it looks at world (ox, oy) … (ox + w, oy + h) of
// layer 2, onto cr with (ox, oy) at cr's origin. Flat water with deterministic
// ripples, the same wherever it is painted.
void PaintLakeWater(cairo_t* cr, double ox, double oy, double w, double h);
// Guard tower ("TOWER") at (252, 158): its feet on the slope at y ~ 258.
// Scarecrow cross at (1950, 220) = picture x 30 of the repeat: feet at ~ 270, in the wheat.

// ---- Layer 3 ----------------------------------------------------------------
// The big tree ("BIGTREE", 634 x 280 at (1075, 0)) ends at the layer picture's
// top row (y 280); the picture carries the trunk on down to its roots. Both
// draw the trunk with DrawBigTreeTrunk, so it joins without a step: the trunk
// stands at kBigTreeTrunkX (centre), kBigTreeTrunkWidth wide at y 280, rising
// from roots at y ~ 332.
constexpr double kBigTreeTrunkX = 1365;
constexpr double kBigTreeTrunkWidth = 64;
constexpr Colour kBark = Hex(0x7A5534);
constexpr Colour kBarkShade = Hex(0x5A3C24);
constexpr Colour kBarkLight = Hex(0x9C7248);
// Draws the trunk from y = top down to its roots, in layer-3 world
// coordinates with (ox, oy) at cr's origin (top must be < 280 to be seen in the sprite).
void DrawBigTreeTrunk(cairo_t* cr, double ox, double oy, double top);

// Two trees ("TREE1" trunk 97 x 352 at x 153 and 2073, y 0): both stand at
// picture x 153 of the layer-3 picture (2073 is the repeat), roots at y ~ 350.
// Frog at (440, 323): sits on the meadow at y ~ 400.

// ---- Layer 4 ----------------------------------------------------------------
// The rose ("ROSE", 18 x 26 at (497, 396)) is drawn before layer 4: its stem
// goes into a clump of leaves whose top is at y ~ 417 between x 468 and 548.
constexpr double kRoseMoundLeft = 468;
constexpr double kRoseMoundRight = 548;
constexpr double kRoseMoundTop = 417;

}  // namespace art::world
