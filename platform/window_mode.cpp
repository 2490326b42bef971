// Full screen or a window, the letterbox the frame is shown in, and holding
// the pointer inside the window.
#include <SDL.h>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/internal.h"
#include "platform/window.h"

namespace {
struct ModeData {
  bool startFullscreen = true;
  bool held = false;
} mode;

}  // namespace

SDL_Window* WindowModeCreate(const char* title) {
  if (PlatformHeadless())
    return SDL_CreateWindow(title, 0, 0, ScreenWidth, ScreenHeight, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
  mode.held = false;
  return HostCreateWindow(title, mode.startFullscreen);
}

void WindowModeReset() { mode.held = false; }

void WindowSetStartFullscreen(bool fullscreen) { mode.startFullscreen = fullscreen; }

bool WindowIsFullscreen() {
  SDL_Window* w = PlatformWindow();
  if (!w || PlatformHeadless()) return mode.startFullscreen;
  return HostIsFullscreen(w);
}

void WindowSetFullscreen(bool fullscreen) {
  SDL_Window* w = PlatformWindow();
  mode.startFullscreen = fullscreen;
  if (!w || PlatformHeadless() || fullscreen == WindowIsFullscreen()) return;
  HostSetFullscreen(w, fullscreen);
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
  HostHoldPointer(w, hold);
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
