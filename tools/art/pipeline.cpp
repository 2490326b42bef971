/*
 * Turns cairo drawings into bitmap, JPEG, icon and PNG files, and reads saved pictures back for
 * checking. Sheets and JPEGs pass through Flatten, which makes each pixel either opaque or the
 * magenta key; sheets are then quantised to a palette, while icons and PNGs keep their soft alpha.
 * Paths for sheets, JPEGs and icons hang off one shared output folder, so it has to be set before
 * the first save or read. Draw functions reach the program through a shared list that static
 * objects can fill, and the path, colour and noise helpers serve those functions.
 */
#include "pipeline.h"

#include <jpeglib.h>
#include <libimagequant.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace art {

namespace {

// Paths are built from this at each save or read, so a change affects later calls and leaves files
// already written where they are.
std::string g_outputDir = "resources";

// Writes the low 16 bits of v, low byte first whatever the host's byte order: 0x1234 becomes 34
// 12. Higher bits are dropped, which Put32 relies on.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// The low half goes first to keep the whole value little-endian: 2835 is 0x0B13 and comes out as
// 13 0B 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// BITMAPFILEHEADER + BITMAPINFOHEADER for a bottom-up picture.
void PutBmpHeaders(std::vector<uint8_t>& b, int w, int h, int bpp, uint32_t paletteEntries, uint32_t imageBytes) {
  // Pixels start after both headers and the palette at four bytes an entry: 14 + 40 + 1024 = 1078
  // for 256 colours, or 54 with no palette.
  const uint32_t offBits = 14 + 40 + paletteEntries * 4;
  b.push_back('B');
  b.push_back('M');
  Put32(b, offBits + imageBytes);
  Put32(b, 0);
  Put32(b, offBits);
  Put32(b, 40);
  Put32(b, uint32_t(w));
  // A positive height declares the rows bottom-up, so callers must append the last row of the
  // picture first.
  Put32(b, uint32_t(h));
  Put16(b, 1);
  Put16(b, uint32_t(bpp));
  Put32(b, 0);  // BI_RGB
  Put32(b, imageBytes);
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, paletteEntries);
  Put32(b, 0);
}

// Creates missing folders, then replaces any existing file. The result is false if the open, the
// write or the close fails.
bool WriteFile(const std::string& path, const void* data, size_t size) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  // The write result is kept and fclose comes first in the return, so the file is closed even
  // after a short write. Buffered bytes may reach the disk at the close, so its result counts too.
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// Opaque art must never come out as (or near) the colour key.
bool NearMagenta(uint8_t r, uint8_t g, uint8_t b) { return r >= 240 && g <= 16 && b >= 240; }
// Green 24 lies above the limit of 16 in NearMagenta, so 255,0,255 becomes 255,24,255: still close
// to the drawn colour, but distinct from the key.
void AvoidMagenta(uint8_t& r, uint8_t& g, uint8_t& b) {
  if (NearMagenta(r, g, b)) g = 24;
}

