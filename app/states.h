// The game's state machine: the current state, its frame function, the
// transitions with their music and pictures, and the routing of keys, typed
// characters and clicks by state.
#pragma once

#include <cstdint>

// GameState, PreviousState and TypedWordMode, which the modules read.
#include "app/frame_pace.h"
#include "common/round_state.h"
// How the last round ended: 0 = 1500 points or more, 1 = a new best score
// below that, -1 = otherwise. Chooses the scene of the score screen.
extern int EndingType;

// Start-up: the loading screen comes first, every group is still to load,
// and the round's modules hold what a first start finds in them.
void StatesInit();

// Runs the frame function of the current state. Returns 1 when a frame ran,
// 0 when its time gate said there was nothing to do yet.
int FrameDispatch();
// Milliseconds until the current state's next frame may run (at least 1), so
// the loop can sleep until then unless a message arrives first.
int FrameDueIn();
// Handles the input the states take: keys, typed characters, the mouse.
// Returns 1 when handled (no default handling), 0 otherwise.
int StatesHandleInput(const InputEvent& e);

// The transitions; each records the state it leaves in PreviousState before
// anything else.
void EnterHunt();
void EnterRoundOver();
void EnterBossKey();
void EnterAdvert();
void EnterTitle();
void EnterFarewell();
// Ends the running round: the score goes to the highscore table and the
// score screen starts.
void FinishRound();
