// The two trees of the middle distance, built from parts the player can shoot
// off: the trunk, the crown on top of it and two leafy main branches. The parts
// are drawn at the offsets the module places them at from the tree's origin,
// so branch bases sit in the crown and the crown on the trunk.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/foliage.h"
#include "sprites/sheet.h"

namespace art {
namespace {

constexpr double kLw = 2.0;

// The trunk: roots on the meadow at the cell's bottom, a broken-off top that
// shows once the crown is gone.
void Trunk(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 36, 24);
  cairo_line_to(cr, 41, 14);
  cairo_line_to(cr, 46, 22);
  cairo_line_to(cr, 52, 10);
  cairo_line_to(cr, 57, 21);
  cairo_line_to(cr, 61, 16);
  cairo_curve_to(cr, 62, 120, 64, 240, 67, 300);
  cairo_curve_to(cr, 70, 325, 82, 338, 94, 350);
  cairo_line_to(cr, 62, 347);
  cairo_curve_to(cr, 56, 351, 42, 351, 36, 347);
  cairo_line_to(cr, 3, 350);
  cairo_curve_to(cr, 16, 338, 27, 325, 30, 300);
  cairo_curve_to(cr, 33, 240, 35, 120, 36, 24);
  cairo_close_path(cr);
  cairo_path_t* p = cairo_copy_path(cr);
  ink::FillStroke(cr, foliage::kBark, kLw);
  cairo_save(cr);
  cairo_append_path(cr, p);
  cairo_clip(cr);
  cairo_rectangle(cr, 56, 0, 60, 360);
  SetColour(cr, foliage::kBarkShade);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, 40, 360);
  SetColour(cr, foliage::kBarkLight);
  cairo_fill(cr);
  // Bark furrows.
  Random r(5);
  for (int i = 0; i < 4; ++i) {
    const double x = 40 + i * 5.5;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 20);
    for (double y = 20; y < 340; y += 14)
      cairo_line_to(cr, x + r.Range(-1.5, 1.5) + (y > 290 ? (x - 48) * (y - 290) / 40 : 0), y + 14);
    ink::Stroke(cr, Darker(foliage::kBarkShade, 0.25), 1.3);
  }
  // A knot hole.
  ink::EllipsePath(cr, 49, 210, 4, 6);
  ink::FillStroke(cr, Hex(0x3A2616), 1.5);
  cairo_restore(cr);
  cairo_append_path(cr, p);
  ink::Stroke(cr, pal::kOutline, kLw);
  cairo_path_destroy(p);
}

void Crown(cairo_t* cr) {
  // Branch stubs inside the crown, then the leaves over them.
  foliage::LeafClump(cr, 55, 62, 47, 54, 11, kLw);
}

// The left main branch: its base reaches into the crown on the right.
void LeftBranch(cairo_t* cr) {
  foliage::Limb(cr, 72, 42, 10, 14, 24, 4, -5, kLw);
  foliage::LeafClump(cr, 27, 28, 21, 20, 21, kLw);
  foliage::LeafClump(cr, 52, 22, 16, 15, 22, kLw);
}

// The right main branch: its base reaches into the crown on the left.
void RightBranch(cairo_t* cr) {
  foliage::Limb(cr, 6, 38, 11, 98, 20, 4, 6, kLw);
  foliage::LeafClump(cr, 86, 30, 27, 22, 31, kLw);
  foliage::LeafClump(cr, 48, 20, 20, 17, 32, kLw);
}

bool One(const char* name, int w, int h, void (*draw)(cairo_t*)) {
  Sheet s(w, h, w, h);
  s.Cell(0, 0, draw);
  return s.Save(name);
}

}  // namespace

ART_PICTURE(TREE1) { return One("TREE1", 97, 352, Trunk); }
ART_PICTURE(TREE2) { return One("TREE2", 110, 128, Crown); }
ART_PICTURE(BRANCH1) { return One("BRANCH1", 78, 60, LeftBranch); }
ART_PICTURE(BRANCH2) { return One("BRANCH2", 118, 58, RightBranch); }

}  // namespace art
