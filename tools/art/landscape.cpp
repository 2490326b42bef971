// The five world layers: sky and far mountains (layer 0), far farmland with
// its village and churches (1), the middle distance with the wooded ridge and
// the lake (2), the near meadow (3) and the foreground grass (4). Each layer is
// drawn as one strip as wide as its repeat period and cut into its two
// pictures, so the seams between them, and where the first picture repeats,
// join without an edge.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "pipeline.h"
#include "world.h"

namespace art {

namespace {

using world::GroundY;

// ---- Helpers -------------------------------------------------------------

// Calls draw(dx) for each copy of a feature at world x that touches the
// strip [0, period): the feature itself and its copies one period away.
void Wrapped(double x, double halfWidth, double period, const std::function<void(double)>& draw) {
  // With a period of 1920, a feature at 1910 with half-width 30 is drawn twice, at 1910 and at
  // -10, and each end of the strip gets its part. The number of calls depends on x, so a callback
  // that needs the same shape in both copies takes its random values from outside or seeds its own
  // generator.
  for (int k = -1; k <= 1; ++k) {
    const double wx = x + k * period;
    if (wx + halfWidth < 0 || wx - halfWidth > period) continue;
    draw(wx);
  }
}

// A cartoon cloud: a row of puffs with a flat-ish base, white with a blue-grey underside.
void Cloud(cairo_t* cr, double cx, double cy, double w, Random& r) {
  // Wider clouds get more puffs: a width of 150 gives 4 + 3 = 7.
  const int n = 4 + int(w / 40);
  std::vector<std::array<double, 3>> puffs;
  for (int i = 0; i < n; ++i) {
    const double t = (i + 0.5) / n;
    const double px = cx - w / 2 + t * w;
    // The sine makes the middle puffs the largest: the factor rises from near 0.35 at the ends to
    // 1 in the centre, so for a width of 150 the middle radius is about 22 px plus up to 6 px of
    // chance.
    const double rad = (0.35 + 0.65 * std::sin(t * M_PI)) * w * 0.15 + r.Range(0, w * 0.04);
    // The centre sits 0.6 radii above cy, so 0.4 radii reach below it. Large and small puffs thus
    // end at much the same height, and the bar in the outline fills the gaps between them.
    puffs.push_back({px, cy - rad * 0.6, rad});
  }
  // Builds all puffs and the base bar as one path, so a single fill covers them without inner
  // edges. `grow` widens the outline for the soft rim that is painted first and then covered
  // except at its edge.
  auto shape = [&](double grow) {
    cairo_new_path(cr);
    for (const auto& p : puffs) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, p[0], p[1], p[2] + grow, 0, 2 * M_PI);
    }
    cairo_new_sub_path(cr);
    RoundedRect(cr, cx - w / 2 - grow, cy - w * 0.08 - grow, w + 2 * grow, w * 0.08 + 2 * grow, w * 0.04);
  };
  // Soft edge, underside shade, body, highlight.
  shape(1.5);
  SetColour(cr, Hex(0xB9D3EA));
  cairo_fill(cr);
  shape(0);
  SetColour(cr, Hex(0xDDEAF5));
  cairo_fill(cr);
  cairo_save(cr);
  shape(0);
  // Keeps the white discs inside the cloud. They are a little smaller than their puffs and moved
  // up and to the left, so the blue-grey fill stays visible along the lower right.
  cairo_clip(cr);
  for (const auto& p : puffs) {
    cairo_new_path(cr);
    cairo_arc(cr, p[0] - p[2] * 0.15, p[1] - p[2] * 0.2, p[2] * 0.92, 0, 2 * M_PI);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// A round tree seen from afar: trunk and a crown of a few blobs with shade and light.
void RoundTree(cairo_t* cr, double x, double baseY, double size, const Colour& leaf, const Colour& outline, double lw,
               Random& r) {
  // All parts scale with `size`. The trunk is 0.55 sizes high, the crown's centre another 0.45
  // above it, and the top blob reaches 0.68 above that: a tree of size 10 stands 16.8 px tall on
  // baseY.
  const double trunkH = size * 0.55, trunkW = std::max(1.5, size * 0.16);
  cairo_rectangle(cr, x - trunkW / 2, baseY - trunkH, trunkW, trunkH);
  OutlinedPath(cr, Mix(pal::kWoodShade, outline, 0.2), outline, lw);
  const double cy = baseY - trunkH - size * 0.45;
  struct Blob {
    double x, y, r;
  };
  std::vector<Blob> blobs = {{x, cy, size * 0.55},
                             {x - size * 0.38, cy + size * 0.18, size * 0.38},
                             {x + size * 0.38, cy + size * 0.16, size * 0.40},
                             {x + r.Range(-0.1, 0.1) * size, cy - size * 0.3, size * 0.38}};
  auto shape = [&]() {
    cairo_new_path(cr);
    for (auto& b : blobs) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, b.x, b.y, b.r, 0, 2 * M_PI);
    }
  };
  shape();
  SetColour(cr, outline);
  // Stroked at double width before the fill, so the fill hides the inner half. What stays is a rim
  // of lw pixels round the whole crown, with no lines where the blobs overlap.
  cairo_set_line_width(cr, lw * 2);
  cairo_stroke(cr);
  shape();
  SetColour(cr, Darker(leaf, 0.18));
  cairo_fill(cr);
  cairo_save(cr);
  shape();
  cairo_clip(cr);
  for (auto& b : blobs) {
    cairo_new_path(cr);
    cairo_arc(cr, b.x - b.r * 0.2, b.y - b.r * 0.22, b.r * 0.85, 0, 2 * M_PI);
    SetColour(cr, leaf);
    cairo_fill(cr);
  }
  // A second loop, because in the first the leaf disc of a later blob would cover the highlight of
  // an earlier one.
  for (auto& b : blobs) {
    cairo_new_path(cr);
    cairo_arc(cr, b.x - b.r * 0.38, b.y - b.r * 0.42, b.r * 0.35, 0, 2 * M_PI);
    SetColour(cr, Lighter(leaf, 0.25));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// A poplar: tall narrow crown.
void Poplar(cairo_t* cr, double x, double baseY, double h, const Colour& leaf, const Colour& outline, double lw) {
  // The crown starts at 0.1 h above the ground and the trunk is 0.15 h high, so the two overlap
  // and no gap shows.
  const double w = h * 0.22;
  cairo_rectangle(cr, x - 1, baseY - h * 0.15, 2, h * 0.15);
  OutlinedPath(cr, pal::kWoodShade, outline, lw * 0.6);
  cairo_new_path(cr);
  cairo_move_to(cr, x, baseY - h);
  cairo_curve_to(cr, x + w * 0.9, baseY - h * 0.7, x + w * 0.7, baseY - h * 0.2, x, baseY - h * 0.1);
  cairo_curve_to(cr, x - w * 0.7, baseY - h * 0.2, x - w * 0.9, baseY - h * 0.7, x, baseY - h);
  cairo_close_path(cr);
  SetColour(cr, leaf);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // Limits the shade to the crown. The rectangle starts just right of the middle and is wider and
  // taller than needed; the clip trims it to the crown's edge.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, x + w * 0.1, baseY - h, w, h);
  SetColour(cr, Darker(leaf, 0.2));
  cairo_fill(cr);
  cairo_restore(cr);
  // The crown is traced again because cairo_new_path dropped it, and cairo_restore brings back the
  // clip and transform but not the path. The outline comes last so that the shade does not paint
  // over it.
  cairo_move_to(cr, x, baseY - h);
  cairo_curve_to(cr, x + w * 0.9, baseY - h * 0.7, x + w * 0.7, baseY - h * 0.2, x, baseY - h * 0.1);
  cairo_curve_to(cr, x - w * 0.7, baseY - h * 0.2, x - w * 0.9, baseY - h * 0.7, x, baseY - h);
  cairo_close_path(cr);
  SetColour(cr, outline);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
}

// A small house: wall and roof, seen from the front-left.
void SmallHouse(cairo_t* cr, double x, double baseY, double w, double h, const Colour& wall, const Colour& roof,
                const Colour& outline, double lw) {
  // x is the left edge of the wall and baseY its foot. The roof stands out by 0.12 w on both sides
  // and rises 0.55 w above the wall.
  cairo_rectangle(cr, x, baseY - h, w, h);
  OutlinedPath(cr, wall, outline, lw);
  cairo_new_path(cr);
  cairo_move_to(cr, x - w * 0.12, baseY - h);
  cairo_line_to(cr, x + w * 0.5, baseY - h - w * 0.55);
  cairo_line_to(cr, x + w * 1.12, baseY - h);
  cairo_close_path(cr);
  OutlinedPath(cr, roof, outline, lw);
  // Under 8 px wide a window would be no more than a smudge, so such houses stay blank.
  if (w >= 8) {
    cairo_rectangle(cr, x + w * 0.25, baseY - h * 0.7, std::max(1.5, w * 0.18), std::max(1.5, h * 0.3));
    FillPath(cr, Mix(outline, wall, 0.3));
  }
}

// Grass blade: a curved sliver from (x, y) up to a tip.
void Blade(cairo_t* cr, double x, double y, double h, double w, double lean, const Colour& c) {
  // x is the middle of the foot and `lean` the sideways offset of the tip. Both curves meet at the
  // tip, so the blade narrows from w to a point. It has no outline; callers that want one draw a
  // wider dark blade first.
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w / 2, y - h * 0.5, x + lean * 0.5, y - h * 0.8, x + lean, y - h);
  cairo_curve_to(cr, x + lean * 0.5 + w * 0.2, y - h * 0.75, x + w / 2, y - h * 0.5, x + w / 2, y);
  cairo_close_path(cr);
  SetColour(cr, c);
  cairo_fill(cr);
}

// A small grazing cow, facing left or right.
void Cow(cairo_t* cr, double x, double y, double s, int facing, const Colour& edge) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // `facing` must be 1 or -1: it mirrors the cow about x. Zero would make the transform singular
  // and put the cairo context into an error state that stops later drawing as well. The feet end 3
  // * s below y.
  cairo_scale(cr, facing * s, s);
  for (double lx : {-4.0, -2.0, 3.0, 5.0}) {
    cairo_rectangle(cr, lx - 0.6, -1, 1.2, 4);
    FillPath(cr, edge);
  }
  Ellipse(cr, 0.5, -3, 6.5, 3.5);
  OutlinedPath(cr, Hex(0xFFFFFF), edge, 0.5);
  Ellipse(cr, -1.5, -3.5, 2.2, 1.8);
  FillPath(cr, Hex(0x2A2420));
  Ellipse(cr, 3.5, -2.2, 1.6, 1.3);
  FillPath(cr, Hex(0x2A2420));
  // Head down in the grass.
  Ellipse(cr, 7.5, -1, 2.2, 1.8);
  OutlinedPath(cr, Hex(0xFFFFFF), edge, 0.5);
  Ellipse(cr, 8.8, -0.4, 1.1, 0.9);
  FillPath(cr, Hex(0xE8A8A0));
  cairo_restore(cr);
}

