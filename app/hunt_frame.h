// The frame of a round: the round opening that lifts the landscape over the
// title picture, then once per millisecond tick the frame time, scrolling,
// the updates and the drawing of every module in their fixed orders, the
// round clock with its random appearances, the streaks, the HUD and the end
// of the round.
#pragma once

// What a call of the round's frame did: nothing yet (its time has not come),
// a frame, or the frame in which the clock ran out; the caller then ends the
// round.
enum class HuntFrameResult { kWaiting, kFrame, kRoundOver };

// The frame function of STATE_HUNT.
HuntFrameResult HuntFrame();
// Program start: no frame time, no opening running and no flies yet; the
// opening's scratch surface stays with its loader.
void HuntFrameInit();
