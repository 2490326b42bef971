// Shared between the platform's own files only; the game never includes this.
#pragma once

#include <SDL.h>

SDL_Window* PlatformWindow();
// False while the window is minimised or hidden: surfaces cannot be restored.
bool PlatformWindowVisible();
// Called by the window when its renderer must be made again.
void DisplayRendererReset();
// Forgets the renderer without a call to SDL: the display's connection is
// gone and every call on it would fail again.
void DisplayAbandonRenderer();
