// The autumn leaf: spinning as it falls ("LEAF", 20 frames) and bursting into
// pieces when hit ("LEAF2", 25 frames). Both are drawn at the same corner, so
// the burst starts where the leaf was.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/sheet.h"

namespace art {
namespace {

constexpr double kCx = 30, kCy = 30;  // the leaf's middle in both sheets
constexpr double kLw = 1.5;
const Colour kFront = Hex(0xE8862C);
const Colour kFrontShade = Hex(0xC2601E);
const Colour kBack = Hex(0xE6B35A);
const Colour kVein = Hex(0x9A4A18);

// An oak-like leaf pointing up, stem at the bottom, about 44 x 32.
void LeafPath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 19);
  const double lobes[][2] = {{-7, 16},  {-12, 13},  {-10, 8},  {-15, 4},  {-12, -1},
                             {-15, -6}, {-10, -10}, {-9, -16}, {-3, -19}, {0, -22}};
  for (const auto& p : lobes) cairo_line_to(cr, p[0], p[1]);
  for (int i = 8; i >= 0; --i) cairo_line_to(cr, -lobes[i][0], lobes[i][1]);
  cairo_close_path(cr);
}

void Veins(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 24);
  cairo_line_to(cr, 0, -18);
  for (int i = 0; i < 3; ++i) {
    const double y = 10 - i * 8;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, -9, y - 5);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 9, y - 5);
  }
}

// The leaf turned by `angle` in the picture and flipped round its long axis
// by `flip` (cos of the flip gives its apparent width).
void Leaf(cairo_t* cr, double x, double y, double angle, double flip, double scale) {
  const double w = std::cos(flip);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale * (std::fabs(w) < 0.08 ? 0.08 : std::fabs(w)), scale);
  // Stem.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 18);
  cairo_line_to(cr, 0, 25);
  ink::Stroke(cr, kVein, 2.2);
  LeafPath(cr);
  cairo_path_t* p = cairo_copy_path(cr);
  ink::FillStroke(cr, w >= 0 ? kFront : kBack, kLw);
  cairo_append_path(cr, p);
  ink::ShadeInside(cr, w >= 0 ? kFrontShade : Darker(kBack, 0.15), (w >= 0 ? -4 : 4), -3);
  Veins(cr);
  ink::Stroke(cr, w >= 0 ? kVein : Darker(kBack, 0.3), 1.0);
  cairo_path_destroy(p);
  cairo_restore(cr);
}

void Spin(cairo_t* cr, int frame) {
  const double ph = 2 * M_PI * frame / 20;
  // Mostly a flip round its long axis, with a gentle sway: the leaf keeps
  // within the outline of its first frames, which the hit test reads.
  Leaf(cr, kCx, kCy, 0.1 * std::sin(ph), ph, 1.0);
}

// The burst: pieces of the leaf fly apart, turn and fall, growing smaller.
void Burst(cairo_t* cr, int frame) {
  const double t = frame / 24.0;
  const int kPieces = 6;
  Random r(2024);
  for (int i = 0; i < kPieces; ++i) {
    const double a0 = 2 * M_PI * i / kPieces, a1 = 2 * M_PI * (i + 1) / kPieces;
    const double dir = (a0 + a1) / 2 + r.Range(-0.3, 0.3);
    const double speed = r.Range(18, 30), spin = r.Range(-4, 4);
    const double dx = std::sin(dir) * speed * std::sqrt(t) + 6 * t;
    const double dy = -std::cos(dir) * speed * std::sqrt(t) + 30 * t * t;
    const double scale = 1 - 0.55 * t;
    cairo_save(cr);
    cairo_translate(cr, kCx + dx, kCy + dy);
    cairo_rotate(cr, spin * t);
    cairo_translate(cr, -kCx, -kCy);
    // Cut the leaf into a wedge round its middle.
    cairo_new_path(cr);
    cairo_move_to(cr, kCx, kCy);
    cairo_line_to(cr, kCx + 60 * std::sin(a0), kCy - 60 * std::cos(a0));
    cairo_line_to(cr, kCx + 60 * std::sin((a0 + a1) / 2) * 1.2, kCy - 60 * std::cos((a0 + a1) / 2) * 1.2);
    cairo_line_to(cr, kCx + 60 * std::sin(a1), kCy - 60 * std::cos(a1));
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_translate(cr, kCx, kCy);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -kCx, -kCy);
    Leaf(cr, kCx, kCy, 0, 0, 1.0);
    cairo_restore(cr);
  }
  // A little puff of bits at the moment of the hit.
  if (frame < 6) {
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4 + 0.3;
      const double d = 16 + 18 * frame / 6.0;
      cairo_arc(cr, kCx + std::cos(a) * d, kCy + std::sin(a) * d, 1.8 * (1 - frame / 7.0) + 0.5, 0, 2 * M_PI);
      ink::FillStroke(cr, kBack, 0.8);
    }
  }
}

}  // namespace

ART_PICTURE(LEAF) {
  Sheet s(60, 20 * 60, 60, 60);
  for (int f = 0; f < 20; ++f) s.Cell(0, f, [&](cairo_t* cr) { Spin(cr, f); });
  return s.Save("LEAF");
}

ART_PICTURE(LEAF2) {
  Sheet s(80, 25 * 80, 80, 80);
  for (int f = 0; f < 25; ++f) s.Cell(0, f, [&](cairo_t* cr) { Burst(cr, f); });
  return s.Save("LEAF2");
}

}  // namespace art
