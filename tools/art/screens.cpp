// The full-screen pictures: the title with its advert button, the score
// screen, the boss-key spreadsheet, the advert poster and the two loading
// pictures.
#include <cmath>
#include <string>
#include <vector>

#include "font.h"
#include "pipeline.h"
#include "sprites/chicken_art.h"

namespace art {

namespace {

constexpr int kW = 640, kH = 480;

// Rays of light from a point, alternating two tones.
void Sunburst(cairo_t* cr, double cx, double cy, int rays, const Colour& a, const Colour& b, double phase = 0) {
  // Tone a covers everything first, then b fills every other wedge. With 24 rays the step is 15
  // degrees and each wedge is 7.5 degrees wide. An a with alpha 0 leaves the picture underneath as
  // it was.
  SetColour(cr, a);
  cairo_paint(cr);
  for (int i = 0; i < rays; ++i) {
    const double a0 = phase + i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
    cairo_move_to(cr, cx, cy);
    // 1200 pixels reach past the farthest corner from the centres used here, so the outer ends of
    // the wedges stay out of sight.
    cairo_line_to(cr, cx + std::cos(a0) * 1200, cy + std::sin(a0) * 1200);
    cairo_line_to(cr, cx + std::cos(a1) * 1200, cy + std::sin(a1) * 1200);
    cairo_close_path(cr);
  }
  // All wedges form one path and are filled in one go, so a translucent b is blended evenly.
  SetColour(cr, b);
  cairo_fill(cr);
}

// Rolling green hills across the bottom of a picture.
void Hills(cairo_t* cr, double y, double amp, uint32_t seed, const Colour& fill, const Colour& edge) {
  // The seed fixes the outline, so a hill keeps its shape from run to run.
  PeriodicNoise n(seed, 5);
  cairo_new_path(cr);
  // The shape runs 10 pixels past the left, right and bottom edges, which keeps its outline off
  // the picture there; only the crest shows a line.
  cairo_move_to(cr, -10, kH + 10);
  // The noise argument goes from 0 to 660 / 700, about 0.94. It stays below 1, where the noise
  // would start to repeat. The crest stays within amp of y.
  for (double x = -10; x <= kW + 10; x += 4) cairo_line_to(cr, x, y + amp * n.At((x + 10) / 700.0));
  cairo_line_to(cr, kW + 10, kH + 10);
  cairo_close_path(cr);
  OutlinedPath(cr, fill, edge, 2.5);
}

// A crosshair ring with ticks.
void CrosshairMark(cairo_t* cr, double x, double y, double r, const Colour& c, double w) {
  // The whole mark is drawn dark first and then in colour, 2.5 pixels narrower, which leaves a rim
  // of 1.25 pixels on each side. Doing ring and ticks together in each pass keeps the dark rim
  // from cutting across the coloured lines where they meet.
  for (int pass = 0; pass < 2; ++pass) {
    SetColour(cr, pass == 0 ? pal::kOutline : c);
    cairo_set_line_width(cr, pass == 0 ? w + 2.5 : w);
    Ellipse(cr, x, y, r, r);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
      const double a = k * M_PI / 2;
      // The ticks cross the ring: for r = 50 they run from 22.5 to 65 pixels from the centre.
      cairo_move_to(cr, x + std::cos(a) * r * 0.45, y + std::sin(a) * r * 0.45);
      cairo_line_to(cr, x + std::cos(a) * r * 1.3, y + std::sin(a) * r * 1.3);
    }
    cairo_stroke(cr);
  }
}

// Ends a picture: the canvas is destroyed whether or not the JPEG could be written, so the caller
// must not touch it afterwards. The result is what the picture's draw function returns.
bool Save(Canvas& c, const char* name, int quality = 92) {
  const bool ok = SaveJpeg(c, name, quality, false, false);
  CanvasDestroy(c);
  return ok;
}

// Plain dark text for the office picture: thin strokes, no outline.
TextStyle SmallText(double unit, const Colour& c) {
  TextStyle s;
  s.unit = unit;
  // The sizes used in this file are all below 0.67, so the floor applies and the strokes are 1.0
  // wide; at 0.62 the product would be 0.93.
  s.core = std::max(1.0, unit * 1.5);
  s.outline = 0;
  s.top = s.bottom = c;
  s.edge = Colour{0, 0, 0, 0};
  s.spacing = 3.5;
  return s;
}

// The origin is the middle of the bottle's foot, with y negative upwards, so (cx, by) is where it
// stands. The cap reaches 118 units up: at s = 2.3 and by = 430 its top edge is near y 159.
void Bottle(cairo_t* cr, double cx, double by, double s) {
  // Body and neck of a lemonade bottle, `s` pixels per unit (the bottle is 40 x 110 units).
  cairo_save(cr);
  cairo_translate(cr, cx, by);
  // The scale applies to line widths as well, so the 3-unit outline is 1.8 pixels thick at s = 0.6
  // and 6.9 at s = 2.3.
  cairo_scale(cr, s, s);
  // Kept as a function because the path is needed twice: clipping consumes it, and the outline has
  // to build it again.
  auto shape = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, -6, -110);
    cairo_line_to(cr, 6, -110);
    cairo_line_to(cr, 6, -86);
    cairo_curve_to(cr, 6, -74, 20, -72, 20, -56);
    cairo_line_to(cr, 20, -6);
    cairo_curve_to(cr, 20, -1, 16, 0, 12, 0);
    cairo_line_to(cr, -12, 0);
    cairo_curve_to(cr, -16, 0, -20, -1, -20, -6);
    cairo_line_to(cr, -20, -56);
    cairo_curve_to(cr, -20, -72, -6, -74, -6, -86);
    cairo_close_path(cr);
  };
  shape();
  SetColour(cr, Hex(0xFFD23C));
  cairo_fill_preserve(cr);
  // The clip trims the shade, the highlight and the bubbles to the glass. It is dropped again
  // before the outline is stroked, or the outer half of that line would be cut off.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 6, -120, 20, 130);
  SetColour(cr, Hex(0xF0A91E));
  cairo_fill(cr);
  cairo_rectangle(cr, -15, -64, 5, 56);
  SetColour(cr, Hex(0xFFF3B0));
  cairo_fill(cr);
  // Bubbles.
  for (int i = 0; i < 9; ++i) {
    // The remainder scatters the bubbles without a random generator: i = 0, 1, 2, 3 gives x = -8,
    // -5, -2, 1, and none goes beyond 7. Each sits 6.5 units above the last, and the radii cycle
    // through 1.6, 2.2 and 2.8.
    Ellipse(cr, -8 + (i * 37 % 17), -10 - i * 6.5, 1.6 + (i % 3) * 0.6, 1.6 + (i % 3) * 0.6);
    SetColour(cr, Hex(0xFFF8D0));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  shape();
  SetColour(cr, pal::kOutline);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  // Label.
  RoundedRect(cr, -20, -48, 40, 26, 3);
  SetColour(cr, Hex(0xE8452F));
  cairo_fill_preserve(cr);
  SetColour(cr, pal::kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  Ellipse(cr, 0, -35, 8, 8);
  SetColour(cr, Hex(0xFFE066));
  cairo_fill(cr);
  // Cap.
  RoundedRect(cr, -8, -118, 16, 10, 2);
  SetColour(cr, Hex(0xD33A2A));
  cairo_fill_preserve(cr);
  SetColour(cr, pal::kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

// The title: the game's name over a sunny sky, a chicken in the sights, and
// the advert button at the upper left, its outline filling the rectangle the
// title's clicks take for it (57…225, 29…121), its shadow falling beyond.
ART_PICTURE(MAINSCREEN) {
  Canvas c = CanvasCreate(kW, kH);
  cairo_t* cr = c.cr;
  Sunburst(cr, 320, 250, 24, Hex(0x6DB8EA), Hex(0x82C6F0), 0.05);
  {
    // Both circles share a centre, so the colour changes only with distance: a pale glow in the
    // middle, turning to blue towards the corners.
    cairo_pattern_t* p = cairo_pattern_create_radial(320, 250, 30, 320, 250, 420);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.45, 0.8, 0.25);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to its source, so the pattern can be released here.
    cairo_pattern_destroy(p);
  }
  Hills(cr, 372, 18, 7, Hex(0x9CCB5C), Hex(0x3A5A2C));
  Hills(cr, 412, 14, 9, Hex(0x6DAA3A), Hex(0x2F4A1E));
  // Grass along the front hill.
  Random r(77);
  // The flowers further down go on drawing from the same r. Changing the number of blades, or the
  // calls made for each, also moves every flower.
  for (int i = 0; i < 260; ++i) {
    const double x = r.Range(0, kW), y = r.Range(430, 485);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + r.Range(-4, 4), y - r.Range(6, 14));
    SetColour(cr, r.Uniform() < 0.5 ? Hex(0x4E8F33) : Hex(0x82BE4E));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // A fence along the far hill and flowers in the grass.
  for (int k = 0; k < 7; ++k) {
    const double x = 20 + k * 34, y = 372 + 6 * std::sin(k * 0.9);
    cairo_rectangle(cr, x - 3, y - 24, 6, 28);
    OutlinedPath(cr, pal::kWood, pal::kOutline, 2);
  }
  for (int rail = 0; rail < 2; ++rail) {
    cairo_new_path(cr);
    // The first cairo_line_to after cairo_new_path acts as a move, so the rail needs no separate
    // start. It uses the same sine as the posts and therefore meets each one at the same height,
    // 18 and 8 pixels above y.
    for (int k = 0; k < 7; ++k) cairo_line_to(cr, 20 + k * 34, 372 + 6 * std::sin(k * 0.9) - 18 + rail * 10);
    SetColour(cr, pal::kOutline);
    cairo_set_line_width(cr, 5);
    // The path is kept so that the lighter stroke runs along the same line; 5 against 2.6 leaves a
    // dark rim of 1.2 pixels on each side.
    cairo_stroke_preserve(cr);
    SetColour(cr, pal::kWoodLight);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
  }
  const Colour petals[] = {Hex(0xFFFFFF), Hex(0xF4D23A), Hex(0xE0452F)};
  for (int k = 0; k < 40; ++k) {
    const double x = r.Range(0, kW), y = r.Range(420, 478);
    const Colour& c = petals[k % 3];
    // Five petals at steps of 72 degrees, then the centre over their inner ends. The white
    // flowers, where k % 3 is 0, get a yellow centre and the others a brown one.
    for (int l = 0; l < 5; ++l) {
      const double a = l * 2 * M_PI / 5;
      Ellipse(cr, x + std::cos(a) * 2.6, y + std::sin(a) * 2.2, 2.2, 1.8);
      FillPath(cr, c);
    }
    Ellipse(cr, x, y, 1.5, 1.4);
    FillPath(cr, k % 3 ? Hex(0x7A4A1A) : Hex(0xF4C430));
  }
  // A chicken flapping across, caught in the sights.
  ChickenPose p;
  p.cx = 488;
  p.cy = 372;
  p.scale = 2.3;
  p.facing = -1;
  p.wingsOut = true;
  p.wing = 1.0;
  p.farWing = 0.9;
  p.eyes = Eyes::kShocked;
  p.beakOpen = true;
  p.outline = 3;
  DrawChicken(cr, p);
  // Drawn after the chicken so that the sights lie over it.
  CrosshairMark(cr, 470, 352, 50, Hex(0xE8322A), 3.5);
  // A copy, so whatever is not set again below, such as wingsOut and the shocked bird's other
  // settings, carries over; a change to p above may show here too.
  ChickenPose q = p;
  q.cx = 150;
  q.cy = 330;
  q.scale = 1.3;
  q.facing = 1;
  q.wing = -0.4;
  q.farWing = -0.2;
  q.eyes = Eyes::kOpen;
  q.beakOpen = false;
  q.outline = 2.2;
  DrawChicken(cr, q);
  // The name.
  TextStyle title;
  title.unit = 4.6;
  title.core = 15;
  title.outline = 5;
  title.top = Hex(0xFFF6C8);
  title.bottom = Hex(0xF4A62A);
  title.spacing = 2.6;
  title.shadow = 6;
  DrawTextCentred(cr, "TALMIREX", 320, 150, title);
  TextStyle sub;
  sub.unit = 1.5;
  sub.core = 4;
  sub.outline = 2;
  sub.top = Hex(0xFFFFFF);
  sub.bottom = Hex(0xE8F4FF);
  sub.spacing = 2.5;
  DrawTextCentred(cr, "the great chicken shoot", 320, 245, sub);
  TextStyle hint = sub;
  hint.unit = 1.3;
  hint.top = Hex(0xFFFFFF);
  hint.bottom = Hex(0xFFE48A);
  DrawTextCentred(cr, "Click to start - Esc to quit", 320, 446, hint);
  // The advert button: the outer edge of its 3.5-pixel outline on the edges
  // of the pixels 57 and 225 across, 29 and 121 down.
  {
    // The stroke reaches 1.75 pixels to each side of the path. Across, 58.75 - 1.75 = 57 and 58.75
    // + 165.5 + 1.75 = 226, the far edge of pixel 225; down, 30.75 - 1.75 = 29 and 30.75 + 89.5 +
    // 1.75 = 122, the far edge of pixel 121. A change to the line width must be balanced here.
    const double x = 58.75, y = 30.75, w = 165.5, h = 89.5;
    // The shadow goes down first, so the button hides all of it but the strip at the right and
    // bottom.
    RoundedRect(cr, x + 4, y + 5, w, h, 16);
    SetColour(cr, Colour{0.1, 0.06, 0.02, 0.45});
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h, 16);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.88, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.55, 0.12);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, pal::kOutline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    RoundedRect(cr, x + 6, y + 5, w - 12, h * 0.42, 11);
    SetColour(cr, Colour{1, 1, 1, 0.3});
    cairo_fill(cr);
    Bottle(cr, x + 30, y + h - 9, 0.6);
    TextStyle b;
    b.unit = 1.45;
    b.core = 4.2;
    b.outline = 2.2;
    b.top = Hex(0xFFFFFF);
    b.bottom = Hex(0xFFF0C0);
    b.spacing = 2.2;
    DrawTextCentred(cr, "SUNNY", x + 103, y + 16, b);
    DrawTextCentred(cr, "POP!", x + 103, y + 51, b);
  }
  return Save(c, "MAINSCREEN");
}

