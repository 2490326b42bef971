// The touch screen (a tablet, a handheld, a phone in the browser): SDL's
// finger events become the game's own input in the window's pump, as the
// mouse's do:
//
//   a tap                      the cursor (the crosshair) goes to the finger
//                              and shoots there: a left click at that point
//   two fingers landing at once  a reload: a right click
//   a tap on the reload area   a reload instead of a shot (the shells)
//   a finger held at the left  holds that arrow (scrolls) while it stays;
//   or right edge              a quick tap there still shoots
//
// A touch is never also a mouse click: the system's own mouse copies of
// touches are left out.
#pragma once

#include "platform/display.h"
#include "platform/types.h"

// Where a finger means more than a shot; the game renews it as its screens
// change.
struct TouchLayout {
  Rect reload;  // a tap here reloads; empty: nowhere
  // The pointer scrolls left of scrollLeft and right of scrollRight, and so
  // does a finger held there (or a little further in: a finger is broad).
  // 0 and ScreenWidth: no scrolling.
  int scrollLeft = 0;
  int scrollRight = ScreenWidth;
};
void TouchSetLayout(const TouchLayout& layout);

// --- Test hooks ---------------------------------------------------------------
// A finger as SDL reports it, taken at the next pump: x and y from 0 to 1
// across the window.
enum class FingerAction { kDown, kMove, kUp };
void TouchTestFinger(FingerAction action, int finger, double x, double y);
// A press of the left mouse button at a window point as the system reports
// it: the mouse's own, or SDL's copy of a touch.
void TouchTestMouseButton(int x, int y, bool copyOfTouch);
