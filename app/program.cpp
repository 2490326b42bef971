#include "app/program.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/input_modes.h"
#include "app/modules.h"
#include "app/pointer_hold.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/states.h"
#include "audio/sound_archive.h"
#include "audio/sound_catalogue.h"
#include "audio/sound_player.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "screens/highscore_table.h"
#include "screens/intro_screens.h"

int InitApplication() {
  SetAppActive(0);
  ModulesConnect();
  // Every start begins at loading with nothing loaded, also a second start
  // in the same process.
  StatesInit();
  // A library that ends the process while the window exists (Xlib when the
  // X server goes away) still lets the sounds and the archive's temporary
  // files go.
  static const bool registered = std::atexit([] {
                                   if (WindowExists()) FreeGameData();
                                 }) == 0;
  (void)registered;
  if (!WindowCreate("TALMIREX", "ICON")) {
    std::fprintf(stderr, "talmirex: cannot open a display: %s\n", PlatformError().c_str());
    return 0;
  }
  if (GameDisplayOpen() != Result::kOk) return FailDisplayInit();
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
      int error = 0;
      FILE* f = FileOpenRegular(found, 0, &error);
      if (f) std::fclose(f);
      const std::string why = f ? "" : ": " + FileErrorText(error);
      std::fprintf(stderr, "talmirex: cannot read the sound archive %s%s\n", found.c_str(), why.c_str());
    } else {
      std::string places;
      for (const std::string& path : looked) places += (places.empty() ? "" : " and ") + path;
      std::fprintf(stderr, "talmirex: cannot find the sound archive: looked for %s\n", places.c_str());
    }
    WindowDestroy();
    return 0;
  }
  IntroScreensCreate();
  if (!LoadPicturesOrFail(IntroScreensPictures)) return 0;
  LoadStartupSounds();
  return 1;
}

void FreeGameData() {
  HighscoreTableSaveAtExit();
  ReleaseAllSounds();
  SoundDeviceRelease();
  SoundArchiveRelease();
}

void ProgramClose() {
  FreeGameData();
  ReleaseDisplay();
  WindowDestroy();
}

void GameInput(const InputEvent& e) {
  switch (e.kind) {
    case InputKind::kActivate:
      SetAppActive(e.active ? 1 : 0);
      break;
    case InputKind::kPointerOver:
      // The game draws its own crosshair; the system cursor never shows.
      CursorHide();
      return;
    case InputKind::kDestroy:
      // Whoever closed the window (the game, the display's failure) may have
      // left the sounds or the display; then the program ends.
      FreeGameData();
      ReleaseDisplay();
      PostQuit(0);
      return;
    case InputKind::kClose:
      if (StatesHandleInput(e)) return;
      ProgramClose();
      return;
    case InputKind::kAltEnter:
      SettingsSwitchDisplayMode();
      return;
    case InputKind::kKeyDown:
      if (e.key == 'M') SettingsMuteKey();
      if (StatesHandleInput(e)) return;
      break;
    default:
      StatesHandleInput(e);
      return;
  }
}

bool MessageLoopStep(int* exitCode) {
  // Late input: after a flip the loop first waits until shortly before the
  // next one is due, and only then reads what the player did, so the frame
  // that acts on it is the next one the display shows.
  DisplayWaitForFrame();
  PointerHoldUpdate();
  InputModesUpdate();
  InputEvent e;
  if (NextEvent(&e)) {
    if (e.kind == InputKind::kQuit) {
      if (exitCode) *exitCode = e.exitCode;
      return false;
    }
    GameInput(e);
    return true;
  }
  // Nothing waits: run a frame. When no frame was due, wait for input until
  // the next one is, instead of spinning, so an idle title screen does not
  // hold a whole core.
  if (!FrameDispatch() && !ClockIsTest()) WaitEvent(FrameDueIn());
  return true;
}

int RunMessageLoop() {
  int exitCode = 0;
  while (MessageLoopStep(&exitCode)) {
  }
  return exitCode;
}