// Flattens the canvas: alpha < 128 becomes transparent (key), anything else
// is made opaque over `fringe`.
struct Flat {
  std::vector<uint8_t> rgba;  // straight RGBA, a = 0 or 255
};
// Reads the surface memory directly, so pending drawing is flushed first. Each pixel is a native
// 32-bit word with alpha in the top byte and colour already multiplied by it. Rows are stepped by
// the stride, which can exceed width * 4.
Flat Flatten(const Canvas& c, const Colour& fringe) {
  cairo_surface_flush(c.surface);
  Flat f;
  f.rgba.resize(size_t(c.width) * c.height * 4);
  const uint8_t* data = cairo_image_surface_get_data(c.surface);
  const int stride = cairo_image_surface_get_stride(c.surface);
  for (int y = 0; y < c.height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < c.width; ++x) {
      const uint32_t p = row[x];
      const int a = p >> 24;
      uint8_t* o = &f.rgba[(size_t(y) * c.width + x) * 4];
      // Alpha 127 becomes key and 128 becomes opaque. The key pixel carries magenta as well as
      // alpha 0, so savers that drop alpha still write the key colour.
      if (a < 128) {
        o[0] = 255, o[1] = 0, o[2] = 255, o[3] = 0;
        continue;
      }
      // Premultiplied colour plus the rest of the fringe colour.
      const double k = 1.0 - a / 255.0;
      // The stored colour is already weighted by alpha, so only the fringe is scaled here. The 0.5
      // rounds to nearest: a stored 128 at alpha 128 over a fringe channel of 0.2 gives 128 + 25.4
      // + 0.5, cut to 153.
      uint8_t r = uint8_t(std::min(255.0, ((p >> 16) & 0xFF) + k * fringe.r * 255.0 + 0.5));
      uint8_t g = uint8_t(std::min(255.0, ((p >> 8) & 0xFF) + k * fringe.g * 255.0 + 0.5));
      uint8_t b = uint8_t(std::min(255.0, (p & 0xFF) + k * fringe.b * 255.0 + 0.5));
      // This follows the blend because mixing with the fringe can itself produce a near-magenta
      // colour.
      AvoidMagenta(r, g, b);
      o[0] = r, o[1] = g, o[2] = b, o[3] = 255;
    }
  }
  return f;
}

}  // namespace

// ---- Colours -------------------------------------------------------------

Colour Mix(const Colour& a, const Colour& b, double t) {
  // Linear in all four channels, alpha included: t = 0 gives a and t = 1 gives b. A t outside that
  // range is not clamped and extrapolates.
  return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The white target takes c's own alpha, so blending changes the colour and leaves the opacity
// alone. Darker does the same with black.
Colour Lighter(const Colour& c, double t) { return Mix(c, Colour{1, 1, 1, c.a}, t); }
Colour Darker(const Colour& c, double t) { return Mix(c, Colour{0, 0, 0, c.a}, t); }

// ---- Canvases ------------------------------------------------------------

Canvas CanvasCreate(int w, int h) {
  // The caller owns the surface and the context and releases both with CanvasDestroy.
  Canvas c;
  c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  c.cr = cairo_create(c.surface);
  c.width = w;
  c.height = h;
  // The save and restore confine the CLEAR operator to this paint. Without them, later drawing on
  // the canvas would erase instead of paint.
  cairo_save(c.cr);
  cairo_set_operator(c.cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(c.cr);
  cairo_restore(c.cr);
  cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  return c;
}

// Clearing both pointers makes a second call on the same canvas do nothing.
void CanvasDestroy(Canvas& c) {
  if (c.cr) cairo_destroy(c.cr);
  if (c.surface) cairo_surface_destroy(c.surface);
  c.cr = nullptr;
  c.surface = nullptr;
}

// Returns straight colour by dividing out the alpha, with a / 2 added to round: a stored 64 at
// alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 returns early because it would divide by zero.
// The coordinates must lie inside the canvas, as they are not checked.
Rgba CanvasPixel(const Canvas& c, int x, int y) {
  cairo_surface_flush(c.surface);
  const uint8_t* data = cairo_image_surface_get_data(c.surface);
  const int stride = cairo_image_surface_get_stride(c.surface);
  const uint32_t p = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x];
  const int a = p >> 24;
  if (a == 0) return Rgba{0, 0, 0, 0};
  auto un = [a](uint32_t v) { return uint8_t(std::min(255, int((v * 255 + a / 2) / a))); };
  return Rgba{un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), uint8_t(a)};
}

void SetOutputDir(const std::string& dir) { g_outputDir = dir; }
const std::string& OutputDir() { return g_outputDir; }

// ---- Savers --------------------------------------------------------------

bool SaveSheetBmp(const Canvas& c, const std::string& name) { return SaveSheetBmp(c, name, pal::kOutline); }

// A group of one, so the sheet gets a palette of its own. Sheets that must share colour indices
// have to be saved in one SaveSheetBmpGroup call.
bool SaveSheetBmp(const Canvas& c, const std::string& name, const Colour& fringe) {
  return SaveSheetBmpGroup({{&c, name}}, fringe);
}