// A windmill on a far hill, sails turned a little.
void Windmill(cairo_t* cr, double x, double baseY, double h, const Colour& edge) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - h * 0.22, baseY);
  cairo_line_to(cr, x - h * 0.12, baseY - h);
  cairo_line_to(cr, x + h * 0.12, baseY - h);
  cairo_line_to(cr, x + h * 0.22, baseY);
  cairo_close_path(cr);
  OutlinedPath(cr, Hex(0xEDE3CF), edge, 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, x - h * 0.16, baseY - h);
  cairo_line_to(cr, x, baseY - h * 1.2);
  cairo_line_to(cr, x + h * 0.16, baseY - h);
  cairo_close_path(cr);
  OutlinedPath(cr, Hex(0x9C6A4E), edge, 0.8);
  for (int k = 0; k < 4; ++k) {
    // Four sails a quarter turn apart, all turned by 0.35 rad, about 20 degrees. They are 0.8 h
    // long from a hub at 0.95 h, so at the heights used, 12 and 16, even a sail pointing straight
    // down would clear the ground.
    const double a = 0.35 + k * M_PI / 2;
    const double cx = x, cy = baseY - h * 0.95, len = h * 0.8;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_rectangle(cr, 1, -1.4, len, 2.8);
    OutlinedPath(cr, Hex(0xF6F0E2), edge, 0.7);
    cairo_restore(cr);
  }
}

// Veils what is drawn so far in the colour of the air: farther layers are
// lighter, bluer and lower in contrast.
void Haze(cairo_t* cr, const Colour& air, double amount) {
  cairo_save(cr);
  // ATOP blends the colour in without changing the alpha, so the empty sky of a layer stays
  // transparent. The default operator would fill it with air colour and hide the layers behind.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_source_rgba(cr, air.r, air.g, air.b, amount);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Cuts the strip into the layer's two pictures.
Canvas Crop(const Canvas& strip, int x, int w, int h) {
  // The caller owns the returned canvas and must destroy it; the strip is left as it was. w and h
  // may be smaller than the strip, and what lies outside them is cut off.
  Canvas c = CanvasCreate(w, h);
  cairo_set_source_surface(c.cr, strip.surface, -x, 0);
  // The filter belongs to the current source pattern, so it has to be set after the source.
  // Nearest copies pixels one to one, without blending at the cut.
  cairo_pattern_set_filter(cairo_get_source(c.cr), CAIRO_FILTER_NEAREST);
  cairo_paint(c.cr);
  return c;
}

// ---- Layer 0: sky, clouds and the far mountains --------------------------

Canvas DrawLayer0() {
  const int W = world::kLayerPeriod[0], H = 152;
  Canvas s = CanvasCreate(W, H);
  cairo_t* cr = s.cr;
  VerticalGradient(cr, 0, 0, W, H,
                   {{0.0, Hex(0x3F8FD8)}, {0.55, Hex(0x86C0EA)}, {0.85, Hex(0xC4E2F2)}, {1.0, Hex(0xDDEFF4)}});
  // A warm glow where the sun stands, high on the left.
  {
    // The glow reaches 160 px from (330, 20), from x 170 to 490, and so stays clear of both ends
    // of the strip and needs no second copy. Outside the circle the last colour stop holds, with
    // alpha 0, so painting the whole canvas changes nothing there.
    cairo_pattern_t* p = cairo_pattern_create_radial(330, 20, 0, 330, 20, 160);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.85, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.98, 0.85, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  }
  // A fixed seed makes the layer repeatable. The features draw from this one sequence in turn, so
  // a call added or removed here moves whatever random feature comes after it.
  Random r(1001);
  // Clouds, fewer and fainter towards the horizon.
  const double clouds[][3] = {{120, 58, 150},  {470, 40, 90},  {700, 74, 170},  {930, 46, 110},
                              {1180, 66, 140}, {1330, 30, 70}, {1500, 52, 120}, {1720, 78, 160},
                              {1880, 40, 80},  {840, 98, 60},  {300, 92, 70}};
  for (const auto& c : clouds) {
    Wrapped(c[0], c[2], W, [&](double x) {
      // Seeded from the cloud's own position, so the copy across the seam gets the same puffs as
      // the original, and clouds do not disturb the layer's main sequence.
      Random rr(uint32_t(c[0] * 7 + 3));
      Cloud(cr, x, c[1], c[2], rr);
    });
  }
  // Far mountain range: pale blue peaks, the faces towards the light lighter.
  struct Peak {
    double x, h, w;
  };
  std::vector<Peak> peaks;
  // One peak per 26th of the strip, moved by up to 20 px, so the range has no large holes. Braces
  // evaluate their values in order, which fixes the random numbers used for position, height and
  // width.
  for (int i = 0; i < 26; ++i) peaks.push_back({i * W / 26.0 + r.Range(-20, 20), r.Range(22, 52), r.Range(60, 120)});
  // y grows downwards, so the smallest value is the highest peak, and 138 is the foot where no
  // peak reaches. The copies one period to either side let a peak near one end raise the skyline
  // at the other; as no peak is wider than 120 px to a side, one copy each way is enough.
  auto farY = [&](double x) {
    double y = 138;
    for (const auto& p : peaks) {
      for (int k = -1; k <= 1; ++k) {
        const double d = std::fabs(x - p.x - k * W) / p.w;
        if (d < 1) y = std::min(y, 138 - p.h * std::pow(1 - d, 1.3) * (1 + 0.04 * std::sin(x * 0.21)));
      }
    }
    return y;
  };
  for (int x = 0; x < W; ++x) {
    // The slope is taken over two pixels round the column's centre and is negative where the
    // mountain rises to the right. A slope of -0.5 gives lit = 0.45, a little less than half way
    // to the light colour.
    const double y0 = farY(x + 0.5), slope = farY(x + 1.5) - farY(x - 0.5);
    const double lit = std::clamp(-slope * 0.9, -1.0, 1.0);  // rising to the right: faces the sun
    const Colour face = lit > 0 ? Mix(Hex(0xA4BFD6), Hex(0xC6DAEA), lit) : Mix(Hex(0xA4BFD6), Hex(0x93AECB), -lit);
    // Whole-pixel columns meet without antialiased seams, and each can have its own shade.
    cairo_rectangle(cr, x, y0, 1, H - y0);
    SetColour(cr, face);
    cairo_fill(cr);
  }
  // Mist from 96 down to 152, the bottom of the strip: it fades the feet of the mountains before
  // the nearer hills are painted over them.
  VerticalGradient(cr, 0, 96, W, 56, {{0.0, Colour{0.85, 0.92, 0.96, 0}}, {1.0, Colour{0.85, 0.92, 0.96, 0.75}}});
  // Nearer hills: blue-green, still hazy.
  PeriodicNoise mid(21, 20), midFine(22, 90);
  // Noise is sampled at x / W, so the strip runs from 0 to 1 whatever its width. A coarse wave of
  // 11 px carries a finer one of 3 px.
  auto midY = [&](double x) { return 128 + 11 * mid.At(x / W) + 3 * midFine.At(x / W); };
  cairo_new_path(cr);
  // The outline starts and ends below the hill line at the strip's bottom corners, which makes the
  // area under the line a closed shape.
  cairo_move_to(cr, 0, H);
  for (double x = 0; x <= W; x += 2) cairo_line_to(cr, x, midY(x));
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 115, 0, H);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.60, 0.75, 0.72);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.70, 0.82, 0.76);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Tiny far trees along the hill line.
  for (int i = 0; i < 90; ++i) {
    const double x = r.Range(0, W);
    Wrapped(x, 4, W, [&](double wx) {
      const double y = midY(wx) + r.Range(1, 6);
      Ellipse(cr, wx, y, r.Range(1.5, 3), r.Range(1.5, 2.5));
      FillPath(cr, Hex(0x86A99F));
    });
  }
  return s;
}

// ---- Layer 1: far farmland, the village and the two churches ---------------

