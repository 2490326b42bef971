// Trees drawn by the sprites: leaf clumps, limbs and the nest in the big tree.
#pragma once

#include <cairo.h>

#include "pipeline.h"

namespace art::foliage {

constexpr Colour kBark = Hex(0x7A5534);  // the landscape's bark, so trunks match
constexpr Colour kBarkShade = Hex(0x5A3C24);
constexpr Colour kBarkLight = Hex(0x9C7248);

// A cloud of leaves filling roughly the ellipse (cx, cy, rx, ry); `seed`
// varies the lumps. Outline `lw` pixels.
void LeafClump(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t seed, double lw);
// A tapering limb from (x0, y0), w0 thick, to (x1, y1), w1 thick, bowed by
// `bend` pixels to the left of its direction.
void Limb(cairo_t* cr, double x0, double y0, double w0, double x1, double y1, double w1, double bend, double lw);

// The nest in the big tree: the back half (drawn behind a sitting chicken)
// and the front rim (drawn over it). (cx, cy) is the middle of the rim.
void NestBack(cairo_t* cr, double cx, double cy, double lw);
void NestFront(cairo_t* cr, double cx, double cy, double lw);

// The big tree (layer 3, picture corner at (1075, 0)) and what lives in it,
// in layer-3 world coordinates. The right limb's top edge is level at
// kLimbTopY: the hiding chicken rises from behind it and the nest sits on it.
constexpr double kBigTreeX = 1075, kBigTreeY = 0;
constexpr double kLimbTopY = 203;
constexpr double kLimbLeft = 1372, kLimbRight = 1660;
constexpr double kNestX = 1551.5, kNestY = 188;     // middle of the nest's rim
constexpr double kSpecialX = 1498, kSpecialY = 86;  // the special chicken's cells
constexpr double kHidingX = 1390, kHidingY = 100;   // the hiding chicken's cells
constexpr double kSpiderThreadX = 1243;             // the spider's thread

}  // namespace art::foliage