namespace {

// idx holds w * h palette indices, top row first and without padding. The palette comes in as red,
// green, blue and is written in BMP order: blue, green, red, zero.
bool WriteIndexedBmp(const std::string& name, int w, int h, const std::vector<uint8_t>& idx,
                     const uint8_t (&palette)[256][3]) {
  // BMP rows are padded to a multiple of four bytes, so a width of 5 takes 8 bytes a row. The
  // padding is added after each row below.
  const int stride = (w + 3) & ~3;
  std::vector<uint8_t> out;
  out.reserve(14 + 40 + 1024 + size_t(stride) * h);
  PutBmpHeaders(out, w, h, 8, 256, uint32_t(stride) * h);
  for (int i = 0; i < 256; ++i) {
    out.push_back(palette[i][2]);
    out.push_back(palette[i][1]);
    out.push_back(palette[i][0]);
    out.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y) {
    out.insert(out.end(), idx.begin() + size_t(y) * w, idx.begin() + size_t(y + 1) * w);
    out.resize(out.size() + (stride - w), 0);
  }
  return WriteFile(OutputDir() + "/bitmaps/" + name + ".bmp", out.data(), out.size());
}

}  // namespace

// All sheets feed one histogram and get the same palette, so an index means the same colour in
// each file. Work stops at the first sheet that fails, and sheets already written stay on disk.
// The group must not be empty.
bool SaveSheetBmpGroup(const std::vector<std::pair<const Canvas*, std::string>>& sheets, const Colour& fringe) {
  // Quantise the opaque pixels of all sheets to at most 255 colours; index 255 is the key.
  std::vector<Flat> flats;
  // The quantiser's images refer to these pixel buffers without copying them, so all are built
  // before the first image is created and must outlive the images.
  for (const auto& s : sheets) flats.push_back(Flatten(*s.first, fringe));
  liq_attr* attr = liq_attr_create();
  liq_set_max_colors(attr, 255);
  liq_set_speed(attr, 3);
  liq_histogram* hist = liq_histogram_create(attr);
  std::vector<liq_image*> images;
  for (size_t i = 0; i < sheets.size(); ++i) {
    liq_image* img =
        liq_image_create_rgba(attr, flats[i].rgba.data(), sheets[i].first->width, sheets[i].first->height, 0);
    images.push_back(img);
    // An image that could not be created is skipped here but kept as null in the list, so indices
    // still match the sheets. The remapping loop then reports the failure.
    if (img) liq_histogram_add_image(hist, attr, img);
  }
  liq_result* res = nullptr;
  bool ok = liq_histogram_quantize(hist, attr, &res) == LIQ_OK;
  if (!ok) std::fprintf(stderr, "%s: quantisation failed\n", sheets.front().second.c_str());
  if (ok) {
    liq_set_dithering_level(res, 0.6f);
    const liq_palette* lp = liq_get_palette(res);
    uint8_t palette[256][3] = {};
    bool opaqueEntry[256] = {};
    for (unsigned i = 0; i < lp->count && i < 255; ++i) {
      uint8_t r = lp->entries[i].r, g = lp->entries[i].g, b = lp->entries[i].b;
      // The key check is repeated because the quantiser makes new colours by averaging, and an
      // average may fall near magenta although no input pixel did.
      AvoidMagenta(r, g, b);
      palette[i][0] = r, palette[i][1] = g, palette[i][2] = b;
      // Key pixels enter the histogram with alpha 0, so the quantiser may spend an entry on them.
      // Such entries are marked here so that no opaque pixel keeps one.
      opaqueEntry[i] = lp->entries[i].a >= 128;
    }
    palette[255][0] = 255, palette[255][1] = 0, palette[255][2] = 255;
    for (size_t s = 0; s < sheets.size() && ok; ++s) {
      const int w = sheets[s].first->width, h = sheets[s].first->height;
      std::vector<uint8_t> idx(size_t(w) * h);
      // Remapping yields one index per pixel in the same order as the flattened picture, which
      // lets the loop below compare the two by position.
      if (!images[s] || liq_write_remapped_image(res, images[s], idx.data(), idx.size()) != LIQ_OK) {
        ok = false;
        break;
      }
      for (size_t i = 0; i < idx.size(); ++i) {
        const uint8_t* p = &flats[s].rgba[i * 4];
        // The flattened alpha decides, not the quantiser: a key pixel gets index 255 whatever
        // entry it was mapped to.
        if (p[3] == 0) {
          idx[i] = 255;
        } else if (idx[i] >= 255 || !opaqueEntry[idx[i]]) {
          // An opaque pixel landed on the quantiser's transparent entry: nearest opaque colour.
          int best = 0, bestD = 1 << 30;
          // Smallest squared RGB distance wins, and a tie keeps the lower index. For pixel
          // 10,10,10 the entry 12,10,10 scores 4 and 10,14,10 scores 16, so the first is taken.
          // The starting bound of 1 << 30 is above the largest possible distance, 195075.
          for (unsigned k = 0; k < lp->count && k < 255; ++k) {
            if (!opaqueEntry[k]) continue;
            const int dr = palette[k][0] - p[0], dg = palette[k][1] - p[1], db = palette[k][2] - p[2];
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestD) bestD = d, best = int(k);
          }
          idx[i] = uint8_t(best);
        }
      }
      ok = WriteIndexedBmp(sheets[s].second, w, h, idx, palette);
    }
    liq_result_destroy(res);
  }
  for (liq_image* img : images)
    if (img) liq_image_destroy(img);
  liq_histogram_destroy(hist);
  liq_attr_destroy(attr);
  return ok;
}