constexpr Colour kL1Edge = Hex(0x6C8A66);

Canvas DrawLayer1() {
  const int W = world::kLayerPeriod[1], H = 160, oy = world::kLayerTop[1];
  Canvas s = CanvasCreate(W, H);
  cairo_t* cr = s.cr;
  Random r(2002);
  // GroundY gives the height on the screen; taking off the layer's top turns it into a row of this
  // strip.
  auto ground = [&](double x) { return GroundY(1, x) - oy; };
  // Rolling hills one behind another: each band's top line, far to near.
  PeriodicNoise n1(31, 18), n2(32, 22), n3(33, 26);
  // Returns the upper edge of band i. The max keeps the lower bands under the ground line where it
  // dips: with the ground at 70 and noise 0 the edges lie at 70, 76, 95 and 128.
  auto band = [&](int i, double x) {
    const double t = x / W;
    switch (i) {
      case 0:
        return ground(x);
      case 1:
        return std::max(ground(x) + 6, 62 + 12 * n1.At(t));
      case 2:
        return std::max(ground(x) + 12, 95 + 12 * n2.At(t));
      default:
        return std::max(ground(x) + 18, 128 + 10 * n3.At(t));
    }
  };
  const Colour bandColour[4] = {Hex(0xAFCB86), Hex(0xA6C77C), Hex(0x9EC274), Hex(0x98BE6C)};
  const Colour fieldColours[] = {Hex(0xE3D38E), Hex(0xB9D391), Hex(0xC9B98A),
                                 Hex(0x9CC27A), Hex(0xD9C77A), Hex(0xA9CC84)};
  // Far to near: each band is filled right down to the bottom, and the next one covers its lower
  // part, so no gap can open between them.
  for (int i = 0; i < 4; ++i) {
    auto top = [&](double x) { return band(i, x); };
    auto bottom = [&](double x) { return i < 3 ? band(i + 1, x) : double(H + 2); };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H + 2);
    for (double x = 0; x <= W; x += 2) cairo_line_to(cr, x, top(x));
    cairo_line_to(cr, W, H + 2);
    cairo_close_path(cr);
    SetColour(cr, bandColour[i]);
    cairo_fill(cr);
    // Fields: patches between hedges, following the hill. The patchwork is
    // laid out once round the whole period, starting off the seam, so the
    // strip's ends meet inside a field.
    const double x0 = 23 + 31 * i;
    double x = x0;
    while (x < x0 + W) {
      double x1 = x + r.Range(30, 90);
      // Closes the round exactly at x0 + W. An edge that would leave a rest under 20 px is moved
      // to the end, and one beyond the end is pulled back, so a field is between 20 and 110 px
      // wide.
      if (x1 > x0 + W - 20) x1 = x0 + W;
      // The choices for a field are made before the loop over k, so both copies look the same.
      const int colour = r.Int(0, 5);
      const double inset = r.Range(0.15, 0.35);
      const bool field = r.Uniform() < 0.8;
      // The fields run from x0 to x0 + W. The unshifted copy fills the strip from x0 on, the one
      // moved left by a period fills the part before x0.
      for (int k = -1; k <= 0; ++k) {
        cairo_save(cr);
        cairo_translate(cr, k * W, 0);
        if (field) {
          cairo_new_path(cr);
          for (double xx = x; xx <= x1; xx += 2) {
            // The field begins a little below the band's edge, at 6 to 14 percent of the band's
            // height plus 1.5 px, which leaves a strip of plain band colour along the hedge.
            const double y = top(xx) + (bottom(xx) - top(xx)) * inset * 0.4 + 1.5;
            if (xx == x)
              cairo_move_to(cr, xx, y);
            else
              cairo_line_to(cr, xx, y);
          }
          // Walks back along the lower edge, so the outline closes without crossing itself.
          for (double xx = x1; xx >= x; xx -= 2) cairo_line_to(cr, xx, bottom(xx) - 1.5);
          cairo_close_path(cr);
          SetColour(cr, Mix(fieldColours[colour], bandColour[i], 0.25));
          cairo_fill(cr);
          // Furrows on the ploughed and wheat fields.
          if (colour == 0 || colour == 2 || colour == 4) {
            SetColour(cr, Darker(fieldColours[colour], 0.07));
            cairo_set_line_width(cr, 0.8);
            for (double xx = x + 4; xx < x1 - 3; xx += 4) {
              cairo_move_to(cr, xx, top(xx) + (bottom(xx) - top(xx)) * inset * 0.4 + 3);
              cairo_line_to(cr, xx - 2, bottom(xx) - 3);
            }
            cairo_stroke(cr);
          }
        }
        // Hedge at the field's edge.
        SetColour(cr, Hex(0x7FA25E));
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, x1, top(x1) + 1);
        cairo_line_to(cr, x1 - 3, bottom(x1));
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      x = x1;
    }
    // The band's top edge: a soft hedge line.
    cairo_new_path(cr);
    for (double xx = 0; xx <= W; xx += 2) {
      if (xx == 0)
        cairo_move_to(cr, xx, top(xx));
      else
        cairo_line_to(cr, xx, top(xx));
    }
    // For the first band this line is the layer's outline against the sky, hence the darker edge
    // colour.
    SetColour(cr, i == 0 ? kL1Edge : Hex(0x86A866));
    cairo_set_line_width(cr, i == 0 ? 1.2 : 1.6);
    cairo_stroke(cr);
  }
  // Trees along the hedges and on the ridge.
  for (int i = 0; i < 170; ++i) {
    const double x = r.Range(0, W);
    const int b = r.Int(0, 3);
    // Nearer bands get larger trees: 2.2 to 3.4 for the farthest, 4.9 to 6.1 for the nearest.
    const double size = 2.2 + b * 0.9 + r.Range(0, 1.2);
    Wrapped(x, 10, W, [&](double wx) {
      Random rr(uint32_t(i * 13 + 5));
      RoundTree(cr, wx, band(b, wx) + (b == 0 ? 1 : 2), size, Hex(0x86AE68), kL1Edge, 0.6, rr);
    });
  }
  // Villages: small white houses with red roofs.
  const double villages[][2] = {{250, 5}, {600, 7}, {1000, 5}, {1450, 4}, {1760, 5}};
  for (const auto& v : villages) {
    for (int k = 0; k < int(v[1]); ++k) {
      const double x = v[0] + r.Range(-45, 45);
      // The limit keeps the foot of a house 4 px above the strip's bottom where the ground line
      // runs low.
      const double b = std::min(ground(x) + r.Range(8, 30), double(H) - 4);
      Wrapped(x, 10, W, [&](double wx) {
        SmallHouse(cr, wx, b, r.Range(6, 10), r.Range(4, 6), Hex(0xEDE5D2), Hex(0xC27A5E), kL1Edge, 0.6);
      });
    }
  }
  // The two churches: nave and the lower part of the tower under each steeple.
  for (const world::Point& c : {world::kChurch1, world::kChurch0}) {
    // tx is the middle of the tower, and both the nave and the tower base end at ty + 17. The nave
    // is painted first, because it starts inside the tower's width and the tower then covers the
    // join.
    const double tx = c.x + 10, ty = c.y + 40 - oy;  // the tower continues below the steeple cell
    const double tw = world::kChurchTowerWidth;
    // Nave to the right of the tower.
    cairo_rectangle(cr, tx + tw / 2 - 1, ty + 4, 30, 13);
    OutlinedPath(cr, world::kChurchWall, kL1Edge, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, tx + tw / 2 - 2, ty + 5);
    cairo_line_to(cr, tx + tw / 2 + 4, ty - 3);
    cairo_line_to(cr, tx + tw / 2 + 30, ty - 3);
    cairo_line_to(cr, tx + tw / 2 + 30, ty + 5);
    cairo_close_path(cr);
    OutlinedPath(cr, world::kChurchRoof, kL1Edge, 1.0);
    for (int k = 0; k < 3; ++k) {
      RoundedRect(cr, tx + tw / 2 + 5 + k * 8, ty + 7, 3, 6, 1.5);
      FillPath(cr, Hex(0x7C8AA0));
    }
    // Tower base.
    cairo_rectangle(cr, tx - tw / 2, ty - 1, tw, 18);
    OutlinedPath(cr, Lighter(world::kChurchWall, 0.1), kL1Edge, 1.0);
    // Darkens the right half of the tower, away from the light that comes from the upper left.
    cairo_rectangle(cr, tx + 1, ty, tw / 2 - 1, 17);
    FillPath(cr, Darker(world::kChurchWall, 0.08));
    RoundedRect(cr, tx - 2, ty + 9, 4, 7, 2);
    FillPath(cr, Hex(0x6C5A4A));
    // Churchyard trees.
    Random rr(uint32_t(c.x));
    RoundTree(cr, tx - tw / 2 - 5, ty + 17, 4.5, Hex(0x7FA864), kL1Edge, 0.7, rr);
  }
  // A windmill on the ridge.
  Windmill(cr, 1320, ground(1320) + 3, 16, kL1Edge);
  Windmill(cr, 330, ground(330) + 4, 12, kL1Edge);
  // Last of all, so that houses, churches and mills fade by the same 22 percent as the fields they
  // stand in.
  Haze(cr, Hex(0xCFE4EE), 0.22);
  return s;
}

// ---- Layer 2: the middle distance: fields, the wooded ridge and the lake ----

constexpr Colour kL2Edge = Hex(0x3A5A2C);

