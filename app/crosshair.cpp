#include "app/crosshair.h"

#include "common/round_state.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "platform/window.h"
#include "screens/title_screen.h"

CrosshairState Crosshair;
int CrosshairCell = 0;

namespace {
constexpr int kHotX = kCrosshairWidth / 2;
constexpr int kHotY = kCrosshairHeight / 2;

Picture pictures[] = {{"MOUSE", PictureKind::kBitmap}};

int Clamp(int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; }
}  // namespace

const PictureList CrosshairPictures = pictures;
Surface* CrosshairSheet() { return pictures[0].surface; }

// Where the pointer is now, so that the first frame shows the crosshair
// there and not in a corner until the mouse moves.
void CrosshairCreate() {
  Crosshair = CrosshairState{};
  CrosshairCell = 0;
  int x = 0, y = 0;
  PointerPosition(&x, &y);
  CrosshairMove(x, y);
}

void CrosshairMove(int mx, int my) {
  Crosshair.x = Clamp(mx, ScreenWidth);
  Crosshair.y = Clamp(my, ScreenHeight);
  Crosshair.rawX = mx;
  Crosshair.rawY = my;
  CrosshairCell = GameState == STATE_TITLE && AdvertButtonContains(Crosshair.x, Crosshair.y) ? 1 : 0;
}

void CrosshairDraw() {
  Surface* sheet = pictures[0].surface;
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
  // On a lost surface only the crosshair's own sheet is brought back; it is
  // drawn again in the next frame.
  BlitPictureToBackBuffer(dx, dy, sheet, r, [] { PicturesRestoreLost(pictures); });
}
