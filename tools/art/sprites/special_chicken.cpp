// The special chicken in its nest in the big tree (rising, looking round,
// hit) and the bandaged high flyer that tumbles down when a crown breaks.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/foliage.h"
#include "sprites/sheet.h"

namespace art {
namespace {

constexpr int kCellW = 107, kCellH = 119;
constexpr double kLw = 1.6;
constexpr double kScale = 1.0;
// The nest's rim in the cell: the same place the big tree draws its nest.
constexpr double kNestCx = foliage::kNestX - foliage::kSpecialX;
constexpr double kNestCy = foliage::kNestY - foliage::kSpecialY;
constexpr double kUpY = 86;  // body centre when fully up

struct Look {
  double cy = kUpY;
  double look = 0, lookUp = 0, armsUp = 0, puff = 0;
  Eyes eyes = Eyes::kOpen;
  bool beakOpen = false;
  bool stars = false;
  int feathers = 0;  // loose feathers in the air
  double featherT = 0;
};

void Cell(cairo_t* cr, const Look& l, bool featherOnRim) {
  foliage::NestBack(cr, kNestCx, kNestCy, kLw);
  if (l.cy < kNestCy + 70) {
    // Only what rises over the front rim shows.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kCellW, kNestCy + 2);
    cairo_clip(cr);
    ChickenPose p;
    p.cx = kNestCx;
    p.cy = l.cy;
    p.scale = kScale;
    p.outline = kLw;
    p.legs = Legs::kNone;
    p.look = l.look;
    p.lookUp = l.lookUp;
    p.armsUp = l.armsUp;
    p.puff = l.puff;
    p.eyes = l.eyes;
    p.beakOpen = l.beakOpen;
    DrawChickenFront(cr, p);
    if (l.stars) DrawDizzyStars(cr, kNestCx, l.cy - 72, 24, 6, l.featherT * 3, 5, 1.2);
    cairo_restore(cr);
  }
  foliage::NestFront(cr, kNestCx, kNestCy, kLw);
  Random r(4242);
  for (int i = 0; i < l.feathers; ++i) {
    const double a = r.Range(-M_PI * 0.95, -M_PI * 0.05);
    const double d = 30 + 30 * l.featherT;
    DrawFeather(cr, kNestCx + std::cos(a) * d, 60 + std::sin(a) * d * 0.6 + 25 * l.featherT * l.featherT, 10,
                a + l.featherT * 3 + i, 1.2);
  }
  if (featherOnRim) DrawFeather(cr, kNestCx + 22, kNestCy - 3, 11, -0.25, 1.2);
}

Look Row0(int col) {
  static const double kCy[5] = {kUpY, 100, 116, 132, 200};
  Look l;
  l.cy = kCy[col];
  l.lookUp = col >= 2 ? 0.3 : 0;
  return l;
}

Look Row(int row, int col) {
  Look l;
  switch (row) {
    case 1:  // looking from one side to the other
      l.look = -1 + col * 0.5;
      break;
    case 2:  // a look up, a blink and a cluck
      l.lookUp = col == 1 ? 0.7 : 0;
      l.eyes = col == 2 ? Eyes::kHalf : col == 3 ? Eyes::kClosed : Eyes::kOpen;
      l.beakOpen = col == 4;
      break;
    case 3:  // a flap of the wings
    {
      static const double kArms[5] = {0, 0.12, 0.22, 0.28, 0.18};
      l.armsUp = kArms[col];
      l.beakOpen = col >= 2;
      l.look = col == 4 ? 0.3 : 0;
      break;
    }
  }
  return l;
}

// Hit: dazed at once, then sinking into the nest in a cloud of feathers.
Look Hit(int col) {
  static const double kCy[5] = {kUpY, 98, 118, 150, 220};
  Look l;
  l.cy = kCy[col];
  l.eyes = col == 0 ? Eyes::kCrossed : Eyes::kDizzy;
  l.beakOpen = col < 2;
  l.puff = col < 2 ? 0.6 : 0.3;
  l.stars = col < 3;
  l.feathers = col < 4 ? 5 : 0;
  l.featherT = col / 4.0;
  return l;
}

void HighFlyer(cairo_t* cr) {
  ChickenPose p;
  p.cx = 90;
  p.cy = 84;
  p.scale = 1.45;
  p.outline = 2;
  p.rotation = 0.55;
  p.wingsOut = true;
  p.wing = 1.5;
  p.farWing = 1.2;
  p.eyes = Eyes::kDizzy;
  p.beakOpen = true;
  p.legs = Legs::kDangling;
  p.bandage = true;
  DrawChicken(cr, p);
  // A plaster on the body and feathers left behind.
  cairo_save(cr);
  cairo_translate(cr, 86, 92);
  cairo_rotate(cr, 0.9);
  cairo_rectangle(cr, -10, -3.5, 20, 7);
  ink::FillStroke(cr, Hex(0xE8C9A0), 1.5);
  cairo_rectangle(cr, -8, -3.5, 16, 7);
  cairo_rotate(cr, 1.5708);
  cairo_rectangle(cr, -10, -3.5, 20, 7);
  ink::FillStroke(cr, Hex(0xE8C9A0), 1.5);
  cairo_restore(cr);
  DrawFeather(cr, 22, 24, 16, 0.9, 1.5);
  DrawFeather(cr, 170, 16, 14, -0.4, 1.5);
  DrawFeather(cr, 40, 10, 12, 2.2, 1.5);
  DrawDizzyStars(cr, 150, 30, 22, 6, 0.5, 6, 1.3);
}

}  // namespace

ART_PICTURE(SPECIALCHICK) {
  Sheet s(5 * kCellW, 5 * kCellH, kCellW, kCellH);
  for (int col = 0; col < 5; ++col) {
    s.Cell(col, 0, [&](cairo_t* cr) { Cell(cr, Row0(col), false); });
    for (int row = 1; row < 4; ++row) s.Cell(col, row, [&](cairo_t* cr) { Cell(cr, Row(row, col), false); });
    s.Cell(col, 4, [&](cairo_t* cr) { Cell(cr, Hit(col), col == 4); });
  }
  return s.Save("SPECIALCHICK");
}

ART_PICTURE(HIGHFLY) {
  Sheet s(193, 155, 193, 155);
  s.Cell(0, 0, HighFlyer);
  return s.Save("HIGHFLY");
}

}  // namespace art