// The score screen: a board for the five rows (names from x 100, scores
// ending at x 550, rows at y 180 … 340) and room below for the blinking score.
ART_PICTURE(SCORESCREEN) {
  Canvas c = CanvasCreate(kW, kH);
  cairo_t* cr = c.cr;
  VerticalGradient(cr, 0, 0, kW, kH, {{0, Hex(0x3A7FC8)}, {0.55, Hex(0xF2B35E)}, {1, Hex(0xF7D58A)}});
  // The first tone is fully transparent and keeps the gradient visible. The centre lies 120 pixels
  // below the picture, so the rays fan upwards from behind the hills.
  Sunburst(cr, 320, 600, 28, Colour{1, 1, 1, 0}, Colour{1, 0.95, 0.8, 0.12}, 0.02);
  Hills(cr, 420, 16, 12, Hex(0x8DBE52), Hex(0x3A5A2C));
  Hills(cr, 452, 10, 14, Hex(0x5E9E38), Hex(0x2F4A1E));
  // Title ribbon.
  {
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 42);
    cairo_line_to(cr, 520, 42);
    cairo_line_to(cr, 545, 85);
    cairo_line_to(cr, 520, 128);
    cairo_line_to(cr, 120, 128);
    cairo_line_to(cr, 95, 85);
    cairo_close_path(cr);
    OutlinedPath(cr, Hex(0xC9392B), pal::kOutline, 4);
    cairo_rectangle(cr, 120, 48, 400, 10);
    FillPath(cr, Colour{1, 1, 1, 0.2});
    TextStyle t;
    t.unit = 3.0;
    t.core = 9;
    t.outline = 3.5;
    t.top = Hex(0xFFFFFF);
    t.bottom = Hex(0xFFD860);
    t.spacing = 2.4;
    t.shadow = 3;
    DrawTextCentred(cr, "HIGHSCORES", 320, 62, t);
  }
  // The board behind the rows.
  RoundedRect(cr, 70, 168, 500, 222, 18);
  SetColour(cr, Colour{0.12, 0.10, 0.22, 0.55});
  cairo_fill_preserve(cr);
  SetColour(cr, Colour{1, 1, 1, 0.65});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int row = 0; row < 5; ++row) {
    // Must stay in step with the rows named above: 180, 220, 260, 300 and 340. The light stripe
    // behind rows 0, 2 and 4 runs from y - 2 to y + 38, so the last one ends at 378, inside the
    // board's lower edge at 390.
    const double y = 180 + 40 * row;
    if (row % 2 == 0) {
      RoundedRect(cr, 80, y - 2, 480, 40, 8);
      FillPath(cr, Colour{1, 1, 1, 0.08});
    }
    // Rank badge left of the board.
    const Colour medal[5] = {Hex(0xF4C542), Hex(0xC9D1D8), Hex(0xD08A4A), Hex(0x8FB8DE), Hex(0x8FB8DE)};
    // With its outline the badge ends at x 66.5, just short of the board's border, which begins at
    // 68.5.
    Ellipse(cr, 48, y + 20, 17, 17);
    OutlinedPath(cr, medal[row], pal::kOutline, 3);
    TextStyle n;
    n.unit = 1.2;
    n.core = 3.4;
    n.outline = 1.6;
    n.top = Hex(0xFFFFFF);
    n.bottom = Hex(0xFFFFFF);
    // Makes a one-character string, which works because the ranks stay within 1 to 5.
    DrawTextCentred(cr, std::string(1, char('1' + row)), 48, y + 10.5, n);
  }
  // A plate for the round's own score, under the board.
  RoundedRect(cr, 200, 410, 240, 62, 14);
  SetColour(cr, Colour{0.12, 0.10, 0.22, 0.35});
  cairo_fill(cr);
  // Pumpkins and balloons in the corners, for the party.
  for (int k = 0; k < 2; ++k) {
    const double x = k ? 600 : 40, y = 450;
    Ellipse(cr, x, y, 22, 17);
    OutlinedPath(cr, Hex(0xF08A24), pal::kOutline, 3);
    cairo_move_to(cr, x, y - 17);
    cairo_line_to(cr, x + 3, y - 26);
    SetColour(cr, Hex(0x4E7A2A));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The outer two ribs bow away from the middle, from 9 to control points at 13; for l = 0 all
    // the x values are equal and the rib is a straight line.
    for (int l = -1; l <= 1; ++l) {
      cairo_move_to(cr, x + l * 9, y - 15);
      cairo_curve_to(cr, x + l * 13, y - 5, x + l * 13, y + 5, x + l * 9, y + 15);
    }
    SetColour(cr, Hex(0xC46A18));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  const Colour balloon[4] = {Hex(0xE23B2A), Hex(0xF08A24), Hex(0x4FA83A), Hex(0x6E8FB8)};
  for (int k = 0; k < 4; ++k) {
    // The first two balloons hang at the right, x 582 and 610, and the last two at the left, x 30
    // and 58. The odd one of each pair is 22 pixels lower.
    const double x = k < 2 ? 596 + (k - 0.5) * 28 : 44 + (k - 2.5) * 28, y = 48 + (k % 2) * 22;
    cairo_move_to(cr, x, y + 18);
    cairo_curve_to(cr, x - 5, y + 35, x + 5, y + 50, x, y + 66);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Ellipse(cr, x, y, 13, 17);
    OutlinedPath(cr, balloon[k], pal::kOutline, 2.5);
    Ellipse(cr, x - 4, y - 6, 3.5, 5);
    FillPath(cr, Colour{1, 1, 1, 0.5});
  }
  return Save(c, "SCORESCREEN");
}

