// The frog on the near meadow (sitting and puffing its throat, then leaping
// away into the distance) and the single rose in the foreground.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/sheet.h"

namespace art {
namespace {

constexpr int kFrogW = 120, kFrogH = 80;
const Colour kFrog = Hex(0x74B53F);
const Colour kFrogShade = Hex(0x4F8A2C);
const Colour kFrogLight = Hex(0xA4D267);
const Colour kBelly = Hex(0xE4E29C);
const Colour kSac = Hex(0xF4EEB8);
const Colour kSacShade = Hex(0xD9CC84);
constexpr double kLw = 2.0;

void Eye(cairo_t* cr, double x, double y, double r, double look) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  ink::FillStroke(cr, kFrog, kLw);
  cairo_arc(cr, x, y + 0.5, r * 0.7, 0, 2 * M_PI);
  ink::FillStroke(cr, pal::kWhite, 1.2);
  cairo_arc(cr, x + look, y + 1, r * 0.38, 0, 2 * M_PI);
  SetColour(cr, pal::kBlack);
  cairo_fill(cr);
  cairo_arc(cr, x + look - 1, y - 0.5, r * 0.12, 0, 2 * M_PI);
  SetColour(cr, pal::kWhite);
  cairo_fill(cr);
}

// Sitting, facing the player; `puff` 0 … 1 fills the throat sac.
void SittingFrog(cairo_t* cr, double puff) {
  const double cx = 60;
  // Hind legs folded at the sides, with long toes on the ground.
  for (int s = -1; s <= 1; s += 2) {
    for (int t = -1; t <= 1; ++t) {
      ink::EllipsePath(cr, cx + s * (36 + t * 5), 76, 4, 2.5, s * t * 0.3);
      ink::FillStroke(cr, kFrog, 1.5);
    }
    ink::EllipsePath(cr, cx + s * 27, 62, 13, 11, s * 0.4);
    ink::FillStroke(cr, kFrog, kLw);
    ink::EllipsePath(cr, cx + s * 27, 62, 13, 11, s * 0.4);
    ink::ShadeInside(cr, kFrogShade, -3, -3);
  }
  // Body and head as one.
  ink::Blob b;
  ink::EllipsePath(cr, cx, 55, 25, 20);
  b.Add(cr, kFrog);
  ink::EllipsePath(cr, cx, 40, 27, 15);
  b.Add(cr, kFrog);
  b.Draw(cr, kLw);
  ink::EllipsePath(cr, cx, 55, 25, 20);
  ink::ShadeInside(cr, kFrogShade, -5, -4);
  ink::EllipsePath(cr, cx, 40, 27, 15);
  ink::ShadeInside(cr, kFrogLight, 3, 3);
  // Belly and spots.
  ink::EllipsePath(cr, cx, 60, 14, 13);
  SetColour(cr, kBelly);
  cairo_fill(cr);
  for (const auto& p : {std::pair{-15.0, 48.0}, {16.0, 50.0}, {-9.0, 32.0}, {11.0, 33.0}}) {
    ink::EllipsePath(cr, cx + p.first, p.second, 3.2, 2.4);
    SetColour(cr, kFrogShade);
    cairo_fill(cr);
  }
  // Front legs.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 12, 58);
    cairo_curve_to(cr, cx + s * 14, 66, cx + s * 14, 70, cx + s * 13, 75);
    ink::Stroke(cr, pal::kOutline, 6 + 2 * kLw);
    cairo_move_to(cr, cx + s * 12, 58);
    cairo_curve_to(cr, cx + s * 14, 66, cx + s * 14, 70, cx + s * 13, 75);
    ink::Stroke(cr, kFrog, 6);
    for (int t = -1; t <= 1; ++t) {
      ink::EllipsePath(cr, cx + s * 13 + t * 3.5, 77, 2.2, 1.6);
      ink::FillStroke(cr, kFrog, 1.2);
    }
  }
  // Throat sac under the chin, blown up over the frames.
  if (puff > 0.02) {
    const double rx = 7 + 11 * puff, ry = 3 + 10 * puff;
    ink::EllipsePath(cr, cx, 47 + ry * 0.8, rx, ry);
    ink::FillStroke(cr, kSac, 1.6);
    ink::EllipsePath(cr, cx, 47 + ry * 0.8, rx, ry);
    ink::ShadeInside(cr, kSacShade, -2, -2);
    ink::EllipsePath(cr, cx - rx * 0.35, 47 + ry * 0.5, rx * 0.22, ry * 0.18);
    SetColour(cr, pal::kWhite);
    cairo_fill(cr);
  }
  // The wide smile.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 19, 41);
  cairo_curve_to(cr, cx - 8, 49 - puff * 1.5, cx + 8, 49 - puff * 1.5, cx + 19, 41);
  ink::Stroke(cr, pal::kOutline, 1.8);
  // Nostrils and eyes.
  cairo_arc(cr, cx - 3, 36, 0.9, 0, 2 * M_PI);
  cairo_arc(cr, cx + 3, 36, 0.9, 0, 2 * M_PI);
  SetColour(cr, pal::kOutline);
  cairo_fill(cr);
  Eye(cr, cx - 15, 27, 9, 1);
  Eye(cr, cx + 15, 27, 9, 1);
}

