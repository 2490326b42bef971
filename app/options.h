// The command line:
//   talmirex [--fullscreen | --window] [--volume N] [--music-volume N]
//            [--rumble on|off] [--stick-speed N]
//            [--record FILE | --replay FILE] [--verbose]
//   talmirex --help | --version
#pragma once

#include <string>

struct Options {
  int display = -1;      // -1 as the settings say, 1 full screen, 0 a window
  int volume = -1;       // -1 as the settings say, else 0 to 100
  int musicVolume = -1;  // the same for the tunes
  int rumble = -1;       // -1 as the settings say, 1 on, 0 off
  int stickSpeed = -1;   // -1 as the settings say, else 1 to 10
  std::string record;
  std::string replay;
  bool help = false;
  bool version = false;
  bool verbose = false;  // the debug lines on stderr
};

// Reads the arguments (argv[0] is the program). 1 when all are good; 0 with
// *error saying what is wrong with the first bad one.
int OptionsParse(int argc, const char* const* argv, Options* out, std::string* error);
// The text --help prints.
std::string OptionsUsage();
// The text --version prints.
std::string OptionsVersion();

// Everything the command line asks for before the display opens: --help and
// --version print and end (status 0); a bad argument ends with one line on
// stderr (status 2); then the settings are read, --fullscreen or --window,
// the volumes and the pad's settings chosen and remembered, and a recording started (an unusable recording
// file ends with one line, status 1). 1 when the game should start.
int OptionsStart(int argc, const char* const* argv, int* status);
