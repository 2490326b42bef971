// The wooden guard tower of the middle distance: column 0 with its ladder,
// column 1 without; frame 0 intact, frames 1 … 9 the ladder falling away or
// the guardhouse breaking down into a ruin. Its mask sheet holds the chicken
// in the window and the exact silhouettes of the two intact towers.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/sheet.h"

namespace art {
namespace {

constexpr int kCellW = 120, kCellH = 100;
constexpr double kLw = 1.5;
constexpr double kGround = 99;  // the feet stand on the cell's bottom row
// The window the chicken looks out of.
constexpr double kWinX = 52, kWinY = 17, kWinW = 26, kWinH = 23;

// The middle distance is a little hazy.
Colour Haze(const Colour& c) { return Mix(c, Hex(0xB9D3DC), 0.12); }
const Colour kWood = Haze(pal::kWood);
const Colour kWoodShade = Haze(pal::kWoodShade);
const Colour kWoodLight = Haze(pal::kWoodLight);
const Colour kRoof = Haze(pal::kRoof);
const Colour kRoofShade = Haze(pal::kRoofShade);
const Colour kDark = Haze(Hex(0x3A2A1E));

void Post(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Colour& c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  ink::Stroke(cr, pal::kOutline, w + 2 * kLw);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  ink::Stroke(cr, c, w);
}

// The ladder from its foot, `angle` turned about the foot (0 = leaning on the tower).
void Ladder(cairo_t* cr, double angle, double drop) {
  cairo_save(cr);
  cairo_translate(cr, 16, kGround + drop);
  cairo_rotate(cr, -angle);
  const double topX = 24, topY = -54;
  for (int side = 0; side < 2; ++side) Post(cr, side * 9, 0, topX + side * 9, topY, 2.2, kWoodLight);
  for (int i = 1; i < 7; ++i) {
    const double t = i / 7.0;
    Post(cr, topX * t, topY * t, topX * t + 9, topY * t, 1.5, kWood);
  }
  cairo_restore(cr);
}

struct Collapse {
  double sink = 0;     // how far the guardhouse has dropped
  double tilt = 0;     // its turn, radians
  double squash = 0;   // 0 standing … 1 a flat heap
  double legs = 1;     // share of the stilts still standing
  double dust = 0;     // dust cloud 0 … 1
  double flying = -1;  // planks in the air: -1 none, else 0 … 1
};

void Guardhouse(cairo_t* cr, const Collapse& k) {
  // Stilts: two at the back, two at the front with a cross brace.
  const double top = 46 + k.sink;
  // The stilts hold the floor up to the end, leaning as the house tilts.
  const double lean = k.tilt * 40, legTop = top + 3 + 10 * k.squash;
  if (k.legs > 0.9) {
    Post(cr, 42, kGround, 86 + lean, top + 4, 2, kWoodShade);
    Post(cr, 88, kGround, 44 + lean, top + 4, 2, kWoodShade);
  }
  Post(cr, 46, kGround, 47 + lean, legTop, 3, kWoodShade);
  Post(cr, 84, kGround, 83 + lean, legTop, 3, kWoodShade);
  Post(cr, 40, kGround, 41 + lean, legTop, 3.5, kWood);
  Post(cr, 90, kGround, 89 + lean, legTop, 3.5, kWood);

  cairo_save(cr);
  cairo_translate(cr, 65, top);
  cairo_rotate(cr, k.tilt);
  cairo_scale(cr, 1 + 0.25 * k.squash, 1 - 0.75 * k.squash);
  // Floor, walls of boards, window, roof: drawn about the floor's middle.
  RoundedRect(cr, -32, -2, 64, 6, 1.5);
  ink::FillStroke(cr, kWoodShade, kLw);
  cairo_rectangle(cr, -27, -29, 54, 27);
  cairo_path_t* wall = cairo_copy_path(cr);
  ink::FillStroke(cr, kWood, kLw);
  cairo_save(cr);
  cairo_append_path(cr, wall);
  cairo_clip(cr);
  for (int i = 0; i < 8; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, -27 + i * 7, -29);
    cairo_line_to(cr, -27 + i * 7, -2);
    ink::Stroke(cr, kWoodShade, 1);
  }
  cairo_rectangle(cr, 14, -29, 14, 27);
  SetColour(cr, kWoodShade);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_path_destroy(wall);
  // The window: dark inside, a frame round it.
  cairo_rectangle(cr, kWinX - 65, kWinY - 46, kWinW, kWinH);
  ink::FillStroke(cr, kDark, kLw);
  cairo_rectangle(cr, kWinX - 65 - 1.5, kWinY - 46 + kWinH - 1, kWinW + 3, 3);
  ink::FillStroke(cr, kWoodLight, 1.2);
  // Roof.
  cairo_new_path(cr);
  cairo_move_to(cr, -35, -27);
  cairo_line_to(cr, 0, -45);
  cairo_line_to(cr, 35, -27);
  cairo_line_to(cr, 31, -25);
  cairo_line_to(cr, -31, -25);
  cairo_close_path(cr);
  cairo_path_t* roof = cairo_copy_path(cr);
  ink::FillStroke(cr, kRoof, kLw);
  cairo_append_path(cr, roof);
  ink::ShadeInside(cr, kRoofShade, -4, -3);
  cairo_path_destroy(roof);
  cairo_restore(cr);

