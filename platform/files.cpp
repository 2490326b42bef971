#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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

#include "platform/host.h"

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
  std::string templ = TempFolder() + kTempPrefix + "XXXXXX";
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
  std::string templ = folder + kTempPrefix + "XXXXXX";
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

namespace {
void SyncFolderOf(const std::string& path);

// A new file named prefix + random characters, made exclusively; its
// descriptor (held with flock) and name, or -1 with errno.
int CreateHeld(const std::string& prefix, std::string* path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char random[10];
    RandomName(random, int(sizeof random));
    const std::string name = prefix + std::string(random, sizeof random);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Another save clearing leftovers may have taken the file between its
    // making and the hold: then it is not ours any more, and a new one is made.
    struct stat held {
    }, named{};
    if (flock(fd, LOCK_EX) != 0 || fstat(fd, &held) != 0 || stat(name.c_str(), &named) != 0 ||
        held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
      close(fd);
      continue;
    }
    *path = name;
    return fd;
  }
  errno = EEXIST;
  return -1;
}

// The lock every game takes before it saves the file `path` with a merge:
// path + ".lock", held with flock. It goes again when the save is done, so
// nothing stays beside the file; a game that finds the name given to a new
// file after it got its hold (the one it held was taken away meanwhile)
// starts again. Tried for waitMs at most (0: once). Its descriptor, or -1
// with *error (kFileLockTimeout while another game holds it).
int TakeSaveLock(const std::string& path, int waitMs, int* error) {
  constexpr int kPollMs = 10;
  const std::string name = path + ".lock";
  for (int waited = 0;; waited += kPollMs) {
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      *error = errno;
      return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat held {
      }, named{};
      if (fstat(fd, &held) == 0 && stat(name.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
          held.st_dev == named.st_dev)
        return fd;
    } else if (errno != EWOULDBLOCK && errno != EINTR) {
      *error = errno;
      close(fd);
      return -1;
    }
    close(fd);
    if (waited >= waitMs) {
      *error = kFileLockTimeout;
      return -1;
    }
    usleep(kPollMs * 1000);
  }
}

// Lets the lock go: its name first, while it is still held.
void ReleaseSaveLock(const std::string& path, int fd) {
  unlink((path + ".lock").c_str());
  close(fd);
}

// Writes the bytes into a held file beside `path`, puts them on the disk and
// gives them the name `path`: renamed over the file there, or, with
// `replace` false, linked in only where there is none.
bool WriteBeside(const std::string& path, const void* data, size_t size, bool replace, int* error) {
  const std::string prefix = FileTempPrefixBeside(path);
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
  // The file stays held until it has the old one's name.
  if (written && replace && FileReplace(temp, path)) {
    std::fclose(f);
    return true;
  }
  if (written && !replace && link(temp.c_str(), path.c_str()) == 0) {
    unlink(temp.c_str());
    std::fclose(f);
    SyncFolderOf(path);
    return true;
  }
  if (written) why = errno;
  std::remove(temp.c_str());
  std::fclose(f);
  *error = why;
  return false;
}
}  // namespace

FILE* FileCreateExclusive(const std::string& prefix, std::string* path) {
  std::string name;
  const int fd = CreateHeld(prefix, &name);
  if (fd < 0) return nullptr;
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

bool FileSync(FILE* f) {
  if (std::fflush(f) != 0 || HostSyncFile(fileno(f)) != 0) return false;
  KillPoint(2);
  return true;
}

namespace {
// The rename itself is kept only once the folder is on the disk too.
void SyncFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    HostSyncFile(fd);
    close(fd);
  }
}
}  // namespace

bool FileReplace(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) != 0) return false;
  KillPoint(3);
  SyncFolderOf(to);
  return true;
}

bool FileSaveAtomically(const std::string& path, const void* data, size_t size, int* error) {
  return WriteBeside(path, data, size, true, error);
}

bool FileSaveNew(const std::string& path, const void* data, size_t size, int* error) {
  return WriteBeside(path, data, size, false, error);
}

std::string FileTempPrefixBeside(const std::string& path) { return path + "." + kTempPrefix; }

