// The zeppelin: an advertising airship drifts very slowly from left to right
// across the far sky (layer 1) and, once past the end of the world, starts
// again from the left. A hit costs 35 points (never below 0); the airship
// sinks trailing smoke until it drops out of sight, and some time later a new
// one appears. The second airship shot down in a round earns "ZEPPELIN
// KILLER", and from then on the airships that appear wear the other livery.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/particles.h"
#include "common/target.h"
#include "gfx/pictures.h"

enum class ZeppelinPhase { kFlying = 0, kSinking = 1, kWaiting = 2 };
constexpr int kZeppelinCount = 1;
constexpr int kZeppelinParticles = 50;
constexpr int kZeppelinCellW = 174;
constexpr int kZeppelinCellH = 60;
constexpr int kZeppelinPoints = -35;
// Past this world x a flying airship starts again from the left.
constexpr double kZeppelinWrapX = 2500;
constexpr double kZeppelinCrashY = 240;
// The hit of a round that shows "ZEPPELIN KILLER"; from then on new airships
// wear the second livery.
constexpr int kZeppelinKillerHits = 2;

struct ZeppelinState {
  double x;  // world x in layer 1 of the drawn cell's top-left corner
  double y;
  int layer;
  int dir;      // always +1: it only drifts right
  int variant;  // livery: 0 first (sheet row 0), 1 second (row 2)
  ZeppelinPhase phase;
  int hitPointX;  // where in the cell the hit struck: the smoke comes from there
  int hitPointY;
  ScorePopup popup;
  bool hasParticles;  // the smoke, from a hit until the round ends
  ParticleState particles[kZeppelinParticles];
};

extern ZeppelinState Zeppelins[kZeppelinCount];

extern const PictureList ZeppelinPictures;
extern const SoundList ZeppelinSounds;
// Program start: the airship waiting left of the world, first livery, none hit.
void ZeppelinInit();
// Round start: as at the program start.
void ZeppelinReset();
void ZeppelinUpdate();
void ZeppelinDraw();
// Flying airships only, the last record first.
ShotTest ZeppelinTest(int x, int y);
ShotTaken ZeppelinTryHit(int x, int y);
// Sound stopped, the airship waiting, its points and smoke gone.
void ZeppelinEndRound();
// Airships shot down in this round.
int ZeppelinHitCount();
void ZeppelinDigest(uint32_t& h);
