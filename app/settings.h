// The player's settings: full screen or a window (--fullscreen, --window,
// Alt+Enter), the volume (--volume, --music-volume) and the pad (--rumble,
// --stick-speed), remembered in a small file beside the scores in the
// player's folder. The keys that change them in play: app/settings_keys.h.
//
// The file: one setting a line, "display fullscreen" or "display window",
// "volume N" and "music-volume N" (0 to 100), "rumble on" or "rumble off",
// "stick-speed N" (1 to 10); '#' starts a comment, anything it does not know
// is passed over, and kept as it is when the settings are saved.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gamepad.h"

constexpr const char* kSettingsFile = "settings.cfg";

constexpr int kVolumeFull = 100;

struct SettingsState {
  int fullscreen = 1;                   // 1 full screen, 0 a window
  int volume = kVolumeFull;             // master volume, 0 to 100
  int musicVolume = kVolumeFull;        // the tunes, 0 to 100, under the master volume
  int rumble = 1;                       // 1: a shot makes the pad rumble
  int stickSpeed = kStickSpeedDefault;  // how fast the pad's stick moves the crosshair, 1 to 10
};
extern SettingsState Settings;

// Reads the settings file from the player's folder (the defaults when it is
// missing or says nothing of use) and remembers where it is, so later saves
// go there. 1 when the file was read. Something in its place that is not a
// regular file of at most 64 KiB is refused with a line on stderr.
int SettingsLoad();
// Writes the settings into the file as it is now, its other lines kept,
// beside the old file, and renames it over. 1 on success; 0 and a line on
// stderr on failure, and also when the file there could not be read (it is
// then left as it is). Without a player's folder nothing is written (0, no
// line: the start said so once).
int SettingsSave();
// Takes what the text says into *out; lines it does not know are passed over.
void SettingsParse(const std::string& text, SettingsState* out);
// The text of a settings file holding `s`. With the file's present text, the
// lines of the settings are rewritten in place and every other line (a
// comment, a key of another version) is kept as it was; settings it does
// not name yet are added at its end.
std::string SettingsFormat(const SettingsState& s, const std::string& previous = "");
// A volume as the file and the command line write it: digits only, 0 to 100.
// False (and *out untouched) for anything else.
bool SettingsParseVolume(const std::string& text, int* out);
// The stick's speed as the file and the command line write it: digits only,
// 1 to 10. False (and *out untouched) for anything else.
bool SettingsParseStickSpeed(const std::string& text, int* out);
// "on" or "off". False (and *out untouched) for anything else.
bool SettingsParseOnOff(const std::string& text, int* out);
// Hands the pad its settings.
void SettingsApplyPad();
