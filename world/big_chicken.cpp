#include "world/big_chicken.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/pictures.h"
#include "platform/random.h"

BigChickenState BigChickens[kBigChickenCount];

namespace {
constexpr int kLayer = 3;
constexpr int kGroundY = 180;
constexpr int kWorldRange = 2200;
constexpr int kUsualChance = 2500;
constexpr int kUsualMaxShowing = 2;
// Either hidden mode: up to five up, each hidden one coming with 1 in 100.
constexpr int kModeMaxShowing = 5;
constexpr int kModeChance = 100;
constexpr double kFrameRate = 0.75;
constexpr int kTopFrame = 11;
constexpr int kHoldFrames = 60;
constexpr int kHitFrames = 16;
constexpr int kPoints = 25;
constexpr int kPopupLife = 100;
constexpr double kPopupRise = 2.0;
// The collapse is drawn this much to the right of the rising chicken.
constexpr int kHitShift = 30;

// One sheet: its cells, where its corner is drawn from the reference point,
// and the first frame of its phase it shows.
struct SheetPlace {
  int w, h;
  int dx, dy;
  int firstFrame;
};
constexpr SheetPlace kSheets[5] = {
    {289, 234, 0, 62, 0},     // showing, frames 0-4
    {225, 296, 74, 0, 5},     // showing, frames 5-11
    {238, 300, 10, -4, 0},    // hit, frames 0-5
    {259, 241, -5, 55, 6},    // hit, frames 6-9
    {261, 185, -5, 111, 10},  // hit, frames 10-15
};

Picture pictures[] = {{"BIG_APPEAR", PictureKind::kBitmap},
                      {"BIG_APPEAR1", PictureKind::kBitmap},
                      {"BIG_HIT", PictureKind::kBitmap},
                      {"BIG_HIT1", PictureKind::kBitmap},
                      {"BIG_HIT2", PictureKind::kBitmap}};
// Per chicken: [0] popping up, [1] hit.
SoundPlayer* sounds[kBigChickenCount][2] = {};
int spawnChance = kUsualChance;
int maxShowing = kUsualMaxShowing;

int SheetOf(const BigChickenState& c) {
  if (c.phase == BigChickenPhase::kShowing) return c.frame < 5 ? 0 : 1;
  return c.frame < 6 ? 2 : (c.frame < 10 ? 3 : 4);
}

SheetCells CellsOf(int sheet) { return {pictures[sheet].surface, kSheets[sheet].w, kSheets[sheet].h}; }

void Hide(BigChickenState& c) {
  c.rising = 1;
  c.holdFrames = 0;
  c.holdTime = 0;
  c.frame = 0;
  c.phaseTime = 0;
  c.phase = BigChickenPhase::kHidden;
}

void PopUp(BigChickenState& c, int index) {
  c.phase = BigChickenPhase::kShowing;
  c.rising = 1;
  c.holdFrames = 0;
  c.holdTime = 0;
  c.frame = 0;
  c.phaseTime = 0;
  c.x = Rand() % kWorldRange;
  c.y = kGroundY;
  if (sounds[index][0]) SoundPlayerPlay(sounds[index][0], 0);
  // After a burst every appearance lowers the limit back towards two; the
  // one after that brings the usual chance back.
  if (maxShowing > kUsualMaxShowing)
    maxShowing -= 1;
  else
    spawnChance = kUsualChance;
}

void Animate(BigChickenState& c) {
  if (c.phase == BigChickenPhase::kShowing) {
    if (c.frame == kTopFrame && c.rising) {
      // It stares for as long as 60 updates take at 40 ms.
      c.holdFrames += 1;
      c.holdTime += FrameDelta;
      if (c.holdTime >= kHoldFrames * 40) {
        c.frame = kTopFrame - 1;
        c.phaseTime = 0;
        c.rising = 0;
      }
    } else if (c.rising) {
      // Each animation moves at most one frame per update.
      c.phaseTime += FrameDelta;
      if (FrameLags(c.frame, c.phaseTime, kFrameRate)) c.frame += 1;
    } else {
      c.phaseTime += FrameDelta;
      if (FrameLags(kTopFrame - c.frame, c.phaseTime, kFrameRate)) c.frame -= 1;
      if (c.frame == -1) Hide(c);
    }
  } else if (c.phase == BigChickenPhase::kHit) {
    c.phaseTime += FrameDelta;
    if (FrameLags(c.frame, c.phaseTime, kFrameRate)) c.frame += 1;
    if (c.frame == kHitFrames) Hide(c);
  }
}

void Hit(BigChickenState& c, int index) {
  if (sounds[index][1]) SoundPlayerPlay(sounds[index][1], 0);
  c.frame = 0;
  c.phaseTime = 0;
  c.x += kHitShift;
  // The points rise from the middle of the rising chicken's first cell.
  ScoreHit(c.popup, c.x + kSheets[0].w / 2, c.y + kSheets[0].h / 2, kPoints, 2, kScorePlain);
  c.phase = BigChickenPhase::kHit;
}
}  // namespace

