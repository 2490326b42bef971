#include "screens/intro_screens.h"

#include "app/shell.h"
#include "gfx/display.h"
#include "gfx/jpeg_picture.h"
#include "gfx/sprite_sheet.h"

int LoadingProgress = 0;

namespace {
constexpr const char* kPictureNames[2] = {"SPLASH10", "SPLASH11"};
// The empty picture and the filled one.
Surface* pictures[2] = {nullptr, nullptr};

constexpr int kSplashX = (ScreenWidth - kSplashWidth) / 2;
constexpr int kSplashY = (ScreenHeight - kSplashHeight) / 2;

void RestoreIntroAndAll() {
  IntroScreensRestoreSheets();
  RestoreAllSurfaces();
}
}  // namespace

int IntroScreensLoadSheets() {
  LoadingProgress = 0;
  for (int i = 0; i < 2; ++i) {
    // The two small pictures stay in system memory.
    pictures[i] = LoadJpegPicture(kPictureNames[i], 0);
    if (!pictures[i]) {
      // The display goes, and every surface with it.
      IntroScreensReleaseSheets();
      return FailDisplayInit();
    }
    SetSheetColorKey(pictures[i], ColorKey);
  }
  return 1;
}

void IntroScreensRestoreSheets() {
  for (int i = 0; i < 2; ++i)
    if (pictures[i] && SurfaceRestore(pictures[i]) == DD_OK) ReloadJpegPicture(pictures[i], kPictureNames[i]);
}

void IntroScreensReleaseSheets() {
  for (Surface*& s : pictures) {
    if (s) SurfaceRelease(s);
    s = nullptr;
  }
}

int IntroScreensLoaded() { return pictures[0] && pictures[1] ? 1 : 0; }

int IntroFilledTop(int progress) {
  if (progress < 0) progress = 0;
  if (progress > kLoadingGroupCount) progress = kLoadingGroupCount;
  return (kLoadingGroupCount - progress) * kSplashHeight / kLoadingGroupCount;
}

void IntroScreensDraw() {
  if (!AppActive) return;
  Surface* back = DisplayBackBuffer();
  if (DeviceContext* dc = SurfaceGetDC(back)) {
    DcFillRect(dc, Rect{0, 0, ScreenWidth, ScreenHeight}, Rgb(0, 0, 0));
    SurfaceReleaseDC(back, dc);
  }
  if (!pictures[0] || !pictures[1]) return;
  HResult r = BlitPictureToBackBuffer(kSplashX, kSplashY, pictures[0], Rect{0, 0, kSplashWidth, kSplashHeight},
                                      RestoreIntroAndAll);
  if (r == DDERR_SURFACELOST) return;
  int top = IntroFilledTop(LoadingProgress);
  if (top >= kSplashHeight) return;
  BlitPictureToBackBuffer(kSplashX, kSplashY + top, pictures[1], Rect{0, top, kSplashWidth, kSplashHeight},
                          IntroScreensRestoreSheets);
}
