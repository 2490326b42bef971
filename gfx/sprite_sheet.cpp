/*
 * Turns named bitmaps into surfaces, redraws them on request and deals with their transparent
 * colour. Loading and reloading share one bitmap lookup and one copy step, which stretches the
 * bitmap over the whole surface. The colour key is the stored form of a colour, while the opacity
 * test compares colours as a device context reports them.
 */
#include "gfx/sprite_sheet.h"

#include "platform/debug.h"

namespace {
// The bitmap resource, or a loose file of the same name when the program
// lacks the resource.
Bitmap* LoadSheetBitmap(const char* name) {
  if (!name) return nullptr;
  Bitmap* bitmap = BitmapLoadResource(name);
  if (!bitmap) bitmap = BitmapLoadFile(name);
  return bitmap;
}
}  // namespace

Surface* LoadBitmapSheet(const char* name, int width, int height) {
  Bitmap* bitmap = LoadSheetBitmap(name);
  if (!bitmap) return nullptr;
  // A size of 0 or less takes the bitmap's own: width 0 and height 50 on a 30 x 200 bitmap give a
  // 30 x 50 surface with the picture squeezed to fit.
  int w = width > 0 ? width : BitmapWidth(bitmap);
  int h = height > 0 ? height : BitmapHeight(bitmap);
  Surface* surface = SurfaceCreate(w, h);
  if (!surface) {
    BitmapFree(bitmap);
    return nullptr;
  }
  if (CopyBitmapToSurface(surface, bitmap, 0, 0, 0, 0) != Result::kOk) {
    SurfaceRelease(surface);
    BitmapFree(bitmap);
    return nullptr;
  }
  BitmapFree(bitmap);
  return surface;
}

Result CopyBitmapToSurface(Surface* surface, const Bitmap* bitmap, int x, int y, int dx, int dy) {
  if (!bitmap || !surface) return Result::kFailed;
  // A lost surface must be restored before it can be written.
  SurfaceRestore(surface);
  if (dx == 0) dx = BitmapWidth(bitmap);
  if (dy == 0) dy = BitmapHeight(bitmap);
  Result result = Result::kOk;
  DeviceContext* dc = SurfaceGetDC(surface, &result);
  if (dc) {
    DcStretchBitmap(dc, Rect{0, 0, SurfaceWidth(surface), SurfaceHeight(surface)}, bitmap, Rect{x, y, x + dx, y + dy});
    SurfaceReleaseDC(surface, dc);
  }
  return result;
}

Result ReloadBitmapSheet(Surface* surface, const char* name) {
  Bitmap* bitmap = LoadSheetBitmap(name);
  if (!bitmap) {
    DebugOutput("handle is null\n");
    return Result::kFailed;
  }
  Result result = CopyBitmapToSurface(surface, bitmap, 0, 0, 0, 0);
  if (result != Result::kOk) DebugOutput("ddcopybitmap failed\n");
  BitmapFree(bitmap);
  return result;
}

// Finds the raw surface value of a colour by drawing it at pixel (0, 0), reading that pixel back
// under a lock and then putting the old colour back. With kInvalidColor nothing is drawn, so the
// pixel's present value is returned; a failed lock gives 0xFFFFFFFF.
uint32_t MatchColor(Surface* surface, ColorRef color) {
  uint32_t result = 0xFFFFFFFF;
  ColorRef saved = kInvalidColor;
  if (color != kInvalidColor) {
    if (DeviceContext* dc = SurfaceGetDC(surface)) {
      saved = DcGetPixel(dc, 0, 0);
      DcSetPixel(dc, 0, 0, color);
      SurfaceReleaseDC(surface, dc);
    }
  }
  LockedSurface locked;
  Result r;
  while ((r = SurfaceLock(surface, &locked)) == Result::kStillDrawing) {
  }
  if (r == Result::kOk) {
    // The first pixel in memory is the one just written; on a 16-bit surface
    // only its own bits count.
    result = locked.pixels[0];
    // For 16 bits the mask is 0xFFFF; the test avoids a shift by 32, which is undefined.
    if (kSurfaceBitCount < 32) result &= (1u << kSurfaceBitCount) - 1;
    SurfaceUnlock(surface);
  }
  if (color != kInvalidColor && saved != kInvalidColor) {
    if (DeviceContext* dc = SurfaceGetDC(surface)) {
      DcSetPixel(dc, 0, 0, saved);
      SurfaceReleaseDC(surface, dc);
    }
  }
  return result;
}

Result SetSheetColorKey(Surface* surface, ColorRef color) {
  uint32_t key = MatchColor(surface, color);
  return SurfaceSetColorKey(surface, key, key);
}

ColorRef SheetPixel(Surface* surface, int x, int y) {
  DeviceContext* dc = SurfaceGetDC(surface);
  if (!dc) return kInvalidColor;
  ColorRef c = DcGetPixel(dc, x, y);
  SurfaceReleaseDC(surface, dc);
  return c;
}

// A pixel that cannot be read counts as transparent, like one in ColorKey.
int SheetPixelIsOpaque(Surface* surface, int x, int y) {
  ColorRef c = SheetPixel(surface, x, y);
  return c != ColorKey && c != kInvalidColor ? 1 : 0;
}
