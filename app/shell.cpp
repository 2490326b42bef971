#include "app/shell.h"

#include <cstdio>

#include "app/states.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/window.h"

int AppActive = 0;

int InitApplication() {
  AppActive = 0;
  if (!WindowCreate("TALMIREX", GameWindowProc, "ICON")) {
    std::fprintf(stderr, "talmirex: cannot open the game window\n");
    return 0;
  }
  if (DisplayOpen() != DD_OK) return FailDisplayInit();
  return 1;
}

int FailDisplayInit() {
  ReleaseDisplay();
  MessageBox("DirectDraw Init FAILED", "TALMIREX");
  WindowDestroy();
  return 0;
}

void ReleaseDisplay() {
  if (!DisplayIsOpen()) return;
  DisplayClose();
}

void FreeGameData() {}

intptr_t GameWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case WM_ACTIVATEAPP:
      AppActive = int(wParam);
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
      if (StatesHandleMessage(message, wParam, lParam)) return 0;
      break;
  }
  return DefWindowProc(message, wParam, lParam);
}

bool MessageLoopStep(int* exitCode) {
  Message m;
  if (PeekMessage(&m)) {
    if (!GetMessage(&m)) {
      if (exitCode) *exitCode = int(m.wParam);
      return false;
    }
    DispatchMessage(m);
    return true;
  }
  // Nothing waits: run a frame. When no frame was due, wait briefly for input
  // instead of spinning, so an idle title screen does not hold a whole core.
  if (!FrameDispatch() && !ClockIsTest()) WaitMessage(1);
  return true;
}

int RunMessageLoop() {
  int exitCode = 0;
  while (MessageLoopStep(&exitCode)) {
  }
  return exitCode;
}
