#include "world/hiding_chicken.h"

#include <cstdlib>

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "platform/random.h"
#include "platform/window.h"
#include "world/balloons.h"

HidingChickenState HidingChicken;

namespace {
constexpr int kX = 1390;
constexpr int kY = 100;
constexpr int kLayer = 3;
// Rising and ducking; the hit.
constexpr int kShowW = 61;
constexpr int kShowH = 117;
constexpr int kHitW = 80;
constexpr int kHitH = 114;
constexpr int kTopFrame = 15;
constexpr int kHitFrames = 12;
constexpr double kRiseRate = 0.7;
constexpr double kDuckRate = 2.0;
constexpr double kHitRate = 0.7;
constexpr int kAppearChance = 200;
constexpr int kSeekAppearChance = 150;
// Frames at 40 ms it stays on top in the seek mode.
constexpr double kSeekHold = 120;
constexpr int kPoints = 250;
constexpr int kPopupDrawLife = 120;
constexpr int kFeatherLife = 240;
constexpr double kPopupRise = 2.0;
constexpr int kBalloons = 19;
constexpr double kPi = 3.141592;
constexpr double kFeatherSpeed = 0.5;

Picture pictures[] = {{"CHICK_HIDE1", PictureKind::kBitmap, nullptr, kShowW, 16 * kShowH},
                      {"CHICK_HIDE3", PictureKind::kBitmap, nullptr, kHitW, 16 * kHitH}};
// The rising and ducking sheet, or the hit's.
SheetCells ShowCells() { return {pictures[0].surface, kShowW, kShowH}; }
SheetCells HitCells() { return {pictures[1].surface, kHitW, kHitH}; }
SoundPlayer* shotSound = nullptr;
const SoundSlot soundSlots[] = {{&shotSound, "sfx_chicken_shot_FAR.mp3"}};

void Hide(HidingChickenState& c) {
  c.x = kX;
  c.y = kY;
  c.layer = kLayer;
  c.phase = HidingChickenPhase::kHidden;
  c.holdFrames = 0;
  c.holdTime = 0;
  c.frame = 0;
  c.phaseTime = 0;
  PopupClear(c.popup);
}

void Show(HidingChickenState& c) {
  c.phase = HidingChickenPhase::kShowing;
  c.holdFrames = 0;
  c.holdTime = 0;
  c.frame = 0;
  c.phaseTime = 0;
  c.dir = 1;
}

void UpdateShowing(HidingChickenState& c) {
  if (c.frame <= 0 && c.dir == -1) {
    c.frame = 0;
    c.phaseTime = 0;
    c.phase = HidingChickenPhase::kHidden;
    return;
  }
  // Once it ducks it goes all the way down.
  if (!HidingChickenFar()) c.dir = -1;
  if (c.frame == kTopFrame && c.dir == 1) {
    // On top it stays while the crosshair keeps away; in the seek mode it
    // stays a fixed time.
    if (!SeekMode) return;
    // As long as 121 updates take at 40 ms.
    if (c.holdTime > kSeekHold * 40) {
      c.holdFrames = 0;
      c.holdTime = 0;
      c.dir = -1;
    } else {
      c.holdFrames += 1;
      c.holdTime += FrameDelta;
    }
    return;
  }
  // The time is not reset on turning, so a duck from the top runs at once,
  // one frame per update, until it catches up.
  c.phaseTime += FrameDelta;
  const bool rising = c.dir == 1;
  const double rate = rising ? kRiseRate : kDuckRate;
  const int distance = rising ? c.frame : kTopFrame - c.frame;
  if (FrameLags(distance, c.phaseTime, rate)) c.frame += c.dir;
}

void ThrowFeathers(HidingChickenState& c) {
  for (ParticleState& p : c.feathers) {
    const double angle = (Rand() % 400) * 2 * kPi / 400;
    const double x = c.x + kShowW / 2 + Rand() % 7 - 3;
    const double y = c.y + kShowH / 2 + Rand() % 7 - 3;
    ParticleThrow(p, angle, x, y, kFeatherSpeed, kFeatherSpeed);
  }
}

void Hit(HidingChickenState& c) {
  if (shotSound) SoundPlayerPlay(shotSound, 0);
  BalloonsLaunch(kBalloons);
  c.frame = 0;
  // Three digits over the middle of the chicken, no combination check.
  ScoreHit(c.popup, c.x + kShowW / 2, c.y + kShowH / 2, kPoints, 3, kScorePlain);
  // The time goes on from the showing, so it collapses one frame per update
  // until it catches up.
  c.phase = HidingChickenPhase::kHit;
  ThrowFeathers(c);
}
}  // namespace

