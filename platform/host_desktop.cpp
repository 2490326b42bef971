// The desktop's side of the platform: SDL's own window, full screen on the
// desktop, a grabbed pointer, the system's message box, fsync, and ALSA's
// complaints sent to the debug channel.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/debug.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/internal.h"
#include "platform/window.h"

namespace {
constexpr int kMinimumScaleDivisor = 2;  // a window may shrink to 320 × 240

// The window's size for a desktop: the largest whole multiple of the frame.
void WindowedSize(int display, int* w, int* h) {
  SDL_Rect usable{0, 0, ScreenWidth, ScreenHeight};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
  const int scale = WholeScaleFitting(usable.w, usable.h);
  *w = ScreenWidth * scale;
  *h = ScreenHeight * scale;
}

int WindowDisplay(SDL_Window* w) {
  const int display = w ? SDL_GetWindowDisplayIndex(w) : 0;
  return display < 0 ? 0 : display;
}

// ALSA's library writes its own complaints (no card, no configuration for
// one) straight onto stderr, where the player sees them beside the game's
// one line about the missing sound. They are the debug channel's instead.
extern "C" void AlsaLine(const char* file, int line, const char* function, int error, const char* format, ...) {
  if (!DebugEnabled()) return;
  char text[300];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  DebugPrint("ALSA lib %s:%d:(%s) %s%s%s\n", file, line, function, text, error ? ": " : "",
             error ? std::strerror(error < 0 ? -error : error) : "");
}

// The library SDL opens for ALSA, given the game's handler before SDL
// opens it; kept open so that the handler stays. Without ALSA, nothing.
void RouteAlsa() {
  static bool routed = false;
  if (routed) return;
  routed = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(AlsaLine);
}
}  // namespace

SDL_Window* HostCreateWindow(const char* title, bool fullscreen) {
  SDL_Window* w = nullptr;
  if (fullscreen) {
    // A borderless window covering the whole desktop, then asked to be full
    // screen: with a window manager that hides panels, and without one (a
    // bare X server) the window already has the desktop's size and place.
    SDL_Rect bounds{0, 0, ScreenWidth, ScreenHeight};
    SDL_GetDisplayBounds(0, &bounds);
    w = SDL_CreateWindow(title, bounds.x, bounds.y, bounds.w, bounds.h,
                         SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (w) SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    int width, height;
    WindowedSize(0, &width, &height);
    w = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  }
  if (w) SDL_SetWindowMinimumSize(w, ScreenWidth / kMinimumScaleDivisor, ScreenHeight / kMinimumScaleDivisor);
  return w;
}

bool HostIsFullscreen(SDL_Window* w) { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void HostSetFullscreen(SDL_Window* w, bool fullscreen) {
  const int display = WindowDisplay(w);
  if (fullscreen) {
    SDL_Rect bounds{0, 0, ScreenWidth, ScreenHeight};
    SDL_GetDisplayBounds(display, &bounds);
    SDL_SetWindowBordered(w, SDL_FALSE);
    SDL_SetWindowPosition(w, bounds.x, bounds.y);
    SDL_SetWindowSize(w, bounds.w, bounds.h);
    SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    int width, height;
    WindowedSize(display, &width, &height);
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowResizable(w, SDL_TRUE);
    SDL_SetWindowSize(w, width, height);
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  }
}

void HostHoldPointer(SDL_Window* w, bool hold) { SDL_SetWindowGrab(w, hold ? SDL_TRUE : SDL_FALSE); }

void HostKeepResponsive() {}

void HostTextInputWanted(bool) {}

void HostShowMessage(const char* text, const char* caption) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, PlatformWindow());
}

void HostProgramEnded() {}

int HostSyncFile(int fd) { return fsync(fd); }

void HostRouteSoundLibraryLines() { RouteAlsa(); }
