#include "app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"

SettingsState Settings;

namespace {
constexpr size_t kFileMaxBytes = 64 << 10;  // anything longer is not ours
std::string settingsPath;                   // where SettingsLoad found the file

std::string SettingsPath() {
  if (settingsPath.empty()) settingsPath = PlayerFile(kSettingsFile);
  return settingsPath;
}
}  // namespace

bool SettingsParseVolume(const std::string& text, int* out) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int v = std::stoi(text);
  if (v > kVolumeFull) return false;
  *out = v;
  return true;
}

bool SettingsParseStickSpeed(const std::string& text, int* out) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int v = std::stoi(text);
  if (v < kStickSpeedMin || v > kStickSpeedMax) return false;
  *out = v;
  return true;
}

bool SettingsParseOnOff(const std::string& text, int* out) {
  if (text != "on" && text != "off") return false;
  *out = text == "on" ? 1 : 0;
  return true;
}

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
    if (key == "volume") SettingsParseVolume(value, &out->volume);
    if (key == "music-volume") SettingsParseVolume(value, &out->musicVolume);
    if (key == "rumble") SettingsParseOnOff(value, &out->rumble);
    if (key == "stick-speed") SettingsParseStickSpeed(value, &out->stickSpeed);
  }
}

namespace {
// The settings' keys and their values as the file writes them.
struct Line {
  const char* key;
  std::string value;
};

std::vector<Line> LinesOf(const SettingsState& s) {
  return {{"display", s.fullscreen ? "fullscreen" : "window"},
          {"volume", std::to_string(s.volume)},
          {"music-volume", std::to_string(s.musicVolume)},
          {"rumble", s.rumble ? "on" : "off"},
          {"stick-speed", std::to_string(s.stickSpeed)}};
}

// The key a line sets (its first word before any comment), or "".
std::string KeyOf(const std::string& line) {
  std::string text = line.substr(0, line.find('#'));
  std::istringstream words(text);
  std::string key;
  words >> key;
  return key;
}
}  // namespace

std::string SettingsFormat(const SettingsState& s, const std::string& previous) {
  std::vector<Line> lines = LinesOf(s);
  std::vector<bool> written(lines.size(), false);
  std::string out = previous.empty() ? "# TALMIREX settings\n" : "";
  std::istringstream in(previous);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = KeyOf(line);
    size_t i = 0;
    while (i < lines.size() && key != lines[i].key) ++i;
    if (i == lines.size()) {
      out += line + '\n';  // not ours: kept as it is
      continue;
    }
    // Ours: the new value, and the line's own comment after it.
    const size_t hash = line.find('#');
    std::string rewritten = std::string(lines[i].key) + ' ' + lines[i].value;
    if (hash != std::string::npos) rewritten += "  " + line.substr(hash);
    out += rewritten + '\n';
    written[i] = true;
  }
  for (size_t i = 0; i < lines.size(); ++i)
    if (!written[i]) out += std::string(lines[i].key) + ' ' + lines[i].value + '\n';
  return out;
}

void SettingsApplyPad() {
  PadSetStickSpeed(Settings.stickSpeed);
  PadSetRumble(Settings.rumble != 0);
}

int SettingsLoad() {
  Settings = SettingsState();
  settingsPath = PlayerFile(kSettingsFile);
  if (settingsPath.empty()) return 0;  // no player's folder: the start said so
  std::string text;
  int error = 0;
  if (!FileReadRegular(settingsPath, kFileMaxBytes, &text, &error)) {
    // Missing, or its folder is (the start said why it cannot be made).
    if (error != ENOENT && error != ENOTDIR)
      std::fprintf(stderr, "talmirex: cannot read the settings in %s: %s; playing with the defaults\n",
                   settingsPath.c_str(), FileErrorText(error).c_str());
    return 0;
  }
  SettingsParse(text, &Settings);
  return 1;
}

int SettingsSave() {
  const std::string path = SettingsPath();
  if (path.empty()) return 0;
  // A folder the start said cannot be written in is not tried again; one
  // that is missing is made now.
  if (!PlayerFolderProblem().empty()) return 0;
  if (const int made = PlayerFolderMake()) {
    std::fprintf(stderr, "talmirex: cannot save the settings in %s: %s\n", path.c_str(), std::strerror(made));
    return 0;
  }
  // The file as it is now, so that what the player wrote into it since the
  // start stays too. What cannot be read is not replaced.
  std::string previous;
  int error = 0;
  if (!FileReadRegular(path, kFileMaxBytes, &previous, &error) && error != ENOENT) {
    std::fprintf(stderr, "talmirex: cannot save the settings in %s: it cannot be read (%s), so it is left as it is\n",
                 path.c_str(), FileErrorText(error).c_str());
    return 0;
  }
  const std::string text = SettingsFormat(Settings, previous);
  // The new settings replace the old ones only once complete and on the disk.
  if (FileSaveAtomically(path, text.data(), text.size(), &error)) return 1;
  std::fprintf(stderr, "talmirex: cannot save the settings in %s: %s\n", path.c_str(), FileErrorText(error).c_str());
  return 0;
}
