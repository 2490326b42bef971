// Helpers for tests that start the real program as its own process: on the
// Xvfb display the test command starts (TALMIREX_TEST_DISPLAY), driven with
// synthetic mouse and keys (xdotool), seen through screen pixels (ImageMagick's
// import), or headless on SDL's dummy drivers.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/window.h"

namespace real {

namespace fs = std::filesystem;

inline std::string Capture(const std::string& cmd) {
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "";
  std::string out;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

inline std::string ReadText(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

template <typename Cond>
bool WaitFor(Cond cond, int ms) {
  for (int waited = 0; waited < ms; waited += 100) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return cond();
}

using Env = std::vector<std::pair<std::string, std::string>>;

// Starts `program` with `args` in `cwd`, with the environment changed by
// `env` (an empty value removes a variable); its output goes to files.
inline pid_t Launch(const fs::path& program, const std::vector<std::string>& args, const fs::path& cwd, const Env& env,
                    const fs::path& out, const fs::path& err) {
  pid_t child = fork();
  if (child != 0) return child;
  if (chdir(cwd.c_str()) != 0) _exit(126);
  for (const auto& [name, value] : env) {
    if (value.empty())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }
  const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (o < 0 || e < 0) _exit(126);
  dup2(o, 1);
  dup2(e, 2);
  std::vector<char*> argv;
  const std::string exe = program.string();
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(exe.c_str(), argv.data());
  _exit(127);
}

// Waits up to `ms` for the process to end; kills it when it does not.
// Returns whether it ended by itself; *status gets its wait status.
inline bool WaitExit(pid_t pid, int ms, int* status) {
  int s = 0;
  const bool ended = WaitFor([&] { return waitpid(pid, &s, WNOHANG) == pid; }, ms);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &s, 0);
  }
  if (status) *status = s;
  return ended;
}

// A folder of the test's own, removed at the end.
class TempDir {
 public:
  explicit TempDir(const std::string& name) {
    path_ = fs::temp_directory_path() / ("talmirex-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The middle of the screen pixels (of `size`) that show frame pixel p of
// `frame` pixels: the picture is scaled by nearest pixel.
inline int Shows(int p, int size, int frame) {
  const int first = (p * size + frame - 1) / frame, last = ((p + 1) * size + frame - 1) / frame - 1;
  return (first + last) / 2;
}

struct Color {
  int r = -1, g = -1, b = -1;
};

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// The game's window on the X display: where a point of its 640 × 480 frame
// is on the screen, in full screen or a window of any size.
class Screen {
 public:
  explicit Screen(std::string display) : display_(std::move(display)) {}

  // The window's place and size (0 × 0 while there is no such window).
  Geometry Window() const {
    const std::string out = Capture("DISPLAY=" + display_ +
                                    " xdotool search --onlyvisible --name '^TALMIREX$' getwindowgeometry --shell "
                                    "2>/dev/null");
    Geometry g;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
      std::sscanf(line.c_str(), "X=%d", &g.x);
      std::sscanf(line.c_str(), "Y=%d", &g.y);
      std::sscanf(line.c_str(), "WIDTH=%d", &g.width);
      std::sscanf(line.c_str(), "HEIGHT=%d", &g.height);
    }
    return g;
  }
  std::string WindowId() const {
    std::string id = Capture("DISPLAY=" + display_ + " xdotool search --onlyvisible --name '^TALMIREX$' 2>/dev/null");
    return id.substr(0, id.find('\n'));
  }
  // The screen point that shows the frame's pixel (x, y).
  void ScreenPoint(int x, int y, int* sx, int* sy) const {
    const Geometry g = Window();
    const Rect r = LetterboxRect(g.width, g.height);
    *sx = g.x + r.left + Shows(x, r.right - r.left, 640);
    *sy = g.y + r.top + Shows(y, r.bottom - r.top, 480);
  }
  Color At(int x, int y) const {
    int sx, sy;
    ScreenPoint(x, y, &sx, &sy);
    const std::string out = Capture("import -display " + display_ + " -window root -crop 1x1+" + std::to_string(sx) +
                                    "+" + std::to_string(sy) + " -depth 8 txt:- 2>/dev/null");
    Color c;
    const size_t open = out.find('(', out.find(':'));
    if (open != std::string::npos) std::sscanf(out.c_str() + open, "(%d,%d,%d", &c.r, &c.g, &c.b);
    return c;
  }
  void Move(int x, int y) const {
    int sx, sy;
    ScreenPoint(x, y, &sx, &sy);
    MoveOnScreen(sx, sy);
  }
  void MoveOnScreen(int sx, int sy) const { Tool("mousemove " + std::to_string(sx) + " " + std::to_string(sy)); }
  void Click(int x, int y) const {
    Move(x, y);
    Tool("click 1");
  }
  void Key(const std::string& name) const { Tool("key " + name); }
  // Where the pointer is on the screen.
  void Pointer(int* sx, int* sy) const {
    *sx = *sy = -1;
    std::sscanf(Capture("DISPLAY=" + display_ + " xdotool getmouselocation 2>/dev/null").c_str(), "x:%d y:%d", sx, sy);
  }
  void Tool(const std::string& args) const {
    std::system(("DISPLAY=" + display_ + " xdotool " + args + " >/dev/null 2>&1").c_str());
  }
  // The title shows: its picture fills the screen where loading is black.
  bool TitleShows() const {
    const Color c = At(320, 40);
    return c.r + c.g + c.b > 150;
  }

 private:
  std::string display_;
};

// The environment of a real program on the test display: its own HOME (so
// scores and settings land there) and temporary folder, silent sound.
inline Env DisplayEnv(const char* display, const fs::path& home, const fs::path& tmp) {
  return {{"DISPLAY", display},  {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}, {"HOME", home.string()},
          {"XDG_DATA_HOME", ""}, {"TMPDIR", tmp.string()},   {"WAYLAND_DISPLAY", ""}};
}

}  // namespace real
