// The real program in a real X window, played with synthetic mouse and key
// events: the title takes a click, a round starts (its shells stand at the
// lower right), two shots leave the rightmost shell standing, Escape ends the
// round, a click leaves the score screen (which saves score.sav), and Escape
// on the title lets the farewell close the program by itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

struct Color {
  int r = -1, g = -1, b = -1;
};

std::string Capture(const std::string& cmd) {
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "";
  std::string out;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

class RealRound {
 public:
  explicit RealRound(std::string display) : display_(std::move(display)) {
    int w = 0, h = 0;
    if (std::sscanf(Capture("xdotool getdisplaygeometry 2>/dev/null").c_str(), "%d %d", &w, &h) == 2) {
      scale_ = std::min(w / 640.0, h / 480.0);
      left_ = (w - 640 * scale_) / 2;
      top_ = (h - 480 * scale_) / 2;
    }
  }
  bool Ready() const { return scale_ > 0; }

  // The screen colour at a point of the game's 640 × 480 picture.
  Color At(int x, int y) const {
    const int sx = int(left_ + (x + 0.5) * scale_), sy = int(top_ + (y + 0.5) * scale_);
    const std::string out = Capture("import -display " + display_ + " -window root -crop 1x1+" + std::to_string(sx) +
                                    "+" + std::to_string(sy) + " -depth 8 txt:- 2>/dev/null");
    Color c;
    const size_t open = out.find('(', out.find(':'));
    if (open != std::string::npos) std::sscanf(out.c_str() + open, "(%d,%d,%d", &c.r, &c.g, &c.b);
    return c;
  }
  void Move(int x, int y) const {
    Tool("mousemove " + std::to_string(int(left_ + (x + 0.5) * scale_)) + " " +
         std::to_string(int(top_ + (y + 0.5) * scale_)));
  }
  void Click(int x, int y) const {
    Move(x, y);
    Tool("click 1");
  }
  void Key(const char* name) const { Tool(std::string("key ") + name); }

 private:
  void Tool(const std::string& args) const {
    std::system(("DISPLAY=" + display_ + " xdotool " + args + " >/dev/null 2>&1").c_str());
  }
  std::string display_;
  double scale_ = 0, left_ = 0, top_ = 0;
};

bool ShellRed(const Color& c) { return c.r > 150 && c.g < 110 && c.b < 110; }

template <typename Cond>
bool WaitFor(Cond cond, int ms) {
  for (int waited = 0; waited < ms; waited += 200) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return cond();
}

TEST(RealRoundTest, StartShootEndAndLeave) {
  const char* display = std::getenv("TALMIREX_TEST_DISPLAY");
  if (!display) GTEST_SKIP() << "no test display (the test command starts one)";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  setenv("DISPLAY", display, 1);
  RealRound game(display);
  ASSERT_TRUE(game.Ready()) << "cannot read the display's size";

  // The program and its sound archive in a folder of their own, where it
  // keeps score.sav.
  const fs::path dir = fs::temp_directory_path() / ("talmirex-round-" + std::to_string(getpid()));
  const fs::path tmp = dir / "tmp";
  fs::create_directories(tmp);
  const fs::path binary(TALMIREX_BINARY);
  fs::copy_file(binary, dir / "talmirex");
  fs::copy_file(binary.parent_path() / "data.dat", dir / "data.dat");

  auto launch = [&]() -> pid_t {
    pid_t child = fork();
    if (child == 0) {
      setenv("SDL_VIDEODRIVER", "x11", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("TMPDIR", tmp.c_str(), 1);
      const std::string exe = (dir / "talmirex").string();
      execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return child;
  };
  // The title: its picture fills the screen where the loading screen is black.
  auto titleShows = [&] {
    const Color c = game.At(320, 40);
    return c.r + c.g + c.b > 150;
  };
  pid_t pid = -1;
  bool title = false;
  // A busy X server can refuse the first connection; the program then ends
  // at once, and one more start is fair.
  for (int attempt = 0; attempt < 2 && !title; ++attempt) {
    pid = launch();
    ASSERT_GE(pid, 0);
    game.Move(320, 240);
    title = WaitFor([&] { return waitpid(pid, nullptr, WNOHANG) != 0 || titleShows(); }, 30000) && titleShows();
    if (!title && waitpid(pid, nullptr, WNOHANG) == 0) break;  // running, but no title
  }
  if (!title) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    fs::remove_all(dir);
    FAIL() << "the title never showed";
  }
  auto running = [&] { return waitpid(pid, nullptr, WNOHANG) == 0; };
  EXPECT_FALSE(ShellRed(game.At(598, 425)));

  game.Click(400, 300);  // ends the title's arrival
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  game.Click(400, 300);  // a new round
  // After the opening the shells stand at the lower right.
  EXPECT_TRUE(WaitFor([&] { return ShellRed(game.At(598, 425)); }, 8000)) << "no round started";

  game.Click(320, 40);  // two shots into the sky: the first two shells fly
  game.Click(330, 40);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_TRUE(ShellRed(game.At(598, 425)));
  EXPECT_FALSE(ShellRed(game.At(423, 425))) << "the first shell was not thrown out";

  game.Key("Escape");  // the round ends: the score screen covers the round
  EXPECT_TRUE(WaitFor([&] { return !ShellRed(game.At(598, 425)); }, 5000)) << "the round did not end";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_TRUE(running());

  game.Click(320, 240);  // back to the title, which saves the table
  EXPECT_TRUE(WaitFor([&] { return fs::exists(dir / "score.sav"); }, 5000)) << "score.sav was not written";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  game.Click(320, 240);  // the falling score screen goes at once
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  game.Key("Escape");  // the farewell closes the program by itself
  int status = 0;
  bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 20000);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  EXPECT_TRUE(ended) << "the farewell did not close the program";
  if (ended) {
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_TRUE(fs::is_empty(tmp)) << "temporary files were left behind";
  fs::remove_all(dir);
}

}  // namespace
