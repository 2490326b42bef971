// Composes the world as the game draws it, from the pictures in the output
// folder: the five layers at a scroll position, the landscape's fixed sprites
// where they stand (if their sheets exist) and the HUD. For looking at the
// landscape, and for the screenshots in docs/.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "pipeline.h"
#include "world.h"

namespace art {

namespace {

// One decoded picture: rgba holds w * h pixels of four bytes, row by row. If the read failed, ok
// is false and the drawing functions below skip the picture.
struct Pic {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  bool ok = false;
};

// Reads a picture on first use and keeps it until the program ends. A failed read is cached too,
// so a missing sheet is not tried again, and a file rewritten later in the run goes unnoticed. A
// std::map does not move its elements, so Layer can hold two of these references at once.
const Pic& Get(const std::string& name) {
  static std::map<std::string, Pic> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  Pic p;
  p.ok = ReadPicture(name, p.w, p.h, p.rgba);
  return cache[name] = p;
}

// The screen, three bytes per pixel. Put drops pixels outside 640 x 480 or with alpha 0, so
// callers may draw partly off screen; other pixels replace what is there, without blending.
struct Frame {
  std::vector<uint8_t> rgb = std::vector<uint8_t>(640 * 480 * 3, 0);
  void Put(int x, int y, const uint8_t* p) {
    if (x < 0 || y < 0 || x >= 640 || y >= 480 || p[3] == 0) return;
    std::memcpy(&rgb[(size_t(y) * 640 + x) * 3], p, 3);
  }
};

// Rectangle (sx, sy, w, h) of a sheet to screen (dx, dy), keyed.
void Blit(Frame& f, const std::string& name, int sx, int sy, int w, int h, int dx, int dy) {
  const Pic& p = Get(name);
  if (!p.ok) return;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int px = sx + x, py = sy + y;
      if (px < 0 || py < 0 || px >= p.w || py >= p.h) continue;
      f.Put(dx + x, dy + y, &p.rgba[(size_t(py) * p.w + px) * 4]);
    }
}

// Pixels a layer moves per unit of scrollX: at scrollX 100, layer 0 has moved 100 and layer 4 has
// moved 180.
constexpr double kFactor[5] = {1.0, 1.2, 1.4, 1.6, 1.8};
const char* kFirst[5] = {"BK01", "BK11", "BK21", "BK31", "BK41"};
const char* kSecond[5] = {"BK02", "BK12", "BK22", "BK32", "BK42"};

void Layer(Frame& f, int layer, double scrollX) {
  const Pic& a = Get(kFirst[layer]);
  const Pic& b = Get(kSecond[layer]);
  if (!a.ok || !b.ok) return;
  const int s = int(kFactor[layer] * scrollX), top = world::kLayerTop[layer];
  for (int x = 0; x < 640; ++x) {
    // The two pictures form one strip that starts again with the first. If both were 1000 wide,
    // column 1500 would be column 500 of the second and column 2100 column 100 of the first. The
    // strip wraps once only, and scrollX must not be negative.
    int wx = s + x;
    const Pic* p = &a;
    if (wx >= a.w && wx < a.w + b.w) {
      p = &b;
      wx -= a.w;
    } else if (wx >= a.w + b.w) {
      wx -= a.w + b.w;
    }
    for (int r = 0; r < p->h; ++r) f.Put(x, top + r, &p->rgba[(size_t(r) * p->w + wx) * 4]);
  }
}

// A sprite cell at world (x, y) of a layer.
void Sprite(Frame& f, double scrollX, int layer, const std::string& name, int sx, int sy, int w, int h, double x,
            double y) {
  // The scroll offset is cut to whole pixels exactly as in Layer, so a sprite stays fixed to its
  // layer. At scrollX 100 on layer 1, world x 550 lands at 550 - 120 = 430.
  Blit(f, name, sx, sy, w, h, int(x) - int(kFactor[layer] * scrollX), int(y));
}

}  // namespace

