// The frame of a round: the round opening that lifts the landscape over the
// title picture, then once per millisecond tick the frame time, scrolling,
// the updates and the drawing of every module in their fixed orders, the
// round clock with its random appearances, the streaks, the HUD and the end
// of the round. Also the swarm of flies over the lake.
#pragma once

#include <cstdint>

#include "gfx/pictures.h"

// TimeLeft at which the time-running-out sound last played; -1 at start.
extern int LastAnnouncedSecond;
// 0 while the round opening runs.
extern int RoundOpeningDone;

// The frame function of STATE_HUNT. Returns 1 when a frame ran.
int HuntFrame();

// The round opening: ten strips of the landscape rise over the title
// picture, overshoot and settle. Its scratch surface is loaded with the
// resources; RoundOpeningReset starts it for a new round.
extern const PictureList RoundOpeningPictures;
void RoundOpeningReset();
// Program start: no opening running, no frame time, no second announced and
// no flies yet; the scratch surface stays with its loader.
void HuntFrameInit();
void RoundOpeningAdvance();
void RoundOpeningDraw();
// The strips' positions (pixels of the landscape shown; 480 = at rest).
int RoundOpeningStripPos(int strip);

// Thirty flies circling over the lake in layer 2; they cannot be shot.
void FlySwarmCreate();
void FlySwarmUpdate();
void FlySwarmDraw();
// Where fly `fly` is on its circle, in degrees (what a test needs to see).
double FlySwarmAngle(int fly);
