#include "gfx/hud_font.h"

#include <array>

#include "gfx/display.h"
#include "gfx/pictures.h"

namespace {
// One sheet per font class.
Picture sheets[kFontClassCount] = {{"CHAR1", PictureKind::kBitmap}, {"DIGITS", PictureKind::kBitmap},
                                   {"CHAR2", PictureKind::kBitmap}, {"CHAR3", PictureKind::kBitmap},
                                   {"CHAR4", PictureKind::kBitmap}, {"CHAR5", PictureKind::kBitmap},
                                   {"CHAR6", PictureKind::kBitmap}};

// The cell of a Latin-1 letter a name may hold in "CHAR6": "À" … "ÿ" by their
// codes, then "ª", "º" and "µ"; -1 for the rest of the upper half.
int LetterCell(int code) {
  if (code >= 0xC0 && code <= 0xFF) return code - 0xC0;
  if (code == 0xAA) return 64;
  if (code == 0xBA) return 65;
  if (code == 0xB5) return 66;
  return -1;
}
// The counters' places: time cells 25 pixels apart from x = 10 (cell width
// less 5), score cells 25 apart ending at x = 585.
constexpr int kCellStep = kHudDigitWidth - 5;
constexpr int kTimeLeft = 10;
constexpr int kScoreUnitsX = 585;
constexpr int kCounterY = 5;

template <int N>
constexpr std::array<HudDigit, N> CellsFrom(int x0, int step) {
  std::array<HudDigit, N> cells{};
  for (int i = 0; i < N; ++i) cells[i] = HudDigit{x0 + i * step, kCounterY, -1, kDigitFontClass};
  return cells;
}

std::array<HudDigit, kHudTimeCells> timeCells = CellsFrom<kHudTimeCells>(kTimeLeft, kCellStep);
// Cell 0 is the units; the cells go leftwards from there.
std::array<HudDigit, kHudScoreCells> scoreCells = CellsFrom<kHudScoreCells>(kScoreUnitsX, -kCellStep);
}  // namespace

const PictureList HudFontPictures = sheets;

void HudFontCreate() {
  timeCells = CellsFrom<kHudTimeCells>(kTimeLeft, kCellStep);
  scoreCells = CellsFrom<kHudScoreCells>(kScoreUnitsX, -kCellStep);
}

Surface* HudFontSheet(int fontClass) {
  return fontClass >= 0 && fontClass < kFontClassCount ? sheets[fontClass].surface : nullptr;
}

int FontClass(int character) {
  const int c = int8_t(character);
  if (c < 0 && LetterCell(c & 0xFF) >= 0) return kLetterFontClass;
  if (c < '0') return 0;
  if (c <= '9') return 1;
  if (c <= 'M') return 2;
  if (c <= 'g') return 3;
  if (c <= 'z') return 4;
  return 5;
}

int GlyphIndex(int character) {
  const int c = int8_t(character);
  if (c < 0 && LetterCell(c & 0xFF) >= 0) return LetterCell(c & 0xFF);
  int base;
  if (c <= '#')
    base = 33;  // "!", the double quote, "#"
  else if (c < '0')
    base = 34;  // "$" … "/" (so "$" shares the cell of "#")
  else if (c <= '9')
    base = '0';
  else if (c <= 'M')
    base = 58;
  else if (c <= 'Z')
    base = 78;
  else if (c <= 'g')
    base = 84;
  else
    base = 104;
  return c - base;
}

int HudDigitOf(int character) { return character == '-' ? 11 : character - '0'; }

void DrawGlyph(const TextGlyph& g) {
  if (!AppActive || g.glyphIndex < 0) return;
  Surface* sheet = HudFontSheet(g.fontClass);
  if (!sheet) return;
  // Cut, not moved, at the top and bottom of the screen.
  Rect r;
  r.left = 0;
  r.right = kGlyphWidth;
  r.top = g.glyphIndex * kGlyphHeight + (g.y <= 0 ? int(-g.y) : 0);
  r.bottom = ScreenHeight > g.y + kGlyphHeight ? (g.glyphIndex + 1) * kGlyphHeight
                                               : int(g.glyphIndex * kGlyphHeight - (g.y - ScreenHeight));
  BlitToBackBuffer(int(g.x), g.y > 0 ? int(g.y) : 0, sheet, r);
}

void DrawHudDigit(const HudDigit& d) {
  if (!AppActive || d.digit < 0) return;
  Surface* sheet = sheets[kDigitFontClass].surface;
  if (!sheet) return;
  Rect r;
  r.left = 0;
  r.right = kHudDigitWidth;
  r.top = d.digit * kHudDigitHeight - (d.y <= 0 ? d.y : 0);
  r.bottom = d.y + kHudDigitHeight < ScreenHeight ? (d.digit + 1) * kHudDigitHeight
                                                  : d.digit * kHudDigitHeight - (d.y - ScreenHeight);
  BlitToBackBuffer(d.x, d.y > 0 ? d.y : 0, sheet, r);
}

void HudDrawTime(int s) {
  const int m = s / 60;
  const int t = (s - 60 * m) / 10;
  const int u = s - 60 * m - 10 * t;
  const int digits[kHudTimeCells] = {m, HudDigitOf(':'), t, u};
  for (int i = 0; i < kHudTimeCells; ++i) {
    timeCells[i].digit = digits[i];
    DrawHudDigit(timeCells[i]);
  }
}

void HudDrawScore(int p) {
  // Every decimal digit, units at the right, no leading zeros; 0 is one "0".
  // A negative score (never reached in play) gets a minus sign before it.
  const bool negative = p < 0;
  int64_t v = negative ? -int64_t(p) : int64_t(p);
  int cells = 0;
  do {
    scoreCells[cells++].digit = int(v % 10);
    v /= 10;
  } while (v > 0 && cells < kHudScoreCells);
  if (negative && cells < kHudScoreCells) scoreCells[cells++].digit = HudDigitOf('-');
  for (int i = cells; i < kHudScoreCells; ++i) scoreCells[i].digit = -1;
  for (int i = cells - 1; i >= 0; --i) DrawHudDigit(scoreCells[i]);
}

const HudDigit* HudTimeCells() { return timeCells.data(); }
const HudDigit* HudScoreCells() { return scoreCells.data(); }
