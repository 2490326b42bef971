// The shy chicken that peeks over the big tree's right limb: rising frames
// 0 … 15 (played back down when it ducks) and its hit, frames 0 … 11. Both
// sheets are cut off at the limb's top edge, so the bird is behind the limb.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/foliage.h"
#include "sprites/sheet.h"

namespace art {
namespace {

constexpr double kLw = 1.5;
constexpr double kScale = 0.74;
constexpr double kCx = 30.5;  // the middle of the rising cells (61 wide)
constexpr double kUpY = 80;   // body centre when fully up
constexpr double kLimbY = foliage::kLimbTopY - foliage::kHidingY;

void Behind(cairo_t* cr, double w, const ChickenPose& p) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, kLimbY);
  cairo_clip(cr);
  DrawChickenFront(cr, p);
  cairo_restore(cr);
}

ChickenPose Base() {
  ChickenPose p;
  p.cx = kCx;
  p.scale = kScale;
  p.outline = kLw;
  p.legs = Legs::kNone;
  return p;
}

void Rise(cairo_t* cr, int frame) {
  const double t = frame / 15.0;
  ChickenPose p = Base();
  p.cy = kUpY + (1 - t) * 64;
  // Eyes first, glancing about; fully up it looks straight at the player.
  p.look = frame < 15 ? 0.6 * std::sin(frame * 0.8) : 0;
  p.lookUp = frame < 8 ? 0.3 : 0;
  p.eyes = frame == 12 ? Eyes::kHalf : Eyes::kOpen;
  Behind(cr, 61, p);
}

void Hit(cairo_t* cr, int frame) {
  static const double kCy[12] = {kUpY,      kUpY - 4,  kUpY - 5,  kUpY - 3,  kUpY + 2,  kUpY + 10,
                                 kUpY + 20, kUpY + 32, kUpY + 44, kUpY + 56, kUpY + 68, kUpY + 80};
  const double t = frame / 11.0;
  ChickenPose p = Base();
  p.cy = kCy[std::min(frame, 11)];
  p.puff = frame < 5 ? 0.15 : 0.05;
  p.eyes = frame < 3 ? Eyes::kShocked : frame < 6 ? Eyes::kCrossed : Eyes::kDizzy;
  p.beakOpen = frame < 6;
  p.rotation = frame < 5 ? 0.06 * std::sin(frame * 2.0) : 0.1;
  Behind(cr, 80, p);
  if (frame >= 3 && frame < 10) DrawDizzyStars(cr, kCx, p.cy - 52, 18, 4, frame * 0.8, 4, 1.0);
  // Feathers puff out and drift.
  Random r(515);
  for (int i = 0; i < 5; ++i) {
    const double a = r.Range(-M_PI, 0);
    const double d = 22 + 30 * t;
    DrawFeather(cr, kCx + 8 + std::cos(a) * d, 55 + std::sin(a) * d * 0.7 + 40 * t * t, 9, a + frame + i, 1.0);
  }
}

}  // namespace

ART_PICTURE(CHICK_HIDE1) {
  Sheet s(61, 16 * 117, 61, 117);
  for (int f = 0; f < 16; ++f) s.Cell(0, f, [&](cairo_t* cr) { Rise(cr, f); });
  return s.Save("CHICK_HIDE1");
}

ART_PICTURE(CHICK_HIDE3) {
  Sheet s(80, 16 * 114, 80, 114);
  for (int f = 0; f < 16; ++f) s.Cell(0, f, [&](cairo_t* cr) { Hit(cr, std::min(f, 11)); });
  return s.Save("CHICK_HIDE3");
}

}  // namespace art
