/*
 * Builds tree and nest pieces as cairo paths and paints them straight onto the caller's context.
 * Shapes are outlined through the ink helpers, which consume the path they draw, so an outline
 * needed again is copied or rebuilt first. Random variation comes from generators seeded inside
 * the functions, so the same arguments give the same picture each time.
 */
#include "sprites/foliage.h"

#include <cmath>
#include <vector>

#include "sprites/chicken_art.h"

namespace art::foliage {

void LeafClump(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t seed, double lw) {
  Random r(seed * 2654435761u + 17);
  struct Lump {
    double x, y, rad;
  };
  // Every draw from r shifts the later ones, so an extra call here also moves the leaf strokes at
  // the end.
  std::vector<Lump> lumps;
  // A ring of lumps round the edge and a few inside, so the outline is bumpy.
  const int ring = 7 + int((rx + ry) / 22);
  for (int i = 0; i < ring; ++i) {
    const double a = 2 * M_PI * (i + r.Range(-0.25, 0.25)) / ring;
    const double rad = std::min(rx, ry) * r.Range(0.32, 0.46);
    // Pulling the centre in by 0.9 of the radius lets a lump poke only slightly past the ellipse.
    lumps.push_back({cx + std::cos(a) * (rx - rad * 0.9), cy + std::sin(a) * (ry - rad * 0.9), rad});
  }
  // Closes the middle: with rx = ry = 50, a ring lump of radius 16 sits 35.6 out and reaches in
  // only to 19.6, while this disc has radius 37.5.
  lumps.push_back({cx, cy, std::min(rx, ry) * 0.75});
  ink::Blob b;
  for (const Lump& l : lumps) {
    cairo_new_path(cr);
    cairo_arc(cr, l.x, l.y, l.rad, 0, 2 * M_PI);
    b.Add(cr, pal::kLeaf);
  }
  b.Draw(cr, lw);
  // Shade on the lower right of the clump, light on the upper-left lumps.
  cairo_save(cr);
  // The same circles become a clip, so shade and strokes stay inside the clump. The winding rule
  // keeps overlaps filled, where even-odd would punch holes in them.
  cairo_new_path(cr);
  for (const Lump& l : lumps) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, l.x, l.y, l.rad, 0, 2 * M_PI);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr);
  cairo_new_path(cr);
  ink::EllipsePath(cr, cx + rx * 0.35, cy + ry * 0.45, rx * 1.0, ry * 0.75, 0);
  SetColour(cr, pal::kLeafShade);
  cairo_fill(cr);
  for (const Lump& l : lumps) {
    if (l.x - cx + l.y - cy > 0.2 * (rx + ry)) continue;
    cairo_new_path(cr);
    cairo_arc(cr, l.x - l.rad * 0.3, l.y - l.rad * 0.35, l.rad * 0.36, 0, 2 * M_PI);
    SetColour(cr, pal::kLeafLight);
    cairo_fill(cr);
  }
  // Little leaf strokes for texture.
  const int ticks = int(rx * ry / 90);
  for (int i = 0; i < ticks; ++i) {
    // The square root spreads the strokes evenly over the area; a plain uniform distance would
    // crowd them at the centre.
    const double a = r.Range(0, 2 * M_PI), d = std::sqrt(r.Uniform());
    const double x = cx + std::cos(a) * rx * d * 0.9, y = cy + std::sin(a) * ry * d * 0.9;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 2, y + 1);
    cairo_line_to(cr, x + 1.5, y - 1.5);
    ink::Stroke(cr, x - cx + y - cy > 0 ? Darker(pal::kLeafShade, 0.2) : pal::kLeafShade, 1.1);
  }
  cairo_restore(cr);
}

