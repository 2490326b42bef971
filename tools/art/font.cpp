/*
 * Draws text as stroked cairo paths. PiecesOf turns a character into one or two small path
 * programs, taken from the ASCII table, from the letters with shapes of their own, or from a base
 * letter plus a mark. DrawGlyphStrokes runs these through AppendPath at the wanted place and size
 * and strokes the result up to three times: shadow, dark edge, light core. TextWidth and DrawText
 * use the same advance per character, which is what keeps centred text centred. The tables are
 * built on first use and not changed afterwards.
 */
#include "font.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace art {

namespace {

// Each glyph is a little path program on the 10 x 16 grid:
//   M x y / L x y / C x1 y1 x2 y2 x y  move, line, curve
//   E cx cy rx ry                       a whole ellipse
//   P x y                               a dot
const std::map<char, const char*>& Glyphs() {
  // Keyed by plain char and holding ASCII alone, so Latin-1 bytes miss here and PiecesOf goes on
  // to the tables keyed by unsigned code. Coordinates may leave the grid: the stem of p runs down
  // to 21, the bar | from -1 to 18.
  static const std::map<char, const char*> g = {
      {'0', "E 5 8 4.8 8"},
      {'1', "M 1.8 3.5 L 5.8 0 L 5.8 16"},
      {'2', "M 0.6 4 C 0.6 -1.2 9.6 -1.2 9.6 4.4 C 9.6 8 3.5 11 0.6 16 L 9.6 16"},
      {'3', "M 0.6 2.2 C 3 -1 9.4 -0.6 9.4 3.8 C 9.4 6.5 7 7.6 4 7.6 C 8 7.6 10 9 10 11.8 C 10 16.6 3 17.4 0.4 14"},
      {'4', "M 7.2 16 L 7.2 0 L 0.2 11 L 10 11"},
      {'5', "M 9 0 L 1.6 0 L 1 7 C 3 5.6 9.8 5 9.8 10.8 C 9.8 16.6 3 17.4 0.3 14"},
      {'6', "M 8.8 1.4 C 5 -1 0.3 2 0.3 10 E 5.1 11 4.7 5"},
      {'7', "M 0.2 0 L 9.8 0 L 3.6 16"},
      {'8', "E 5 3.9 3.9 3.9 E 5 11.7 4.7 4.3"},
      {'9', "E 4.9 5 4.7 5 M 9.6 5 C 9.6 12 7 16 1.5 15.2"},
      {'A', "M 0 16 L 5 0 L 10 16 M 1.9 10.4 L 8.1 10.4"},
      {'B', "M 1 0 L 1 16 L 5.6 16 C 11 16 11 7.6 5.6 7.6 L 1 7.6 M 1 0 L 5.2 0 C 9.8 0 9.8 7.6 5.2 7.6"},
      {'C', "M 9.6 2.6 C 6 -1.6 0 0 0 8 C 0 16 6 17.6 9.6 13.4"},
      {'D', "M 1 0 L 1 16 L 4.4 16 C 11 16 11 0 4.4 0 L 1 0"},
      {'E', "M 9 0 L 1 0 L 1 16 L 9 16 M 1 7.8 L 7 7.8"},
      {'F', "M 9 0 L 1 0 L 1 16 M 1 7.8 L 7 7.8"},
      {'G', "M 9.6 2.6 C 6 -1.6 0 0 0 8 C 0 16 5.6 17 9.6 14 L 9.6 9 L 5.6 9"},
      {'H', "M 1 0 L 1 16 M 9 0 L 9 16 M 1 8 L 9 8"},
      {'I', "M 5 0 L 5 16 M 2 0 L 8 0 M 2 16 L 8 16"},
      {'J', "M 8.4 0 L 8.4 11 C 8.4 17 1 17 0.6 12.4"},
      {'K', "M 1 0 L 1 16 M 9.6 0 L 1 9.6 M 4 6.6 L 9.6 16"},
      {'L', "M 1.2 0 L 1.2 16 L 9 16"},
      {'M', "M 0.4 16 L 0.4 0 L 5 10 L 9.6 0 L 9.6 16"},
      {'N', "M 1 16 L 1 0 L 9 16 L 9 0"},
      {'O', "E 5 8 5 8"},
      {'P', "M 1 16 L 1 0 L 5.6 0 C 10.6 0 10.6 8.6 5.6 8.6 L 1 8.6"},
      {'Q', "E 5 8 5 8 M 6 11.6 L 10 16.6"},
      {'R', "M 1 16 L 1 0 L 5.6 0 C 10.6 0 10.6 8 5.6 8 L 1 8 M 5 8 L 9.6 16"},
      {'S', "M 9.2 2.4 C 7 -1 0.6 -0.6 0.6 4 C 0.6 9 9.6 7 9.6 12 C 9.6 17 2.4 17 0.4 13.6"},
      {'T', "M 0 0 L 10 0 M 5 0 L 5 16"},
      {'U', "M 1 0 L 1 10.6 C 1 17.6 9 17.6 9 10.6 L 9 0"},
      {'V', "M 0 0 L 5 16 L 10 0"},
      {'W', "M 0 0 L 2.4 16 L 5 6 L 7.6 16 L 10 0"},
      {'X', "M 0.6 0 L 9.4 16 M 9.4 0 L 0.6 16"},
      {'Y', "M 0 0 L 5 8 L 10 0 M 5 8 L 5 16"},
      {'Z', "M 0.6 0 L 9.4 0 L 0.6 16 L 9.4 16"},
      {'a', "E 5 11.2 4.2 4.8 M 9.2 6.2 L 9.2 16"},
      {'b', "M 1 0 L 1 16 E 5.3 11.2 4.2 4.8"},
      {'c', "M 9 7.6 C 7 5.4 0.8 5.4 0.8 11 C 0.8 16.6 7 16.6 9 14.4"},
      {'d', "M 9 0 L 9 16 E 4.7 11.2 4.2 4.8"},
      {'e', "M 1 11 L 9.2 11 C 9.2 5.4 0.8 5 0.8 11 C 0.8 16.6 7 17 9 14.4"},
      {'f', "M 8.6 0.8 C 6 -0.6 3.6 0 3.6 4 L 3.6 16 M 0.6 6.6 L 7.6 6.6"},
      {'g', "E 4.9 10.8 4.2 4.6 M 9.1 6.2 L 9.1 17 C 9.1 21.6 2 21.6 1 18.6"},
      {'h', "M 1 0 L 1 16 M 1 10.2 C 2 5.4 9 5 9 10.2 L 9 16"},
      {'i', "M 5 6.6 L 5 16 P 5 1.8"},
      {'j', "M 6 6.6 L 6 17.6 C 6 21 2 21 0.8 19 P 6 1.8"},
      {'k', "M 1.6 0 L 1.6 16 M 8.6 6 L 1.6 12 M 4 10 L 9 16"},
      {'l', "M 4 0 L 4 13 C 4 16 6.6 16.6 8 15.6"},
      {'m', "M 0.4 16 L 0.4 6.6 M 0.4 10 C 1 5.4 5 5.4 5 10 L 5 16 M 5 10 C 5 5.4 9.6 5.4 9.6 10 L 9.6 16"},
      {'n', "M 1 16 L 1 6.6 M 1 10.6 C 2 5.4 9 5 9 10.6 L 9 16"},
      {'o', "E 5 11.2 4.4 4.8"},
      {'p', "M 1 6.6 L 1 21 E 5.3 11.2 4.2 4.8"},
      {'q', "M 9 6.6 L 9 21 E 4.7 11.2 4.2 4.8"},
      {'r', "M 1.6 16 L 1.6 6.6 M 1.6 11 C 2.6 6.6 6 5.4 9 6.8"},
      {'s', "M 8.6 7.6 C 7 5.4 1.6 5.4 1.6 8.6 C 1.6 11.6 8.8 10.6 8.8 13.6 C 8.8 17 2.6 16.8 1 14.6"},
      {'t', "M 4 1.6 L 4 13.4 C 4 16.6 7 16.6 8.6 15 M 0.6 6.6 L 8 6.6"},
      {'u', "M 1 6.6 L 1 12 C 1 17.6 9 17.6 9 12 M 9 6.6 L 9 16"},
      {'v', "M 0.6 6.6 L 5 16 L 9.4 6.6"},
      {'w', "M 0 6.6 L 2.4 16 L 5 9.6 L 7.6 16 L 10 6.6"},
      {'x', "M 1 6.6 L 9 16 M 9 6.6 L 1 16"},
      {'y', "M 0.6 6.6 L 5 16 M 9.4 6.6 L 4 19 C 3 21 1.6 21 0.6 20.6"},
      {'z', "M 1 6.6 L 9 6.6 L 1 16 L 9 16"},
      {'!', "M 5 0 L 5 10.4 P 5 15.2"},
      {'"', "M 3 0 L 3 5 M 7 0 L 7 5"},
      {'#', "M 3.6 0.6 L 2 15.4 M 8 0.6 L 6.4 15.4 M 0.6 5 L 9.6 5 M 0 11 L 9 11"},
      {'$', "M 8.8 3.4 C 7 1 1.2 1 1.2 4.6 C 1.2 8.6 8.8 7.4 8.8 11.4 C 8.8 15 2.6 15.2 1 12.8 M 5 -0.6 L 5 16.6"},
      {'%', "E 2.4 3 2 2.6 E 7.6 13 2 2.6 M 9 0 L 1 16"},
      {'&',
       "M 9.6 16 L 2.6 6.6 C 0 3 2 0 4.6 0 C 7 0 8.6 3 6 5.6 L 2 9 C -1 12 1 16.2 4.6 16.2 C 7 16.2 8.6 14 9.6 11"},
      {'\'', "M 5 0 L 5 5"},
      {'(', "M 7 -1 C 2 3 2 13 7 17"},
      {')', "M 3 -1 C 8 3 8 13 3 17"},
      {'*', "M 5 2 L 5 11 M 1 4.2 L 9 8.8 M 9 4.2 L 1 8.8"},
      {'+', "M 5 4 L 5 14 M 0.6 9 L 9.4 9"},
      {',', "M 5.6 14 L 3.6 19"},
      {'-', "M 1.6 9 L 8.4 9"},
      {'.', "P 5 15.2"},
      {'/', "M 9 0 L 1 16"},
      {':', "P 5 6.4 P 5 15"},
      {';', "P 5.6 6.4 M 5.6 14 L 3.6 19"},
      {'<', "M 9 3 L 1 9 L 9 15"},
      {'=', "M 1 6 L 9 6 M 1 12 L 9 12"},
      {'>', "M 1 3 L 9 9 L 1 15"},
      {'?', "M 1 3.6 C 1 -1.2 9.6 -1.2 9.6 3.6 C 9.6 7 5 7 5 10.6 P 5 15.2"},
      {'@', "E 5.2 9 2.2 2.8 M 7.4 6 L 7.4 11 C 7.4 13.6 10 13 10 9 C 10 2 0 1.6 0 9 C 0 15 5 17 8.6 15"},
      {'[', "M 7 -1 L 3 -1 L 3 17 L 7 17"},
      {'\\', "M 1 0 L 9 16"},
      {']', "M 3 -1 L 7 -1 L 7 17 L 3 17"},
      {'^', "M 1 6 L 5 0 L 9 6"},
      {'_', "M 0 17 L 10 17"},
      {'`', "M 3 0 L 6 4"},
      {'{', "M 7 -1 C 3.6 -1 4.6 7 1.6 8 C 4.6 9 3.6 17 7 17"},
      {'|', "M 5 -1 L 5 18"},
      {'}', "M 3 -1 C 6.4 -1 5.4 7 8.4 8 C 5.4 9 6.4 17 3 17"},
      {'~', "M 0.6 10 C 2 6 4 6 5 8.6 C 6 11 8 11 9.4 7"},
  };
  return g;
}

// The marks over (and, for the cedilla, under) the Latin-1 letters, where they
// sit over a small letter; over a capital they sit kCapitalMarkRise higher.
constexpr const char* kGrave = "M 3.4 0.6 L 6.2 3.8";
constexpr const char* kAcute = "M 3.8 3.8 L 6.6 0.6";
constexpr const char* kCircumflex = "M 2.2 4 L 5 1 L 7.8 4";
constexpr const char* kTilde = "M 1.4 3.4 C 2.8 0.6 4.4 0.8 5 2.4 C 5.6 4 7.2 4 8.6 1.4";
constexpr const char* kDiaeresis = "P 2.6 2.4 P 7.4 2.4";
constexpr const char* kRing = "E 5 2.1 1.6 1.6";
constexpr const char* kCedilla = "M 5.4 16.4 L 5.4 18.2 C 7.8 18.2 7.8 21 4.2 20.8";
// A circumflex ends at 4 over a small letter and so at 0.6 over a capital, whose squashed top lies
// at 5.12. That leaves about 4.5 units between the two centre lines.
constexpr double kCapitalMarkRise = 3.4;
// A capital with a mark over it is drawn this much shorter, on the same
// baseline, so that the mark stays inside the glyph's cell.
constexpr double kCapitalSquash = 0.68;
// The small i without its dot, for the marks to take the dot's place.
constexpr const char* kDotlessI = "M 5 6.6 L 5 16";

// Letters of their own, not a letter and a mark.
const std::map<unsigned char, const char*>& OwnLetters() {
  // Together with MarkedLetters this covers 0xC0 to 0xFF except 0xD7 and 0xF7, with no code in
  // both tables; 0xAA, 0xBA and 0xB5 come on top.
  static const std::map<unsigned char, const char*> g = {
      {0xC6, "M 0 16 L 4.4 0 L 9.6 0 M 1.6 10.2 L 5.4 10.2 M 5.4 0 L 5.4 16 L 9.8 16 M 5.4 7.8 L 9 7.8"},  // AE
      {0xD0, "M 1.4 0 L 1.4 16 L 4.6 16 C 11 16 11 0 4.6 0 L 1.4 0 M -0.6 8 L 4.4 8"},                     // Eth
      {0xD8, "E 5 8 5 8 M 9.8 -0.6 L 0.2 16.6"},                                                           // O slash
      {0xDE, "M 1 0 L 1 16 M 1 3.6 L 5.6 3.6 C 10.6 3.6 10.6 12 5.6 12 L 1 12"},                           // Thorn
      {0xDF,
       "M 1 16 L 1 4 C 1 -0.8 8.8 -0.8 8.8 3.6 C 8.8 6.4 5.2 6.8 5.2 7.6 C 10.4 8.2 10.4 16.4 3.6 15.8"},  // sharp s
      {0xE6,
       "E 2.8 11.4 2.4 4.4 M 5.2 7 L 5.2 15.6 M 5.2 11 L 9.6 11 C 9.6 5.8 5.6 5.6 5.2 8.4 M 5.2 13.8 "
       "C 6.4 16.8 8.8 16.6 9.8 14.6"},                                             // ae
      {0xF0, "E 5 11.2 4.2 4.6 M 3.2 0.4 C 6.6 1.6 9.2 5 9.2 11 M 3.6 4 L 8 1.2"},  // eth
      {0xF8, "E 5 11.2 4.4 4.8 M 9.2 6 L 0.8 16.6"},                                // o slash
      {0xFE, "M 1 0 L 1 21 E 5.3 11.2 4.2 4.8"},                                    // thorn
      {0xAA, "E 4.6 4.2 3 3.2 M 7.8 1 L 7.8 7.4 M 1.6 10.6 L 8.4 10.6"},            // ordinal a
      {0xBA, "E 5 4.2 3.2 3.2 M 1.6 10.6 L 8.4 10.6"},                              // ordinal o
      {0xB5, "M 1 6.6 L 1 21 M 1 12 C 1 17.6 9 17.6 9 12 M 9 6.6 L 9 16"},          // micro
  };
  return g;
}

// A letter with a mark: the ASCII letter it is made from and its mark.
struct Marked {
  // Must have an entry in Glyphs, since PiecesOf fetches it with at(), which throws on a missing
  // key.
  char base;
  // Must be one of the named mark constants: PiecesOf recognises the cedilla by comparing
  // pointers, not text.
  const char* mark;
};

const std::map<unsigned char, Marked>& MarkedLetters() {
  static const std::map<unsigned char, Marked> g = [] {
    std::map<unsigned char, Marked> m;
    // In the order in which Latin-1 lists the accented forms, so the index doubles as the code
    // offset: 0xC0 + 2 is A with circumflex, 0xF2 + 4 is o with diaeresis.
    const char* marks[] = {kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing};
    for (int i = 0; i < 6; ++i) {
      m[uint8_t(0xC0 + i)] = {'A', marks[i]};
      m[uint8_t(0xE0 + i)] = {'a', marks[i]};
      m[uint8_t(0xD2 + i)] = {'O', marks[i]};
      m[uint8_t(0xF2 + i)] = {'o', marks[i]};
    }
    // The sixth mark, the ring, has just put an O at 0xD2 + 5 and an o at 0xF2 + 5. Both must go,
    // or HasGlyph would report letters there.
    m.erase(0xD7);  // the multiplication sign and the division sign are no letters
    m.erase(0xF7);
    const char* fourMarks[] = {kGrave, kAcute, kCircumflex, kDiaeresis};
    for (int i = 0; i < 4; ++i) {
      m[uint8_t(0xC8 + i)] = {'E', fourMarks[i]};
      m[uint8_t(0xE8 + i)] = {'e', fourMarks[i]};
      m[uint8_t(0xCC + i)] = {'I', fourMarks[i]};
      m[uint8_t(0xEC + i)] = {'i', fourMarks[i]};
      m[uint8_t(0xD9 + i)] = {'U', fourMarks[i]};
      m[uint8_t(0xF9 + i)] = {'u', fourMarks[i]};
    }
    m[0xC7] = {'C', kCedilla};
    m[0xE7] = {'c', kCedilla};
    m[0xD1] = {'N', kTilde};
    m[0xF1] = {'n', kTilde};
    m[0xDD] = {'Y', kAcute};
    m[0xFD] = {'y', kAcute};
    m[0xFF] = {'y', kDiaeresis};
    return m;
  }();
  return g;
}

// One piece of a glyph's path: a path program, raised by `rise` grid units
// and squashed towards the baseline by `squash`.
struct Piece {
  // Points into a string literal, so a Piece can be copied and kept without thought of ownership.
  const char* program;
  // Applied after the squash, so it counts in full grid units.
  double rise = 0;
  // 1 leaves the piece alone; 0.68 brings a capital's top from 0 down to 16 - 16 * 0.68 = 5.12 and
  // keeps the baseline at 16.
  double squash = 1;
};

// The pieces of character c; none when the font has no strokes for it.
std::vector<Piece> PiecesOf(char c) {
  const auto& ascii = Glyphs();
  if (auto it = ascii.find(c); it != ascii.end()) return {{it->second}};
  // Gives the code from 0 to 255 even where plain char is signed, as in 0xE9 rather than -23.
  const unsigned char code = uint8_t(c);
  if (auto it = OwnLetters().find(code); it != OwnLetters().end()) return {{it->second}};
  auto it = MarkedLetters().find(code);
  if (it == MarkedLetters().end()) return {};
  const Marked& m = it->second;
  const bool capital = m.base >= 'A' && m.base <= 'Z';
  const char* base = m.base == 'i' ? kDotlessI : ascii.at(m.base);
  // The cedilla hangs below the baseline, so the C keeps its full height and the mark is not
  // raised.
  if (m.mark == kCedilla) return {{base}, {m.mark}};
  if (!capital) return {{base}, {m.mark}};
  return {{base, 0, kCapitalSquash}, {m.mark, kCapitalMarkRise}};
}

// Adds a program's strokes to the current path in the current transform, without stroking or
// clearing anything, so that DrawGlyphStrokes can collect several pieces. L and C continue from
// the point where the last operator ended.
void AppendPath(cairo_t* cr, const char* prog) {
  const char* p = prog;
  auto num = [&]() {
    char* end;
    // strtod skips the spaces before a number and sets end just behind it, so p walks through the
    // program one number at a time.
    const double v = std::strtod(p, &end);
    p = end;
    return v;
  };
  while (*p) {
    while (*p == ' ') ++p;
    const char op = *p;
    // Reached when a program ends in spaces.
    if (!op) break;
    ++p;
    switch (op) {
      case 'M': {
        // The numbers go into named variables first because these are initialised from left to
        // right, while the order in which function arguments are evaluated is unspecified and
        // could swap x and y.
        const double x = num(), y = num();
        cairo_move_to(cr, x, y);
        break;
      }
      case 'L': {
        const double x = num(), y = num();
        cairo_line_to(cr, x, y);
        break;
      }
      case 'C': {
        const double a = num(), b = num(), c = num(), d = num(), e = num(), f = num();
        cairo_curve_to(cr, a, b, c, d, e, f);
        break;
      }
      case 'E': {
        const double cx = num(), cy = num(), rx = num(), ry = num();
        // Starts a sub-path of its own; otherwise cairo_arc would draw a line from the last point
        // to the ellipse.
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Undoes the scaling before the caller strokes, so that the pen is as thick on the flat
        // sides of an ellipse as on the steep ones.
        cairo_restore(cr);
        cairo_close_path(cr);
        break;
      }
      case 'P': {
        const double x = num(), y = num();
        cairo_move_to(cr, x, y);
        // A segment of almost no length; the round caps set by DrawGlyphStrokes turn it into a dot
        // as wide as the pen.
        cairo_line_to(cr, x, y + 0.01);
        break;
      }
      default:
        // An unknown operator ends the program; the strokes added up to there stay in the path.
        return;
    }
  }
}

}  // namespace

