/*
 * Drops one picture down layer 3, with a single shared record holding its position and an idle
 * flag. HighFlyerStart places it and clears the flag, updates lower it until its top edge passes
 * the bottom of the screen, and drawing and the digest skip it while it is idle.
 */
#include "world/high_flyer.h"

#include "common/digest.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"

HighFlyerState HighFlyer;

namespace {
constexpr int kLayer = 3;
constexpr double kFlyerStartX = 550;
constexpr double kFlyerStartY = 220;
constexpr int kFlyerW = 193;
constexpr int kFlyerH = 155;
constexpr double kFallSpeed = 20;  // pixels per 40 ms

Picture flyerPictures[] = {{"HIGHFLY", PictureKind::kBitmap, nullptr, kFlyerW, kFlyerH}};
}  // namespace

const PictureList HighFlyerPictures = flyerPictures;

void HighFlyerInit() { HighFlyer = {kFlyerStartX, kFlyerStartY, kLayer, 1}; }

void HighFlyerStart(double x, double y) {
  HighFlyer.x = x;
  HighFlyer.y = y;
  HighFlyer.idle = 0;
}

void HighFlyerUpdate() {
  if (!AppActive || HighFlyer.idle) return;
  // Scaled by frame time, so the speed does not depend on the frame rate: a 20 ms frame moves it
  // 10 pixels.
  HighFlyer.y += kFallSpeed * FrameDelta / 40;
  if (HighFlyer.y > ScreenHeight) HighFlyer.idle = 1;
}

void HighFlyerDraw() {
  Surface* sheet = flyerPictures[0].surface;
  if (!AppActive || HighFlyer.idle || !sheet) return;
  const double x = HighFlyer.x;
  const double y = HighFlyer.y;
  const double scroll = LayerScrollX[kLayer];
  const int X = int(x);
  const int S = int(scroll);
  // Cut at every screen edge; the bottom by the screen alone, not the shake.
  Rect src;
  // With X = 550 and S = 600 the first 50 columns are cut and the rest lands at screen column 0.
  // At S = 800 left becomes 250, past the width of 193, and the check before the blit drops the
  // picture.
  src.left = X <= S ? S - X : 0;
  src.right = x + kFlyerW <= S + ScreenWidth ? kFlyerW : int(scroll + ScreenWidth - X);
  src.top = y < 0 ? int(-y) : 0;
  src.bottom = int(ScreenHeight - y) < kFlyerH ? int(ScreenHeight - y) : kFlyerH;
  const int dstX = X < S ? 0 : X - S;
  const int shaken = int(y + LayerShakeY[kLayer]);
  if (src.left >= src.right || src.top >= src.bottom) return;
  BlitToBackBuffer(dstX, shaken > 0 ? shaken : 0, sheet, src);
}

void HighFlyerDigest(uint32_t& h) {
  DigestMix(h, uint32_t(HighFlyer.idle));
  if (HighFlyer.idle) return;
  DigestMixDouble(h, HighFlyer.x);
  DigestMixDouble(h, HighFlyer.y);
}