// The ridge lies across the seam: it starts at 1250, runs on past the end of the strip and ends at
// 300. Positions beyond one period must be reduced first: with a period of 1920, x = 2320 stands
// for 400, off the ridge, but would pass the test as it is.
bool OnRidge(double x) { return x >= 1250 || x <= 300; }

Canvas DrawLayer2() {
  const int W = world::kLayerPeriod[2], H = 280, oy = world::kLayerTop[2];
  Canvas s = CanvasCreate(W, H);
  cairo_t* cr = s.cr;
  Random r(3003);
  auto ground = [&](double x) { return GroundY(2, x) - oy; };
  const double lakeTop = 252 - oy;  // the water's far edge (screen y 252)
  // Gentle rolls: band lines below the ground line.
  PeriodicNoise n1(41, 16), n2(42, 20);
  auto band = [&](int i, double x) {
    const double t = x / W;
    if (i == 0) return ground(x);
    // Off the ridge the second band lies around screen height 230, on it 40 px higher. As in the
    // layer behind, the max holds it below the ground line.
    if (i == 1) return std::max(ground(x) + 10, (OnRidge(x) ? 150.0 : 190.0) - oy + 14 * n1.At(t) + 40);
    return std::max(ground(x) + 22, 262.0 - oy + 10 * n2.At(t));
  };
  const Colour bandColour[3] = {Hex(0x93C45E), Hex(0x86BB54), Hex(0x7BB24B)};
  const Colour fieldColours[] = {Hex(0xE6CB66), Hex(0xA3CF68), Hex(0xD7B25B),
                                 Hex(0x8CC05A), Hex(0xEAD27A), Hex(0xB7D476)};
  for (int i = 0; i < 3; ++i) {
    auto top = [&](double x) { return band(i, x); };
    auto bottom = [&](double x) { return i < 2 ? band(i + 1, x) : double(H + 2); };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H + 2);
    for (double x = 0; x <= W; x += 2) cairo_line_to(cr, x, top(x));
    cairo_line_to(cr, W, H + 2);
    cairo_close_path(cr);
    SetColour(cr, bandColour[i]);
    cairo_fill(cr);
    // The patchwork goes once round the period, starting off the seam; the
    // last hedge leans like the first so the strip's ends meet.
    const double x0 = 41 + 57 * i;
    // edges[j] is a hedge's position at the top of the band and leans[j] its slant; field j lies
    // between hedges j and j + 1. The two lists therefore have to grow together.
    std::vector<double> edges = {x0}, leans = {r.Range(-10, 10)};
    while (edges.back() < x0 + W) {
      double next = edges.back() + r.Range(60, 160);
      // Ends the round on the exact value that the loop tests for. The last field is at least 40
      // px wide and no field exceeds 200.
      if (next > x0 + W - 40) next = x0 + W;
      edges.push_back(next);
      leans.push_back(next >= x0 + W ? leans.front() : r.Range(-10, 10));
    }
    for (size_t j = 0; j + 1 < edges.size(); ++j) {
      const double x = edges[j], x1 = edges[j + 1];
      // A hedge moves sideways by up to 22 px between the top and the bottom of its band.
      const double prevBend = leans[j] * 2.2, bend = leans[j + 1] * 2.2, lean = leans[j + 1];
      const int colour = r.Int(0, 5);
      // Drawn once per field and used to seed both copies, so the bushes match across the seam.
      const uint32_t bushSeed = r.Next();
      for (int k = -1; k <= 0; ++k) {
        cairo_save(cr);
        cairo_translate(cr, k * W, 0);
        cairo_new_path(cr);
        for (double xx = x; xx <= x1; xx += 2) {
          // On the ridge the field starts 30 px below the ground line and leaves the crest to the
          // wood painted later. x can lie beyond the period here, hence the fmod.
          const double y = top(xx) + (i == 0 && OnRidge(std::fmod(xx, W)) ? 30 : 3);
          if (xx == x)
            cairo_move_to(cr, xx, y);
          else
            cairo_line_to(cr, xx, y);
        }
        // The outline goes down the right hedge, back along the bottom and up the left hedge. t *
        // t lets a hedge leave the top upright and bend more as it comes nearer. The limit of
        // 1.0001 admits the last step even if twenty additions of 0.05 end just above 1.
        for (double t = 0; t <= 1.0001; t += 0.05)
          cairo_line_to(cr, x1 + bend * t * t, top(x1) + (bottom(x1) - top(x1)) * t);
        for (double t = 1; t >= 0; t -= 0.02) {
          // Runs between the two bent corners, not between x and x1, so the bottom meets both
          // hedges.
          const double xx = x + prevBend + (x1 - x + bend - prevBend) * t;
          cairo_line_to(cr, xx, bottom(xx) - 1);
        }
        for (double t = 1; t >= -0.0001; t -= 0.05)
          cairo_line_to(cr, x + prevBend * t * t, top(x) + (bottom(x) - top(x)) * t);
        cairo_close_path(cr);
        SetColour(cr, Mix(fieldColours[colour], bandColour[i], 0.15));
        cairo_fill_preserve(cr);
        // Rows of wheat or mown stripes, slanting with the field.
        cairo_save(cr);
        cairo_clip(cr);
        SetColour(cr, colour == 0 || colour == 2 || colour == 4 ? Darker(fieldColours[colour], 0.05)
                                                                : Lighter(fieldColours[colour], 0.07));
        cairo_set_line_width(cr, 1.2);
        // A row shifts by lean * 6, at most 60 px, over the strip's height. Starting 60 px early
        // and ending 60 px late therefore fills the field's corners; the clip removes the rest.
        for (double xx = x - 60; xx < x1 + 60; xx += 6) {
          cairo_move_to(cr, xx, 0);
          cairo_line_to(cr, xx + lean * 6, H);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        // Hedge between fields, with bushes along it.
        const double y0 = top(x1) + 2, y1 = bottom(x1);
        cairo_new_path(cr);
        cairo_move_to(cr, x1, y0);
        for (double t = 0.05; t <= 1.0001; t += 0.05) cairo_line_to(cr, x1 + bend * t * t, y0 + (y1 - y0) * t);
        SetColour(cr, Hex(0x5E963F));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        Random br(bushSeed);
        // About one place per 9 px of hedge. A hedge shorter than that gets 0, and the check below
        // then avoids dividing by it.
        const int bushes = int((y1 - y0) / 9);
        for (int b = 0; b <= bushes; ++b) {
          if (br.Uniform() < 0.45) continue;
          const double t = bushes ? double(b) / bushes : 0;
          // Bushes grow from 2.5 to 5 px towards the near end of the hedge.
          const double rad = 2.5 + t * 2.5;
          Ellipse(cr, x1 + bend * t * t, y0 + (y1 - y0) * t - rad * 0.6, rad * 1.2, rad);
          OutlinedPath(cr, Hex(0x5A9A3C), kL2Edge, 0.9);
        }
        cairo_restore(cr);
      }
    }
    // The band's upper edge: a hedge.
    cairo_new_path(cr);
    for (double xx = 0; xx <= W; xx += 2) {
      if (xx == 0)
        cairo_move_to(cr, xx, top(xx));
      else
        cairo_line_to(cr, xx, top(xx));
    }
    SetColour(cr, i == 0 ? kL2Edge : Hex(0x5E963F));
    cairo_set_line_width(cr, i == 0 ? 2.0 : 2.6);
    cairo_stroke(cr);
  }
  // The wooded ridge: a dense wood along its crest.
  {
    std::vector<std::array<double, 3>> crowns;
    for (double x = 0; x < W; x += r.Range(9, 15)) {
      // Looking 20 px ahead lets the wood begin a little before the ridge does, from 1230 on. The
      // fmod handles the end of the strip.
      if (!OnRidge(x) && !OnRidge(std::fmod(x + 20, W))) continue;
      const double y = ground(x) + r.Range(2, 18);
      crowns.push_back({x, y, r.Range(9, 15)});
    }
    // The first pass lays down the whole back row, the second adds a tree in front for about a
    // third of the crowns. In a single pass the next back tree would cover part of the front tree
    // before it.
    for (int pass = 0; pass < 2; ++pass) {
      for (const auto& c : crowns) {
        // Seeded from the crown's position, so both passes get the same leaf colour and the same
        // seed for the tree itself.
        Random rr(uint32_t(c[0] * 3 + 11));
        const Colour leaf = rr.Uniform() < 0.5 ? Hex(0x5E9E3E) : Hex(0x6AA845);
        const uint32_t seed = rr.Next();
        Wrapped(c[0], 40, W, [&](double x) {
          // A new generator from the same seed for each call, so both copies agree on whether
          // there is a front tree and on its shape.
          Random tr(seed);
          if (pass == 0) {
            RoundTree(cr, x, c[1] + c[2] * 0.9, c[2], leaf, kL2Edge, 1.0, tr);
          } else if (tr.Uniform() < 0.35) {
            RoundTree(cr, x + 4, c[1] + c[2] * 1.4 + 6, c[2] * 0.9, Hex(0x5A9838), kL2Edge, 1.0, tr);
          }
        });
      }
    }
  }
  // The air veils the fields a little; the lake is left clear so its water
  // matches the water of the boat's cells exactly.
  Haze(cr, Hex(0xCFE4EE), 0.08);
  // The lake, with the far shore's reeds and the near shore's edge.
  {
    // Needed twice, since cairo_clip uses the path up before the shore line can be stroked.
    auto lakeShape = [&]() {
      cairo_new_path(cr);
      cairo_move_to(cr, world::kLakeLeft, H + 2);
      cairo_curve_to(cr, world::kLakeLeft + 30, H - 40, world::kLakeLeft + 20, lakeTop, world::kLakeLeft + 70, lakeTop);
      cairo_line_to(cr, world::kLakeRight - 70, lakeTop);
      cairo_curve_to(cr, world::kLakeRight - 20, lakeTop, world::kLakeRight - 30, H - 40, world::kLakeRight, H + 2);
      cairo_close_path(cr);
    };
    lakeShape();
    cairo_save(cr);
    cairo_clip(cr);
    cairo_save(cr);
    // Moves the origin to the top of the screen, so PaintLakeWater gets screen coordinates and its
    // pattern does not depend on where this strip begins.
    cairo_translate(cr, 0, -oy);
    world::PaintLakeWater(cr, 0, 0, W, 400);
    cairo_restore(cr);
    // Reflections of the far shore along the water's edge.
    cairo_rectangle(cr, 0, lakeTop, W, 3);
    SetColour(cr, Colour{0.25, 0.45, 0.3, 0.35});
    cairo_fill(cr);
    // Lifts the clip before the shore is stroked; with it, the outer half of the line would be cut
    // away.
    cairo_restore(cr);
    lakeShape();
    SetColour(cr, kL2Edge);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // A little landing stage on the left shore, clear of the boat.
    {
      const double x0 = world::kLakeLeft + 38, x1 = 604, y = 276 - oy;
      // Posts come before the deck, which then hides their upper ends. The short stroke under each
      // post is a ripple where it enters the water.
      for (double px = x0 + 14; px <= x1; px += 22) {
        cairo_rectangle(cr, px - 2, y, 4, 13);
        OutlinedPath(cr, pal::kWoodShade, kL2Edge, 1.0);
        cairo_move_to(cr, px - 4, y + 13.5);
        cairo_line_to(cr, px + 4, y + 13.5);
        SetColour(cr, world::kLakeRipple);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
      }
      cairo_new_path(cr);
      // The deck rises by 3 px from left to right, and the 0.03 per pixel in the plank lines below
      // follows that slope.
      cairo_move_to(cr, x0 - 10, y + 2);
      cairo_line_to(cr, x1 + 2, y - 1);
      cairo_line_to(cr, x1 + 2, y + 4);
      cairo_line_to(cr, x0 - 10, y + 8);
      cairo_close_path(cr);
      OutlinedPath(cr, pal::kWood, kL2Edge, 1.2);
      SetColour(cr, pal::kWoodShade);
      cairo_set_line_width(cr, 0.8);
      for (double px = x0 - 4; px < x1; px += 6) {
        cairo_move_to(cr, px, y + 1.8 - (px - x0) * 0.03);
        cairo_line_to(cr, px - 0.6, y + 6.5 - (px - x0) * 0.03);
      }
      cairo_stroke(cr);
    }
    // Lily pads near the right shore.
    for (int k = 0; k < 6; ++k) {
      const double lx = 800 + k * 17 + r.Range(-5, 5), ly = 300 - oy + r.Range(-6, 22);
      Ellipse(cr, lx, ly, 6, 2.4);
      OutlinedPath(cr, Hex(0x5FA640), kL2Edge, 0.8);
      // Pads 1 and 4 of the six carry a flower.
      if (k % 3 == 1) {
        Ellipse(cr, lx + 1, ly - 1.5, 1.8, 1.4);
        FillPath(cr, Hex(0xF7C6D6));
      }
    }
    // Reeds at both ends of the lake, clear of the boat.
    for (int side = 0; side < 2; ++side) {
      // Either patch is 80 px wide and ends 15 px inside its end of the lake.
      const double x0 = side == 0 ? world::kLakeLeft + 15 : world::kLakeRight - 95;
      for (int k = 0; k < 26; ++k) {
        const double x = x0 + r.Range(0, 80);
        const double yb = lakeTop + r.Range(4, 40);
        const double h = r.Range(10, 22);
        cairo_move_to(cr, x, yb);
        cairo_curve_to(cr, x, yb - h * 0.6, x + r.Range(-3, 3), yb - h * 0.8, x + r.Range(-4, 4), yb - h);
        SetColour(cr, Hex(0x4F8A35));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // About three reeds in ten carry a brown head, set just below the tip.
        if (r.Uniform() < 0.3) {
          RoundedRect(cr, x - 1.6, yb - h * 0.75, 3.2, 7, 1.6);
          FillPath(cr, Hex(0x7A4E2A));
        }
      }
    }
  }
  // Trees and poplars in the fields, some rising into the sky.
  const double trees[][3] = {{360, 0, 15},  {405, 1, 40},  {440, 0, 12},  {985, 1, 44},  {1010, 1, 38},
                             {1040, 0, 16}, {1180, 0, 13}, {1215, 1, 36}, {1600, 0, 14}, {1640, 1, 34},
                             {1790, 0, 15}, {60, 0, 14},   {210, 1, 36}};
  for (const auto& t : trees) {
    Wrapped(t[0], 30, W, [&](double x) {
      // The columns are position, kind (1 poplar, 0 round tree) and size. The foot is taken at the
      // tree's own x, not the copy's, so a tree cut by the seam has the same height on both sides.
      const double baseY = ground(std::fmod(t[0], W)) + (t[1] > 0 ? 10 : 16);
      Random rr(uint32_t(t[0] + 17));
      if (t[1] > 0)
        Poplar(cr, x, baseY, t[2], Hex(0x5C9A3C), kL2Edge, 1.2);
      else
        RoundTree(cr, x, baseY, t[2] * 0.8, Hex(0x67A543), kL2Edge, 1.1, rr);
    });
  }
  // A red barn with haystacks on the hill right of the lake.
  {
    // The barn's measures hang on its left edge and its foot 34 px below the ground line; the
    // haystacks further on take the ground at their own place, so they follow the slope.
    const double bx = 1100, by = ground(1100) + 34;
    cairo_rectangle(cr, bx, by - 22, 38, 22);
    OutlinedPath(cr, Hex(0xB9473A), kL2Edge, 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, bx - 4, by - 21);
    cairo_line_to(cr, bx + 8, by - 34);
    cairo_line_to(cr, bx + 30, by - 34);
    cairo_line_to(cr, bx + 42, by - 21);
    cairo_close_path(cr);
    OutlinedPath(cr, Hex(0x6E5A4E), kL2Edge, 1.4);
    cairo_rectangle(cr, bx + 13, by - 14, 12, 14);
    OutlinedPath(cr, Hex(0xF1E3C8), kL2Edge, 1.0);
    cairo_move_to(cr, bx + 13, by - 14);
    cairo_line_to(cr, bx + 25, by);
    cairo_move_to(cr, bx + 25, by - 14);
    cairo_line_to(cr, bx + 13, by);
    SetColour(cr, Hex(0xB9473A));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
      const double hx = bx + 58 + k * 22, hy = ground(hx) + 40 + k * 3;
      cairo_new_path(cr);
      cairo_move_to(cr, hx - 9, hy);
      cairo_curve_to(cr, hx - 9, hy - 14, hx + 9, hy - 14, hx + 9, hy);
      cairo_close_path(cr);
      OutlinedPath(cr, Hex(0xE9C45A), kL2Edge, 1.2);
    }
  }
  // Cows grazing on the slopes.
  const double cows[][3] = {{1170, 58, 1}, {1196, 64, -1}, {1232, 56, 1}, {420, 40, -1}, {1480, 96, 1}};
  // The columns are position, distance below the ground line and direction.
  for (const auto& c : cows) Cow(cr, c[0], ground(c[0]) + c[1], 1.1, int(c[2]), kL2Edge);
  // Stubble where the scarecrow stands. The first 512 columns of this picture
  // show twice (at the world's start and again after the second picture), so
  // neither the guard tower nor the scarecrow gets a shadow painted here.
  for (int k = 0; k < 16; ++k) {
    const double bx = 56 + r.Range(-22, 22), by = 274 - oy + r.Range(-1, 2);
    Blade(cr, bx, by, r.Range(3, 7), 1.6, r.Range(-2, 2), r.Uniform() < 0.5 ? Hex(0xC9A443) : Hex(0x7FB04A));
  }
  return s;
}

