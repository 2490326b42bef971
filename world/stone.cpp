#include "world/stone.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "world/balloons.h"

StoneState Stones[kStoneCount];

namespace {
constexpr int kLayer = 3;
constexpr int kCellW = 61;
constexpr int kCellH = 47;
constexpr int kPoints = 2;
constexpr int kLastStoneBalloons = 13;
constexpr double kFrameRate = 1.0;
constexpr int kTumbleFrames = 21;
// A flying stone is gone once it falls below this.
constexpr double kLowestY = 550;
constexpr int kPopupLife = 180;
// Where the stones lie: anywhere across the layer, on the near meadow.
constexpr int kWorldRange = 2248;
constexpr int kGroundY = 386;
constexpr int kGroundDepth = 50;

Picture pictures[] = {{"STONE", PictureKind::kBitmap, nullptr, kCellW, kCellH* kTumbleFrames}};
SoundPlayer* sound = nullptr;
const SoundSlot soundSlots[] = {{&sound, "sfx_stone_shot.mp3"}};

SheetCells Cells() { return {pictures[0].surface, kCellW, kCellH}; }

void UpdateOne(StoneState& s) {
  if (s.phase == StonePhase::kFlying) {
    // The frame follows the time, and may jump by more than one.
    s.frameTime += FrameDelta;
    s.frame = int(s.frameTime * kFrameRate / 40);
    if (s.frame >= kTumbleFrames) {
      s.frame = 0;
      s.frameTime = 0;
    }
    // Up while the frame is below 5, then down ever faster; when the tumble
    // starts again the stone bounces.
    s.y += (s.frame - 5) * FrameDelta / 40.0;
    s.x += (Rand() % 2 + 1) * FrameDelta / 40.0;
    if (s.y > kLowestY) s.phase = StonePhase::kGone;
  }
  PopupUpdate(s.popup, kLayer, kPopupLife);
}

void Hit(StoneState& s) {
  if (sound) SoundPlayerPlay(sound, 0);
  ScoreHit(s.popup, int(s.x), int(s.y), kPoints, 1, kScoreComboCheck);
  s.phase = StonePhase::kFlying;
}
}  // namespace

const PictureList StonePictures = pictures;
const SoundList StoneSounds = {soundSlots};

void StoneInit() {
  for (StoneState& s : Stones) {
    s = StoneState{};
    s.layer = kLayer;
    PopupClear(s.popup);
  }
}

// New places for every stone, from a generator seeded by the clock.
void StoneReset() {
  Srand(ClockNow());
  for (StoneState& s : Stones) {
    s.x = Rand() % kWorldRange;
    s.y = kGroundY + Rand() % kGroundDepth;
    s.layer = kLayer;
    s.phase = StonePhase::kLying;
    s.frame = 0;
    s.frameTime = 0;
    PopupClear(s.popup);
  }
}

void StoneUpdate() {
  if (!AppActive) return;
  for (StoneState& s : Stones) UpdateOne(s);
}

void StoneDraw(Surface* target) {
  if (!AppActive) return;
  const bool screen = target == DisplayBackBuffer();
  for (const StoneState& s : Stones) {
    // The points outlive the stone.
    if (screen) PopupDraw(s.popup, kPopupLife);
    if (s.phase == StonePhase::kGone) continue;
    WorldBlitTo(target, Cells(), s.frame, 0, s.x, s.y, kLayer);
  }
}

ShotTest StoneTest(int x, int y) {
  for (int i = kStoneCount - 1; i >= 0; --i) {
    const StoneState& s = Stones[i];
    if (s.phase == StonePhase::kLying && PixelHit(Cells(), 0, s.x, s.y, kLayer, x, y)) return ShotTaking(i);
  }
  return {};
}

ShotTaken StoneTryHit(int x, int y) {
  const ShotTest shot = StoneTest(x, y);
  if (shot.taken != kShotHits) return shot.taken;
  Hit(Stones[shot.record]);
  // The last stone lets balloons loose and turns the shells golden.
  if (StoneCountLying() == 0) {
    BalloonsLaunch(kLastStoneBalloons);
    ShellsSetGolden();
  }
  return kShotHits;
}

int StoneCountLying() {
  int n = 0;
  for (const StoneState& s : Stones) n += s.phase == StonePhase::kLying;
  return n;
}

void StoneDigest(uint32_t& h) {
  for (const StoneState& s : Stones) {
    DigestMix(h, uint32_t(s.phase));
    DigestMixDouble(h, s.x);
    DigestMixDouble(h, s.y);
    DigestMix(h, uint32_t(s.frame));
    DigestMix(h, uint32_t(s.frameTime));
    DigestMix(h, uint32_t(s.popup.popupAge));
  }
}
