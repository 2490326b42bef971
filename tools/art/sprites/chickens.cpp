// The flying chickens of the three depths: a 19-frame flap cycle facing right
// (column 0) and left (column 1), and a 7-frame tumble for the hit bird.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/sheet.h"

namespace art {
namespace {

constexpr int kFlyFrames = 19;
constexpr int kFallFrames = 7;

double OutlineFor(int cellW) { return cellW < 30 ? 0.8 : cellW < 60 ? 1.2 : 2.0; }
double EyesFor(int cellW) { return cellW < 30 ? 1.45 : cellW < 60 ? 1.15 : 1.0; }

// Flap cycle: frame 0 has the wings high; the body bobs a little against the beat.
ChickenPose FlyPose(int cellW, int cellH, int frame, int facing) {
  const double ph = 2 * M_PI * frame / kFlyFrames;
  ChickenPose p;
  p.scale = cellW / (cellW < 30 ? 110.0 : 104.0);
  p.eyeScale = EyesFor(cellW);
  p.facing = facing;
  p.cx = cellW / 2.0 + facing * 0.5 * p.scale;
  p.cy = cellH / 2.0 + (10 - 1.5 * std::sin(ph)) * p.scale;
  p.wingsOut = true;
  p.wing = 0.25 + 0.95 * std::cos(ph);
  p.farWing = 0.35 + 0.8 * std::cos(ph - 0.35);
  p.rotation = facing * 0.04 * std::sin(ph);
  p.legs = Legs::kTucked;
  p.outline = OutlineFor(cellW);
  return p;
}

bool DrawFlySheet(const char* name, int cw, int ch) {
  Sheet s(2 * cw, 20 * ch, cw, ch);
  for (int row = 0; row < 20; ++row) {
    const int f = row % kFlyFrames;
    for (int col = 0; col < 2; ++col)
      s.Cell(col, row, [&](cairo_t* cr) { DrawChicken(cr, FlyPose(cw, ch, f, col == 0 ? 1 : -1)); });
  }
  return s.Save(name);
}

// Tumbling: a full turn in seven frames, wings flailing, feathers flying off.
void FallCell(cairo_t* cr, int cw, int ch, int frame, int facing) {
  const double t = double(frame) / kFallFrames;
  const double lw = OutlineFor(cw + 6);
  ChickenPose p;
  p.scale = (std::min(cw, ch) / 2.0 - 1) / 55.0;
  p.facing = facing;
  p.cx = cw / 2.0;
  p.cy = ch / 2.0 + 3 * p.scale;
  p.rotation = facing * 2 * M_PI * t;
  p.wingsOut = true;
  p.wing = 0.9 + 0.7 * std::sin(2 * M_PI * 2 * t);
  p.farWing = 1.1 + 0.6 * std::sin(2 * M_PI * 2 * t + 1.2);
  p.eyes = frame % 2 ? Eyes::kShocked : Eyes::kCrossed;
  p.beakOpen = true;
  p.legs = Legs::kDangling;
  p.outline = lw;
  p.eyeScale = EyesFor(cw + 6);
  DrawChicken(cr, p);
  // Two loose feathers drifting round the bird.
  for (int i = 0; i < 2; ++i) {
    const double a = -2 * M_PI * t * 0.5 + i * M_PI + 0.6;
    const double r = (38 + 6 * i) * p.scale;
    DrawFeather(cr, p.cx + r * std::cos(a), p.cy + r * std::sin(a) * 0.9, 13 * p.scale + 2, a * 1.7 + i, lw * 0.8);
  }
}

bool DrawFallSheet(const char* name, int cw, int ch) {
  Sheet s(2 * cw, 10 * ch, cw, ch);
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 2; ++col)
      s.Cell(col, row, [&](cairo_t* cr) { FallCell(cr, cw, ch, row % kFallFrames, col == 0 ? 1 : -1); });
  return s.Save(name);
}

}  // namespace

ART_PICTURE(CHICK1) { return DrawFlySheet("CHICK1", 24, 26); }
ART_PICTURE(CHICK2) { return DrawFlySheet("CHICK2", 49, 52); }
ART_PICTURE(CHICK3) { return DrawFlySheet("CHICK3", 97, 103); }
ART_PICTURE(CHICKDIE1) { return DrawFallSheet("CHICKDIE1", 21, 25); }
ART_PICTURE(CHICKDIE2) { return DrawFallSheet("CHICKDIE2", 43, 48); }
ART_PICTURE(CHICKDIE3) { return DrawFallSheet("CHICKDIE3", 87, 97); }

}  // namespace art
