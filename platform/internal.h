// Shared between the platform's own files only; the game never includes this.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/types.h"

// The game's one window and whether it shows (window_state.cpp, written by
// the window alone): false while it is minimised or hidden, when surfaces
// cannot be restored.
SDL_Window* PlatformWindow();
void PlatformSetWindow(SDL_Window* window);
bool PlatformWindowVisible();
void PlatformSetWindowVisible(bool visible);
// Called by the window when its renderer must be made again.
void DisplayRendererReset();
// Called by the window when it shows again: the last frame shown, at once.
void DisplayShowAgain();

// The window in the chosen mode (window_mode.cpp); WindowModeReset forgets
// the pointer hold when the window goes.
SDL_Window* WindowModeCreate(const char* title);
void WindowModeReset();

// Showing frames in the window (present_desktop.cpp, present_browser.cpp): PresentOpen chooses how;
// PresentFlip shows a 640 × 480 RGB565 frame; PresentWaitForFrame, once after
// each flip, waits until the next frame should start.
bool PresentOpen(SDL_Window* window);
void PresentClose();
void PresentFlip(const uint16_t* frame);
void PresentWaitForFrame();
// Forgets the renderer and the window without a call to SDL (the display's
// connection is gone).
void PresentAbandon();

// Forgets the renderer without a call to SDL: the display's connection is
// gone and every call on it would fail again.
void DisplayAbandonRenderer();

// --- The input queue (input_queue.cpp), shared by the window, the pad and
// the touch screen: every device's input becomes the game's own events here.

// An input of the player: a recording notes it, then the game takes it.
void InputDeliver(const InputEvent& e);
// An event for the game alone: no recording notes it.
void InputPush(const InputEvent& e);
// Puts the cursor on a game point (clamped to the frame).
void InputSetCursorPoint(int x, int y);
// Which device gave the player's last input.
enum class InputDevice { kMouseOrKeyboard, kPad, kTouch };
void InputNoteDevice(InputDevice device);
InputDevice InputLastDevice();
// The arrows that scroll may be held by the keyboard, the pad and a finger
// at once: the key counts as held while any of them holds it, and the game
// hears the first press and the last release only.
enum class HoldSource { kKeyboard = 0, kPad = 1, kTouch = 2 };
void InputHoldArrow(uint32_t key, HoldSource source, bool down);
// While a recording plays back, the player's pad and fingers are left out too.
bool InputPlayerIgnored();
// A key of the keyboard pressed or let go (an arrow the pad or a finger
// still holds stays held; the game hears every press).
void InputKeyboardKey(uint32_t key, bool down);
// The window's side of the queue: an event the game must hear before any
// other (the window is gone), how many wait, the next one (its point becomes
// the cursor), and the start of a new program.
void InputPushFirst(const InputEvent& e);
int InputWaiting();
bool InputTake(InputEvent* out);
void InputReset();

// The pad (gamepad.cpp): started and stopped with the platform; its SDL
// events; once per pump, after the events, the stick moves the cursor for
// the time that passed and the pad's held arrows are renewed.
void PadStart();
void PadStop();
bool PadTranslate(const SDL_Event& e);
void PadPumpEnd(uint32_t now);
// While the game asks for a name, the pad's buttons go to its letter picker.
void PadSetPickerMode(bool on);

// The touch screen (touch.cpp): its SDL events; once per pump, after the
// events, taps and holds are decided. TouchGuardsMouse: whether a mouse
// button now is one the system made of a touch (dropped).
bool TouchTranslate(const SDL_Event& e);
void TouchPumpEnd(uint32_t now);
bool TouchGuardsMouse(uint32_t now);
void TouchReset();
