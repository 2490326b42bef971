// The stones of the near meadow (lying, then tumbling through a full turn)
// and the rowing boat on the lake, whose cells carry the lake's own water so
// the boat melts into it while it floats and sinks.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/sheet.h"
#include "world.h"

namespace art {
namespace {

// ---- Stone -------------------------------------------------------------------

constexpr int kStoneW = 61, kStoneH = 47, kStoneFrames = 21;
constexpr double kStoneCx = 30, kStoneCy = 26;

void StonePath(cairo_t* cr, double angle) {
  static const double kPts[][2] = {{-17, 9}, {-16, 1}, {-11, -7}, {-3, -11}, {7, -10},
                                   {14, -6}, {17, 2},  {15, 9},   {4, 11},   {-8, 11}};
  cairo_save(cr);
  cairo_translate(cr, kStoneCx, kStoneCy);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  const int n = sizeof kPts / sizeof kPts[0];
  // Rounded corners: curve through the midpoints of the edges.
  for (int i = 0; i <= n; ++i) {
    const double* a = kPts[i % n];
    const double* b = kPts[(i + 1) % n];
    const double mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2;
    if (i == 0)
      cairo_move_to(cr, mx, my);
    else
      cairo_curve_to(cr, a[0], a[1], a[0], a[1], mx, my);
  }
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Stone(cairo_t* cr, int frame) {
  const double angle = 2 * M_PI * frame / kStoneFrames;
  StonePath(cr, angle);
  ink::FillStroke(cr, pal::kStone, 1.6);
  // Shade and light stay put while the stone turns: the light is the sun's.
  StonePath(cr, angle);
  ink::ShadeInside(cr, pal::kStoneShade, -4, -4);
  StonePath(cr, angle);
  ink::ShadeInside(cr, Lighter(pal::kStone, 0.35), 3, 3);
  // A crack and a few specks turn with it.
  cairo_save(cr);
  cairo_translate(cr, kStoneCx, kStoneCy);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  cairo_move_to(cr, -4, -9);
  cairo_line_to(cr, -1, -3);
  cairo_line_to(cr, -4, 2);
  ink::Stroke(cr, Darker(pal::kStoneShade, 0.2), 1.2);
  for (const auto& s : {std::pair{7.0, 2.0}, {10.0, -3.0}, {-10.0, 5.0}, {3.0, 7.0}}) {
    cairo_arc(cr, s.first, s.second, 0.9, 0, 2 * M_PI);
    SetColour(cr, pal::kStoneShade);
    cairo_fill(cr);
  }
  // A tuft of moss on the top when it lies.
  ink::EllipsePath(cr, 4, -10, 5, 2.2, 0.2);
  ink::FillStroke(cr, pal::kGrassShade, 1.0);
  cairo_restore(cr);
}

// ---- Boat --------------------------------------------------------------------

constexpr int kBoatW = 144, kBoatH = 79, kBoatFrames = 11;
constexpr double kBoatX = 626, kBoatY = 264;  // where the module puts the cells (layer 2)
constexpr double kWaterline = 30;             // high in the cell: the near meadow hides its lower part
Colour Haze(const Colour& c) { return Mix(c, Hex(0xB9D3DC), 0.12); }

void Hull(cairo_t* cr, double lw) {
  // Seen from the side: bow to the right, a plank line, a bench and oars.
  cairo_new_path(cr);
  cairo_move_to(cr, -52, -12);
  cairo_line_to(cr, 48, -14);
  cairo_curve_to(cr, 54, -14, 56, -18, 58, -20);
  cairo_curve_to(cr, 56, -4, 48, 8, 30, 10);
  cairo_line_to(cr, -40, 10);
  cairo_curve_to(cr, -50, 8, -52, -2, -52, -12);
  cairo_close_path(cr);
  cairo_path_t* p = cairo_copy_path(cr);
  ink::FillStroke(cr, Haze(pal::kWood), lw);
  cairo_append_path(cr, p);
  ink::ShadeInside(cr, Haze(pal::kWoodShade), 0, -7);
  cairo_save(cr);
  cairo_append_path(cr, p);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -52, -4);
  cairo_line_to(cr, 56, -6);
  ink::Stroke(cr, Haze(pal::kWoodShade), 1.2);
  cairo_rectangle(cr, -55, -14, 115, 4);
  SetColour(cr, Haze(Hex(0xE8E0C8)));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_path_destroy(p);
  // Oars resting across the gunwale.
  for (int s = 0; s < 2; ++s) {
    cairo_new_path(cr);
    cairo_move_to(cr, -18 + s * 22, -26);
    cairo_line_to(cr, -34 + s * 50, -4);
    ink::Stroke(cr, pal::kOutline, 4.2);
    cairo_move_to(cr, -18 + s * 22, -26);
    cairo_line_to(cr, -34 + s * 50, -4);
    ink::Stroke(cr, Haze(pal::kWoodLight), 2.2);
  }
}

void Boat(cairo_t* cr, int frame) {
  world::PaintLakeWater(cr, kBoatX, kBoatY, kBoatW, kBoatH);
  const double t = frame / 10.0;
  if (frame < 10) {
    // Sinking: the stern goes first, the bow rises, then all goes under.
    const double sink = 34 * t * t + 4 * t;
    const double tilt = -0.35 * std::sin(std::min(1.0, t * 1.3) * M_PI * 0.5);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kBoatW, kWaterline);
    cairo_clip(cr);
    cairo_translate(cr, 72, kWaterline + 2 + sink);
    cairo_rotate(cr, tilt);
    Hull(cr, 1.6);
    cairo_restore(cr);
    // The hull's shadow in the water and the waterline.
    if (frame < 9) {
      const double half = 54 * (1 - 0.6 * t);
      cairo_rectangle(cr, 72 - half, kWaterline, 2 * half, 3);
      SetColour(cr, Haze(world::kLakeDark));
      cairo_fill(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, 72 - half - 4, kWaterline + 0.5);
      cairo_line_to(cr, 72 + half + 4, kWaterline + 0.5);
      ink::Stroke(cr, world::kLakeRipple, 1.0);
    }
  }
  // Rings and bubbles where it goes down.
  if (frame >= 2) {
    const double r = 10 + 34 * t;
    for (int i = 0; i < 2; ++i) {
      ink::EllipsePath(cr, 72, kWaterline + 3, r * (1 - 0.35 * i), r * 0.16 * (1 - 0.35 * i));
      ink::Stroke(cr, world::kLakeRipple, 1.2);
    }
    Random rnd(606 + frame);
    for (int i = 0; i < 5; ++i) {
      cairo_arc(cr, 72 + rnd.Range(-30, 30) * (1 - 0.5 * t), kWaterline - rnd.Range(0, 6), rnd.Range(1.2, 2.6), 0,
                2 * M_PI);
      ink::FillStroke(cr, world::kLakeRipple, 1.0, world::kLakeDark);
    }
  }
}

}  // namespace

ART_PICTURE(STONE) {
  Sheet s(kStoneW, kStoneFrames * kStoneH, kStoneW, kStoneH);
  for (int f = 0; f < kStoneFrames; ++f) s.Cell(0, f, [&](cairo_t* cr) { Stone(cr, f); });
  return s.Save("STONE");
}

ART_PICTURE(BOAT) {
  Sheet s(kBoatW, kBoatFrames * kBoatH, kBoatW, kBoatH);
  for (int f = 0; f < kBoatFrames; ++f) s.Cell(0, f, [&](cairo_t* cr) { Boat(cr, f); });
  return s.Save("BOAT");
}

}  // namespace art
