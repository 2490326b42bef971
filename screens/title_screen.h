// The title screen: the picture MAINSCREEN with its advert button. Coming
// from the loading screen it arrives in 24 strips that slide in from the
// right, overshoot and bounce back.
#pragma once

#include "gfx/pictures.h"
#include "platform/types.h"

constexpr int kTitleStrips = 24;  // 20 rows each

// The advert button drawn on the title picture; its bounds are exclusive.
constexpr Rect kAdvertButton = {56, 28, 226, 122};
// The button's area as the title uses it (set when the title loads).
extern Rect AdvertButton;
int AdvertButtonContains(int x, int y);

// 1 while the arrival animation runs.
extern int TitleArriving;

// The picture "MAINSCREEN".
extern const PictureList TitleScreenPictures;
// Loading: no arrival running, the advert button in its place.
void TitleScreenCreate();

// Entering the title from the loading screen: the strips wait off the right edge.
void TitleArrivalStart();
// One frame of the arrival (and of the title music's fade-in): 1 while it
// runs, 0 once it is over (the loading pictures are then released).
int TitleArrivalStep();
// The horizontal offset of a strip (0 = in place).
int TitleStripOffset(int strip);
// The title picture on the back buffer: whole, or its strips while arriving
// from the loading screen.
void TitleScreenDraw();

// What a left click on the title leads to.
enum class TitleClick {
  kNothing = 0,  // it ended the arrival or the falling score screen
  kHunt = 1,     // a new round
  kAdvert = 2,   // the advert screen
};
TitleClick TitleScreenClick(int x, int y);
