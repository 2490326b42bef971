// The one bitmap font of the game: six sheets of glyphs 30 × 50 stacked
// vertically, together covering printable ASCII, and a seventh with the
// Latin-1 letters a name may hold (so a name shows as it was typed); drawing
// one glyph at a screen point; and the two counters of the round, the time
// left at the top left and the score at the top right.
#pragma once

#include <cstdint>

#include "gfx/pictures.h"
#include "platform/display.h"

constexpr int kFontClassCount = 7;
// The glyph cell of every font sheet.
constexpr int kGlyphWidth = 30;
constexpr int kGlyphHeight = 50;
// The HUD digits' own cell (the same size).
constexpr int kHudDigitWidth = 30;
constexpr int kHudDigitHeight = 50;
// The font class of the digit sheet "DIGITS".
constexpr int kDigitFontClass = 1;
// The font class of the Latin-1 letters, "CHAR6".
constexpr int kLetterFontClass = 6;

// One drawable glyph: texts and score popups are made of these.
struct TextGlyph {
  double x = 0;         // screen x of the left edge
  double y = 0;         // screen y of the top edge
  int glyphIndex = -1;  // cell in its sheet; negative = not drawn
  int fontClass = 0;    // which sheet: 0 "CHAR1", 1 "DIGITS", 2 "CHAR2" … 5 "CHAR5", 6 "CHAR6"
  int character = 0;    // the character code
};

// One cell of a HUD counter.
struct HudDigit {
  int x = 0;
  int y = 0;
  int digit = -1;  // glyph of "DIGITS"; negative = not drawn
  int fontClass = kDigitFontClass;
};

// Cells of the time counter: minutes, colon, tens of seconds, seconds.
constexpr int kHudTimeCells = 4;
// Cells of the score counter, units rightmost at x = 585. Four cover 0 … 9999;
// larger scores grow to the left, one cell per digit (a 32-bit score has at
// most ten digits, and a minus sign would take one more).
constexpr int kHudScoreCells = 11;

// The seven sheets, keyed with ColorKey; the program loads them with the
// other lists and names the first one that cannot be loaded.
extern const PictureList HudFontPictures;
// Places the cells of the two HUD counters.
void HudFontCreate();
// The sheet of a font class, none before loading.
Surface* HudFontSheet(int fontClass);

// The sheet (0 … 6) and the cell of a character, taken as a signed 8-bit
// value. The Latin-1 letters (negative values) are in sheet 6; characters
// outside the sheets give cells outside them, which draw nothing.
int FontClass(int character);
int GlyphIndex(int character);
// The "DIGITS" cell of a HUD character: 11 for "-", else character − "0"
// (so ":" is 10).
int HudDigitOf(int character);

// Draws one glyph onto the back buffer (while the game is active), cut at the
// top and bottom of the screen; a glyph over the left or right edge is not
// drawn.
void DrawGlyph(const TextGlyph& glyph);
// Draws one HUD cell onto the back buffer (while the game is active).
void DrawHudDigit(const HudDigit& digit);
// The time left as m:ss at the top left (90 seconds show as 1:30).
void HudDrawTime(int seconds);
// The score right-aligned at the top right, without leading zeros.
void HudDrawScore(int score);

// The cells as last set by HudDrawTime and HudDrawScore.
const HudDigit* HudTimeCells();
const HudDigit* HudScoreCells();