const PictureList HidingChickenPictures = pictures;
const SoundList HidingChickenSounds = {soundSlots};

void HidingChickenInit() {
  HidingChickenState& c = HidingChicken;
  c = HidingChickenState{};
  Hide(c);
  c.dir = 1;
  for (ParticleState& p : c.feathers) {
    p.layer = kLayer;
    p.kind = kParticleFeather;
  }
}

void HidingChickenReset() { Hide(HidingChicken); }

int HidingChickenFar() {
  if (SeekMode) return 1;
  int cursorX = 0;
  PointerPosition(&cursorX, nullptr);
  const int middle = int(cursorX - (HidingChicken.x + kShowW / 2 - LayerScrollX[kLayer]));
  return std::abs(middle) >= kHidingChickenShyDistance ? 1 : 0;
}

void HidingChickenUpdate() {
  if (!AppActive) return;
  HidingChickenState& c = HidingChicken;
  if (c.phase == HidingChickenPhase::kHidden && ChanceOneIn(SeekMode ? kSeekAppearChance : kAppearChance) &&
      HidingChickenFar())
    Show(c);
  if (c.popup.popupAge >= 0 && c.popup.popupAge <= kFeatherLife)
    for (ParticleState& p : c.feathers) ParticleUpdate(p);
  PopupUpdate(c.popup, kLayer, kFeatherLife, kPopupRise);
  if (c.phase == HidingChickenPhase::kShowing) {
    UpdateShowing(c);
  } else if (c.phase == HidingChickenPhase::kHit) {
    // The collapse goes on from the showing's time, one frame per update
    // until it catches up.
    c.phaseTime += FrameDelta;
    if (FrameLags(c.frame, c.phaseTime, kHitRate)) c.frame += 1;
    if (c.frame == kHitFrames) {
      c.holdFrames = 0;
      c.holdTime = 0;
      c.frame = 0;
      c.phaseTime = 0;
      c.phase = HidingChickenPhase::kShot;
    }
  }
}

void HidingChickenDraw() {
  if (!AppActive) return;
  const HidingChickenState& c = HidingChicken;
  // The points and the feathers lie behind the collapsing chicken.
  PopupDraw(c.popup, kPopupDrawLife);
  if (c.popup.popupAge >= 0 && c.popup.popupAge < kFeatherLife)
    for (const ParticleState& p : c.feathers) ParticleDraw(p);
  if (c.phase == HidingChickenPhase::kShowing || c.phase == HidingChickenPhase::kHit)
    WorldBlit(c.phase == HidingChickenPhase::kShowing ? ShowCells() : HitCells(), c.frame, 0, c.x, c.y, kLayer,
              RightEdge::kObjectX, BottomEdge::kShake);
}

ShotTest HidingChickenTest(int x, int y) {
  const HidingChickenState& c = HidingChicken;
  if (c.phase != HidingChickenPhase::kShowing || !SeekMode) return {};
  if (!PixelHit(ShowCells(), 0, c.x, c.y, kLayer, x, y, c.frame)) return {};
  return ShotTaking(0);
}

ShotTaken HidingChickenTryHit(int x, int y) {
  const ShotTest shot = HidingChickenTest(x, y);
  if (shot.taken == kShotHits) Hit(HidingChicken);
  return shot.taken;
}

void HidingChickenDigest(uint32_t& h) {
  const HidingChickenState& c = HidingChicken;
  DigestMix(h, uint32_t(c.phase));
  DigestMix(h, uint32_t(c.frame));
  DigestMix(h, uint32_t(c.phaseTime));
  DigestMix(h, uint32_t(c.dir));
  DigestMix(h, uint32_t(c.holdFrames));
  DigestMix(h, uint32_t(c.popup.popupAge));
  if (c.popup.popupAge >= 0 && c.popup.popupAge <= kFeatherLife)
    for (const ParticleState& p : c.feathers) ParticleDigest(h, p);
}
