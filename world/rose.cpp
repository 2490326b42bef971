/*
 * Takes one flower from standing through falling to gone, and RoseReset stands it up again.
 * RoseTryHit tests the pixel and hands a hit to RoseHit, which settles time and points before
 * scoring and then starts the fall. RoseUpdate carries the fall on until the flower has left the
 * screen, while the popup runs on its own age.
 */
#include "world/rose.h"

#include "common/digest.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"

RoseState Rose;

namespace {
constexpr int kLayer = 4;
constexpr double kStartX = 497;
constexpr double kStartY = 396;
constexpr int kCellW = 18;
constexpr int kCellH = 26;
constexpr double kFallSpeed = 3;
constexpr int kPoints = 10;
constexpr int kLatePoints = 50;
// A hit while this many seconds or more are left adds five more.
constexpr int kEarlyTime = 85;
constexpr int kEarlySeconds = 5;
// A hit while this many seconds or fewer are left is worth more.
constexpr int kLateTime = 5;
constexpr int kPopupLife = 180;

Picture pictures[] = {{"ROSE", PictureKind::kBitmap}};

SheetCells Cells() { return {pictures[0].surface, kCellW, kCellH}; }
}  // namespace

const PictureList RosePictures = pictures;

void RoseInit() {
  Rose = RoseState{};
  PopupClear(Rose.popup);
  RoseReset();
}

void RoseReset() {
  Rose.x = kStartX;
  Rose.y = kStartY;
  Rose.layer = kLayer;
  Rose.phase = RosePhase::kStanding;
  Rose.points = kPoints;
  PopupClear(Rose.popup);
}

void RoseUpdate() {
  if (!AppActive) return;
  if (Rose.phase == RosePhase::kFalling) {
    Rose.y += FrameDelta * kFallSpeed / 40;
    if (Rose.y > ScreenHeight) Rose.phase = RosePhase::kGone;
  }
  // Outside the phase check, so the points keep running even after the flower is gone.
  PopupUpdate(Rose.popup, kLayer, kPopupLife);
}

void RoseDraw(Surface* target) {
  if (!AppActive || !Cells().sheet) return;
  const RoseState& r = Rose;
  if (r.phase != RosePhase::kGone) {
    // Cut at the left and right screen edges and at the bottom, in floating
    // point against the whole-pixel scroll.
    const double scroll = LayerScrollX[kLayer];
    const int S = int(scroll);
    // At scroll 503.5 the flower at 497 loses 6 columns, and the other 12 are drawn from screen
    // column 0. The top needs no cut, since y starts at 396 and only grows.
    const double left = r.x > scroll ? 0 : S - r.x;
    const double right = ScreenWidth + scroll >= r.x + kCellW ? kCellW : S + ScreenWidth - r.x;
    const double bottom = kCellH < ScreenHeight - r.y ? kCellH : ScreenHeight - r.y;
    const Rect src{int(left), 0, int(right), int(bottom)};
    const int dstX = int(r.x >= scroll ? r.x - S : 0);
    const int dstY = int(LayerShakeY[kLayer] + r.y);
    if (src.left < src.right && src.top < src.bottom) BlitWithRetry(target, dstX, dstY, Cells().sheet, src);
  }
  // The flower can be drawn onto another surface too, but the points go to the back buffer alone.
  if (target == DisplayBackBuffer()) PopupDraw(r.popup, kPopupLife);
}

// Only a standing flower takes a shot, which limits it to one hit between resets.
ShotTest RoseTest(int x, int y) {
  if (Rose.phase != RosePhase::kStanding || !PixelHit(Cells(), 0, Rose.x, Rose.y, kLayer, x, y)) return {};
  return ShotTaking(0);
}

// A hit with 85 seconds left pays 10 points and five seconds, one with 40 left just 10 points, and
// one with 5 left 50 points. The points must be settled before ScoreHit reads them; RoseReset puts
// them back to 10.
void RoseHit() {
  if (TimeLeft >= kEarlyTime) RoundLengthAdd(kEarlySeconds);
  if (TimeLeft <= kLateTime) Rose.points = kLatePoints;
  ComboTally.roseHit = 1;
  ScoreHit(Rose.popup, int(Rose.x), int(Rose.y), Rose.points, 2);
  Rose.phase = RosePhase::kFalling;
}

ShotTaken RoseTryHit(int x, int y) {
  const ShotTest shot = RoseTest(x, y);
  if (shot.taken == kShotHits) RoseHit();
  return shot.taken;
}

void RoseDigest(uint32_t& h) {
  DigestMix(h, uint32_t(Rose.phase));
  // The x position is left out because it does not change after the reset.
  DigestMixDouble(h, Rose.y);
  DigestMix(h, uint32_t(Rose.popup.popupAge));
}
