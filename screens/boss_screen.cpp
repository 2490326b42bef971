#include "screens/boss_screen.h"

#include "gfx/display.h"
#include "gfx/pictures.h"

namespace {
Picture cover[] = {{"BOSSSCREEN", PictureKind::kJpeg}};
Picture advert[] = {{"COMMERCIAL", PictureKind::kJpeg}};

void Draw(Surface* s, void (*reload)()) {
  if (!AppActive || !s) return;
  // A lost picture is reloaded from its resource; this frame shows no more.
  BlitPictureToBackBuffer(0, 0, s, Rect{0, 0, ScreenWidth, ScreenHeight}, reload);
}
}  // namespace

const PictureList BossScreenPictures = cover;
void BossScreenDraw() {
  Draw(cover[0].surface, [] { PicturesRestore(cover); });
}
int BossScreenLoaded() { return cover[0].surface ? 1 : 0; }

const PictureList AdvertScreenPictures = advert;
void AdvertScreenDraw() {
  Draw(advert[0].surface, [] { PicturesRestore(advert); });
}
int AdvertScreenLoaded() { return advert[0].surface ? 1 : 0; }
