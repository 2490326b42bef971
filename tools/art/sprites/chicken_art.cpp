/*
 * Draws the chicken as vector shapes, from the side and from the front, with the loose feather,
 * the circling stars and the ink helpers they share. Path builders add to cairo's current path and
 * the ink calls paint it and use it up, so a shape painted twice is copied or built again. A pose
 * sets the matrix once, and the parts are then laid from back to front in units centred on the
 * body. Outline widths stay in pixels, whatever the pose's scale.
 */
#include "sprites/chicken_art.h"

#include <cmath>
#include <vector>

namespace art {

namespace ink {

void FillStroke(cairo_t* cr, const Colour& fill, double px, const Colour& outline) {
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  Stroke(cr, outline, px);
}

void Stroke(cairo_t* cr, const Colour& c, double px) {
  cairo_save(cr);
  // cairo stores path points already transformed, so dropping the matrix here leaves the shape
  // alone and makes px a width in pixels. Without it a scaled pose would scale its outlines as
  // well.
  cairo_identity_matrix(cr);
  SetColour(cr, c);
  cairo_set_line_width(cr, px);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void ShadeInside(cairo_t* cr, const Colour& shade, double dx, double dy) {
  // Paints the part of the current path that a copy of it, moved by (dx, dy), does not cover. With
  // (-3, -3) the copy slides up and left, leaving a band along the lower right edge; positive
  // values put the band at the upper left, as for highlights.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, -1e4, -1e4, 2e4, 2e4);
  cairo_translate(cr, dx, dy);
  cairo_append_path(cr, path);
  // Under the even-odd rule the moved shape becomes a hole in the huge rectangle, and the clip to
  // the original shape trims away the rest.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColour(cr, shade);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_path_destroy(path);
}

void Blit(const Canvas& src, int sx, int sy, int w, int h, const Canvas& dst, int dx, int dy) {
  cairo_surface_flush(src.surface);
  cairo_save(dst.cr);
  cairo_identity_matrix(dst.cr);
  cairo_rectangle(dst.cr, dx, dy, w, h);
  cairo_clip(dst.cr);
  // SOURCE replaces the target pixels, alpha included, instead of blending, so transparent source
  // pixels clear what was there. The clip limits this to the w by h rectangle.
  cairo_set_operator(dst.cr, CAIRO_OPERATOR_SOURCE);
  // The offset puts source pixel (sx, sy) on (dx, dy): with sx 10 and dx 50 the source is placed
  // at 40, and its column 10 lands on 50.
  cairo_set_source_surface(dst.cr, src.surface, dx - sx, dy - sy);
  cairo_paint(dst.cr);
  cairo_restore(dst.cr);
}

void BlitMirrored(const Canvas& src, int sx, int sy, int w, int h, const Canvas& dst, int dx, int dy) {
  cairo_surface_flush(src.surface);
  cairo_save(dst.cr);
  cairo_identity_matrix(dst.cr);
  cairo_rectangle(dst.cr, dx, dy, w, h);
  cairo_clip(dst.cr);
  cairo_set_operator(dst.cr, CAIRO_OPERATOR_SOURCE);
  // The origin moves to the right edge and x runs leftwards, so column sx lands on dx + w - 1. The
  // clip above was set before the flip and stays in plain target pixels.
  cairo_translate(dst.cr, dx + w, dy);
  cairo_scale(dst.cr, -1, 1);
  cairo_set_source_surface(dst.cr, src.surface, -sx, -sy);
  cairo_pattern_set_filter(cairo_get_source(dst.cr), CAIRO_FILTER_NEAREST);
  cairo_paint(dst.cr);
  cairo_restore(dst.cr);
}

void HardenAlpha(const Canvas& c) {
  // Makes every pixel either fully transparent or fully opaque, in place. The pixels are read as
  // 32-bit words with alpha in the top byte and premultiplied colour, so the canvas must have that
  // format.
  cairo_surface_flush(c.surface);
  uint8_t* d = cairo_image_surface_get_data(c.surface);
  const int stride = cairo_image_surface_get_stride(c.surface);
  for (int y = 0; y < c.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(d + size_t(y) * stride);
    for (int x = 0; x < c.width; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a < 128) {
        row[x] = 0;
      } else if (a < 255) {
        // Unpremultiply and make opaque.
        auto ch = [&](int s) { return std::min<uint32_t>(255, ((p >> s) & 0xFF) * 255 / a); };
        // Dividing by alpha restores the full colour: a channel stored as 100 at alpha 200 becomes
        // 127. Skipping this would leave dark fringes on the edges.
        row[x] = 0xFF000000u | ch(16) << 16 | ch(8) << 8 | ch(0);
      }
    }
  }
  cairo_surface_mark_dirty(c.surface);
}

void Blob::Add(cairo_t* cr, const Colour& c) {
  // The Blob owns the copied path until its destructor frees it. The copy is in the current user
  // units, so Draw must run under the same matrix as Add.
  parts.push_back({cairo_copy_path(cr), c});
  cairo_new_path(cr);
}

void Blob::Draw(cairo_t* cr, double outlinePx) {
  // The strokes go down first for all the parts, at double width, and the fills then cover the
  // inner halves. That leaves one outline of outlinePx round the joined shape and no lines where
  // parts overlap.
  for (auto& [path, c] : parts) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    Stroke(cr, pal::kOutline, outlinePx * 2);
  }
  for (auto& [path, c] : parts) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    SetColour(cr, c);
    cairo_fill(cr);
  }
}

