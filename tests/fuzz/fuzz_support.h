// What every fuzz target shares: the headless platform, a program folder and
// a temporary folder of the target's own, made once before the first input.
#pragma once

#include <string>

namespace fuzz {
// Starts SDL's dummy drivers and points the program's folder and TMPDIR at
// fresh folders; with `display`, opens the window and the display too.
void Start(bool display);
// The program's folder (ends in '/').
const std::string& ProgramFolder();
// Writes the bytes to a file; false when it cannot be written.
bool WriteFile(const std::string& path, const unsigned char* data, size_t size);
}  // namespace fuzz
