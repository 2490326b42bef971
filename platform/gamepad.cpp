// The pads: SDL's game controllers turned into the game's own input events.
#include "platform/gamepad.h"

#include <SDL.h>

#include <cmath>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/internal.h"
#include "platform/window.h"

namespace {
constexpr int kMaxPads = 8;
constexpr double kAxisFull = 32767.0;
// Readings below this part of a full push are the stick resting (worn
// sticks do not come back to the centre).
constexpr double kDeadZone = 0.18;
// Sticks that do not reach their rim in every direction are at full tilt
// from here.
constexpr double kFullTilt = 0.95;
// At full tilt and the middle stick speed the cursor crosses the 640-pixel
// frame (639 steps) in 0.6 s.
constexpr double kFullTiltPixelsPerSecond = 639.0 / 0.6;
// A longer gap between two pumps (the game was held up) moves the cursor no
// further than this.
constexpr uint32_t kLongestStepMs = 100;
// The right stick holds an arrow beyond the first value and lets it go
// below the second, so that a stick held near the threshold does not flicker.
constexpr double kScrollPress = 0.5;
constexpr double kScrollRelease = 0.35;
// The triggers likewise, as buttons.
constexpr double kTriggerPress = 0.5;
constexpr double kTriggerRelease = 0.25;
// The picker's letter runs on while up or down stays pressed.
constexpr uint32_t kRepeatDelayMs = 400;
constexpr uint32_t kRepeatEveryMs = 100;
// A shot: a short knock of both motors.
constexpr uint16_t kRumbleLow = 0x6000;
constexpr uint16_t kRumbleHigh = 0xA000;
constexpr uint32_t kRumbleMs = 90;

struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  double leftX = 0, leftY = 0;  // the left stick, −1 … 1
  bool scrollLeft = false;      // the right stick pushed to a side
  bool scrollRight = false;
  bool dpadLeft = false;
  bool dpadRight = false;
  bool leftTrigger = false;  // pressed as a button
  bool rightTrigger = false;
};

struct PadData {
  bool started = false;
  Pad pads[kMaxPads];
  int speed = kStickSpeedDefault;
  bool rumble = true;
  bool picker = false;
  SDL_JoystickID lastPad = -1;  // the pad that gave the last input
  bool ticking = false;         // lastTick holds the last pump's tick
  uint32_t lastTick = 0;
  // The cursor as the stick moves it, finer than a pixel; `placed` is the
  // pixel the stick last put it on, so that the mouse or a finger moving it
  // since is noticed.
  double cursorX = 0;
  double cursorY = 0;
  int placedX = -1;
  int placedY = -1;
  bool holdLeft = false;
  bool holdRight = false;
  // The picker's button that repeats, and when it does next.
  bool repeating = false;
  PadButton repeatButton = PadButton::kUp;
  uint32_t repeatAt = 0;
} state;

double AxisValue(int16_t v) {
  const double d = v / kAxisFull;
  return d < -1 ? -1 : d > 1 ? 1 : d;
}

Pad* PadOf(SDL_JoystickID id) {
  for (Pad& p : state.pads)
    if (p.controller && p.id == id) return &p;
  return nullptr;
}

void Take(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || PadOf(id)) return;
  for (Pad& p : state.pads) {
    if (p.controller) continue;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    p = Pad();
    p.controller = c;
    p.id = id;
    p.leftX = AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
    p.leftY = AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    return;
  }
}

void LetGo(Pad* p) {
  if (!p) return;
  if (state.lastPad == p->id) state.lastPad = -1;
  SDL_GameControllerClose(p->controller);
  *p = Pad();
}