Blob::~Blob() {
  for (auto& [path, c] : parts) cairo_path_destroy(path);
}

}  // namespace ink

namespace {

using namespace chicken;
using ink::Blob;

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double rot = 0) {
  // Adds a unit circle through a stretched matrix, as a separate sub-path, without clearing what
  // is already there. Neither radius may be zero, since cairo rejects a matrix that cannot be
  // inverted.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, rot);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// A teardrop from its root (0,0) along +x, `len` long and `wid` wide.
void DropPath(cairo_t* cr, double x, double y, double angle, double len, double wid) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 0);
  // The curves reach about three quarters of the way to their control points, so the drop is a
  // little slimmer than wid: about 9 across for a wid of 10.
  cairo_curve_to(cr, len * 0.3, -wid * 0.6, len * 0.75, -wid * 0.62, len, 0);
  cairo_curve_to(cr, len * 0.75, wid * 0.62, len * 0.3, wid * 0.6, 0, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = i % 2 ? r * 0.45 : r;
    const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// One eye: white, pupil by style. (x, y) the centre, unit sizes.
void Eye(cairo_t* cr, double x, double y, double rx, double ry, Eyes e, double px, double py, double lw,
         const Colour& lid) {
  // px and py move the pupil from the eye's centre. The white and its outline come first, and the
  // styles that paint a lid outline the eye again, because the lid covers the inner half of that
  // line.
  EllipsePath(cr, x, y, rx, ry);
  ink::FillStroke(cr, kEyeWhite, lw);
  switch (e) {
    case Eyes::kOpen:
      EllipsePath(cr, x + px, y + py, rx * 0.5, ry * 0.48);
      SetColour(cr, kPupil);
      cairo_fill(cr);
      EllipsePath(cr, x + px - rx * 0.18, y + py - ry * 0.2, rx * 0.16, rx * 0.16);
      SetColour(cr, kEyeWhite);
      cairo_fill(cr);
      break;
    case Eyes::kLookUp:
      EllipsePath(cr, x + px, y - ry * 0.42, rx * 0.5, ry * 0.42);
      SetColour(cr, kPupil);
      cairo_fill(cr);
      break;
    case Eyes::kShocked:
      EllipsePath(cr, x + px * 0.3, y + py * 0.3, rx * 0.26, rx * 0.26);
      SetColour(cr, kPupil);
      cairo_fill(cr);
      break;
    case Eyes::kCrossed:
      EllipsePath(cr, x + px, y + py, rx * 0.42, rx * 0.42);
      SetColour(cr, kPupil);
      cairo_fill(cr);
      break;
    case Eyes::kDizzy: {
      cairo_new_path(cr);
      // A spiral of two turns, growing from the centre to 0.8 of the eye's radii.
      for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const double a = t * 4 * M_PI;
        const double r = t * 0.8;
        const double ex = x + std::cos(a) * rx * r, ey = y + std::sin(a) * ry * r;
        if (i == 0)
          cairo_move_to(cr, ex, ey);
        else
          cairo_line_to(cr, ex, ey);
      }
      ink::Stroke(cr, kPupil, std::max(1.0, lw * 0.8));
      break;
    }
    case Eyes::kClosed:
      EllipsePath(cr, x, y, rx, ry);
      SetColour(cr, lid);
      cairo_fill(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, x - rx * 0.9, y + ry * 0.1);
      cairo_curve_to(cr, x - rx * 0.4, y + ry * 0.6, x + rx * 0.4, y + ry * 0.6, x + rx * 0.9, y + ry * 0.1);
      ink::Stroke(cr, pal::kOutline, lw);
      EllipsePath(cr, x, y, rx, ry);
      ink::Stroke(cr, pal::kOutline, lw);
      break;
    case Eyes::kHalf:
      EllipsePath(cr, x + px, y + py + ry * 0.2, rx * 0.5, ry * 0.45);
      SetColour(cr, kPupil);
      cairo_fill(cr);
      cairo_save(cr);
      // The clip keeps the straight-edged lid and its line inside the eye. The lid reaches from
      // the top down to 0.05 ry above the centre, where the line runs.
      EllipsePath(cr, x, y, rx, ry);
      cairo_clip(cr);
      cairo_rectangle(cr, x - rx, y - ry, 2 * rx, ry * 0.95);
      SetColour(cr, lid);
      cairo_fill(cr);
      cairo_move_to(cr, x - rx, y - ry * 0.05);
      cairo_line_to(cr, x + rx, y - ry * 0.05);
      ink::Stroke(cr, pal::kOutline, lw);
      cairo_restore(cr);
      EllipsePath(cr, x, y, rx, ry);
      ink::Stroke(cr, pal::kOutline, lw);
      break;
  }
}

