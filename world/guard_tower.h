// A wooden guard tower on a ladder in the middle distance, with a chicken
// looking out of its window: a puzzle in three steps. The window chicken can
// be shot at any time (25 points) and vanishes. After that, and only with
// golden shells, the tower takes hits: two break the ladder, ten more bring
// the whole guardhouse down, each step 25 points with its crash and its
// collapse. The ruin stays until the next round.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/target.h"
#include "gfx/pictures.h"
#include "platform/display.h"

constexpr int kTowerLadderStanding = 0;
constexpr int kTowerLadderBroken = 1;

struct TowerChickenState {
  int x;  // the tower's corner
  int y;
  int layer;
  bool shot;  // 1 once it has been shot, for the rest of the round
  ScorePopup popup;
};

struct GuardTowerState {
  int x;  // world x in layer 2 of the sprite's top-left corner
  int y;
  int frame;  // collapse, 0 (standing) to 9
  int layer;
  int stage;    // kTowerLadderStanding or kTowerLadderBroken
  int hits[2];  // hits counted in each stage
  bool animating;
  int animTime;  // milliseconds since the collapse began
  TowerChickenState windowChicken;
  // The ladder's points and the guardhouse's.
  ScorePopup popups[2];
};

extern GuardTowerState GuardTower;

extern const PictureList GuardTowerPictures;
extern const SoundList GuardTowerSounds;
// Program start: an empty record in its round-start state.
void GuardTowerInit();
// Round start: ladder, window chicken and counts back.
void GuardTowerReset();

void GuardTowerUpdate();
// The tower, its points, then the window chicken: onto the back buffer, or
// onto the round opening's scratch surface.
void GuardTowerDraw(Surface* target);
// The chicken in the window, while it is there.
ShotTest TowerChickenTest(int x, int y);
ShotTaken TowerChickenTryHit(int x, int y);
int TowerChickenIsShot();
// The tower's body by the mask of its stage, while it stands still, and only
// once the window chicken is shot and the shells are golden.
ShotTest GuardTowerTest(int x, int y);
ShotTaken GuardTowerTryHit(int x, int y);
void GuardTowerDigest(uint32_t& h);
