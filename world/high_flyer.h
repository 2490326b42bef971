// The high flyer, the trees' first reward: a bandaged chicken that tumbles
// down from above a tree when its crown breaks off. It is only a picture and
// cannot be shot.
#pragma once

#include <cstdint>

#include "gfx/pictures.h"

struct HighFlyerState {
  double x;  // world x in layer 3 of the picture's corner
  double y;
  int layer;
  bool idle;  // 1 = not shown, 0 = falling
};

extern HighFlyerState HighFlyer;

extern const PictureList HighFlyerPictures;
void HighFlyerInit();
// Falls from (x, y) of layer 3 (a broken tree's crown), starting again when
// it was already falling.
void HighFlyerStart(double x, double y);
void HighFlyerUpdate();
void HighFlyerDraw();
void HighFlyerDigest(uint32_t& h);
