// The magic balloons (five kinds, whole and burst) and the shared particle
// cells: feather, three splinters, airship smoke and plane smoke.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/sheet.h"

namespace art {
namespace {

// Balloon cell size in pixels. The paths below are plotted straight in these coordinates, so a new
// cell size means moving their points too.
constexpr int kBalloonW = 22, kBalloonH = 42;

// Indexed by kind, which is also the sheet column. Balloon and Burst both read it, so the scraps
// match the balloon they came from.
const Colour kBalloonColours[5] = {Hex(0xD8352A), Hex(0xF08A24), Hex(0x4EA63A), Hex(0x7D92AE), Hex(0x3A6CD6)};

void BalloonShape(cairo_t* cr) {
  // Every kind has the same outline: the hit test reads the first kind only.
  cairo_new_path(cr);
  // Leaves the closed outline as the current path and paints nothing; the caller's next fill,
  // stroke or shade uses it up.
  cairo_move_to(cr, 11, 25.5);
  cairo_curve_to(cr, 3.5, 21, 1.5, 14, 1.8, 10.5);
  cairo_curve_to(cr, 2, 4.5, 6, 1.2, 11, 1.2);
  cairo_curve_to(cr, 16, 1.2, 20, 4.5, 20.2, 10.5);
  cairo_curve_to(cr, 20.5, 14, 18.5, 21, 11, 25.5);
  cairo_close_path(cr);
}

void String(cairo_t* cr, double top) {
  cairo_new_path(cr);
  cairo_move_to(cr, 11, top);
  cairo_curve_to(cr, 8, top + 5, 14, 33, 10.5, 36);
  cairo_curve_to(cr, 8.5, 38, 11.5, 39.5, 11, 41.5);
  ink::Stroke(cr, Hex(0x5A4A3A), 1.0);
}

void Balloon(cairo_t* cr, int kind) {
  const Colour c = kBalloonColours[kind];
  String(cr, 27.5);
  // Knot.
  cairo_new_path(cr);
  cairo_move_to(cr, 9, 28.5);
  cairo_line_to(cr, 13, 28.5);
  cairo_line_to(cr, 11, 25);
  cairo_close_path(cr);
  ink::FillStroke(cr, Darker(c, 0.2), 1.0);
  // Drawn after the knot so that the body, which reaches down to y 25.5, covers the knot's tip at
  // y 25.
  BalloonShape(cr);
  ink::FillStroke(cr, c, 1.2);
  // FillStroke has used up the path, so it is built again. The shift to the upper left leaves the
  // dark band along the lower right edge.
  BalloonShape(cr);
  ink::ShadeInside(cr, Darker(c, 0.28), -3, -3);
  if (kind == 4) {
    // The special balloon's green cross.
    cairo_rectangle(cr, 9, 5, 4, 14);
    cairo_rectangle(cr, 5, 10, 12, 4);
    SetColour(cr, Hex(0x3DBE4A));
    cairo_fill(cr);
    cairo_rectangle(cr, 9, 5, 4, 14);
    ink::Stroke(cr, Hex(0x1F6E2A), 0.7);
    cairo_rectangle(cr, 5, 10, 12, 4);
    ink::Stroke(cr, Hex(0x1F6E2A), 0.7);
    // Stroking the two bars separately leaves lines across the middle. This second fill is inset
    // by half the 0.7 stroke (9 + 0.35, and 4 - 0.7 = 3.3 wide) and covers them, leaving one
    // outline round the cross.
    cairo_rectangle(cr, 9.35, 5.35, 3.3, 13.3);
    cairo_rectangle(cr, 5.35, 10.35, 11.3, 3.3);
    SetColour(cr, Hex(0x3DBE4A));
    cairo_fill(cr);
  }
  // Shine, upper left.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 7, 7);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 1.6, 3);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path keeps the tilt and stretch it was built with, so the matrix can be restored before
  // filling.
  cairo_restore(cr);
  SetColour(cr, Mix(c, pal::kWhite, 0.7));
  cairo_fill(cr);
}

// The burst balloon: a few torn scraps on the knot and the string.
void Burst(cairo_t* cr, int kind) {
  const Colour c = kBalloonColours[kind];
  String(cr, 27.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 11, 29);
  cairo_line_to(cr, 6, 24);
  cairo_line_to(cr, 8.5, 23.5);
  cairo_line_to(cr, 7.5, 20);
  cairo_line_to(cr, 10.5, 23);
  cairo_line_to(cr, 12, 19.5);
  cairo_line_to(cr, 13, 23.5);
  cairo_line_to(cr, 16, 21.5);
  cairo_line_to(cr, 14.5, 25.5);
  cairo_line_to(cr, 16.5, 26.5);
  cairo_close_path(cr);
  ink::FillStroke(cr, c, 1.0);
}

void Particle(cairo_t* cr, int kind) {
  Random r(40 + kind);
  switch (kind) {
    case 0:  // feather / flake
      DrawFeather(cr, 4, 4, 7, -0.7, 0.8);
      break;
    case 1:
    case 2:
    case 3: {  // wooden splinters of three shapes
      const Colour wood[3] = {pal::kWoodLight, pal::kWood, Hex(0xD8B07A)};
      // Kinds 1, 2 and 3 give angles of -0.3, 0.4 and 1.1 radians, and below half-lengths of 3.6,
      // 4.0 and 4.4.
      const double a = (kind - 2) * 0.7 + 0.4;
      cairo_save(cr);
      cairo_translate(cr, 4, 4);
      cairo_rotate(cr, a);
      cairo_new_path(cr);
      const double len = 3.2 + 0.4 * kind, wid = 0.9 + 0.25 * (kind % 2);
      cairo_move_to(cr, -len, -wid * 0.4);
      cairo_line_to(cr, len * 0.5, -wid);
      cairo_line_to(cr, len, 0.2);
      cairo_line_to(cr, -len * 0.3, wid);
      cairo_close_path(cr);
      cairo_restore(cr);
      ink::FillStroke(cr, wood[kind - 1], 0.8);
      break;
    }
    case 4:  // the airship's grey smoke
      cairo_new_path(cr);
      cairo_arc(cr, 3.2, 4.6, 2.4, 0, 2 * M_PI);
      // Starts a fresh sub-path so that no line joins the circles. One fill of the three gives a
      // single flat puff.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 5, 3.4, 2.5, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 5, 5.4, 2.0, 0, 2 * M_PI);
      SetColour(cr, Hex(0x9A9A9E));
      cairo_fill(cr);
      cairo_arc(cr, 4.3, 3.6, 1.3, 0, 2 * M_PI);
      SetColour(cr, Hex(0xC8C8CC));
      cairo_fill(cr);
      break;
    case 5:  // the plane's black smoke with an ember
      cairo_new_path(cr);
      cairo_arc(cr, 3.5, 4.5, 3.0, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 5, 3.5, 2.5, 0, 2 * M_PI);
      SetColour(cr, Hex(0x3A3532));
      cairo_fill(cr);
      cairo_arc(cr, 3.5, 5, 1.1, 0, 2 * M_PI);
      SetColour(cr, pal::kOrange);
      cairo_fill(cr);
      break;
  }
}

}  // namespace

// Row 0 holds the whole balloons and row 1 the burst ones, giving a 110 by 84 sheet.
ART_PICTURE(BALOONS) {
  Sheet s(5 * kBalloonW, 2 * kBalloonH, kBalloonW, kBalloonH);
  for (int kind = 0; kind < 5; ++kind) {
    s.Cell(kind, 0, [&](cairo_t* cr) { Balloon(cr, kind); });
    s.Cell(kind, 1, [&](cairo_t* cr) { Burst(cr, kind); });
  }
  return s.Save("BALOONS");
}

ART_PICTURE(PARTICLE2) {
  Sheet s(8, 48, 8, 8);
  for (int kind = 0; kind < 6; ++kind) s.Cell(0, kind, [&](cairo_t* cr) { Particle(cr, kind); });
  return s.Save("PARTICLE2");
}

}  // namespace art
