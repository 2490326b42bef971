// JPEG pictures: the large pictures kept under the resource type "JPG" (the
// far world layers and every full-screen picture), decoded with libjpeg into
// off-screen 16-bit surfaces. The owner sets the colour key.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display.h"

// Decodes the "JPG" resource `name` into a new surface of the picture's size.
// preferVideoMemory is 0 only for the intro pictures; every surface of the
// platform lives in the same memory, so it changes nothing here. None when
// the resource is missing or not a picture, or the surface cannot be made.
Surface* LoadJpegPicture(const char* name, int preferVideoMemory);
// Draws the picture `name` into an existing surface again, after it was lost
// and restored. Result::kOk, or an error when the picture cannot be had or the
// surface cannot be drawn on.
Result ReloadJpegPicture(Surface* surface, const char* name);
// Decodes a JPEG file into width × height pixels of red, green and blue bytes,
// rows top to bottom, no padding; greyscale pictures come out grey. None for
// a missing, empty or broken file (width and height are then 0). A damaged
// but decodable picture decodes, with one warning line on stderr.
std::unique_ptr<uint8_t[]> ReadJpegFile(const char* path, int* width, int* height);
