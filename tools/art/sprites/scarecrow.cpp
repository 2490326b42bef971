// The scarecrow: a wooden cross ("SKELETON") dressed with seven pieces
// ("SCARECROW": two hands, two legs, body, pumpkin head, top hat). Every
// piece is drawn in the cross's own coordinates and moved by the offset the
// scarecrow places its cell at, so the dressed scarecrow fits together.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/sheet.h"

namespace art {
namespace {

// Draws the cross as a single 48 x 48 cell and the clothes as a column of seven 32 x 32 cells. The
// piece functions work in one coordinate space, that of the cross, and Piece shifts that space so
// the wanted part lands in its cell. Coordinates may therefore be negative, as the hat's are. The
// pieces share the middle line x = 21 and overlap at their joins, so moving one means checking its
// neighbours and its entry in kOffset.
constexpr double kLw = 1.0;
// The clothing and wood colours pass through here, while pal::kOutline and the dark of the carved
// face are used unmixed.
Colour Haze(const Colour& c) { return Mix(c, Hex(0xB9D3DC), 0.1); }
const Colour kPost = Haze(pal::kWood);
const Colour kPostShade = Haze(pal::kWoodShade);
const Colour kStraw = Haze(Hex(0xEBCB62));
const Colour kStrawShade = Haze(Hex(0xC49A36));
const Colour kShirt = Haze(Hex(0x4F7FC0));
const Colour kShirtShade = Haze(Hex(0x37609A));
const Colour kTrousers = Haze(Hex(0x8A6A48));
const Colour kTrousersShade = Haze(Hex(0x6A4E34));
const Colour kPatch = Haze(Hex(0xC9463A));
const Colour kPumpkin = Haze(Hex(0xF08A24));
const Colour kPumpkinShade = Haze(Hex(0xC8661A));
const Colour kHat = Haze(Hex(0x3A3440));
const Colour kHatBand = Haze(Hex(0xC9463A));

// Offsets of the seven cells from the cross's corner.
struct Offset {
  double x, y;
};
// The index is the cell number that Piece switches on, so both must keep the same order. A point p
// of the cross lands at p minus the offset: the pumpkin's middle (21, -6) with offset (5, -18)
// falls on (16, 12) of its cell.
constexpr Offset kOffset[7] = {{-8, 0}, {17, 0}, {-2, 20}, {12, 20}, {5, 0}, {5, -18}, {5, -35}};

void Straw(cairo_t* cr, double x, double y, double dir, double len) {
  // A tuft of straw sticking out towards dir (radians).
  for (int i = -2; i <= 2; ++i) {
    // Five strands fan out 0.28 radians apart, at most 0.56 to either side of dir. With y growing
    // downwards, M_PI / 2 points to the ground.
    const double a = dir + i * 0.28;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    // Outer strands are shorter: with len 8 the middle one is 8 long and the outermost 8 * 0.76 =
    // 6.08.
    cairo_line_to(cr, x + std::cos(a) * len * (1 - 0.12 * std::abs(i)),
                  y + std::sin(a) * len * (1 - 0.12 * std::abs(i)));
    ink::Stroke(cr, pal::kOutline, 2.6);
  }
  // Colour goes on in a second pass, after all five dark strokes, so no strand's outline cuts
  // across its neighbour.
  for (int i = -2; i <= 2; ++i) {
    const double a = dir + i * 0.28;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * len * (1 - 0.12 * std::abs(i)),
                  y + std::sin(a) * len * (1 - 0.12 * std::abs(i)));
    ink::Stroke(cr, i % 2 ? kStrawShade : kStraw, 1.2);
  }
}

// Everything below is in the cross's coordinates.
void Cross(cairo_t* cr) {
  cairo_rectangle(cr, 18, 2, 6, 46);
  ink::FillStroke(cr, kPost, kLw);
  cairo_rectangle(cr, 22, 2.5, 1.5, 45);
  SetColour(cr, kPostShade);
  cairo_fill(cr);
  // Drawn after the post, so the crossbar lies in front of it.
  cairo_rectangle(cr, 1, 8, 46, 5);
  ink::FillStroke(cr, kPost, kLw);
  cairo_rectangle(cr, 1.5, 11.3, 45, 1.2);
  SetColour(cr, kPostShade);
  cairo_fill(cr);
  // Rope lashing where the bars cross.
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 8);
  cairo_line_to(cr, 24, 13);
  cairo_move_to(cr, 24, 8);
  cairo_line_to(cr, 18, 13);
  ink::Stroke(cr, kStrawShade, 1.2);
}

