/*
 * Runs loading, restoring and releasing over a whole picture list, choosing the bitmap or JPEG
 * routine by each picture's kind. The surface pointer in each entry carries the state between
 * calls: loading sets it, restoring skips entries where it is null, and releasing clears it, so
 * releasing the same list twice is harmless.
 */
#include "gfx/pictures.h"

#include "gfx/display.h"
#include "gfx/jpeg_picture.h"
#include "gfx/sprite_sheet.h"
#include "platform/debug.h"

namespace {
Surface* Load(const Picture& p) {
  return p.kind == PictureKind::kJpeg ? LoadJpegPicture(p.name, 1) : LoadBitmapSheet(p.name, 0, 0);
}

void Reload(Picture& p) {
  if (p.kind == PictureKind::kJpeg)
    ReloadJpegPicture(p.surface, p.name);
  else
    ReloadBitmapSheet(p.surface, p.name);
}
}  // namespace

int PicturesLoad(PictureList pictures, const char** failed) {
  for (size_t i = 0; i < pictures.count; ++i) {
    Picture& p = pictures.items[i];
    p.surface = Load(p);
    if (!p.surface) {
      // Only entries 0 to i - 1 are passed, so a failure at index 2 releases pictures 0 and 1; the
      // failed entry's own surface is already null.
      PicturesRelease({pictures.items, i});
      if (failed) *failed = p.name;
      return 0;
    }
    SetSheetColorKey(p.surface, ColorKey);
    if ((p.width && SurfaceWidth(p.surface) != p.width) || (p.height && SurfaceHeight(p.surface) != p.height))
      DebugPrint("%s is %d x %d, the game draws it as %d x %d\n", p.name, SurfaceWidth(p.surface),
                 SurfaceHeight(p.surface), p.width, p.height);
  }
  return 1;
}

void PicturesRestore(PictureList pictures) {
  for (size_t i = 0; i < pictures.count; ++i) {
    Picture& p = pictures.items[i];
    if (p.surface && SurfaceRestore(p.surface) == Result::kOk) Reload(p);
  }
}

void PicturesRestoreLost(PictureList pictures) {
  for (size_t i = 0; i < pictures.count; ++i) {
    Picture& p = pictures.items[i];
    if (p.surface && SurfaceIsLost(p.surface) && SurfaceRestore(p.surface) == Result::kOk) Reload(p);
  }
}

void PicturesRelease(PictureList pictures) {
  for (size_t i = 0; i < pictures.count; ++i) {
    if (pictures.items[i].surface) SurfaceRelease(pictures.items[i].surface);
    pictures.items[i].surface = nullptr;
  }
}
