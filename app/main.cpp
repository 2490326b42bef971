// The program's entry point.
#include "app/options.h"
#include "app/program.h"
#include "app/recording.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  int status = 0;
  // --help and --version end here, as do a bad argument and a recording
  // that cannot be used, each with its line.
  if (!OptionsStart(argc, argv, &status)) return status;
  if (!PlatformInit()) return RecordingFinish(1);
  // A start-up that fails has already said why on stderr (or in a message box).
  if (!InitApplication()) {
    PlatformShutdown();
    return RecordingFinish(1);
  }
  int code = RecordingActive() ? RecordingRunLoop() : RunMessageLoop();
  PlatformShutdown();
  return RecordingFinish(code);
}