// ---- Layer 3: the near meadow ------------------------------------------------

constexpr Colour kL3Edge = Hex(0x2E4A1E);

// Small meadow flower: a few petals round a centre.
void Flower(cairo_t* cr, double x, double y, double size, const Colour& petal, const Colour& centre) {
  // Five petals 72 degrees apart on a ring that is flatter than it is wide, as if seen at a slant.
  // The centre is painted last and covers their inner ends.
  for (int k = 0; k < 5; ++k) {
    const double a = k * 2 * M_PI / 5;
    Ellipse(cr, x + std::cos(a) * size * 0.55, y + std::sin(a) * size * 0.45, size * 0.45, size * 0.38);
    FillPath(cr, petal);
  }
  Ellipse(cr, x, y, size * 0.32, size * 0.3);
  FillPath(cr, centre);
}

Canvas DrawLayer3() {
  const int W = world::kLayerPeriod[3], H = 200, oy = world::kLayerTop[3];
  Canvas s = CanvasCreate(W, H);
  cairo_t* cr = s.cr;
  Random r(4004);
  auto ground = [&](double x) { return GroundY(3, x) - oy; };
  // Reaches 2 px past the strip on both sides and below, so that its side edges lie outside the
  // picture. It is built twice, first to fill and then to clip.
  auto meadow = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, -2, H + 2);
    for (double x = -2; x <= W + 2; x += 2) cairo_line_to(cr, x, ground(x));
    cairo_line_to(cr, W + 2, H + 2);
    cairo_close_path(cr);
  };
  meadow();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 18, 0, H);
  cairo_pattern_add_color_stop_rgb(g, 0.0, 0.62, 0.80, 0.36);
  cairo_pattern_add_color_stop_rgb(g, 0.45, 0.49, 0.72, 0.27);
  cairo_pattern_add_color_stop_rgb(g, 1.0, 0.36, 0.60, 0.20);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  meadow();
  // From here to the matching restore everything is confined to the meadow, so patches, blades and
  // flowers near the far edge cannot stick out into the sky.
  cairo_clip(cr);
  // Sunny and shady patches.
  for (int i = 0; i < 70; ++i) {
    // ry is drawn from rx, so the patches are 8 to 14 percent as high as they are wide: flat, as
    // on level ground.
    const double x = r.Range(0, W), y = r.Range(30, H), rx = r.Range(50, 140), ry = rx * r.Range(0.08, 0.14);
    const bool sunny = r.Uniform() < 0.5;
    Wrapped(x, rx, W, [&](double wx) {
      Ellipse(cr, wx, y, rx, ry);
      FillPath(cr, sunny ? Colour{0.80, 0.90, 0.45, 0.13} : Colour{0.18, 0.40, 0.12, 0.08});
    });
  }
  // Shadows under the trees.
  for (double tx : {153.0 + 48, double(world::kBigTreeTrunkX)}) {
    // The tree at 153 + 48 = 201 takes the first choice: a shadow at screen height 350 reaching 80
    // px to each side.
    const double sy = (tx < 1000 ? 350 : 333) - oy;
    Ellipse(cr, tx + 10, sy, tx < 1000 ? 80 : 120, tx < 1000 ? 9 : 10);
    FillPath(cr, Colour{0.12, 0.30, 0.08, 0.28});
  }
  // A cart track winding from the foreground to the far edge of the meadow.
  auto trackX = [&](double y) {
    // Depth along the track: 0 at the far end in row 30, 1 at the bottom in row 200. The centre
    // goes from 1020 to about 755 with a bend on the way, and the half-width below grows from 4 to
    // 56 px.
    const double t = std::clamp((y - 30) / (H - 30), 0.0, 1.0);  // 0 far, 1 near
    return 1020 - 230 * t + 40 * std::sin(t * 5.2);
  };
  auto trackHalf = [&](double y) { return 4 + 52 * std::pow(std::clamp((y - 30) / (H - 30), 0.0, 1.0), 1.3); };
  // Leaves 1.5 px of margin inside the track's edge. The blades below test for 4 px instead, so
  // some grass hangs over the border and softens it.
  auto onTrack = [&](double x, double y) { return y > 32 && std::fabs(x - trackX(y)) < trackHalf(y) - 1.5; };
  {
    cairo_new_path(cr);
    // With no current point the first cairo_line_to acts as a move. The outline goes down the left
    // side and up the right one.
    for (double y = 30; y <= H + 2; y += 2) cairo_line_to(cr, trackX(y) - trackHalf(y), y);
    for (double y = H + 2; y >= 30; y -= 2) cairo_line_to(cr, trackX(y) + trackHalf(y), y);
    cairo_close_path(cr);
    cairo_pattern_t* tg = cairo_pattern_create_linear(0, 30, 0, H);
    cairo_pattern_add_color_stop_rgb(tg, 0, 0.84, 0.74, 0.52);
    cairo_pattern_add_color_stop_rgb(tg, 1, 0.72, 0.56, 0.33);
    cairo_set_source(cr, tg);
    cairo_fill(cr);
    cairo_pattern_destroy(tg);
    // Wheel ruts and a grassy middle strip.
    for (int side = -1; side <= 1; side += 2) {
      cairo_new_path(cr);
      for (double y = 34; y <= H + 2; y += 2) cairo_line_to(cr, trackX(y) + side * trackHalf(y) * 0.55, y);
      SetColour(cr, Hex(0x9C7A48));
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
    }
    for (int k = 0; k < 220; ++k) {
      const double y = r.Range(40, H), t = (y - 30) / (H - 30);
      Blade(cr, trackX(y) + r.Range(-0.15, 0.15) * trackHalf(y), y, 2 + t * 6, 1 + t, r.Range(-2, 2),
            r.Uniform() < 0.5 ? Hex(0x8CBF52) : Hex(0x6FA83E));
    }
  }
  // Grass: blades everywhere, small far away and larger close by.
  for (int i = 0; i < 9000; ++i) {
    const double x = r.Range(0, W);
    // A power below 1 shifts the spread towards the near end: a draw of 0.5 becomes 0.57.
    const double t = std::pow(r.Uniform(), 0.8);  // 0 far, 1 near
    // The roots run from 10 px below the ground line to 6 px below the strip, so blades rooted out
    // of sight still show their tips along the bottom edge.
    const double y = ground(x) + 4 + t * (H - ground(x) - 4) + 6;
    if (onTrack(x, y) && std::fabs(x - trackX(y)) < trackHalf(y) - 4) continue;
    const double h = 2.5 + t * 9 + r.Range(0, 3);
    const double shade = r.Uniform();
    // Two blades in five are mid green, two darker and one light. All three colours darken with
    // nearness.
    const Colour c = shade < 0.4   ? Mix(Hex(0x8FC450), Hex(0x4F8A2C), t * 0.8)
                     : shade < 0.8 ? Mix(Hex(0x7AB544), Hex(0x3F7A24), t * 0.8)
                                   : Mix(Hex(0xB3DA6A), Hex(0x86BE4A), t);
    // Fixed before Wrapped is called, like the height and the colour, so a blade on the seam is
    // the same in both copies.
    const double lean = r.Range(-0.5, 0.5) * h;
    Wrapped(x, 10, W, [&](double wx) { Blade(cr, wx, y, h, 1 + t * 1.6, lean, c); });
  }
  // Wild flowers.
  const Colour petals[] = {Hex(0xFFFFFF), Hex(0xF4D23A), Hex(0xE0452F), Hex(0x6C8FE0)};
  for (int i = 0; i < 420; ++i) {
    const double x = r.Range(0, W);
    const double t = r.Uniform();
    const double y = ground(x) + 10 + t * (H - ground(x) - 12);
    if (onTrack(x, y)) continue;
    const int k = r.Int(0, 3);
    Wrapped(x, 6, W,
            [&](double wx) { Flower(cr, wx, y, 1.6 + t * 2.6, petals[k], k == 0 ? Hex(0xF4C430) : Hex(0x7A4A1A)); });
  }
  // Clumps of taller grass here and there.
  for (int i = 0; i < 26; ++i) {
    const double x = r.Range(0, W), y = r.Range(70, H - 20);
    // Keeps clumps off the track and at least 90 px from the middle of the pond, which is 58 px
    // wide to each side.
    if (onTrack(x, y) || std::fabs(x - 505) < 90) continue;
    const double size = 6 + (y - 70) / (H - 90) * 12;
    Wrapped(x, 20, W, [&](double wx) {
      // Seeded from the clump's number, so the nine blades come out alike in both copies.
      Random rr(uint32_t(i * 101 + 3));
      for (int k = 0; k < 9; ++k) {
        const double bx = wx + rr.Range(-size * 0.5, size * 0.5);
        Blade(cr, bx, y, size * rr.Range(0.6, 1.1), 2.6, rr.Range(-0.4, 0.4) * size,
              rr.Uniform() < 0.5 ? Hex(0x3F7A24) : Hex(0x4F8A2C));
      }
    });
  }
  // The pond beside the frog.
  {
    const double px = 505, py = 406 - oy;
    Ellipse(cr, px, py, 58, 11);
    OutlinedPath(cr, Hex(0x4C8FB8), kL3Edge, 2.0);
    Ellipse(cr, px - 6, py - 2, 44, 6);
    FillPath(cr, Hex(0x6FB1D6));
    cairo_move_to(cr, px - 30, py + 1.5);
    cairo_line_to(cr, px - 12, py + 1.5);
    cairo_move_to(cr, px + 8, py + 4.5);
    cairo_line_to(cr, px + 30, py + 4.5);
    SetColour(cr, Hex(0xB7E0F2));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int k = 0; k < 30; ++k) {
      const double a = r.Range(0, 2 * M_PI);
      const double bx = px + std::cos(a) * 58, by = py + std::sin(a) * 11 + 2;
      // Negative sines are the far side of the rim, as y grows downwards. Skipping most of them
      // leaves the water's back edge open and puts the grass at the front and sides.
      if (std::sin(a) < -0.2) continue;
      Blade(cr, bx, by, r.Range(4, 8), 1.8, r.Range(-2, 2), r.Uniform() < 0.5 ? Hex(0x5F9A36) : Hex(0x76B044));
    }
    Ellipse(cr, px + 34, py + 2, 9, 3.5);
    OutlinedPath(cr, Hex(0x4E9A3A), kL3Edge, 1.0);
  }
  // Lifts the meadow clip; the trunk, the tufts, the bushes and the fence that follow all have to
  // rise above the ground line.
  cairo_restore(cr);
  // The big tree's trunk continues from the tree above, onto its roots.
  cairo_save(cr);
  world::DrawBigTreeTrunk(cr, 0, oy, oy - 20);
  cairo_restore(cr);
  for (int i = 0; i < 40; ++i) {
    const double x = world::kBigTreeTrunkX + r.Range(-75, 75), y = 333 - oy + r.Range(-1, 5);
    Blade(cr, x, y, r.Range(4, 9), 1.8, r.Range(-3, 3), r.Uniform() < 0.5 ? Hex(0x5F9A36) : Hex(0x76B044));
  }
  // Far edge of the meadow: tufts, bushes and an old fence.
  cairo_new_path(cr);
  for (double x = -2; x <= W + 2; x += 2) {
    if (x == -2)
      cairo_move_to(cr, x, ground(x));
    else
      cairo_line_to(cr, x, ground(x));
  }
  SetColour(cr, kL3Edge);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  // Rooted 3 px inside the meadow, these blades cross the dark line just drawn and break it up.
  for (int i = 0; i < 700; ++i) {
    const double x = r.Range(0, W);
    const double h = r.Range(3, 8);
    Wrapped(x, 6, W, [&](double wx) {
      Blade(cr, wx, ground(x) + 3, h, 2.0, r.Range(-2.5, 2.5), r.Uniform() < 0.5 ? Hex(0x8CC24E) : Hex(0x79B345));
    });
  }
  const double bushes[][2] = {{40, 20}, {330, 16}, {1120, 22}, {1560, 18}, {1620, 24}, {1860, 14}};
  for (const auto& b : bushes) {
    Wrapped(b[0], 40, W, [&](double wx) {
      // The foot comes from the bush's own place, so both copies stand at the same height. Four
      // lobes, the inner two larger, make the body, and three flat spots on top catch the light.
      const double by = ground(b[0]) + 6;
      for (int k = 0; k < 4; ++k) {
        const double bx = wx - b[1] * 0.9 + k * b[1] * 0.6, rad = b[1] * (k == 1 || k == 2 ? 0.75 : 0.55);
        Ellipse(cr, bx, by - rad * 0.7, rad, rad * 0.85);
        OutlinedPath(cr, k % 2 ? Hex(0x4E8D30) : Hex(0x5A9B38), kL3Edge, 1.8);
      }
      for (int k = 0; k < 3; ++k) {
        Ellipse(cr, wx - b[1] * 0.5 + k * b[1] * 0.5, by - b[1] * 0.85, b[1] * 0.18, b[1] * 0.12);
        FillPath(cr, Hex(0x7DBA52));
      }
    });
  }
  // An old fence along the meadow's far edge, right of the big tree.
  for (int k = 0; k < 9; ++k) {
    // Nine posts from 1480 to 1688, with tops 0, 1.5 and 3 px lower in turn so that they look
    // uneven.
    const double x = 1480 + k * 26, top = ground(x) - 18 + (k % 3) * 1.5, bottom = ground(x) + 6;
    cairo_rectangle(cr, x - 2.5, top, 5, bottom - top);
    OutlinedPath(cr, pal::kWood, kL3Edge, 1.4);
  }
  for (int rail = 0; rail < 2; ++rail) {
    cairo_new_path(cr);
    for (int k = 0; k < 9; ++k) {
      const double x = 1480 + k * 26, y = ground(x) - 13 + rail * 8;
      if (k == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    SetColour(cr, kL3Edge);
    cairo_set_line_width(cr, 3.6);
    // The same path is stroked twice: 3.6 px dark, then 1.8 px of wood on top, which leaves 0.9 px
    // of outline on either side. cairo_stroke_preserve keeps the path for the second stroke.
    cairo_stroke_preserve(cr);
    SetColour(cr, pal::kWoodLight);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  return s;
}

// ---- Layer 4: the foreground grass -----------------------------------------

constexpr Colour kL4Edge = Hex(0x1C2E12);

// A clump of tall grass blades rising from (x, y).
void Tuft(cairo_t* cr, double x, double y, double height, int blades, Random& r) {
  // Three layers per blade: a dark one 2.2 px wider as the outline, the blade itself, and a thin
  // light streak on its left. Going blade by blade lets later ones overlap earlier ones, outline
  // included. A tuft uses up several numbers of r per blade, so equal copies need generators with
  // equal seeds.
  for (int k = 0; k < blades; ++k) {
    const double bx = x + r.Range(-height * 0.25, height * 0.25);
    const double h = height * r.Range(0.55, 1.0);
    const double lean = r.Range(-0.45, 0.45) * h;
    const double w = r.Range(3.0, 5.5);
    Blade(cr, bx, y + 4, h + 2, w + 2.2, lean * 1.02, kL4Edge);
    const double pick = r.Uniform();
    const Colour c = pick < 0.35 ? Hex(0x3E7F2C) : pick < 0.7 ? Hex(0x4C9234) : Hex(0x5FA53E);
    Blade(cr, bx, y + 4, h, w, lean, c);
    // Light along the blade's upper left side.
    Blade(cr, bx - w * 0.18, y + 2, h * 0.85, w * 0.35, lean * 0.85, Lighter(c, 0.25));
  }
}

Canvas DrawLayer4() {
  const int W = world::kLayerPeriod[4], H = 90, oy = world::kLayerTop[4];
  Canvas s = CanvasCreate(W, H);
  cairo_t* cr = s.cr;
  Random r(5005);
  auto ground = [&](double x) { return GroundY(4, x) - oy; };
  // Plants behind the band first, then the band, then the tufts in front.
  // Fence posts.
  const double posts[][2] = {{300, 14}, {372, 20}, {1290, 10}, {1368, 16}, {1446, 22}, {2120, 12}, {2196, 18}};
  for (const auto& p : posts) {
    // The columns are the post's position and the row of its top; its height follows from the
    // ground.
    const double x = p[0], top = p[1];
    cairo_save(cr);
    cairo_translate(cr, x, ground(x) + 4);
    // Tilts by -0.05, 0 or 0.05 rad according to the remainder of x by 3: the post at 300 leans
    // one way, the one at 2120 the other. The origin lies at the foot, so the post turns about the
    // point where it stands.
    cairo_rotate(cr, (int(x) % 3 - 1) * 0.05);
    const double h = ground(x) + 4 - top;
    cairo_new_path(cr);
    cairo_move_to(cr, -7, 0);
    cairo_line_to(cr, -7, -h + 4);
    cairo_line_to(cr, -3, -h);
    cairo_line_to(cr, 7, -h + 2);
    cairo_line_to(cr, 7, 0);
    cairo_close_path(cr);
    OutlinedPath(cr, pal::kWood, kL4Edge, 2.0);
    cairo_rectangle(cr, 2, -h + 3, 4, h - 3);
    FillPath(cr, pal::kWoodShade);
    cairo_rectangle(cr, -6, -h + 5, 3, h - 5);
    FillPath(cr, pal::kWoodLight);
    SetColour(cr, Darker(pal::kWoodShade, 0.2));
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, -1, -h + 8);
    cairo_line_to(cr, 0, -h * 0.4);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // Barbed wire between the posts of each group.
  for (int i = 0; i + 1 < 7; ++i) {
    // A gap over 100 px separates two groups, as between 372 and 1290, and gets no wire. The 7 in
    // the loop is the number of posts and has to change with the table.
    if (posts[i + 1][0] - posts[i][0] > 100) continue;
    for (int wire = 0; wire < 2; ++wire) {
      const double x0 = posts[i][0], x1 = posts[i + 1][0];
      // The two wires meet a post 8 and 24 px below its top, and the curve's inner points hang 6
      // px lower to make them sag.
      const double y0 = posts[i][1] + 8 + wire * 16, y1 = posts[i + 1][1] + 8 + wire * 16;
      cairo_move_to(cr, x0, y0);
      cairo_curve_to(cr, x0 + 25, y0 + 6, x1 - 25, y1 + 6, x1, y1);
      SetColour(cr, kL4Edge);
      cairo_set_line_width(cr, 2.6);
      cairo_stroke_preserve(cr);
      SetColour(cr, Hex(0x9A9A92));
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
    }
  }
  // Big dock leaves.
  const double docks[] = {150, 880, 1650, 2400};
  for (double dx : docks) {
    for (int k = 0; k < 5; ++k) {
      // Five leaves fan out round straight up, in steps of 0.42 rad, so the outer ones lean 0.84
      // rad, about 48 degrees.
      const double a = -M_PI / 2 + (k - 2) * 0.42;
      const double len = r.Range(30, 44);
      const double bx = dx + (k - 2) * 5, by = ground(dx) + 6;
      const double tx = bx + std::cos(a) * len, ty = by + std::sin(a) * len;
      // A vector at right angles to the leaf, 0.32 times its length. One side curves out along it
      // and the other against it, so the leaf is even about its midrib.
      const double nx = -std::sin(a) * len * 0.32, ny = std::cos(a) * len * 0.32;
      cairo_new_path(cr);
      cairo_move_to(cr, bx, by);
      cairo_curve_to(cr, bx + nx + (tx - bx) * 0.3, by + ny + (ty - by) * 0.3, tx + nx * 0.6, ty + ny * 0.6, tx, ty);
      cairo_curve_to(cr, tx - nx * 0.6, ty - ny * 0.6, bx - nx + (tx - bx) * 0.3, by - ny + (ty - by) * 0.3, bx, by);
      cairo_close_path(cr);
      OutlinedPath(cr, k % 2 ? Hex(0x4A8C32) : Hex(0x579B3A), kL4Edge, 2.0);
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, tx, ty);
      SetColour(cr, Hex(0x8CC35E));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
  }
  // The band of grass at the bottom of the screen.
  cairo_new_path(cr);
  cairo_move_to(cr, -2, H + 2);
  for (double x = -2; x <= W + 2; x += 2) cairo_line_to(cr, x, ground(x));
  cairo_line_to(cr, W + 2, H + 2);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 25, 0, H);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.30, 0.55, 0.19);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.16, 0.34, 0.10);
  cairo_set_source(cr, g);
  // The path is kept for the outline stroke that follows.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColour(cr, kL4Edge);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  // Blades all along the band's edge, and texture inside it.
  for (int i = 0; i < 1400; ++i) {
    const double x = r.Range(0, W);
    Wrapped(x, 8, W, [&](double wx) {
      Blade(cr, wx, ground(x) + 5, r.Range(5, 12), 3.2, r.Range(-4, 4), kL4Edge);
      Blade(cr, wx, ground(x) + 5, r.Range(4, 10), 2.0, r.Range(-3, 3),
            r.Uniform() < 0.5 ? Hex(0x3D7A28) : Hex(0x4E8F33));
    });
  }
  for (int i = 0; i < 900; ++i) {
    const double x = r.Range(0, W);
    // Roots start 8 px inside the band, and the lowest ones lie 6 px below the picture with just
    // their tips in view.
    const double y = ground(x) + r.Range(8, H - ground(x) + 6);
    Wrapped(x, 8, W, [&](double wx) {
      Blade(cr, wx, y, r.Range(5, 10), 2.0, r.Range(-3, 3), r.Uniform() < 0.5 ? Hex(0x2F6220) : Hex(0x437F2C));
    });
  }
  // Tall tufts, some with flowers, leaving gaps to shoot through.
  double x = 20;
  int n = 0;
  while (x < W - 10) {
    // Leaves out tufts round the rose's mound, with a margin of 30 px before it and 20 px after. x
    // and n still advance, so the row carries on behind it.
    const bool nearRose = x > world::kRoseMoundLeft - 30 && x < world::kRoseMoundRight + 20;
    if (!nearRose) {
      // Every fifth tuft may be a third taller, up to about 65 px instead of 48.
      const double height = r.Range(18, 48) * (n % 5 == 0 ? 1.35 : 1.0);
      Random rr(uint32_t(n * 31 + 7));
      const double fx = x;
      Wrapped(fx, 40, W, [&](double wx) {
        // A fresh generator in each call gives both copies of a tuft the same blades. rr has the
        // same seed but is used apart from it, for the flower.
        Random r2(uint32_t(n * 31 + 7));
        Tuft(cr, wx, ground(fx), height, 5 + int(height / 9), r2);
      });
      if (rr.Uniform() < 0.4) {
        // A flower on a stem above the tuft.
        const double sx = fx + rr.Range(-6, 6), top = ground(fx) - height * rr.Range(0.9, 1.2);
        const int kind = rr.Int(0, 2);
        Wrapped(sx, 20, W, [&](double wx) {
          cairo_move_to(cr, wx, ground(fx) + 2);
          cairo_curve_to(cr, wx + 2, top + 20, wx - 2, top + 10, wx, top);
          SetColour(cr, kL4Edge);
          cairo_set_line_width(cr, 3.4);
          cairo_stroke_preserve(cr);
          SetColour(cr, Hex(0x5FA03C));
          cairo_set_line_width(cr, 1.6);
          cairo_stroke(cr);
          if (kind == 0) {  // daisy
            for (int k = 0; k < 8; ++k) {
              const double a = k * M_PI / 4;
              Ellipse(cr, wx + std::cos(a) * 4.2, top + std::sin(a) * 3.2, 3.0, 1.9);
              OutlinedPath(cr, Hex(0xFFFFFF), kL4Edge, 1.0);
            }
            Ellipse(cr, wx, top, 2.6, 2.2);
            OutlinedPath(cr, Hex(0xF5C531), kL4Edge, 1.0);
          } else if (kind == 1) {  // poppy
            Ellipse(cr, wx - 2.5, top, 4.5, 4.0);
            OutlinedPath(cr, Hex(0xE23B2A), kL4Edge, 1.2);
            Ellipse(cr, wx + 2.5, top - 0.5, 4.5, 4.0);
            OutlinedPath(cr, Hex(0xF0523C), kL4Edge, 1.2);
            Ellipse(cr, wx, top + 0.5, 1.6, 1.4);
            FillPath(cr, Hex(0x241410));
          } else {  // dandelion
            Ellipse(cr, wx, top, 4.2, 3.6);
            OutlinedPath(cr, Hex(0xF7D235), kL4Edge, 1.2);
            Ellipse(cr, wx - 1, top - 1, 2.0, 1.6);
            FillPath(cr, Hex(0xFFEA7A));
          }
        });
      }
    }
    x += r.Range(45, 110);
    ++n;
  }
  // The rose's mound: a clump of leaves the rose grows out of.
  for (int k = 68; k >= 0; --k) {
    // The remainder by 23 gives a leaf its place across the mound, from 0 to 1, and the random
    // part varies it within that place. The width is therefore covered evenly in each tier.
    const double u = (k % 23 + r.Range(0, 1)) / 23.0;
    const double bx = world::kRoseMoundLeft + 6 + u * (world::kRoseMoundRight - world::kRoseMoundLeft - 12);
    const double top = ground(bx);
    const int tier = k / 23;
    const double by = top + (tier == 0 ? r.Range(2, 8) : tier == 1 ? r.Range(10, 24) : r.Range(24, 44));
    // In the middle, at u = 0.5, a leaf points straight up; at the ends it leans out by 1.1 rad,
    // plus or minus 0.3.
    const double a = (u - 0.5) * 2.2 - M_PI / 2 + r.Range(-0.3, 0.3);
    const double len = r.Range(9, 14);
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    // The leaf below is drawn pointing up, which is the angle -M_PI / 2, so a quarter turn is
    // added back.
    cairo_rotate(cr, a + M_PI / 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 2);
    cairo_curve_to(cr, len * 0.5, -len * 0.2, len * 0.35, -len * 0.8, 0, -len);
    cairo_curve_to(cr, -len * 0.35, -len * 0.8, -len * 0.5, -len * 0.2, 0, 2);
    cairo_close_path(cr);
    const double pick = r.Uniform();
    OutlinedPath(cr, pick < 0.4 ? Hex(0x3F7F2C) : pick < 0.8 ? Hex(0x4E9234) : Hex(0x64A843), kL4Edge, 1.4);
    cairo_move_to(cr, 0, 1);
    cairo_line_to(cr, 0, -len * 0.8);
    SetColour(cr, Hex(0x2E6420));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  return s;
}

}  // namespace

