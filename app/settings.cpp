#include "app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "audio/sound_player.h"
#include "common/round_state.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "screens/highscore_table.h"

SettingsState Settings;

namespace {
constexpr size_t kFileMaxBytes = 4096;  // anything longer is not ours
std::string settingsPath;               // where SettingsLoad found the file
int muted = 0;                          // for this run only

// A volume: the whole of the text, digits only, 0 to 100.
bool ParseVolume(const std::string& text, int* out) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int v = std::stoi(text);
  if (v > kVolumeFull) return false;
  *out = v;
  return true;
}

std::string SettingsPath() {
  if (settingsPath.empty()) settingsPath = PlayerFile(kSettingsFile);
  return settingsPath;
}
}  // namespace

void SettingsParse(const std::string& text, SettingsState* out) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string key, value;
    if (!(words >> key >> value)) continue;
    if (key == "display" && value == "fullscreen") out->fullscreen = 1;
    if (key == "display" && value == "window") out->fullscreen = 0;
    if (key == "volume") ParseVolume(value, &out->volume);
    if (key == "music-volume") ParseVolume(value, &out->musicVolume);
  }
}

std::string SettingsFormat(const SettingsState& s) {
  return std::string("# TALMIREX settings\ndisplay ") + (s.fullscreen ? "fullscreen" : "window") + "\nvolume " +
         std::to_string(s.volume) + "\nmusic-volume " + std::to_string(s.musicVolume) + "\n";
}

bool SettingsParseVolume(const std::string& text, int* out) { return ParseVolume(text, out); }

int SettingsLoad() {
  Settings = SettingsState();
  settingsPath = PlayerFile(kSettingsFile);
  FILE* f = std::fopen(settingsPath.c_str(), "rb");
  if (!f) return 0;
  char buf[kFileMaxBytes + 1];
  const size_t n = std::fread(buf, 1, sizeof buf, f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed || n > kFileMaxBytes) return 0;
  SettingsParse(std::string(buf, n), &Settings);
  return 1;
}

int SettingsSave() {
  const std::string path = SettingsPath();
  const std::string text = SettingsFormat(Settings);
  // The new settings replace the old ones only once complete and on the disk.
  int error = 0;
  if (FileSaveAtomically(path, text.data(), text.size(), &error)) return 1;
  std::fprintf(stderr, "talmirex: cannot save the settings in %s: %s\n", path.c_str(), std::strerror(error));
  return 0;
}

void SettingsSwitchDisplayMode() {
  Settings.fullscreen = WindowIsFullscreen() ? 0 : 1;
  WindowSetFullscreen(Settings.fullscreen != 0);
  SettingsSave();
}

void SettingsMuteKey() {
  const bool typingName = GameState == STATE_ROUND_OVER && HighscoreTableEditedRow();
  if (!typingName) SettingsSetMuted(!muted);
}

void SettingsApplyVolume() { SoundDeviceSetVolume(Settings.volume, Settings.musicVolume, muted); }

void SettingsSetMuted(int on) {
  muted = on ? 1 : 0;
  SettingsApplyVolume();
}

int SettingsMuted() { return muted; }
