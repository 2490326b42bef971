// Showing a finished frame in the window, and pacing the flips.
//
// Where the GPU draws, the frame goes through SDL's renderer, whose present
// waits for the display's vertical refresh. Where drawing would be done in
// software anyway (no GPU, a software OpenGL such as the one an X server
// without a screen offers), our code scales the frame straight into the
// window's pixels, which costs a fraction of the renderer's way. Either way
// the frames are paced before they start, not after their flip: the loop
// waits until shortly before the next flip is due (PresentWaitForFrame), and
// only then reads the input, updates, draws and flips, so what a frame shows
// is as fresh as the display allows. The wait also keeps a renderer that
// cannot synchronise from running the game at a thousand frames a second.
#include <SDL.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/flip_pace.h"
#include "platform/internal.h"
#include "platform/window.h"

namespace {
constexpr int kDefaultRefreshRate = 60;
constexpr unsigned kGlRenderer = 0x1F01;  // glGetString(GL_RENDERER)

struct PresentData {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // only one that draws on the GPU
  SDL_Texture* texture = nullptr;
  // The software way: a frame pixel as a window pixel, and for each column
  // of the letterbox the frame column it shows.
  std::vector<uint32_t> pixelOf;
  uint32_t pixelFormat = 0;
  std::vector<int> columnOf;
  uint64_t lastFlip = 0;  // performance counter at the last frame shown
  FlipPace pace;
  bool waitPending = false;  // a frame was flipped and the next has not waited yet
  uint64_t frameStart = 0;   // performance counter when the frame being made started; 0: unknown
} pd;

double Ms(uint64_t counter) { return double(counter) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

// True when the renderer draws on the CPU, itself or through a software OpenGL.
bool DrawsInSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0) return true;
  if ((info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_ACCELERATED)) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return true;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(name, soft)) return true;
  return false;
}

// Whether a graphics device is there for OpenGL to draw on: a render or card
// node of the kernel's display drivers, or NVIDIA's own device. Without one,
// OpenGL could only rasterize in software (the software path's own scaling
// is faster), and merely probing it would map that rasterizer's code, tens of
// megabytes, for the rest of the run.
bool GpuDeviceThere() {
  const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (soft && *soft && std::strcmp(soft, "0") != 0) return false;
  if (access("/dev/nvidiactl", R_OK | W_OK) == 0) return true;
  bool found = false;
  if (DIR* dir = opendir("/dev/dri")) {
    while (dirent* e = readdir(dir)) {
      if (std::strncmp(e->d_name, "renderD", 7) != 0 && std::strncmp(e->d_name, "card", 4) != 0) continue;
      const std::string path = std::string("/dev/dri/") + e->d_name;
      if (access(path.c_str(), R_OK | W_OK) == 0) found = true;
    }
    closedir(dir);
  }
  return found;
}

void DropRenderer() {
  if (pd.texture) SDL_DestroyTexture(pd.texture);
  if (pd.renderer) SDL_DestroyRenderer(pd.renderer);
  pd.texture = nullptr;
  pd.renderer = nullptr;
}

