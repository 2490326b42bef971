// The two far church steeples (standing on the towers the landscape draws
// under them) and the tiny far house, in the soft outlines and haze of the
// far farmland.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/sheet.h"
#include "world.h"

namespace art {
namespace {

constexpr Colour kEdge = Hex(0x6C8A66);  // the far farmland's outline colour
constexpr Colour kAir = Hex(0xCFE4EE);
constexpr double kHaze = 0.22;
constexpr double kLw = 1.0;

// A steeple over the 14-pixel tower the picture carries on from the cell's
// bottom edge: `body` rows of tower, a belfry, a spire up to `apex`.
void Steeple(cairo_t* cr, double bodyTop, double apex, bool flag) {
  const double tw = world::kChurchTowerWidth, x0 = 10 - tw / 2;
  const Colour wall = Lighter(world::kChurchWall, 0.1);
  cairo_rectangle(cr, x0, bodyTop, tw, 41 - bodyTop);
  OutlinedPath(cr, wall, kEdge, kLw);
  cairo_rectangle(cr, 11, bodyTop + 0.5, tw / 2 - 1.5, 40 - bodyTop);
  FillPath(cr, Darker(world::kChurchWall, 0.08));
  // Belfry opening and a cornice.
  RoundedRect(cr, 8, bodyTop + 3, 4, 7, 2);
  FillPath(cr, Hex(0x6C5A4A));
  cairo_rectangle(cr, x0 - 1, bodyTop - 1, tw + 2, 2);
  OutlinedPath(cr, wall, kEdge, kLw);
  // The spire.
  cairo_new_path(cr);
  cairo_move_to(cr, x0 - 1, bodyTop - 1);
  cairo_line_to(cr, 10, apex);
  cairo_line_to(cr, x0 + tw + 1, bodyTop - 1);
  cairo_close_path(cr);
  OutlinedPath(cr, world::kChurchRoof, kEdge, kLw);
  cairo_new_path(cr);
  cairo_move_to(cr, 10, apex + 1);
  cairo_line_to(cr, x0 + tw, bodyTop - 1.5);
  cairo_line_to(cr, 10.5, bodyTop - 1.5);
  cairo_close_path(cr);
  FillPath(cr, Darker(world::kChurchRoof, 0.2));
  // On top: a flag on a pole, or a small cross.
  cairo_new_path(cr);
  cairo_move_to(cr, 10, apex);
  cairo_line_to(cr, 10, flag ? 0.5 : apex - 6);
  if (!flag) {
    cairo_move_to(cr, 8, apex - 4);
    cairo_line_to(cr, 12, apex - 4);
  }
  SetColour(cr, Hex(0x4A4A4A));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (flag) {
    cairo_new_path(cr);
    cairo_move_to(cr, 10.5, 0.5);
    cairo_curve_to(cr, 13, 0, 15, 2, 19, 1.5);
    cairo_line_to(cr, 18, 4);
    cairo_line_to(cr, 19.5, 6.5);
    cairo_curve_to(cr, 15, 7, 13, 5.5, 10.5, 6);
    cairo_close_path(cr);
    OutlinedPath(cr, pal::kRed, kEdge, 0.8);
  }
}

void House(cairo_t* cr) {
  const Colour wall = Hex(0xEDE5D2), roof = Hex(0xC27A5E);
  cairo_rectangle(cr, 8, 1, 2.5, 6);
  OutlinedPath(cr, Hex(0x9A6A5A), kEdge, 0.8);
  cairo_rectangle(cr, 1.5, 10, 10, 9.5);
  OutlinedPath(cr, wall, kEdge, kLw);
  cairo_rectangle(cr, 7.5, 10.5, 3.5, 8.5);
  FillPath(cr, Darker(wall, 0.1));
  cairo_new_path(cr);
  cairo_move_to(cr, 0.5, 10.5);
  cairo_line_to(cr, 6.5, 3);
  cairo_line_to(cr, 12.5, 10.5);
  cairo_close_path(cr);
  OutlinedPath(cr, roof, kEdge, kLw);
  cairo_rectangle(cr, 5, 14, 2.5, 5.5);
  FillPath(cr, Hex(0x6C5A4A));
  cairo_rectangle(cr, 8.5, 12.5, 2, 2);
  FillPath(cr, Hex(0x7C8AA0));
  cairo_rectangle(cr, 2.5, 12.5, 2, 2);
  FillPath(cr, Hex(0x7C8AA0));
}

}  // namespace

ART_PICTURE(CHURCH) {
  Sheet s(20, 80, 20, 40);
  s.Cell(0, 0, [](cairo_t* cr) { Steeple(cr, 21, 7, true); });
  s.Cell(0, 1, [](cairo_t* cr) { Steeple(cr, 27, 14, false); });
  s.Haze(kAir, kHaze);
  return s.Save("CHURCH", kEdge);
}

ART_PICTURE(HOUSE) {
  Sheet s(13, 20, 13, 20);
  s.Cell(0, 0, House);
  s.Haze(kAir, kHaze);
  return s.Save("HOUSE", kEdge);
}

}  // namespace art
