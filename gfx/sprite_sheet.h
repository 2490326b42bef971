// Sprite sheets: 8-bit bitmap resources turned into off-screen 16-bit
// surfaces with magenta as their source colour key, and the pixel read that
// every pixel-exact hit test is built on.
#pragma once

#include <cstdint>

#include "platform/display.h"

// The transparent colour of every sheet and picture.
constexpr ColorRef ColorKey = 0x00FF00FF;

// Loads the bitmap resource `name` (or, when the program has no such
// resource, a file of exactly that name in the working folder) into a new
// surface. width and height 0 keep the bitmap's own size; other values
// stretch it. None when neither exists or the surface cannot be made.
Surface* LoadBitmapSheet(const char* name, int width, int height);
// Draws the bitmap `name` into an existing sheet again, after its surface
// was lost and restored. Result::kOk or an error.
Result ReloadBitmapSheet(Surface* surface, const char* name);
// Stretches the rectangle (x, y, dx, dy) of a bitmap onto the whole surface;
// dx or dy 0 means the bitmap's own width or height. The result of getting
// the surface's device context, Result::kFailed when either is missing.
Result CopyBitmapToSurface(Surface* surface, const Bitmap* bitmap, int x, int y, int dx, int dy);
// The raw pixel value `color` has in the surface's own format, found by
// writing it through the device context and reading the memory back; pixel
// (0, 0) keeps its colour. 0xFFFFFFFF when the surface cannot be locked (a
// 16-bit blit then treats white as transparent).
uint32_t MatchColor(Surface* surface, ColorRef color);
// Makes `color` the surface's transparent colour for colour-keyed blits.
Result SetSheetColorKey(Surface* surface, ColorRef color);
// The colour the device context reports for pixel (x, y): magenta pixels read
// as exactly ColorKey. kInvalidColor outside the sheet or while it is lost.
ColorRef SheetPixel(Surface* surface, int x, int y);
// The hit-test question asked of SheetPixel: 1 when (x, y) is a readable pixel
// that is not ColorKey. An unreadable pixel (a lost sheet, outside the sheet)
// counts as transparent, so a sheet that cannot be seen cannot be hit.
int SheetPixelIsOpaque(Surface* surface, int x, int y);