// The arrows the pads hold now: the d-pad and the right stick, never while
// the picker takes the d-pad.
void RenewHolds() {
  bool left = false, right = false;
  if (!state.picker && !InputPlayerIgnored()) {
    for (const Pad& p : state.pads) {
      if (!p.controller) continue;
      left = left || p.dpadLeft || p.scrollLeft;
      right = right || p.dpadRight || p.scrollRight;
    }
  }
  if (left != state.holdLeft) InputHoldArrow(kKeyLeft, HoldSource::kPad, left);
  if (right != state.holdRight) InputHoldArrow(kKeyRight, HoldSource::kPad, right);
  state.holdLeft = left;
  state.holdRight = right;
}

void NotePad(const Pad& p) {
  state.lastPad = p.id;
  InputNoteDevice(InputDevice::kPad);
}

void Click(InputKind kind) {
  int x = 0, y = 0;
  PointerPosition(&x, &y);
  InputDeliver(PointEvent(kind, x, y));
}

void PickerPress(PadButton b, uint32_t now) {
  InputPush(PadButtonEvent(b));
  if (b == PadButton::kUp || b == PadButton::kDown) {
    state.repeating = true;
    state.repeatButton = b;
    state.repeatAt = now + kRepeatDelayMs;
  }
}

void PickerRelease(PadButton b) {
  if (state.repeating && state.repeatButton == b) state.repeating = false;
}

void Button(Pad* p, int button, bool down) {
  const uint32_t now = ClockNow();
  if (down) NotePad(*p);
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      p->dpadLeft = down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      p->dpadRight = down;
      break;
    default:
      break;
  }
  if (state.picker) {
    PadButton b;
    switch (button) {
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        b = PadButton::kUp;
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        b = PadButton::kDown;
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        b = PadButton::kLeft;
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        b = PadButton::kRight;
        break;
      case SDL_CONTROLLER_BUTTON_A:
        b = PadButton::kA;
        break;
      case SDL_CONTROLLER_BUTTON_B:
      case SDL_CONTROLLER_BUTTON_X:
        b = PadButton::kB;
        break;
      case SDL_CONTROLLER_BUTTON_START:
        b = PadButton::kStart;
        break;
      case SDL_CONTROLLER_BUTTON_BACK:
        // The boss key stays the boss key.
        InputDeliver(down ? KeyDownEvent('B') : InputEvent{InputKind::kKeyUp, 'B', {}, false, 0});
        return;
      default:
        return;
    }
    if (down)
      PickerPress(b, now);
    else
      PickerRelease(b);
    return;
  }
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      if (down) Click(InputKind::kLeftClick);
      break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_X:
      if (down) Click(InputKind::kRightClick);
      break;
    case SDL_CONTROLLER_BUTTON_START:
      InputDeliver(down ? KeyDownEvent(kKeyEscape) : InputEvent{InputKind::kKeyUp, kKeyEscape, {}, false, 0});
      break;
    case SDL_CONTROLLER_BUTTON_BACK:
      InputDeliver(down ? KeyDownEvent('B') : InputEvent{InputKind::kKeyUp, 'B', {}, false, 0});
      break;
    default:
      break;
  }
  RenewHolds();
}

// A trigger is a button: pressed past one value, let go below a lower one.
void Trigger(Pad* p, bool right, double value) {
  bool& pressed = right ? p->rightTrigger : p->leftTrigger;
  if (!pressed && value >= kTriggerPress) {
    pressed = true;
    NotePad(*p);
    if (state.picker)
      PickerPress(right ? PadButton::kA : PadButton::kB, ClockNow());
    else
      Click(right ? InputKind::kLeftClick : InputKind::kRightClick);
  } else if (pressed && value < kTriggerRelease) {
    pressed = false;
  }
}

void Axis(Pad* p, int axis, int16_t raw) {
  const double v = AxisValue(raw);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      p->leftX = v;
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      p->leftY = v;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX: {
      const bool left = v <= -(p->scrollLeft ? kScrollRelease : kScrollPress);
      const bool right = v >= (p->scrollRight ? kScrollRelease : kScrollPress);
      if ((left && !p->scrollLeft) || (right && !p->scrollRight)) NotePad(*p);
      p->scrollLeft = left;
      p->scrollRight = right;
      RenewHolds();
      break;
    }
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      Trigger(p, false, v);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      Trigger(p, true, v);
      break;
    default:
      break;
  }
}

