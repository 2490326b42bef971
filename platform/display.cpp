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
#include "platform/surface_internal.h"

namespace {
struct DisplayData {
  bool open = false;
  Surface* primary = nullptr;
  Surface* back = nullptr;
  std::vector<Surface*> surfaces;  // every live surface, primary and back included
  Result failNextOpen = Result::kOk;
  int failCreations = 0;
  bool showFrames = true;
  std::vector<uint16_t> lastShown;  // the window's frame while the surfaces are lost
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

// The frame reaches the window through the present code (present_desktop.cpp, present_browser.cpp).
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
  data.lastShown.assign(size_t(ScreenWidth) * ScreenHeight, 0);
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
  // A benchmark may leave the window alone.
  if (data.showFrames) PresentFlip(data.primary->pixels.data());
  return Result::kOk;
}

void DisplayShowAgain() {
  if (!data.open || !data.showFrames) return;
  PresentFlip(data.primary->lost ? data.lastShown.data() : data.primary->pixels.data());
}

void DisplayWaitForFrame() {
  if (data.open && data.showFrames) PresentWaitForFrame();
}

void DisplayLoseAllSurfaces() {
  // What the window showed stays, to be shown again when it is mapped.
  if (data.open && !data.primary->lost) data.lastShown = data.primary->pixels;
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

}  // namespace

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

namespace {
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

int DisplaySurfaceCount() { return int(data.surfaces.size()); }

int DisplayLostSurfaceCount() {
  int lost = 0;
  for (const Surface* s : data.surfaces) lost += s->lost ? 1 : 0;
  return lost;
}
