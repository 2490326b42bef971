/*
 * Paints the loading screen anew on each draw: black, then the empty picture centred, then the
 * lower rows of the filled one over it, as many as LoadingProgress calls for. Until both pictures
 * have surfaces, only the black is drawn.
 */
#include "screens/intro_screens.h"

#include "gfx/display.h"
#include "gfx/pictures.h"

int LoadingProgress = 0;

namespace {
// The empty picture and the filled one.
Picture pictures[] = {{"SPLASH10", PictureKind::kJpeg}, {"SPLASH11", PictureKind::kJpeg}};

constexpr int kSplashX = (ScreenWidth - kSplashWidth) / 2;
constexpr int kSplashY = (ScreenHeight - kSplashHeight) / 2;

void RestoreIntroAndAll() {
  PicturesRestore(pictures);
  RestoreAllSurfaces();
}
}  // namespace

const PictureList IntroScreensPictures = pictures;

void IntroScreensCreate() { LoadingProgress = 0; }
int IntroScreensLoaded() { return pictures[0].surface && pictures[1].surface ? 1 : 0; }

int IntroFilledTop(int progress) {
  if (progress < 0) progress = 0;
  if (progress > kLoadingGroupCount) progress = kLoadingGroupCount;
  // Multiplying before dividing keeps the precision: progress 7 gives 14 * 200 / 21 = 133, so rows
  // 133 to 199 show filled.
  return (kLoadingGroupCount - progress) * kSplashHeight / kLoadingGroupCount;
}

void IntroScreensDraw() {
  if (!AppActive) return;
  Surface* back = DisplayBackBuffer();
  if (DeviceContext* dc = SurfaceGetDC(back)) {
    DcFillRect(dc, Rect{0, 0, ScreenWidth, ScreenHeight}, Rgb(0, 0, 0));
    SurfaceReleaseDC(back, dc);
  }
  if (!IntroScreensLoaded()) return;
  Result r = BlitPictureToBackBuffer(kSplashX, kSplashY, pictures[0].surface, Rect{0, 0, kSplashWidth, kSplashHeight},
                                     RestoreIntroAndAll);
  if (r == Result::kLost) return;
  int top = IntroFilledTop(LoadingProgress);
  // At progress 0 top is 200, which would make the source rectangle empty.
  if (top >= kSplashHeight) return;
  // Source and destination both start top rows down, so the filled rows cover their empty twins
  // exactly.
  BlitPictureToBackBuffer(kSplashX, kSplashY + top, pictures[1].surface, Rect{0, top, kSplashWidth, kSplashHeight},
                          [] { PicturesRestore(pictures); });
}