double Deflection(double x, double y) { return std::sqrt(x * x + y * y); }

// The stick moves the cursor for the time since the last pump.
void MoveCursor(uint32_t ms) {
  const Pad* aiming = nullptr;
  double most = 0;
  for (const Pad& p : state.pads) {
    if (!p.controller) continue;
    const double d = Deflection(p.leftX, p.leftY);
    if (d > most) {
      most = d;
      aiming = &p;
    }
  }
  if (!aiming) return;
  double vx = 0, vy = 0;
  StickVelocity(aiming->leftX, aiming->leftY, state.speed, &vx, &vy);
  if (vx == 0 && vy == 0) return;
  NotePad(*aiming);
  int x = 0, y = 0;
  PointerPosition(&x, &y);
  if (x != state.placedX || y != state.placedY) {
    // The mouse or a finger put the cursor here: the stick goes on from it.
    state.cursorX = x;
    state.cursorY = y;
  }
  const double seconds = ms / 1000.0;
  state.cursorX = std::fmin(std::fmax(state.cursorX + vx * seconds, 0.0), ScreenWidth - 1.0);
  state.cursorY = std::fmin(std::fmax(state.cursorY + vy * seconds, 0.0), ScreenHeight - 1.0);
  state.placedX = int(state.cursorX);
  state.placedY = int(state.cursorY);
  if (state.placedX == x && state.placedY == y) return;
  InputSetCursorPoint(state.placedX, state.placedY);
  InputDeliver(PointEvent(InputKind::kMouseMove, state.placedX, state.placedY));
}
}  // namespace

void StickVelocity(double x, double y, int speed, double* vx, double* vy) {
  *vx = *vy = 0;
  const double d = Deflection(x, y);
  if (d <= kDeadZone) return;
  double r = (d - kDeadZone) / (kFullTilt - kDeadZone);
  if (r > 1) r = 1;
  if (speed < kStickSpeedMin) speed = kStickSpeedMin;
  if (speed > kStickSpeedMax) speed = kStickSpeedMax;
  const double pixelsPerSecond = kFullTiltPixelsPerSecond * speed / kStickSpeedDefault * r * r;
  *vx = pixelsPerSecond * x / d;
  *vy = pixelsPerSecond * y / d;
}

void PadSetStickSpeed(int speed) {
  state.speed = speed < kStickSpeedMin ? kStickSpeedMin : speed > kStickSpeedMax ? kStickSpeedMax : speed;
}

void PadSetRumble(bool on) { state.rumble = on; }

void PadRumbleShot() {
  if (!state.rumble || InputLastDevice() != InputDevice::kPad) return;
  const Pad* p = PadOf(state.lastPad);
  if (!p || !SDL_GameControllerHasRumble(p->controller)) return;
  // Each shot knocks anew, also while the last one's knock still runs.
  SDL_GameControllerRumble(p->controller, 0, 0, 0);
  SDL_GameControllerRumble(p->controller, kRumbleLow, kRumbleHigh, kRumbleMs);
}

bool PadGaveLastInput() { return InputLastDevice() == InputDevice::kPad; }

int PadCount() {
  int n = 0;
  for (const Pad& p : state.pads) n += p.controller != nullptr;
  return n;
}

namespace {
// The virtual pads' USB ids (pid.codes' test id), so that a test run can
// leave the machine's own pads out (SDL_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT).
constexpr uint16_t kTestPadVendor = 0x1209;
constexpr uint16_t kTestPadProduct = 0x0001;

struct TestPad {
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickID id = -1;
  int rumbles = 0;
};
TestPad testPads[kMaxPads];

int SDLCALL CountRumble(void* userdata, Uint16 low, Uint16 high) {
  if (low || high) ++static_cast<TestPad*>(userdata)->rumbles;
  return 0;
}

TestPad* TestPadOf(int handle) {
  if (handle < 0 || handle >= kMaxPads || !testPads[handle].joystick) return nullptr;
  return &testPads[handle];
}
}  // namespace

