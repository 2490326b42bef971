// A rowing boat on the lake in the middle distance, a hidden target: only
// golden shells touch it, and it takes three of their hits. The first two
// are counted and pass on to whatever lies behind; the third earns 50
// points, plays the sinking sound and the boat goes down, to stay sunk for
// the rest of the round.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/target.h"
#include "gfx/pictures.h"
#include "platform/display.h"

struct BoatState {
  int x;  // world x in layer 2 of the cell's top-left corner
  int y;
  int frame;  // sinking, 0 (afloat) to 10 (gone)
  int frameTime;
  int layer;
  bool sinking;  // 1 while it goes down
  int points;
  int hits;  // golden-shell hits taken this round
  ScorePopup popup;
};

extern BoatState Boat;

extern const PictureList BoatPictures;
extern const SoundList BoatSounds;
// Program start: an empty record in its round-start state.
void BoatInit();
// Round start: afloat, no hits.
void BoatReset();

void BoatUpdate();
// Onto the back buffer, or onto the round opening's scratch surface.
void BoatDraw(Surface* target);
// 1 when the shot lies on the boat while it is still afloat.
int BoatUnder(int x, int y);
// Only golden shells reach the boat; it takes the shot that sinks it (the
// third), while the first two count and pass on.
ShotTest BoatTest(int x, int y);
// A golden-shell hit on the boat: kShotHits for the third, which sinks it.
ShotTaken BoatHit();
ShotTaken BoatTryHit(int x, int y);
// A sinking boat stops where it is; the sound stops and the points go.
void BoatEndRound();
void BoatDigest(uint32_t& h);
