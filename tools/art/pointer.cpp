// The crosshair and the shells of the HUD.
#include <cmath>

#include "pipeline.h"

namespace art {

namespace {

void Crosshair(cairo_t* cr, double cx, double cy, const Colour& ring) {
  for (int pass = 0; pass < 2; ++pass) {
    SetColour(cr, pass == 0 ? pal::kOutline : ring);
    cairo_set_line_width(cr, pass == 0 ? 4.2 : 2.0);
    Ellipse(cr, cx, cy, 10, 10);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
      const double a = k * M_PI / 2;
      cairo_move_to(cr, cx + std::cos(a) * 5, cy + std::sin(a) * 5);
      cairo_line_to(cr, cx + std::cos(a) * 13.5, cy + std::sin(a) * 13.5);
    }
    cairo_stroke(cr);
  }
  Ellipse(cr, cx, cy, 1.6, 1.6);
  OutlinedPath(cr, ring, pal::kOutline, 1.0);
}

// A pointing glove whose fingertip is at (x, y).
void PointingHand(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1.0, 0.98);
  auto hand = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, -2.5, 2);
    cairo_curve_to(cr, -2.5, -1.5, 2.5, -1.5, 2.5, 2);  // fingertip
    cairo_line_to(cr, 2.5, 7);
    cairo_curve_to(cr, 3, 5.5, 7, 5.5, 7, 8);          // middle finger
    cairo_curve_to(cr, 7.5, 6.5, 11, 6.5, 11, 9);      // ring finger
    cairo_curve_to(cr, 11.5, 8, 14.5, 8, 14.5, 10.5);  // little finger
    cairo_line_to(cr, 14.5, 12.5);
    cairo_curve_to(cr, 14.5, 15, 12, 15.5, 10.5, 15.5);
    cairo_line_to(cr, 0, 15.5);
    cairo_curve_to(cr, -3, 15.5, -5, 13, -6.5, 10.5);  // heel of the hand
    cairo_line_to(cr, -9.5, 6.5);
    cairo_curve_to(cr, -10.5, 5, -8, 3.5, -6.5, 5);  // thumb
    cairo_line_to(cr, -2.5, 8.5);
    cairo_close_path(cr);
  };
  hand();
  OutlinedPath(cr, Hex(0xFFF8E8), pal::kOutline, 2.2);
  SetColour(cr, Hex(0xB9BEC8));
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, 2.5, 9);
  cairo_line_to(cr, 2.5, 12);
  cairo_move_to(cr, 7, 9.5);
  cairo_line_to(cr, 7, 12);
  cairo_move_to(cr, 11, 10.5);
  cairo_line_to(cr, 11, 12.5);
  cairo_stroke(cr);
  // Cuff.
  RoundedRect(cr, -4.5, 15, 17, 4.5, 1.5);
  OutlinedPath(cr, Hex(0xE8322A), pal::kOutline, 1.6);
  cairo_restore(cr);
}

// A shotgun shell, centred at (cx, cy), upright at angle 0.
void Shell(cairo_t* cr, double cx, double cy, double angle, bool golden) {
  const Colour hull = golden ? Hex(0xF2C744) : Hex(0xD8362B);
  const Colour hullShade = golden ? Hex(0xC99A22) : Hex(0xA5231B);
  const Colour hullLight = golden ? Hex(0xFFF0A8) : Hex(0xF07A66);
  const Colour brass = golden ? Hex(0xFFE27A) : Hex(0xD9B04A);
  const Colour brassShade = golden ? Hex(0xD9A830) : Hex(0xA8822C);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  const double hw = 8, top = -21, base = 10, bottom = 21;
  // Hull with a crimped, rounded top.
  auto hullPath = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, -hw, base);
    cairo_line_to(cr, -hw, top + 4);
    cairo_curve_to(cr, -hw, top, hw, top, hw, top + 4);
    cairo_line_to(cr, hw, base);
    cairo_close_path(cr);
  };
  hullPath();
  SetColour(cr, hull);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, hw * 0.35, top - 2, hw, base - top + 4);
  SetColour(cr, hullShade);
  cairo_fill(cr);
  cairo_rectangle(cr, -hw * 0.7, top + 3, 2.6, base - top - 4);
  SetColour(cr, hullLight);
  cairo_fill(cr);
  cairo_restore(cr);
  hullPath();
  SetColour(cr, pal::kOutline);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  // Crimp folds.
  SetColour(cr, hullShade);
  cairo_set_line_width(cr, 1.0);
  for (int k = -1; k <= 1; ++k) {
    cairo_move_to(cr, k * 3.5, top + 2);
    cairo_line_to(cr, k * 2.5, top + 6);
  }
  cairo_stroke(cr);
  // Brass head with its rim.
  cairo_new_path(cr);
  cairo_move_to(cr, -hw, base - 1);
  cairo_line_to(cr, hw, base - 1);
  cairo_line_to(cr, hw, bottom - 3);
  cairo_line_to(cr, hw + 1.5, bottom - 3);
  cairo_line_to(cr, hw + 1.5, bottom);
  cairo_line_to(cr, -hw - 1.5, bottom);
  cairo_line_to(cr, -hw - 1.5, bottom - 3);
  cairo_line_to(cr, -hw, bottom - 3);
  cairo_close_path(cr);
  SetColour(cr, brass);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, hw * 0.35, base - 2, hw * 2, bottom - base + 4);
  SetColour(cr, brassShade);
  cairo_fill(cr);
  cairo_rectangle(cr, -hw * 0.7, base, 2.4, bottom - base - 4);
  SetColour(cr, Lighter(brass, 0.5));
  cairo_fill(cr);
  cairo_restore(cr);
  SetColour(cr, pal::kOutline);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

// Cell 0 the crosshair, cell 1 the pointer over the title's advert button,
// cell 2 a spare crosshair; the hot spot is the middle of the cell.
ART_PICTURE(MOUSE) {
  Canvas c = CanvasCreate(32, 96);
  Crosshair(c.cr, 16, 16, Hex(0xFF3B2E));
  // The fingertip sits a little up and left of the hot spot so the whole hand fits the cell.
  PointingHand(c.cr, 15, 43.5);
  Crosshair(c.cr, 16, 80, Hex(0xFFD23A));
  const bool ok = SaveSheetBmp(c, "MOUSE");
  CanvasDestroy(c);
  return ok;
}

// Two columns of 22 cells (46 x 68): the normal shell and the golden one;
// row 0 upright in the magazine row, then the tumble of an ejected shell, two
// turns over 20 frames. Rows 20 and 21 are never shown and repeat row 0.
ART_PICTURE(BULLET) {
  constexpr int kCellW = 46, kCellH = 68, kRows = 22;
  Canvas c = CanvasCreate(2 * kCellW, kRows * kCellH);
  for (int col = 0; col < 2; ++col) {
    for (int row = 0; row < kRows; ++row) {
      const int frame = row < 20 ? row : 0;
      const double angle = frame * 2 * 2 * M_PI / 20;
      cairo_save(c.cr);
      cairo_rectangle(c.cr, col * kCellW, row * kCellH, kCellW, kCellH);
      cairo_clip(c.cr);
      Shell(c.cr, col * kCellW + kCellW / 2.0, row * kCellH + kCellH / 2.0, angle, col == 1);
      cairo_restore(c.cr);
    }
  }
  const bool ok = SaveSheetBmp(c, "BULLET");
  CanvasDestroy(c);
  return ok;
}

}  // namespace art
