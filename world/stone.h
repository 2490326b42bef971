// Eight stones scattered on the near ground, at new places every round. A
// shot stone is knocked into the air, tumbles, bounces once and drops out of
// sight for 2 points. Shooting the last one is one of the game's hidden
// rewards (the shot chain then lets balloons loose and turns the shells
// golden), and the time bonus looks at how many have been shot.
//
// The stones also seed the game's random numbers from the clock, when they
// are made at loading and at every round start: each round is a new one.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/target.h"
#include "gfx/pictures.h"
#include "platform/display.h"

enum class StonePhase { kLying = 0, kFlying = 1, kGone = 2 };
constexpr int kStoneCount = 8;

struct StoneState {
  double x;  // world x in layer 3 of the cell's top-left corner
  double y;
  int frame;  // tumbling frame, 0 to 20; 0 is the lying stone
  int layer;
  StonePhase phase;
  ScorePopup popup;
  int frameTime;  // milliseconds since the tumbling (re)started
};

extern StoneState Stones[kStoneCount];

extern const PictureList StonePictures;
extern const SoundList StoneSounds;
// Loading and every round start: seeds the random numbers from the clock and
// scatters the stones anew.
void StoneReset();
// Program start: the records blank, every stone lying; nothing drawn from
// the random numbers.
void StoneInit();

void StoneUpdate();
// Every stone in index order: onto the back buffer, or onto the round
// opening's scratch surface.
void StoneDraw(Surface* target);
// Lying stones only, the last one first. A hit knocks the stone away.
ShotTest StoneTest(int x, int y);
ShotTaken StoneTryHit(int x, int y);
// Stones still lying on the ground.
int StoneCountLying();
void StoneDigest(uint32_t& h);
