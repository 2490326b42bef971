#include "screens/name_picker.h"

#include "gfx/display.h"
#include "gfx/hud_font.h"

namespace {
constexpr int kLetterCount = int(sizeof kNamePickerLetters) - 1;
// The picker's box around one glyph cell, with room for an arrow above and
// below it, in the colours of the font: its dark outline and its warm cream.
constexpr int kSide = 5;
constexpr int kArrowBand = 14;
constexpr int kFrame = 2;
constexpr ColorRef kPanel = Rgb(43, 26, 16);
constexpr ColorRef kCream = Rgb(255, 224, 122);

int letter = 0;  // index into kNamePickerLetters

void Fill(DeviceContext* dc, int left, int top, int right, int bottom, ColorRef c) {
  DcFillRect(dc, Rect{left, top, right, bottom}, c);
}

// A small triangle pointing up or down, centred on x, its flat side at y.
void Arrow(DeviceContext* dc, int x, int y, bool up) {
  constexpr int kRows = 6;
  for (int i = 0; i < kRows; ++i) {
    const int half = kRows - i;  // widest at the flat side
    const int row = up ? y - i : y + i;
    Fill(dc, x - half, row, x + half, row + 1, kCream);
  }
}
}  // namespace

void NamePickerReset() { letter = 0; }

char NamePickerLetter() { return kNamePickerLetters[letter]; }

int NamePickerPress(PadButton button, const TextObject& name) {
  switch (button) {
    case PadButton::kUp:
      letter = (letter + kLetterCount - 1) % kLetterCount;
      return 0;
    case PadButton::kDown:
      letter = (letter + 1) % kLetterCount;
      return 0;
    case PadButton::kA:
    case PadButton::kRight:
      return name.length < kNameMaxLength ? NamePickerLetter() : 0;
    case PadButton::kB:
    case PadButton::kLeft:
      return name.length > 0 ? 8 : 0;
    case PadButton::kStart:
      return 13;
    default:
      return 0;
  }
}

void NamePickerDraw(const TextObject& name) {
  if (!AppActive) return;
  const int length = name.length > 0 ? name.length : 0;
  const int x = int(name.x) + kTextGlyphStep * length;
  const int y = int(name.y);
  Surface* back = DisplayBackBuffer();
  if (DeviceContext* dc = SurfaceGetDC(back)) {
    const int left = x - kSide, right = x + kGlyphWidth + kSide;
    const int top = y - kArrowBand, bottom = y + kGlyphHeight + kArrowBand;
    Fill(dc, left, top, right, bottom, kPanel);
    // The frame around the letter's cell.
    Fill(dc, left, y - kFrame, right, y, kCream);
    Fill(dc, left, y + kGlyphHeight, right, y + kGlyphHeight + kFrame, kCream);
    Fill(dc, left, y, left + kFrame, y + kGlyphHeight, kCream);
    Fill(dc, right - kFrame, y, right, y + kGlyphHeight, kCream);
    const int centre = x + kGlyphWidth / 2;
    Arrow(dc, centre, top + kArrowBand - 4, true);
    Arrow(dc, centre, bottom - kArrowBand + 3, false);
    // A space shows as a bar where the letter would stand on its line.
    if (NamePickerLetter() == ' ')
      Fill(dc, x + 5, y + kGlyphHeight - 12, x + kGlyphWidth - 5, y + kGlyphHeight - 8, kCream);
    SurfaceReleaseDC(back, dc);
  }
  TextGlyph glyph;
  glyph.x = x;
  glyph.y = y;
  glyph.character = NamePickerLetter();
  glyph.glyphIndex = GlyphIndex(glyph.character);
  glyph.fontClass = FontClass(glyph.character);
  if (glyph.character != ' ') DrawGlyph(glyph);
}
