// A module's pictures as one list: each names its resource, says whether it
// is a bitmap sheet or a JPEG picture, and holds its surface. The list gives
// the module its loading, restoring and releasing, so no module writes that
// trio by hand.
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

// Loads every picture of the list and keys it with ColorKey. 1; when one
// cannot be loaded, the ones already loaded are released and the program
// takes the display's failure path (0).
int PicturesLoad(Picture* pictures, size_t count);
// After a lost display: restores each loaded surface and draws its picture
// into it again. A surface that cannot be restored is left as it is.
void PicturesRestore(Picture* pictures, size_t count);
// Restores and reloads only the surfaces that report themselves lost.
void PicturesRestoreLost(Picture* pictures, size_t count);
// Releases every surface of the list.
void PicturesRelease(Picture* pictures, size_t count);

template <size_t N>
int PicturesLoad(Picture (&pictures)[N]) {
  return PicturesLoad(pictures, N);
}
template <size_t N>
void PicturesRestore(Picture (&pictures)[N]) {
  PicturesRestore(pictures, N);
}
template <size_t N>
void PicturesRestoreLost(Picture (&pictures)[N]) {
  PicturesRestoreLost(pictures, N);
}
template <size_t N>
void PicturesRelease(Picture (&pictures)[N]) {
  PicturesRelease(pictures, N);
}
