// Particles: the small 8 × 8 flakes (feathers, splinters, sparks, smoke)
// that fly out of targets when they are hit. One shared sheet and one pair
// of operations serve every module that throws them; each such module owns
// its particle records in a fixed array of its own, throws them and calls
// ParticleUpdate and ParticleDraw for each in its own update and drawing.
#pragma once

#include <cstdint>

#include "gfx/pictures.h"

// What a particle looks like and how it moves: the sheet's cell row.
constexpr int kParticleFeather = 0;  // falls, lives 4.8 s
constexpr int kParticleSplinter1 = 1;
constexpr int kParticleSplinter2 = 2;
constexpr int kParticleSplinter3 = 3;
constexpr int kParticleSpark = 4;
constexpr int kParticleSmoke = 5;  // lives 4.8 s

struct ParticleState {
  double x = 0;  // world x in the particle's layer
  double y = 0;  // screen y
  // Direction of flight in radians: 0 straight up, growing clockwise (x moves
  // with the sine, y against the cosine).
  double angle = 0;
  int layer = 0;
  bool active = false;  // 1 = moved and drawn
  int kind = 0;
  double speedX = 0;  // pixels per 40 ms along the sine
  double speedY = 0;  // along the cosine; a feather's falling speed too
  int age = 0;        // updates since it was thrown
  int lifeTime = 0;   // milliseconds since it was thrown
};

extern const PictureList ParticlesPictures;

// Throws a particle: alive from now, at (x, y), flying towards `angle`.
void ParticleThrow(ParticleState& p, double angle, double x, double y, double speedX, double speedY);
// Moves a live particle by one frame; it goes idle when it leaves the area
// (above the screen, below y 400, left of world x 0) or, for feathers and
// smoke, after 120 frames of 40 ms.
void ParticleUpdate(ParticleState& p);
// Draws a live particle (while the game is active); one whose cell does not
// lie wholly on the screen is skipped in that frame.
void ParticleDraw(const ParticleState& p);
void ParticleClear(ParticleState& p);
// Mixes a particle into a digest of the game's state.
void ParticleDigest(uint32_t& h, const ParticleState& p);
