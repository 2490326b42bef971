#include "platform/window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/ending.h"
#include "platform/host.h"
#include "platform/internal.h"
#include "platform/resources.h"

namespace {
struct WindowData {
  bool sdlStarted = false;
  std::string boxText;
  std::string boxCaption;
  int boxCount = 0;
  std::string error;           // why the last display or window call failed
  bool pumpOnRequest = false;  // a replay pumps the window's events itself
  bool textInputWanted = false;
} data;

uint32_t KeyCode(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return uint32_t('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return uint32_t('0' + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_F12:
      return kKeyF12;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyReturn;
    case SDLK_BACKSPACE:
      return kKeyBackspace;
    case SDLK_SPACE:
      return kKeySpace;
    default:
      return 0;
  }
}

// A point of the window to the game's 640 × 480, through the letterbox.
void PointerAt(int x, int y) {
  int w = 0, h = 0;
  WindowSize(&w, &h);
  int gx = x, gy = y;
  if (w > 0 && h > 0) AreaPointToGame(w, h, x, y, &gx, &gy);
  InputSetCursorPoint(gx, gy);
}

// Typed text arrives as UTF-8; the game takes characters of the Latin-1 range.
void PushText(const char* utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    uint32_t cp;
    int len;
    if (*p < 0x80) {
      cp = *p;
      len = 1;
    } else if ((*p & 0xE0) == 0xC0) {
      cp = *p & 0x1F;
      len = 2;
    } else if ((*p & 0xF0) == 0xE0) {
      cp = *p & 0x0F;
      len = 3;
    } else {
      cp = *p & 0x07;
      len = 4;
    }
    int i = 1;
    for (; i < len && (p[i] & 0xC0) == 0x80; ++i) cp = (cp << 6) | (p[i] & 0x3F);
    if (i < len) {
      p += i;
      continue;
    }  // broken sequence: skip it
    p += len;
    if (cp >= 0x20 && cp < 0x100 && cp != 0x7F) InputDeliver(CharEvent(cp));
  }
}

bool IsAltEnter(const SDL_KeyboardEvent& k) {
  return (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT);
}

// The player's own input while a recording plays back: kept from the game.
bool IsPlayerInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      return !IsAltEnter(e.key);
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return true;
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    default:
      return false;
  }
}

// A pointer event of the player at the cursor.
void DeliverAtCursor(InputKind kind) {
  int x, y;
  PointerPosition(&x, &y);
  InputDeliver(PointEvent(kind, x, y));
}

void Translate(const SDL_Event& e) {
  if (InputPlayerIgnored() && IsPlayerInput(e)) return;
  if (TouchTranslate(e) || PadTranslate(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      InputDeliver(KindEvent(InputKind::kClose));
      break;
    case SDL_KEYDOWN: {
      // Alt+Enter switches between full screen and a window: the game
      // decides.
      if (IsAltEnter(e.key)) {
        if (!e.key.repeat) InputPush(KindEvent(InputKind::kAltEnter));
        break;
      }
      const uint32_t key = KeyCode(e.key.keysym.sym);
      if (key == 0) break;
      InputNoteDevice(InputDevice::kMouseOrKeyboard);
      InputKeyboardKey(key, true);
      if (key == kKeyBackspace) InputDeliver(CharEvent(8));
      if (key == kKeyReturn) InputDeliver(CharEvent(13));
      break;
    }
    case SDL_KEYUP: {
      const uint32_t key = KeyCode(e.key.keysym.sym);
      if (key == 0) break;
      InputKeyboardKey(key, false);
      break;
    }
    case SDL_TEXTINPUT:
      InputNoteDevice(InputDevice::kMouseOrKeyboard);
      PushText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      // What the system made of a touch is not the mouse: the finger's own
      // events say it.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      InputNoteDevice(InputDevice::kMouseOrKeyboard);
      PointerAt(e.motion.x, e.motion.y);
      InputPush(KindEvent(InputKind::kPointerOver));
      DeliverAtCursor(InputKind::kMouseMove);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || TouchGuardsMouse(ClockNow())) break;
      InputNoteDevice(InputDevice::kMouseOrKeyboard);
      PointerAt(e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT)
        DeliverAtCursor(InputKind::kLeftClick);
      else if (e.button.button == SDL_BUTTON_RIGHT)
        DeliverAtCursor(InputKind::kRightClick);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          InputDeliver(ActivateEvent(true));
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          InputDeliver(ActivateEvent(false));
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // Another application has the display: the pictures are gone.
          PlatformSetWindowVisible(false);
          DisplayLoseAllSurfaces();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          PlatformSetWindowVisible(true);
          // The window shows the last frame again at once: the game draws
          // nothing while it is not in front, which a window mapped again
          // without a window manager is not.
          DisplayShowAgain();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      DisplayRendererReset();
      break;
    default:
      break;
  }
}