// A space has no strokes, so the answer for it is false, although DrawText handles it as a gap.
bool HasGlyph(char c) { return !PiecesOf(c).empty(); }

void DrawGlyphStrokes(cairo_t* cr, char c, double x, double y, const TextStyle& s) {
  const std::vector<Piece> pieces = PiecesOf(c);
  if (pieces.empty()) return;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double u = s.unit;
  // Every piece in one path, so that no piece's outline covers another's core.
  auto path = [&](double dx, double dy) {
    // cairo_stroke uses the path up, so it is built afresh for each pass below.
    cairo_new_path(cr);
    for (const Piece& piece : pieces) {
      // The transform is in force while points are added and gone again before the stroke, so line
      // widths stay in pixels and a squashed capital keeps its full pen width.
      cairo_save(cr);
      cairo_translate(cr, x + dx, y + dy);
      cairo_scale(cr, u, u);
      if (piece.rise != 0) cairo_translate(cr, 0, -piece.rise);
      if (piece.squash != 1) {
        // cairo applies the last transform first: the baseline moves to 0, the piece is squashed,
        // the baseline moves back to 16, and then comes the rise.
        cairo_translate(cr, 0, 16);
        cairo_scale(cr, 1, piece.squash);
        cairo_translate(cr, 0, -16);
      }
      AppendPath(cr, piece.program);
      cairo_restore(cr);
    }
  };
  if (s.shadow > 0) {
    // Stroked first, so that the edge and the core paint over it.
    path(s.shadow, s.shadow);
    SetColour(cr, Colour{s.edge.r, s.edge.g, s.edge.b, 0.55});
    cairo_set_line_width(cr, s.core + 2 * s.outline);
    cairo_stroke(cr);
  }
  path(0, 0);
  SetColour(cr, s.edge);
  // With the defaults 4.2 + 2 * 2.2 = 8.6 px; the 4.2 px core stroked on top leaves 2.2 px of edge
  // on either side.
  cairo_set_line_width(cr, s.core + 2 * s.outline);
  cairo_stroke(cr);
  path(0, 0);
  // Spans the letter from the core's upper rim at the cap line to its lower rim at the baseline.
  // Beyond its ends the gradient holds the end colours, so descenders take the bottom colour and
  // raised marks the top one.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - s.core / 2, 0, y + 16 * u + s.core / 2);
  cairo_pattern_add_color_stop_rgb(g, 0, s.top.r, s.top.g, s.top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, s.bottom.r, s.bottom.g, s.bottom.b);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, s.core);
  cairo_stroke(cr);
  // The context keeps its own reference to the pattern for as long as it is the source.
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

double TextWidth(const std::string& text, const TextStyle& s) {
  // Without this an empty text would get a negative width, as the formula takes one gap off.
  if (text.empty()) return 0;
  // No gap follows the last letter: three letters with the defaults make (3 * 13 - 3) * 1.6 = 57.6
  // px.
  return (text.size() * (10 + s.spacing) - s.spacing) * s.unit;
}

void DrawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s) {
  // Each byte advances 13 units, 20.8 px with the defaults, so a Latin-1 letter takes one step and
  // a character without strokes leaves a gap of the same width.
  for (size_t i = 0; i < text.size(); ++i) DrawGlyphStrokes(cr, text[i], x + i * (10 + s.spacing) * s.unit, y, s);
}

void DrawTextCentred(cairo_t* cr, const std::string& text, double cx, double y, const TextStyle& s) {
  DrawText(cr, text, cx - TextWidth(text, s) / 2, y, s);
}

}  // namespace art
