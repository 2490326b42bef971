// The small aeroplane towing an advertising banner, flying right ("RPLANE")
// and left ("LPLANE"): frame 0 level flight, frames 1 … 18 a full roll about
// its long axis, the roll running down the banner like a wave.
#include <algorithm>
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/sheet.h"

namespace art {
namespace {

constexpr int kCellW = 231, kCellH = 87;
constexpr int kRollFrames = 19;
constexpr double kAxisY = 40;  // the fuselage's axis
constexpr double kBannerLeft = 4, kBannerRight = 124, kBannerTop = 29, kBannerH = 24;
constexpr double kLw = 1.6;

const Colour kBodyRed = Hex(0xD8432F);
const Colour kBodyRedShade = Hex(0xA83022);
const Colour kWingCream = Hex(0xF3E6C4);
const Colour kWingShade = Hex(0xCDBB94);
const Colour kBannerCloth = Hex(0xFBF3DC);
const Colour kBannerBack = Hex(0xE2D5B5);

double RollAngle(double t) { return t <= 0 || t >= kRollFrames ? 0 : 2 * M_PI * t / kRollFrames; }

// Plane parts in the plane's own frame: x along the fuselage (cell pixels,
// nose to the right), y up from the axis, z towards the viewer. A roll of
// phi turns y and z; the picture shows x and the turned y.
struct Roll {
  double c, s;
  double Y(double y, double z) const { return kAxisY - (y * c - z * s); }
  double Depth(double y, double z) const { return y * s + z * c; }
};

// A flat surface at height y0 spanning z from z0 to z1, chord x0 … x1.
void Surface(cairo_t* cr, const Roll& r, double x0, double x1, double y0, double z0, double z1, double thick,
             const Colour& top, const Colour& under) {
  const double ya = r.Y(y0, z0), yb = r.Y(y0, z1);
  // Seen from above when the surface's up side turns towards the viewer.
  const bool fromAbove = r.s * (z1 - z0) > 0;
  const double t = thick * std::fabs(r.c) + 1.5;
  const double top0 = std::min(ya, yb) - t / 2, bottom = std::max(ya, yb) + t / 2;
  RoundedRect(cr, x0, top0, x1 - x0, bottom - top0, std::min(3.0, (bottom - top0) / 2));
  ink::FillStroke(cr, fromAbove ? top : under, kLw);
}

void Plane(cairo_t* cr, double phi) {
  const Roll r{std::cos(phi), std::sin(phi)};
  constexpr double kSpan = 34, kTailSpan = 14;

  // Far halves of wing and tailplane, the far wheel, a fin turned away.
  const bool nearPositive = r.c >= 0;  // the z > 0 half faces us while upright
  auto wingHalf = [&](bool positive) {
    const double z = positive ? kSpan : -kSpan;
    Surface(cr, r, 174, 202, 5, 0, z, 3, kWingCream, kWingShade);
  };
  auto tailHalf = [&](bool positive) {
    const double z = positive ? kTailSpan : -kTailSpan;
    Surface(cr, r, 150, 166, 2, 0, z, 2, kWingCream, kWingShade);
  };
  auto fin = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, 150, r.Y(0, 0));
    cairo_line_to(cr, 152, r.Y(17, 0));
    cairo_line_to(cr, 160, r.Y(17, 0));
    cairo_line_to(cr, 169, r.Y(3, 0));
    cairo_close_path(cr);
    ink::FillStroke(cr, kBodyRed, kLw);
  };
  auto wheels = [&](bool front) {
    for (int side = -1; side <= 1; side += 2) {
      const double z = side * 7;
      if ((r.Depth(-12, z) > 0) != front) continue;
      const double y = r.Y(-12, z);
      cairo_new_path(cr);
      cairo_move_to(cr, 190, r.Y(-4, z * 0.4));
      cairo_line_to(cr, 193, y);
      ink::Stroke(cr, pal::kOutline, 1.6);
      cairo_arc(cr, 193, y, 3.6, 0, 2 * M_PI);
      ink::FillStroke(cr, Hex(0x3A3330), kLw);
    }
  };

  wingHalf(!nearPositive);
  tailHalf(!nearPositive);
  wheels(false);
  if (r.s < 0) fin();

  // Fuselage: round in section, so the same outline whatever the roll.
  cairo_new_path(cr);
  cairo_move_to(cr, 150, kAxisY - 3);
  cairo_curve_to(cr, 170, kAxisY - 6, 186, kAxisY - 9, 212, kAxisY - 8);
  cairo_curve_to(cr, 222, kAxisY - 7.5, 226, kAxisY - 4, 226, kAxisY);
  cairo_curve_to(cr, 226, kAxisY + 4, 222, kAxisY + 7.5, 212, kAxisY + 8);
  cairo_curve_to(cr, 186, kAxisY + 9, 170, kAxisY + 6, 150, kAxisY + 3);
  cairo_close_path(cr);
  cairo_path_t* body = cairo_copy_path(cr);
  ink::FillStroke(cr, kBodyRed, kLw);
  cairo_append_path(cr, body);
  ink::ShadeInside(cr, kBodyRedShade, 0, -4);
  // A cream stripe along the side, and the cockpit on top, turning with the roll.
  {
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 150, kAxisY + 0.5 - 2 * r.s);
    cairo_line_to(cr, 226, kAxisY + 0.5 - 2 * r.s);
    ink::Stroke(cr, kWingCream, 2.5);
    cairo_restore(cr);
  }
  cairo_path_destroy(body);
  const double cockpitDepth = r.Depth(8, 0);
  if (cockpitDepth > -4) {
    const double cy = r.Y(8, 0);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 200, cy);
    cairo_scale(cr, 9, 5 * std::max(0.35, std::fabs(r.c)));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    ink::FillStroke(cr, Hex(0x9BD3EE), kLw);
    // The pilot's head in a leather cap.
    if (r.c > 0.2) {
      cairo_arc(cr, 199, cy - 2.5 * r.c, 3.2, 0, 2 * M_PI);
      ink::FillStroke(cr, Hex(0x7A4A2A), 1.2);
    }
  }
  // Propeller: a blurred disc at the nose.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 228, kAxisY);
  cairo_scale(cr, 2.2, 16);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, Hex(0xB8B8B8, 0.85));
  cairo_fill(cr);
  cairo_arc(cr, 228.5, kAxisY, 2.6, 0, 2 * M_PI);
  ink::FillStroke(cr, pal::kGold, 1.2);

  if (r.s >= 0) fin();
  tailHalf(nearPositive);
  wheels(true);
  wingHalf(nearPositive);
}

