// Gamepads: SDL's game controllers, named by SDL's own database of pads (and
// by the file SDL_GAMECONTROLLERCONFIG_FILE names, when it is set), taken
// when they are plugged in and let go when they are pulled out, also while
// the game runs. In the window's pump their input becomes the game's own
// events, as the mouse's and the keyboard's do:
//
//   left stick                 moves the cursor (the crosshair): a dead zone,
//                              fine aim near the centre, from edge to edge in
//                              about 0.6 s at full tilt (stick speed 5)
//   right stick x, d-pad       hold the left and right arrows (scrolling)
//   A, right trigger           a left click at the cursor
//   B, X, left trigger         a right click at the cursor
//   Start                      Escape
//   Back (View)                the key B (the boss key)
//
// While the game asks for a name (WindowTextInputWanted) the buttons arrive
// as kPadButton events for the name's letter picker instead.
#pragma once

#include <cstdint>

// The stick's speed, a setting: 1 (slow) to 10 (fast), 5 as it comes.
constexpr int kStickSpeedMin = 1;
constexpr int kStickSpeedMax = 10;
constexpr int kStickSpeedDefault = 5;
void PadSetStickSpeed(int speed);
// Whether a shot makes the pad rumble (on as it comes).
void PadSetRumble(bool on);

// A short rumble on each shot: on the pad that gave the player's last input,
// when a pad did, the pad can rumble and rumble is on.
void PadRumbleShot();
// Whether a pad gave the player's last input (not the mouse, the keyboard
// or a finger).
bool PadGaveLastInput();
// The pads taken now.
int PadCount();

// The stick's response: the cursor's velocity in pixels per second for a
// stick reading (x and y from −1 to 1, right and down positive) at a stick
// speed. Nothing within the dead zone; beyond it the speed grows with the
// square of the deflection (fine aim near the centre) up to full tilt.
void StickVelocity(double x, double y, int speed, double* vx, double* vy);

// --- Test hooks: virtual pads (SDL's virtual joystick) ----------------------
// A pad's controls, with the values PadTestSet takes: buttons 0 or 1, the
// sticks' axes −1 … 1, the triggers 0 … 1.
enum class PadControl {
  kA,
  kB,
  kX,
  kY,
  kBack,
  kGuide,
  kStart,
  kLeftStickButton,
  kRightStickButton,
  kLeftShoulder,
  kRightShoulder,
  kDpadUp,
  kDpadDown,
  kDpadLeft,
  kDpadRight,
  kLeftX,
  kLeftY,
  kRightX,
  kRightY,
  kLeftTrigger,
  kRightTrigger,
};
// Plugs in a virtual pad (the game takes it at its next pump); a handle, or
// −1 when SDL cannot make one. `rumble`: whether it can rumble.
int PadTestAttach(bool rumble);
// Pulls it out again.
void PadTestDetach(int handle);
void PadTestSet(int handle, PadControl control, double value);
// How many rumbles the game started on it.
int PadTestRumbles(int handle);
