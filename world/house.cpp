/*
 * Runs one small far target whose count of scoring hits picks both the points and the popup slot
 * of the next one. HouseTryHit passes a shot through the pixel test to HouseHit, which plays the
 * sound and marks the combination before Scores decides whether the hit counts. The frog and the
 * church are asked at the moment of the hit, so the order in which the targets are shot matters.
 */
#include "world/house.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "world/balloons.h"
#include "world/church.h"
#include "world/frog.h"

HouseState House;

namespace {
constexpr int kLayer = 1;
constexpr int kX = 550;
constexpr int kY = 221;
constexpr int kCellW = 13;
constexpr int kCellH = 20;
constexpr int kPoints[kHouseMaxHits] = {25, 20, 15, 10, 5, 0};
constexpr int kPopupLife = 180;

Picture pictures[] = {{"HOUSE", PictureKind::kBitmap}};
SoundPlayer* sound = nullptr;
const SoundSlot soundSlots[] = {{&sound, "sfx_house_shot.mp3"}};

SheetCells Cells() { return {pictures[0].surface, kCellW, kCellH}; }

// The first hit asks nothing of the frog or the steeple. The limit on hits also keeps the index
// into kPoints and popups below 6.
bool Scores() {
  const HouseState& h = House;
  if (h.hits >= kHouseMaxHits || h.done) return false;
  return h.hits == 0 || (!FrogIsShot() && !ChurchIsShot(1));
}
}  // namespace

const PictureList HousePictures = pictures;
const SoundList HouseSounds = {soundSlots};

// HouseReset leaves the popups running, so they have to be cleared here.
void HouseInit() {
  House = HouseState{};
  for (ScorePopup& p : House.popups) PopupClear(p);
  HouseReset();
}

void HouseReset() {
  House.x = kX;
  House.y = kY;
  House.layer = kLayer;
  House.done = 0;
  House.hits = 0;
}

void HouseUpdate() {
  if (!AppActive) return;
  for (ScorePopup& p : House.popups) PopupUpdate(p, kLayer, kPopupLife);
}

void HouseDraw() {
  if (!AppActive) return;
  const HouseState& h = House;
  if (h.hits < kHouseMaxHits && Cells().sheet) {
    const double scroll = LayerScrollX[kLayer];
    const int S = int(scroll);
    // The source is cut against the whole-pixel scroll: at scroll 556.5 the house at 550 loses 6
    // columns and its other 7 start at screen column 0.
    const Rect src{h.x > scroll ? 0 : S - h.x, 0, scroll + ScreenWidth >= h.x + kCellW ? kCellW : S + ScreenWidth - h.x,
                   kCellH < ScreenHeight - h.y ? kCellH : ScreenHeight - h.y};
    const int dstX = h.x >= scroll ? h.x - S : 0;
    if (src.left < src.right) BlitToBackBuffer(dstX, h.y + LayerShakeY[kLayer], Cells().sheet, src);
  }
  for (const ScorePopup& p : h.popups) PopupDraw(p, kPopupLife);
}

ShotTest HouseTest(int x, int y) {
  return PixelHit(Cells(), 0, House.x, House.y, kLayer, x, y) ? ShotTaking(0) : ShotTest{};
}

// Unless steeple 0 has been shot, the first scoring hit already sets done, and later hits bring no
// points.
void HouseHit() {
  HouseState& h = House;
  if (sound) SoundPlayerPlay(sound, 0);
  ComboTally.houseHit = 1;
  // Tested before Scores and before the count goes up, so a house stuck at one scoring hit still
  // rings the bell each time it is struck.
  if (h.hits >= 1 && h.hits <= 3) ChurchRingBell(0);
  if (!Scores()) return;
  // The old count is the index: hits = 1 pays 20 points into popup 1, and only then becomes 2.
  ScoreHit(h.popups[h.hits], h.x, h.y, kPoints[h.hits], 2);
  h.hits += 1;
  if (h.hits > 1) BalloonsLaunchOne();
  // Open for more only after the flagged steeple.
  if (!(ChurchIsShot(0) && h.hits < kHouseMaxHits)) h.done = 1;
}

ShotTaken HouseTryHit(int x, int y) {
  const ShotTest shot = HouseTest(x, y);
  if (shot.taken == kShotHits) HouseHit();
  return shot.taken;
}

void HouseDigest(uint32_t& h) {
  DigestMix(h, uint32_t(House.hits));
  DigestMix(h, uint32_t(House.done));
  for (const ScorePopup& p : House.popups) DigestMix(h, uint32_t(p.popupAge));
}
