// The sizes a picture of the game can have. A damaged or foreign picture may
// declare any width and height in its header; the loaders look at them before
// any decoder sees the data and refuse what no picture of the game needs, so
// a few hundred bytes can never make the game ask for gigabytes.
#pragma once

#include <cstddef>

// The widest and the tallest picture of the game (the far world layers, the
// font's sheet of the Latin-1 letters).
constexpr int kLargestPictureWidth = 1800;
constexpr int kLargestPictureHeight = 3350;

constexpr bool PictureSizeAcceptable(long long width, long long height) {
  return width > 0 && height > 0 && width <= kLargestPictureWidth && height <= kLargestPictureHeight;
}

// The width and height a BMP declares in its file and info headers (a
// top-down bitmap's negative height counted as its size). False when the
// bytes do not begin with a BMP header.
bool BmpDeclaredSize(const void* data, size_t size, long long* width, long long* height);
// Whether the BMP's header declares a size the game can use.
bool BmpHeaderAcceptable(const void* data, size_t size);