void Pump() {
  if (!data.sdlStarted) return;
  // A page takes its input only in its own turns. Headless (the test
  // programs in a page) nothing waits for the page, and their test runner
  // calls through function pointers, which cannot give the browser a turn
  // (web/web.cmake).
  if (!PlatformHeadless()) HostKeepResponsive();
  // A closing signal is the player's request, as the window's close button
  // is: a recording notes it, a replay knows it was stopped.
  if (EndingRequested()) InputDeliver(KindEvent(InputKind::kClose));
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
  // The stick and the fingers over the time that passed, with this pump's
  // events already taken: the crosshair moves in the frame the stick did.
  const uint32_t now = ClockNow();
  PadPumpEnd(now);
  TouchPumpEnd(now);
}
// The process ends while the window exists: a library ended it (Xlib when
// the X connection broke). The game's teardown runs without the display.
void EndWithoutDisplay() {
  if (!PlatformWindow()) return;
  std::fprintf(stderr, "talmirex: the display went away; the game ends\n");
  DisplayAbandonRenderer();
  PlatformSetWindow(nullptr);
}
}  // namespace

namespace {
bool Set(const char* value) { return value && *value; }

// Why no real display could be opened, in the player's terms.
std::string NoDisplayReason() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!Set(x) && !Set(wayland)) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  std::string reason = "cannot connect to ";
  if (Set(wayland)) reason += std::string("the Wayland display ") + wayland;
  if (Set(wayland) && Set(x)) reason += " or ";
  if (Set(x)) reason += std::string("the X display ") + x;
  return reason;
}

// Starts SDL video on the driver SDL_VIDEODRIVER names, else on the first
// real one that works: SDL's own fallback to its offscreen driver would run
// the game invisibly.
bool OpenVideo() {
  if (Set(std::getenv("SDL_VIDEODRIVER"))) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    data.error = SDL_GetError();
    return false;
  }
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || !std::strcmp(name, "dummy") || !std::strcmp(name, "offscreen") || !std::strcmp(name, "evdev"))
      continue;
    // Without its variable a desktop's driver cannot connect; asking its
    // library anyway only adds lines of its own on stderr.
    if (!std::strcmp(name, "wayland") && !Set(std::getenv("WAYLAND_DISPLAY"))) continue;
    if (!std::strcmp(name, "x11") && !Set(std::getenv("DISPLAY"))) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  data.error = NoDisplayReason();
  return false;
}
}  // namespace

bool PlatformInit() {
  if (data.sdlStarted) return true;
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A touch is the finger's own input, never also a mouse click; the mouse
  // is never also a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  data.error.clear();
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    data.error = SDL_GetError();
  } else if (OpenVideo()) {
    data.sdlStarted = true;
    EndingInstall(EndWithoutDisplay);
    PadStart();
    return true;
  }
  std::fprintf(stderr, "talmirex: cannot open a display: %s\n", data.error.c_str());
  SDL_Quit();
  return false;
}

