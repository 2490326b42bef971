// The scarecrow in the middle distance: a wooden cross dressed with seven
// pieces (two hands, two legs, a body, a pumpkin head and a top hat). Each
// piece shot off jumps up, hangs and drops away, scoring its own points; the
// head takes the hat with it while the hat is still on. When the last piece
// goes, a scarecrow undressed in order (hands, legs, body, head, hat)
// releases 23 magic balloons, any other order a wave of chickens.
//
// The module also owns the rain of pumpkin heads over the score screen
// after a round of 1500 points or more.
#pragma once

#include <cstdint>

#include "common/target.h"
#include "gfx/pictures.h"

enum class PieceState { kOn = 0, kOff = 1, kGone = 2 };
constexpr int kScarecrowPieces = 7;
constexpr int kScarecrowHead = 5;
constexpr int kScarecrowHat = 6;
constexpr int kPumpkinRainCount = 20;

// A piece of the scarecrow, or a pumpkin head of the rain.
struct ScarecrowPieceState {
  double x;  // offset from the cross's corner; the screen position for rain
  double y;
  int cell;
  PieceState state;  // a rain head: 0 falling, 2 gone
  int layer;
  // The popup's age is the piece's clock: it counts from 0 once the piece is
  // shot off (-1 before), twice per update while the popup lives.
  ScorePopup popup;
  // The fall's own clock in steps of 40 ms: it runs twice as fast for as
  // long as the popup lives at 40 ms frames, so the fall looks the same
  // whatever the frames take.
  int fallTime;  // milliseconds since the piece was shot off
  double fallClock;
  bool visible;
  int points;
  bool rain;
  int speed;  // rain: pixels per 40 ms
};

struct ScarecrowState {
  ScarecrowPieceState pieces[kScarecrowPieces];
  int x;
  int y;
  int layer;
  bool inOrder;  // 1 while every hit took the first piece still on
};

extern ScarecrowState Scarecrow;
extern ScarecrowPieceState PumpkinRain[kPumpkinRainCount];

extern const PictureList ScarecrowPictures;
void ScarecrowInit();
void ScarecrowReset();
void ScarecrowUpdate();
void ScarecrowDraw();
// A piece still on; the cross itself never takes a shot.
ShotTest ScarecrowTest(int x, int y);
ShotTaken ScarecrowTryHit(int x, int y);
void ScarecrowDigest(uint32_t& h);

// The rain of the score screen: up to `count` more heads start falling.
void PumpkinRainStart(int count);
void PumpkinRainUpdate();
void PumpkinRainDraw();
void PumpkinRainClear();
