/*
 * Keeps the single boat record, which counts golden hits until the third starts the sinking
 * animation. BoatTest only predicts whether a shot would be taken, while BoatTryHit also counts
 * it. BoatUpdate then steps the frames, and the frame reached stays until BoatReset sets the boat
 * afloat again.
 */
#include "world/boat.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "gfx/display.h"
#include "gfx/pictures.h"

BoatState Boat;

namespace {
constexpr int kLayer = 2;
constexpr int kX = 626;
constexpr int kY = 264;
constexpr int kCellW = 144;
constexpr int kCellH = 79;
constexpr double kFrameRate = 0.5;
constexpr int kLastFrame = 10;
constexpr int kHitsToSink = 3;
constexpr int kPoints = 50;
constexpr int kPopupLife = 180;
constexpr double kPopupRise = 2.0;

// The sheet is one column of 11 cells, frames 0 to 10, so 869 pixels high.
Picture pictures[] = {{"BOAT", PictureKind::kBitmap, nullptr, kCellW, kCellH*(kLastFrame + 1)}};
SoundPlayer* sound = nullptr;
const SoundSlot soundSlots[] = {{&sound, "sfx_boat_sinking.mp3"}};

SheetCells Cells() { return {pictures[0].surface, kCellW, kCellH}; }
}  // namespace

const PictureList BoatPictures = pictures;
const SoundList BoatSounds = {soundSlots};

void BoatInit() {
  Boat = BoatState{};
  BoatReset();
}

void BoatReset() {
  Boat.x = kX;
  Boat.y = kY;
  Boat.layer = kLayer;
  Boat.frame = 0;
  Boat.frameTime = 0;
  Boat.hits = 0;
  Boat.sinking = 0;
  Boat.points = kPoints;
  PopupClear(Boat.popup);
}

void BoatUpdate() {
  if (!AppActive) return;
  BoatState& b = Boat;
  if (b.sinking) {
    b.frameTime += FrameDelta;
    if (FrameLags(b.frame, b.frameTime, kFrameRate)) b.frame += 1;
    // The last frame shows the empty lake; the boat stays there.
    if (b.frame >= kLastFrame) b.sinking = 0;
  }
  PopupUpdate(b.popup, kLayer, kPopupLife, kPopupRise);
}

void BoatDraw(Surface* target) {
  if (!AppActive) return;
  const BoatState& b = Boat;
  // Its right edge is found in whole pixels.
  if (WorldBlitTo(target, Cells(), b.frame, 0, b.x, b.y, kLayer, RightEdge::kObjectPixel) != Result::kOk) return;
  // Other surfaces get the boat alone, without the number.
  if (target == DisplayBackBuffer()) PopupDraw(b.popup, kPopupLife);
}

int BoatUnder(int x, int y) {
  const BoatState& b = Boat;
  // From the first sinking frame on, shots no longer meet the boat.
  if (b.frame >= 1) return 0;
  return PixelHit(Cells(), 0, b.x, b.y, kLayer, x, y);
}

ShotTest BoatTest(int x, int y) {
  // Predicts what BoatHit would do: with 0 or 1 hits counted the shot passes, with 2 it makes the
  // third and is taken.
  const BoatState& b = Boat;
  // Only golden shells reach it, and only the one that sinks it is taken.
  if (!ShellsGolden() || !BoatUnder(x, y) || b.sinking || b.hits + 1 < kHitsToSink) return {};
  return ShotTaking(0);
}

ShotTaken BoatHit() {
  BoatState& b = Boat;
  // The frame is still 0 just after the third hit, so BoatUnder alone would let another shot
  // score.
  if (b.sinking) return kShotPasses;
  b.hits += 1;
  if (b.hits < kHitsToSink) return kShotPasses;
  if (sound) SoundPlayerPlay(sound, 0);
  ScoreHit(b.popup, b.x, b.y, b.points, 2, kScorePlain);
  b.sinking = 1;
  return kShotHits;
}

ShotTaken BoatTryHit(int x, int y) {
  // The shots before the one that sinks it count, and pass on.
  if (!ShellsGolden() || !BoatUnder(x, y)) return kShotPasses;
  return BoatHit();
}

void BoatEndRound() {
  SoundPlayerStop(sound);
  // The frame stays as it is, so a boat caught halfway down remains half sunk until BoatReset.
  Boat.sinking = 0;
  PopupClear(Boat.popup);
}

void BoatDigest(uint32_t& h) {
  const BoatState& b = Boat;
  DigestMix(h, uint32_t(b.frame));
  DigestMix(h, uint32_t(b.frameTime));
  DigestMix(h, uint32_t(b.sinking));
  DigestMix(h, uint32_t(b.hits));
  DigestMix(h, uint32_t(b.popup.popupAge));
}