// JPEG has no alpha, so pixels below the Flatten threshold are stored as plain magenta and the
// rest as opaque colour over the outline colour.
bool SaveJpeg(const Canvas& c, const std::string& name, int quality, bool progressive, bool fullChroma) {
  Flat f = Flatten(c, pal::kOutline);
  const int w = c.width, h = c.height;
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (size_t i = 0; i < size_t(w) * h; ++i) {
    rgb[i * 3 + 0] = f.rgba[i * 4 + 0];
    rgb[i * 3 + 1] = f.rgba[i * 4 + 1];
    rgb[i * 3 + 2] = f.rgba[i * 4 + 2];
  }

  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  // A null buffer of size 0 tells libjpeg to allocate and grow its own, which becomes ours to free
  // once the file is written.
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  jpeg_mem_dest(&cinfo, &mem, &memSize);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. Quality, sampling and
  // progressive mode come afterwards because this call would reset them.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;
  cinfo.dct_method = JDCT_ISLOW;
  // The defaults store colour at reduced resolution. Factors of 1 on every component keep it at
  // full resolution, which preserves sharp coloured edges at the cost of a larger file.
  if (fullChroma) {
    for (int i = 0; i < cinfo.num_components; ++i) {
      cinfo.comp_info[i].h_samp_factor = 1;
      cinfo.comp_info[i].v_samp_factor = 1;
    }
  }
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  // Each write advances next_scanline, which both ends the loop and selects the next row.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * w * 3];
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  // Finishing flushes the last bytes and sets the final buffer pointer and size, so mem and
  // memSize are valid for WriteFile only after this.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  const bool ok = WriteFile(OutputDir() + "/jpg/" + name + ".jpg", mem, memSize);
  std::free(mem);
  return ok;
}

// Skips Flatten, so partial alpha survives and no key colour is used. CanvasPixel supplies
// straight colour, and at four bytes a pixel the rows need no padding.
bool SaveIconBmp(const Canvas& c, const std::string& name) {
  cairo_surface_flush(c.surface);
  const int w = c.width, h = c.height;
  std::vector<uint8_t> out;
  PutBmpHeaders(out, w, h, 32, 0, uint32_t(w) * h * 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Rgba p = CanvasPixel(c, x, y);
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
      out.push_back(p.a);
    }
  }
  return WriteFile(OutputDir() + "/icons/" + name + ".bmp", out.data(), out.size());
}

