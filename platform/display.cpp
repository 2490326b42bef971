#include "platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/internal.h"
#include "platform/picture_limits.h"
#include "platform/resources.h"

struct Surface;
struct DeviceContext {
  Surface* surface = nullptr;
};

// Opaque pixels [begin, end) of one row of a keyed surface.
struct OpaqueRun {
  uint16_t begin;
  uint16_t end;
};

struct Surface {
  DeviceContext dc;  // handed out by SurfaceGetDC, so drawing never allocates
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;
  bool lost = false;
  bool hasKey = false;
  uint32_t keyLow = 0;
  uint32_t keyHigh = 0;
  bool locked = false;
  // A keyed surface keeps the opaque runs of its rows, so that a keyed blit
  // copies opaque spans whole and passes over transparent ones unseen. The
  // runs of row y are runs[rowRuns[y]] up to runs[rowRuns[y + 1]]; they are
  // built when the pixels are set (key, restore, unlock, device context
  // released after drawing) and dropped by any other write.
  std::vector<OpaqueRun> runs;
  std::vector<uint32_t> rowRuns;
  bool runsValid = false;
  // Pixels changed through a device context or a lock, runs not yet rebuilt.
  bool pixelsChanged = false;
  // Set once a blit has read or drawn on the surface: from then on a write
  // drops the runs for good instead of rebuilding them, so a picture drawn
  // on while the game runs (the back buffer, a scratch picture) keeps the
  // plain keyed copy and nothing is rebuilt frame after frame. A restore or
  // a new key starts the surface afresh.
  bool inUse = false;
};

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<ColorRef> pixels;  // top-down rows
};

namespace {
struct DisplayData {
  bool open = false;
  Surface* primary = nullptr;
  Surface* back = nullptr;
  std::vector<Surface*> surfaces;  // every live surface, primary and back included
  Result failNextOpen = Result::kOk;
  int failCreations = 0;
  bool showFrames = true;
  int runBuilds = 0;
  uint64_t blittedPixels = 0;
} data;

bool RectOn(const Rect& r, int w, int h) {
  return r.left < r.right && r.top < r.bottom && r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h;
}

Surface* NewSurface(int w, int h) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
  if (data.failCreations > 0) {
    --data.failCreations;
    return nullptr;
  }
  auto* s = new Surface;
  s->width = w;
  s->height = h;
  s->pixels.assign(size_t(w) * size_t(h), 0);
  s->dc.surface = s;
  data.surfaces.push_back(s);
  return s;
}

void DeleteSurface(Surface* s) {
  // A surface that went with the display is already gone: nothing to free.
  auto it = std::find(data.surfaces.begin(), data.surfaces.end(), s);
  if (it == data.surfaces.end()) return;
  data.surfaces.erase(it);
  delete s;
}

// The frame reaches the window through the present code (present.cpp).
bool MakeRenderer() { return PresentOpen(PlatformWindow()); }

void FreeRenderer() { PresentClose(); }
}  // namespace

// --- Display -------------------------------------------------------------

Result DisplayOpen() {
  if (data.open) return Result::kOk;
  if (data.failNextOpen != Result::kOk) {
    Result r = data.failNextOpen;
    data.failNextOpen = Result::kOk;
    return r;
  }
  if (!PlatformWindow()) return Result::kFailed;
  if (!MakeRenderer()) {
    FreeRenderer();
    return Result::kFailed;
  }
  data.primary = NewSurface(ScreenWidth, ScreenHeight);
  data.back = NewSurface(ScreenWidth, ScreenHeight);
  if (!data.primary || !data.back) {
    DisplayClose();
    return Result::kOutOfMemory;
  }
  data.open = true;
  return Result::kOk;
}

void DisplayClose() {
  // Every surface goes with the display, as surfaces go with their DirectDraw object.
  for (Surface* s : data.surfaces) delete s;
  data.surfaces.clear();
  data.primary = nullptr;
  data.back = nullptr;
  FreeRenderer();
  data.open = false;
}

