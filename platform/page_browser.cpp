// The browser's side of the platform: each call hands over to the page
// (web/talmirex.js), which owns the canvas, full screen and the pointer lock.

#include <dirent.h>
#include <emscripten.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/resources.h"

namespace {
// Longest stretch of work before the browser gets a turn, in milliseconds.
constexpr double kLongestBusyStretch = 50;
double lastTurn = 0;  // when the browser last had its turn

// clang-format off
EM_JS(void, PageShowFrame, (const uint32_t* pixels), { TalmirexPage.showFrame(pixels); });
EM_ASYNC_JS(void, PageWaitForRefresh, (), { await TalmirexPage.nextRefresh(); });
EM_JS(int, PageIsFullscreen, (), { return TalmirexPage.isFullscreen() ? 1 : 0; });
EM_JS(void, PageSetFullscreen, (int on), { TalmirexPage.setFullscreen(on !== 0); });
EM_JS(void, PageHoldPointer, (int on), { TalmirexPage.holdPointer(on !== 0); });
EM_JS(void, PageShowMessage, (const char* text, const char* caption),
      { TalmirexPage.messageBox(UTF8ToString(caption), UTF8ToString(text)); });
EM_JS(void, PageProgramEnded, (), { TalmirexPage.ended(); });
// An optional hook: a page without it, or one whose hook fails, leaves the game as it is.
EM_JS(void, PageTextInputWanted, (int on), {
  if (typeof TalmirexPage !== 'object' || typeof TalmirexPage.textInputWanted !== 'function') return;
  try {
    TalmirexPage.textInputWanted(on !== 0);
  } catch (error) {
    console.warn('talmirex: the page could not take the name entry:', error);
  }
});
// clang-format on
}  // namespace

void BrowserShowFrame(const uint32_t* pixels) { PageShowFrame(pixels); }

void BrowserWaitForRefresh() {
  PageWaitForRefresh();
  lastTurn = emscripten_get_now();
}

void BrowserKeepResponsive() {
  const double now = emscripten_get_now();
  if (now - lastTurn < kLongestBusyStretch) return;
  emscripten_sleep(0);
  lastTurn = emscripten_get_now();
}

bool BrowserIsFullscreen() { return PageIsFullscreen() != 0; }
void BrowserSetFullscreen(bool fullscreen) { PageSetFullscreen(fullscreen ? 1 : 0); }
void BrowserHoldPointer(bool hold) { PageHoldPointer(hold ? 1 : 0); }
void BrowserShowMessage(const char* text, const char* caption) { PageShowMessage(text, caption); }
void BrowserTextInputWanted(bool wanted) { PageTextInputWanted(wanted ? 1 : 0); }
void BrowserProgramEnded() { PageProgramEnded(); }

namespace {
struct Folder {
  const char* path;  // where the page unpacked them
  const char* type;
  const char* extension;
};
// The same folders and types as the pictures the native build compiles in.
constexpr Folder kFolders[] = {
    {"resources/bitmaps/", "BITMAP", ".bmp"},
    {"resources/jpg/", "JPG", ".jpg"},
    {"resources/icons/", "ICON", ".bmp"},
};

struct Loaded {
  std::vector<std::string> names;
  std::vector<const char*> types;
  std::vector<std::vector<unsigned char>> bytes;
  std::vector<ResourceEntry> entries;
};

// In one read: the page's file system hands over the whole file at once.
bool ReadFile(const std::string& path, std::vector<unsigned char>* out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  struct stat info;
  bool ok = fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode);
  if (ok) {
    out->resize(size_t(info.st_size));
    ok = std::fread(out->data(), 1, out->size(), f) == out->size();
  }
  std::fclose(f);
  return ok;
}

bool HasExtension(const std::string& name, const char* extension) {
  const size_t n = std::strlen(extension);
  return name.size() > n && strcasecmp(name.c_str() + name.size() - n, extension) == 0;
}
}  // namespace

void BrowserRegisterResources() {
  static Loaded loaded;  // lives as long as the program, like compiled-in pictures
  if (!loaded.entries.empty()) return;
  for (const Folder& folder : kFolders) {
    DIR* dir = opendir(folder.path);
    if (!dir) continue;
    std::vector<std::string> files;
    while (dirent* e = readdir(dir))
      if (HasExtension(e->d_name, folder.extension)) files.emplace_back(e->d_name);
    closedir(dir);
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
      const std::string path = std::string(folder.path) + file;
      std::vector<unsigned char> bytes;
      if (!ReadFile(path, &bytes)) continue;
      // The picture's name is its file name without the extension, in capitals.
      std::string name = file.substr(0, file.size() - std::strlen(folder.extension));
      for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
      loaded.names.push_back(name);
      loaded.types.push_back(folder.type);
      loaded.bytes.push_back(std::move(bytes));
      // The file's copy is not needed any more: the bytes are kept here.
      std::remove(path.c_str());
    }
  }
  loaded.entries.reserve(loaded.names.size());
  for (size_t i = 0; i < loaded.names.size(); ++i) {
    const std::vector<unsigned char>& b = loaded.bytes[i];
    loaded.entries.push_back(ResourceEntry{loaded.names[i].c_str(), loaded.types[i], b.data(), b.data() + b.size()});
  }
  if (!loaded.entries.empty()) ResourceRegisterTable(loaded.entries.data(), int(loaded.entries.size()));
}

// Emscripten's C library declares getrandom but leaves it out; the browser's
// generator serves through getentropy (files.cpp names temporary files with it).
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned) {
  if (length > 256) length = 256;
  return getentropy(buffer, length) == 0 ? ssize_t(length) : -1;
}

namespace {
// Before main, as the native build registers its compiled-in table.
const bool kRegistered = (BrowserRegisterResources(), true);
}  // namespace
