// The spider on its thread under the big tree's crown: hanging and swinging
// ("SPIDER1"), and scurrying up the thread and letting itself down again
// ("SPIDER2"). Cells lie side by side; in both sheets the thread runs down
// the same world x and the hanging spider sits at the same place.
#include <cmath>

#include "sprites/chicken_art.h"
#include "sprites/foliage.h"
#include "sprites/sheet.h"

namespace art {
namespace {

constexpr int kFrames = 25;
constexpr double kHangX = 1233, kHangY = 97, kClimbX = 1232, kClimbY = 9;
constexpr double kRestY = 179;  // world y of the hanging spider's body
const Colour kBody = Hex(0x3E3150);
const Colour kBodyLight = Hex(0x6A5A80);
const Colour kThread = Hex(0xE8E8F0);

// The spider with its body centre at (x, y), legs in step `phase`.
void Spider(cairo_t* cr, double x, double y, double phase, bool climbing) {
  // Legs, four a side, bent at the knee.
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 4; ++i) {
      const double a = (i - 1.5) * 0.5 + std::sin(phase + i * 1.3) * (climbing ? 0.35 : 0.15);
      const double kx = x + side * (4.0 + 1.3 * std::cos(a)), ky = y - 1 + 3.5 * std::sin(a) - 2;
      const double fx = kx + side * 1.8, fy = ky + 4 + (i - 1.5) * 0.8;
      cairo_new_path(cr);
      cairo_move_to(cr, x + side * 2, y);
      cairo_line_to(cr, kx, ky);
      cairo_line_to(cr, fx, fy);
      ink::Stroke(cr, pal::kOutline, 1.1);
    }
  // Abdomen and head.
  ink::EllipsePath(cr, x, y - 2, 4.6, 4.2);
  ink::FillStroke(cr, kBody, 1.0);
  ink::EllipsePath(cr, x - 1.3, y - 3.4, 1.6, 1.2);
  SetColour(cr, kBodyLight);
  cairo_fill(cr);
  ink::EllipsePath(cr, x, y + 3, 3.4, 2.8);
  ink::FillStroke(cr, kBody, 1.0);
  // Two big eyes looking out.
  for (int s = -1; s <= 1; s += 2) {
    cairo_arc(cr, x + s * 1.5, y + 2.8, 1.3, 0, 2 * M_PI);
    SetColour(cr, pal::kWhite);
    cairo_fill(cr);
    cairo_arc(cr, x + s * 1.5, y + 3.1, 0.6, 0, 2 * M_PI);
    SetColour(cr, pal::kBlack);
    cairo_fill(cr);
  }
}

void Thread(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  ink::Stroke(cr, kThread, 1.0);
}

// Hanging: the spider swings a little on its thread.
void Hang(cairo_t* cr, int f) {
  const double ph = 2 * M_PI * f / kFrames;
  const double tx = foliage::kSpiderThreadX - kHangX + 0.5;  // a crisp one-pixel thread
  const double sway = 1.5 * std::sin(ph);
  const double y = kRestY - kHangY;
  Thread(cr, tx, 0, tx + sway, y - 6);
  Spider(cr, tx + sway, y, ph * 2, false);
}

// Where the climbing spider is in frame f: up the thread in quick steps,
// a rest at the top, then down again in the last five frames.
double ClimbY(int f) {
  const double top = 28, bottom = kRestY;
  if (f <= 14) return bottom - (bottom - top) * std::sin(f / 14.0 * M_PI / 2);
  if (f < 20) return top + (f == 16 || f == 18 ? -3 : 0);
  return top + (bottom - top) * std::pow((f - 19) / 5.0, 1.2);
}

void Climb(cairo_t* cr, int f) {
  const double tx = foliage::kSpiderThreadX - kClimbX + 0.5;
  const double y = ClimbY(f) - kClimbY;
  Thread(cr, tx, 0, tx, y - 6);
  // The last frame of the descent is the first hanging frame.
  Spider(cr, tx, y, f < 20 ? f * 1.7 : (f - 24) * 1.3, f < 20);
}

}  // namespace

ART_PICTURE(SPIDER1) {
  Sheet s(20 * kFrames, 90, 20, 90);
  for (int f = 0; f < kFrames; ++f) s.Cell(f, 0, [&](cairo_t* cr) { Hang(cr, f); });
  return s.Save("SPIDER1");
}

ART_PICTURE(SPIDER2) {
  Sheet s(23 * kFrames, 178, 23, 178);
  for (int f = 0; f < kFrames; ++f) s.Cell(f, 0, [&](cairo_t* cr) { Climb(cr, f); });
  return s.Save("SPIDER2");
}

}  // namespace art