// The boss key's cover: a dull spreadsheet of quarterly figures.
ART_PICTURE(BOSSSCREEN) {
  Canvas c = CanvasCreate(kW, kH);
  cairo_t* cr = c.cr;
  const Colour ink = Hex(0x1E1E1E), grid = Hex(0xC8CCD2), chrome = Hex(0xD6D3CE);
  SetColour(cr, chrome);
  cairo_paint(cr);
  // Title bar.
  VerticalGradient(cr, 0, 0, kW, 20, {{0, Hex(0x0A246A)}, {1, Hex(0x3A6EA5)}});
  DrawText(cr, "Quarterly Figures.xls - Spreadsheet", 8, 5, SmallText(0.62, Hex(0xFFFFFF)));
  for (int k = 0; k < 3; ++k) {
    cairo_rectangle(cr, 582 + k * 19, 3, 16, 14);
    OutlinedPath(cr, chrome, Hex(0x404040), 1);
  }
  // Menus and toolbar.
  const char* menus[] = {"File", "Edit", "View", "Insert", "Format", "Tools", "Data", "Window", "Help"};
  double mx = 8;
  for (const char* m : menus) {
    DrawText(cr, m, mx, 26, SmallText(0.55, ink));
    // The width has to be measured with the style used for drawing, or the gaps between the menus
    // would become uneven.
    mx += TextWidth(m, SmallText(0.55, ink)) + 14;
  }
  // A line one pixel wide centred on 40.5 covers exactly pixel row 40. On a whole number it would
  // be smeared over two rows, which is why the thin lines in this picture sit on halves.
  cairo_move_to(cr, 0, 40.5);
  cairo_line_to(cr, kW, 40.5);
  SetColour(cr, Hex(0x9A9790));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (int k = 0; k < 18; ++k) {
    // The extra 6 pixels after the sixth and twelfth buttons split the bar into three groups of
    // six: button 5 is at 116.5, button 6 at 144.5.
    cairo_rectangle(cr, 6.5 + k * 22 + (k > 5 ? 6 : 0) + (k > 11 ? 6 : 0), 44.5, 18, 17);
    OutlinedPath(cr, Hex(0xE6E3DE), Hex(0xA8A49C), 1);
  }
  // Formula bar.
  cairo_rectangle(cr, 4.5, 66.5, 70, 16);
  OutlinedPath(cr, Hex(0xFFFFFF), Hex(0x808080), 1);
  DrawText(cr, "D8", 10, 70, SmallText(0.5, ink));
  cairo_rectangle(cr, 80.5, 66.5, 555, 16);
  OutlinedPath(cr, Hex(0xFFFFFF), Hex(0x808080), 1);
  DrawText(cr, "=SUM(D3:D7)", 88, 70, SmallText(0.5, ink));
  // The grid.
  const double gx = 34, gy = 88, ch = 18;
  // Sized to fit the picture: the columns end at 34 + 100 + 7 * 72 = 638 and the rows at 88 + 20 *
  // 18 = 448, just above the sheet tabs at 450.
  const int cols = 8, rows = 19;
  // Column A is wider for the labels.
  auto colX = [&](int col) { return gx + (col == 0 ? 0 : 100 + (col - 1) * 72); };
  // Must agree with colX: a column's start plus its width is the start of the next. colX(cols) is
  // used as the right edge of the grid.
  auto colW = [&](int col) { return col == 0 ? 100.0 : 72.0; };
  cairo_rectangle(cr, gx, gy + ch, colX(cols) - gx, rows * ch);
  FillPath(cr, Hex(0xFFFFFF));
  for (int col = 0; col < cols; ++col) {
    cairo_rectangle(cr, colX(col) + 0.5, gy + 0.5, colW(col), ch);
    OutlinedPath(cr, chrome, Hex(0x9A9790), 1);
    DrawTextCentred(cr, std::string(1, char('A' + col)), colX(col) + colW(col) / 2, gy + 5, SmallText(0.5, ink));
  }
  for (int row = 0; row < rows; ++row) {
    cairo_rectangle(cr, 4.5, gy + (row + 1) * ch + 0.5, gx - 4, ch);
    OutlinedPath(cr, chrome, Hex(0x9A9790), 1);
    DrawTextCentred(cr, std::to_string(row + 1), 4 + (gx - 4) / 2, gy + (row + 1) * ch + 5, SmallText(0.5, ink));
  }
  SetColour(cr, grid);
  cairo_set_line_width(cr, 1);
  // Runs up to and including cols, as the rows below do with rows, because n cells need n + 1
  // lines.
  for (int col = 0; col <= cols; ++col) {
    cairo_move_to(cr, colX(col) + 0.5, gy + ch);
    cairo_line_to(cr, colX(col) + 0.5, gy + (rows + 1) * ch);
  }
  for (int row = 0; row <= rows; ++row) {
    cairo_move_to(cr, gx, gy + (row + 1) * ch + 0.5);
    cairo_line_to(cr, colX(cols), gy + (row + 1) * ch + 0.5);
  }
  cairo_stroke(cr);
  // Figures.
  const std::vector<std::vector<std::string>> cells = {
      {"Cost centre", "Q1", "Q2", "Q3", "Q4", "Total", "Budget", "Diff"},
      {"Paper clips", "1204.50", "1187.20", "1250.00", "1199.95", "4841.65", "4800.00", "41.65"},
      {"Toner", "880.00", "912.40", "865.10", "901.30", "3558.80", "3600.00", "-41.20"},
      {"Coffee", "2310.75", "2298.10", "2402.60", "2377.45", "9388.90", "9000.00", "388.90"},
      {"Staples", "156.20", "149.80", "161.05", "158.40", "625.45", "640.00", "-14.55"},
      {"Meetings", "4520.00", "4610.00", "4480.00", "4705.00", "18315.00", "18000.00", "315.00"},
      {"TOTAL", "9071.45", "9157.50", "9158.75", "9342.10", "36729.80", "36040.00", "689.80"},
      {},
      {"Forecast", "Q1", "Q2", "Q3", "Q4"},
      {"Revenue", "12000", "12150", "12300", "12450"},
      {"Growth %", "1.20", "1.25", "1.23", "1.22"},
  };
  // The lists differ in length and one is empty, so each is walked by its own size; the empty one
  // leaves a blank line on the sheet.
  for (size_t row = 0; row < cells.size(); ++row) {
    for (size_t col = 0; col < cells[row].size(); ++col) {
      const std::string& t = cells[row][col];
      const TextStyle st = SmallText(0.5, row == 0 || row == 6 || row == 8 ? Hex(0x000000) : Hex(0x303030));
      // Entry 0 stands in sheet row 2, as row 1 is left blank. The costs therefore fill rows 3 to
      // 7 and TOTAL is row 8, which matches the formula shown above.
      const double y = gy + (row + 2) * ch + 5;
      // Labels and heading rows start 4 pixels inside the left edge. Figures are set back by their
      // own width to end 4 pixels before the right edge: column D spans 278 to 350, so its numbers
      // end at 346.
      if (col == 0 || row == 0 || row == 8)
        DrawText(cr, t, colX(int(col)) + 4, y, st);
      else
        DrawText(cr, t, colX(int(col)) + colW(int(col)) - 4 - TextWidth(t, st), y, st);
    }
  }
  // The selected cell.
  cairo_rectangle(cr, colX(3) + 1, gy + 8 * ch + 1, colW(3) - 1, ch - 1);
  // The frame is around column 3, sheet row 8: the cell named D8 in the formula bar, holding
  // 9158.75, the sum of the five Q3 costs. If the table moves, the frame and both texts must
  // follow.
  SetColour(cr, Hex(0x000000));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Sheet tabs and status bar.
  cairo_rectangle(cr, 0, 466, kW, 14);
  FillPath(cr, chrome);
  DrawText(cr, "Ready", 6, 469, SmallText(0.45, ink));
  cairo_rectangle(cr, 0, 450, kW, 16);
  FillPath(cr, chrome);
  cairo_rectangle(cr, 40.5, 451.5, 60, 13);
  OutlinedPath(cr, Hex(0xFFFFFF), Hex(0x808080), 1);
  DrawText(cr, "Sheet1", 50, 454, SmallText(0.42, ink));
  // The two inactive tabs share the size and height of the white one and differ only in colour.
  for (int k = 0; k < 2; ++k) {
    cairo_rectangle(cr, 104.5 + k * 62, 451.5, 60, 13);
    OutlinedPath(cr, chrome, Hex(0x909090), 1);
    DrawText(cr, k ? "Sheet3" : "Sheet2", 114 + k * 62, 454, SmallText(0.42, Hex(0x505050)));
  }
  return Save(c, "BOSSSCREEN", 90);
}

