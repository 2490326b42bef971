// Full screen or a window, the letterbox the frame is shown in, and holding
// the pointer inside the window.
#include <SDL.h>

#include "platform/browser.h"
#include "platform/display.h"
#include "platform/internal.h"
#include "platform/window.h"

namespace {
constexpr int kMinimumScaleDivisor = 2;  // a window may shrink to 320 × 240

struct ModeData {
  bool startFullscreen = true;
  bool held = false;
} mode;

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
}  // namespace

SDL_Window* WindowModeCreate(const char* title) {
  if (PlatformHeadless())
    return SDL_CreateWindow(title, 0, 0, ScreenWidth, ScreenHeight, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
#ifdef __EMSCRIPTEN__
  // The page's canvas, 640 × 480: the page scales it and shows it full screen.
  mode.held = false;
  return SDL_CreateWindow(title, 0, 0, ScreenWidth, ScreenHeight, SDL_WINDOW_SHOWN);
#endif
  SDL_Window* w = nullptr;
  if (mode.startFullscreen) {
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
  mode.held = false;
  return w;
}

void WindowModeReset() { mode.held = false; }

void WindowSetStartFullscreen(bool fullscreen) { mode.startFullscreen = fullscreen; }

bool WindowIsFullscreen() {
  SDL_Window* w = PlatformWindow();
  if (!w || PlatformHeadless()) return mode.startFullscreen;
#ifdef __EMSCRIPTEN__
  return BrowserIsFullscreen();
#endif
  return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowSetFullscreen(bool fullscreen) {
  SDL_Window* w = PlatformWindow();
  mode.startFullscreen = fullscreen;
  if (!w || PlatformHeadless() || fullscreen == WindowIsFullscreen()) return;
#ifdef __EMSCRIPTEN__
  return BrowserSetFullscreen(fullscreen);
#endif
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

void WindowSize(int* width, int* height) {
  int w = 0, h = 0;
  if (SDL_Window* window = PlatformWindow()) SDL_GetWindowSize(window, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

void WindowHoldPointer(bool hold) {
  SDL_Window* w = PlatformWindow();
  if (!w || hold == mode.held) return;
  mode.held = hold;
#ifdef __EMSCRIPTEN__
  if (!PlatformHeadless()) return BrowserHoldPointer(hold);
#endif
  SDL_SetWindowGrab(w, hold ? SDL_TRUE : SDL_FALSE);
}

bool WindowPointerHeld() { return mode.held; }

Rect LetterboxRect(int width, int height) {
  if (width <= 0 || height <= 0) return Rect{};
  int w = width, h = height;
  // Whichever side limits the frame fills it; the other is cut to 4:3.
  if (int64_t(width) * ScreenHeight > int64_t(height) * ScreenWidth)
    w = int(int64_t(height) * ScreenWidth / ScreenHeight);
  else
    h = int(int64_t(width) * ScreenHeight / ScreenWidth);
  const int left = (width - w) / 2, top = (height - h) / 2;
  return Rect{left, top, left + w, top + h};
}

void AreaPointToGame(int width, int height, int x, int y, int* gameX, int* gameY) {
  const Rect r = LetterboxRect(width, height);
  const int w = r.right - r.left, h = r.bottom - r.top;
  int gx = 0, gy = 0;
  // The same mapping the picture is drawn with: a window pixel shows the
  // frame pixel it is mapped to here.
  if (w > 0 && h > 0) {
    gx = x < r.left ? 0 : int(int64_t(x - r.left) * ScreenWidth / w);
    gy = y < r.top ? 0 : int(int64_t(y - r.top) * ScreenHeight / h);
  }
  if (gameX) *gameX = gx < 0 ? 0 : gx >= ScreenWidth ? ScreenWidth - 1 : gx;
  if (gameY) *gameY = gy < 0 ? 0 : gy >= ScreenHeight ? ScreenHeight - 1 : gy;
}

int WholeScaleFitting(int width, int height) {
  int scale = 1;
  while (ScreenWidth * (scale + 1) <= width && ScreenHeight * (scale + 1) <= height) ++scale;
  return scale;
}
