/*
 * Decodes BMP pictures from memory, a file or a named resource into a Bitmap of ColorRef pixels,
 * top row first, and creates, reads and frees such bitmaps. The memory and file loaders check the
 * header before SDL decodes the picture and then meet in FromSdl; a resource goes through the
 * memory loader. A failed load gives null, and a returned Bitmap is the caller's until BitmapFree.
 */
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "platform/display.h"
#include "platform/picture_limits.h"
#include "platform/resources.h"
#include "platform/surface_internal.h"

namespace {
// Takes over loaded and frees it on every path, so callers pass the SDL result straight in, null
// included.
Bitmap* FromSdl(SDL_Surface* loaded) {
  if (!loaded) return nullptr;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return nullptr;
  auto* b = new Bitmap;
  b->width = rgb->w;
  b->height = rgb->h;
  b->pixels.resize(size_t(rgb->w) * size_t(rgb->h));
  SDL_LockSurface(rgb);
  for (int y = 0; y < rgb->h; ++y) {
    // Rows lie pitch bytes apart, which can be more than width * 4, so the row start is computed
    // in bytes.
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + size_t(y) * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x) {
      uint32_t v = row[x];
      b->pixels[size_t(y) * rgb->w + x] = Rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
  }
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return b;
}
}  // namespace

Bitmap* BitmapLoadMemory(const void* bytes, size_t size) {
  // The size is cast to int below, so anything above 0x7FFFFFFF is turned away first.
  if (!bytes || size == 0 || size > 0x7FFFFFFF) return nullptr;
  // The declared size is looked at before SDL allocates for it.
  if (!BmpHeaderAcceptable(bytes, size)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
  if (!rw) return nullptr;
  // The 1 makes SDL close rw, also when decoding fails.
  return FromSdl(SDL_LoadBMP_RW(rw, 1));
}

Bitmap* BitmapLoadFile(const char* path) {
  if (!path) return nullptr;
  // The header first, as for a resource.
  unsigned char header[32];
  size_t got = 0;
  if (FILE* f = std::fopen(path, "rb")) {
    got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
  }
  // got is 0 when the file could not be opened, and otherwise tells how many bytes of header were
  // filled.
  if (!BmpHeaderAcceptable(header, got)) return nullptr;
  return FromSdl(SDL_LoadBMP(path));
}

Bitmap* BitmapLoadResource(const char* name) {
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  if (!ResourceFind(name, "BITMAP", &bytes, &size)) return nullptr;
  return BitmapLoadMemory(bytes, size);
}

Bitmap* BitmapCreate(int width, int height, const ColorRef* pixels) {
  if (width <= 0 || height <= 0) return nullptr;
  auto* b = new Bitmap;
  b->width = width;
  b->height = height;
  b->pixels.assign(pixels, pixels + size_t(width) * size_t(height));
  return b;
}

void BitmapFree(Bitmap* b) { delete b; }
int BitmapWidth(const Bitmap* b) { return b ? b->width : 0; }
int BitmapHeight(const Bitmap* b) { return b ? b->height : 0; }
ColorRef BitmapPixel(const Bitmap* b, int x, int y) {
  if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return kInvalidColor;
  return b->pixels[size_t(y) * b->width + x];
}