// --- The window's side ------------------------------------------------------------

void PadStart() {
  // Without the pads' subsystem (no joystick support at all) the game plays
  // with the mouse, the keyboard and fingers as before. The pads plugged in
  // already arrive as device events.
  state.started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  state.ticking = false;
  state.placedX = state.placedY = -1;
}

void PadStop() {
  for (Pad& p : state.pads)
    if (p.controller) LetGo(&p);
  for (int handle = 0; handle < kMaxPads; ++handle) PadTestDetach(handle);
  state.lastPad = -1;
  state.holdLeft = state.holdRight = false;
  state.repeating = false;
  state.picker = false;
  state.ticking = false;
  if (state.started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  state.started = false;
}

bool PadTranslate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Take(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // A pad pulled out lets go of what it held, nothing else.
      LetGo(PadOf(e.cdevice.which));
      if (state.repeating && PadCount() == 0) state.repeating = false;
      RenewHolds();
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* p = PadOf(e.cbutton.which)) Button(p, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* p = PadOf(e.caxis.which)) Axis(p, e.caxis.axis, e.caxis.value);
      return true;
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_JOYBATTERYUPDATED:
      return true;  // the pads speak through their game controller events
    default:
      return false;
  }
}

void PadPumpEnd(uint32_t now) {
  const uint32_t ms = state.ticking ? now - state.lastTick : 0;
  state.ticking = true;
  state.lastTick = now;
  if (InputPlayerIgnored()) return;
  MoveCursor(ms < kLongestStepMs ? ms : kLongestStepMs);
  if (state.picker && state.repeating && int32_t(now - state.repeatAt) >= 0) {
    InputPush(PadButtonEvent(state.repeatButton));
    state.repeatAt = now + kRepeatEveryMs;
  }
}

void PadSetPickerMode(bool on) {
  state.picker = on;
  state.repeating = false;
  RenewHolds();
}

// --- Test hooks ---------------------------------------------------------------------

int PadTestAttach(bool rumble) {
  int handle = 0;
  while (handle < kMaxPads && testPads[handle].joystick) ++handle;
  if (handle == kMaxPads) return -1;
  // Headless there is no window with the keyboard's focus, which SDL would
  // otherwise take for a game in the background.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  TestPad& t = testPads[handle];
  t = TestPad();
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "TALMIREX test pad";
  desc.vendor_id = kTestPadVendor;
  desc.product_id = kTestPadProduct;
  desc.userdata = &t;
  if (rumble) desc.Rumble = CountRumble;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return -1;
  t.joystick = SDL_JoystickOpen(index);
  if (!t.joystick) {
    SDL_JoystickDetachVirtual(index);
    return -1;
  }
  t.id = SDL_JoystickInstanceID(t.joystick);
  return handle;
}

void PadTestDetach(int handle) {
  TestPad* t = TestPadOf(handle);
  if (!t) return;
  SDL_JoystickClose(t->joystick);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == t->id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
  *t = TestPad();
}

void PadTestSet(int handle, PadControl control, double value) {
  TestPad* t = TestPadOf(handle);
  if (!t) return;
  const int c = int(control);
  if (control < PadControl::kLeftX) {
    SDL_JoystickSetVirtualButton(t->joystick, c, value != 0 ? SDL_PRESSED : SDL_RELEASED);
    return;
  }
  const int axis = c - int(PadControl::kLeftX);
  double raw = axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT ? -32768.0 + value * 65535.0 : value * 32767.0;
  raw = raw < -32768.0 ? -32768.0 : raw > 32767.0 ? 32767.0 : raw;
  SDL_JoystickSetVirtualAxis(t->joystick, axis, Sint16(std::lround(raw)));
}

int PadTestRumbles(int handle) {
  const TestPad* t = TestPadOf(handle);
  return t ? t->rumbles : 0;
}
