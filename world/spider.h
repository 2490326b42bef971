// A spider on its thread in the middle distance. It lets itself down in the
// third second of every round and dangles, swinging; a hit sends it
// scurrying up its thread and down again, and while it climbs it cannot be
// hit. With normal shells only its 1st, 3rd and 25th hit of a round score
// (the 25th is the "SPIDER HERO"); with golden shells one hit scores at once
// and drives it away for the rest of the round. Every hit counts towards the
// hidden seeking mode.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/target.h"
#include "gfx/pictures.h"

constexpr int kSpiderHanging = 0;
constexpr int kSpiderClimbing = 1;

struct SpiderState {
  int hangX;  // world x in layer 3 of the hanging cell's corner
  int climbX;
  int hangY;
  int climbY;
  int layer;
  int frame;  // cell of the current sheet, 0 to 24
  int sheet;  // kSpiderHanging or kSpiderClimbing
  bool active;
  bool drivenAway;  // 1 once golden shells drove it off, until the next round
  int hits;         // this round
  int frameTime;
  ScorePopup popup;
};

extern SpiderState Spider;

extern const PictureList SpiderPictures;
extern const SoundList SpiderSounds;
// Program start: an empty record in its round-start state.
void SpiderInit();
// Round start: out of the scene, ready to let itself
// down with the last frames of its climb.
void SpiderReset();
// The round lets it in (1) in its third second. A spider that golden shells
// drove away stays away until the next round, even if it goes in that
// second.
void SpiderSetActive(int value);
int SpiderIsActive();

void SpiderUpdate();
void SpiderDraw();
// The hanging spider only.
ShotTest SpiderTest(int x, int y);
ShotTaken SpiderTryHit(int x, int y);
void SpiderEndRound();
void SpiderDigest(uint32_t& h);
