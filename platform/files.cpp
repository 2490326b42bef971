#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {
std::mutex overrideMutex;
std::string folderOverride;

std::string RealProgramFolder() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "./";
  std::string path(buf.data(), size_t(n));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}
}  // namespace

std::string ProgramFolder() {
  {
    std::lock_guard<std::mutex> lock(overrideMutex);
    if (!folderOverride.empty()) return folderOverride;
  }
  static const std::string real = RealProgramFolder();
  return real;
}

void ProgramFolderOverride(const std::string& folder) {
  std::lock_guard<std::mutex> lock(overrideMutex);
  folderOverride = folder;
  if (!folderOverride.empty() && folderOverride.back() != '/') folderOverride += '/';
}

bool ProgramFolderIsOverridden() {
  std::lock_guard<std::mutex> lock(overrideMutex);
  return !folderOverride.empty();
}

std::string TempFolder() {
  const char* dir = std::getenv("TMPDIR");
  std::string d = (dir && *dir) ? dir : "/tmp";
  if (d.back() != '/') d += '/';
  return d;
}

FILE* TempFileCreate(std::string* path) {
  std::string templ = TempFolder() + "QXVXXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  // mkstemp creates the file exclusively with mode 0600.
  int fd = mkstemp(name.data());
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, "w+b");
  if (!f) {
    close(fd);
    unlink(name.data());
    return nullptr;
  }
  if (path) *path = name.data();
  return f;
}

bool FileDelete(const std::string& path) { return unlink(path.c_str()) == 0; }
