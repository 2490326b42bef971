// A module's pictures as one list: each names its resource, says whether it
// is a bitmap sheet or a JPEG picture, and holds its surface. The module table
// loads, restores and releases them through the list, so no module writes
// that trio by hand.
#pragma once

#include <cstddef>

#include "platform/display.h"

enum class PictureKind { kBitmap, kJpeg };

struct Picture {
  const char* name;
  PictureKind kind;
  Surface* surface = nullptr;  // none until loaded and after release
  // The size the drawing relies on; 0 = whatever the picture has. A picture
  // of another size still loads, with a line on the debug output.
  int width = 0;
  int height = 0;
};

// A module's pictures, as the module table and the loaders take them: any
// array of pictures converts to it.
struct PictureList {
  Picture* items = nullptr;
  size_t count = 0;
  constexpr PictureList() = default;
  template <size_t N>
  constexpr PictureList(Picture (&pictures)[N]) : items(pictures), count(N) {}
  constexpr PictureList(Picture* pictures, size_t n) : items(pictures), count(n) {}
};

// Loads every picture of the list and keys it with ColorKey. 1; when one
// cannot be loaded, the ones already loaded are released, *failed (when
// given) names the picture, and it returns 0. What then happens to the
// program is its caller's choice.
int PicturesLoad(PictureList pictures, const char** failed = nullptr);
// After a lost display: restores each loaded surface and draws its picture
// into it again. A surface that cannot be restored is left as it is.
void PicturesRestore(PictureList pictures);
// Restores and reloads only the surfaces that report themselves lost.
void PicturesRestoreLost(PictureList pictures);
// Releases every surface of the list.
void PicturesRelease(PictureList pictures);
