/*
 * Moves a small swarm on ellipses: creation scatters centres, radii and directions at random, each
 * update advances the angles, and drawing works out the positions afresh from angle, centre and
 * scroll. Create must follow Init, which zeroes every record.
 */
#include "app/fly_swarm.h"

#include <cmath>

#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "platform/random.h"

namespace {
constexpr int kFlies = 30;
constexpr int kFlyLayer = 2;
struct Fly {
  int x;  // world x of the circle's centre in layer 2
  int y;
  double angle;  // degrees, with the fraction of short frames
  int radiusX;
  int radiusY;
  int dir;
  int layer;
};
Fly flies[kFlies];
constexpr Pen kFlyPen = {true, Rgb(132, 130, 0)};
constexpr Brush kFlyBrush = {true, Rgb(192, 192, 192)};
}  // namespace

void FlySwarmInit() {
  for (Fly& f : flies) f = Fly{};
}

void FlySwarmCreate() {
  for (Fly& f : flies) {
    f.x = Rand() % 100 + 640;
    f.y = Rand() % 20 + 250;
    f.angle = Rand() % 360;
    f.radiusX = Rand() % 20 + 10;
    f.radiusY = Rand() % 11 + 5;
    f.dir = 1 - 2 * (Rand() % 2);
    f.layer = kFlyLayer;
  }
}

void FlySwarmUpdate() {
  for (Fly& f : flies) {
    // A FrameDelta of 40 turns a fly by 10 degrees; a FrameDelta of 1 turns it by 0.25, which
    // integer arithmetic would lose.
    f.angle += f.dir * 10.0 * FrameDelta / 40;
    // Drawn per fly and frame, not per millisecond, so shorter frames change the circles more
    // often.
    if (Rand() % 20 == 0) {
      f.radiusX = Rand() % 20 + 10;
      f.radiusY = Rand() % 11 + 5;
      f.dir = 1 - 2 * (Rand() % 2);
    }
  }
}

double FlySwarmAngle(int fly) { return flies[fly].angle; }

void FlySwarmDraw() {
  if (!AppActive) return;
  DeviceContext* dc = SurfaceGetDC(DisplayBackBuffer());
  if (!dc) return;
  for (const Fly& f : flies) {
    const double a = f.angle * 3.14 / 180;
    const int sx = int(std::cos(a) * f.radiusX + f.x - LayerScrollX[f.layer]);
    const int sy = int(std::sin(a) * f.radiusY + f.y);
    DcEllipse(dc, sx, sy, sx + 2, sy + 2 - 1, kFlyPen, kFlyBrush);
  }
  SurfaceReleaseDC(DisplayBackBuffer(), dc);
}
