// The game window and its messages. SDL events become window messages for the
// game's window procedure (key down with virtual-key codes, typed characters,
// mouse moves and clicks in 640 × 480 game coordinates, activation), taken
// with a peek/get/dispatch loop. Tests can post messages of their own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

using WindowProc = intptr_t (*)(uint32_t message, uintptr_t wParam, intptr_t lParam);

// Starts SDL video and events. Idempotent; PlatformShutdown ends it.
bool PlatformInit();
void PlatformShutdown();
// True when running on SDL's dummy video driver (no display).
bool PlatformHeadless();

// Creates the one borderless desktop-sized window titled `title`, showing the
// icon resource `iconName` (type "ICON") if it exists. It is shown at once: an
// activation message (WM_ACTIVATEAPP 1) is queued, as for a window that
// comes to the front. Returns false on failure.
bool WindowCreate(const char* title, WindowProc proc, const char* iconName);
bool WindowExists();
// Sends WM_DESTROY to the window procedure (at once) and closes the window.
void WindowDestroy();

// Message queue. PeekMessage looks without taking; GetMessage takes one and
// returns false for WM_QUIT.
bool PeekMessage(Message* out);
bool GetMessage(Message* out);
void DispatchMessage(const Message& m);
void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
void PostQuitMessage(int exitCode);
// Default processing: WM_CLOSE destroys the window; everything else is ignored.
intptr_t DefWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Waits until a message arrives or timeoutMs passes (moves OS events into the queue).
void WaitMessage(int timeoutMs);

// Input state: the high bit (0x8000) is set while the key is held.
int16_t GetAsyncKeyState(uint32_t vk);
// The cursor in game coordinates.
void GetCursorPos(int* x, int* y);
// The system cursor is never shown over the window.
void CursorHide();

// Test hooks: held keys and the cursor position as the game will read them.
void InputSetKey(uint32_t vk, bool down);
void InputSetCursor(int x, int y);

// A message box with an OK button. On a display it is shown and waits;
// headless it is only recorded and printed on stderr.
void MessageBox(const char* text, const char* caption);
// The last message box's text and caption ("" when none) and a count.
std::string LastMessageBoxText();
std::string LastMessageBoxCaption();
int MessageBoxCount();
