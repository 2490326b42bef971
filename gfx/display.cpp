#include "gfx/display.h"

#include "platform/window.h"

namespace {
int appActive = 0;
DisplayHooks hooks = {};
bool failureReported = false;

void RestoreAllAfterLoss() { RestoreAllSurfaces(); }
}  // namespace

const int& AppActive = appActive;
void SetAppActive(int active) { appActive = active; }

void DisplaySetHooks(const DisplayHooks& h) { hooks = h; }

HResult GameDisplayOpen() {
  failureReported = false;
  return DisplayOpen();
}

void ReleaseDisplay() {
  if (!DisplayIsOpen()) return;
  // Every surface would go with the display; releasing them through their
  // owners sets the owners' pointers to none, so nothing dangles when the
  // program is started again in the same process (the tests do).
  if (hooks.releaseSheets) hooks.releaseSheets();
  DisplayClose();
}

int FailDisplayInit() {
  if (failureReported) return 0;
  failureReported = true;
  ReleaseDisplay();
  MessageBox("DirectDraw Init FAILED", "TALMIREX");
  WindowDestroy();
  return 0;
}

void PresentFrame() {
  for (;;) {
    HResult r = DisplayFlip();
    if (r == DD_OK) return;
    if (r == DDERR_SURFACELOST) {
      // Whatever the restore gives, this frame is not flipped again.
      RestoreAllSurfaces();
      return;
    }
    if (r != DDERR_WASSTILLDRAWING) return;
  }
}

HResult RestoreAllSurfaces() {
  HResult r = SurfaceRestore(DisplayPrimary());
  if (r != DD_OK) return r;
  // Every module reloads its own pictures. Their results are ignored: a
  // sheet that could not be restored keeps failing its blits until a later
  // restore succeeds.
  if (hooks.restoreSheets) hooks.restoreSheets();
  return 0;
}

HResult BlitWithRetry(Surface* target, int x, int y, Surface* src, const Rect& srcRect, void (*onLost)()) {
  for (;;) {
    HResult r = SurfaceBltFast(target, x, y, src, srcRect, BLTFAST_SRCCOLORKEY);
    if (r == DDERR_WASSTILLDRAWING) continue;
    if (r == DDERR_SURFACELOST) (onLost ? onLost : RestoreAllAfterLoss)();
    return r;
  }
}

HResult BlitToBackBuffer(int x, int y, Surface* src, const Rect& srcRect) {
  return BlitWithRetry(DisplayBackBuffer(), x, y, src, srcRect);
}

namespace {
void (*pictureReload)() = nullptr;

void RestorePicture() {
  if (SurfaceIsLost(DisplayPrimary())) SurfaceRestore(DisplayPrimary());
  if (pictureReload) pictureReload();
}
}  // namespace

HResult BlitPictureToBackBuffer(int x, int y, Surface* src, const Rect& srcRect, void (*reload)()) {
  pictureReload = reload;
  return BlitWithRetry(DisplayBackBuffer(), x, y, src, srcRect, RestorePicture);
}