// The advert: a cheerful poster for a lemonade that does not exist.
ART_PICTURE(COMMERCIAL) {
  Canvas c = CanvasCreate(kW, kH);
  cairo_t* cr = c.cr;
  Sunburst(cr, 230, 300, 30, Hex(0xFFD84A), Hex(0xFFC53A), 0.0);
  {
    cairo_pattern_t* p = cairo_pattern_create_radial(230, 300, 40, 230, 300, 480);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.5, 0.1, 0.35);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  }
  // Bubbles.
  Random r(4242);
  // Drawn before the lettering, the bottles and the chicken, so the bubbles stay behind them.
  for (int i = 0; i < 40; ++i) {
    const double x = r.Range(0, kW), y = r.Range(0, kH), rad = r.Range(4, 16);
    Ellipse(cr, x, y, rad, rad);
    SetColour(cr, Colour{1, 1, 1, 0.35});
    cairo_fill_preserve(cr);
    SetColour(cr, Colour{1, 1, 1, 0.8});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // The name.
  TextStyle name;
  name.unit = 4.4;
  name.core = 14;
  name.outline = 5;
  name.top = Hex(0xFFFFFF);
  name.bottom = Hex(0xFFB0A0);
  name.edge = Hex(0x8A1E12);
  name.spacing = 2.2;
  name.shadow = 5;
  DrawTextCentred(cr, "SUNNY POP", 320, 26, name);
  // Two big bottles and a happy chicken.
  Bottle(cr, 150, 430, 2.3);
  Bottle(cr, 255, 445, 1.7);
  ChickenPose p;
  p.cx = 450;
  p.cy = 360;
  p.scale = 2.2;
  p.facing = -1;
  p.legs = Legs::kStanding;
  p.beakOpen = true;
  p.wing = 0.8;
  p.outline = 3;
  DrawChicken(cr, p);
  // Slogans.
  TextStyle s;
  s.unit = 1.6;
  s.core = 4.6;
  s.outline = 2.2;
  s.top = Hex(0xFFFFFF);
  s.bottom = Hex(0xFFF0C8);
  s.edge = Hex(0x8A1E12);
  s.spacing = 2.4;
  DrawTextCentred(cr, "The fizzy lemonade", 430, 118, s);
  DrawTextCentred(cr, "with a cluck!", 430, 150, s);
  // Price star.
  {
    const double cx = 545, cy = 245, ro = 62, ri = 44;
    cairo_new_path(cr);
    // Outer and inner radius alternate every 15 degrees, which gives twelve spikes. Subtracting a
    // quarter turn puts the first one straight up, at y 245 - 62 = 183.
    for (int k = 0; k < 24; ++k) {
      const double a = k * M_PI / 12 - M_PI / 2;
      const double rad = k % 2 ? ri : ro;
      cairo_line_to(cr, cx + std::cos(a) * rad, cy + std::sin(a) * rad);
    }
    cairo_close_path(cr);
    OutlinedPath(cr, Hex(0xE8322A), Hex(0x5A1008), 4);
    TextStyle st;
    st.unit = 1.25;
    st.core = 3.8;
    st.outline = 1.8;
    st.top = Hex(0xFFFFFF);
    st.bottom = Hex(0xFFFFFF);
    st.edge = Hex(0x5A1008);
    st.spacing = 2;
    DrawTextCentred(cr, "ONLY", cx, cy - 30, st);
    // Only the size and stroke change for the price; colours, outline and spacing stay as set for
    // the word above it.
    st.unit = 1.8;
    st.core = 5;
    DrawTextCentred(cr, "0.99", cx, cy - 8, st);
  }
  // Takes the slogans' colours and spacing, with a smaller letter, core and outline.
  TextStyle foot = s;
  foot.unit = 1.2;
  foot.core = 3.6;
  foot.outline = 1.8;
  DrawTextCentred(cr, "Now with 20% more bubbles!", 320, 452, foot);
  return Save(c, "COMMERCIAL");
}

