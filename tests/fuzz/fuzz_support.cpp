/*
 * Prepares a process without screen or sound for a fuzz target and writes its input files. Start
 * must run before ProgramFolder is used, since it fills the folder string that ProgramFolder
 * returns.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/program.h"
#include "gfx/display.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/window.h"

namespace fuzz {
namespace {
std::string folder;

}  // namespace

void Start(bool display) {
  // SDL reads the driver names when it starts, so they are set before PlatformInit. The process id
  // in the folder name keeps targets running side by side apart.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto root = std::filesystem::temp_directory_path() / ("talmirex-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "program");
  std::filesystem::create_directories(root / "tmp");
  setenv("TMPDIR", (root / "tmp").c_str(), 1);
  folder = (root / "program").string() + "/";
  ProgramFolderOverride(folder);
  if (!PlatformInit()) std::abort();
  if (display) {
    if (!WindowCreate("TALMIREX", nullptr) || DisplayOpen() != Result::kOk) std::abort();
    SetAppActive(1);
    // The window goes before the platform's own end, which would take an
    // open window at exit for a lost display.
    std::atexit([] { WindowDestroy(); });
  }
}

const std::string& ProgramFolder() { return folder; }

bool WriteFile(const std::string& path, const unsigned char* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = (size == 0 || std::fwrite(data, 1, size, f) == size);
  // The file is closed even after a short write, and a failed close counts as a failure because
  // buffered bytes may be lost there.
  return std::fclose(f) == 0 && ok;
}
}  // namespace fuzz
