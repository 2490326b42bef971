#include "gfx/display.h"

#include "platform/window.h"

namespace {
int appActive = 0;
DisplayHooks hooks = {};
bool failureReported = false;
}  // namespace

const int& AppActive = appActive;
void SetAppActive(int active) { appActive = active; }

void DisplaySetHooks(const DisplayHooks& h) { hooks = h; }

Result GameDisplayOpen() {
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
  ShowMessage("DirectDraw Init FAILED", "TALMIREX");
  WindowDestroy();
  return 0;
}

void PresentFrame() {
  for (;;) {
    Result r = DisplayFlip();
    if (r == Result::kOk) return;
    if (r == Result::kLost) {
      // Whatever the restore gives, this frame is not flipped again.
      RestoreAllSurfaces();
      return;
    }
    if (r != Result::kStillDrawing) return;
  }
}

Result RestoreAllSurfaces() {
  Result r = SurfaceRestore(DisplayPrimary());
  if (r != Result::kOk) return r;
  // Every module reloads its own pictures. Their results are ignored: a
  // sheet that could not be restored keeps failing its blits until a later
  // restore succeeds.
  if (hooks.restoreSheets) hooks.restoreSheets();
  return Result::kOk;
}

Result BlitWithRetry(Surface* target, int x, int y, Surface* src, const Rect& srcRect, void (*onLost)()) {
  for (;;) {
    Result r = SurfaceBltFast(target, x, y, src, srcRect, BLTFAST_SRCCOLORKEY);
    if (r == Result::kStillDrawing) continue;
    if (r == Result::kLost) {
      if (onLost)
        onLost();
      else
        RestoreAllSurfaces();
    }
    return r;
  }
}

Result BlitToBackBuffer(int x, int y, Surface* src, const Rect& srcRect) {
  return BlitWithRetry(DisplayBackBuffer(), x, y, src, srcRect);
}

namespace {
void (*pictureReload)() = nullptr;

void RestorePicture() {
  if (SurfaceIsLost(DisplayPrimary())) SurfaceRestore(DisplayPrimary());
  if (pictureReload) pictureReload();
}
}  // namespace

Result BlitPictureToBackBuffer(int x, int y, Surface* src, const Rect& srcRect, void (*reload)()) {
  pictureReload = reload;
  return BlitWithRetry(DisplayBackBuffer(), x, y, src, srcRect, RestorePicture);
}
