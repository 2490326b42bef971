// The two church steeples far away. A shot rings the steeple's bell; the
// first shot of a round on each also counts, after which that steeple is no
// longer drawn: the flagged steeple costs 25 points but adds ten seconds to
// the round, the other earns 15. Later shots at a shot steeple's place still
// ring its bell and are taken, without points.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/target.h"
#include "gfx/pictures.h"

constexpr int kChurchSteeples = 2;

struct ChurchState {
  int x;  // world x in layer 1 of the sprite's corner
  int y;
  int layer;
  bool shot;  // 1 once shot in this round
  int cell;   // the cell of its picture and the index of its bell
  int points;
  ScorePopup popup;
};

extern ChurchState Church[kChurchSteeples];

extern const PictureList ChurchPictures;
extern const SoundList ChurchSounds;
void ChurchInit();
void ChurchReset();
void ChurchUpdate();
void ChurchDraw();
// Steeple 0, then steeple 1, whether shot or not; the shot chain's last step.
ShotTest ChurchTest(int x, int y);
ShotTaken ChurchTryHit(int x, int y);
// 1 when that steeple has been shot in this round.
int ChurchIsShot(int index);
// Rings a steeple's bell (the house rings the flagged steeple's).
void ChurchRingBell(int index);
void ChurchDigest(uint32_t& h);