bool PreviewWorld(const std::string& outPng, double scrollX, bool sprites) {
  Frame f;
  // A loud sentinel shows any hole at once.
  for (size_t i = 0; i < f.rgb.size(); i += 3) f.rgb[i] = 255, f.rgb[i + 1] = 0, f.rgb[i + 2] = 255;
  Layer(f, 0, scrollX);
  Layer(f, 1, scrollX);
  if (sprites) {
    Sprite(f, scrollX, 1, "HOUSE", 0, 0, 13, 20, 550, 221);
    Sprite(f, scrollX, 1, "CHURCH", 0, 0, 20, 40, world::kChurch0.x, world::kChurch0.y);
    Sprite(f, scrollX, 1, "CHURCH", 0, 40, 20, 40, world::kChurch1.x, world::kChurch1.y);
  }
  Layer(f, 2, scrollX);
  if (sprites) {
    Sprite(f, scrollX, 2, "TOWER", 0, 0, 120, 100, 252, 158);
    Sprite(f, scrollX, 2, "TOWER_MASK", 0, 0, 120, 100, 252, 158);
    Sprite(f, scrollX, 2, "BOAT", 0, 0, 144, 79, 626, 264);
    Sprite(f, scrollX, 2, "SKELETON", 0, 0, 48, 48, 1950, 220);
    const int piece[7][2] = {{-8, 0}, {17, 0}, {-2, 20}, {12, 20}, {5, 0}, {5, -18}, {5, -35}};
    for (int i = 0; i < 7; ++i)
      Sprite(f, scrollX, 2, "SCARECROW", 0, i * 32, 32, 32, 1950 + piece[i][0], 220 + piece[i][1]);
  }
  Layer(f, 3, scrollX);
  if (sprites) {
    Sprite(f, scrollX, 3, "BIGTREE", 0, 0, 634, 280, 1075, 0);
    for (double tx : {153.0, 2073.0}) {
      Sprite(f, scrollX, 3, "TREE1", 0, 0, 97, 352, tx, 0);
      Sprite(f, scrollX, 3, "TREE2", 0, 0, 110, 128, tx - 4, -12);
      Sprite(f, scrollX, 3, "BRANCH1", 0, 0, 78, 60, tx - 66, 6);
      Sprite(f, scrollX, 3, "BRANCH2", 0, 0, 118, 58, tx + 66, 3);
    }
    Sprite(f, scrollX, 3, "SPIDER1", 0, 0, 20, 90, 1233, 97);
    const int stones[][2] = {{300, 400}, {700, 420}, {1000, 392}, {1500, 430}, {1900, 405}, {2200, 415}};
    for (const auto& s : stones) Sprite(f, scrollX, 3, "STONE", 0, 0, 61, 47, s[0], s[1]);
    Sprite(f, scrollX, 3, "FROG", 0, 0, 120, 80, 440, 323);
    // Uses layer 4's scroll factor but is drawn before that layer, so the layer's opaque pixels
    // cover it.
    Sprite(f, scrollX, 4, "ROSE", 0, 0, 18, 26, 497, 396);
  }
  Layer(f, 4, scrollX);
  if (sprites) {
    // HUD: the clock at 1:30, a score of 125, the shells and the crosshair.
    const int clock[4] = {1, 10, 3, 0};
    for (int i = 0; i < 4; ++i) Blit(f, "DIGITS", 0, clock[i] * 50, 30, 50, i * 25 + 10, 5);
    const int score[3] = {1, 2, 5};
    for (int i = 0; i < 3; ++i) Blit(f, "DIGITS", 0, score[i] * 50, 30, 50, (i + 1) * 25 + 510, 5);
    // Goes from x 575 leftwards to x 400. The cells are 46 wide but 25 apart, so each shell
    // overlaps its right neighbour.
    for (int n = 7; n >= 0; --n) Blit(f, "BULLET", 0, 0, 46, 68, 600 - (8 - n) * 25, 400);
    Blit(f, "MOUSE", 0, 0, 32, 32, 320 - 16, 200 - 16);
  }
  Canvas c = CanvasCreate(640, 480);
  cairo_surface_flush(c.surface);
  uint8_t* d = cairo_image_surface_get_data(c.surface);
  const int stride = cairo_image_surface_get_stride(c.surface);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint8_t* p = &f.rgb[(size_t(y) * 640 + x) * 3];
      // Cairo's ARGB32 is one native-endian 32-bit word per pixel with premultiplied colour; at
      // full alpha the colour bytes need no scaling.
      reinterpret_cast<uint32_t*>(d + size_t(y) * stride)[x] = 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2];
    }
  cairo_surface_mark_dirty(c.surface);
  const bool ok = SavePng(c, outPng);
  CanvasDestroy(c);
  return ok;
}

}  // namespace art
