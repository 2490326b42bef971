#include "app/crosshair.h"

#include "app/shell.h"
#include "app/states.h"
#include "gfx/sprite_sheet.h"

CrosshairState Crosshair;
int CrosshairCell = 0;

namespace {
constexpr const char* kSheetName = "MOUSE";
constexpr int kHotX = kCrosshairWidth / 2;
constexpr int kHotY = kCrosshairHeight / 2;
// The title's advert button, all bounds exclusive.
// TODO(title_screen): read AdvertButton from screens/title_screen.h once it exists.
constexpr Rect kAdvertArea{56, 28, 226, 122};

Surface* sheet = nullptr;

int Clamp(int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; }
}  // namespace

int CrosshairLoadSheets() {
  sheet = LoadBitmapSheet(kSheetName, 0, 0);
  if (!sheet) return FailDisplayInit();
  SetSheetColorKey(sheet, ColorKey);
  return 1;
}

void CrosshairRestoreSheets() {
  if (sheet && SurfaceRestore(sheet) == DD_OK) ReloadBitmapSheet(sheet, kSheetName);
}

void CrosshairReleaseSheets() {
  SurfaceRelease(sheet);
  sheet = nullptr;
}

Surface* CrosshairSheet() { return sheet; }

void CrosshairCreate() {
  Crosshair = CrosshairState{};
  CrosshairCell = 0;
}

void CrosshairMove(int mx, int my) {
  Crosshair.x = Clamp(mx, ScreenWidth);
  Crosshair.y = Clamp(my, ScreenHeight);
  Crosshair.rawX = mx;
  Crosshair.rawY = my;
  const bool overAdvert = Crosshair.x > kAdvertArea.left && Crosshair.x < kAdvertArea.right &&
                          Crosshair.y > kAdvertArea.top && Crosshair.y < kAdvertArea.bottom;
  CrosshairCell = GameState == STATE_TITLE && overAdvert ? 1 : 0;
}

void CrosshairDraw() {
  if (!AppActive || !sheet) return;
  const int x = Crosshair.x < 0 ? 0 : Crosshair.x;
  const int y = Crosshair.y < 0 ? 0 : Crosshair.y;
  Rect r;
  r.left = x <= kHotX ? kHotX - x : 0;
  r.right = x >= ScreenWidth - kHotX ? kCrosshairWidth - (x + kHotX - ScreenWidth) : kCrosshairWidth;
  r.top = CrosshairCell * kCrosshairHeight + (y <= kHotY ? kHotY - y : 0);
  r.bottom = y >= ScreenHeight - kHotY ? (CrosshairCell + 1) * kCrosshairHeight - (y + kHotY - ScreenHeight)
                                       : (CrosshairCell + 1) * kCrosshairHeight;
  const int dx = x > kHotX ? x - kHotX : 0;
  const int dy = y > kHotY ? y - kHotY : 0;
  for (;;) {
    HResult res = SurfaceBltFast(DisplayBackBuffer(), dx, dy, sheet, r, BLTFAST_SRCCOLORKEY);
    if (res == DDERR_WASSTILLDRAWING) continue;
    if (res == DDERR_SURFACELOST) {
      // Only the crosshair's own sheet is brought back here; it is drawn
      // again in the next frame.
      if (SurfaceIsLost(DisplayPrimary())) SurfaceRestore(DisplayPrimary());
      if (SurfaceIsLost(sheet) && SurfaceRestore(sheet) == DD_OK) ReloadBitmapSheet(sheet, kSheetName);
    }
    return;
  }
}
