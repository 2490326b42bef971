// The tiny house far away. Its first hit scores 25 points. After the flagged
// steeple has been shot it can be shot again for falling amounts (20, 15, 10,
// 5, 0), each further scoring hit sending up a magic balloon, as long as
// neither the frog nor the other steeple has been shot; after six scoring
// hits it is gone. Every hit plays its sound and marks the house in the
// hidden combination; some ring the flagged steeple's bell.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/target.h"
#include "gfx/pictures.h"

constexpr int kHouseMaxHits = 6;

struct HouseState {
  int x;  // world x in layer 1 of the cell's corner
  int y;
  int layer;
  bool done;  // 1 when it scores no more this round
  int hits;   // scoring hits this round
  // One popup per scoring hit; they run out into the next round.
  ScorePopup popups[kHouseMaxHits];
};

extern HouseState House;

extern const PictureList HousePictures;
extern const SoundList HouseSounds;
void HouseInit();
void HouseReset();
void HouseUpdate();
void HouseDraw();
// Also when the house is no longer drawn.
ShotTest HouseTest(int x, int y);
void HouseHit();
ShotTaken HouseTryHit(int x, int y);
void HouseDigest(uint32_t& h);
