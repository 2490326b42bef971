#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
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

std::atomic<int> killPoint{0};
void KillPoint(int n) {
  if (killPoint.load() == n) kill(getpid(), SIGKILL);
}

// Random characters for a file name nobody can guess.
void RandomName(char* out, int n) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[32];
  if (n > int(sizeof bytes) || getrandom(bytes, size_t(n), 0) != n) {
    // Without the kernel's generator: the time and the address space's layout.
    uint64_t x = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ uint64_t(uintptr_t(&n));
    for (int i = 0; i < n && i < int(sizeof bytes); ++i) {
      x = x * 6364136223846793005u + 1442695040888963407u;
      bytes[i] = uint8_t(x >> 56);
    }
  }
  for (int i = 0; i < n; ++i) out[i] = kChars[bytes[i] % (sizeof kChars - 1)];
}
}  // namespace

FILE* FileCreateExclusive(const std::string& prefix, std::string* path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char random[10];
    RandomName(random, int(sizeof random));
    std::string name = prefix + std::string(random, sizeof random);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    FILE* f = fdopen(fd, "wb");
    if (!f) {
      const int error = errno;
      close(fd);
      unlink(name.c_str());
      errno = error;
      return nullptr;
    }
    if (path) *path = name;
    KillPoint(1);
    return f;
  }
  errno = EEXIST;
  return nullptr;
}

namespace {
// In the browser an fsync is a wait for the page's storage, which the game
// cannot take inside an input handler; the page copies the player's folder
// to its storage after every rename instead (web/talmirex.js).
int SyncDescriptor(int fd) {
#ifdef __EMSCRIPTEN__
  (void)fd;
  return 0;
#else
  return fsync(fd);
#endif
}
}  // namespace

bool FileSync(FILE* f) {
  if (std::fflush(f) != 0 || SyncDescriptor(fileno(f)) != 0) return false;
  KillPoint(2);
  return true;
}

bool FileReplace(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) != 0) return false;
  KillPoint(3);
  // The rename itself is kept only once the folder is on the disk too.
  const size_t slash = to.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : to.substr(0, slash + 1);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    SyncDescriptor(fd);
    close(fd);
  }
  return true;
}

bool FileSaveAtomically(const std::string& path, const void* data, size_t size, int* error) {
  const std::string prefix = path + ".QXV";
  FilesDeleteWithPrefix(prefix);
  std::string temp;
  FILE* f = FileCreateExclusive(prefix, &temp);
  if (!f) {
    *error = errno;
    return false;
  }
  bool written = std::fwrite(data, 1, size, f) == size;
  written = FileSync(f) && written;
  int why = errno;
  if (std::fclose(f) != 0 && written) {
    written = false;
    why = errno;
  }
  if (written && FileReplace(temp, path)) return true;
  if (written) why = errno;
  std::remove(temp.c_str());
  *error = why;
  return false;
}

int FilesDeleteWithPrefix(const std::string& prefix) {
  const size_t slash = prefix.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : prefix.substr(0, slash + 1);
  const std::string start = slash == std::string::npos ? prefix : prefix.substr(slash + 1);
  int deleted = 0;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  while (dirent* e = readdir(dir)) {
    if (std::strncmp(e->d_name, start.c_str(), start.size()) != 0) continue;
    const std::string path = (slash == std::string::npos ? "" : folder) + e->d_name;
    if (unlink(path.c_str()) == 0) ++deleted;
  }
  closedir(dir);
  return deleted;
}

void FileKillAtPointForTest(int n) { killPoint.store(n); }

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
