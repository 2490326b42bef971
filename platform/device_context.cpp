/*
 * Draws into and reads from a surface's 16-bit pixels through its device context, taking and
 * giving colours as ColorRef. A caller gets the context with SurfaceGetDC, draws, and hands it
 * back with SurfaceReleaseDC. Each drawing function calls PixelsChanging before it writes, which
 * drops the surface's opaque runs, and the release lets them be built again. Drawing is clipped to
 * the surface, so coordinates may lie outside it.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/surface_internal.h"

DeviceContext* SurfaceGetDC(Surface* s, Result* result) {
  Result r = !s ? Result::kInvalidParams : s->lost ? Result::kLost : Result::kOk;
  if (result) *result = r;
  if (r != Result::kOk) return nullptr;
  // The context is a member of the surface, so it is never freed by itself and is valid only as
  // long as the surface.
  return &s->dc;
}

void SurfaceReleaseDC(Surface*, DeviceContext* dc) {
  // PixelsSet rebuilds the opaque runs if something was drawn and no blit has used the surface
  // since its key was set or it was restored. Without the release, keyed blits from it compare
  // every pixel.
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
  // Returns the colour as stored, which may differ from c: 5 or 6 bits per channel remain, so
  // Rgb(100, 100, 100) comes back as Rgb(99, 101, 99). Pure magenta survives unchanged.
  return PixelToColor(p);
}

void DcFillRect(DeviceContext* dc, const Rect& r, ColorRef c) {
  if (!dc) return;
  Surface* s = dc->surface;
  PixelsChanging(s);
  // Clipping can leave left at or past right, or top at or past bottom; the loops then write
  // nothing.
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
  // Tests the pixel's centre against the ellipse; right and bottom are exclusive. In a box from 0
  // to 4, pixel (0, 0) gives 0.5625 + 0.5625 = 1.125 and is outside, while (1, 0) gives 0.625 and
  // is inside.
  auto inside = [&](int x, int y) {
    if (x < left || x >= right || y < top || y >= bottom) return false;
    double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
  uint16_t penPixel = ColorToPixel(pen.color), brushPixel = ColorToPixel(brush.color);
  for (int y = std::max(top, 0); y < std::min(bottom, s->height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, s->width); ++x) {
      if (!inside(x, y)) continue;
      // A pixel is outline when one of its four direct neighbours is outside the ellipse. The test
      // uses the unclipped box, so no outline appears where the surface cuts the ellipse off.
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
    // Nearest-pixel scaling, rounded down: 10 source rows on 4 target rows read rows 0, 2, 5 and
    // 7. The product is taken in 64 bits so that large sizes cannot overflow.
    int sy = src.top + int(int64_t(y) * sh / dh);
    for (int x = 0; x < dw; ++x) {
      int tx = dst.left + x;
      if (tx < 0 || tx >= s->width) continue;
      int sx = src.left + int(int64_t(x) * sw / dw);
      // Source positions outside the bitmap are drawn as colour 0, black, instead of being
      // skipped.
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
  // Rows of a 24-bit DIB are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride
  // of 16.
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
      // Unlike DcStretchBitmap, a position outside the source leaves the target pixel as it was.
      if (sx < 0 || sx >= dibWidth) continue;
      const uint8_t* p = row + size_t(sx) * 3;
      // The bytes of a pixel are stored blue, green, red, hence the reversed order.
      s->pixels[size_t(ty) * s->width + tx] = ColorToPixel(Rgb(p[2], p[1], p[0]));
    }
  }
  return true;
}