  if (k.flying >= 0) {
    Random r(303);
    for (int i = 0; i < 6; ++i) {
      const double a = r.Range(-M_PI * 0.9, -M_PI * 0.1), sp = r.Range(25, 45);
      const double x = 65 + std::cos(a) * sp * k.flying,
                   y = top - 20 + std::sin(a) * sp * k.flying + 60 * k.flying * k.flying;
      cairo_save(cr);
      cairo_translate(cr, x, std::min(y, kGround - 2));
      cairo_rotate(cr, a + k.flying * 6 * (i % 2 ? 1 : -1));
      cairo_rectangle(cr, -7, -1.5, 14, 3);
      ink::FillStroke(cr, i % 3 ? kWood : kRoof, 1);
      cairo_restore(cr);
    }
  }
  if (k.dust > 0) {
    Random r(77);
    for (int i = 0; i < 7; ++i) {
      const double x = 30 + i * 10 + r.Range(-4, 4), y = kGround - 6 - r.Range(0, 12) * k.dust;
      cairo_arc(cr, x, y, (5 + r.Range(0, 6)) * (0.5 + k.dust), 0, 2 * M_PI);
      SetColour(cr, Hex(0xD8CBB2, 0.55 + 0.4 * k.dust));
      cairo_fill(cr);
    }
  }
}

// The ruin: a heap of boards with the roof on top and two stumps.
void Ruin(cairo_t* cr) {
  Post(cr, 40, kGround, 41, 84, 3.5, kWood);
  Post(cr, 90, kGround, 89, 88, 3.5, kWood);
  Random r(11);
  for (int i = 0; i < 9; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 34 + i * 7 + r.Range(-3, 3), kGround - 4 - r.Range(0, 6));
    cairo_rotate(cr, r.Range(-0.5, 0.5));
    cairo_rectangle(cr, -9, -1.8, 18, 3.6);
    ink::FillStroke(cr, i % 2 ? kWood : kWoodShade, 1);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, 66, kGround - 10);
  cairo_rotate(cr, 0.12);
  cairo_new_path(cr);
  cairo_move_to(cr, -30, 4);
  cairo_line_to(cr, -4, -8);
  cairo_line_to(cr, 28, 3);
  cairo_line_to(cr, 24, 6);
  cairo_line_to(cr, -26, 6);
  cairo_close_path(cr);
  ink::FillStroke(cr, kRoof, kLw);
  cairo_restore(cr);
}

void TowerCell(cairo_t* cr, int col, int frame) {
  if (col == 0) {
    // The ladder breaks away and falls out of the picture to the left.
    Guardhouse(cr, {});
    if (frame < 9) {
      const double t = frame / 8.0;
      Ladder(cr, 1.6 * t * t, 40 * std::max(0.0, t - 0.6));
    }
    return;
  }
  if (frame == 9) {
    Ruin(cr);
    return;
  }
  Collapse k;
  const double t = frame / 8.0;
  k.legs = 1 - 0.85 * std::min(1.0, t * 1.4);
  k.sink = (kGround - 46 - 6) * t * t;
  k.tilt = 0.35 * std::sin(t * M_PI * 0.8);
  k.squash = std::max(0.0, (t - 0.55) / 0.45) * 0.8;
  k.dust = frame >= 4 ? std::min(1.0, (frame - 3) / 4.0) : 0;
  k.flying = frame >= 5 ? (frame - 5) / 4.0 : -1;
  if (frame > 0)
    Guardhouse(cr, k);
  else
    Guardhouse(cr, {});
}

// The chicken in the window: its head and shoulders, inside the frame.
void WindowChicken(cairo_t* cr) {
  cairo_save(cr);
  cairo_rectangle(cr, kWinX + 1, kWinY + 1, kWinW - 2, kWinH - 2.5);
  cairo_clip(cr);
  ChickenPose p;
  p.cx = kWinX + kWinW / 2;
  p.cy = kWinY + 33;
  p.scale = 0.5;
  p.outline = 1.0;
  p.eyeScale = 1.2;
  p.legs = Legs::kNone;
  p.look = 0.3;
  DrawChickenFront(cr, p);
  cairo_restore(cr);
  // The sill in front of its chest.
  cairo_rectangle(cr, kWinX - 1.5, kWinY + kWinH - 1, kWinW + 3, 3);
  ink::FillStroke(cr, kWoodLight, 1.2);
}

// Paints `colour` wherever the cell of `src` is opaque, so a mask keys exactly as the picture does.
void SilhouetteOf(const Canvas& src, int sx, int sy, const Sheet& dst, int row) {
  cairo_t* cr = dst.canvas.cr;
  cairo_save(cr);
  cairo_rectangle(cr, 0, row * kCellH, kCellW, kCellH);
  cairo_clip(cr);
  SetColour(cr, Hex(0x404040));
  cairo_mask_surface(cr, src.surface, -sx, row * kCellH - sy);
  cairo_restore(cr);
}

}  // namespace

ART_PICTURE(TOWER) {
  Sheet s(2 * kCellW, 10 * kCellH, kCellW, kCellH);
  for (int col = 0; col < 2; ++col)
    for (int f = 0; f < 10; ++f) s.Cell(col, f, [&](cairo_t* cr) { TowerCell(cr, col, f); });
  return s.Save("TOWER");
}

ART_PICTURE(TOWER_MASK) {
  Sheet tower(2 * kCellW, kCellH, kCellW, kCellH);
  tower.Cell(0, 0, [](cairo_t* cr) { TowerCell(cr, 0, 0); });
  tower.Cell(1, 0, [](cairo_t* cr) { TowerCell(cr, 1, 0); });
  ink::HardenAlpha(tower.canvas);
  Sheet s(kCellW, 3 * kCellH, kCellW, kCellH);
  s.Cell(0, 0, WindowChicken);
  SilhouetteOf(tower.canvas, 0, 0, s, 1);
  SilhouetteOf(tower.canvas, kCellW, 0, s, 2);
  return s.Save("TOWER_MASK");
}

}  // namespace art
