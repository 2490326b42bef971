// The small rose in the nearest layer. Shot, it drops out of the picture for
// 10 points; shot in the first seconds of a round it also adds five seconds,
// shot in the last five seconds it is worth 50. It marks the rose in the
// hidden combination, and makes no sound.
#pragma once

#include <cstdint>

#include "common/target.h"
#include "gfx/pictures.h"

enum class RosePhase { kStanding = 0, kFalling = 1, kGone = 2 };

struct RoseState {
  double x;  // world x in layer 4 of the cell's corner
  double y;
  int layer;
  RosePhase phase;
  int points;
  ScorePopup popup;
};

extern RoseState Rose;

extern const PictureList RosePictures;
void RoseInit();
void RoseReset();
void RoseUpdate();
// Onto the back buffer, or onto the round opening's still world.
void RoseDraw(Surface* target);
// A standing rose only.
ShotTest RoseTest(int x, int y);
void RoseHit();
ShotTaken RoseTryHit(int x, int y);
void RoseDigest(uint32_t& h);
