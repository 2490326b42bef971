// Small helpers for laying out sprite sheets: one canvas, cells drawn one at
// a time with the cell's top-left corner as the origin and the cell as clip.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "pipeline.h"

namespace art {

struct Sheet {
  Canvas canvas;
  int cellW, cellH;
  Sheet(int w, int h, int cw, int ch) : canvas(CanvasCreate(w, h)), cellW(cw), cellH(ch) {}
  ~Sheet() { CanvasDestroy(canvas); }
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  // Draws into cell (col, row): origin at its corner, clipped to it.
  void Cell(int col, int row, const std::function<void(cairo_t*)>& draw) {
    cairo_t* cr = canvas.cr;
    cairo_save(cr);
    cairo_translate(cr, col * cellW, row * cellH);
    cairo_rectangle(cr, 0, 0, cellW, cellH);
    cairo_clip(cr);
    cairo_new_path(cr);
    draw(cr);
    cairo_restore(cr);
  }
  // Copies one cell to another.
  void CopyCell(int fromCol, int fromRow, int toCol, int toRow);
  // Saves as the keyed 8-bit bitmap NAME.
  bool Save(const std::string& name) { return SaveSheetBmp(canvas, name); }
  // Saves with edge pixels blended towards `fringe` (the sheet's own outline colour).
  bool Save(const std::string& name, const Colour& fringe) { return SaveSheetBmp(canvas, name, fringe); }
  // Tints everything drawn so far towards `air` by `amount`, as distance does.
  void Haze(const Colour& air, double amount);
};

}  // namespace art