// The banner's picture, flat, with the advert on it.
Canvas BannerPicture() {
  const int w = int(kBannerRight - kBannerLeft), h = int(kBannerH);
  Canvas c = CanvasCreate(w, h);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0.8, 0.8, w - 1.6, h - 1.6);
  ink::FillStroke(cr, kBannerCloth, 1.6);
  cairo_rectangle(cr, 0.8, h - 4.5, w - 1.6, 3.7);
  SetColour(cr, kBodyRed);
  cairo_fill(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 13);
  const char* text = "CLUCKO CORN!";
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  cairo_move_to(cr, (w - e.width) / 2 - e.x_bearing, 15);
  SetColour(cr, Hex(0x2B5FA8));
  cairo_show_text(cr, text);
  return c;
}

// Draws the banner twisted column by column: t is the frame, with the roll
// reaching the banner's far end six frames after the near end.
void Banner(cairo_t* cr, const Canvas& pic, int frame, int facing) {
  const int w = pic.width;
  for (int i = 0; i < w; ++i) {
    // i counts from the rope end.
    const double d = double(i) / (w - 1);
    double s = (frame - 6.0 * d) / (kRollFrames - 6.0);
    s = std::clamp(s, 0.0, 1.0);
    const double theta = frame == 0 ? 0 : 2 * M_PI * s;
    const double sy = std::cos(theta);
    const double wave = 1.6 * std::sin(d * 7.0 + frame * 0.9) * d;
    const int col = w - 1 - i;  // column of the flat picture (rope end on its right)
    const double cx = facing > 0 ? kBannerLeft + col : kCellW - kBannerRight + i;
    const double midY = kBannerTop + kBannerH / 2 + wave;
    cairo_save(cr);
    cairo_rectangle(cr, cx, 0, 1, kCellH);
    cairo_clip(cr);
    if (std::fabs(sy) > 0.06) {
      if (sy > 0) {
        cairo_translate(cr, cx, midY);
        cairo_scale(cr, 1, sy);
        // The left-flying banner keeps its text readable: its picture runs the same way.
        const int srcCol = facing > 0 ? col : i;
        cairo_set_source_surface(cr, pic.surface, -srcCol, -kBannerH / 2);
        cairo_paint(cr);
      } else {
        const double hh = kBannerH / 2 * -sy;
        cairo_rectangle(cr, cx, midY - hh, 1, 2 * hh);
        SetColour(cr, pal::kOutline);
        cairo_fill(cr);
        cairo_rectangle(cr, cx, midY - hh + 1, 1, std::max(0.0, 2 * hh - 2));
        SetColour(cr, kBannerBack);
        cairo_fill(cr);
      }
    } else {
      cairo_rectangle(cr, cx, midY - 1, 1, 2);
      SetColour(cr, pal::kOutline);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

void Rope(cairo_t* cr, int facing) {
  cairo_save(cr);
  if (facing < 0) {
    cairo_translate(cr, kCellW, 0);
    cairo_scale(cr, -1, 1);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 151, kAxisY + 1);
  cairo_line_to(cr, kBannerRight, kBannerTop + 1);
  cairo_move_to(cr, 151, kAxisY + 1);
  cairo_line_to(cr, kBannerRight, kBannerTop + kBannerH - 1);
  ink::Stroke(cr, Hex(0x5A4A3A), 1.0);
  cairo_restore(cr);
}

bool DrawPlaneSheet(const char* name, int facing) {
  Sheet s(5 * kCellW, 4 * kCellH, kCellW, kCellH);
  Canvas pic = BannerPicture();
  for (int f = 0; f < 20; ++f) {
    const int frame = f % kRollFrames;
    s.Cell(f % 5, f / 5, [&](cairo_t* cr) {
      Rope(cr, facing);
      Banner(cr, pic, frame, facing);
      cairo_save(cr);
      if (facing < 0) {
        cairo_translate(cr, kCellW, 0);
        cairo_scale(cr, -1, 1);
      }
      Plane(cr, RollAngle(frame));
      cairo_restore(cr);
    });
  }
  CanvasDestroy(pic);
  return s.Save(name);
}

}  // namespace

ART_PICTURE(RPLANE) { return DrawPlaneSheet("RPLANE", 1); }
ART_PICTURE(LPLANE) { return DrawPlaneSheet("LPLANE", -1); }

}  // namespace art