// The side-view wing in its own frame: root at (0,0), reaching along +x.
void WingParts(cairo_t* cr, Blob& b, const Colour& main, const Colour& tip, double spread) {
  const double len = 1.0 + 0.15 * spread;
  // Spread moves the tip feathers outwards and lengthens the main ellipse, by 15 per cent at a
  // spread of 1. The tips are added first so that the main feathers cover their roots.
  EllipsePath(cr, 31 * len, -2, 8.5, 3.6, 0.12);
  b.Add(cr, tip);
  EllipsePath(cr, 29 * len, 3, 8.5, 3.6, 0.32);
  b.Add(cr, tip);
  EllipsePath(cr, 24 * len, 7.5, 7.5, 3.2, 0.55);
  b.Add(cr, tip);
  EllipsePath(cr, 14 * len, 0, 16 * len, 8.5, 0.04);
  b.Add(cr, main);
}

void DrawWing(cairo_t* cr, double sx, double sy, double angle, const Colour& main, const Colour& tip,
              const Colour& shade, double lw, double spread) {
  cairo_save(cr);
  cairo_translate(cr, sx, sy);
  // The half turn points the wing backwards, and a positive angle lifts its tip. That turn also
  // puts the wing upside down, which the y flip below corrects.
  cairo_rotate(cr, M_PI + angle);
  cairo_scale(cr, 1, -1);
  Blob b;
  WingParts(cr, b, main, tip, spread);
  b.Draw(cr, lw);
  // A shade along the lower edge of the main feathers.
  const double len = 1.0 + 0.15 * spread;
  // Repeats the main ellipse of WingParts, so the two must be changed together.
  EllipsePath(cr, 14 * len, 0, 16 * len, 8.5, 0.04);
  ink::ShadeInside(cr, shade, 0, -3);
  cairo_new_path(cr);
  cairo_move_to(cr, 6, 1);
  cairo_curve_to(cr, 12, 3, 18, 3, 24 * len, 1.5);
  ink::Stroke(cr, Mix(shade, pal::kOutline, 0.3), std::max(0.6, lw * 0.5));
  cairo_restore(cr);
}

}  // namespace

