// Basic types shared by the platform layer and the game: result codes with the
// values the game compares against, rectangles, colours and window messages.
#pragma once

#include <cstdint>

// Result of a surface or sound-buffer call (DirectDraw-style HRESULT values).
using HResult = uint32_t;

constexpr HResult DD_OK = 0;
constexpr HResult DDERR_SURFACELOST = 0x887601C2;
constexpr HResult DDERR_WASSTILLDRAWING = 0x8876021C;
constexpr HResult DDERR_INVALIDRECT = 0x88760096;
constexpr HResult DDERR_INVALIDPARAMS = 0x80070057;  // same value as E_INVALIDARG
constexpr HResult DDERR_NOTLOCKED = 0x88760248;
constexpr HResult DDERR_OUTOFMEMORY = 0x8007000E;  // same value as E_OUTOFMEMORY
constexpr HResult DDERR_GENERIC = 0x80004005;      // same value as E_FAIL
constexpr HResult E_FAIL = 0x80004005;
// Sound-buffer results.
constexpr HResult DSERR_INVALIDPARAM = 0x80070057;
constexpr HResult DSERR_BUFFERLOST = 0x88780096;

inline bool Failed(HResult r) { return (r & 0x80000000u) != 0; }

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
