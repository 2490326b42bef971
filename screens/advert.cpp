#include "screens/advert.h"

#include "gfx/display.h"

namespace {
Picture advert[] = {{"COMMERCIAL", PictureKind::kJpeg}};
}  // namespace

const PictureList AdvertScreenPictures = advert;

void AdvertScreenDraw() {
  Surface* s = advert[0].surface;
  if (!AppActive || !s) return;
  // A lost picture is reloaded from its resource; this frame shows no more.
  BlitPictureToBackBuffer(0, 0, s, Rect{0, 0, ScreenWidth, ScreenHeight}, [] { PicturesRestore(advert); });
}

int AdvertScreenLoaded() { return advert[0].surface ? 1 : 0; }
