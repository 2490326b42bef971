// The player's settings and what the window does for the game: full screen
// or a window (Alt+Enter, --fullscreen, --window), remembered in a small file
// beside the scores in the player's folder, and the pointer held inside the
// window during a round.
//
// The file: one setting a line, "display fullscreen" or "display window";
// '#' starts a comment, anything it does not know is passed over.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* kSettingsFile = "settings.cfg";

struct SettingsState {
  int fullscreen = 1;  // 1 full screen, 0 a window
};
extern SettingsState Settings;

// Reads the settings file from the player's folder (the defaults when it is
// missing or says nothing of use) and remembers where it is, so later saves
// go there. 1 when the file was read.
int SettingsLoad();
// Writes the settings beside the old file and renames it over. 1 on
// success; 0 and a line on stderr on failure.
int SettingsSave();
// Takes what the text says into *out; lines it does not know are passed over.
void SettingsParse(const std::string& text, SettingsState* out);
std::string SettingsFormat(const SettingsState& s);

// Alt+Enter: switches between full screen and a window and remembers the
// choice.
void SettingsSwitchDisplayMode();
