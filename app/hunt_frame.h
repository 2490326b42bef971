// The frame of a round: the round opening that lifts the landscape over the
// title picture, then once per millisecond tick the frame time, scrolling,
// the updates and the drawing of every module in their fixed orders, the
// round clock with its random appearances, the streaks, the HUD and the end
// of the round.
#pragma once

// The frame function of STATE_HUNT. Returns 1 when a frame ran.
int HuntFrame();
// Program start: no frame time, no opening running and no flies yet; the
// opening's scratch surface stays with its loader. `finishRound` is the state
// machine's end of a round, which the frame calls when the clock runs out.
void HuntFrameInit(void (*finishRound)());
