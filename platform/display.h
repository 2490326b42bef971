// The display: a primary surface with one back buffer, off-screen RGB565
// surfaces with colour-keyed blits, device contexts for GDI-style drawing, and
// presenting the back buffer in a borderless desktop-sized window.
//
// Surfaces can be "lost": when the game window is minimised or hidden every
// surface loses its pixels and every blit, lock, flip or device-context request
// on it reports Result::kLost until SurfaceRestore succeeds (which needs
// the window to be visible again).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

struct Surface;        // an RGB565 picture in memory
struct DeviceContext;  // drawing on a surface with GDI colour conversion
struct Bitmap;         // a decoded bitmap (24-bit colour), from a resource or a file

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// --- Display -------------------------------------------------------------

// Opens the display at 640 × 480: the window must exist (WindowCreate).
// Returns Result::kOk or an error; DisplayClose releases it again.
Result DisplayOpen();
void DisplayClose();
bool DisplayIsOpen();
Surface* DisplayPrimary();
Surface* DisplayBackBuffer();
// Presents the back buffer; Result::kLost while surfaces are lost.
Result DisplayFlip();
// Once after each flip: waits until shortly before the next flip is due, so
// that the next frame reads the input as late as it can and still makes the
// display's next refresh. Returns at once otherwise, under the test clock and
// without a window.
void DisplayWaitForFrame();
// Every surface loses its pixels and reports lost until restored (tests; also
// what happens when the window is minimised).
void DisplayLoseAllSurfaces();
// Live surfaces, the primary surface and back buffer included, and how many
// of them report themselves lost (what a test of the owners' bookkeeping asks).
int DisplaySurfaceCount();
int DisplayLostSurfaceCount();
// Test hook: the next DisplayOpen fails with the given code (0 = no failure).
void DisplayFailNextOpen(Result code);
// Test hook: the next n surface creations fail (out of memory).
void DisplayFailSurfaceCreations(int n);
// Benchmark hook: with false, a flip swaps the buffers but leaves the window
// as it is, so a frame can be timed without the cost of showing it.
void DisplayShowFrames(bool show);
// Benchmark hook: the pixels that fast blits have drawn so far (the areas of
// their source rectangles, keyed or not).
uint64_t DisplayBlittedPixels();
// Test hooks: how often the opaque runs of keyed surfaces have been built,
// and whether a surface's keyed blits copy its opaque runs (true) or test
// every pixel against the key (false).
int DisplayRunBuilds();
bool SurfaceBlitsByRuns(const Surface* s);

// --- Surfaces ------------------------------------------------------------

// Creates an off-screen surface; its pixels start black. None on failure.
Surface* SurfaceCreate(int width, int height);
void SurfaceRelease(Surface* s);
int SurfaceWidth(const Surface* s);
int SurfaceHeight(const Surface* s);
constexpr int kSurfaceBitCount = 16;

bool SurfaceIsLost(const Surface* s);
// Restores a lost surface (pixels black). The primary surface also restores
// its back buffer. Fails with Result::kLost while the window is hidden.
Result SurfaceRestore(Surface* s);

// Source colour key by raw pixel value: pixels with low <= value <= high are
// not copied by a blit that asks for the key.
//
// A keyed surface's fast blits copy its opaque spans row by row without
// looking at the transparent ones. The spans are found when the surface's
// pixels are set (setting the key, restoring, unlocking, releasing a device
// context it was drawn on) and no later: a surface that is drawn on after a
// blit has used it (the back buffer, a scratch picture) tests every pixel
// against the key until it is restored or keyed again.
Result SurfaceSetColorKey(Surface* s, uint32_t low, uint32_t high);
bool SurfaceGetColorKey(const Surface* s, uint32_t* low, uint32_t* high);

