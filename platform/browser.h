// The page's calls (the browser build's files only, *_browser.cpp): what
// the page does for the window, the frame and the loop; the game never
// includes this. The page's half of
// every call is in web/talmirex.js.
#pragma once

#include <cstdint>

// Puts a 640 × 480 frame of 0xAABBGGRR pixels on the page's canvas.
void BrowserShowFrame(const uint32_t* pixels);
// Gives the browser its turn until the display's next refresh (or at most
// a tenth of a second, for a page the browser no longer draws).
void BrowserWaitForRefresh();
// Gives the browser its turn when the game has not done so for a while, so
// that a loop which finds work at every step (a round running in a page
// without the focus) never keeps the page from taking input. Every wait of
// the browser build must be reached from main() through direct calls only
// (web/web.cmake).
void BrowserKeepResponsive();

// Full screen is the page's picture frame shown on the whole screen.
bool BrowserIsFullscreen();
void BrowserSetFullscreen(bool fullscreen);
// Holding the pointer is the browser's pointer lock on the canvas.
void BrowserHoldPointer(bool hold);

// The game asks for a name, or no longer does: the page's hook
// TalmirexPage.textInputWanted(true|false) hears it, when the page has one
// (it may bring up the phone's keyboard).
void BrowserTextInputWanted(bool wanted);

// A message box is a notice in the page.
void BrowserShowMessage(const char* text, const char* caption);
// The program has ended (its window is gone): the page says so.
void BrowserProgramEnded();

// Reads the pictures the page unpacked into the file system (resources/),
// named and typed as the native build compiles them in.
void BrowserRegisterResources();
