// The browser's side of the platform: the page (platform/browser.h, its
// half in web/talmirex.js) owns the canvas, full screen, the pointer lock,
// the notices and the storage.
#include <SDL.h>

#include "platform/browser.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/window.h"

SDL_Window* HostCreateWindow(const char* title, bool) {
  // The page's canvas, 640 × 480: the page scales it and shows it full screen.
  return SDL_CreateWindow(title, 0, 0, ScreenWidth, ScreenHeight, SDL_WINDOW_SHOWN);
}

bool HostIsFullscreen(SDL_Window*) { return BrowserIsFullscreen(); }

void HostSetFullscreen(SDL_Window*, bool fullscreen) { BrowserSetFullscreen(fullscreen); }

void HostHoldPointer(SDL_Window*, bool hold) {
  // Headless (the test programs in a page) there is no canvas to lock to.
  if (!PlatformHeadless()) BrowserHoldPointer(hold);
}

void HostKeepResponsive() { BrowserKeepResponsive(); }

void HostTextInputWanted(bool wanted) { BrowserTextInputWanted(wanted); }

void HostShowMessage(const char* text, const char* caption) { BrowserShowMessage(text, caption); }

void HostProgramEnded() { BrowserProgramEnded(); }

// An fsync is a wait for the page's storage, which the game cannot take
// inside an input handler; the page copies the player's folder to its
// storage after every rename instead (web/talmirex.js).
int HostSyncFile(int) { return 0; }

// A page has no ALSA.
void HostRouteSoundLibraryLines() {}
