// The game's hand-drawn stroke font: every letter is a few strokes on a
// 10 x 16 grid (cap height 16, x-height from 6, descenders to 21), drawn as a
// thick dark outline with a light core. The HUD glyph sheets and the titles of
// the full-screen pictures both use it. Besides printable ASCII it draws the
// Latin-1 letters (characters as Latin-1 bytes): a letter with its mark, the
// capitals shorter under theirs.
#pragma once

#include <string>

#include "pipeline.h"

namespace art {

struct TextStyle {
  double unit = 1.6;     // pixels per grid unit
  double core = 4.2;     // width of the light stroke, pixels
  double outline = 2.2;  // dark edge on each side of it, pixels
  Colour top = Hex(0xFFFFFF);
  Colour bottom = Hex(0xFFDC6A);
  Colour edge = pal::kOutline;
  double spacing = 3.0;  // grid units between letters
  double shadow = 0;     // drop shadow offset, pixels (0 = none)
};

// True if the font has strokes for character c.
bool HasGlyph(char c);
// Draws one glyph with the top-left of its 10 x 16 grid at (x, y).
void DrawGlyphStrokes(cairo_t* cr, char c, double x, double y, const TextStyle& s);
// Width in pixels of a line of text.
double TextWidth(const std::string& text, const TextStyle& s);
// Draws a line of text; (x, y) is the top-left of the first letter's grid.
void DrawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s);
void DrawTextCentred(cairo_t* cr, const std::string& text, double cx, double y, const TextStyle& s);

}  // namespace art
