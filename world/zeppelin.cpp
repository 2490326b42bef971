#include "world/zeppelin.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/round_state.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "platform/random.h"

ZeppelinState Zeppelins[kZeppelinCount];

namespace {
constexpr int kLayer = 1;
constexpr double kStartX = -200;  // where a new round finds it, waiting
constexpr double kAppearX = -220;
constexpr double kStartY = 20;
constexpr double kSpeed = 1;        // pixels per 40 ms, flying and sinking
constexpr double kSinkSpeed = 0.5;  // downwards while sinking
// A waiting airship appears with a chance of 1 in this many per frame.
constexpr int kAppearChance = 1000;
constexpr int kSmokeChance = 3;
constexpr int kPopupLife = 180;

Picture pictures[] = {{"ZEPPELIN", PictureKind::kBitmap, nullptr, kZeppelinCellW, kZeppelinCellH * 4}};
SoundPlayer* sound = nullptr;
const SoundSlot soundSlots[] = {{&sound, "sfx_zeppelin_shot.mp3"}};
int zeppelinsHit = 0;

// Rows 0 and 2 head right; rows 1 and 3 hold the same airships heading left,
// which never show.
SheetCells Cells() { return {pictures[0].surface, kZeppelinCellW, kZeppelinCellH}; }
int RowOf(const ZeppelinState& z) { return 2 * z.variant; }

void Waiting(ZeppelinState& z) {
  z.layer = kLayer;
  z.dir = 1;
  z.x = kStartX;
  z.y = kStartY;
  z.phase = ZeppelinPhase::kWaiting;
  z.variant = 0;
  z.hasParticles = 0;
  PopupClear(z.popup);
}

// Smoke rising from where the hit struck; nothing when all are in the air.
void EmitSmoke(ZeppelinState& z) {
  for (ParticleState& s : z.particles) {
    if (s.active) continue;
    const double angle = (Rand() % 100) * 3.141592 / 2 / 100 - 3.141592 / 4;
    const double speedX = 1 + (Rand() % 3) * 0.5;
    ParticleThrow(s, angle, z.x + z.hitPointX, z.y + z.hitPointY, speedX, 2.0);
    return;
  }
}

void UpdateOne(ZeppelinState& z) {
  if (z.phase != ZeppelinPhase::kFlying && z.hasParticles)
    for (ParticleState& s : z.particles) ParticleUpdate(s);
  PopupUpdate(z.popup, kLayer, kPopupLife);
  switch (z.phase) {
    case ZeppelinPhase::kFlying:
      z.x += kSpeed * FrameDelta / 40;
      if (z.x > kZeppelinWrapX) z.x = kStartX;
      break;
    case ZeppelinPhase::kSinking:
      z.x += kSpeed * FrameDelta / 40;
      z.y += FrameDelta * kSinkSpeed / 40;
      if (z.y > kZeppelinCrashY) {
        z.y = kStartY;
        z.phase = ZeppelinPhase::kWaiting;
      }
      // The last puff may come in the update that ended the sinking.
      if (ChanceOneIn(kSmokeChance)) EmitSmoke(z);
      break;
    default:
      // A chance per frame, not per 40 ms: the faster the frames, the sooner
      // a waiting airship comes.
      if (Rand() % kAppearChance == 0) {
        z.phase = ZeppelinPhase::kFlying;
        z.x = kAppearX;
        z.variant = zeppelinsHit >= kZeppelinKillerHits ? 1 : 0;
      }
      break;
  }
}

void Hit(ZeppelinState& z) {
  SoundPlayerPlay(sound, 0);
  ScoreHit(z.popup, int(z.x), int(z.y), kZeppelinPoints, 2, kScoreNotBelowZero | kScoreComboCheck);
  for (ParticleState& s : z.particles) {
    ParticleClear(s);
    s.age = 0;
    s.layer = kLayer;
    s.kind = kParticleSpark;
  }
  z.hasParticles = 1;
  z.phase = ZeppelinPhase::kSinking;
  zeppelinsHit += 1;
  if (zeppelinsHit == kZeppelinKillerHits) TextSpawnBonus("ZEPPELIN KILLER", -1);
}

// A lost display that could not be brought back leaves nothing to draw on.
bool DisplayGone(Result r) { return r == Result::kLost && SurfaceIsLost(DisplayPrimary()); }
}  // namespace

const PictureList ZeppelinPictures = pictures;
const SoundList ZeppelinSounds = {soundSlots};

void ZeppelinInit() {
  for (ZeppelinState& z : Zeppelins) {
    z = ZeppelinState{};
    Waiting(z);
  }
  zeppelinsHit = 0;
}

void ZeppelinReset() {
  for (ZeppelinState& z : Zeppelins) Waiting(z);
  zeppelinsHit = 0;
}

void ZeppelinUpdate() {
  if (!AppActive) return;
  for (ZeppelinState& z : Zeppelins) UpdateOne(z);
}

void ZeppelinDraw() {
  if (!AppActive) return;
  for (const ZeppelinState& z : Zeppelins) {
    if (z.phase == ZeppelinPhase::kWaiting) continue;
    const Result r = WorldBlit(Cells(), RowOf(z), 0, z.x, z.y, kLayer, RightEdge::kObjectPixel);
    // The smoke and the points show even while the airship is off screen.
    if (DisplayGone(r) || z.phase != ZeppelinPhase::kSinking) continue;
    for (const ParticleState& s : z.particles) ParticleDraw(s);
    PopupDraw(z.popup, kPopupLife);
  }
}

ShotTest ZeppelinTest(int x, int y) {
  for (int i = kZeppelinCount - 1; i >= 0; --i) {
    const ZeppelinState& z = Zeppelins[i];
    // Tested against the livery it wears.
    if (z.phase == ZeppelinPhase::kFlying && PixelHit(Cells(), 0, z.x, z.y, kLayer, x, y, RowOf(z)))
      return ShotTaking(i);
  }
  return {};
}

ShotTaken ZeppelinTryHit(int x, int y) {
  const ShotTest shot = ZeppelinTest(x, y);
  if (shot.taken != kShotHits) return shot.taken;
  ZeppelinState& z = Zeppelins[shot.record];
  z.hitPointX = int(ScreenToWorldX(x, kLayer) - z.x);
  z.hitPointY = int(y - z.y);
  Hit(z);
  return kShotHits;
}

void ZeppelinEndRound() {
  SoundPlayerStop(sound);
  for (ZeppelinState& z : Zeppelins) {
    z.phase = ZeppelinPhase::kWaiting;
    z.hasParticles = 0;
    PopupClear(z.popup);
  }
}

int ZeppelinHitCount() { return zeppelinsHit; }

void ZeppelinDigest(uint32_t& h) {
  DigestMix(h, uint32_t(zeppelinsHit));
  for (const ZeppelinState& z : Zeppelins) {
    DigestMix(h, uint32_t(z.phase));
    if (z.phase != ZeppelinPhase::kWaiting) {
      DigestMix(h, uint32_t(z.variant));
      DigestMixDouble(h, z.x);
      DigestMixDouble(h, z.y);
      DigestMix(h, uint32_t(z.popup.popupAge));
    }
    if (z.hasParticles)
      for (const ParticleState& s : z.particles) ParticleDigest(h, s);
  }
}