// Leaping away to the right, seen from the side, at `scale` of its size.
void LeapingFrog(cairo_t* cr, double x, double y, double scale, double stretch, bool crying) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_rotate(cr, -0.35 * stretch);
  // Hind legs: folded when crouching, stretched out behind in the leap.
  const double kx = -22 - 14 * stretch, ky = 10 + 2 * stretch;
  const double fx = -26 - 34 * stretch, fy = 16 + 4 * stretch;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    cairo_move_to(cr, -12, 4);
    cairo_line_to(cr, kx, ky);
    cairo_line_to(cr, fx, fy);
    if (pass == 0)
      ink::Stroke(cr, pal::kOutline, (8 + 2 * kLw / scale) * scale);
    else
      ink::Stroke(cr, kFrog, 8 * scale);
  }
  for (int t = -1; t <= 1; ++t) {
    ink::EllipsePath(cr, fx - 4, fy + t * 3, 5, 1.8, t * 0.3);
    ink::FillStroke(cr, kFrog, 1.2);
  }
  // Body and head.
  ink::Blob b;
  ink::EllipsePath(cr, 0, 0, 24, 14, 0);
  b.Add(cr, kFrog);
  ink::EllipsePath(cr, 20, -6, 14, 11, 0);
  b.Add(cr, kFrog);
  ink::EllipsePath(cr, 18, -16, 7, 7);
  b.Add(cr, kFrog);
  b.Draw(cr, kLw * 0.9);
  ink::EllipsePath(cr, 0, 0, 24, 14, 0);
  ink::ShadeInside(cr, kFrogShade, -3, -4);
  ink::EllipsePath(cr, 6, 6, 14, 5);
  SetColour(cr, kBelly);
  cairo_fill(cr);
  // Front legs reaching forward.
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 6);
  cairo_line_to(cr, 26 + 8 * stretch, 12 + 2 * stretch);
  ink::Stroke(cr, pal::kOutline, (5 + 2 * kLw / scale) * scale);
  cairo_move_to(cr, 14, 6);
  cairo_line_to(cr, 26 + 8 * stretch, 12 + 2 * stretch);
  ink::Stroke(cr, kFrog, 5 * scale);
  // Eye, and a wide-open mouth for the cry.
  cairo_arc(cr, 18, -16, 5, 0, 2 * M_PI);
  ink::FillStroke(cr, pal::kWhite, 1.2);
  cairo_arc(cr, 19.5, -15.5, 2.2, 0, 2 * M_PI);
  SetColour(cr, pal::kBlack);
  cairo_fill(cr);
  cairo_new_path(cr);
  if (crying) {
    cairo_move_to(cr, 22, -2);
    cairo_line_to(cr, 34, -6);
    cairo_line_to(cr, 33, 2);
    cairo_close_path(cr);
    ink::FillStroke(cr, Hex(0xB8433A), 1.4);
  } else {
    cairo_move_to(cr, 22, -1);
    cairo_line_to(cr, 33, -3);
    ink::Stroke(cr, pal::kOutline, 1.6);
  }
  cairo_restore(cr);
}

void FrogCell(cairo_t* cr, int row, int frame) {
  if (row != 2) {
    SittingFrog(cr, frame / 5.0);
    return;
  }
  // The leap away: off the ground, away into the distance, smaller each frame.
  const double t = frame / 5.0;
  LeapingFrog(cr, 58 + 22 * t, 54 - 26 * std::sin(t * M_PI * 0.6) - 6 * t, 1.15 - 0.75 * t,
              std::min(1.0, 0.3 + t * 1.4), frame < 3);
}

}  // namespace

ART_PICTURE(FROG) {
  Sheet s(6 * kFrogW, 3 * kFrogH, kFrogW, kFrogH);
  for (int row = 0; row < 3; ++row)
    for (int f = 0; f < 6; ++f) s.Cell(f, row, [&](cairo_t* cr) { FrogCell(cr, row, f); });
  return s.Save("FROG");
}

ART_PICTURE(ROSE) {
  Sheet s(18, 26, 18, 26);
  s.Cell(0, 0, [](cairo_t* cr) {
    // Stem into the foreground's grass, two leaves, a red bloom.
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 26);
    cairo_curve_to(cr, 8, 20, 10, 16, 9, 10);
    ink::Stroke(cr, pal::kOutline, 3.4);
    cairo_move_to(cr, 9, 26);
    cairo_curve_to(cr, 8, 20, 10, 16, 9, 10);
    ink::Stroke(cr, Hex(0x3F7F2A), 1.6);
    ink::DropPath(cr, 9, 18, -0.5, 7, 4);
    ink::FillStroke(cr, pal::kLeaf, 1.0);
    ink::DropPath(cr, 9, 15, M_PI + 0.6, 6, 3.5);
    ink::FillStroke(cr, pal::kLeaf, 1.0);
    ink::EllipsePath(cr, 9, 7, 6.5, 5.8);
    ink::FillStroke(cr, Hex(0xD22A3A), 1.2);
    ink::EllipsePath(cr, 9, 7, 6.5, 5.8);
    ink::ShadeInside(cr, Hex(0x9A1A2A), -2, -2);
    // Petal curls.
    cairo_new_path(cr);
    cairo_arc(cr, 9, 6.5, 2.4, 0.3, 5.2);
    ink::Stroke(cr, Hex(0x8A1424), 1.0);
    cairo_new_path(cr);
    cairo_arc(cr, 9, 7, 4.4, 2.2, 4.2);
    ink::Stroke(cr, Hex(0x8A1424), 0.9);
    cairo_arc(cr, 7, 4.5, 1.2, 0, 2 * M_PI);
    SetColour(cr, Hex(0xF0707C));
    cairo_fill(cr);
  });
  return s.Save("ROSE");
}

}  // namespace art
