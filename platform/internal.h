// Shared between the platform's own files only; the game never includes this.
#pragma once

#include <SDL.h>

// The game's one window and whether it shows (window_state.cpp, written by
// the window alone): false while it is minimised or hidden, when surfaces
// cannot be restored.
SDL_Window* PlatformWindow();
void PlatformSetWindow(SDL_Window* window);
bool PlatformWindowVisible();
void PlatformSetWindowVisible(bool visible);
// Called by the window when its renderer must be made again.
void DisplayRendererReset();
// Called by the window when it shows again: the last frame shown, at once.
void DisplayShowAgain();

// The window in the chosen mode (window_mode.cpp); WindowModeReset forgets
// the pointer hold when the window goes.
SDL_Window* WindowModeCreate(const char* title);
void WindowModeReset();

// Showing frames in the window (present.cpp): PresentOpen chooses how;
// PresentFlip shows a 640 × 480 RGB565 frame; PresentWaitForFrame, once after
// each flip, waits until the next frame should start.
bool PresentOpen(SDL_Window* window);
void PresentClose();
void PresentFlip(const uint16_t* frame);
void PresentWaitForFrame();
// Forgets the renderer and the window without a call to SDL (the display's
// connection is gone).
void PresentAbandon();

// Forgets the renderer without a call to SDL: the display's connection is
// gone and every call on it would fail again.
void DisplayAbandonRenderer();
