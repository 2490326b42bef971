// The frame of the program: start-up, the message loop and the teardown.
#pragma once

#include <cstdint>

#include "platform/types.h"

// Opens the window, the display, the sound device and the sound archive,
// loads the intro pictures and the first players. 1 on success, 0 on failure
// (a clear line on stderr already says why).
int InitApplication();
// Runs the message loop until the quit event and returns its exit code.
int RunMessageLoop();
// One turn of the loop: takes one waiting event, or runs one frame when
// none waits. False once the quit event has been taken (*exitCode then set).
bool MessageLoopStep(int* exitCode);

// Teardown of the sounds: every player, the sound device, the archive.
void FreeGameData();
// Closes the program in order: the sounds and the display released, then the
// window closed (the loop then takes kDestroy and posts the quit).
void ProgramClose();

// What the game does with each input event the loop takes.
void GameInput(const InputEvent& e);