// The path is used as given, not placed under the output folder. A bare file name has no parent,
// so folder creation is skipped.
bool SavePng(const Canvas& c, const std::string& path) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  return cairo_surface_write_to_png(c.surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Reads an 8-bit or 24/32-bit bottom-up BMP into straight RGBA (key -> alpha 0).
static bool ReadBmp(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<uint8_t> b;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
  std::fclose(f);
  // 54 bytes is the two headers together, so the fixed header offsets read below are inside the
  // buffer.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  auto u32 = [&](size_t o) {
    return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24;
  };
  auto u16 = [&](size_t o) { return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8; };
  const uint32_t off = u32(10), hdr = u32(14);
  w = int(u32(18));
  h = int(int32_t(u32(22)));
  const int bpp = int(u16(28));
  // A negative height marks rows stored top first. The sign is remembered for picking rows, then
  // removed so callers get a positive height.
  const bool topDown = h < 0;
  if (topDown) h = -h;
  // Row size rounded up to four bytes: 5 pixels at 24 bits take 15 bytes, and (15 + 3) & ~3 gives
  // 16.
  const size_t stride = (size_t(w) * bpp / 8 + 3) & ~size_t(3);
  if (off + stride * h > b.size()) return false;
  rgba.assign(size_t(w) * h * 4, 0);
  for (int y = 0; y < h; ++y) {
    // Output is top row first in both cases. In a bottom-up file of height 3, output row 0 comes
    // from file row 2.
    const uint8_t* row = &b[off + stride * size_t(topDown ? y : h - 1 - y)];
    for (int x = 0; x < w; ++x) {
      uint8_t r, g, bl, a = 255;
      if (bpp == 8) {
        // The palette follows the info header, four bytes an entry with blue first. With a 40-byte
        // header, index 3 is found at 14 + 40 + 12 = 66.
        const uint8_t* e = &b[14 + hdr + row[x] * 4];
        bl = e[0], g = e[1], r = e[2];
      } else if (bpp == 24) {
        bl = row[x * 3], g = row[x * 3 + 1], r = row[x * 3 + 2];
      } else if (bpp == 32) {
        bl = row[x * 4], g = row[x * 4 + 1], r = row[x * 4 + 2], a = row[x * 4 + 3];
      } else {
        return false;
      }
      // Only exact magenta is treated as key here. Other pixels stay opaque, or keep their stored
      // alpha in a 32-bit file.
      if (r == 255 && g == 0 && bl == 255) a = 0;
      uint8_t* o = &rgba[(size_t(y) * w + x) * 4];
      o[0] = r, o[1] = g, o[2] = bl, o[3] = a;
    }
  }
  return true;
}

