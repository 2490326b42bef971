// The big tree of the middle distance: cover for the hiding chicken, home of
// the special chicken's nest and the spider's thread. Drawn in layer-3 world
// coordinates, so its trunk continues the one the landscape draws below it.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/foliage.h"
#include "sprites/sheet.h"
#include "world.h"

namespace art {
namespace {

constexpr double kLw = 2.0;
using namespace foliage;

// The right limb, level on top: the hiding chicken rises from behind it and the nest sits on it.
void RightLimb(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 1345, kLimbTopY - 10);
  cairo_curve_to(cr, 1370, kLimbTopY, 1385, kLimbTopY, 1410, kLimbTopY);
  cairo_line_to(cr, kLimbRight - 16, kLimbTopY);
  cairo_curve_to(cr, kLimbRight, kLimbTopY, kLimbRight + 2, kLimbTopY + 11, kLimbRight - 14, kLimbTopY + 12);
  cairo_line_to(cr, 1410, kLimbTopY + 24);
  cairo_curve_to(cr, 1385, kLimbTopY + 26, 1370, kLimbTopY + 32, 1345, kLimbTopY + 46);
  cairo_close_path(cr);
  cairo_path_t* p = cairo_copy_path(cr);
  ink::FillStroke(cr, kBark, kLw);
  cairo_append_path(cr, p);
  ink::ShadeInside(cr, kBarkShade, 0, -9);
  cairo_append_path(cr, p);
  ink::ShadeInside(cr, kBarkLight, 0, 4);
  cairo_path_destroy(p);
  // A twig rising from it.
  Limb(cr, 1600, kLimbTopY + 2, 8, 1640, kLimbTopY - 48, 3, 4, kLw);
}

void BigTree(cairo_t* cr) {
  cairo_translate(cr, -kBigTreeX, -kBigTreeY);
  // Limbs behind the trunk, into the crown.
  Limb(cr, 1350, 205, 40, 1195, 75, 14, -18, kLw);
  Limb(cr, 1372, 175, 30, 1470, 60, 12, 10, kLw);
  Limb(cr, 1250, 128, 12, 1150, 120, 5, 6, kLw);
  RightLimb(cr);
  world::DrawBigTreeTrunk(cr, 0, 0, 90);
  // The crown: big clumps with a few smaller ones hanging lower.
  LeafClump(cr, 1180, 58, 102, 60, 101, kLw);
  LeafClump(cr, 1470, 40, 112, 46, 104, kLw);
  LeafClump(cr, 1612, 66, 94, 58, 105, kLw);
  LeafClump(cr, 1322, 44, 110, 50, 102, kLw);
  LeafClump(cr, 1372, 84, 58, 30, 103, kLw);
  LeafClump(cr, 1108, 118, 34, 30, 106, kLw);
  LeafClump(cr, kSpiderThreadX, 92, 24, 16, 107, kLw);  // the spider's thread hangs from here
  LeafClump(cr, 1672, 128, 34, 26, 108, kLw);
  LeafClump(cr, 1636, 168, 26, 20, 109, kLw);
  // The nest on the right limb.
  NestBack(cr, kNestX, kNestY, 1.6);
  NestFront(cr, kNestX, kNestY, 1.6);
}

}  // namespace

ART_PICTURE(BIGTREE) {
  Sheet s(634, 280, 634, 280);
  s.Cell(0, 0, BigTree);
  return s.Save("BIGTREE");
}

}  // namespace art
