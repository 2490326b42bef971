/*
 * Reads the declared width and height straight from a BMP's header bytes, checking the length
 * before each read, then holds them against the game's largest picture.
 */
#include "platform/picture_limits.h"

#include <cstdint>

namespace {
// Little-endian fields of the headers.
uint32_t U32(const uint8_t* p) {
  // Each byte is widened before its shift: 0x80 << 24 would not fit an int.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr size_t kFileHeader = 14;    // "BM", file size, reserved, data offset
constexpr uint32_t kCoreHeader = 12;  // the oldest info header: 16-bit sizes
}  // namespace

bool BmpDeclaredSize(const void* data, size_t size, long long* width, long long* height) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (!p || size < kFileHeader + 4 || p[0] != 'B' || p[1] != 'M') return false;
  const uint32_t infoSize = U32(p + kFileHeader);
  const uint8_t* info = p + kFileHeader + 4;
  long long w = 0, h = 0;
  if (infoSize == kCoreHeader) {
    if (size < kFileHeader + kCoreHeader) return false;
    w = U16(info);
    h = U16(info + 2);
  } else {
    // 14 + 12 = 26 bytes end just past the 32-bit height.
    if (infoSize < 16 || size < kFileHeader + 12) return false;
    w = int32_t(U32(info));
    h = int32_t(U32(info + 4));
    // In 64 bits even -2147483648 can be negated. A negative width is passed on as it is, and
    // PictureSizeAcceptable refuses it.
    if (h < 0) h = -h;
  }
  *width = w;
  *height = h;
  return true;
}

bool BmpHeaderAcceptable(const void* data, size_t size) {
  long long w = 0, h = 0;
  return BmpDeclaredSize(data, size, &w, &h) && PictureSizeAcceptable(w, h);
}
