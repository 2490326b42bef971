#include "world/plane.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "platform/random.h"

PlaneState Planes[kPlaneCount];

namespace {
constexpr int kLayer = 1;
constexpr int kColumns = 5;
constexpr double kStartY = 20;
constexpr double kStartLeftX = -100;   // flying right, it comes from beyond the left edge
constexpr double kStartRightX = 2600;  // flying left, from far beyond the right edge
constexpr double kSpeed = 4;           // pixels per 40 ms, in every phase
constexpr double kSinkSpeed = 0.5;     // downwards while crashing
constexpr double kRollRate = 0.7;      // roll frames per 40 ms
// The second half of the roll is hit-tested against the rolled plane (frame 5).
constexpr int kRolledFrom = 10;
constexpr int kSmokeChance = 2;
constexpr int kPopupLife = 120;
constexpr double kPopupRise = 2.0;

constexpr int kEngine = kPlaneSoundEngine;
constexpr int kShot = kPlaneSoundHit;
constexpr int kMotorFailure = kPlaneSoundMotorFailure;
constexpr int kCrash = kPlaneSoundCrash;

constexpr int kSheetW = kPlaneCellW * kColumns;
constexpr int kSheetH = kPlaneCellH * 4;
Picture pictures[] = {{"RPLANE", PictureKind::kBitmap, nullptr, kSheetW, kSheetH},
                      {"LPLANE", PictureKind::kBitmap, nullptr, kSheetW, kSheetH}};
// All four or none: a silent plane has no players, and every call on a
// missing one does nothing.
SoundPlayer* sounds[kPlaneSounds] = {};
const SoundSlot soundSlots[] = {{&sounds[kEngine], "sfx_airplane_loop.mp3"},
                                {&sounds[kShot], "sfx_airplane_shot.mp3"},
                                {&sounds[kMotorFailure], "sfx_airplane_motor_failure_loop.mp3"},
                                {&sounds[kCrash], "sfx_airplane_crash.mp3"}};

SheetCells CellsOf(const PlaneState& p) { return {pictures[p.dir < 0 ? 1 : 0].surface, kPlaneCellW, kPlaneCellH}; }

void Blank(PlaneState& p) {
  p = PlaneState{};
  p.phase = PlanePhase::kInactive;
  p.layer = kLayer;
  p.dir = 1;
  p.y = kStartY;
  PopupClear(p.popup);
}

// A puff of smoke from where the last hit struck, drifting back from the
// plane's heading; nothing when all are still in the air.
void EmitSmoke(PlaneState& p) {
  for (ParticleState& s : p.particles) {
    if (s.active) continue;
    const double angle = (Rand() % 100 + 1) * 3.141592 / 2 / 100 - 3 * 3.141592 / 4;
    ParticleThrow(s, angle, p.x + p.hitPointX, p.y + p.hitPointY, p.dir, 1.0);
    return;
  }
}

void Fly(PlaneState& p) { p.x += p.dir * kSpeed * FrameDelta / 40; }

void UpdateOne(PlaneState& p) {
  if ((p.phase == PlanePhase::kCrashing || p.phase == PlanePhase::kInactive) && p.hasParticles)
    for (ParticleState& s : p.particles) ParticleUpdate(s);
  PopupUpdate(p.popup, kLayer, kPopupLife, kPopupRise);
  switch (p.phase) {
    case PlanePhase::kFlying:
      Fly(p);
      if ((p.dir == -1 && p.x < kPlaneLeftExit) || (p.dir == 1 && p.x > kPlaneRightExit)) {
        p.phase = PlanePhase::kInactive;
        // Out of the world: no engine is left to hear.
        SoundPlayerStop(sounds[kEngine]);
      }
      break;
    case PlanePhase::kRolling:
      if (AnimateFrame(p.frame, p.frameTime, kRollRate, kPlaneRollFrames)) p.phase = PlanePhase::kFlying;
      Fly(p);  // a rolling plane does not leave the world
      break;
    case PlanePhase::kCrashing:
      if (ChanceOneIn(kSmokeChance)) EmitSmoke(p);
      Fly(p);
      p.y += FrameDelta * kSinkSpeed / 40;
      if (p.y > kPlaneCrashY) {
        p.phase = PlanePhase::kInactive;
        SoundPlayerStop(sounds[kMotorFailure]);
        SoundPlayerPlay(sounds[kCrash], 0);
      }
      break;
    default:
      return;  // inactive: nothing moves, nothing pans
  }
  const int pan = SoundPan(p.x, kLayer);
  for (SoundPlayer* s : sounds) SoundPlayerSetPan(s, pan);
}

void Hit(PlaneState& p) {
  SoundPlayerPlay(sounds[kShot], 0);
  // No hidden combination check: the plane is not part of it.
  ScoreHit(p.popup, int(p.x), int(p.y), kPlanePoints, 2, kScoreNotBelowZero);
  p.hits += 1;
  // A hit during a roll does not restart it.
  if (p.hits < kPlaneHitsToCrash) {
    p.phase = PlanePhase::kRolling;
    return;
  }
  // The motor fails: the plane goes down from whatever frame it shows.
  p.phase = PlanePhase::kCrashing;
  SoundPlayerStop(sounds[kEngine]);
  SoundPlayerPlay(sounds[kMotorFailure], 1);
  for (ParticleState& s : p.particles) {
    ParticleClear(s);
    s.age = 0;
    s.layer = kLayer;
    s.kind = kParticleSmoke;
  }
  p.hasParticles = 1;
}

// A lost display that could not be brought back leaves nothing to draw on.
bool DisplayGone(Result r) { return r == Result::kLost && SurfaceIsLost(DisplayPrimary()); }
}  // namespace