void ink::EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double rot) {
  // The art:: prefix matters: a plain EllipsePath here would find this same function and call
  // itself without end.
  art::EllipsePath(cr, cx, cy, rx, ry, rot);
}
void ink::DropPath(cairo_t* cr, double x, double y, double angle, double len, double wid) {
  art::DropPath(cr, x, y, angle, len, wid);
}
void ink::StarPath(cairo_t* cr, double cx, double cy, double r) { art::StarPath(cr, cx, cy, r); }

void DrawFeather(cairo_t* cr, double x, double y, double len, double angle, double outline) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // The root is set back by half the length, which makes (x, y) the middle of the feather and the
  // point it turns about.
  DropPath(cr, -len / 2, 0, 0, len, len * 0.42);
  ink::FillStroke(cr, kCream, outline);
  cairo_move_to(cr, -len / 2, 0);
  cairo_line_to(cr, len * 0.3, 0);
  ink::Stroke(cr, kBodyShade, std::max(0.7, outline * 0.6));
  cairo_restore(cr);
}

void DrawDizzyStars(cairo_t* cr, double cx, double cy, double rx, double ry, double phase, double size,
                    double outline) {
  for (int i = 0; i < 3; ++i) {
    const double a = phase + i * 2 * M_PI / 3;
    StarPath(cr, cx + rx * std::cos(a), cy + ry * std::sin(a), size);
    ink::FillStroke(cr, pal::kYellow, outline);
  }
}

