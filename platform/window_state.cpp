/*
 * Keeps the window pointer and its visibility flag for the rest of the platform code, without
 * creating or destroying the window itself.
 */
#include <cstring>

#include "platform/internal.h"
#include "platform/window.h"

namespace {
SDL_Window* window = nullptr;
bool visible = true;
}  // namespace

SDL_Window* PlatformWindow() { return window; }
void PlatformSetWindow(SDL_Window* w) { window = w; }
bool PlatformWindowVisible() { return visible; }
void PlatformSetWindowVisible(bool shown) { visible = shown; }

bool PlatformHeadless() {
  // SDL names no driver until video has started; that counts as headless.
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}
