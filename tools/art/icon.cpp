// The window icon: a chicken's head in a crosshair.
#include "pipeline.h"

namespace art {

ART_PICTURE(ICON) {
  Canvas c = CanvasCreate(32, 32);
  cairo_t* cr = c.cr;
  // Round badge
  Ellipse(cr, 16, 16, 15, 15);
  OutlinedPath(cr, Hex(0x8CCBEE), pal::kOutline, 1.5);
  // Head
  Ellipse(cr, 15, 18, 8, 8.5);
  OutlinedPath(cr, Hex(0xB5562A), pal::kOutline, 1.2);
  // Comb: three round bumps.
  cairo_move_to(cr, 9.5, 12);
  cairo_curve_to(cr, 7, 8, 10.5, 6, 12, 8.5);
  cairo_curve_to(cr, 12, 5, 16, 5, 16, 8.5);
  cairo_curve_to(cr, 17.5, 6, 21, 7.5, 19.5, 11.5);
  cairo_close_path(cr);
  OutlinedPath(cr, pal::kRed, pal::kOutline, 1.0);
  // Beak
  cairo_move_to(cr, 22, 16);
  cairo_line_to(cr, 28, 18.5);
  cairo_line_to(cr, 22, 21);
  cairo_close_path(cr);
  OutlinedPath(cr, pal::kYellow, pal::kOutline, 1.0);
  // Eye
  Ellipse(cr, 17.5, 16, 3, 3.2);
  OutlinedPath(cr, pal::kWhite, pal::kOutline, 0.8);
  Ellipse(cr, 18.3, 16.3, 1.3, 1.5);
  FillPath(cr, pal::kBlack);
  // Crosshair
  SetColour(cr, Hex(0xE02020));
  cairo_set_line_width(cr, 1.4);
  Ellipse(cr, 16, 16, 12.5, 12.5);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2.0);
  for (int i = 0; i < 4; ++i) {
    const double dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    cairo_move_to(cr, 16 + dx[i] * 10.5, 16 + dy[i] * 10.5);
    cairo_line_to(cr, 16 + dx[i] * 15.5, 16 + dy[i] * 15.5);
  }
  cairo_stroke(cr);
  const bool ok = SaveIconBmp(c, "ICON");
  CanvasDestroy(c);
  return ok;
}

}  // namespace art
