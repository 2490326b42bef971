// The platform's surfaces from the inside, shared by the display, its device
// contexts and the bitmaps; the game never includes this.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

struct Surface;
struct DeviceContext {
  Surface* surface = nullptr;
};

// Opaque pixels [begin, end) of one row of a keyed surface.
struct OpaqueRun {
  uint16_t begin;
  uint16_t end;
};

struct Surface {
  DeviceContext dc;  // handed out by SurfaceGetDC, so drawing never allocates
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;
  bool lost = false;
  bool hasKey = false;
  uint32_t keyLow = 0;
  uint32_t keyHigh = 0;
  bool locked = false;
  // A keyed surface keeps the opaque runs of its rows, so that a keyed blit
  // copies opaque spans whole and passes over transparent ones unseen. The
  // runs of row y are runs[rowRuns[y]] up to runs[rowRuns[y + 1]]; they are
  // built when the pixels are set (key, restore, unlock, device context
  // released after drawing) and dropped by any other write.
  std::vector<OpaqueRun> runs;
  std::vector<uint32_t> rowRuns;
  bool runsValid = false;
  // Pixels changed through a device context or a lock, runs not yet rebuilt.
  bool pixelsChanged = false;
  // Set once a blit has read or drawn on the surface: from then on a write
  // drops the runs for good instead of rebuilding them, so a picture drawn
  // on while the game runs (the back buffer, a scratch picture) keeps the
  // plain keyed copy and nothing is rebuilt frame after frame. A restore or
  // a new key starts the surface afresh.
  bool inUse = false;
};

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<ColorRef> pixels;  // top-down rows
};

// The pixels are being changed through a device context or a lock: the runs
// no longer hold until the change is finished.
void PixelsChanging(Surface* s);
// A device context was released or a lock undone: a surface no blit has
// touched yet gets its runs again.
void PixelsSet(Surface* s);