bool DisplayIsOpen() { return data.open; }
Surface* DisplayPrimary() { return data.primary; }
Surface* DisplayBackBuffer() { return data.back; }

void DisplayAbandonRenderer() { PresentAbandon(); }

void DisplayRendererReset() {
  if (!data.open) return;
  FreeRenderer();
  MakeRenderer();
}

Result DisplayFlip() {
  if (!data.open) return Result::kFailed;
  if (data.primary->lost || data.back->lost) return Result::kLost;
  std::swap(data.primary->pixels, data.back->pixels);
  // Waits for the display's refresh (or the rest of its period); a benchmark
  // may leave the window alone.
  if (data.showFrames) PresentFlip(data.primary->pixels.data());
  return Result::kOk;
}

void DisplayLoseAllSurfaces() {
  for (Surface* s : data.surfaces) {
    s->lost = true;
    std::fill(s->pixels.begin(), s->pixels.end(), uint16_t(0));
    s->runsValid = false;
  }
}

void DisplayFailNextOpen(Result code) { data.failNextOpen = code; }
void DisplayFailSurfaceCreations(int n) { data.failCreations = n; }
void DisplayShowFrames(bool show) { data.showFrames = show; }
uint64_t DisplayBlittedPixels() { return data.blittedPixels; }
int DisplayRunBuilds() { return data.runBuilds; }
bool SurfaceBlitsByRuns(const Surface* s) { return s && s->runsValid; }

bool DisplayReadFrontBuffer(uint16_t* out) {
  if (!data.open || !out) return false;
  std::memcpy(out, data.primary->pixels.data(), data.primary->pixels.size() * 2);
  return true;
}

// --- Surfaces ------------------------------------------------------------

namespace {
// Finds the opaque runs of a keyed surface's rows. The screen's own surfaces
// are drawn on every frame and keep none.
void BuildRuns(Surface* s) {
  s->runsValid = false;
  s->pixelsChanged = false;
  if (!s->hasKey || s == data.primary || s == data.back) return;
  // The same test as the plain keyed copy: one key value compares as a pixel.
  const bool single = s->keyLow == s->keyHigh;
  const uint32_t lo = single ? uint16_t(s->keyLow) : s->keyLow, hi = single ? lo : s->keyHigh;
  s->runs.clear();
  s->rowRuns.resize(size_t(s->height) + 1);
  for (int y = 0; y < s->height; ++y) {
    s->rowRuns[y] = uint32_t(s->runs.size());
    const uint16_t* row = &s->pixels[size_t(y) * s->width];
    int x = 0;
    while (x < s->width) {
      while (x < s->width && row[x] >= lo && row[x] <= hi) ++x;
      const int begin = x;
      while (x < s->width && (row[x] < lo || row[x] > hi)) ++x;
      if (x > begin) s->runs.push_back(OpaqueRun{uint16_t(begin), uint16_t(x)});
    }
  }
  s->rowRuns[s->height] = uint32_t(s->runs.size());
  s->runsValid = true;
  ++data.runBuilds;
}

// The pixels are being changed through a device context or a lock: the runs
// no longer hold until the change is finished.
void PixelsChanging(Surface* s) {
  s->runsValid = false;
  s->pixelsChanged = true;
}

// A device context was released or a lock undone: a surface no blit has
// touched yet gets its runs again.
void PixelsSet(Surface* s) {
  if (!s->pixelsChanged) return;
  s->pixelsChanged = false;
  if (!s->inUse) BuildRuns(s);
}

// A blit draws on the surface: its runs are gone for good.
void DrawnOn(Surface* s) {
  s->runsValid = false;
  s->inUse = true;
}
}  // namespace

Surface* SurfaceCreate(int width, int height) {
  if (!data.open) return nullptr;
  return NewSurface(width, height);
}

