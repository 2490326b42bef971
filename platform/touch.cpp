// The touch screen: fingers turned into the game's own input events.
#include "platform/touch.h"

#include <SDL.h>

#include "platform/clock.h"
#include "platform/internal.h"
#include "platform/window.h"

namespace {
constexpr int kMaxFingers = 10;
// Fingers that land within this time of each other, while all are down,
// are one gesture: two fingers reload. Two taps of one finger, or fingers
// drumming one after the other, are shots.
constexpr uint32_t kTogetherMs = 80;
// A finger at an edge held this long scrolls; one lifted sooner was a tap.
constexpr uint32_t kHoldMs = 200;
// How much further in than the pointer a finger counts as at the edge.
constexpr int kFingerReach = 16;
// A mouse button this soon after a finger is the system's copy of the touch.
constexpr uint32_t kMouseQuietMs = 500;

enum class FingerState {
  kNew,      // down in this pump, not yet decided
  kWaiting,  // at an edge: a tap if lifted soon, else a hold
  kHolding,  // at an edge, scrolling
  kDone,     // it has done what it does; waits to be lifted
};

struct Finger {
  bool down = false;
  SDL_TouchID touch = 0;
  SDL_FingerID id = 0;
  Point at;   // where it went down
  Point now;  // where it is
  uint32_t downAt = 0;
  FingerState state = FingerState::kNew;
  bool paired = false;  // part of a two-finger reload
  uint32_t holds = 0;   // the arrow it holds, or 0
};

struct TouchData {
  Finger fingers[kMaxFingers];
  TouchLayout layout;
  bool touched = false;  // a finger has been down since the start
  uint32_t lastFingerAt = 0;
} data;

bool HasScrolling() { return data.layout.scrollLeft > 0 || data.layout.scrollRight < ScreenWidth; }

// The arrow a finger at this point holds: at the left or right edge.
uint32_t EdgeArrow(const Point& p) {
  if (!HasScrolling()) return 0;
  if (p.x < data.layout.scrollLeft + kFingerReach) return kKeyLeft;
  if (p.x > data.layout.scrollRight - kFingerReach) return kKeyRight;
  return 0;
}

bool InReloadArea(const Point& p) {
  const Rect& r = data.layout.reload;
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A finger's point (0 … 1 across the window) in the game's 640 × 480,
// through the letterbox; a finger on the black bars is at the picture's edge.
Point GamePoint(float fx, float fy) {
  int w = 0, h = 0;
  WindowSize(&w, &h);
  if (w <= 0 || h <= 0) {
    w = ScreenWidth;
    h = ScreenHeight;
  }
  Point p;
  AreaPointToGame(w, h, int(fx * w), int(fy * h), &p.x, &p.y);
  return p;
}

Finger* FingerOf(SDL_TouchID touch, SDL_FingerID id) {
  for (Finger& f : data.fingers)
    if (f.down && f.touch == touch && f.id == id) return &f;
  return nullptr;
}

void Reload() {
  int x = 0, y = 0;
  PointerPosition(&x, &y);
  InputDeliver(PointEvent(InputKind::kRightClick, x, y));
}

// The crosshair goes to the finger and shoots there. A shot at the edge
// leaves the crosshair just inside it, where the pointer does not scroll:
// the view scrolls only while a finger is held there.
void Shoot(const Point& p) {
  InputSetCursorPoint(p.x, p.y);
  InputDeliver(PointEvent(InputKind::kMouseMove, p.x, p.y));
  InputDeliver(PointEvent(InputKind::kLeftClick, p.x, p.y));
  if (!HasScrolling()) return;
  int x = p.x;
  if (x < data.layout.scrollLeft) x = data.layout.scrollLeft;
  if (x > data.layout.scrollRight) x = data.layout.scrollRight;
  if (x == p.x) return;
  InputSetCursorPoint(x, p.y);
  InputDeliver(PointEvent(InputKind::kMouseMove, x, p.y));
}

void RenewHolds() {
  bool left = false, right = false;
  for (const Finger& f : data.fingers) {
    if (!f.down || f.state != FingerState::kHolding) continue;
    left = left || f.holds == kKeyLeft;
    right = right || f.holds == kKeyRight;
  }
  InputHoldArrow(kKeyLeft, HoldSource::kTouch, left);
  InputHoldArrow(kKeyRight, HoldSource::kTouch, right);
}

// The fingers that came down since the last decision, together: with
// another finger down since a moment they are a reload; alone, a finger
// reloads on the reload area, waits at an edge, and shoots anywhere else.
void DecideNewFingers(uint32_t now) {
  int fresh = 0, together = 0;
  Finger* single = nullptr;
  for (Finger& f : data.fingers) {
    if (!f.down) continue;
    if (f.state == FingerState::kNew) {
      ++fresh;
      single = &f;
    } else if (!f.paired && f.state != FingerState::kHolding && now - f.downAt < kTogetherMs) {
      ++together;
    }
  }
  if (fresh == 0) return;
  if (fresh + together >= 2) {
    Reload();
    for (Finger& f : data.fingers) {
      if (!f.down || f.paired || f.state == FingerState::kHolding) continue;
      if (f.state != FingerState::kNew && now - f.downAt >= kTogetherMs) continue;
      f.paired = true;
      f.state = FingerState::kDone;
    }
    return;
  }
  if (InReloadArea(single->at)) {
    Reload();
    single->state = FingerState::kDone;
  } else if (EdgeArrow(single->at)) {
    single->state = FingerState::kWaiting;
  } else {
    Shoot(single->at);
    single->state = FingerState::kDone;
  }
}

void FingerDown(const SDL_TouchFingerEvent& e, uint32_t now) {
  if (FingerOf(e.touchId, e.fingerId)) return;
  for (Finger& f : data.fingers) {
    if (f.down) continue;
    f = Finger();
    f.down = true;
    f.touch = e.touchId;
    f.id = e.fingerId;
    f.at = f.now = GamePoint(e.x, e.y);
    f.downAt = now;
    return;
  }
}

void FingerMove(const SDL_TouchFingerEvent& e) {
  Finger* f = FingerOf(e.touchId, e.fingerId);
  if (!f) return;
  f->now = GamePoint(e.x, e.y);
  if (f->state != FingerState::kHolding) return;
  // Slid along the edge it scrolls on; slid away from it, it stops.
  f->holds = EdgeArrow(f->now);
  if (!f->holds) f->state = FingerState::kDone;
  RenewHolds();
}

void FingerUp(const SDL_TouchFingerEvent& e, uint32_t now) {
  Finger* f = FingerOf(e.touchId, e.fingerId);
  if (!f) return;
  DecideNewFingers(now);
  if (f->state == FingerState::kWaiting && now - f->downAt < kHoldMs) Shoot(f->at);
  const bool held = f->state == FingerState::kHolding;
  *f = Finger();
  if (held) RenewHolds();
}
}  // namespace

void TouchSetLayout(const TouchLayout& layout) { data.layout = layout; }

bool TouchTranslate(const SDL_Event& e) {
  if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERUP && e.type != SDL_FINGERMOTION) return false;
  // SDL's copies of the mouse as a finger are the mouse's.
  if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
  const uint32_t now = ClockNow();
  data.touched = true;
  data.lastFingerAt = now;
  InputNoteDevice(InputDevice::kTouch);
  if (e.type == SDL_FINGERDOWN)
    FingerDown(e.tfinger, now);
  else if (e.type == SDL_FINGERMOTION)
    FingerMove(e.tfinger);
  else
    FingerUp(e.tfinger, now);
  return true;
}