enum : uint32_t {
  BLTFAST_NOCOLORKEY = 0,
  BLTFAST_SRCCOLORKEY = 1,
  BLTFAST_WAIT = 0x10,
};
// Copies src's rectangle to (x, y) of dst. Never clips: an empty or inverted
// rectangle, or one not wholly inside src or (at x, y) inside dst, fails with
// Result::kInvalidRect and draws nothing.
Result SurfaceBltFast(Surface* dst, int x, int y, Surface* src, const Rect& srcRect, uint32_t flags);

enum : uint32_t {
  BLT_KEYSRC = 0x8000,
  BLT_COLORFILL = 0x400,
  BLT_WAIT = 0x1000000,
};
// Stretching blit; a null rectangle means the whole surface. With
// BLT_COLORFILL, src is ignored and dstRect is filled with the raw pixel value
// fill. Rectangles must lie wholly on their surfaces (Result::kInvalidRect).
Result SurfaceBlt(Surface* dst, const Rect* dstRect, Surface* src, const Rect* srcRect, uint32_t flags,
                  uint32_t fill = 0);

// Direct access to the pixels: pitch in bytes. Fails on a lost surface.
struct LockedSurface {
  uint16_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};
Result SurfaceLock(Surface* s, LockedSurface* out);
Result SurfaceUnlock(Surface* s);

// Converts between colours and raw RGB565 pixels the way GDI does on a 16-bit
// display: writing drops the low bits, reading replicates the high bits, so a
// magenta pixel reads back as exactly 0x00FF00FF.
uint16_t ColorToPixel(ColorRef c);
ColorRef PixelToColor(uint16_t p);

// --- Device contexts -----------------------------------------------------

// A device context of a surface; fails (none, and *result set) when lost.
DeviceContext* SurfaceGetDC(Surface* s, Result* result = nullptr);
void SurfaceReleaseDC(Surface* s, DeviceContext* dc);

// kInvalidColor outside the surface.
ColorRef DcGetPixel(DeviceContext* dc, int x, int y);
ColorRef DcSetPixel(DeviceContext* dc, int x, int y, ColorRef c);
// Fills the rectangle (clipped to the surface) with a solid colour.
void DcFillRect(DeviceContext* dc, const Rect& r, ColorRef c);
// An ellipse inside the bounding box [left, right) × [top, bottom), filled
// with the brush and outlined with a one-pixel pen. Either may be absent.
struct Pen {
  bool visible = true;
  ColorRef color = 0;
};
struct Brush {
  bool visible = true;
  ColorRef color = 0;
};
void DcEllipse(DeviceContext* dc, int left, int top, int right, int bottom, const Pen& pen, const Brush& brush);
// Copies a rectangle of a bitmap stretched onto a rectangle of the surface.
bool DcStretchBitmap(DeviceContext* dc, const Rect& dst, const Bitmap* bmp, const Rect& src);
// Draws a 24-bit bottom-up DIB (rows of B, G, R bytes padded to 4 bytes,
// the last picture row first) stretched from its source rectangle (in picture
// coordinates, top-down) onto the destination rectangle.
bool DcStretchDib24(DeviceContext* dc, const Rect& dst, const uint8_t* bits, int dibWidth, int dibHeight,
                    const Rect& src);

// --- Bitmaps -------------------------------------------------------------

// Decodes a BMP (any depth SDL reads) from memory or a file; none on failure.
Bitmap* BitmapLoadMemory(const void* data, size_t size);
Bitmap* BitmapLoadFile(const char* path);
// From the pictures compiled into the program (type "BITMAP"), by name.
Bitmap* BitmapLoadResource(const char* name);
// Makes a bitmap of 0x00BBGGRR pixels (tests and fixtures).
Bitmap* BitmapCreate(int width, int height, const ColorRef* pixels);
void BitmapFree(Bitmap* b);
int BitmapWidth(const Bitmap* b);
int BitmapHeight(const Bitmap* b);
ColorRef BitmapPixel(const Bitmap* b, int x, int y);

// Test hook: copies the last presented frame (640 × 480 RGB565) out.
bool DisplayReadFrontBuffer(uint16_t* out);
