// The recording reader: any bytes as a recording, and the same bytes sealed
// with a matching digest line, so that the reader's lines are reached too.
// What it takes writes back into text that reads back the same; what it
// refuses it says in a short line of printable characters.
#include <cstdint>
#include <string>

#include "app/recording.h"

namespace {
void CheckMessage(const std::string& error) {
  if (error.empty() || error.size() > 200) __builtin_trap();
  for (char c : error)
    if (c < 0x20 || c > 0x7E) __builtin_trap();
}

void Read(const std::string& text) {
  Recording r;
  std::string error;
  if (!RecordingParse(text, &r, &error)) {
    CheckMessage(error);
    return;
  }
  const std::string written = RecordingFormat(r, "again");
  Recording back;
  if (!RecordingParse(written, &back, &error)) __builtin_trap();
  if (RecordingFormat(back, "again") != written) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Read(text);
  Read(RecordingSeal(text));
  return 0;
}
