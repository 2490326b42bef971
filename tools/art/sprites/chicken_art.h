// The one chicken of the game, drawn from its side (flying, falling, tumbling)
// or from the front (the big chicken, the special chicken, the hiding chicken).
// Every chicken sheet draws through these functions, so all chickens are the
// same bird at different sizes.
#pragma once

#include <cairo.h>

#include <utility>
#include <vector>

#include "pipeline.h"

namespace art {

// Sprite-wide drawing helpers shared by every sheet of the sprites.
namespace ink {
// Fills the current path, then strokes it `px` device pixels wide (whatever
// the current transform); the path is consumed.
void FillStroke(cairo_t* cr, const Colour& fill, double px, const Colour& outline = pal::kOutline);
// Strokes only, `px` device pixels wide; the path is consumed.
void Stroke(cairo_t* cr, const Colour& c, double px);
// Fills `shade` inside the current path where it is not covered by the same
// path moved by (dx, dy): a crescent on the side away from the light. Consumes the path.
void ShadeInside(cairo_t* cr, const Colour& shade, double dx, double dy);
// Copies the rectangle (sx, sy, w, h) of `src` to (dx, dy) of `dst`, mirrored left to right.
void BlitMirrored(const Canvas& src, int sx, int sy, int w, int h, const Canvas& dst, int dx, int dy);
void Blit(const Canvas& src, int sx, int sy, int w, int h, const Canvas& dst, int dx, int dy);
// Path pieces (added to the current path).
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double rot = 0);
// A teardrop from (x, y) along `angle`, `len` long and `wid` wide.
void DropPath(cairo_t* cr, double x, double y, double angle, double len, double wid);
void StarPath(cairo_t* cr, double cx, double cy, double r);
// Draws a set of overlapping shapes as one: outlines first at double width,
// then the fills on top, so inner outlines vanish where the shapes meet.
struct Blob {
  std::vector<std::pair<cairo_path_t*, Colour>> parts;
  void Add(cairo_t* cr, const Colour& c);  // takes the current path
  void Draw(cairo_t* cr, double outlinePx);
  Blob() = default;
  Blob(const Blob&) = delete;
  Blob& operator=(const Blob&) = delete;
  ~Blob();
};
// Makes every pixel of the canvas with alpha below 128 fully transparent and
// every other one fully opaque, so the silhouette is exactly what the game keys.
void HardenAlpha(const Canvas& c);
}  // namespace ink

namespace chicken {
constexpr Colour kBody = Hex(0xB4562B);
constexpr Colour kBodyShade = Hex(0x8A3C1C);
constexpr Colour kBodyLight = Hex(0xD47C47);
constexpr Colour kTail = Hex(0x7E3419);
constexpr Colour kCream = Hex(0xF7EBC8);
constexpr Colour kCreamShade = Hex(0xD9C69A);
constexpr Colour kComb = Hex(0xDC3328);
constexpr Colour kCombShade = Hex(0xA8241C);
constexpr Colour kBeak = Hex(0xF6C43C);
constexpr Colour kBeakShade = Hex(0xD3921E);
constexpr Colour kEyeWhite = Hex(0xFFFFFF);
constexpr Colour kPupil = Hex(0x14100C);
constexpr Colour kBandage = Hex(0xF4F1E8);
constexpr Colour kBandageShade = Hex(0xC9C2B0);
}  // namespace chicken

enum class Eyes { kOpen, kShocked, kCrossed, kDizzy, kClosed, kLookUp, kHalf };
enum class Legs { kTucked, kDangling, kStanding, kNone };

struct ChickenPose {
  double cx = 0, cy = 0;  // centre of the body on the canvas, pixels
  double scale = 1;       // pixels per body unit; the body is 60 units wide
  int facing = 1;         // side view: +1 looks right, -1 looks left
  double rotation = 0;    // radians, clockwise on screen (tumbling)
  double wing = 0;        // side view: near wing angle, 0 folded, + raised, - lowered
  double farWing = 0;     // side view: far wing angle
  bool wingsOut = false;  // side view: wings spread for flight (otherwise folded)
  Eyes eyes = Eyes::kOpen;
  bool beakOpen = false;
  Legs legs = Legs::kTucked;
  double outline = 2;   // outline width in pixels
  double eyeScale = 1;  // bigger eyes keep the far birds readable
  // Front view only.
  double look = 0;       // head turned: -1 to its right (screen left) … +1
  double lookUp = 0;     // head tilted up 0 … 1
  double armsUp = 0;     // wings lifted from the sides 0 … 1
  double squash = 0;     // body squashed down 0 … 1 (dazed, sinking)
  double puff = 0;       // feathers puffed out 0 … 1 (fright)
  bool bandage = false;  // a bandage round the head (the high flyer)
};

// Side view, body centre at (cx, cy).
void DrawChicken(cairo_t* cr, const ChickenPose& p);
// Front view, body centre at (cx, cy).
void DrawChickenFront(cairo_t* cr, const ChickenPose& p);
// A loose feather: cream with a rust quill, `len` pixels long.
void DrawFeather(cairo_t* cr, double x, double y, double len, double angle, double outline);
// Little stars circling a dazed head.
void DrawDizzyStars(cairo_t* cr, double cx, double cy, double rx, double ry, double phase, double size, double outline);

}  // namespace art
