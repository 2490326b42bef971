// The pointer held inside the window while a round runs, so that pushing
// against the window's edges scrolls the landscape.
#pragma once

// Holds the pointer inside the window while a round runs and the game is
// active; lets it go on every other screen, under the boss key and when the
// window loses the focus. Called once per turn of the message loop.
void PointerHoldUpdate();
// A recording that plays back leaves the player's pointer free.
void PointerHoldAllow(int allow);
