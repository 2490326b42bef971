// The settings reader: any bytes as settings.cfg. What it reads survives a
// save and a load, and a save keeps every line that is not a setting.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "app/settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
bool Same(const SettingsState& a, const SettingsState& b) {
  return a.fullscreen == b.fullscreen && a.volume == b.volume && a.musicVolume == b.musicVolume;
}

// The first word of a line before any comment, as the settings read it.
std::string KeyOf(const std::string& line) {
  std::istringstream words(line.substr(0, line.find('#')));
  std::string key;
  words >> key;
  return key;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The text alone: written over itself, it reads the same, and a second
  // writing changes nothing.
  SettingsState s;
  SettingsParse(text, &s);
  const std::string written = SettingsFormat(s, text);
  SettingsState back;
  SettingsParse(written, &back);
  if (!Same(s, back) || SettingsFormat(s, written) != written) __builtin_trap();
  // Every line that is not a setting is still there, in its order.
  std::istringstream before(text), after(written);
  std::string line, kept;
  while (std::getline(before, line)) {
    const std::string key = KeyOf(line);
    if (key == "display" || key == "volume" || key == "music-volume") continue;
    do {
      if (!std::getline(after, kept)) __builtin_trap();
    } while (kept != line);
  }

  // Through the file: loaded, saved and loaded again.
  const std::string path = fuzz::ProgramFolder() + kSettingsFile;
  if (!fuzz::WriteFile(path, data, size)) return 0;
  if (!SettingsLoad()) return 0;
  const SettingsState loaded = Settings;
  if (!SettingsSave()) return 0;
  if (SettingsLoad() != 1 || !Same(Settings, loaded)) __builtin_trap();
  return 0;
}
