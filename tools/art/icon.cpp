// The icon: a chicken's head in a crosshair. The window icon is drawn at
// 32 × 32; the desktop's icons at 48, 128 and 256 pixels and the browser
// version's at 192 and 512 are the same drawing, with outlines that grow less
// than the picture so they stay crisp.
#include "pipeline.h"

namespace art {
namespace {

// Draws the icon on a 32-unit square; `line` scales every outline.
void DrawIcon(cairo_t* cr, double line) {
  // Round badge
  Ellipse(cr, 16, 16, 15, 15);
  OutlinedPath(cr, Hex(0x8CCBEE), pal::kOutline, 1.5 * line);
  // Head
  Ellipse(cr, 15, 18, 8, 8.5);
  OutlinedPath(cr, Hex(0xB5562A), pal::kOutline, 1.2 * line);
  // Comb: three round bumps.
  cairo_move_to(cr, 9.5, 12);
  cairo_curve_to(cr, 7, 8, 10.5, 6, 12, 8.5);
  cairo_curve_to(cr, 12, 5, 16, 5, 16, 8.5);
  cairo_curve_to(cr, 17.5, 6, 21, 7.5, 19.5, 11.5);
  cairo_close_path(cr);
  OutlinedPath(cr, pal::kRed, pal::kOutline, 1.0 * line);
  // Beak
  cairo_move_to(cr, 22, 16);
  cairo_line_to(cr, 28, 18.5);
  cairo_line_to(cr, 22, 21);
  cairo_close_path(cr);
  OutlinedPath(cr, pal::kYellow, pal::kOutline, 1.0 * line);
  // Eye
  Ellipse(cr, 17.5, 16, 3, 3.2);
  OutlinedPath(cr, pal::kWhite, pal::kOutline, 0.8 * line);
  Ellipse(cr, 18.3, 16.3, 1.3, 1.5);
  FillPath(cr, pal::kBlack);
  // Crosshair
  SetColour(cr, Hex(0xE02020));
  cairo_set_line_width(cr, 1.4 * line);
  Ellipse(cr, 16, 16, 12.5, 12.5);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2.0 * line);
  for (int i = 0; i < 4; ++i) {
    const double dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    cairo_move_to(cr, 16 + dx[i] * 10.5, 16 + dy[i] * 10.5);
    cairo_line_to(cr, 16 + dx[i] * 15.5, 16 + dy[i] * 15.5);
  }
  cairo_stroke(cr);
}

// <out>/icons/talmirex-SIZE.png for the desktop.
bool DesktopIcon(int size, double line) {
  Canvas c = CanvasCreate(size, size);
  cairo_scale(c.cr, size / 32.0, size / 32.0);
  DrawIcon(c.cr, line);
  const bool ok = SavePng(c, OutputDir() + "/icons/talmirex-" + std::to_string(size) + ".png");
  CanvasDestroy(c);
  return ok;
}

}  // namespace

ART_PICTURE(ICON) {
  Canvas c = CanvasCreate(32, 32);
  DrawIcon(c.cr, 1.0);
  const bool ok = SaveIconBmp(c, "ICON");
  CanvasDestroy(c);
  return ok;
}

ART_PICTURE(ICON48) { return DesktopIcon(48, 0.8); }
ART_PICTURE(ICON128) { return DesktopIcon(128, 0.55); }
ART_PICTURE(ICON256) { return DesktopIcon(256, 0.45); }
ART_PICTURE(ICON192) { return DesktopIcon(192, 0.5); }
ART_PICTURE(ICON512) { return DesktopIcon(512, 0.4); }

}  // namespace art
