// Small pictures made in memory for the graphics tests: 8-bit indexed BMP
// files and JPEG files (baseline, progressive, greyscale) with exactly the
// pixels a test asks for, so no test depends on the game's art.
#pragma once

#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/backdrop.h"
#include "platform/resources.h"
#include "platform/types.h"

namespace fixtures {

using Bytes = std::vector<uint8_t>;

inline void PutLe(Bytes& b, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// An 8-bit indexed, bottom-up BMP of the colours pixel(x, y) gives (at most
// 256 different ones), as the game's sheets are stored.
inline Bytes MakeBmp8(int w, int h, const std::function<ColorRef(int, int)>& pixel) {
  std::vector<ColorRef> palette;
  std::unordered_map<ColorRef, uint8_t> slot;
  std::vector<uint8_t> index(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ColorRef c = pixel(x, y) & 0xFFFFFF;
      auto it = slot.find(c);
      if (it == slot.end()) {
        if (palette.size() == 256) std::abort();
        it = slot.emplace(c, uint8_t(palette.size())).first;
        palette.push_back(c);
      }
      index[size_t(y) * w + x] = it->second;
    }
  const size_t stride = (size_t(w) + 3) & ~size_t(3);
  const size_t offBits = 14 + 40 + palette.size() * 4;
  Bytes b(offBits + stride * h, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutLe(b, 2, uint32_t(b.size()), 4);
  PutLe(b, 10, uint32_t(offBits), 4);
  PutLe(b, 14, 40, 4);
  PutLe(b, 18, uint32_t(w), 4);
  PutLe(b, 22, uint32_t(h), 4);
  PutLe(b, 26, 1, 2);
  PutLe(b, 28, 8, 2);
  PutLe(b, 46, uint32_t(palette.size()), 4);
  for (size_t i = 0; i < palette.size(); ++i) {
    b[54 + i * 4] = uint8_t(BlueOf(palette[i]));
    b[54 + i * 4 + 1] = uint8_t(GreenOf(palette[i]));
    b[54 + i * 4 + 2] = uint8_t(RedOf(palette[i]));
  }
  for (int y = 0; y < h; ++y) std::copy_n(&index[size_t(y) * w], w, &b[offBits + size_t(h - 1 - y) * stride]);
  return b;
}

struct JpegOptions {
  bool progressive = false;
  bool greyscale = false;
  int quality = 95;
};

// A JPEG of pixel(x, y) (for greyscale the red part is the grey level),
// without chroma subsampling so that solid 8 × 8 blocks keep their colour.
inline Bytes MakeJpeg(int w, int h, const std::function<ColorRef(int, int)>& pixel, JpegOptions o = {}) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = o.greyscale ? 1 : 3;
  c.in_color_space = o.greyscale ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, o.quality, TRUE);
  if (!o.greyscale)
    for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  if (o.progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(size_t(w) * 3);
  while (c.next_scanline < c.image_height) {
    const int y = int(c.next_scanline);
    for (int x = 0; x < w; ++x) {
      ColorRef p = pixel(x, y);
      if (o.greyscale) {
        row[x] = uint8_t(RedOf(p));
      } else {
        row[x * 3] = uint8_t(RedOf(p));
        row[x * 3 + 1] = uint8_t(GreenOf(p));
        row[x * 3 + 2] = uint8_t(BlueOf(p));
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  Bytes bytes(out, out + size);
  std::free(out);
  return bytes;
}

inline bool WriteFile(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

constexpr ColorRef kMagenta = 0x00FF00FF;
constexpr ColorRef kWhite = Rgb(255, 255, 255);

// --- The game's own sheets, drawn so that every pixel tells where it came from.

// A bitmap layer picture: 8-pixel columns b in colour (b % 32 × 8, b / 32 ×
// 32), blue 0 in a first image and 0x80 in a second; magenta in the even
// columns of the top four rows; white in the bottom four rows.
inline ColorRef LayerBitmapPixel(int image, int x, int y, int height) {
  if (y >= height - 4) return kWhite;
  const int b = x / 8;
  if (y < 4 && b % 2 == 0) return kMagenta;
  return Rgb((b % 32) * 8, (b / 32) * 32, image ? 0x80 : 0);
}

// A JPEG layer picture: solid red (first image) or green (second) in 8 × 8
// blocks, magenta in the top eight rows, white in the bottom eight.
constexpr ColorRef kJpegFirst = Rgb(232, 24, 24);
constexpr ColorRef kJpegSecond = Rgb(24, 232, 24);
inline ColorRef LayerJpegPixel(int image, int, int y, int height) {
  if (y < 8) return kMagenta;
  if (y >= height - 8) return kWhite;
  return image ? kJpegSecond : kJpegFirst;
}

inline Bytes LayerPicture(bool jpeg, int image, int w, int h) {
  if (!jpeg) return MakeBmp8(w, h, [&](int x, int y) { return LayerBitmapPixel(image, x, y, h); });
  JpegOptions o;
  o.quality = 100;
  o.progressive = true;
  return MakeJpeg(
      w, h, [&](int x, int y) { return LayerJpegPixel(image, x, y, h); }, o);
}

// The ten pictures of the world layers, at the sizes of the layer table
// (made once per test run: the large ones take a moment).
inline void AddBackdropPictures() {
  struct Made {
    const char* name;
    const char* type;
    Bytes bytes;
  };
  static const std::vector<Made> made = [] {
    std::vector<Made> m;
    for (const BackdropLayerPictures& p : kBackdropLayers) {
      m.push_back({p.first, p.firstIsJpeg ? "JPG" : "BITMAP", LayerPicture(p.firstIsJpeg, 0, p.w1, p.h1)});
      m.push_back({p.second, p.secondIsJpeg ? "JPG" : "BITMAP", LayerPicture(p.secondIsJpeg, 1, p.w2, p.h2)});
    }
    return m;
  }();
  for (const Made& m : made) ResourceAddForTest(m.name, m.type, m.bytes.data(), m.bytes.size());
}

// A font sheet: glyph g of font class c is (8 + 8g, 8 + 32c) with blue 40 in
// its upper 25 rows and 200 in its lower 25; its two left columns magenta.
inline ColorRef GlyphPixel(int fontClass, int x, int y) {
  if (x < 2) return kMagenta;
  const int g = y / 50;
  return Rgb(8 + 8 * g, 8 + 32 * fontClass, y % 50 < 25 ? 40 : 200);
}

inline void AddHudFontSheets() {
  const char* names[] = {"CHAR1", "DIGITS", "CHAR2", "CHAR3", "CHAR4", "CHAR5", "CHAR6"};
  const int glyphs[] = {14, 12, 20, 20, 20, 6, 67};
  for (int c = 0; c < 7; ++c) {
    const Bytes b = MakeBmp8(30, glyphs[c] * 50, [c](int x, int y) { return GlyphPixel(c, x, y); });
    ResourceAddForTest(names[c], "BITMAP", b.data(), b.size());
  }
}

// "MOUSE": cell 0 in quadrants red, green / blue, yellow; cell 1 grey; cell 2
// dark; column 0 of every cell magenta.
constexpr ColorRef kQuadrant[4] = {Rgb(248, 0, 0), Rgb(0, 248, 0), Rgb(0, 0, 248), Rgb(248, 248, 0)};
constexpr ColorRef kCellOne = Rgb(200, 200, 200);
inline ColorRef MousePixel(int x, int y) {
  if (x == 0) return kMagenta;
  const int cell = y / 32, r = y % 32;
  if (cell == 1) return kCellOne;
  if (cell == 2) return Rgb(16, 16, 16);
  return kQuadrant[(r >= 16 ? 2 : 0) + (x >= 16 ? 1 : 0)];
}

inline void AddCrosshairSheet() {
  const Bytes b = MakeBmp8(32, 96, MousePixel);
  ResourceAddForTest("MOUSE", "BITMAP", b.data(), b.size());
}

}  // namespace fixtures
