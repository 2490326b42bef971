// Basic types shared by the platform layer and the game: result codes with the
// values the game compares against, rectangles, colours, points and the
// game's input events.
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

// A point of the game's 640 × 480 picture.
struct Point {
  int x = 0;
  int y = 0;
};

// The player's input and the window's news, as the platform hands them to
// the game.
enum class InputKind {
  kKeyDown,      // key: the key's code
  kKeyUp,        // key: the key's code
  kChar,         // key: a typed character (Latin-1)
  kAltEnter,     // switch between full screen and a window
  kMouseMove,    // point: where the pointer is
  kLeftClick,    // point
  kRightClick,   // point
  kPointerOver,  // the pointer moved over the window
  kActivate,     // active: the game came to the front (true) or went behind
  kClose,        // the player closes the window
  kDestroy,      // the window goes away
  kQuit,         // the loop ends with exitCode
  kPadButton,    // key: a PadButton, while the game asks for a name (no recording notes it)
};

struct InputEvent {
  InputKind kind = InputKind::kMouseMove;
  uint32_t key = 0;
  Point point;
  bool active = false;
  int exitCode = 0;
};

// Key codes: letters and digits are their capital ASCII codes.
constexpr uint32_t kKeyBackspace = 0x08;
constexpr uint32_t kKeyReturn = 0x0D;
constexpr uint32_t kKeyEscape = 0x1B;
constexpr uint32_t kKeySpace = 0x20;
constexpr uint32_t kKeyLeft = 0x25;
constexpr uint32_t kKeyUp = 0x26;
constexpr uint32_t kKeyRight = 0x27;
constexpr uint32_t kKeyDown = 0x28;
constexpr uint32_t kKeyF12 = 0x7B;

// The pad's buttons as the game hears them while it asks for a name: its
// letter picker takes them. Otherwise the pad's buttons arrive as clicks
// and keys.
enum class PadButton : uint32_t {
  kUp,     // the d-pad up
  kDown,   // the d-pad down
  kLeft,   // the d-pad left
  kRight,  // the d-pad right
  kA,      // A or the right trigger
  kB,      // B, X or the left trigger
  kStart,  // Start
};

// Shorthands for making events.
constexpr InputEvent KeyDownEvent(uint32_t key) { return {InputKind::kKeyDown, key, {}, false, 0}; }
constexpr InputEvent CharEvent(uint32_t c) { return {InputKind::kChar, c, {}, false, 0}; }
constexpr InputEvent PointEvent(InputKind kind, int x, int y) { return {kind, 0, {x, y}, false, 0}; }
constexpr InputEvent ActivateEvent(bool active) { return {InputKind::kActivate, 0, {}, active, 0}; }
constexpr InputEvent KindEvent(InputKind kind) { return {kind, 0, {}, false, 0}; }
constexpr InputEvent PadButtonEvent(PadButton b) { return {InputKind::kPadButton, uint32_t(b), {}, false, 0}; }
