// The frame of the program: start-up, the message loop and the teardown.
#pragma once

#include <cstdint>

#include "platform/types.h"

// Opens the window, the display, the sound device and the sound archive,
// loads the intro pictures and the first players. 1 on success, 0 on failure
// (a clear line on stderr already says why).
int InitApplication();
// Runs the message loop until WM_QUIT and returns its exit code.
int RunMessageLoop();
// One turn of the loop: takes one waiting message, or runs one frame when
// none waits. False once WM_QUIT has been taken (*exitCode then set).
bool MessageLoopStep(int* exitCode);

// Teardown of the sounds: every player, the sound device, the archive.
void FreeGameData();

// The window procedure of the game's window.
intptr_t GameWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
