// The frog on the near ground: it puffs out its throat over and over and
// croaks now and then. Shot, it cries and jumps away for the rest of the
// round: worth 5 points, or 150 and a flock of balloons for the one who
// shoots it in the first seconds of a round after the flagged steeple and
// every main branch of both trees.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/target.h"
#include "gfx/pictures.h"

constexpr int kFrogSitting = 0;
constexpr int kFrogShot = 2;

struct FrogState {
  double x;  // world x in layer 3 of the cell's corner
  double y;
  int frame;  // the column of the cell
  int frameTime;
  int layer;
  bool jumping;  // 1 while it jumps away
  int points;
  int specialPoints;
  int phase;    // also the row of the cell
  int animDir;  // the throat puffing up (+1) or down (-1)
  ScorePopup popup;
};

extern FrogState Frog;

extern const PictureList FrogPictures;
extern const SoundList FrogSounds;
void FrogInit();
void FrogReset();
void FrogUpdate();
// Onto the back buffer, or onto the round opening's still world.
void FrogDraw(Surface* target);
// Against the cell shown. The frog takes a shot while it sits, and swallows
// one in the instant after its hit (frame still 0).
ShotTest FrogTest(int x, int y);
// The hit of a sitting frog: kShotHits, or kShotSwallowed once it jumps.
ShotTaken FrogHit();
ShotTaken FrogTryHit(int x, int y);
// 1 once the frog has been shot in this round.
int FrogIsShot();
void FrogDigest(uint32_t& h);