void TouchPumpEnd(uint32_t now) {
  if (InputPlayerIgnored()) return;
  DecideNewFingers(now);
  bool renew = false;
  for (Finger& f : data.fingers) {
    if (!f.down) continue;
    if (f.state == FingerState::kWaiting && now - f.downAt >= kHoldMs) {
      f.holds = EdgeArrow(f.now);
      f.state = f.holds ? FingerState::kHolding : FingerState::kDone;
      renew = true;
    } else if (f.state == FingerState::kHolding && !EdgeArrow(f.now)) {
      // The screen changed under the finger: no more scrolling there.
      f.state = FingerState::kDone;
      renew = true;
    }
  }
  if (renew) RenewHolds();
}

bool TouchGuardsMouse(uint32_t now) {
  if (!data.touched) return false;
  for (const Finger& f : data.fingers)
    if (f.down) return true;
  return now - data.lastFingerAt < kMouseQuietMs;
}

void TouchReset() { data = TouchData(); }

void TouchTestFinger(FingerAction action, int finger, double x, double y) {
  SDL_Event e;
  SDL_zero(e);
  e.type = action == FingerAction::kDown   ? SDL_FINGERDOWN
           : action == FingerAction::kMove ? SDL_FINGERMOTION
                                           : SDL_FINGERUP;
  e.tfinger.timestamp = SDL_GetTicks();
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = float(x);
  e.tfinger.y = float(y);
  e.tfinger.pressure = 1.0f;
  if (SDL_Window* w = PlatformWindow()) e.tfinger.windowID = SDL_GetWindowID(w);
  SDL_PushEvent(&e);
}

void TouchTestMouseButton(int x, int y, bool copyOfTouch) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.timestamp = SDL_GetTicks();
  e.button.which = copyOfTouch ? SDL_TOUCH_MOUSEID : 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  if (SDL_Window* w = PlatformWindow()) e.button.windowID = SDL_GetWindowID(w);
  SDL_PushEvent(&e);
}
