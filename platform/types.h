// Basic types shared by the platform layer and the game: result codes with the
// values the game compares against, rectangles, colours and window messages.
#pragma once

#include <cstdint>

// What a surface or sound-buffer call gives back. The values are those of
// the DirectDraw and DirectSound results the game was written against (the
// debug output names them so), but only the platform speaks of them as such.
enum class Result : uint32_t {
  kOk = 0,
  kLost = 0x887601C2,          // the surface lost its memory: restore it
  kStillDrawing = 0x8876021C,  // the blitter is busy: try again
  kInvalidRect = 0x88760096,   // a rectangle not wholly on its surface
  kInvalidParams = 0x80070057,
  kNotLocked = 0x88760248,
  kOutOfMemory = 0x8007000E,
  kFailed = 0x80004005,
  kBufferLost = 0x88780096,  // a sound buffer lost its memory
};

inline bool Failed(Result r) { return (uint32_t(r) & 0x80000000u) != 0; }

// A rectangle with exclusive right and bottom edges.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A colour as 0x00BBGGRR: red in the low byte.
using ColorRef = uint32_t;
constexpr ColorRef kInvalidColor = 0xFFFFFFFF;
constexpr ColorRef Rgb(int r, int g, int b) {
  return uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16);
}
constexpr int RedOf(ColorRef c) { return int(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return int((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return int((c >> 16) & 0xFF); }

// Window messages delivered to the game's window procedure.
enum : uint32_t {
  WM_DESTROY = 0x0002,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETCURSOR = 0x0020,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,  // a key pressed with Alt held (Alt+Enter)
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
};

// Virtual-key codes; letters and digits are their capital ASCII codes.
enum : uint32_t {
  VK_BACK = 0x08,
  VK_RETURN = 0x0D,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_F12 = 0x7B,
};

struct Message {
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Mouse coordinates travel in lParam: x in the low word, y in the high word.
constexpr intptr_t MakeMouseParam(int x, int y) {
  return intptr_t((uint32_t(x) & 0xFFFF) | ((uint32_t(y) & 0xFFFF) << 16));
}
constexpr int MouseX(intptr_t lParam) { return int(uint32_t(lParam) & 0xFFFF); }
constexpr int MouseY(intptr_t lParam) { return int((uint32_t(lParam) >> 16) & 0xFFFF); }