void SurfaceRelease(Surface* s) {
  if (!s || s == data.primary || s == data.back) return;
  DeleteSurface(s);
}

int SurfaceWidth(const Surface* s) { return s ? s->width : 0; }
int SurfaceHeight(const Surface* s) { return s ? s->height : 0; }
bool SurfaceIsLost(const Surface* s) { return s && s->lost; }

Result SurfaceRestore(Surface* s) {
  if (!s) return Result::kInvalidParams;
  if (!PlatformWindowVisible()) return Result::kLost;
  s->lost = false;
  if (s == data.primary && data.back) data.back->lost = false;
  // A restore starts the surface afresh: its owner reloads the pixels next.
  s->inUse = false;
  if (!s->runsValid) BuildRuns(s);
  return Result::kOk;
}

Result SurfaceSetColorKey(Surface* s, uint32_t low, uint32_t high) {
  if (!s) return Result::kInvalidParams;
  s->hasKey = true;
  s->keyLow = low;
  s->keyHigh = high;
  s->inUse = false;
  BuildRuns(s);
  return Result::kOk;
}

bool SurfaceGetColorKey(const Surface* s, uint32_t* low, uint32_t* high) {
  if (!s || !s->hasKey) return false;
  if (low) *low = s->keyLow;
  if (high) *high = s->keyHigh;
  return true;
}

namespace {
// Copies one row, leaving destination pixels where the source holds the key:
// eight pixels at a time as a masked select, then the rest one by one.
using Pixels8 = uint16_t __attribute__((vector_size(16)));

void KeyedRow(uint16_t* __restrict d, const uint16_t* __restrict s, int n, uint16_t key) {
  const Pixels8 keys = {key, key, key, key, key, key, key, key};
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    Pixels8 sv;
    std::memcpy(&sv, s + i, sizeof sv);
    Pixels8 keep = reinterpret_cast<Pixels8>(sv == keys);
    uint64_t halves[2];
    std::memcpy(halves, &keep, sizeof halves);
    if ((halves[0] | halves[1]) == 0) {  // all opaque: a plain copy
      std::memcpy(d + i, &sv, sizeof sv);
    } else if ((halves[0] & halves[1]) != ~uint64_t(0)) {  // some opaque: blend
      Pixels8 dv;
      std::memcpy(&dv, d + i, sizeof dv);
      dv = (dv & keep) | (sv & ~keep);
      std::memcpy(d + i, &dv, sizeof dv);
    }  // all transparent: nothing to write
  }
  for (; i < n; ++i) d[i] = s[i] == key ? d[i] : s[i];
}

void KeyedRowRange(uint16_t* d, const uint16_t* s, int n, uint32_t lo, uint32_t hi) {
  for (int i = 0; i < n; ++i)
    if (s[i] < lo || s[i] > hi) d[i] = s[i];
}

// Copies n >= 1 pixels. A sprite's runs are mostly short, so these are
// copied in place in a few overlapping moves instead of calling memcpy.
template <size_t kBytes>
inline void Move(uint16_t* d, const uint16_t* s) {
  std::memcpy(d, s, kBytes);
}
inline void CopyRun(uint16_t* __restrict d, const uint16_t* __restrict s, int n) {
  if (n > 64) {
    std::memcpy(d, s, size_t(n) * 2);
  } else if (n >= 16) {
    for (int i = 0; i + 16 < n; i += 16) Move<32>(d + i, s + i);
    Move<32>(d + n - 16, s + n - 16);
  } else if (n >= 8) {
    Move<16>(d, s);
    Move<16>(d + n - 8, s + n - 8);
  } else if (n >= 4) {
    Move<8>(d, s);
    Move<8>(d + n - 4, s + n - 4);
  } else if (n >= 2) {
    Move<4>(d, s);
    Move<4>(d + n - 2, s + n - 2);
  } else {
    *d = *s;
  }
}

