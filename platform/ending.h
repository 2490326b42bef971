// Ending the program from outside the game. Closing the terminal (SIGHUP)
// and the quit key (SIGQUIT) ask the window to close, as SIGINT and SIGTERM
// do through SDL, so the game's teardown runs. A library that ends the
// process by itself (Xlib when the connection to the X server breaks) still
// lets the game tear down everything that does not need the display.
#pragma once

// Installs the signal handlers and the teardown at exit; `atExit` runs when
// the process ends while the window still exists. Only the first call counts.
void EndingInstall(void (*atExit)());
// True once after a closing signal arrived.
bool EndingRequested();
