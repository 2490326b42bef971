#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

int AnonymousFileCreate() {
  const std::string folder = TempFolder();
  // A file that never has a name, where the file system can make one...
  int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // ...else an exclusive new name, taken away again at once.
  std::string templ = folder + "QXVXXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  unlink(name.data());
  return fd;
}

FILE* AnonymousStreamCreate() {
  int fd = AnonymousFileCreate();
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, "w+b");
  if (!f) close(fd);
  return f;
}

bool DescriptorWriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

long DescriptorReadAt(int fd, void* dest, size_t size, int64_t offset) {
  for (;;) {
    ssize_t n = pread(fd, dest, size, off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    return long(n);
  }
}

int64_t DescriptorSize(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return -1;
  return int64_t(st.st_size);
}

void DescriptorClose(int fd) {
  if (fd >= 0) close(fd);
}

namespace {
constexpr char kDescriptorFolder[] = "/proc/self/fd/";
}

std::string DescriptorPath(int fd) { return kDescriptorFolder + std::to_string(fd); }

int DescriptorFromPath(const char* path) {
  const size_t prefix = sizeof kDescriptorFolder - 1;
  if (!path || std::strncmp(path, kDescriptorFolder, prefix) != 0) return -1;
  const char* digits = path + prefix;
  if (!*digits || std::strlen(digits) > 9) return -1;
  int fd = 0;
  for (const char* p = digits; *p; ++p) {
    if (*p < '0' || *p > '9') return -1;
    fd = fd * 10 + (*p - '0');
  }
  return fd;
}
