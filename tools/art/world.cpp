/*
 * Gives the scenery one shared definition in world coordinates, so pictures made separately can
 * line up. GroundY turns a layer and a world x into the height of the ground line, y growing
 * downwards, by adding noise to a base height or a knot curve and clamping the sum. The two
 * painters take the world position of the caller's canvas origin and subtract it from world
 * positions to get local ones. Nothing is kept between calls except the noise tables, built on
 * first use.
 */
#include "world.h"

#include <algorithm>
#include <cmath>

namespace art::world {

namespace {

struct Knot {
  double x, y;
};

// Smooth (cosine) interpolation through knots over one period; the knots
// start at x 0 and the first one is repeated at the period.
double Through(const Knot* k, int n, double period, double x) {
  x = std::fmod(x, period);
  if (x < 0) x += period;
  for (int i = 0; i < n; ++i) {
    const Knot a = k[i];
    const Knot b = i + 1 < n ? k[i + 1] : Knot{period, k[0].y};
    if (x >= a.x && x <= b.x) {
      // The knots must have rising, distinct x below the period, or this divides by zero or misses
      // an interval. The cosine makes the curve level at each knot: from (0, 318) to (200, 312), x
      // 50 gives t 0.25, s about 0.15 and y about 317.1.
      const double t = (x - a.x) / (b.x - a.x);
      const double s = (1 - std::cos(t * M_PI)) / 2;
      return a.y + (b.y - a.y) * s;
    }
  }
  return k[0].y;
}

double Wrap(double x, double period) {
  x = std::fmod(x, period);
  // fmod keeps the sign of x, so -10 with period 100 gives -10 and then 90.
  return x < 0 ? x + period : x;
}

const PeriodicNoise& Noise(int layer) {
  static const PeriodicNoise n[5] = {PeriodicNoise(101, 24), PeriodicNoise(211, 36), PeriodicNoise(307, 48),
                                     PeriodicNoise(401, 40), PeriodicNoise(503, 64)};
  return n[layer];
}

const PeriodicNoise& FineNoise(int layer) {
  static const PeriodicNoise n[5] = {PeriodicNoise(113, 120), PeriodicNoise(223, 160), PeriodicNoise(331, 200),
                                     PeriodicNoise(433, 180), PeriodicNoise(547, 320)};
  return n[layer];
}

// Depends on nothing but its arguments, so a grid cell gets the same ripple in every picture. The
// casts to unsigned let negative cells wrap in a defined way.
uint32_t Hash(int32_t a, int32_t b, uint32_t seed) {
  uint32_t h = seed ^ 0x9E3779B9u;
  h ^= uint32_t(a) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= uint32_t(b) * 0xC2B2AE35u;
  h *= 0x27D4EB2Fu;
  h ^= h >> 15;
  return h;
}

}  // namespace

double GroundY(int layer, double x) {
  // The layer is used as an index before the switch, so it must be valid even where the result is
  // constant.
  const double period = kLayerPeriod[layer];
  x = Wrap(x, period);
  const double t = x / period;
  switch (layer) {
    case 0:
      return 0;
    case 1: {
      const double y = 132 + 12 * Noise(1).At(t) + 3 * FineNoise(1).At(t);
      return std::clamp(y, 112.0, 148.0);
    }
    case 2: {
      static const Knot k[] = {{0, 148},    {150, 150},  {280, 154},        {345, 192},  {420, 224},  {kLakeLeft, 240},
                               {520, 244},  {900, 244},  {kLakeRight, 240}, {1010, 226}, {1085, 206}, {1160, 214},
                               {1225, 186}, {1275, 154}, {1360, 148},       {1500, 151}, {1660, 147}, {1800, 151}};
      double y = Through(k, int(sizeof k / sizeof k[0]), period, x);
      const bool lake = x > kLakeLeft + 30 && x < kLakeRight - 30;
      y += lake ? 0.8 * FineNoise(2).At(t) : 4 * Noise(2).At(t) + 2 * FineNoise(2).At(t);
      // The ridge must hide the bottom of the far layer's second picture.
      if (x >= 1265 || x <= 285) y = std::min(y, 156.0);
      return std::clamp(y, 140.0, 246.0);
    }
    case 3: {
      static const Knot k[] = {{0, 318},    {200, 312},  {420, 322},  {600, 332},  {800, 334}, {1000, 330},
                               {1150, 316}, {1300, 304}, {1430, 306}, {1600, 318}, {1760, 312}};
      const double y =
          Through(k, int(sizeof k / sizeof k[0]), period, x) + 3 * Noise(3).At(t) + 1.5 * FineNoise(3).At(t);
      return std::clamp(y, 298.0, 336.0);
    }
    default: {
      double y = 466 + 3 * Noise(4).At(t) + 1.5 * FineNoise(4).At(t);
      if (x > kRoseMoundLeft && x < kRoseMoundRight) {
        const double u = (x - kRoseMoundLeft) / (kRoseMoundRight - kRoseMoundLeft);
        // Smaller y is higher. At both ends the sine is 0 and the mound meets the plain ground; in
        // the middle it is 1 and reaches kRoseMoundTop. The power 0.7 fills out the flanks: a
        // quarter of the way in, the lift is 78 percent, not 71.
        const double mound = y - (y - kRoseMoundTop) * std::pow(std::sin(u * M_PI), 0.7);
        y = std::min(y, mound);
      }
      return std::clamp(y, 415.0, 470.0);
    }
  }
}

void PaintLakeWater(cairo_t* cr, double ox, double oy, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  SetColour(cr, kLakeWater);
  cairo_paint(cr);
  // Ripples: short pixel-aligned dashes on a world grid, lighter near the far shore.
  const int rowStep = 6, cellW = 36;
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  const int firstRow = int(std::floor((oy - kLakeShoreY) / rowStep)) - 1;
  const int lastRow = int(std::ceil((oy + h - kLakeShoreY) / rowStep)) + 1;
  for (int row = std::max(0, firstRow); row <= lastRow; ++row) {
    const double wy = kLakeShoreY + 3 + row * rowStep;
    // The extra cell on the left is needed because a dash can start 31 into its cell and be 16
    // long, so it may reach 11 into the next one.
    const int firstCell = int(std::floor(ox / cellW)) - 1, lastCell = int(std::ceil((ox + w) / cellW)) + 1;
    for (int cell = firstCell; cell <= lastCell; ++cell) {
      const uint32_t hsh = Hash(row, cell, 77);
      if (hsh % 3 == 0) continue;
      const double len = 5 + (hsh >> 4) % 12;
      const double wx = cell * cellW + double((hsh >> 8) % (cellW - 4));
      const bool light = ((hsh >> 16) & 3) != 0;
      SetColour(cr, light ? kLakeRipple : kLakeDark);
      // The half puts a line of width 1 on one pixel row instead of blurring it over two.
      const double py = std::floor(wy - oy) + 0.5;
      cairo_move_to(cr, std::floor(wx - ox), py);
      cairo_line_to(cr, std::floor(wx - ox + len), py);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

void DrawBigTreeTrunk(cairo_t* cr, double ox, double oy, double top) {
  const double cx = kBigTreeTrunkX - ox, hw = kBigTreeTrunkWidth / 2;
  const double y280 = 280 - oy, ty = top - oy, root = 333 - oy;
  cairo_save(cr);
  // Built twice because the clip uses up the path. The second pass strokes after the clip is gone,
  // so the full line width shows over the shading.
  auto outline = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hw + 4, ty);
    cairo_curve_to(cr, cx - hw + 2, ty + (y280 - ty) * 0.5, cx - hw, y280 - 20, cx - hw, y280);
    cairo_curve_to(cr, cx - hw, y280 + 28, cx - hw - 14, root - 8, cx - hw - 34, root);
    cairo_line_to(cr, cx - hw + 6, root - 2);
    cairo_curve_to(cr, cx - 8, root + 2, cx + 6, root + 1, cx + 10, root - 3);
    cairo_line_to(cr, cx + hw + 38, root + 1);
    cairo_curve_to(cr, cx + hw + 16, root - 10, cx + hw, y280 + 30, cx + hw, y280);
    cairo_curve_to(cr, cx + hw, y280 - 20, cx + hw - 2, ty + (y280 - ty) * 0.5, cx + hw - 4, ty);
    cairo_close_path(cr);
  };
  outline();
  SetColour(cr, kBark);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Shade on the right (light from the upper left), highlight on the left.
  cairo_rectangle(cr, cx + hw * 0.35, ty, hw * 3, root - ty + 4);
  SetColour(cr, kBarkShade);
  cairo_fill(cr);
  cairo_rectangle(cr, cx - hw - 40, ty, hw * 0.55 + 40, root - ty + 4);
  SetColour(cr, kBarkLight);
  cairo_fill(cr);
  // Bark furrows: long wavy lines, fixed so every drawing of the trunk agrees.
  SetColour(cr, Darker(kBarkShade, 0.25));
  cairo_set_line_width(cr, 1.6);
  const double furrows[] = {-22, -11, -1, 9, 19};
  for (int i = 0; i < 5; ++i) {
    const double fx = cx + furrows[i];
    cairo_move_to(cr, fx, ty);
    for (double y = ty; y < root - 8; y += 12) {
      const double wob = ((i * 7 + int(y)) % 3 - 1) * 1.6;
      // Below world y 280 the furrows fan out with the roots, in proportion to their distance from
      // the centre. One at 19 has moved 9.5 further out 30 below that height.
      cairo_line_to(cr, fx + wob + (y - y280 > 0 ? (fx - cx) * (y - y280) / 60.0 : 0), y + 12);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  outline();
  SetColour(cr, pal::kOutline);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace art::world
