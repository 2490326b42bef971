// The hiding chicken: it peeks out beside the big tree's trunk in the middle
// distance (layer 3), rising only while the crosshair keeps away from it and
// ducking as soon as the crosshair comes near. In normal play shots pass
// through it. Only in the seek mode does it stop ducking, stay up for a
// while and become a target: a hit earns 250 points, bursts into feathers
// and lets 19 magic balloons rise, and the chicken stays down for the rest
// of the round.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/particles.h"
#include "common/target.h"
#include "gfx/pictures.h"

enum class HidingChickenPhase {
  kShowing = 0,
  kHit = 1,
  kHidden = 2,
  kShot = 3,
};
constexpr int kHidingChickenFeathers = 30;
// The crosshair this close (screen pixels, across) makes it duck.
constexpr int kHidingChickenShyDistance = 250;

struct HidingChickenState {
  int x;  // world x in layer 3 of the sprite's corner
  int y;
  int layer;
  int phaseTime;  // ms since it came out, turned or was hit
  int frame;
  HidingChickenPhase phase;
  int dir;         // showing: +1 rising, -1 ducking
  int holdFrames;  // frames at the top (seek mode only)
  int holdTime;    // milliseconds at the top (seek mode only)
  // Thrown at the hit; they and the popup run on the popup's clock.
  ParticleState feathers[kHidingChickenFeathers];
  ScorePopup popup;
};

extern HidingChickenState HidingChicken;

extern const PictureList HidingChickenPictures;
extern const SoundList HidingChickenSounds;
// Program start: hidden behind the tree, its feathers ready.
void HidingChickenInit();
// Round start: hidden behind the tree again.
void HidingChickenReset();
// 1 when the crosshair is far enough for the chicken to show (always in
// the seek mode).
int HidingChickenFar();
void HidingChickenUpdate();
void HidingChickenDraw();
// Only in the seek mode and while it shows, against the cell shown.
ShotTest HidingChickenTest(int x, int y);
ShotTaken HidingChickenTryHit(int x, int y);
void HidingChickenDigest(uint32_t& h);
