#include "common/particles.h"

#include <cmath>

#include "common/digest.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "platform/trig.h"

namespace {
constexpr int kCell = 8;
// Feathers and smoke live 120 frames of 40 ms.
constexpr double kLifeFrames = 120;
// Particles beyond these go idle.
constexpr double kFloorY = 400;
constexpr double kFeatherGravity = 0.01;

Picture pictures[] = {{"PARTICLE2", PictureKind::kBitmap}};

void Move(ParticleState& p, double fd) {
  p.x += Sin(p.angle) * p.speedX * fd / 40;
  p.y -= Cos(p.angle) * p.speedY * fd / 40;
}

void Idle(ParticleState& p) {
  p.active = 0;
  p.age = 0;
  p.lifeTime = 0;
}
}  // namespace

const PictureList ParticlesPictures = pictures;

void ParticleThrow(ParticleState& p, double angle, double x, double y, double speedX, double speedY) {
  p.active = 1;
  p.angle = angle;
  p.x = x;
  p.y = y;
  p.speedX = speedX;
  p.speedY = speedY;
  p.age = 0;
  p.lifeTime = 0;
}

void ParticleUpdate(ParticleState& p) {
  if (!p.active) return;
  const double fd = FrameDelta;
  p.age += 1;
  p.lifeTime += FrameDelta;
  Move(p, fd);
  if (p.kind == kParticleFeather) {
    // Feathers sink faster and faster: a whole step per update.
    p.speedY += kFeatherGravity * fd / 40;
    p.y += p.speedY;
  } else {
    // Splinters, sparks and smoke fly twice as fast and do not fall.
    Move(p, fd);
  }
  if (p.y < 0 || p.y > kFloorY || p.x < 0) {
    Idle(p);
    return;
  }
  // Feathers and smoke live as long as 120 updates take at 40 ms.
  if ((p.kind == kParticleFeather || p.kind == kParticleSmoke) && p.lifeTime >= kLifeFrames * 40) Idle(p);
}

void ParticleDraw(const ParticleState& p) {
  Surface* sheet = pictures[0].surface;
  if (!p.active || !AppActive || !sheet) return;
  const Rect cell{0, kCell * p.kind, kCell, kCell * p.kind + kCell};
  // Not clipped: a blit that does not fit the back buffer fails and the
  // particle waits for the next frame.
  BlitToBackBuffer(int(p.x - LayerScrollX[p.layer]), int(p.y + LayerShakeY[p.layer]), sheet, cell);
}

void ParticleClear(ParticleState& p) { p.active = 0; }

void ParticleDigest(uint32_t& h, const ParticleState& p) {
  DigestMix(h, uint32_t(p.active));
  if (!p.active) return;
  DigestMixDouble(h, p.x);
  DigestMixDouble(h, p.y);
  DigestMix(h, uint32_t(p.age));
}