void Sleeve(cairo_t* cr, double x0, double x1) {
  // min and fabs let the two ends come in either order.
  cairo_rectangle(cr, std::min(x0, x1), 6.5, std::fabs(x1 - x0), 8);
  ink::FillStroke(cr, kShirt, kLw);
  cairo_rectangle(cr, std::min(x0, x1), 12, std::fabs(x1 - x0), 2.5);
  SetColour(cr, kShirtShade);
  cairo_fill(cr);
}

void Hand(cairo_t* cr, int side) {
  if (side < 0) {
    // Straw comes before the sleeve, whose cuff at x = 1 then covers the root at x = 2. The tip
    // reaches x = -6, which offset -8 brings to 2 in the cell.
    Straw(cr, 2, 10.5, M_PI, 8);
    Sleeve(cr, 1, 13);
  } else {
    Straw(cr, 40, 10.5, 0, 8);
    Sleeve(cr, 29, 41);
  }
}

void Leg(cairo_t* cr, int side) {
  const double x = side < 0 ? 13 : 22;
  // The root sits one pixel above the hem at 45, so the trousers painted next hide it.
  Straw(cr, x + 3.5, 44, M_PI / 2, 6);
  cairo_new_path(cr);
  cairo_move_to(cr, x, 22);
  cairo_line_to(cr, x + 7.5, 22);
  // side shifts the hem one pixel outwards, splaying the legs: the left hem runs from 11.5 to 20,
  // the right from 22.5 to 31.
  cairo_line_to(cr, x + 8 + side * 1.0, 45);
  cairo_line_to(cr, x - 0.5 + side * 1.0, 45);
  cairo_close_path(cr);
  ink::FillStroke(cr, kTrousers, kLw);
  cairo_rectangle(cr, x + 5, 23, 2.5, 21);
  SetColour(cr, kTrousersShade);
  cairo_fill(cr);
  if (side > 0) {
    cairo_rectangle(cr, x + 1.5, 34, 4, 4);
    ink::FillStroke(cr, kPatch, 0.8);
  }
}

void Body(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 12, 6);
  cairo_line_to(cr, 30, 6);
  cairo_line_to(cr, 31, 27);
  cairo_line_to(cr, 11, 27);
  cairo_close_path(cr);
  // The outline is kept because it is needed again as a clip; cairo leaves freeing the copy to the
  // caller.
  cairo_path_t* p = cairo_copy_path(cr);
  ink::FillStroke(cr, kShirt, kLw);
  cairo_save(cr);
  cairo_append_path(cr, p);
  cairo_clip(cr);
  // Checks.
  for (int i = 0; i < 5; ++i) {
    // The stripes run to y = 28, past the shirt's hem at 27, and rely on the clip to trim them.
    cairo_rectangle(cr, 12 + i * 4.2, 6, 1.2, 22);
    cairo_rectangle(cr, 11, 9 + i * 4.2, 21, 1.2);
  }
  // One fill covers all ten stripes, so the crossings get no second coat.
  SetColour(cr, kShirtShade);
  cairo_fill(cr);
  cairo_rectangle(cr, 25, 6, 6, 22);
  SetColour(cr, Mix(kShirtShade, pal::kOutline, 0.15));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_path_destroy(p);
  // Rope belt with straw poking out, buttons.
  cairo_rectangle(cr, 11, 22, 20, 2.5);
  ink::FillStroke(cr, kStraw, 0.8);
  // Rooted just inside the collar at y = 6, this tuft pokes out above it.
  Straw(cr, 15, 7, -M_PI / 2 - 0.3, 3);
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, 21, 10 + i * 4.5, 0.9, 0, 2 * M_PI);
    SetColour(cr, pal::kOutline);
    cairo_fill(cr);
  }
}