ART_PICTURE(BK01) {
  Canvas s = DrawLayer0();
  // The two widths add up to 1920, the strip's full period. If the period changes, the cuts here
  // must change with it.
  Canvas a = Crop(s, 0, 1800, 152);
  Canvas b = Crop(s, 1800, 120, 152);
  // If the first picture cannot be saved the second is not tried. The result is kept until all
  // three canvases have been destroyed, so a failure does not leak them.
  const bool ok = SaveJpeg(a, "BK01", 92, true, false) && SaveJpeg(b, "BK02", 92, true, false);
  CanvasDestroy(a);
  CanvasDestroy(b);
  CanvasDestroy(s);
  return ok;
}

ART_PICTURE(BK11) {
  Canvas s = DrawLayer1();
  Canvas a = Crop(s, 0, 1200, 160);
  // The second picture is just 80 rows high against 160 for the first, so from column 1200 on the
  // lower half of the strip is not kept.
  Canvas b = Crop(s, 1200, 720, 80);
  const bool ok = SaveSheetBmpGroup({{&a, "BK11"}, {&b, "BK12"}}, kL1Edge);
  CanvasDestroy(a);
  CanvasDestroy(b);
  CanvasDestroy(s);
  return ok;
}

ART_PICTURE(BK21) {
  Canvas s = DrawLayer2();
  Canvas a = Crop(s, 0, 1800, 280);
  Canvas b = Crop(s, 1800, 120, 280);
  // The first picture is a JPEG with see-through sky: full chroma and top
  // quality so the sky decodes to the colour key and no pink creeps in.
  const bool ok = SaveJpeg(a, "BK21", 100, true, true) && SaveSheetBmp(b, "BK22", kL2Edge);
  CanvasDestroy(a);
  CanvasDestroy(b);
  CanvasDestroy(s);
  return ok;
}

ART_PICTURE(BK31) {
  Canvas s = DrawLayer3();
  Canvas a = Crop(s, 0, 1800, 200);
  Canvas b = Crop(s, 1800, 120, 200);
  // Both halves go out in one call with the layer's edge colour, so they must both still exist
  // here and are destroyed afterwards.
  const bool ok = SaveSheetBmpGroup({{&a, "BK31"}, {&b, "BK32"}}, kL3Edge);
  CanvasDestroy(a);
  CanvasDestroy(b);
  CanvasDestroy(s);
  return ok;
}

ART_PICTURE(BK41) {
  Canvas s = DrawLayer4();
  Canvas a = Crop(s, 0, 1800, 90);
  // This layer repeats after 1800 + 760 = 2560 columns, more than the others, so its second
  // picture is wider.
  Canvas b = Crop(s, 1800, 760, 90);
  const bool ok = SaveSheetBmpGroup({{&a, "BK41"}, {&b, "BK42"}}, kL4Edge);
  CanvasDestroy(a);
  CanvasDestroy(b);
  CanvasDestroy(s);
  return ok;
}

}  // namespace art