static bool ReadJpegRgba(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  // Set after the header is read, since that picks a default output space, and before
  // decompression starts, which fixes it.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  w = int(cinfo.output_width);
  h = int(cinfo.output_height);
  // Filling with 255 sets the alpha of each pixel in advance, so the loop writes just the three
  // colour bytes.
  rgba.assign(size_t(w) * h * 4, 255);
  std::vector<uint8_t> row(size_t(w) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // The row number is taken before the read because reading advances output_scanline.
    const int y = int(cinfo.output_scanline);
    JSAMPROW rp = row.data();
    jpeg_read_scanlines(&cinfo, &rp, 1);
    for (int x = 0; x < w; ++x) {
      uint8_t* o = &rgba[(size_t(y) * w + x) * 4];
      o[0] = row[x * 3], o[1] = row[x * 3 + 1], o[2] = row[x * 3 + 2];
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return true;
}

// A bitmap wins over a JPEG of the same name, and the JPEG is tried when the bitmap cannot be
// read. False means neither could be opened or decoded.
bool ReadPicture(const std::string& name, int& w, int& h, std::vector<uint8_t>& rgba) {
  if (!ReadBmp(OutputDir() + "/bitmaps/" + name + ".bmp", w, h, rgba) &&
      !ReadJpegRgba(OutputDir() + "/jpg/" + name + ".jpg", w, h, rgba))
    return false;
  // Applied to both formats, on top of the exact match in ReadBmp; ReadJpegRgba returns everything
  // opaque. Matching pixels keep their colour and lose their alpha.
  for (size_t i = 0; i < rgba.size(); i += 4)
    if (IsKey565(rgba[i], rgba[i + 1], rgba[i + 2])) rgba[i + 3] = 0;
  return true;
}

// Works from the saved bitmap rather than a canvas, so the sheet has to be drawn to disk first. It
// shows the result after quantising and keying.
bool ContactSheet(const std::string& outPng, const std::string& name, int cellW, int cellH) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!ReadBmp(OutputDir() + "/bitmaps/" + name + ".bmp", w, h, rgba)) {
    std::fprintf(stderr, "cannot read bitmap %s\n", name.c_str());
    return false;
  }
  // If either size is missing or not positive, the whole picture becomes one cell.
  if (cellW <= 0 || cellH <= 0) cellW = w, cellH = h;
  // Whole cells are counted, so a partial strip at the right or bottom is left out. A cell larger
  // than the picture still counts as one.
  const int cols = std::max(1, w / cellW), rows = std::max(1, h / cellH);
  // Lay long single-column sheets out in several columns so they fit a page.
  const int count = cols * rows;
  // A sheet with several columns keeps its layout. For a single column of 30 cells 64 wide, 1600 /
  // 76 allows 21 a row, and the rounding-up division below gives 2 rows.
  const int perRow = cols > 1 ? cols : std::max(1, std::min(count, 1600 / (cellW + 12)));
  const int pad = 6, label = 14;
  const int outCols = perRow, outRows = (count + perRow - 1) / perRow;
  Canvas c = CanvasCreate(outCols * (cellW + 2 * pad), outRows * (cellH + 2 * pad + label));
  cairo_t* cr = c.cr;
  cairo_set_source_rgb(cr, 0.55, 0.56, 0.58);
  cairo_paint(cr);
  cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(src);
  uint8_t* sd = cairo_image_surface_get_data(src);
  const int ss = cairo_image_surface_get_stride(src);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      const uint32_t a = p[3];
      // Cairo expects colour multiplied by alpha, so 200 at alpha 128 is stored as 100. Key pixels
      // become 0 and let the cell background show through.
      reinterpret_cast<uint32_t*>(sd + size_t(y) * ss)[x] =
          a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
    }
  // Tells cairo the pixels were changed behind its back, so it does not draw from stale contents.
  cairo_surface_mark_dirty(src);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 11);
  for (int i = 0; i < count; ++i) {
    // Cells are numbered row by row (frame f = column f % cols, row f / cols).
    const int sx = (i % cols) * cellW, sy = (i / cols) * cellH;
    // Each slot is the cell plus padding on both sides and a label strip on top. With 64x48 cells
    // in 21 columns, cell 22 sits in column 1, row 1, at x = 76 + 6 = 82 and y = 74 + 20 = 94.
    const int ox = (i % outCols) * (cellW + 2 * pad) + pad,
              oy = (i / outCols) * (cellH + 2 * pad + label) + pad + label;
    cairo_set_source_rgb(cr, 0.62, 0.63, 0.65);
    cairo_rectangle(cr, ox, oy, cellW, cellH);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, cellW, cellH);
    cairo_clip(cr);
    // Shifting the sheet by ox - sx, oy - sy puts this cell's corner at ox, oy, and the clip hides
    // its neighbours. The filter belongs to the source pattern, so it is set after the source.
    cairo_set_source_surface(cr, src, ox - sx, oy - sy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, ox, oy - 3);
    cairo_show_text(cr, std::to_string(i).c_str());
  }
  cairo_surface_destroy(src);
  const bool ok = SavePng(c, outPng);
  CanvasDestroy(c);
  return ok;
}

// ---- Registry ------------------------------------------------------------

