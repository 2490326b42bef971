// The game's own crosshair: a 32 × 32 picture from the sheet "MOUSE" centred
// on the mouse, drawn on top of everything in the round, the round-over
// screen and the title. Over the title's advert button it shows its second
// picture. It only shows where the mouse is; shots use their click's point.
#pragma once

#include "gfx/pictures.h"
#include "platform/display.h"

constexpr int kCrosshairWidth = 32;
constexpr int kCrosshairHeight = 32;

struct CrosshairState {
  int x = 0;  // the mouse x, clamped to 0 … ScreenWidth
  int y = 0;  // the mouse y, clamped to 0 … ScreenHeight
  int rawX = 0;
  int rawY = 0;
};

extern CrosshairState Crosshair;
// The cell of "MOUSE" drawn: 0 the crosshair, 1 over the advert button.
extern int CrosshairCell;

// "MOUSE", keyed with ColorKey; the program loads it with the other lists.
extern const PictureList CrosshairPictures;
Surface* CrosshairSheet();
// Puts the crosshair at its start: cell 0.
void CrosshairCreate();
// Follows a mouse move (every state).
void CrosshairMove(int mx, int my);
// Draws the crosshair onto the back buffer, cut (not moved) at the screen
// edges. Nothing while the game is inactive.
void CrosshairDraw();
