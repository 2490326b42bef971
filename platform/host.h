// What a desktop and a browser page do differently for the window, the
// files and the sound. Each build compiles one side, chosen by the build
// (host_desktop.cpp or host_browser.cpp, with the other files named
// *_desktop.cpp and *_browser.cpp); the platform's shared files call these
// and hold no branch of their own. The game never includes this.
#pragma once

struct SDL_Window;

// The window: made at the start, full screen or a window, the pointer held
// inside it. A page's canvas is 640 × 480 and the page shows it scaled.
SDL_Window* HostCreateWindow(const char* title, bool fullscreen);
bool HostIsFullscreen(SDL_Window* w);
void HostSetFullscreen(SDL_Window* w, bool fullscreen);
void HostHoldPointer(SDL_Window* w, bool hold);

// Gives the host its turn when the game has not for a while (a page takes
// its input only in its own turns). Nothing on a desktop.
void HostKeepResponsive();
// The game asks for a name, or no longer does (a page may bring up a
// phone's keyboard).
void HostTextInputWanted(bool wanted);
// The one box for a failure.
void HostShowMessage(const char* text, const char* caption);
// The program has ended (its window is gone): a page says so.
void HostProgramEnded();

// Puts a file's written bytes on the disk: 0, or the error. A page copies
// the player's folder to its storage after every rename instead.
int HostSyncFile(int fd);

// Routes what the system's sound library writes on its own to the debug
// channel, before SDL opens it.
void HostRouteSoundLibraryLines();
