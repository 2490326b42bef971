// The HUD font sheets: one column of 30 x 50 glyph cells per sheet, light
// letters with a dark outline so they read over sky and grass alike.
#include <string>

#include "font.h"
#include "pipeline.h"

namespace art {

namespace {

constexpr int kCellW = 30, kCellH = 50;

// Cell i of the sheet shows chars[i]; a space leaves the cell empty.
bool GlyphSheet(const char* name, const std::string& chars) {
  Canvas c = CanvasCreate(kCellW, kCellH * int(chars.size()));
  TextStyle s;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == ' ') continue;
    // The 10-unit grid is 16 px wide: centred in the cell; caps from row 10 to 36.
    DrawGlyphStrokes(c.cr, chars[i], (kCellW - 10 * s.unit) / 2, i * kCellH + 10, s);
  }
  const bool ok = SaveSheetBmp(c, name, pal::kOutline);
  CanvasDestroy(c);
  return ok;
}

}  // namespace

// Below "0": "!" … "/" ("$" shares the cell of "#").
ART_PICTURE(CHAR1) { return GlyphSheet("CHAR1", "!\"#%&'()*+,-./"); }
// "0" … "9", then the clock's colon and the minus.
ART_PICTURE(DIGITS) { return GlyphSheet("DIGITS", "0123456789:-"); }
// ":" … "M".
ART_PICTURE(CHAR2) { return GlyphSheet("CHAR2", ":;<=>?@ABCDEFGHIJKLM"); }
// "N" … "Z", then "a" … "g".
ART_PICTURE(CHAR3) { return GlyphSheet("CHAR3", "NOPQRSTUVWXYZabcdefg"); }
// "h" … "z"; the last cell is never addressed.
ART_PICTURE(CHAR4) { return GlyphSheet("CHAR4", "hijklmnopqrstuvwxyz "); }
// Above "z".
ART_PICTURE(CHAR5) { return GlyphSheet("CHAR5", "{|}~[]"); }
// The Latin-1 letters a name may hold: "À" … "ÿ" in the order of their codes
// (the multiplication and division signs leave their cells empty), then the
// ordinals "ª" and "º" and the micro sign.
ART_PICTURE(CHAR6) {
  std::string chars;
  for (int code = 0xC0; code <= 0xFF; ++code) chars += code == 0xD7 || code == 0xF7 ? ' ' : char(code);
  chars += "\xAA\xBA\xB5";
  return GlyphSheet("CHAR6", chars);
}

}  // namespace art