const PictureList BigChickenPictures = pictures;

void BigChickenCreate() {
  for (BigChickenState& c : BigChickens) {
    c = BigChickenState{};
    c.x = Rand() % kWorldRange;
    c.y = kGroundY;
    c.layer = kLayer;
    Hide(c);
    PopupClear(c.popup);
  }
  spawnChance = kUsualChance;
  maxShowing = kUsualMaxShowing;
}

void BigChickenInit() {
  for (BigChickenState& c : BigChickens) {
    c = BigChickenState{};
    c.y = kGroundY;
    c.layer = kLayer;
    Hide(c);
    PopupClear(c.popup);
  }
  spawnChance = kUsualChance;
  maxShowing = kUsualMaxShowing;
}

void BigChickenLoadSounds() {
  const int popUp = SoundLoad(sounds[0][0], "sfx_big_chicken_pops_up.mp3");
  const int shot = SoundLoad(sounds[0][1], "sfx_big_chicken_shot.mp3");
  if (!popUp || !shot) {
    BigChickenReleaseSounds();
    return;
  }
  for (int i = 1; i < kBigChickenCount; ++i) {
    for (int s = 0; s < 2; ++s) SoundClone(sounds[i][s], sounds[0][s]);
  }
}

void BigChickenReleaseSounds() {
  for (auto& pair : sounds)
    for (SoundPlayer*& s : pair) SoundRelease(s);
}

void BigChickenUpdate() {
  if (!AppActive) return;
  const bool mode = TypedWordMode || ComboMode;
  const int limit = mode ? kModeMaxShowing : maxShowing;
  const int chance = mode ? kModeChance : spawnChance;
  int up = 0;
  for (int i = 0; i < kBigChickenCount; ++i) {
    BigChickenState& c = BigChickens[i];
    // Only the chickens before it count against the limit, those that popped
    // up earlier in this pass among them.
    if (c.phase == BigChickenPhase::kHidden && up < limit) {
      if (ChanceOneIn(chance)) {
        PopUp(c, i);
        up += 1;
      }
    } else {
      up += 1;
    }
    Animate(c);
    PopupUpdate(c.popup, kLayer, kPopupLife, kPopupRise);
    if (sounds[i][0]) {
      const int pan = SoundPan(c.x, kLayer);
      SoundPlayerSetPan(sounds[i][0], pan);
      SoundPlayerSetPan(sounds[i][1], pan);
    }
  }
}

void BigChickenDraw() {
  if (!AppActive) return;
  for (const BigChickenState& c : BigChickens) {
    bool drawn = c.phase == BigChickenPhase::kHidden;
    if (!drawn) {
      const int sheet = SheetOf(c);
      const SheetPlace& p = kSheets[sheet];
      drawn = WorldBlit(CellsOf(sheet), c.frame - p.firstFrame, 0, c.x + p.dx, c.y + p.dy, kLayer, RightEdge::kObjectX,
                        BottomEdge::kShake) == Result::kOk;
    }
    // The number keeps rising after the chicken has gone.
    if (drawn) PopupDraw(c.popup, kPopupLife);
  }
}

ShotTest BigChickenTest(int x, int y) {
  for (int i = kBigChickenCount - 1; i >= 0; --i) {
    const BigChickenState& c = BigChickens[i];
    if (c.phase != BigChickenPhase::kShowing) continue;
    const int sheet = SheetOf(c);
    const SheetPlace& p = kSheets[sheet];
    if (PixelHit(CellsOf(sheet), 0, c.x + p.dx, c.y + p.dy, kLayer, x, y, c.frame - p.firstFrame)) return ShotTaking(i);
  }
  return {};
}

ShotTaken BigChickenTryHit(int x, int y) {
  const ShotTest shot = BigChickenTest(x, y);
  if (shot.taken == kShotHits) Hit(BigChickens[shot.record], shot.record);
  return shot.taken;
}

void BigChickenEndRound() {
  for (auto& pair : sounds)
    for (SoundPlayer* s : pair) SoundPlayerStop(s);
  for (BigChickenState& c : BigChickens) {
    c.phase = BigChickenPhase::kHidden;
    PopupClear(c.popup);
  }
}

void BigChickenBurst(int limit) {
  spawnChance = 1 + Rand() % 10;
  maxShowing = limit;
}

int BigChickenSpawnChance() { return spawnChance; }
int BigChickenMaxShowing() { return maxShowing; }

void BigChickenDigest(uint32_t& h) {
  DigestMix(h, uint32_t(spawnChance));
  DigestMix(h, uint32_t(maxShowing));
  for (const BigChickenState& c : BigChickens) {
    DigestMix(h, uint32_t(c.phase));
    if (c.phase == BigChickenPhase::kHidden && c.popup.popupAge < 0) continue;
    DigestMix(h, uint32_t(c.x));
    DigestMix(h, uint32_t(c.frame));
    DigestMix(h, uint32_t(c.popup.popupAge));
  }
}