// Copies the opaque runs of src's rectangle r to d (rows dPitch pixels apart).
void RunsBlit(uint16_t* d, size_t dPitch, const Surface* src, const Rect& r) {
  const OpaqueRun* runs = src->runs.data();
  const uint32_t* rowRuns = src->rowRuns.data();
  const uint16_t* s = src->pixels.data() + size_t(r.top) * src->width;
  const int left = r.left, right = r.right;
  if (left == 0 && right == src->width) {  // whole rows: every run as it is
    for (int y = r.top; y < r.bottom; ++y, d += dPitch, s += src->width) {
      const OpaqueRun* end = runs + rowRuns[y + 1];
      for (const OpaqueRun* run = runs + rowRuns[y]; run != end; ++run)
        CopyRun(d + run->begin, s + run->begin, run->end - run->begin);
    }
    return;
  }
  for (int y = r.top; y < r.bottom; ++y, d += dPitch, s += src->width) {
    const OpaqueRun* run = runs + rowRuns[y];
    const OpaqueRun* end = runs + rowRuns[y + 1];
    // Runs ending at or before the rectangle's left edge are passed over.
    if (run != end && run->end <= left)
      run = std::partition_point(run, end, [left](const OpaqueRun& q) { return q.end <= left; });
    for (; run != end && run->begin < right; ++run) {
      const int b = std::max<int>(run->begin, left), e = std::min<int>(run->end, right);
      CopyRun(d + (b - left), s + b, e - b);
    }
  }
}
}  // namespace

Result SurfaceBltFast(Surface* dst, int x, int y, Surface* src, const Rect& r, uint32_t flags) {
  if (!dst || !src) return Result::kInvalidParams;
  if (dst->lost || src->lost) return Result::kLost;
  if (!RectOn(r, src->width, src->height)) return Result::kInvalidRect;
  int w = r.right - r.left, h = r.bottom - r.top;
  if (x < 0 || y < 0 || x + w > dst->width || y + h > dst->height) return Result::kInvalidRect;
  bool keyed = (flags & BLTFAST_SRCCOLORKEY) && src->hasKey;
  src->inUse = true;
  DrawnOn(dst);
  data.blittedPixels += uint64_t(w) * uint64_t(h);
  if (keyed && src != dst && src->runsValid) {
    RunsBlit(&dst->pixels[size_t(y) * dst->width + x], size_t(dst->width), src, r);
    return Result::kOk;
  }
  for (int row = 0; row < h; ++row) {
    const uint16_t* s = &src->pixels[size_t(r.top + row) * src->width + r.left];
    uint16_t* d = &dst->pixels[size_t(y + row) * dst->width + x];
    if (src == dst) {
      std::memmove(d, s, size_t(w) * 2);  // overlapping copy within one surface: no key
    } else if (!keyed) {
      std::memcpy(d, s, size_t(w) * 2);
    } else if (src->keyLow == src->keyHigh) {
      KeyedRow(d, s, w, uint16_t(src->keyLow));
    } else {
      KeyedRowRange(d, s, w, src->keyLow, src->keyHigh);
    }
  }
  return Result::kOk;
}

