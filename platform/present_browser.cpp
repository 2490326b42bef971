// Showing frames in the browser: the 640 × 480 frame goes onto the page's
// canvas of the same size, which the page scales to its window with the
// shape kept. After a flip the loop's next step first waits for the
// browser's next refresh (PresentWaitForFrame), which is where the game gives
// the browser its turn and how flips are paced; the input is read after it.
// On SDL's dummy driver (tests in the browser) frames are kept, not shown.

#include <SDL.h>

#include <vector>

#include "platform/browser.h"
#include "platform/display.h"
#include "platform/internal.h"
#include "platform/window.h"

namespace {
struct PresentData {
  SDL_Window* window = nullptr;
  std::vector<uint32_t> pixelOf;  // a frame pixel as a canvas pixel
  std::vector<uint32_t> canvas;   // the frame as the canvas takes it
  bool waitPending = false;       // a frame was shown since the last wait
} pd;

void MakeTables() {
  pd.pixelOf.resize(65536);
  for (uint32_t p = 0; p < 65536; ++p) {
    const ColorRef c = PixelToColor(uint16_t(p));
    // Bytes R, G, B, A in memory, as the canvas's image data has them.
    pd.pixelOf[p] = uint32_t(RedOf(c)) | uint32_t(GreenOf(c)) << 8 | uint32_t(BlueOf(c)) << 16 | 0xFF000000u;
  }
  pd.canvas.assign(size_t(ScreenWidth) * ScreenHeight, 0xFF000000u);
}
}  // namespace

bool PresentOpen(SDL_Window* window) {
  PresentClose();
  if (!window) return false;
  pd.window = window;
  if (!PlatformHeadless()) MakeTables();
  return true;
}

void PresentClose() {
  pd.window = nullptr;
  pd.waitPending = false;
  pd.pixelOf.clear();
  pd.canvas.clear();
}

void PresentAbandon() { pd.window = nullptr; }

void PresentFlip(const uint16_t* frame) {
  if (!pd.window || !frame || PlatformHeadless()) return;
  uint32_t* out = pd.canvas.data();
  const uint32_t* table = pd.pixelOf.data();
  for (size_t i = 0; i < size_t(ScreenWidth) * ScreenHeight; ++i) out[i] = table[frame[i]];
  BrowserShowFrame(out);
  pd.waitPending = true;
}

void PresentWaitForFrame() {
  if (!pd.waitPending) return;
  pd.waitPending = false;
  BrowserWaitForRefresh();
}
