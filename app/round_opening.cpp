/*
 * Brings the round's picture in as ten vertical strips that climb from below the screen one after
 * another, overshoot and drop back to rest. RoundOpeningReset starts this, RoundOpeningAdvance
 * moves it one step per call and sets RoundOpeningDone after the last strip has settled, and
 * RoundOpeningDraw copies the strips from the composed world.
 */
#include "app/round_opening.h"

#include "gfx/backdrop.h"
#include "gfx/display.h"

int RoundOpeningDone = 1;

namespace {
constexpr int kStrips = 10;
constexpr int kOvershoot = 80;
constexpr int kRiseStep = 15;
constexpr int kRest = 480;

struct Opening {
  int pos[kStrips];
  int dir[kStrips];
};
Opening opening = {};
// The still world is composed here before the strips show it. Any picture
// of the screen's size serves; its content is drawn over every frame.
Picture scratch[] = {{"BOSSSCREEN", PictureKind::kJpeg}};
}  // namespace

const PictureList RoundOpeningPictures = scratch;

void RoundOpeningReset() {
  for (int i = 0; i < kStrips; ++i) {
    // Each strip starts 15 lower than the one before, so it follows the same path one call later.
    opening.pos[i] = -kRiseStep * i;
    opening.dir[i] = -1;
  }
  RoundOpeningDone = 0;
}

void RoundOpeningInit() {
  RoundOpeningDone = 1;
  for (int i = 0; i < kStrips; ++i) {
    opening.pos[i] = 0;
    opening.dir[i] = 0;
  }
}

void RoundOpeningAdvance() {
  if (RoundOpeningDone == 1) return;
  if (opening.dir[kStrips - 1] == 1 && opening.pos[kStrips - 1] <= kRest) {
    RoundOpeningDone = 1;
    return;
  }
  for (int i = 0; i < kStrips; ++i) {
    int& pos = opening.pos[i];
    int& dir = opening.dir[i];
    // A strip rises through 480 to 540, 547, 554 and 561; the next call turns it and already moves
    // it down.
    if (dir < 0 && pos >= kOvershoot + kRest) {
      dir = 1;
    } else if (dir >= 0 && pos == kRest) {
      continue;  // settled
    }
    const int step = pos < kOvershoot + 455 ? kRiseStep : kRiseStep / 2;
    pos -= step * dir;
    if (dir == 1 && pos < kRest) pos = kRest;
  }
}

Surface* RoundOpeningWorld() { return scratch[0].surface; }

void RoundOpeningDraw() {
  Surface* world = scratch[0].surface;
  if (!AppActive || !world) return;
  for (int i = 0; i < kStrips; ++i) {
    const int pos = opening.pos[i];
    Rect src;
    src.left = i * ScreenWidth / kStrips;
    src.right = (i + 1) * ScreenWidth / kStrips;
    // Above rest, say at 540, rows 60 to 480 are drawn from the top of the screen.
    src.top = pos - kRest > 0 ? pos - kRest : 0;
    src.bottom = pos < 0 ? 0 : (pos > kRest ? kRest : pos);
    int dstY = kRest - pos;
    if (dstY < 0) dstY = 0;
    if (dstY > ScreenHeight) dstY = ScreenHeight;
    if (src.top >= src.bottom) continue;
    BlitToBackBuffer(src.left, dstY, world, src);
  }
}

int RoundOpeningStripPos(int strip) { return opening.pos[strip]; }