std::string PlatformError() { return data.error; }

void PlatformShutdown() {
  if (DisplayIsOpen()) DisplayClose();
  if (PlatformWindow()) SDL_DestroyWindow(PlatformWindow());
  PlatformSetWindow(nullptr);
  InputReset();
  PlatformSetWindowVisible(true);
  data.pumpOnRequest = false;
  data.textInputWanted = false;
  TouchReset();
  if (data.sdlStarted) PadStop();
  WindowModeReset();
  // The boxes shown belong to the program that showed them.
  data.boxText.clear();
  data.boxCaption.clear();
  data.boxCount = 0;
  if (data.sdlStarted) SDL_Quit();
  if (data.sdlStarted) HostProgramEnded();
  data.sdlStarted = false;
}

bool WindowCreate(const char* title, const char* iconName) {
  if (!PlatformInit() || PlatformWindow()) return false;
  PlatformSetWindow(WindowModeCreate(title));
  if (!PlatformWindow()) {
    data.error = SDL_GetError();
    return false;
  }
  PlatformSetWindowVisible(true);
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  if (iconName && ResourceFind(iconName, "ICON", &bytes, &size)) {
    if (SDL_Surface* icon = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes, int(size)), 1)) {
      SDL_SetWindowIcon(PlatformWindow(), icon);
      SDL_FreeSurface(icon);
    }
  }
  CursorHide();
  // Text arrives only while the game asks for a name (WindowTextInputWanted).
  data.textInputWanted = false;
  SDL_StopTextInput();
  // A new window comes to the front: the game hears that it is active.
  InputPush(ActivateEvent(true));
  return true;
}

bool WindowExists() { return PlatformWindow() != nullptr; }

void WindowDestroy() {
  if (!PlatformWindow()) return;
  if (DisplayIsOpen()) DisplayClose();
  WindowTextInputWanted(false);
  SDL_DestroyWindow(PlatformWindow());
  PlatformSetWindow(nullptr);
  WindowModeReset();
  // The game hears it before anything else that waits.
  InputPushFirst(KindEvent(InputKind::kDestroy));
}

bool EventWaiting() {
  if (InputWaiting() == 0 && !data.pumpOnRequest) Pump();
  return InputWaiting() > 0;
}

bool NextEvent(InputEvent* out) { return EventWaiting() && InputTake(out); }

void WaitEvent(int timeoutMs) {
  if (InputWaiting() > 0 || !data.sdlStarted) return;
  if (SDL_WaitEventTimeout(nullptr, timeoutMs)) Pump();
}

void WindowPumpOnRequest(bool onRequest) { data.pumpOnRequest = onRequest; }
void WindowPumpEvents() { Pump(); }

void WindowTextInputWanted(bool wanted) {
  if (wanted == data.textInputWanted) return;
  data.textInputWanted = wanted;
  PadSetPickerMode(wanted);
  if (!data.sdlStarted) return;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
  if (!PlatformHeadless()) HostTextInputWanted(wanted);
}

bool WindowTextInputIsWanted() { return data.textInputWanted; }

void WindowTypeCharacter(uint32_t c) { InputDeliver(CharEvent(c)); }

void CursorHide() {
  if (data.sdlStarted) SDL_ShowCursor(SDL_DISABLE);
}

void ShowMessage(const char* text, const char* caption) {
  data.boxText = text ? text : "";
  data.boxCaption = caption ? caption : "";
  ++data.boxCount;
  std::fprintf(stderr, "%s: %s\n", data.boxCaption.c_str(), data.boxText.c_str());
  if (data.sdlStarted && !PlatformHeadless()) HostShowMessage(data.boxText.c_str(), data.boxCaption.c_str());
}

std::string LastMessageText() { return data.boxText; }
std::string LastMessageCaption() { return data.boxCaption; }
int MessageCount() { return data.boxCount; }
