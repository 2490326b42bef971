// The special chicken, the trees' second reward: it nests in the big tree;
// once both crowns are down in a round it now and then rises from its nest,
// looks around and ducks away again, until the round ends. A hit earns 20
// points.
#pragma once

#include <cstdint>

#include "common/target.h"
#include "gfx/pictures.h"

enum class SpecialChickenPhase {
  kShowing = 0,
  kHit = 1,
  kHidden = 2,
  kShot = 3,
};

struct SpecialChickenState {
  int x;  // world x in layer 3 of the cell's corner
  int y;
  int layer;
  int col;  // the cell shown: column 0 (up) … 4 (in the nest)
  int row;  // 0 coming out, 1-3 looking around, 4 hit
  SpecialChickenPhase phase;
  int dir;         // the way col moves, +1 or -1
  int frameCount;  // updates since the chicken was started
  int steps;       // column steps since it was started
  int stepTime;    // milliseconds of play since it was started
  ScorePopup popup;
};

extern SpecialChickenState SpecialChicken;

// The nest's sheet loads with the other pictures at start-up.
extern const PictureList SpecialChickenPictures;
// Program start: there is no special chicken yet.
void SpecialChickenInit();
// Both crowns are down: the chicken moves into its nest, hidden, for the
// rest of the round.
void SpecialChickenStart();
// 1 from its start until the round ends: it is drawn and can be shot.
int SpecialChickenInRound();
// Once it has been started its record lives on and keeps being updated,
// also in later rounds, but it shows and takes shots only in the round in
// which it was started.
void SpecialChickenUpdate();
void SpecialChickenDraw();
// Only while it is up or moving, against the cell shown.
ShotTest SpecialChickenTest(int x, int y);
ShotTaken SpecialChickenTryHit(int x, int y);
void SpecialChickenEndRound();
void SpecialChickenDigest(uint32_t& h);