Result SurfaceBlt(Surface* dst, const Rect* dstRect, Surface* src, const Rect* srcRect, uint32_t flags, uint32_t fill) {
  if (!dst) return Result::kInvalidParams;
  if (dst->lost) return Result::kLost;
  Rect d = dstRect ? *dstRect : Rect{0, 0, dst->width, dst->height};
  if (!RectOn(d, dst->width, dst->height)) return Result::kInvalidRect;
  int dw = d.right - d.left, dh = d.bottom - d.top;
  if (flags & BLT_COLORFILL) {
    DrawnOn(dst);
    for (int y = d.top; y < d.bottom; ++y)
      std::fill_n(&dst->pixels[size_t(y) * dst->width + d.left], dw, uint16_t(fill));
    return Result::kOk;
  }
  if (!src) return Result::kInvalidParams;
  if (src->lost) return Result::kLost;
  Rect s = srcRect ? *srcRect : Rect{0, 0, src->width, src->height};
  if (!RectOn(s, src->width, src->height)) return Result::kInvalidRect;
  int sw = s.right - s.left, sh = s.bottom - s.top;
  bool keyed = (flags & BLT_KEYSRC) && src->hasKey;
  src->inUse = true;
  DrawnOn(dst);
  // Read through a copy when source and destination are the same surface.
  std::vector<uint16_t> copy;
  const std::vector<uint16_t>& from = (src == dst) ? (copy = src->pixels) : src->pixels;
  for (int y = 0; y < dh; ++y) {
    int sy = s.top + int(int64_t(y) * sh / dh);
    for (int x = 0; x < dw; ++x) {
      int sx = s.left + int(int64_t(x) * sw / dw);
      uint16_t p = from[size_t(sy) * src->width + sx];
      if (keyed && p >= src->keyLow && p <= src->keyHigh) continue;
      dst->pixels[size_t(d.top + y) * dst->width + d.left + x] = p;
    }
  }
  return Result::kOk;
}

Result SurfaceLock(Surface* s, LockedSurface* out) {
  if (!s || !out) return Result::kInvalidParams;
  if (s->lost) return Result::kLost;
  s->locked = true;
  PixelsChanging(s);  // whoever holds the lock may write
  out->pixels = s->pixels.data();
  out->pitch = s->width * 2;
  out->width = s->width;
  out->height = s->height;
  return Result::kOk;
}

Result SurfaceUnlock(Surface* s) {
  if (!s) return Result::kInvalidParams;
  if (!s->locked) return Result::kNotLocked;
  s->locked = false;
  PixelsSet(s);
  return Result::kOk;
}

uint16_t ColorToPixel(ColorRef c) {
  return uint16_t(((RedOf(c) >> 3) << 11) | ((GreenOf(c) >> 2) << 5) | (BlueOf(c) >> 3));
}

ColorRef PixelToColor(uint16_t p) {
  int r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
  return Rgb((r5 << 3) | (r5 >> 2), (g6 << 2) | (g6 >> 4), (b5 << 3) | (b5 >> 2));
}

// --- Device contexts -----------------------------------------------------

DeviceContext* SurfaceGetDC(Surface* s, Result* result) {
  Result r = !s ? Result::kInvalidParams : s->lost ? Result::kLost : Result::kOk;
  if (result) *result = r;
  if (r != Result::kOk) return nullptr;
  return &s->dc;
}

void SurfaceReleaseDC(Surface*, DeviceContext* dc) {
  if (dc) PixelsSet(dc->surface);
}

ColorRef DcGetPixel(DeviceContext* dc, int x, int y) {
  if (!dc) return kInvalidColor;
  Surface* s = dc->surface;
  if (x < 0 || y < 0 || x >= s->width || y >= s->height) return kInvalidColor;
  return PixelToColor(s->pixels[size_t(y) * s->width + x]);
}

ColorRef DcSetPixel(DeviceContext* dc, int x, int y, ColorRef c) {
  if (!dc) return kInvalidColor;
  Surface* s = dc->surface;
  if (x < 0 || y < 0 || x >= s->width || y >= s->height) return kInvalidColor;
  PixelsChanging(s);
  uint16_t p = ColorToPixel(c);
  s->pixels[size_t(y) * s->width + x] = p;
  return PixelToColor(p);
}

void DcFillRect(DeviceContext* dc, const Rect& r, ColorRef c) {
  if (!dc) return;
  Surface* s = dc->surface;
  PixelsChanging(s);
  int l = std::max(r.left, 0), t = std::max(r.top, 0);
  int rr = std::min(r.right, s->width), b = std::min(r.bottom, s->height);
  uint16_t p = ColorToPixel(c);
  for (int y = t; y < b; ++y)
    for (int x = l; x < rr; ++x) s->pixels[size_t(y) * s->width + x] = p;
}

