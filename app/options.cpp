/*
 * Turns the command line into settings and a decision to start the game or end. OptionsParse walks
 * the arguments and fills an Options without acting on any of them. OptionsStart then either
 * prints the help or version and ends, or loads the stored settings, lays the given values over
 * them and starts a recording or replay. The order matters: the load has to come before the given
 * values, and the display mode is handed on only once both are settled. Both functions return 1 to
 * go on and 0 to stop.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/outside_text.h"
#include "app/recording.h"
#include "app/settings.h"
#include "platform/debug.h"
#include "platform/paths.h"
#include "platform/window.h"

#ifndef TALMIREX_VERSION
// Joined to string literals in OptionsVersion, so a build that defines it must give a quoted
// literal.
#define TALMIREX_VERSION "unknown"
#endif

namespace {
constexpr int kStatusUsage = 2;
constexpr int kStatusFailure = 1;
constexpr const char* kVolumeNeeds = "a number from 0 to 100";

// "--name VALUE" or "--name=VALUE"; advances *i past what it took. `needs`
// says what the value is when it is missing.
bool TakeValue(const char* name, const char* needs, int argc, const char* const* argv, int* i, std::string* value,
               std::string* error, bool* matched) {
  const char* arg = argv[*i];
  const size_t n = std::strlen(name);
  *matched = false;
  // An argument with another name is no error: it gives true with *matched false, and the caller
  // tries its next option. False is kept for a missing value.
  if (std::strncmp(arg, name, n) != 0) return true;
  // The character after the name decides. For "--volume" n is 8: "--volume=70" has '=' there and
  // gives "70", "--volume" ends there and takes the next argument, and "--volumes" has an 's' and
  // is no match.
  if (arg[n] == '=') {
    *matched = true;
    *value = arg + n + 1;
  } else if (arg[n] == '\0') {
    *matched = true;
    // The next argument is taken whatever it looks like, so "--record --verbose" records into a
    // file named --verbose.
    if (*i + 1 >= argc) {
      *error = std::string(name) + " needs " + needs;
      return false;
    }
    *value = argv[++*i];
  } else {
    return true;
  }
  // Catches "--record=" as well as an empty argument after the name. OptionsStart relies on this:
  // an empty record or replay there means the option was not given.
  if (value->empty()) {
    *error = std::string(name) + " needs " + needs;
    return false;
  }
  return true;
}

// "--name VALUE" read by `parse`, which says what the value must be.
bool TakeSetting(const char* name, const char* needs, bool (*parse)(const std::string&, int*), int argc,
                 const char* const* argv, int* i, int* out, std::string* error, bool* matched) {
  std::string text;
  if (!TakeValue(name, needs, argc, argv, i, &text, error, matched)) return false;
  // Without a match text is empty and *out has to keep its -1, so the parser runs only on a match.
  if (*matched && !parse(text, out)) {
    *error = std::string(name) + " needs " + needs + ", not '" + OutsideText(text) + "'";
    return false;
  }
  return true;
}
}  // namespace

int OptionsParse(int argc, const char* const* argv, Options* out, std::string* error) {
  *out = Options();
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    bool matched = false;
    // A match may move i on to the value, and the loop's ++i then steps past it. Without a match i
    // stays put, so the next call looks at the same argument. A second --record replaces the
    // first.
    if (!TakeValue("--record", "a file name", argc, argv, &i, &out->record, error, &matched)) return 0;
    if (matched) continue;
    if (!TakeValue("--replay", "a file name", argc, argv, &i, &out->replay, error, &matched)) return 0;
    if (matched) continue;
    if (!TakeSetting("--volume", kVolumeNeeds, SettingsParseVolume, argc, argv, &i, &out->volume, error, &matched))
      return 0;
    if (matched) continue;
    if (!TakeSetting("--music-volume", kVolumeNeeds, SettingsParseVolume, argc, argv, &i, &out->musicVolume, error,
                     &matched))
      return 0;
    if (matched) continue;
    if (!TakeSetting("--rumble", "on or off", SettingsParseOnOff, argc, argv, &i, &out->rumble, error, &matched))
      return 0;
    if (matched) continue;
    if (!TakeSetting("--stick-speed", "a number from 1 to 10", SettingsParseStickSpeed, argc, argv, &i,
                     &out->stickSpeed, error, &matched))
      return 0;
    if (matched) continue;
    if (!std::strcmp(arg, "--fullscreen")) {
      out->display = 1;  // the last of --fullscreen and --window counts
    } else if (!std::strcmp(arg, "--window")) {
      out->display = 0;
    } else if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
      out->help = 1;
    } else if (!std::strcmp(arg, "--version")) {
      out->version = 1;
    } else if (!std::strcmp(arg, "--verbose")) {
      out->verbose = 1;
    } else {
      *error = std::string("unknown ") + (arg[0] == '-' ? "option " : "argument ") + "'" + OutsideText(arg) + "'";
      return 0;
    }
  }
  // Checked after the loop, so it holds in whichever order the two were given.
  if (!out->record.empty() && !out->replay.empty()) {
    *error = "--record and --replay cannot be used together";
    return 0;
  }
  return 1;
}

// The ranges and defaults are spelled out by hand here, so a change to an option in OptionsParse
// needs the same change in this text.
std::string OptionsUsage() {
  return "Usage: talmirex [--fullscreen | --window] [--volume N] [--music-volume N]\n"
         "                [--rumble on|off] [--stick-speed N]\n"
         "                [--record FILE | --replay FILE] [--verbose]\n"
         "A shooting gallery in a late-summer landscape: 90 seconds, a shotgun, and chickens.\n"
         "\n"
         "  --fullscreen        play full screen\n"
         "  --window            play in a window (any size; the picture keeps its shape)\n"
         "  --volume N          the volume of everything, 0 (silent) to 100 (full)\n"
         "  --music-volume N    the volume of the tunes, 0 to 100, under --volume\n"
         "  --rumble on|off     whether a shot makes the gamepad rumble (on by default)\n"
         "  --stick-speed N     how fast the gamepad's left stick moves the crosshair,\n"
         "                      1 (slow) to 10 (fast), 5 by default\n"
         "  --record FILE       write the game's seed and every input into FILE\n"
         "  --replay FILE       play back a game recorded with --record\n"
         "  --verbose           print the game's debug lines (sound decoding, surfaces)\n"
         "  --help              show this help and end\n"
         "  --version           show the version and end\n"
         "\n"
         "Alt+Enter switches between full screen and a window; M mutes and unmutes\n"
         "the sound (not while a name is typed). A gamepad plays too: left stick aims,\n"
         "A or the right trigger shoots, B, X or the left trigger reloads, the right\n"
         "stick or the d-pad scrolls, Start is Escape, Back the boss key. On a touch\n"
         "screen a tap shoots there, two fingers or a tap on the shells reload, and a\n"
         "finger held at the left or right edge scrolls. The display, volume and pad\n"
         "choices are remembered. Scores (score.sav) and settings (settings.cfg) are\n"
         "kept in $XDG_DATA_HOME/talmirex/, which is ~/.local/share/talmirex/ by\n"
         "default.\n";
}

std::string OptionsVersion() { return "talmirex " TALMIREX_VERSION "\n"; }

// *status is written only on the ways out that return 0; after a 1 it is as the caller left it.
int OptionsStart(int argc, const char* const* argv, int* status) {
  Options options;
  std::string error;
  if (!OptionsParse(argc, argv, &options, &error)) {
    std::fprintf(stderr, "talmirex: %s (see talmirex --help)\n", error.c_str());
    *status = kStatusUsage;
    return 0;
  }
  // The whole line has been parsed by now, so "--help --bogus" ends as a usage error and prints no
  // help. When both are given, --help wins over --version.
  if (options.help || options.version) {
    // A help that cannot be written (a full disk, a closed terminal) is a
    // failure like any other, said where it can be seen.
    const std::string text = options.help ? OptionsUsage() : OptionsVersion();
    *status = 0;
    // stdout may be buffered, so a full disk can first show at the flush; without it the status
    // would stay 0.
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "talmirex: cannot write the %s: %s\n", options.help ? "help" : "version",
                   std::strerror(errno));
      *status = kStatusFailure;
    }
    return 0;
  }
  if (options.verbose) DebugSetEnabled(true);
  // Without a data folder the game plays on and saves nothing: never beside
  // the program, which may be a system folder. One that is there but cannot
  // be written in is still read. Nothing is made before the first save.
  bool readable = true;
  const std::string problem = PlayerFolderProblem(&readable);
  if (!problem.empty())
    std::fprintf(stderr, "talmirex: %s; the scores and settings are %s\n", problem.c_str(),
                 readable ? "read from it but not saved" : "not saved");
  SettingsLoad();
  // What the command line chooses is remembered for the next start.
  const SettingsState before = Settings;
  // Only -1 means not given. 0 is a real choice (a window, silence, no rumble), hence the tests
  // for >= 0.
  if (options.display >= 0) Settings.fullscreen = options.display;
  if (options.volume >= 0) Settings.volume = options.volume;
  if (options.musicVolume >= 0) Settings.musicVolume = options.musicVolume;
  if (options.rumble >= 0) Settings.rumble = options.rumble;
  if (options.stickSpeed >= 0) Settings.stickSpeed = options.stickSpeed;
  // Saved only on a difference: --volume 70 over a stored 70 writes nothing. This comes before the
  // recording is opened, so an unusable recording file does not stop the save.
  if (Settings.fullscreen != before.fullscreen || Settings.volume != before.volume ||
      Settings.musicVolume != before.musicVolume || Settings.rumble != before.rumble ||
      Settings.stickSpeed != before.stickSpeed)
    SettingsSave();
  WindowSetStartFullscreen(Settings.fullscreen != 0);
  SettingsApplyPad();
  // OptionsParse refuses the two together, so at most one of these starts runs; each begins by
  // resetting the session they share.
  if (!options.record.empty() && !RecordingStartRecord(options.record.c_str())) {
    *status = kStatusFailure;
    return 0;
  }
  if (!options.replay.empty() && !RecordingStartReplay(options.replay.c_str())) {
    *status = kStatusFailure;
    return 0;
  }
  return 1;
}