void DrawChicken(cairo_t* cr, const ChickenPose& p) {
  const double lw = p.outline;
  cairo_save(cr);
  cairo_translate(cr, p.cx, p.cy);
  cairo_rotate(cr, p.rotation);
  // The mirror applies before the rotation, so a positive rotation turns the bird the same way on
  // screen whichever way it faces. facing should be 1 or -1, since another size would also change
  // the width.
  cairo_scale(cr, p.facing * p.scale, p.scale);
  // Light comes from the upper left of the screen whichever way the bird looks.
  const double lx = -p.facing;

  // Far wing, behind everything.
  if (p.wingsOut) DrawWing(cr, 3, -10, p.farWing, kBodyShade, kCreamShade, Darker(kBodyShade, 0.15), lw, 1);

  // Legs.
  if (p.legs != Legs::kNone) {
    cairo_new_path(cr);
    if (p.legs == Legs::kTucked) {
      cairo_move_to(cr, -6, 19);
      cairo_line_to(cr, -17, 25);
      cairo_move_to(cr, 2, 20);
      cairo_line_to(cr, -9, 28);
    } else {
      cairo_move_to(cr, -6, 19);
      cairo_line_to(cr, -8, 34);
      cairo_line_to(cr, -13, 38);
      cairo_move_to(cr, -8, 34);
      cairo_line_to(cr, -3, 38);
      cairo_move_to(cr, 5, 19);
      cairo_line_to(cr, 8, 33);
      cairo_line_to(cr, 4, 38);
      cairo_move_to(cr, 8, 33);
      cairo_line_to(cr, 13, 37);
    }
    cairo_path_t* legs = cairo_copy_path(cr);
    ink::Stroke(cr, pal::kOutline, 3.6 * p.scale + lw * 2);
    cairo_append_path(cr, legs);
    ink::Stroke(cr, kBeak, 3.6 * p.scale);
    cairo_path_destroy(legs);
  }

  // Tail, body, head and comb as one plump shape.
  {
    Blob b;
    DropPath(cr, -22, -6, M_PI + 0.95, 20, 9);
    b.Add(cr, kTail);
    DropPath(cr, -24, -3, M_PI + 0.55, 21, 9);
    b.Add(cr, kTail);
    DropPath(cr, -25, 1, M_PI + 0.2, 18, 8);
    b.Add(cr, kTail);
    EllipsePath(cr, 17, -37, 5, 5);
    b.Add(cr, kComb);
    EllipsePath(cr, 23.5, -39.5, 5.5, 5.5);
    b.Add(cr, kComb);
    EllipsePath(cr, 30, -36, 4.5, 4.5);
    b.Add(cr, kComb);
    EllipsePath(cr, 0, 0, 30, 23);
    b.Add(cr, kBody);
    EllipsePath(cr, 24, -22, 14, 14);
    b.Add(cr, kBody);
    b.Draw(cr, lw);
  }
  // Shade and light on the body and head.
  {
    cairo_new_path(cr);
    EllipsePath(cr, 0, 0, 30, 23);
    // lx flips with facing to cancel the mirror, so the shade stays at the lower right on screen.
    ink::ShadeInside(cr, kBodyShade, 5 * lx, -6);
    cairo_new_path(cr);
    EllipsePath(cr, 0, 0, 30, 23);
    ink::ShadeInside(cr, kBodyLight, -3.5 * lx, 4);
    cairo_new_path(cr);
    EllipsePath(cr, 24, -22, 14, 14);
    ink::ShadeInside(cr, kBodyLight, -3 * lx, 3);
    cairo_new_path(cr);
    // Comb shading.
    EllipsePath(cr, 23.5, -39.5, 5.5, 5.5);
    ink::ShadeInside(cr, kCombShade, 2 * lx, -2);
  }

  // Wattle under the beak.
  EllipsePath(cr, 34, -12, 3.2, 4.8, -0.2);
  ink::FillStroke(cr, kComb, lw);
  // Beak.
  if (p.beakOpen) {
    cairo_new_path(cr);
    cairo_move_to(cr, 35, -30);
    cairo_line_to(cr, 48, -26);
    cairo_line_to(cr, 36, -23);
    cairo_close_path(cr);
    cairo_move_to(cr, 35, -21);
    cairo_line_to(cr, 45, -15);
    cairo_line_to(cr, 34, -16);
    cairo_close_path(cr);
    // The two beak halves are kept aside so that the dark mouth can be painted first and they can
    // overlap its edges.
    cairo_path_t* beak = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 35, -24);
    cairo_line_to(cr, 42, -20.5);
    cairo_line_to(cr, 35, -19);
    cairo_close_path(cr);
    ink::FillStroke(cr, kCombShade, lw);
    cairo_append_path(cr, beak);
    ink::FillStroke(cr, kBeak, lw);
    cairo_path_destroy(beak);
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, 35, -28);
    cairo_line_to(cr, 48, -22);
    cairo_line_to(cr, 35, -16.5);
    cairo_close_path(cr);
    cairo_path_t* beak = cairo_copy_path(cr);
    ink::FillStroke(cr, kBeak, lw);
    cairo_append_path(cr, beak);
    ink::ShadeInside(cr, kBeakShade, 0, -3);
    cairo_path_destroy(beak);
  }
  // Eye.
  {
    // The pupil sits a little forward of centre, towards the beak; crossed eyes move it further
    // and down. The side view does not read look or lookUp.
    const double px = p.eyes == Eyes::kCrossed ? 2.6 : 1.8, py = p.eyes == Eyes::kCrossed ? 2.5 : 0.2;
    Eye(cr, 27, -25, 5.8 * p.eyeScale, 6.8 * p.eyeScale, p.eyes, px * p.eyeScale, py, lw, kBody);
  }
  if (p.bandage) {
    // A bandage round the head, knotted at the back.
    cairo_new_path(cr);
    cairo_move_to(cr, 11, -30);
    cairo_line_to(cr, 34, -38);
    cairo_line_to(cr, 36, -31);
    cairo_line_to(cr, 13, -23);
    cairo_close_path(cr);
    ink::FillStroke(cr, kBandage, lw);
    DropPath(cr, 11, -27, M_PI - 0.5, 8, 5);
    ink::FillStroke(cr, kBandage, lw);
    DropPath(cr, 11, -27, M_PI + 0.3, 9, 5);
    ink::FillStroke(cr, kBandage, lw);
  }

  // Near wing over the body.
  if (p.wingsOut) {
    DrawWing(cr, -2, -6, p.wing, kBody, kCream, kBodyShade, lw, 1);
  } else {
    DrawWing(cr, -2, -6, 0.05, kBody, kCream, kBodyShade, lw, 0);
  }
  cairo_restore(cr);
}

