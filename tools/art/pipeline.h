// The art pipeline: canvases drawn with cairo, saved as the files the game
// loads (8-bit keyed BMP sheets, JPEGs, the icon), and a registry so every
// drawing file adds its own pictures.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// ---- Colours -------------------------------------------------------------

struct Colour {
  double r, g, b, a = 1.0;
};

// 0xRRGGBB to a Colour.
constexpr Colour Hex(uint32_t rgb, double a = 1.0) {
  return Colour{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

Colour Mix(const Colour& a, const Colour& b, double t);  // t = 0 gives a, 1 gives b
Colour Lighter(const Colour& c, double t);               // towards white
Colour Darker(const Colour& c, double t);                // towards black

// The shared palette: a warm late-summer countryside, light from the upper left.
namespace pal {
constexpr Colour kOutline = Hex(0x2B1A10);  // dark brown outline on everything
constexpr Colour kInk = Hex(0x1A1410);
constexpr Colour kWhite = Hex(0xFFFFFF);
constexpr Colour kBlack = Hex(0x000000);
// Sky
constexpr Colour kSkyTop = Hex(0x3C8FDB);
constexpr Colour kSkyMid = Hex(0x7DBCEB);
constexpr Colour kSkyHorizon = Hex(0xD6ECF4);
constexpr Colour kCloud = Hex(0xFFFFFF);
constexpr Colour kCloudShade = Hex(0xC9DDEE);
// Far hills (aerial perspective: light and bluish)
constexpr Colour kFarHill = Hex(0x9DBFB8);
constexpr Colour kFarHillShade = Hex(0x86ABA6);
// Middle fields
constexpr Colour kField = Hex(0x9CC25A);
constexpr Colour kFieldShade = Hex(0x7FA948);
constexpr Colour kWheat = Hex(0xE2C25E);
constexpr Colour kWheatShade = Hex(0xC9A443);
// Near ground
constexpr Colour kGrass = Hex(0x6DAA3A);
constexpr Colour kGrassShade = Hex(0x4E8A2A);
constexpr Colour kGrassLight = Hex(0x9BCB55);
constexpr Colour kGrassDark = Hex(0x2F5E1E);
constexpr Colour kDirt = Hex(0xA9773F);
constexpr Colour kDirtShade = Hex(0x845A2E);
// Water
constexpr Colour kWater = Hex(0x4C9CC8);
constexpr Colour kWaterShade = Hex(0x347CA8);
constexpr Colour kWaterLight = Hex(0xA8DAF0);
// Wood, stone, roofs
constexpr Colour kWood = Hex(0x9A6A3C);
constexpr Colour kWoodShade = Hex(0x744B28);
constexpr Colour kWoodLight = Hex(0xC0915A);
constexpr Colour kStone = Hex(0xA8A39A);
constexpr Colour kStoneShade = Hex(0x7F7A72);
constexpr Colour kRoof = Hex(0xC0533A);
constexpr Colour kRoofShade = Hex(0x96402C);
constexpr Colour kWall = Hex(0xF2E6CC);
// Trees
constexpr Colour kLeaf = Hex(0x4F8F33);
constexpr Colour kLeafShade = Hex(0x3A7127);
constexpr Colour kLeafLight = Hex(0x7EB84C);
// Flowers and accents
constexpr Colour kRed = Hex(0xD83A2E);
constexpr Colour kYellow = Hex(0xF6D33C);
constexpr Colour kOrange = Hex(0xF08A24);
constexpr Colour kGold = Hex(0xE9B83A);
constexpr Colour kGoldShade = Hex(0xB8862A);
constexpr Colour kBrass = Hex(0xD8B050);
constexpr Colour kCream = Hex(0xF7EBC8);
}  // namespace pal

// Outline widths: about 2 px on big pictures, 1 px on small ones.
constexpr double kOutlineBig = 2.0;
constexpr double kOutlineSmall = 1.0;

// ---- Canvases ------------------------------------------------------------

struct Canvas {
  cairo_surface_t* surface;
  cairo_t* cr;
  int width;
  int height;
};

Canvas CanvasCreate(int w, int h);  // ARGB32, cleared fully transparent
void CanvasDestroy(Canvas& c);

// Straight (unpremultiplied) RGBA of one pixel, 0..255 each.
struct Rgba {
  uint8_t r, g, b, a;
};
Rgba CanvasPixel(const Canvas& c, int x, int y);

// The folder pictures are written into (set by main; normally resources/).
void SetOutputDir(const std::string& dir);
const std::string& OutputDir();

// ---- Savers --------------------------------------------------------------

// <out>/bitmaps/NAME.bmp: 8-bit indexed, magenta where alpha < 128, other
// pixels composited over `fringe` (never magenta) and quantised.
bool SaveSheetBmp(const Canvas& c, const std::string& name);
bool SaveSheetBmp(const Canvas& c, const std::string& name, const Colour& fringe);

// Several sheets that are shown side by side (a layer's two pictures) with
// one shared palette, so their colours match across the seam.
bool SaveSheetBmpGroup(const std::vector<std::pair<const Canvas*, std::string>>& sheets, const Colour& fringe);

// <out>/jpg/NAME.jpg; transparent pixels are written as exact magenta.
bool SaveJpeg(const Canvas& c, const std::string& name, int quality, bool progressive, bool fullChroma);

// <out>/icons/NAME.bmp: 32-bit BMP with alpha (the window icon).
bool SaveIconBmp(const Canvas& c, const std::string& name);

// A PNG (previews, contact sheets, screenshots).
bool SavePng(const Canvas& c, const std::string& path);

// Renders the cells of <out>/bitmaps/NAME.bmp on neutral grey with their
// index into a PNG, for looking at a whole sheet at once.
bool ContactSheet(const std::string& outPng, const std::string& name, int cellW, int cellH);

// Reads <out>/bitmaps/NAME.bmp or <out>/jpg/NAME.jpg back as straight RGBA;
// pixels in the colour key's 16-bit bucket get alpha 0.
bool ReadPicture(const std::string& name, int& w, int& h, std::vector<uint8_t>& rgba);
// True if (r, g, b) lands on the colour key once the game turns it into 16 bits.
inline bool IsKey565(uint8_t r, uint8_t g, uint8_t b) { return (r >> 3) == 31 && (g >> 2) == 0 && (b >> 3) == 31; }

// ---- Registry ------------------------------------------------------------

using DrawFn = bool (*)();
struct Register {
  Register(const char* name, DrawFn fn);
};
struct Entry {
  std::string name;
  DrawFn fn;
};
std::vector<Entry>& Registry();

#define ART_PICTURE(NAME)                                             \
  static bool Draw_##NAME();                                          \
  static const ::art::Register kRegister_##NAME(#NAME, &Draw_##NAME); \
  static bool Draw_##NAME()

// ---- Drawing helpers -----------------------------------------------------

void SetColour(cairo_t* cr, const Colour& c);
// Fills the current path with `fill`, then strokes it with `outline`; the path is consumed.
void OutlinedPath(cairo_t* cr, const Colour& fill, const Colour& outline, double width);
// Fills the current path only (consumed).
void FillPath(cairo_t* cr, const Colour& fill);
// A vertical gradient over the rectangle; stops as (offset, colour).
void VerticalGradient(cairo_t* cr, double x, double y, double w, double h,
                      const std::vector<std::pair<double, Colour>>& stops);
// Sky: top colour to horizon colour over [y0, y1].
void SkyGradient(cairo_t* cr, double x, double y0, double w, double y1, const Colour& top, const Colour& horizon);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// A seeded deterministic random (same numbers on every machine).
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed ? seed : 1u) {}
  uint32_t Next();
  double Uniform();                    // [0, 1)
  double Range(double lo, double hi);  // [lo, hi)
  int Int(int lo, int hi);             // [lo, hi]
 private:
  uint32_t state_;
};

// Smooth periodic value noise: period `period` (in x units), deterministic per seed.
class PeriodicNoise {
 public:
  PeriodicNoise(uint32_t seed, int knots);
  double At(double t) const;  // t in [0, 1) repeats; result in [-1, 1]
 private:
  std::vector<double> v_;
};

}  // namespace art
