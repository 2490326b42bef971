#include "world/guard_tower.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "gfx/display.h"
#include "gfx/pictures.h"

GuardTowerState GuardTower;

namespace {
constexpr int kLayer = 2;
constexpr int kX = 252;
constexpr int kY = 158;
constexpr int kCellW = 120;
constexpr int kCellH = 100;
constexpr int kCollapseFrames = 10;
constexpr int kLastFrame = kCollapseFrames - 1;
constexpr double kCollapseRate = 0.28;
constexpr int kChickenPoints = 25;
constexpr int kLadderPoints = 25;
constexpr int kGuardhousePoints = 25;
// Hits that break the ladder, then the guardhouse.
constexpr int kHitsNeeded[2] = {2, 10};
constexpr int kChickenPopupLife = 100;
constexpr int kTowerPopupLife = 120;
constexpr double kPopupRise = 2.0;
// TOWER_MASK: the window chicken, then the hit masks of the two stages.
constexpr int kChickenCell = 0;
constexpr int kStageMaskCell = 1;

// TOWER: the tower with its ladder in the first column, without it in the
// second; the rows are the collapse.
Picture pictures[] = {{"TOWER", PictureKind::kBitmap, nullptr, 2 * kCellW, kCellH* kCollapseFrames},
                      {"TOWER_MASK", PictureKind::kBitmap, nullptr, kCellW, 3 * kCellH}};
// [0] the ladder breaks, [1] the guardhouse breaks down.
SoundPlayer* sounds[2] = {};
const SoundSlot soundSlots[] = {{&sounds[0], "sfx_guardhouse_ladder_shot.mp3"},
                                {&sounds[1], "sfx_guardhouse_breaks_down.mp3"}};

SheetCells Tower() { return {pictures[0].surface, kCellW, kCellH}; }
SheetCells Mask() { return {pictures[1].surface, kCellW, kCellH}; }

// A stage's last counted hit: the collapse starts, with its points.
void Collapse(GuardTowerState& t, int stage) {
  t.animating = 1;
  const int points = stage == kTowerLadderStanding ? kLadderPoints : kGuardhousePoints;
  // The ladder's points rise from the middle of the tower, the guardhouse's
  // from its foot.
  const int dy = stage == kTowerLadderStanding ? kCellH / 2 : kCellH;
  ScoreHit(t.popups[stage], t.x, t.y + dy, points, 2, kScoreComboCheck);
  if (sounds[stage]) SoundPlayerPlay(sounds[stage], 0);
}
}  // namespace

const PictureList GuardTowerPictures = pictures;
const SoundList GuardTowerSounds = {soundSlots};

void GuardTowerInit() {
  GuardTower = GuardTowerState{};
  GuardTowerReset();
}

void GuardTowerReset() {
  GuardTowerState& t = GuardTower;
  t.x = kX;
  t.y = kY;
  t.layer = kLayer;
  t.frame = 0;
  t.animTime = 0;
  t.stage = kTowerLadderStanding;
  t.animating = 0;
  t.hits[0] = t.hits[1] = 0;
  for (ScorePopup& p : t.popups) PopupClear(p);
  TowerChickenState& c = t.windowChicken;
  c.x = t.x;
  c.y = t.y;
  c.layer = t.layer;
  c.shot = 0;
  PopupClear(c.popup);
}

void GuardTowerUpdate() {
  if (!AppActive) return;
  GuardTowerState& t = GuardTower;
  PopupUpdate(t.windowChicken.popup, kLayer, kChickenPopupLife, kPopupRise);
  for (ScorePopup& p : t.popups) PopupUpdate(p, kLayer, kTowerPopupLife, kPopupRise);
  if (!t.animating) return;
  t.animTime += FrameDelta;
  if (FrameLags(t.frame, t.animTime, kCollapseRate)) t.frame += 1;
  if (t.frame < kLastFrame) return;
  t.animating = 0;
  if (t.stage == kTowerLadderStanding) {
    // Without its ladder the tower stands intact again, in the second column.
    t.frame = 0;
    t.animTime = 0;
    t.stage = kTowerLadderBroken;
  }
  // The guardhouse stays a ruin on the last frame.
}

void GuardTowerDraw(Surface* target) {
  if (!AppActive) return;
  const GuardTowerState& t = GuardTower;
  const bool screen = target == DisplayBackBuffer();
  if (WorldBlitTo(target, Tower(), t.frame, t.stage, t.x, t.y, kLayer) == Result::kOk && screen)
    for (const ScorePopup& p : t.popups) PopupDraw(p, kTowerPopupLife);
  // The window chicken is drawn whatever became of the tower's blit.
  const TowerChickenState& c = t.windowChicken;
  if (c.shot) {
    if (screen) PopupDraw(c.popup, kChickenPopupLife);
  } else {
    WorldBlitTo(target, Mask(), kChickenCell, 0, c.x, c.y, c.layer);
  }
}

ShotTest TowerChickenTest(int x, int y) {
  const TowerChickenState& c = GuardTower.windowChicken;
  if (c.shot || !PixelHit(Mask(), 0, c.x, c.y, c.layer, x, y, kChickenCell)) return {};
  return ShotTaking(0);
}

ShotTaken TowerChickenTryHit(int x, int y) {
  TowerChickenState& c = GuardTower.windowChicken;
  if (TowerChickenTest(x, y).taken == kShotPasses) return kShotPasses;
  // One of the hits of the hidden combination.
  ComboTally.towerChickenHit = 1;
  ScoreHit(c.popup, c.x, c.y, kChickenPoints, 2, kScoreComboCheck);
  c.shot = 1;
  return kShotHits;
}

int TowerChickenIsShot() { return GuardTower.windowChicken.shot; }

ShotTest GuardTowerTest(int x, int y) {
  const GuardTowerState& t = GuardTower;
  // The body takes shots once its window chicken is shot and the shells are
  // golden; a collapse running, or the ruin, lets the shot pass on.
  if (!t.windowChicken.shot || !ShellsGolden() || t.frame >= 1) return {};
  if (!PixelHit(Mask(), 0, t.x, t.y, kLayer, x, y, kStageMaskCell + t.stage)) return {};
  return ShotTaking(0);
}

ShotTaken GuardTowerTryHit(int x, int y) {
  if (GuardTowerTest(x, y).taken == kShotPasses) return kShotPasses;
  GuardTowerState& t = GuardTower;
  t.hits[t.stage] += 1;
  if (t.hits[t.stage] == kHitsNeeded[t.stage] && !t.animating) Collapse(t, t.stage);
  return kShotHits;
}

void GuardTowerDigest(uint32_t& h) {
  const GuardTowerState& t = GuardTower;
  DigestMix(h, uint32_t(t.frame));
  DigestMix(h, uint32_t(t.stage));
  DigestMix(h, uint32_t(t.hits[0]));
  DigestMix(h, uint32_t(t.hits[1]));
  DigestMix(h, uint32_t(t.animating));
  DigestMix(h, uint32_t(t.animTime));
  for (const ScorePopup& p : t.popups) DigestMix(h, uint32_t(p.popupAge));
  DigestMix(h, uint32_t(t.windowChicken.shot));
  DigestMix(h, uint32_t(t.windowChicken.popup.popupAge));
}
