// The big chickens: seven huge chickens that rise from behind the ground in
// the middle distance, stare at the player, and sink away again; usually at
// most two are up at once. A hit makes one collapse for 25 points. The 25th
// magic balloon of a round sets off a burst of them, and either hidden mode
// (the typed word or the combination) lets up to five come up, much more
// often.
#pragma once

#include <cstdint>

#include "common/target.h"
#include "gfx/pictures.h"

enum class BigChickenPhase { kShowing = 0, kHit = 1, kHidden = 2 };
constexpr int kBigChickenCount = 7;

struct BigChickenState {
  int x;  // world x in layer 3 of the reference point
  int y;  // always 180
  int layer;
  int frame;
  int phaseTime;  // ms since the phase or the direction began
  BigChickenPhase phase;
  bool rising;     // showing: 1 rising, 0 sinking
  int holdFrames;  // frames on the top frame
  int holdTime;    // milliseconds on the top frame
  ScorePopup popup;
};

extern BigChickenState BigChickens[kBigChickenCount];

extern const PictureList BigChickenPictures;
void BigChickenCreate();
// Record 0 opens both sounds, the others clone them, so all seven can sound
// at once. Without either sound the big chickens are silent.
void BigChickenLoadSounds();
void BigChickenReleaseSounds();
// Program start: every chicken hidden, the usual chance and limit. A round
// start leaves them as they are, so a burst carries over into the next round.
void BigChickenInit();
void BigChickenUpdate();
void BigChickenDraw();
// Showing chickens only, the last record first, against the cell shown.
ShotTest BigChickenTest(int x, int y);
ShotTaken BigChickenTryHit(int x, int y);
void BigChickenEndRound();
// The 25th balloon's burst: chickens pop up often until `limit` more have
// come up.
void BigChickenBurst(int limit);
// The chance (1 in this many per 40 ms) and the limit in force.
int BigChickenSpawnChance();
int BigChickenMaxShowing();
void BigChickenDigest(uint32_t& h);
