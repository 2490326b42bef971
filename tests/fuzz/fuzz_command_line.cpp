// The command line: any bytes as arguments (a zero byte ends each). What it
// takes is within bounds; what it refuses it says in a short line of
// printable characters, whatever the player typed.
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1, "talmirex");
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += char(data[i]);
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);

  Options o;
  std::string error;
  if (!OptionsParse(int(words.size()), argv.data(), &o, &error)) {
    if (error.empty() || error.size() > 300) __builtin_trap();
    for (char c : error)
      if (c < 0x20 || c > 0x7E) __builtin_trap();
    return 0;
  }
  if (o.display < -1 || o.display > 1) __builtin_trap();
  if (o.volume < -1 || o.volume > 100 || o.musicVolume < -1 || o.musicVolume > 100) __builtin_trap();
  if (!o.record.empty() && !o.replay.empty()) __builtin_trap();
  return 0;
}
