// Helpers of the audio tests: fixture MP3 files, data.dat archives built
// from bytes in a private program folder, and a private temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"

namespace audio_test {

using Bytes = std::string;

inline std::string FixturePath(const char* name) {
  return std::string(TALMIREX_SOURCE_DIR) + "/tests/audio/fixtures/" + name;
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// One archive entry: width digit, name length, name, width digit, size, data.
inline Bytes Entry(const std::string& name, const Bytes& data) {
  std::string n = std::to_string(name.size());
  std::string s = std::to_string(data.size());
  return std::to_string(n.size()) + n + name + std::to_string(s.size()) + s + data;
}

inline Bytes Count(int n) {
  char text[3];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// A program folder and a temporary folder of the test's own: data.dat is
// written into the first, the archive extracts into the second.
class AudioFolders {
 public:
  AudioFolders() {
    root_ = std::filesystem::temp_directory_path() /
            ("talmirex-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++Serial()));
    std::filesystem::create_directories(root_ / "program");
    std::filesystem::create_directories(root_ / "tmp");
    const char* old = std::getenv("TMPDIR");
    hadTmp_ = old != nullptr;
    if (old) oldTmp_ = old;
    setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    ProgramFolderOverride((root_ / "program").string());
    // An installed copy of the game must not stand in for the archive here.
    InstalledDataFolderOverride((root_ / "installed").string());
  }
  ~AudioFolders() {
    ProgramFolderOverride("");
    InstalledDataFolderOverride("");
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void WriteArchive(const Bytes& bytes) const { WriteFile((root_ / "program" / "data.dat").string(), bytes); }
  // Files with a name in the temporary folder.
  int TempFileCount() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(root_ / "tmp")) ++n;
    return n;
  }
  // Files of the temporary folder this process holds open: the extracted
  // entries, which have no name there.
  int OpenTempFiles() const {
    const std::string folder = std::filesystem::canonical(root_ / "tmp").string() + "/";
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
      if (!ec && target.rfind(folder, 0) == 0) ++n;
    }
    return n;
  }
  std::filesystem::path TempFolderPath() const { return root_ / "tmp"; }

 private:
  static int& Serial() {
    static int serial = 0;
    return serial;
  }
  std::filesystem::path root_;
  bool hadTmp_ = false;
  std::string oldTmp_;
};

}  // namespace audio_test