// The loading pictures: the same egg in its nest, empty (a pale outline) and
// filled (in colour); the filled one rises over the empty one as the game loads.
static void SplashPicture(cairo_t* cr, bool filled) {
  // Must equal the size of the canvases created in SPLASH10 and SPLASH11.
  const double W = 267, H = 200;
  SetColour(cr, Hex(0x000000));
  cairo_paint(cr);
  RoundedRect(cr, 2, 2, W - 4, H - 4, 14);
  // Everything up to cairo_reset_clip stays inside the rounded card; the corners outside it keep
  // the black painted first.
  cairo_clip(cr);
  VerticalGradient(cr, 0, 0, W, H,
                   filled ? std::vector<std::pair<double, Colour>>{{0, Hex(0x4E9BDA)}, {1, Hex(0xBFE3F4)}}
                          : std::vector<std::pair<double, Colour>>{{0, Hex(0x1C2530)}, {1, Hex(0x2C3A46)}});
  const Colour edge = filled ? pal::kOutline : Hex(0x6E7C8A);
  // Only colours and the egg's spots depend on `filled`. The shapes share their coordinates, so
  // the two pictures line up exactly when one is shown over the other.
  auto colour = [&](uint32_t full, uint32_t empty) { return filled ? Hex(full) : Hex(empty); };
  RoundedRect(cr, 2, 2, W - 4, H - 4, 14);
  SetColour(cr, edge);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Grass.
  cairo_new_path(cr);
  cairo_move_to(cr, 3, 160);
  cairo_curve_to(cr, 80, 148, 180, 152, 264, 158);
  cairo_line_to(cr, 264, 185);
  cairo_curve_to(cr, 264, 193, 258, 197, 250, 197);
  cairo_line_to(cr, 17, 197);
  cairo_curve_to(cr, 9, 197, 3, 193, 3, 185);
  cairo_close_path(cr);
  OutlinedPath(cr, colour(0x6DAA3A, 0x26323C), edge, 2);
  // The egg.
  cairo_save(cr);
  // The egg is drawn around its own centre and spans y 30 to 150 on the picture. The matching
  // restore returns to picture coordinates for the nest.
  cairo_translate(cr, 133, 92);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -62);
  cairo_curve_to(cr, 32, -62, 46, -10, 46, 14);
  cairo_curve_to(cr, 46, 42, 26, 58, 0, 58);
  cairo_curve_to(cr, -26, 58, -46, 42, -46, 14);
  cairo_curve_to(cr, -46, -10, -32, -62, 0, -62);
  cairo_close_path(cr);
  SetColour(cr, colour(0xFFF4DC, 0x2A3642));
  cairo_fill_preserve(cr);
  SetColour(cr, edge);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  if (filled) {
    Ellipse(cr, -20, -20, 9, 15);
    FillPath(cr, Hex(0xFFFFFF));
    Ellipse(cr, 18, 20, 8, 6);
    FillPath(cr, Hex(0xE9D6AE));
    Ellipse(cr, 28, -8, 5, 4);
    FillPath(cr, Hex(0xE9D6AE));
  }
  cairo_restore(cr);
  // The nest.
  cairo_new_path(cr);
  // Drawn after the egg to hide its lower end: the front rim dips to about y 141 in the middle,
  // while the egg goes down to 150.
  cairo_move_to(cr, 62, 128);
  cairo_curve_to(cr, 70, 178, 196, 178, 204, 128);
  cairo_curve_to(cr, 170, 146, 96, 146, 62, 128);
  cairo_close_path(cr);
  OutlinedPath(cr, colour(0xB9873F, 0x33404C), edge, 3);
  SetColour(cr, colour(0x8A5E28, 0x4A5866));
  cairo_set_line_width(cr, 1.6);
  // Nine straws, 14 pixels apart. The remainders vary their starts between y 140 and 146 and their
  // ends between 162, 158 and 154, so they do not look like a regular pattern.
  for (int k = 0; k < 9; ++k) {
    cairo_move_to(cr, 72 + k * 14, 140 + (k % 2) * 6);
    cairo_curve_to(cr, 82 + k * 14, 156, 92 + k * 14, 150, 100 + k * 14, 162 - (k % 3) * 4);
  }
  cairo_stroke(cr);
  TextStyle t;
  t.unit = 1.1;
  t.core = 3.4;
  t.outline = 1.8;
  t.top = filled ? Hex(0xFFFFFF) : Hex(0x8A98A6);
  t.bottom = filled ? Hex(0xFFE07A) : Hex(0x6E7C8A);
  t.edge = filled ? pal::kOutline : Hex(0x141A20);
  t.spacing = 2.6;
  DrawTextCentred(cr, "LOADING", 133, 170, t);
  // The border was first stroked under the clip, which cut off its outer half, and the grass has
  // since covered part of it. Without the clip this second stroke shows the full 3 pixels, on top
  // of everything.
  cairo_reset_clip(cr);
  RoundedRect(cr, 2, 2, W - 4, H - 4, 14);
  SetColour(cr, edge);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

ART_PICTURE(SPLASH10) {
  Canvas c = CanvasCreate(267, 200);
  SplashPicture(c.cr, false);
  return Save(c, "SPLASH10", 95);
}

ART_PICTURE(SPLASH11) {
  Canvas c = CanvasCreate(267, 200);
  SplashPicture(c.cr, true);
  return Save(c, "SPLASH11", 95);
}

}  // namespace art
