#include "sprites/sheet.h"

#include "sprites/chicken_art.h"

namespace art {

void Sheet::CopyCell(int fromCol, int fromRow, int toCol, int toRow) {
  // Go through a scratch canvas so a cell may be copied within one surface.
  Canvas tmp = CanvasCreate(cellW, cellH);
  ink::Blit(canvas, fromCol * cellW, fromRow * cellH, cellW, cellH, tmp, 0, 0);
  ink::Blit(tmp, 0, 0, cellW, cellH, canvas, toCol * cellW, toRow * cellH);
  CanvasDestroy(tmp);
}

void Sheet::Haze(const Colour& air, double amount) {
  cairo_t* cr = canvas.cr;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_source_rgba(cr, air.r, air.g, air.b, amount);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace art
