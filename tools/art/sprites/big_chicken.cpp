// The big chicken that rises from behind the foreground, stares and sinks
// again, and its collapse when hit. All five sheets are drawn in one frame of
// reference: the chicken's point (x, 180) at the origin, each cell moved by the
// offset the module draws it at, so the frames line up across the sheets.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/sheet.h"

namespace art {
namespace {

constexpr double kScale = 2.8;
constexpr double kOutline = 2.5;
constexpr double kRiseX = 184;    // body centre while showing, from the point
constexpr double kHitX = 160;     // body centre while collapsing, from the point before the hit shift
constexpr double kHitShift = 30;  // a hit moves the point 30 pixels right

// Showing frames 0 … 11: from the comb just over the ground to the full stare.
void RiseFrame(cairo_t* cr, int frame) {
  const double p = frame / 11.0;
  const double e = 1 - std::pow(1 - p, 1.4);
  ChickenPose c;
  c.scale = kScale;
  c.outline = kOutline;
  c.cx = kRiseX;
  c.cy = 438 - e * (438 - 200);
  c.legs = Legs::kStanding;
  // It looks round while coming up and stares straight out at the top.
  c.look = frame >= 10 ? 0 : 0.55 * std::sin(frame * 0.9);
  c.lookUp = frame < 4 ? 0.4 : 0;
  c.eyes = Eyes::kOpen;
  c.beakOpen = frame == 11;
  DrawChickenFront(cr, c);
}

// Hit frames 0 … 15: a fright with feathers flying, then a dazed sink.
void HitFrame(cairo_t* cr, int frame) {
  static const double kCy[16] = {190, 188, 186, 188, 190, 194, 238, 252, 264, 276, 292, 315, 340, 365, 392, 430};
  const double t = frame / 15.0;
  ChickenPose c;
  c.scale = kScale;
  c.outline = kOutline;
  c.cx = kHitX - frame * 0.6;
  c.cy = kCy[frame];
  c.legs = Legs::kStanding;
  c.rotation = frame < 6 ? 0.05 * std::sin(frame * 2.1) : -0.04 * (frame - 5);
  c.puff = frame < 6 ? 0.5 : 0.5 - 0.04 * (frame - 5);
  c.eyes = frame < 6 ? Eyes::kShocked : frame < 10 ? Eyes::kCrossed : Eyes::kDizzy;
  c.beakOpen = frame < 10;
  c.squash = frame < 6 ? 0 : std::min(0.5, 0.06 * (frame - 5));
  DrawChickenFront(cr, c);
  // Feathers burst out and drift down.
  Random r(77);
  for (int i = 0; i < 9; ++i) {
    const double a = r.Range(-M_PI, 0.2);
    const double speed = r.Range(60, 110);
    const double d = 95 + speed * std::sqrt(t);
    const double fx = kHitX + std::cos(a) * d;
    const double fy = 170 + std::sin(a) * d * 0.8 + t * t * 150;
    DrawFeather(cr, fx, fy, 20, a + frame * (0.4 + 0.1 * i), 2);
  }
  if (frame >= 6 && frame < 14) {
    const double hy = c.cy - 100 * (1 - 0.2 * c.squash);
    DrawDizzyStars(cr, c.cx, hy - 40, 48, 10, frame * 0.9, 8, 1.5);
  }
}

struct Part {
  const char* name;
  int w, h, cells;
  double dx, dy;   // where the cell's corner lies from the point
  int firstFrame;  // frame shown by cell 0
  bool hit;
};

bool DrawPart(const Part& part) {
  Sheet s(part.w, part.h * part.cells, part.w, part.h);
  for (int i = 0; i < part.cells; ++i)
    s.Cell(0, i, [&](cairo_t* cr) {
      const double shift = part.hit ? kHitShift : 0;
      cairo_translate(cr, -(part.dx + shift), -part.dy);
      if (part.hit)
        HitFrame(cr, part.firstFrame + i);
      else
        RiseFrame(cr, part.firstFrame + i);
    });
  return s.Save(part.name);
}

}  // namespace

ART_PICTURE(BIG_APPEAR) { return DrawPart({"BIG_APPEAR", 289, 234, 5, 0, 62, 0, false}); }
ART_PICTURE(BIG_APPEAR1) { return DrawPart({"BIG_APPEAR1", 225, 296, 7, 74, 0, 5, false}); }
ART_PICTURE(BIG_HIT) { return DrawPart({"BIG_HIT", 238, 300, 6, 10, -4, 0, true}); }
ART_PICTURE(BIG_HIT1) { return DrawPart({"BIG_HIT1", 259, 241, 4, -5, 55, 6, true}); }
ART_PICTURE(BIG_HIT2) { return DrawPart({"BIG_HIT2", 261, 185, 6, -5, 111, 10, true}); }

}  // namespace art
