// The game's input queue and what the input left behind: the keys held, the
// cursor, the device that gave the last input, who watches. Every device
// (the window's mouse and keyboard, the pad, the fingers) hands its input
// in here; the window's pump and NextEvent take it out.
#include <cstring>

#include "platform/display.h"
#include "platform/internal.h"
#include "platform/window.h"

namespace {
constexpr int kQueueSize = 512;

struct QueueData {
  // A fixed ring of waiting events: taking and posting never allocate.
  InputEvent queue[kQueueSize];
  int head = 0;
  int count = 0;
  bool keys[256] = {};
  // Until the mouse first moves the cursor is in the middle, away from the
  // edges that scroll the landscape.
  int cursorX = ScreenWidth / 2;
  int cursorY = ScreenHeight / 2;
  // Record and replay.
  InputObserver observer = nullptr;
  bool ignorePlayer = false;
  // Which devices hold each scrolling arrow (a bit per HoldSource).
  unsigned arrowHolders[256] = {};
  InputDevice lastDevice = InputDevice::kMouseOrKeyboard;
} data;
}  // namespace

void InputPush(const InputEvent& e) {
  // Consecutive mouse moves are merged into the newest, as a busy queue would.
  if (e.kind == InputKind::kMouseMove && data.count > 0) {
    InputEvent& last = data.queue[(data.head + data.count - 1) % kQueueSize];
    if (last.kind == InputKind::kMouseMove) {
      last = e;
      return;
    }
  }
  if (data.count == kQueueSize) return;  // a full queue drops input
  data.queue[(data.head + data.count) % kQueueSize] = e;
  ++data.count;
}

void InputPushFirst(const InputEvent& e) {
  if (data.count == kQueueSize) data.count -= 1;
  data.head = (data.head + kQueueSize - 1) % kQueueSize;
  data.queue[data.head] = e;
  ++data.count;
}

int InputWaiting() { return data.count; }

bool InputTake(InputEvent* out) {
  if (data.count == 0) return false;
  const InputEvent e = data.queue[data.head];
  data.head = (data.head + 1) % kQueueSize;
  --data.count;
  if (e.kind == InputKind::kMouseMove || e.kind == InputKind::kLeftClick || e.kind == InputKind::kRightClick)
    InputSetCursorPoint(e.point.x, e.point.y);
  if (out) *out = e;
  return true;
}

void InputDeliver(const InputEvent& e) {
  if (data.observer) data.observer(e);
  InputPush(e);
}

void InputSetCursorPoint(int x, int y) {
  data.cursorX = x < 0 ? 0 : x >= ScreenWidth ? ScreenWidth - 1 : x;
  data.cursorY = y < 0 ? 0 : y >= ScreenHeight ? ScreenHeight - 1 : y;
}

void InputNoteDevice(InputDevice device) { data.lastDevice = device; }
InputDevice InputLastDevice() { return data.lastDevice; }
bool InputPlayerIgnored() { return data.ignorePlayer; }

void InputHoldArrow(uint32_t key, HoldSource source, bool down) {
  if (key >= 256) return;
  const unsigned before = data.arrowHolders[key];
  const unsigned bit = 1u << int(source);
  data.arrowHolders[key] = down ? before | bit : before & ~bit;
  if ((before == 0) == (data.arrowHolders[key] == 0)) return;
  data.keys[key] = down;
  InputDeliver(down ? KeyDownEvent(key) : InputEvent{InputKind::kKeyUp, key, {}, false, 0});
}

void InputKeyboardKey(uint32_t key, bool down) {
  if (key >= 256) return;
  const unsigned bit = 1u << int(HoldSource::kKeyboard);
  if (down) {
    data.arrowHolders[key] |= bit;
    data.keys[key] = true;
    InputDeliver(KeyDownEvent(key));
    return;
  }
  // An arrow the pad or a finger still holds stays held.
  data.arrowHolders[key] &= ~bit;
  if (data.arrowHolders[key] != 0) return;
  data.keys[key] = false;
  InputDeliver({InputKind::kKeyUp, key, {}, false, 0});
}

void InputReset() {
  data.head = data.count = 0;
  std::memset(data.keys, 0, sizeof data.keys);
  data.cursorX = ScreenWidth / 2;
  data.cursorY = ScreenHeight / 2;
  data.observer = nullptr;
  data.ignorePlayer = false;
  std::memset(data.arrowHolders, 0, sizeof data.arrowHolders);
  data.lastDevice = InputDevice::kMouseOrKeyboard;
}

void PostEvent(const InputEvent& e) { InputPush(e); }

void PostQuit(int exitCode) { InputPush({InputKind::kQuit, 0, {}, false, exitCode}); }

void WindowObserveInput(InputObserver observer) { data.observer = observer; }
void WindowIgnorePlayerInput(bool ignore) { data.ignorePlayer = ignore; }

bool KeyHeld(uint32_t key) { return key < 256 && data.keys[key]; }

void PointerPosition(int* x, int* y) {
  if (x) *x = data.cursorX;
  if (y) *y = data.cursorY;
}

void InputSetKey(uint32_t key, bool down) {
  if (key < 256) data.keys[key] = down;
}

void InputSetCursor(int x, int y) { InputSetCursorPoint(x, y); }
