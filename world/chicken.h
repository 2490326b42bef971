// The flying chickens, the game's main targets: small, high-scoring ones far
// away (layer 1), medium ones (layer 2) and big, cheap ones close by
// (layer 3). Half fly straight across their layer, half circle a fixed point.
// A hit chicken squawks, tumbles down and shows its points.
#pragma once

#include "audio/sound_catalogue.h"
#include "common/target.h"
#include "gfx/pictures.h"

enum class ChickenPhase { kFlying = 0, kFalling = 1, kInactive = 2 };

struct ChickenState {
  double x;  // world x of the drawn cell's top-left corner, in its layer
  double y;
  int centreX;  // circling: the circle's centre
  int centreY;
  int depth;  // 1, 2 or 3; also the layer
  int dir;    // +1 right (column 0), -1 left (column 1)
  int frame;
  int frameTime;
  ChickenPhase phase;
  bool circling;
  ScorePopup popup;
  double speed;  // straight flight, or falling, in pixels per 40 ms
  double angle;  // circling: the circle angle
  double turnRate;
};

constexpr int kChickenCount = 100;
// Records ChickenSpawn uses unless ComboMode is on.
constexpr int kChickenNormalLimit = 20;
extern ChickenState Chickens[kChickenCount];

extern const PictureList ChickenPictures;
extern const SoundList ChickenSounds;
void ChickenCreate();
void ChickenReset();
// Program start: every record blank, as before ChickenCreate ever ran.
void ChickenInit();
void ChickenUpdate();
// Starts one chicken in a free record, somewhere in or beside the world.
void ChickenSpawn();
// Starts min ... max chickens just outside the visible part of their layers.
void ChickenSpawnWave(int min, int max);
void ChickenDraw(int depth);
// Tests the chickens of one depth, the one drawn on top first.
ShotTest ChickenTest(int x, int y, int depth);
ShotTaken ChickenTryHit(int x, int y, int depth);
void ChickenEndRound();
// Mixes every flying or falling chicken into a digest of the game's state.
void ChickenDigest(uint32_t& h);