void DrawChickenFront(cairo_t* cr, const ChickenPose& p) {
  // The front view reads neither facing nor the side-view wing fields; armsUp places both wings.
  const double lw = p.outline;
  cairo_save(cr);
  cairo_translate(cr, p.cx, p.cy);
  cairo_rotate(cr, p.rotation);
  cairo_scale(cr, p.scale, p.scale);
  // Squash trades height for width: at 0.5 without puff the half-sizes are 32.25 by 23.6 instead
  // of 30 by 27.
  const double brx = 30 * (1 + 0.12 * p.puff + 0.15 * p.squash), bry = 27 * (1 - 0.25 * p.squash + 0.05 * p.puff);
  // Before lookUp lifts it, the head's centre is 6 units above the top of the body, so the head
  // sinks with a squash.
  const double hx = p.look * 4, hy = -33 + 27 - bry - p.lookUp * 2;

  // Legs.
  if (p.legs == Legs::kStanding || p.legs == Legs::kDangling) {
    cairo_new_path(cr);
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, s * 10, bry - 4);
      cairo_line_to(cr, s * 11, bry + 12);
      cairo_line_to(cr, s * 11 - 5, bry + 16);
      cairo_move_to(cr, s * 11, bry + 12);
      cairo_line_to(cr, s * 11 + 5, bry + 16);
      cairo_move_to(cr, s * 11, bry + 12);
      cairo_line_to(cr, s * 11, bry + 17);
    }
    cairo_path_t* legs = cairo_copy_path(cr);
    // Stroke ignores the matrix, so the leg width is scaled by hand. At scale 2.8 and outline 2.5
    // the dark stroke is 15.08 pixels and the one over it 10.08, leaving a 2.5 pixel rim on both
    // sides.
    ink::Stroke(cr, pal::kOutline, 3.6 * p.scale + lw * 2);
    cairo_append_path(cr, legs);
    ink::Stroke(cr, kBeak, 3.6 * p.scale);
    cairo_path_destroy(legs);
  }

  // Wings at the sides, behind the body when lifted.
  auto wing = [&](int s) {
    cairo_save(cr);
    cairo_translate(cr, s * brx * 0.78, -bry * 0.3);
    // The wing hangs along +y and swings outwards from the shoulder, mirrored by s. It rests at
    // about 10 degrees, and an armsUp of 1 brings it to about 125, above the shoulder.
    cairo_rotate(cr, -s * (0.18 + p.armsUp * 2.0));
    Blob b;
    EllipsePath(cr, -4, 30, 3.6, 6.5, 0.2);
    b.Add(cr, kCream);
    EllipsePath(cr, 0, 32, 3.6, 6.5);
    b.Add(cr, kCream);
    EllipsePath(cr, 4, 30, 3.6, 6.5, -0.2);
    b.Add(cr, kCream);
    EllipsePath(cr, 0, 15, 9, 17);
    b.Add(cr, s < 0 ? kBody : kBody);
    b.Draw(cr, lw);
    EllipsePath(cr, 0, 15, 9, 17);
    ink::ShadeInside(cr, kBodyShade, s < 0 ? 3 : -3, -3);
    cairo_restore(cr);
  };
  // Raised wings go behind the body, the others in front. The test further down is the exact
  // opposite, so the pair is drawn once.
  if (p.armsUp > 0.3) {
    wing(-1);
    wing(1);
  }

  {
    Blob b;
    EllipsePath(cr, hx - 6.5, hy - 16, 5.2, 5.2);
    b.Add(cr, kComb);
    EllipsePath(cr, hx, hy - 19, 6.2, 6.2);
    b.Add(cr, kComb);
    EllipsePath(cr, hx + 6.5, hy - 16, 5.2, 5.2);
    b.Add(cr, kComb);
    EllipsePath(cr, 0, 0, brx, bry);
    b.Add(cr, kBody);
    EllipsePath(cr, hx, hy, 17, 16.5);
    b.Add(cr, kBody);
    b.Draw(cr, lw);
  }
  EllipsePath(cr, 0, 0, brx, bry);
  ink::ShadeInside(cr, kBodyShade, -6, -6);
  EllipsePath(cr, 0, 0, brx, bry);
  ink::ShadeInside(cr, kBodyLight, 4, 4);
  EllipsePath(cr, hx, hy, 17, 16.5);
  ink::ShadeInside(cr, kBodyShade, -4, -4);
  EllipsePath(cr, hx, hy, 17, 16.5);
  ink::ShadeInside(cr, kBodyLight, 3, 3);
  // A cream bib on the breast.
  cairo_save(cr);
  EllipsePath(cr, 0, 0, brx, bry);
  cairo_clip(cr);
  EllipsePath(cr, 0, bry * 0.3, brx * 0.48, bry * 0.6);
  SetColour(cr, Mix(kBodyLight, kCream, 0.45));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);

  if (p.armsUp <= 0.3) {
    wing(-1);
    wing(1);
  }

  // Eyes.
  const double ex = hx + p.look * 5;
  // look shifts the head, and the eyes and beak by more, which reads as a turn: 0.5 moves the head
  // 2 units, the eyes 4.5 and the beak 6.
  for (int s = -1; s <= 1; s += 2) {
    double px = p.look * 2.2 + (p.eyes == Eyes::kCrossed ? -s * 2.4 : 0);
    double py = -p.lookUp * 2.2 + (p.eyes == Eyes::kCrossed ? 1.5 : 0.5);
    Eye(cr, ex + s * 7.2, hy - 3, 6.2 * p.eyeScale, 7.6 * p.eyeScale, p.eyes, px, py, lw, kBody);
  }
  // Beak and wattle.
  const double bx = hx + p.look * 8, by = hy + 5;
  EllipsePath(cr, bx - 2.3, by + 11, 2.6, 3.8, 0.2);
  ink::FillStroke(cr, kComb, lw);
  EllipsePath(cr, bx + 2.3, by + 11, 2.6, 3.8, -0.2);
  ink::FillStroke(cr, kComb, lw);
  cairo_new_path(cr);
  if (p.beakOpen) {
    // Mouth, upper beak, lower beak: FillStroke clears the path after each, so the next triangle
    // starts afresh.
    cairo_move_to(cr, bx - 4.5, by + 4);
    cairo_line_to(cr, bx + 4.5, by + 4);
    cairo_line_to(cr, bx, by + 10);
    cairo_close_path(cr);
    ink::FillStroke(cr, kCombShade, lw);
    cairo_move_to(cr, bx - 5.5, by - 1);
    cairo_line_to(cr, bx + 5.5, by - 1);
    cairo_line_to(cr, bx, by + 4.5);
    cairo_close_path(cr);
    ink::FillStroke(cr, kBeak, lw);
    cairo_move_to(cr, bx - 3.5, by + 6.5);
    cairo_line_to(cr, bx + 3.5, by + 6.5);
    cairo_line_to(cr, bx, by + 10.5);
    cairo_close_path(cr);
    ink::FillStroke(cr, kBeak, lw);
  } else {
    cairo_move_to(cr, bx - 5, by - 1);
    cairo_line_to(cr, bx + 5, by - 1);
    cairo_line_to(cr, bx, by + 8);
    cairo_close_path(cr);
    cairo_path_t* beak = cairo_copy_path(cr);
    ink::FillStroke(cr, kBeak, lw);
    cairo_append_path(cr, beak);
    ink::ShadeInside(cr, kBeakShade, 2, -2);
    cairo_path_destroy(beak);
    cairo_move_to(cr, bx - 3.5, by + 3);
    cairo_line_to(cr, bx + 3.5, by + 3);
    ink::Stroke(cr, kBeakShade, std::max(0.7, lw * 0.5));
  }
  if (p.bandage) {
    cairo_new_path(cr);
    cairo_move_to(cr, hx - 17, hy - 9);
    cairo_line_to(cr, hx + 16, hy - 15);
    cairo_line_to(cr, hx + 17, hy - 8);
    cairo_line_to(cr, hx - 16, hy - 2);
    cairo_close_path(cr);
    ink::FillStroke(cr, kBandage, lw);
    DropPath(cr, hx + 16, hy - 12, -0.3, 10, 6);
    ink::FillStroke(cr, kBandage, lw);
    DropPath(cr, hx + 16, hy - 11, 0.5, 9, 6);
    ink::FillStroke(cr, kBandage, lw);
  }
  // Drops the pose's matrix, so the caller can go on drawing in its own coordinates.
  cairo_restore(cr);
}

}  // namespace art
