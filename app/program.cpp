#include "app/program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/modules.h"
#include "app/settings.h"
#include "app/states.h"
#include "audio/sound_archive.h"
#include "audio/sound_catalogue.h"
#include "audio/sound_player.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "screens/intro_screens.h"

int InitApplication() {
  SetAppActive(0);
  ModulesConnectDisplay();
  // Every start begins at loading with nothing loaded, also a second start
  // in the same process.
  StatesInit();
  if (!WindowCreate("TALMIREX", GameWindowProc, "ICON")) {
    std::fprintf(stderr, "talmirex: cannot open a display: %s\n", PlatformError().c_str());
    return 0;
  }
  if (GameDisplayOpen() != DD_OK) return FailDisplayInit();
  // Without a sound device the game runs silently.
  if (!SoundDeviceCreate()) {
    std::fprintf(stderr, "talmirex: no sound device, playing without sound\n");
    SoundDeviceRelease();
  }
  // The player's volumes; every start begins unmuted.
  SettingsSetMuted(0);
  if (!SoundArchiveOpen()) {
    // Nothing can be heard or played without the archive: say which file was
    // damaged, or every place it was looked for, and end with a failure status.
    std::vector<std::string> looked;
    const std::string found = DataFile("data.dat", &looked);
    if (!found.empty()) {
      std::fprintf(stderr, "talmirex: cannot read the sound archive %s\n", found.c_str());
    } else {
      std::string places;
      for (const std::string& path : looked) places += (places.empty() ? "" : " and ") + path;
      std::fprintf(stderr, "talmirex: cannot find the sound archive: looked for %s\n", places.c_str());
    }
    WindowDestroy();
    return 0;
  }
  if (!IntroScreensLoadSheets()) return 0;  // the loader took the failure path
  LoadStartupSounds();
  return 1;
}

void FreeGameData() {
  ReleaseAllSounds();
  SoundDeviceRelease();
  SoundArchiveRelease();
}

intptr_t GameWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case WM_ACTIVATEAPP:
      SetAppActive(int(wParam));
      break;
    case WM_SETCURSOR:
      // The game draws its own crosshair; the system cursor never shows.
      CursorHide();
      return 1;
    case WM_DESTROY:
      FreeGameData();
      ReleaseDisplay();
      PostQuitMessage(0);
      break;
    default:
      if (SettingsHandleMessage(message, wParam)) return 0;
      if (StatesHandleMessage(message, wParam, lParam)) return 0;
      break;
  }
  return DefWindowProc(message, wParam, lParam);
}

bool MessageLoopStep(int* exitCode) {
  PointerHoldUpdate();
  Message m;
  if (PeekMessage(&m)) {
    if (!GetMessage(&m)) {
      if (exitCode) *exitCode = int(m.wParam);
      return false;
    }
    DispatchMessage(m);
    return true;
  }
  // Nothing waits: run a frame. When no frame was due, wait for input until
  // the next one is, instead of spinning, so an idle title screen does not
  // hold a whole core.
  if (!FrameDispatch() && !ClockIsTest()) WaitMessage(FrameDueIn());
  return true;
}

int RunMessageLoop() {
  int exitCode = 0;
  while (MessageLoopStep(&exitCode)) {
  }
  return exitCode;
}
