// The game window and its input. SDL events become the game's input events
// (keys by their codes, typed characters, mouse moves and clicks in 640 × 480
// game coordinates, activation, closing) in one queue, which the game's loop
// empties with NextEvent and hands on to the game itself. Tests can post
// events of their own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

// Starts SDL events and opens a display: the driver SDL_VIDEODRIVER names,
// else the first real one that works. SDL's dummy and offscreen drivers are
// used only when asked for by name. Without a display it says so in one line
// on stderr ("talmirex: cannot open a display: <reason>") and fails.
// Idempotent; PlatformShutdown ends it.
bool PlatformInit();
void PlatformShutdown();
// True when running on SDL's dummy or offscreen video driver (no display).
bool PlatformHeadless();
// Why the last window or display call failed.
std::string PlatformError();

// Creates the one window titled `title`, showing the icon resource
// `iconName` (type "ICON") if it exists: full screen or a window as
// WindowSetStartFullscreen chose. It is shown at once: an activation (the
// game in front) is queued, as for a window that comes to the front.
// Returns false on failure (PlatformError says why).
bool WindowCreate(const char* title, const char* iconName);
bool WindowExists();
// Closes the window; the game hears it as kDestroy, the next event it takes.
void WindowDestroy();

// Takes the next waiting event (the OS's events are moved into the queue
// first when it is empty); false when none waits. A pointer event moves the
// cursor the game reads (PointerPosition) as it is taken. The end of the
// program arrives as kQuit, with its exit code.
bool NextEvent(InputEvent* out);
// Whether an event waits, without taking it.
bool EventWaiting();
void PostEvent(const InputEvent& e);
void PostQuit(int exitCode);
// Waits until an event arrives or timeoutMs passes (moves OS events into the queue).
void WaitEvent(int timeoutMs);

// --- Full screen or a window -----------------------------------------------
// Full screen is a borderless window the size of the desktop. A window is
// resizable and starts at the largest whole multiple of 640 × 480 that fits
// the desktop. Both show the frame scaled with its aspect kept, letterboxed,
// and the mouse reaches the game in 640 × 480 coordinates. Alt+Enter arrives
// as kAltEnter; the game decides what it does.

// The mode the window is created in (full screen unless told otherwise).
void WindowSetStartFullscreen(bool fullscreen);
bool WindowIsFullscreen();
void WindowSetFullscreen(bool fullscreen);
// The window's size in screen pixels (0 × 0 without a window).
void WindowSize(int* width, int* height);
// Holds the pointer inside the window, or lets it go. The hold lasts only
// while the window has the focus.
void WindowHoldPointer(bool hold);
bool WindowPointerHeld();

// The rectangle the 640 × 480 frame fills in an area of width × height:
// scaled as large as fits with its aspect kept, centred, the rest black.
Rect LetterboxRect(int width, int height);
// A point of such an area in game coordinates, clamped to the frame.
void AreaPointToGame(int width, int height, int x, int y, int* gameX, int* gameY);
// The largest whole multiple of 640 × 480 that fits width × height (at least 1).
int WholeScaleFitting(int width, int height);

// --- Recording and playing back input ---------------------------------------
// An observer sees every input the window delivers from the player: mouse
// moves and clicks, keys, typed characters, activation and the close request.
using InputObserver = void (*)(const InputEvent& e);
void WindowObserveInput(InputObserver observer);
// While set, the player's mouse, keys and the window's focus changes do not
// reach the game (a recording plays back); Alt+Enter and closing still work.
void WindowIgnorePlayerInput(bool ignore);
// While set, OS events reach the message queue only through WindowPumpEvents,
// so recording and playing back take them at fixed points of each step.
void WindowPumpOnRequest(bool onRequest);
void WindowPumpEvents();

// --- Asking for a name ------------------------------------------------------
// The game asks for a name (true) or no longer does (false). Typed text
// reaches the game only while it asks (natively SDL's text input runs only
// then, so an on-screen keyboard shows when it is wanted); the pad's buttons
// go to the name's letter picker (kPadButton events) instead of being clicks
// and keys; in the browser the page hears it through its hook
// TalmirexPage.textInputWanted(true|false), when the page has one.
void WindowTextInputWanted(bool wanted);
bool WindowTextInputIsWanted();
// Hands the game a typed character as the keyboard does (a recording notes
// it): the letters the name's picker chose.
void WindowTypeCharacter(uint32_t c);

// Whether the key with this code is held down now.
bool KeyHeld(uint32_t key);
// The cursor in game coordinates.
void PointerPosition(int* x, int* y);
// The system cursor is never shown over the window.
void CursorHide();

// Test hooks: held keys and the cursor position as the game will read them.
void InputSetKey(uint32_t key, bool down);
void InputSetCursor(int x, int y);

// A message box with an OK button. On a display it is shown and waits;
// headless it is only recorded and printed on stderr.
void ShowMessage(const char* text, const char* caption);
// The last message box's text and caption ("" when none) and a count.
std::string LastMessageText();
std::string LastMessageCaption();
int MessageCount();