void Pumpkin(cairo_t* cr, double cx, double cy) {
  // Stem, then the ribbed pumpkin and a friendly carved face.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 1, cy - 8);
  cairo_curve_to(cr, cx - 1, cy - 10, cx + 1, cy - 11, cx + 3, cy - 11);
  ink::Stroke(cr, pal::kOutline, 3.6);
  cairo_move_to(cr, cx - 1, cy - 8);
  cairo_curve_to(cr, cx - 1, cy - 10, cx + 1, cy - 11, cx + 3, cy - 11);
  ink::Stroke(cr, Haze(pal::kLeafShade), 1.8);
  // Three overlapping ellipses are gathered first and drawn together, giving a body 22 wide and 18
  // high about (cx, cy).
  ink::Blob b;
  ink::EllipsePath(cr, cx - 5, cy, 6, 8.5);
  b.Add(cr, kPumpkin);
  ink::EllipsePath(cr, cx + 5, cy, 6, 8.5);
  b.Add(cr, kPumpkin);
  ink::EllipsePath(cr, cx, cy, 6.5, 9);
  b.Add(cr, kPumpkin);
  b.Draw(cr, kLw);
  ink::EllipsePath(cr, cx + 5, cy, 6, 8.5);
  ink::ShadeInside(cr, kPumpkinShade, -2.5, -2);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 2.5, cy - 7.5);
    cairo_curve_to(cr, cx + s * 1.5, cy - 2, cx + s * 1.5, cy + 2, cx + s * 2.5, cy + 7.5);
    ink::Stroke(cr, kPumpkinShade, 0.9);
  }
  // Eyes and a grin, dark inside.
  const Colour dark = Hex(0x4A2410);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 4.6, cy - 4.5);
    cairo_line_to(cr, cx + s * 6.6, cy - 0.8);
    cairo_line_to(cr, cx + s * 2.4, cy - 0.8);
    cairo_close_path(cr);
    SetColour(cr, dark);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 5.5, cy + 2.2);
  // The grin is a crescent: out along the deeper curve, back along the shallower one, nearly 2
  // pixels thick in the middle.
  cairo_curve_to(cr, cx - 3, cy + 6.5, cx + 3, cy + 6.5, cx + 5.5, cy + 2.2);
  cairo_curve_to(cr, cx + 3, cy + 4, cx - 3, cy + 4, cx - 5.5, cy + 2.2);
  cairo_close_path(cr);
  SetColour(cr, dark);
  cairo_fill(cr);
}

void Hat(cairo_t* cr) {
  cairo_rectangle(cr, 13, -31, 16, 15);
  ink::FillStroke(cr, kHat, kLw);
  cairo_rectangle(cr, 13.5, -20.5, 15, 3);
  SetColour(cr, kHatBand);
  cairo_fill(cr);
  cairo_rectangle(cr, 24, -30.5, 4.5, 10);
  SetColour(cr, Mix(kHat, pal::kBlack, 0.35));
  cairo_fill(cr);
  // The brim follows the crown and covers its lower edge. Its bottom at y = -14 overlaps the
  // pumpkin's top at -15, leaving no gap between head and hat.
  RoundedRect(cr, 8, -17, 26, 3, 1.4);
  ink::FillStroke(cr, kHat, kLw);
  Straw(cr, 27, -15, 0.4, 4);
}

void Piece(cairo_t* cr, int cell) {
  // Into the cross's coordinates.
  cairo_translate(cr, -kOffset[cell].x, -kOffset[cell].y);
  switch (cell) {
    case 0:
      Hand(cr, -1);
      break;
    case 1:
      Hand(cr, 1);
      break;
    case 2:
      Leg(cr, -1);
      break;
    case 3:
      Leg(cr, 1);
      break;
    case 4:
      Body(cr);
      break;
    case 5:
      Pumpkin(cr, 21, -6);
      break;
    case 6:
      Hat(cr);
      break;
  }
}

}  // namespace

ART_PICTURE(SKELETON) {
  Sheet s(48, 48, 48, 48);
  // Cross needs no shift, as this cell's corner is the origin of the shared coordinates.
  s.Cell(0, 0, Cross);
  return s.Save("SKELETON");
}

ART_PICTURE(SCARECROW) {
  // Another piece would need a taller sheet, a higher loop bound, an entry in kOffset and a case
  // in Piece.
  Sheet s(32, 7 * 32, 32, 32);
  for (int c = 0; c < 7; ++c) s.Cell(0, c, [&](cairo_t* cr) { Piece(cr, c); });
  return s.Save("SCARECROW");
}

}  // namespace art