std::vector<Entry>& Registry() {
  // Built on first call, so a Register object in another source file can add to it during static
  // initialisation in any order. The returned reference is the live list, and callers may reorder
  // it.
  static std::vector<Entry> entries;
  return entries;
}

// Appends without checking for duplicates, so two entries may share a name.
Register::Register(const char* name, DrawFn fn) { Registry().push_back(Entry{name, fn}); }

// ---- Drawing helpers -----------------------------------------------------

void SetColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Filling with preserve keeps the path for the stroke, which then consumes it. The line is centred
// on the path and painted last, so a width of 2 covers 1 unit of the fill's edge.
void OutlinedPath(cairo_t* cr, const Colour& fill, const Colour& outline, double width) {
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  SetColour(cr, outline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void FillPath(cairo_t* cr, const Colour& fill) {
  SetColour(cr, fill);
  cairo_fill(cr);
}

// Stop offsets run from 0 at y to 1 at y + h. The rectangle joins whatever path is current, so
// start with an empty one. The context holds its own reference to the pattern, which makes the
// destroy at the end correct.
void VerticalGradient(cairo_t* cr, double x, double y, double w, double h,
                      const std::vector<std::pair<double, Colour>>& stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  for (const auto& [o, c] : stops) cairo_pattern_add_color_stop_rgba(p, o, c.r, c.g, c.b, c.a);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Takes the bottom edge y1, not a height: y0 = 20 and y1 = 120 give a gradient 100 tall.
void SkyGradient(cairo_t* cr, double x, double y0, double w, double y1, const Colour& top, const Colour& horizon) {
  VerticalGradient(cr, x, y0, w, y1 - y0, {{0.0, top}, {1.0, horizon}});
}

// Adds a unit circle under a scaled matrix. The path survives the restore while the scale does
// not, so a later stroke has even width. Both radii must be non-zero, as cairo rejects a scale of
// 0.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is limited to half the shorter side so the corner arcs cannot overlap: a 40x10 box
  // asked for 8 gets 5. Cairo joins the four arcs with the straight edges.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// The state must be non-zero, since shifting and xoring 0 gives 0 for ever.
uint32_t Random::Next() {
  // xorshift32: the same sequence everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}
// Uses the top 24 bits, so the result runs from 0 up to but not including 1.
double Random::Uniform() { return (Next() >> 8) / double(1u << 24); }
double Random::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
// Both ends are included: lo = 2 and hi = 5 take Next() % 4 and give 2 to 5. hi must not be less
// than lo.
int Random::Int(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }

// Equal seeds and knot counts give the same curve. Fewer than two knots are raised to two.
PeriodicNoise::PeriodicNoise(uint32_t seed, int knots) {
  Random r(seed);
  v_.resize(std::max(2, knots));
  for (double& v : v_) v = r.Range(-1.0, 1.0);
}

double PeriodicNoise::At(double t) const {
  const int n = int(v_.size());
  // Keeps the fractional part, so the curve repeats with period 1 and -0.25 reads as 0.75. With 4
  // knots, t = 0.3 gives x = 1.2: knot 1 and fraction 0.2.
  t -= std::floor(t);
  const double x = t * n;
  // A tiny negative t can round up to exactly 1, making x equal n. The remainder brings that back
  // to knot 0.
  const int i = int(x) % n;
  const double f = x - std::floor(x);
  // Catmull-Rom through the knots, wrapping round.
  const double p0 = v_[(i + n - 1) % n], p1 = v_[i], p2 = v_[(i + 1) % n], p3 = v_[(i + 2) % n];
  const double v = 0.5 * ((2 * p1) + (-p0 + p2) * f + (2 * p0 - 5 * p1 + 4 * p2 - p3) * f * f +
                          (-p0 + 3 * p1 - 3 * p2 + p3) * f * f * f);
  // The spline can overshoot its knots: -1, 1, 1, -1 gives 1.25 halfway between the middle two,
  // which is cut to 1.
  return std::clamp(v, -1.0, 1.0);
}

}  // namespace art
