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

}  // namespace art