bool FileSaveMerged(const std::string& path, size_t maxBytes, const FileMerge& merge, int* error, int waitMs) {
  const int lock = TakeSaveLock(path, waitMs, error);
  if (lock < 0) return false;
  std::string current, bytes;
  int readError = 0;
  const bool read = FileReadRegular(path, maxBytes, &current, &readError);
  bool saved = false;
  if (merge(read ? &current : nullptr, read ? 0 : readError, &bytes, error))
    saved = WriteBeside(path, bytes.data(), bytes.size(), true, error);
  ReleaseSaveLock(path, lock);
  return saved;
}

bool FileKeepAside(const std::string& path, const std::string& aside) {
  // A second name for the file first, then that name moved over the older
  // one kept aside: the file itself stays where it is until its
  // replacement is renamed over it. (A name like a save's own, so that an
  // interrupted keeping is cleared away like an interrupted save.)
  char random[10];
  RandomName(random, int(sizeof random));
  const std::string temp = FileTempPrefixBeside(path) + std::string(random, sizeof random);
  const bool linked = link(path.c_str(), temp.c_str()) == 0;
  // On a file system without links the file moves aside itself.
  if (!linked && errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  const std::string& from = linked ? temp : path;
  if (rename(from.c_str(), aside.c_str()) != 0) {
    const int error = errno;
    if (linked) unlink(temp.c_str());
    errno = error;
    return false;
  }
  SyncFolderOf(aside);
  return true;
}

int FileCheckSavable(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return S_ISDIR(st.st_mode) ? EISDIR : kFileNotRegular;
  // A file of its own beside it, made and taken away again.
  std::string probe;
  const int fd = CreateHeld(FileTempPrefixBeside(path), &probe);
  if (fd < 0) return errno;
  unlink(probe.c_str());
  close(fd);
  return 0;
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
    // A file a save still holds is that save's; one nobody holds is left
    // from a save that was interrupted. Holding it while it goes keeps a
    // save from taking it in the meantime.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      // Not a file that can be opened (a link, say): nobody's save.
      if (errno == ELOOP && unlink(path.c_str()) == 0) ++deleted;
      continue;
    }
    struct stat held {
    }, named{};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 &&
        held.st_ino == named.st_ino && held.st_dev == named.st_dev && unlink(path.c_str()) == 0)
      ++deleted;
    close(fd);
  }
  closedir(dir);
  return deleted;
}

std::string FileErrorText(int error) {
  switch (error) {
    case kFileNotRegular:
      return "not a regular file";
    case kFileTooLarge:
      return "larger than any such file of the game's";
    case kFileLockTimeout:
      return "another game kept it locked";
    default:
      return std::strerror(error);
  }
}

FILE* FileOpenRegular(const std::string& path, int64_t maxBytes, int* error) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *error = errno;
    return nullptr;
  }
  struct stat st {};
  int why = 0;
  if (fstat(fd, &st) != 0)
    why = errno;
  else if (!S_ISREG(st.st_mode))
    why = kFileNotRegular;
  else if (maxBytes > 0 && int64_t(st.st_size) > maxBytes)
    why = kFileTooLarge;
  // A regular file never waits; reads go on as usual.
  if (why == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) why = errno;
  FILE* f = why == 0 ? fdopen(fd, "rb") : nullptr;
  if (!f) {
    if (why == 0) why = errno;
    close(fd);
    *error = why;
    return nullptr;
  }
  return f;
}

bool FileReadRegular(const std::string& path, size_t maxBytes, std::string* out, int* error) {
  FILE* f = FileOpenRegular(path, int64_t(maxBytes), error);
  if (!f) return false;
  out->clear();
  char buf[65536];
  size_t n;
  // A file that grows while it is read is still held to the bound.
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && (maxBytes == 0 || out->size() <= maxBytes)) out->append(buf, n);
  const bool failed = std::ferror(f) != 0;
  const int why = errno;
  std::fclose(f);
  if (failed) {
    *error = why;
    return false;
  }
  if (maxBytes > 0 && out->size() > maxBytes) {
    out->clear();
    *error = kFileTooLarge;
    return false;
  }
  return true;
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
