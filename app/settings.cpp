#include "app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "app/program.h"
#include "app/states.h"
#include "audio/sound_player.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "screens/highscore_table.h"

SettingsState Settings;

namespace {
constexpr size_t kFileMaxBytes = 4096;  // anything longer is not ours
std::string settingsPath;               // where SettingsLoad found the file
int holdAllowed = 1;
int muted = 0;  // for this run only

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
  // The new settings go into a file of their own beside the old ones, which
  // they replace only once complete.
  const std::string temp = path + ".new";
  FILE* f = std::fopen(temp.c_str(), "wbx");
  if (!f && errno == EEXIST && std::remove(temp.c_str()) == 0) f = std::fopen(temp.c_str(), "wbx");
  int error = errno;
  bool ok = f != nullptr;
  if (ok) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    if (!ok) error = errno;
    if (std::fclose(f) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
      ok = false;
      error = errno;
    }
    if (!ok) std::remove(temp.c_str());
  }
  if (!ok) std::fprintf(stderr, "talmirex: cannot save the settings in %s: %s\n", path.c_str(), std::strerror(error));
  return ok ? 1 : 0;
}

int SettingsHandleMessage(uint32_t message, uintptr_t wParam) {
  if (message == WM_KEYDOWN && wParam == 'M') {
    const bool typingName = GameState == STATE_ROUND_OVER && HighscoreTableEditedRow();
    if (!typingName) SettingsSetMuted(!muted);
    return 0;
  }
  if (message != WM_SYSKEYDOWN || wParam != VK_RETURN) return 0;
  Settings.fullscreen = WindowIsFullscreen() ? 0 : 1;
  WindowSetFullscreen(Settings.fullscreen != 0);
  SettingsSave();
  return 1;
}

void SettingsApplyVolume() { SoundDeviceSetVolume(Settings.volume, Settings.musicVolume, muted); }

void SettingsSetMuted(int on) {
  muted = on ? 1 : 0;
  SettingsApplyVolume();
}

int SettingsMuted() { return muted; }

void PointerHoldUpdate() { WindowHoldPointer(holdAllowed && GameState == STATE_HUNT && AppActive); }

void PointerHoldAllow(int allow) { holdAllowed = allow; }
