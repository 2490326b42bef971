// When to start a frame so that its picture is ready just before the display
// shows the next one. The loop waits first, then reads the input, updates,
// draws and flips: the input a frame acts on is as fresh as it can be, and
// the picture that shows it reaches the screen at the very next refresh.
//
// Times are milliseconds on any clock that does not go backwards. The pace
// learns two things from the flips: when the next one is due (from the
// refresh period and the flips so far) and how long a frame takes from its
// start to its flip (a slowly decaying maximum, so one slow frame makes the
// next ones start earlier at once, and a run of quick ones brings the start
// back only gradually).
#pragma once

struct FlipPace {
  double periodMs = 1000.0 / 60;
  // The flips return when the display has taken the picture (a present that
  // waits for the refresh): their times are the display's refreshes.
  bool flipsWaitForRefresh = false;
  double nextDueMs = 0;  // when the next flip is due; 0 before the first
  double lastShownMs = 0;
  double frameMs = 0;  // recent longest time from a frame's start to its flip
};

// Spare time between a frame's expected flip and the refresh it aims at.
constexpr double kFlipMarginMs = 1.0;

// Starts over with a refresh period; nothing is known of the flips yet.
void FlipPaceStart(FlipPace* p, double periodMs, bool flipsWaitForRefresh);
// A frame that started at `startMs` called the flip at `flipMs`, and the flip
// returned at `shownMs`. A start of 0 or less means the frame did not start
// from a wait (its length is not known).
void FlipPaceFlipped(FlipPace* p, double startMs, double flipMs, double shownMs);
// When the next frame should start (read the input, update, draw, flip).
// Before the first flip: at once (0).
double FlipPaceStartAt(const FlipPace* p);
