#include "screens/boss_screen.h"

#include "gfx/display.h"
#include "gfx/pictures.h"

namespace {
Picture cover[] = {{"BOSSSCREEN", PictureKind::kJpeg}};
}  // namespace

const PictureList BossScreenPictures = cover;

void BossScreenDraw() {
  Surface* s = cover[0].surface;
  if (!AppActive || !s) return;
  // A lost picture is reloaded from its resource; this frame shows no more.
  BlitPictureToBackBuffer(0, 0, s, Rect{0, 0, ScreenWidth, ScreenHeight}, [] { PicturesRestore(cover); });
}

int BossScreenLoaded() { return cover[0].surface ? 1 : 0; }
