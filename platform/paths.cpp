#include "platform/paths.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/files.h"

#ifndef TALMIREX_DATA_DIR
#define TALMIREX_DATA_DIR "/usr/local/share/talmirex"
#endif

namespace {
std::mutex pathsMutex;
std::string playerOverride;
std::string dataOverride;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Copies a small file to `to` without ever replacing a file that is there:
// the copy is written to a fresh file beside it and linked in place only
// when complete.
bool CopyWithoutReplacing(const std::string& from, const std::string& to) {
  constexpr size_t kMaxBytes = 1 << 20;
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  std::string bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0 && bytes.size() <= kMaxBytes) bytes.append(buf, n);
  const bool readOk = !std::ferror(in) && bytes.size() <= kMaxBytes;
  std::fclose(in);
  if (!readOk) return false;

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = to + ".QXV" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    ok = w > 0;
    if (ok) done += size_t(w);
  }
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  ok = ok && link(temp.c_str(), to.c_str()) == 0;
  unlink(temp.c_str());
  return ok;
}
}  // namespace

std::string PlayerFolder() {
  {
    std::lock_guard<std::mutex> lock(pathsMutex);
    if (!playerOverride.empty()) return playerOverride;
  }
  if (ProgramFolderIsOverridden()) return ProgramFolder();
  // SDL makes the folders on the way with mode 0700.
  char* pref = SDL_GetPrefPath("", "talmirex");
  if (!pref) return ProgramFolder();
  std::string folder = WithSlash(pref);
  SDL_free(pref);
  return folder;
}

void PlayerFolderOverride(const std::string& folder) {
  std::lock_guard<std::mutex> lock(pathsMutex);
  playerOverride = WithSlash(folder);
}

std::string PlayerFile(const char* name) {
  const std::string folder = PlayerFolder();
  const std::string path = folder + name;
  const std::string old = ProgramFolder() + name;
  if (folder != ProgramFolder() && !IsFile(path) && IsFile(old)) CopyWithoutReplacing(old, path);
  return path;
}

std::string InstalledDataFolder() {
  std::lock_guard<std::mutex> lock(pathsMutex);
  return dataOverride.empty() ? WithSlash(TALMIREX_DATA_DIR) : dataOverride;
}

void InstalledDataFolderOverride(const std::string& folder) {
  std::lock_guard<std::mutex> lock(pathsMutex);
  dataOverride = WithSlash(folder);
}

std::string DataFile(const char* name, std::vector<std::string>* looked) {
  const std::string places[] = {ProgramFolder() + name, InstalledDataFolder() + name};
  if (looked) looked->clear();
  for (const std::string& path : places) {
    if (IsFile(path)) return path;
    if (looked) looked->push_back(path);
  }
  return "";
}

std::string TempFolderCreate() {
  std::string name = TempFolder() + "QXVXXXXXX";
  // mkdtemp makes the folder exclusively with mode 0700.
  if (!mkdtemp(name.data())) return "";
  return name + '/';
}

void TempFolderRemove(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
