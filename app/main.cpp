// The program's entry point.
#include "app/program.h"
#include "platform/window.h"

int main() {
  if (!PlatformInit()) return 1;
  // A start-up that fails has already said why on stderr (or in a message box).
  if (!InitApplication()) {
    PlatformShutdown();
    return 1;
  }
  int code = RunMessageLoop();
  PlatformShutdown();
  return code;
}