const PictureList PlanePictures = pictures;
const SoundList PlaneSounds = {soundSlots, true};

void PlaneInit() {
  for (PlaneState& p : Planes) Blank(p);
}

void PlaneStart() {
  PlaneState& p = Planes[0];
  if (p.phase != PlanePhase::kInactive) return;
  p.layer = kLayer;
  p.dir = 1 - 2 * (Rand() % 2);
  p.x = p.dir == 1 ? kStartLeftX : kStartRightX;
  p.y = kStartY;
  p.phase = PlanePhase::kFlying;
  p.hits = 0;
  p.frame = 0;
  p.frameTime = 0;
  SoundPlayerPlay(sounds[kEngine], 1);
}

void PlaneUpdate() {
  if (!AppActive) return;
  for (PlaneState& p : Planes) UpdateOne(p);
}

void PlaneDraw() {
  if (!AppActive) return;
  for (const PlaneState& p : Planes) {
    if (p.phase == PlanePhase::kInactive) continue;
    const Result r =
        WorldBlit(CellsOf(p), p.frame / kColumns, p.frame % kColumns, p.x, p.y, kLayer, RightEdge::kObjectPixel);
    // The smoke and the points show even while the plane itself is off screen.
    if (DisplayGone(r) || p.phase != PlanePhase::kCrashing) continue;
    for (const ParticleState& s : p.particles) ParticleDraw(s);
    PopupDraw(p.popup, kPopupLife);
  }
}

ShotTest PlaneTest(int x, int y) {
  for (int i = 0; i < kPlaneCount; ++i) {
    const PlaneState& p = Planes[i];
    if (p.phase != PlanePhase::kFlying && p.phase != PlanePhase::kRolling) continue;
    const int cell = p.frame >= kRolledFrom ? 1 : 0;
    if (PixelHit(CellsOf(p), 0, p.x, p.y, kLayer, x, y, cell)) return ShotTaking(i);
  }
  return {};
}

ShotTaken PlaneTryHit(int x, int y) {
  const ShotTest shot = PlaneTest(x, y);
  if (shot.taken != kShotHits) return shot.taken;
  PlaneState& p = Planes[shot.record];
  p.hitPointX = int(ScreenToWorldX(x, kLayer) - p.x);
  p.hitPointY = int(y - p.y);
  Hit(p);
  return kShotHits;
}

void PlaneEndRound() {
  for (SoundPlayer* s : sounds) SoundPlayerStop(s);
  for (PlaneState& p : Planes) {
    p.phase = PlanePhase::kInactive;
    for (ParticleState& s : p.particles) ParticleClear(s);
  }
}

SoundPlayer* PlaneSound(int index) { return index >= 0 && index < kPlaneSounds ? sounds[index] : nullptr; }

void PlaneDigest(uint32_t& h) {
  for (const PlaneState& p : Planes) {
    DigestMix(h, uint32_t(p.phase));
    if (p.phase != PlanePhase::kInactive) {
      DigestMix(h, uint32_t(p.dir));
      DigestMixDouble(h, p.x);
      DigestMixDouble(h, p.y);
      DigestMix(h, uint32_t(p.frame));
      DigestMix(h, uint32_t(p.hits));
      DigestMix(h, uint32_t(p.popup.popupAge));
    }
    if (p.hasParticles)
      for (const ParticleState& s : p.particles) ParticleDigest(h, s);
  }
}