void DcEllipse(DeviceContext* dc, int left, int top, int right, int bottom, const Pen& pen, const Brush& brush) {
  if (!dc || right <= left || bottom <= top) return;
  Surface* s = dc->surface;
  PixelsChanging(s);
  double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  auto inside = [&](int x, int y) {
    if (x < left || x >= right || y < top || y >= bottom) return false;
    double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
  uint16_t penPixel = ColorToPixel(pen.color), brushPixel = ColorToPixel(brush.color);
  for (int y = std::max(top, 0); y < std::min(bottom, s->height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, s->width); ++x) {
      if (!inside(x, y)) continue;
      bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      uint16_t* d = &s->pixels[size_t(y) * s->width + x];
      if (edge && pen.visible)
        *d = penPixel;
      else if (brush.visible)
        *d = brushPixel;
    }
  }
}

bool DcStretchBitmap(DeviceContext* dc, const Rect& dst, const Bitmap* bmp, const Rect& src) {
  if (!dc || !bmp) return false;
  int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  int sw = src.right - src.left, sh = src.bottom - src.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return false;
  Surface* s = dc->surface;
  PixelsChanging(s);
  for (int y = 0; y < dh; ++y) {
    int ty = dst.top + y;
    if (ty < 0 || ty >= s->height) continue;
    int sy = src.top + int(int64_t(y) * sh / dh);
    for (int x = 0; x < dw; ++x) {
      int tx = dst.left + x;
      if (tx < 0 || tx >= s->width) continue;
      int sx = src.left + int(int64_t(x) * sw / dw);
      ColorRef c =
          (sx >= 0 && sy >= 0 && sx < bmp->width && sy < bmp->height) ? bmp->pixels[size_t(sy) * bmp->width + sx] : 0;
      s->pixels[size_t(ty) * s->width + tx] = ColorToPixel(c);
    }
  }
  return true;
}

bool DcStretchDib24(DeviceContext* dc, const Rect& dst, const uint8_t* bits, int dibWidth, int dibHeight,
                    const Rect& src) {
  if (!dc || !bits || dibWidth <= 0 || dibHeight <= 0) return false;
  int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  int sw = src.right - src.left, sh = src.bottom - src.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return false;
  size_t stride = (size_t(dibWidth) * 3 + 3) & ~size_t(3);
  Surface* s = dc->surface;
  PixelsChanging(s);
  for (int y = 0; y < dh; ++y) {
    int ty = dst.top + y;
    if (ty < 0 || ty >= s->height) continue;
    int sy = src.top + int(int64_t(y) * sh / dh);
    if (sy < 0 || sy >= dibHeight) continue;
    const uint8_t* row = bits + stride * size_t(dibHeight - 1 - sy);  // bottom-up rows
    for (int x = 0; x < dw; ++x) {
      int tx = dst.left + x;
      if (tx < 0 || tx >= s->width) continue;
      int sx = src.left + int(int64_t(x) * sw / dw);
      if (sx < 0 || sx >= dibWidth) continue;
      const uint8_t* p = row + size_t(sx) * 3;
      s->pixels[size_t(ty) * s->width + tx] = ColorToPixel(Rgb(p[2], p[1], p[0]));
    }
  }
  return true;
}

// --- Bitmaps -------------------------------------------------------------

namespace {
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
  if (!bytes || size == 0 || size > 0x7FFFFFFF) return nullptr;
  // The declared size is looked at before SDL allocates for it.
  if (!BmpHeaderAcceptable(bytes, size)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
  if (!rw) return nullptr;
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

int DisplaySurfaceCount() { return int(data.surfaces.size()); }

int DisplayLostSurfaceCount() {
  int lost = 0;
  for (const Surface* s : data.surfaces) lost += s->lost ? 1 : 0;
  return lost;
}
