// Presenting frames, the blit retry rule, and restoring every surface after
// the display was taken away; plus the two debug-output helpers.
#pragma once

#include <cstdint>

#include "platform/display.h"

// Flips the back buffer to the screen (only while the game is active).
void PresentFrame();
// Restores the primary surface, then every module's sheets, which reload
// their pictures. 0 on success, else the primary surface's error.
HResult RestoreAllSurfaces();

// Fast blit onto the back buffer with the source colour key, wrapped in the
// retry rule: retries while the display is still drawing, restores every
// surface when one was lost (without repeating the blit). Returns DD_OK when
// drawn; anything else means the caller gives up for this frame.
HResult BlitToBackBuffer(int x, int y, Surface* src, const Rect& srcRect);
// The variant of full-screen pictures: on a lost surface it restores the
// primary surface (if lost) and its own picture through `reload`, then gives up.
HResult BlitPictureToBackBuffer(int x, int y, Surface* src, const Rect& srcRect, void (*reload)());

// Names a DirectDraw result on the debug output ("error = DDERR_...\n").
void LogDirectDrawError(HResult code);
// The name LogDirectDrawError writes, or "default".
const char* DirectDrawErrorName(HResult code);
// printf-style debug output, at most 500 characters.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