bool MakeGpuRenderer() {
  pd.renderer = SDL_CreateRenderer(pd.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!pd.renderer) return false;
  if (DrawsInSoftware(pd.renderer)) {
    DropRenderer();
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  pd.texture =
      SDL_CreateTexture(pd.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
  if (!pd.texture) DropRenderer();
  return pd.renderer != nullptr;
}

void ShowWithRenderer(const uint16_t* frame) {
  SDL_UpdateTexture(pd.texture, nullptr, frame, ScreenWidth * 2);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(pd.renderer, &w, &h);
  const Rect r = LetterboxRect(w, h);
  const SDL_Rect dst{r.left, r.top, r.right - r.left, r.bottom - r.top};
  SDL_SetRenderDrawColor(pd.renderer, 0, 0, 0, 255);
  SDL_RenderClear(pd.renderer);
  SDL_RenderCopy(pd.renderer, pd.texture, nullptr, &dst);
  SDL_RenderPresent(pd.renderer);
}

// Scales the frame into a 32-bit window surface, nearest pixel: each frame
// row is converted once and copied for the window rows that repeat it.
void ScaleInto32(SDL_Surface* s, const Rect& r, const uint16_t* frame) {
  if (pd.pixelFormat != s->format->format || pd.pixelOf.empty()) {
    pd.pixelOf.resize(65536);
    for (uint32_t p = 0; p < 65536; ++p) {
      const ColorRef c = PixelToColor(uint16_t(p));
      pd.pixelOf[p] = SDL_MapRGB(s->format, Uint8(RedOf(c)), Uint8(GreenOf(c)), Uint8(BlueOf(c)));
    }
    pd.pixelFormat = s->format->format;
  }
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (int(pd.columnOf.size()) != w) {
    pd.columnOf.resize(size_t(w));
    for (int x = 0; x < w; ++x) pd.columnOf[size_t(x)] = int(int64_t(x) * ScreenWidth / w);
  }
  auto* base = static_cast<uint8_t*>(s->pixels);
  const uint32_t* lastRow = nullptr;
  int lastSource = -1;
  for (int y = 0; y < h; ++y) {
    auto* d = reinterpret_cast<uint32_t*>(base + size_t(r.top + y) * size_t(s->pitch)) + r.left;
    const int sy = int(int64_t(y) * ScreenHeight / h);
    if (sy == lastSource) {
      std::memcpy(d, lastRow, size_t(w) * 4);
      continue;
    }
    const uint16_t* src = frame + size_t(sy) * ScreenWidth;
    for (int x = 0; x < w; ++x) d[x] = pd.pixelOf[src[pd.columnOf[size_t(x)]]];
    lastRow = d;
    lastSource = sy;
  }
}

void ShowInWindowSurface(const uint16_t* frame) {
  SDL_Surface* s = SDL_GetWindowSurface(pd.window);
  if (!s) return;
  const Rect r = LetterboxRect(s->w, s->h);
  if (r.right <= r.left || r.bottom <= r.top) return;
  // The black bars around the frame.
  const SDL_Rect bars[4] = {{0, 0, s->w, r.top},
                            {0, r.bottom, s->w, s->h - r.bottom},
                            {0, r.top, r.left, r.bottom - r.top},
                            {r.right, r.top, s->w - r.right, r.bottom - r.top}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(s, &bar, SDL_MapRGB(s->format, 0, 0, 0));
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  if (s->format->BytesPerPixel == 4) {
    ScaleInto32(s, r, frame);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  } else {
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(frame), ScreenWidth, ScreenHeight, 16,
                                                          ScreenWidth * 2, SDL_PIXELFORMAT_RGB565);
    SDL_Rect dst{r.left, r.top, r.right - r.left, r.bottom - r.top};
    if (src) SDL_BlitScaled(src, nullptr, s, &dst);
    SDL_FreeSurface(src);
  }
  SDL_UpdateWindowSurface(pd.window);
}

void Show(const uint16_t* frame) {
  if (pd.renderer)
    ShowWithRenderer(frame);
  else
    ShowInWindowSurface(frame);
}

int RefreshRate() {
  SDL_DisplayMode m{};
  const int display = SDL_GetWindowDisplayIndex(pd.window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &m) != 0 || m.refresh_rate < 20 || m.refresh_rate > 500)
    return kDefaultRefreshRate;
  return m.refresh_rate;
}
}  // namespace

bool PresentOpen(SDL_Window* window) {
  PresentClose();
  if (!window) return false;
  pd.window = window;
  if (!PlatformHeadless() && GpuDeviceThere() && MakeGpuRenderer()) {
    FlipPaceStart(&pd.pace, 1000.0 / RefreshRate(), true);
    return true;
  }
  FlipPaceStart(&pd.pace, 1000.0 / RefreshRate(), false);
  // Scaling in software: our own scaling into X's shared-memory picture
  // beats SDL drawing through OpenGL on the CPU. Other systems keep SDL's
  // choice of how the window's pixels reach the screen.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window)) {
    pd.window = nullptr;
    return false;
  }
  return true;
}

void PresentClose() {
  DropRenderer();
  pd.window = nullptr;
  pd.pixelOf.clear();
  pd.pixelFormat = 0;
  pd.columnOf.clear();
  pd.lastFlip = 0;
  pd.waitPending = false;
  pd.frameStart = 0;
  pd.pace = FlipPace{};
}

void PresentAbandon() {
  pd.texture = nullptr;
  pd.renderer = nullptr;
  pd.window = nullptr;
}

void PresentFlip(const uint16_t* frame) {
  if (!pd.window || !frame) return;
  const uint64_t now = SDL_GetPerformanceCounter();
  if (PlatformHeadless()) {
    Show(frame);
    return;
  }
  const uint64_t period = SDL_GetPerformanceFrequency() / uint64_t(RefreshRate());
  if (ClockIsTest()) {
    // Under the test clock nothing waits. A recording that plays at real
    // speed in a window steps the game more often than the display can
    // refresh: only a frame a refresh period after the last one shown is shown.
    if (pd.lastFlip == 0 || now - pd.lastFlip >= period) {
      Show(frame);
      pd.lastFlip = now;
    }
    return;
  }
  // Without a present that waits, the display's period is all there is to go by.
  if (!pd.pace.flipsWaitForRefresh) pd.pace.periodMs = 1000.0 / double(RefreshRate());
  Show(frame);
  const uint64_t shown = SDL_GetPerformanceCounter();
  FlipPaceFlipped(&pd.pace, pd.frameStart ? Ms(pd.frameStart) : 0, Ms(now), Ms(shown));
  pd.lastFlip = shown;
  pd.waitPending = true;
  pd.frameStart = 0;
}

void PresentWaitForFrame() {
  if (!pd.waitPending) return;
  pd.waitPending = false;
  if (!pd.window || PlatformHeadless() || ClockIsTest()) return;
  const double startAt = FlipPaceStartAt(&pd.pace);
  const double now = Ms(SDL_GetPerformanceCounter());
  // Never longer than two periods, whatever a clock jump may suggest.
  const double wait = std::min(startAt - now, 2 * pd.pace.periodMs);
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
  pd.frameStart = SDL_GetPerformanceCounter();
}
