// The round opening: ten strips of the landscape rise over the title
// picture, overshoot and settle, one step per 30 ms frame; then the round
// proper begins.
#pragma once

#include "gfx/pictures.h"
#include "platform/display.h"

// 0 while the round opening runs.
extern int RoundOpeningDone;

// Its scratch surface, loaded with the resources: the still landscape is
// composed there before the strips show it.
extern const PictureList RoundOpeningPictures;
// A new round: the strips below the screen, the opening running.
void RoundOpeningReset();
// Program start: no opening running.
void RoundOpeningInit();
void RoundOpeningAdvance();
// The surface on which the still landscape is composed (none before the
// resources loaded), and the strips' drawing of it onto the back buffer.
Surface* RoundOpeningWorld();
void RoundOpeningDraw();
// The strips' positions (pixels of the landscape shown; 480 = at rest).
int RoundOpeningStripPos(int strip);
