#include "screens/boss_screen.h"

#include "app/shell.h"
#include "gfx/display.h"
#include "gfx/jpeg_picture.h"
#include "gfx/sprite_sheet.h"

namespace {
constexpr const char* kBossName = "BOSSSCREEN";
constexpr const char* kAdvertName = "COMMERCIAL";
Surface* cover = nullptr;
Surface* advert = nullptr;

int Load(Surface** s, const char* name) {
  *s = LoadJpegPicture(name, 1);
  if (!*s) return FailDisplayInit();
  SetSheetColorKey(*s, ColorKey);
  return 1;
}

void Release(Surface** s) {
  if (*s) SurfaceRelease(*s);
  *s = nullptr;
}

void Restore(Surface* s, const char* name) {
  if (s && SurfaceRestore(s) == DD_OK) ReloadJpegPicture(s, name);
}

void Draw(Surface* s, void (*reload)()) {
  if (!AppActive || !s) return;
  // A lost picture is reloaded from its resource; this frame shows no more.
  BlitPictureToBackBuffer(0, 0, s, Rect{0, 0, ScreenWidth, ScreenHeight}, reload);
}
}  // namespace

int BossScreenLoadSheets() { return Load(&cover, kBossName); }
void BossScreenReleaseSheets() { Release(&cover); }
void BossScreenRestoreSheets() { Restore(cover, kBossName); }
void BossScreenDraw() { Draw(cover, BossScreenRestoreSheets); }
int BossScreenLoaded() { return cover ? 1 : 0; }

int AdvertScreenLoadSheets() { return Load(&advert, kAdvertName); }
void AdvertScreenReleaseSheets() { Release(&advert); }
void AdvertScreenRestoreSheets() { Restore(advert, kAdvertName); }
void AdvertScreenDraw() { Draw(advert, AdvertScreenRestoreSheets); }
int AdvertScreenLoaded() { return advert ? 1 : 0; }
