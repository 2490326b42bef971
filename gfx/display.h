// Presenting frames, the blit retry rule, restoring every surface after the
// display was taken away, and the one failure path of start-up and of every
// picture loader.
//
// The display knows no module: the program hands it, once at start-up, the
// steps that restore and release every module's pictures.
#pragma once

#include <cstdint>

#include "platform/display.h"

// Non-zero while the game is the active application (set from
// the activation events by the program's input handler only). Nothing is drawn or
// flipped while it is 0.
extern const int& AppActive;
void SetAppActive(int active);

// The program's steps over every module's pictures.
struct DisplayHooks {
  void (*restoreSheets)();  // RestoreAllSurfaces, after the primary surface
  void (*releaseSheets)();  // before the display closes
};
void DisplaySetHooks(const DisplayHooks& hooks);

// Opens the display for a new start of the program; a failure reported
// before is forgotten.
Result GameDisplayOpen();
// Releases every module's pictures and the display (nothing when closed).
void ReleaseDisplay();
// The common failure path of start-up and of every picture loader: releases
// the display, says "DirectDraw Init FAILED" and closes the window. Only the
// first failure is reported; later loaders that fail with it stay quiet.
// Returns 0.
int FailDisplayInit();

// Flips the back buffer to the screen (only while the game is active).
void PresentFrame();
// Restores the primary surface, then every module's sheets, which reload
// their pictures. 0 on success, else the primary surface's error.
Result RestoreAllSurfaces();

// The blit retry rule: a colour-keyed fast blit onto `target`, repeated while
// the display is still drawing; on a lost surface `onLost` runs (every
// surface restored, or a picture's own restore) and the blit is not repeated.
// Returns Result::kOk when drawn; anything else means the caller gives up for this
// frame.
Result BlitWithRetry(Surface* target, int x, int y, Surface* src, const Rect& srcRect, void (*onLost)() = nullptr);
// The same onto the back buffer, restoring every surface when one was lost.
Result BlitToBackBuffer(int x, int y, Surface* src, const Rect& srcRect);
// The variant of full-screen pictures (and the crosshair): on a lost surface
// it restores the primary surface (if lost) and its own picture through
// `reload`, then gives up.
Result BlitPictureToBackBuffer(int x, int y, Surface* src, const Rect& srcRect, void (*reload)());
