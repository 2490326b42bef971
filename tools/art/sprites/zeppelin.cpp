// The advertising airship of the far sky: two looks, each heading right and
// left (the game shows the right-heading rows). Its advert reads the right
// way round whichever way it flies.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/sheet.h"

namespace art {
namespace {

constexpr int kW = 174, kH = 60;
constexpr double kLw = 1.5;
constexpr Colour kAir = Hex(0xCFE4EE);

// kLooks fills this by position, so the field order here has to match the values there.
struct Look {
  Colour envelope, shade, stripe, fin;
  const char* text;
  Colour ink;
};

const Look kLooks[2] = {
    {Hex(0xC9CDD6), Hex(0x9CA2B0), Hex(0xE8EAF0), Hex(0xC9463A), "CLUCKO CORN", Hex(0xC9463A)},
    {Hex(0xF0C23C), Hex(0xC9962A), Hex(0xF8DE84), Hex(0x3A6CD6), "EGG-SPRESS", Hex(0x2B4F9A)},
};

// The airship's body, heading right: nose at the right, fins at the left.
void Ship(cairo_t* cr, const Look& l) {
  // Fins.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 26 + s * 8);
    cairo_line_to(cr, 8, 26 + s * 22);
    cairo_line_to(cr, 4, 26 + s * 20);
    cairo_line_to(cr, 14, 26 + s * 4);
    cairo_close_path(cr);
    ink::FillStroke(cr, l.fin, kLw);
  }
  // Gondola with windows and a little propeller.
  RoundedRect(cr, 70, 41, 40, 11, 4);
  ink::FillStroke(cr, Mix(l.shade, pal::kOutline, 0.25), kLw);
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, 75 + i * 8, 45.5, 5, 4);
    SetColour(cr, Hex(0xBFE3F2));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 80, 44);
  cairo_line_to(cr, 84, 40);
  cairo_move_to(cr, 100, 44);
  cairo_line_to(cr, 96, 40);
  ink::Stroke(cr, pal::kOutline, 1);
  ink::EllipsePath(cr, 66, 46.5, 1.5, 6);
  SetColour(cr, Hex(0x9A9A9A, 0.8));
  cairo_fill(cr);
  // Envelope.
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 26);
  cairo_curve_to(cr, 20, 6, 110, 3, 150, 8);
  cairo_curve_to(cr, 176, 12, 176, 40, 150, 44);
  cairo_curve_to(cr, 110, 49, 20, 46, 14, 26);
  cairo_close_path(cr);
  cairo_path_t* env = cairo_copy_path(cr);
  ink::FillStroke(cr, l.envelope, kLw);
  cairo_append_path(cr, env);
  ink::ShadeInside(cr, l.shade, 0, -8);
  cairo_append_path(cr, env);
  ink::ShadeInside(cr, l.stripe, 0, 5);
  // Seams.
  cairo_save(cr);
  cairo_append_path(cr, env);
  cairo_clip(cr);
  for (int i = 1; i < 6; ++i) {
    cairo_new_path(cr);
    // Each seam runs past the envelope at both ends and the clip trims it. At i 1 it starts at x
    // 40 and bows to 44.5 halfway down.
    cairo_move_to(cr, 14 + i * 26, 4);
    cairo_curve_to(cr, 20 + i * 26, 20, 20 + i * 26, 32, 14 + i * 26, 48);
    ink::Stroke(cr, l.shade, 0.8);
  }
  cairo_restore(cr);
  cairo_path_destroy(env);
}

void Advert(cairo_t* cr, const Look& l, double cx) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 13);
  cairo_text_extents_t e;
  cairo_text_extents(cr, l.text, &e);
  RoundedRect(cr, cx - e.width / 2 - 5, 17, e.width + 10, 17, 3);
  ink::FillStroke(cr, Lighter(l.stripe, 0.4), 1.2, l.shade);
  // x_bearing is the gap from the pen position to the first ink, so taking it off centres the
  // visible letters. With width 100 and cx 90 the ink starts at x 40, inside a plate running from
  // 35 to 145.
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, 30);
  SetColour(cr, l.ink);
  cairo_show_text(cr, l.text);
}

void Cell(cairo_t* cr, const Look& l, int heading) {
  cairo_save(cr);
  if (heading < 0) {
    // Maps x to 174 - x, so the nose at about 169.5 lands near 4.5. Scaling before translating
    // would put the ship left of the cell, where the clip drops it.
    cairo_translate(cr, kW, 0);
    cairo_scale(cr, -1, 1);
  }
  Ship(cr, l);
  cairo_restore(cr);
  // Drawn after the restore, so the mirroring does not reach the letters; only the centre moves,
  // from 90 to 84.
  Advert(cr, l, heading > 0 ? 90 : kW - 90);
}

}  // namespace

ART_PICTURE(ZEPPELIN) {
  Sheet s(kW, 4 * kH, kW, kH);
  for (int look = 0; look < 2; ++look) {
    s.Cell(0, 2 * look, [&](cairo_t* cr) { Cell(cr, kLooks[look], 1); });
    s.Cell(0, 2 * look + 1, [&](cairo_t* cr) { Cell(cr, kLooks[look], -1); });
  }
  // Has to follow all four cells, as it tints only what is already drawn. Its ATOP operator keeps
  // alpha, so the empty area round the ships stays empty.
  s.Haze(kAir, 0.12);
  return s.Save("ZEPPELIN");
}

}  // namespace art
