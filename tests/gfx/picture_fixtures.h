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
#include <vector>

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
  std::vector<uint8_t> index(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ColorRef c = pixel(x, y) & 0xFFFFFF;
      auto it = std::find(palette.begin(), palette.end(), c);
      if (it == palette.end()) {
        palette.push_back(c);
        it = palette.end() - 1;
      }
      index[size_t(y) * w + x] = uint8_t(it - palette.begin());
    }
  if (palette.size() > 256) std::abort();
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
  for (int y = 0; y < h; ++y)
    std::copy_n(&index[size_t(y) * w], w, &b[offBits + size_t(h - 1 - y) * stride]);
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

}  // namespace fixtures
