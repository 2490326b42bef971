#include "world/special_chicken.h"

#include "common/digest.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "platform/random.h"

SpecialChickenState SpecialChicken;

namespace {
constexpr int kLayer = 3;

// --- The special chicken ----------------------------------------------------

// Its nest lies on the big tree's right-hand branch.
constexpr int kNestX = 1498;
constexpr int kNestY = 86;
constexpr int kCellW = 107;
constexpr int kCellH = 119;
constexpr int kColumns = 5;
constexpr int kLastColumn = kColumns - 1;
constexpr int kLookRows = 3;  // rows 1 to 3 look around
constexpr int kHitRow = 4;
// Column steps per 40 ms, counted over the whole time since the start.
// Milliseconds per column step: 0.2 steps per 40 ms.
constexpr int kStepPeriod = 200;
// 1 in this many per update (not per 40 ms) to come out of the nest.
constexpr int kAppearChance = 500;
constexpr int kPoints = 20;
// The popup lives 60 updates and rises 2 pixels in each, whatever the frame time.
constexpr int kPopupLife = 60;
constexpr double kPopupRisePerUpdate = 2;

Picture chickenPictures[] = {{"SPECIALCHICK", PictureKind::kBitmap, nullptr, kColumns* kCellW, 5 * kCellH}};
SheetCells ChickenCells() { return {chickenPictures[0].surface, kCellW, kCellH}; }

// The record exists from the first start on; it shows and takes shots only
// in the round of its start.
int made = 0;
int inRound = 0;

// One column step per 200 ms of play since the start (0.2 per 40 ms), at
// most one per update.
void ColumnStep(SpecialChickenState& c, int dir) {
  c.frameCount += 1;
  c.stepTime += FrameDelta;
  if (c.steps * kStepPeriod < c.stepTime) {
    c.col += dir;
    c.steps += 1;
  }
}

void PopupRise(ScorePopup& popup) {
  if (popup.popupAge < 0 || popup.popupAge >= kPopupLife) return;
  for (int i = 0; i < popup.count; ++i) {
    popup.digits[i].x = popup.popupX - LayerScrollX[kLayer] + 20 * i;
    popup.digits[i].y -= kPopupRisePerUpdate;
  }
  ++popup.popupAge;
}

}  // namespace

const PictureList SpecialChickenPictures = chickenPictures;

void SpecialChickenInit() {
  SpecialChicken = SpecialChickenState{};
  SpecialChicken.layer = kLayer;
  SpecialChicken.phase = SpecialChickenPhase::kHidden;
  PopupClear(SpecialChicken.popup);
  made = 0;
  inRound = 0;
}

void SpecialChickenStart() {
  SpecialChickenState& c = SpecialChicken;
  c = SpecialChickenState{};
  c.x = kNestX;
  c.y = kNestY;
  c.layer = kLayer;
  c.col = kLastColumn;
  c.row = 0;
  c.phase = SpecialChickenPhase::kHidden;
  c.dir = -1;
  c.frameCount = 0;
  c.steps = 0;
  c.stepTime = 0;
  PopupClear(c.popup);
  made = 1;
  inRound = 1;
}

int SpecialChickenInRound() { return inRound; }

void SpecialChickenUpdate() {
  if (!AppActive || !made) return;
  SpecialChickenState& c = SpecialChicken;
  if (c.phase == SpecialChickenPhase::kHidden && Rand() % kAppearChance == 0) {
    // It comes out of the nest along row 0; dir is -1 after every hiding.
    c.phase = SpecialChickenPhase::kShowing;
    c.col = kLastColumn;
    c.row = 0;
  }
  if (c.phase == SpecialChickenPhase::kShowing) {
    ColumnStep(c, c.dir);
    if (c.dir == -1 && c.col == 0) {
      // Up: the next row plays forwards, after row 3 row 0 takes it down.
      c.row = c.row == kLookRows ? 0 : c.row + 1;
      c.col = 0;
      c.dir = 1;
    } else if (c.dir == 1 && c.col == kLastColumn) {
      if (c.row == 0) c.phase = SpecialChickenPhase::kHidden;
      c.dir = -1;
    }
  } else if (c.phase == SpecialChickenPhase::kHit) {
    c.dir = 1;
    ColumnStep(c, 1);
    if (c.col == kColumns) c.phase = SpecialChickenPhase::kShot;
  }
  PopupRise(c.popup);
}

void SpecialChickenDraw() {
  if (!AppActive || !made) return;
  const SpecialChickenState& c = SpecialChicken;
  // The points lie behind the chicken and show even when it cannot be drawn.
  PopupDraw(c.popup, kPopupLife);
  if (!inRound) return;
  if (c.phase == SpecialChickenPhase::kShowing || c.phase == SpecialChickenPhase::kHit)
    WorldBlit(ChickenCells(), c.row, c.col, c.x, c.y, kLayer);
}

ShotTest SpecialChickenTest(int x, int y) {
  const SpecialChickenState& c = SpecialChicken;
  if (!inRound || c.phase != SpecialChickenPhase::kShowing) return {};
  if (!PixelHit(ChickenCells(), c.col, c.x, c.y, kLayer, x, y, c.row)) return {};
  return ShotTaking(0);
}

ShotTaken SpecialChickenTryHit(int x, int y) {
  if (SpecialChickenTest(x, y).taken == kShotPasses) return kShotPasses;
  SpecialChickenState& c = SpecialChicken;
  // Dazed in the hit row, then gone for the rest of the round.
  c.col = 0;
  c.row = kHitRow;
  ScoreHit(c.popup, c.x + kCellW / 2, c.y + kCellH / 2, kPoints, 2, kScorePlain);
  c.phase = SpecialChickenPhase::kHit;
  return kShotHits;
}

void SpecialChickenEndRound() { inRound = 0; }

void SpecialChickenDigest(uint32_t& h) {
  DigestMix(h, uint32_t(made));
  DigestMix(h, uint32_t(inRound));
  if (!made) return;
  const SpecialChickenState& c = SpecialChicken;
  DigestMix(h, uint32_t(c.phase));
  DigestMix(h, uint32_t(c.col));
  DigestMix(h, uint32_t(c.row));
  DigestMix(h, uint32_t(c.dir));
  DigestMix(h, uint32_t(c.frameCount));
  DigestMix(h, uint32_t(c.steps));
  DigestMix(h, uint32_t(c.popup.popupAge));
}