// The two ends must differ, because the direction is divided by their distance.
void Limb(cairo_t* cr, double x0, double y0, double w0, double x1, double y1, double w1, double bend, double lw) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  const double nx = dy / len, ny = -dx / len;  // left of the direction
  const double mx = (x0 + x1) / 2 + nx * bend, my = (y0 + y1) / 2 + ny * bend;
  const double wm = (w0 + w1) / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + nx * w0 / 2, y0 + ny * w0 / 2);
  // Both control points coincide, so the curve covers three quarters of the way to them: a bend of
  // 20 bows the limb by 15.
  cairo_curve_to(cr, mx + nx * wm / 2, my + ny * wm / 2, mx + nx * wm / 2, my + ny * wm / 2, x1 + nx * w1 / 2,
                 y1 + ny * w1 / 2);
  // Rounds the far tip by about 0.3 of w1; the near end is closed with a straight cut.
  cairo_curve_to(cr, x1 + dx / len * w1 * 0.4, y1 + dy / len * w1 * 0.4, x1 + dx / len * w1 * 0.4,
                 y1 + dy / len * w1 * 0.4, x1 - nx * w1 / 2, y1 - ny * w1 / 2);
  cairo_curve_to(cr, mx - nx * wm / 2, my - ny * wm / 2, mx - nx * wm / 2, my - ny * wm / 2, x0 - nx * w0 / 2,
                 y0 - ny * w0 / 2);
  cairo_close_path(cr);
  cairo_path_t* p = cairo_copy_path(cr);
  ink::FillStroke(cr, kBark, lw);
  cairo_append_path(cr, p);
  ink::ShadeInside(cr, kBarkShade, -3, -3);
  cairo_path_destroy(p);
}

namespace {
const Colour kTwig = Hex(0xB08850);
const Colour kTwigShade = Hex(0x86643A);
}  // namespace

void NestBack(cairo_t* cr, double cx, double cy, double lw) {
  ink::EllipsePath(cr, cx, cy, 40, 10);
  ink::FillStroke(cr, Hex(0x5C4026), lw);
}

void NestFront(cairo_t* cr, double cx, double cy, double lw) {
  // The bowl below the rim, woven twigs.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 43, cy);
  // In the middle the bowl runs from cy + 4.5 to cy + 13.5, and the rim band drawn later hides its
  // upper edge.
  cairo_curve_to(cr, cx - 40, cy + 18, cx + 40, cy + 18, cx + 43, cy);
  cairo_curve_to(cr, cx + 30, cy + 6, cx - 30, cy + 6, cx - 43, cy);
  cairo_close_path(cr);
  cairo_path_t* bowl = cairo_copy_path(cr);
  ink::FillStroke(cr, kTwig, lw);
  cairo_append_path(cr, bowl);
  ink::ShadeInside(cr, kTwigShade, 0, -5);
  cairo_save(cr);
  cairo_append_path(cr, bowl);
  cairo_clip(cr);
  Random r(991);
  for (int i = 0; i < 14; ++i) {
    const double x = cx - 40 + i * 6.2 + r.Range(-1, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 5, cy + 3 + r.Range(0, 4));
    cairo_line_to(cr, x + 6, cy + 9 + r.Range(0, 5));
    ink::Stroke(cr, Darker(kTwigShade, 0.2), 1.1);
  }
  cairo_restore(cr);
  cairo_path_destroy(bowl);
  // The rim: a band of twigs round the front, a few sticking out.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 44, cy - 1);
  cairo_curve_to(cr, cx - 30, cy + 9, cx + 30, cy + 9, cx + 44, cy - 1);
  // The wide dark stroke under the 7-pixel twig stroke leaves a border of lw on either side.
  ink::Stroke(cr, pal::kOutline, 7 + lw * 2);
  cairo_move_to(cr, cx - 44, cy - 1);
  cairo_curve_to(cr, cx - 30, cy + 9, cx + 30, cy + 9, cx + 44, cy - 1);
  ink::Stroke(cr, kTwig, 7);
  for (int i = 0; i < 4; ++i) {
    const double x = cx - 36 + i * 22;
    cairo_new_path(cr);
    cairo_move_to(cr, x, cy + 5);
    cairo_line_to(cr, x + 13, cy + 1 + (i % 2) * 3);
    ink::Stroke(cr, kTwigShade, 1.3);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, cx + 38, cy + 1);
  cairo_line_to(cr, cx + 50, cy - 5);
  cairo_move_to(cr, cx - 39, cy + 3);
  cairo_line_to(cr, cx - 50, cy + 1);
  // Both loose twigs get their outline before their colour, and come after the rim so that they
  // lie over it.
  ink::Stroke(cr, pal::kOutline, 2 + lw * 2);
  cairo_move_to(cr, cx + 38, cy + 1);
  cairo_line_to(cr, cx + 50, cy - 5);
  cairo_move_to(cr, cx - 39, cy + 3);
  cairo_line_to(cr, cx - 50, cy + 1);
  ink::Stroke(cr, kTwig, 2);
}

}  // namespace art::foliage
