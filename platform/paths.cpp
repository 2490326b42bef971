#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/files.h"

#ifndef TALMIREX_DATA_DIR
#define TALMIREX_DATA_DIR "/usr/local/share/talmirex"
#endif
// The installed data folder seen from the installed program's folder.
#ifndef TALMIREX_DATA_FROM_PROGRAM
#define TALMIREX_DATA_FROM_PROGRAM "../share/talmirex"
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

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// The folder of the player's files as the XDG rules place it, or "" with
// *why when the environment names none.
std::string XdgDataFolder(std::string* why) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is not valid and passed over, as the rules say.
  if (xdg && xdg[0] == '/') return WithSlash(xdg) + "talmirex/";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return WithSlash(home) + ".local/share/talmirex/";
  *why = "neither XDG_DATA_HOME nor HOME is set";
  return "";
}

// Makes the folder and those on the way to it, the new ones readable only
// by the player. 0, or the errno of the step that failed. The new folders
// are noted in *made when asked, the outermost first.
int MakeFolders(const std::string& folder, std::vector<std::string>* made = nullptr) {
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) == 0) {
      if (made) made->push_back(part);
    } else if (errno != EEXIST) {
      return errno;
    }
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  if (access(folder.c_str(), W_OK | X_OK) != 0) return errno;
  return 0;
}

// Whether the folder could be made, found by making it and taking away
// again what was made: nothing is left of the trial.
int TryMakingFolders(const std::string& folder) {
  std::vector<std::string> made;
  const int error = MakeFolders(folder, &made);
  for (auto it = made.rbegin(); it != made.rend(); ++it) rmdir(it->c_str());
  return error;
}

// Copies a small file to `to` without ever replacing a file that is there:
// the copy is saved whole and on the disk before it gets its name.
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

  int error = 0;
  return FileSaveNew(to, bytes.data(), bytes.size(), &error);
}
}  // namespace

std::string PlayerFolder() {
  {
    std::lock_guard<std::mutex> lock(pathsMutex);
    if (!playerOverride.empty()) return playerOverride;
  }
  if (ProgramFolderIsOverridden()) return ProgramFolder();
  std::string why;
  return XdgDataFolder(&why);
}

std::string PlayerFolderProblem(bool* readable) {
  if (readable) *readable = true;
  {
    std::lock_guard<std::mutex> lock(pathsMutex);
    if (!playerOverride.empty()) return "";
  }
  if (ProgramFolderIsOverridden()) return "";
  std::string why;
  const std::string folder = XdgDataFolder(&why);
  if (folder.empty()) {
    if (readable) *readable = false;
    return "no data folder: " + why;
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    // There, but perhaps not the player's to write in (another user's, a
    // read-only disk): what it holds is read all the same.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
      const int error = errno;
      if (readable) *readable = access(folder.c_str(), R_OK | X_OK) == 0;
      return "cannot write in the data folder " + folder + ": " + std::strerror(error);
    }
    return "";
  }
  const int error = TryMakingFolders(folder);
  if (error == 0) return "";
  if (readable) *readable = false;
  return "cannot make the data folder " + folder + ": " + std::strerror(error);
}

int PlayerFolderMake() {
  const std::string folder = PlayerFolder();
  if (folder.empty()) return ENOENT;
  return MakeFolders(folder);
}

void PlayerFolderOverride(const std::string& folder) {
  std::lock_guard<std::mutex> lock(pathsMutex);
  playerOverride = WithSlash(folder);
}

std::string PlayerFile(const char* name) {
  const std::string folder = PlayerFolder();
  if (folder.empty()) return "";
  const std::string path = folder + name;
  const std::string old = ProgramFolder() + name;
  // Carrying a file over is the one write before a save: the folder is made
  // for it then.
  if (folder != ProgramFolder() && !IsFile(path) && IsFile(old) && PlayerFolderMake() == 0)
    CopyWithoutReplacing(old, path);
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
  const std::string installed =
      std::filesystem::path(ProgramFolder() + TALMIREX_DATA_FROM_PROGRAM + "/" + name).lexically_normal().string();
  const std::string places[] = {installed, ProgramFolder() + name, InstalledDataFolder() + name};
  if (looked) looked->clear();
  for (const std::string& path : places) {
    if (Exists(path)) return path;
    if (looked && std::find(looked->begin(), looked->end(), path) == looked->end()) looked->push_back(path);
  }
  return "";
}

std::string TempFolderCreate() {
  std::string name = TempFolder() + kTempPrefix + "XXXXXX";
  // mkdtemp makes the folder exclusively with mode 0700.
  if (!mkdtemp(name.data())) return "";
  return name + '/';
}

void TempFolderRemove(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
