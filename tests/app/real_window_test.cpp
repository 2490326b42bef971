// Starts the real program in a real X window (on the Xvfb display the test
// command starts), sees a frame drawn, and closes it the way a window
// manager would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

// Mean brightness (0 … 1) of the X screen, or -1 when it cannot be read.
double ScreenBrightness(const std::string& display) {
  std::string cmd = "import -display " + display + " -window root -format '%[fx:mean]' info: 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[64] = {};
  size_t n = fread(buf, 1, sizeof buf - 1, p);
  pclose(p);
  return n ? std::atof(buf) : -1;
}

TEST(RealWindowTest, StartsDrawsAndClosesCleanly) {
  const char* display = std::getenv("TALMIREX_TEST_DISPLAY");
  if (!display) GTEST_SKIP() << "no test display (the test command starts one)";

  auto tmp = std::filesystem::temp_directory_path() / ("talmirex-window-" + std::to_string(getpid()));
  std::filesystem::create_directories(tmp);

  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    // Scores and settings go to a player's folder of the test's own.
    setenv("HOME", tmp.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    execl(TALMIREX_BINARY, TALMIREX_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }

  // The loading picture appears within a few seconds.
  double brightness = 0;
  for (int i = 0; i < 100 && brightness <= 0.01; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status;
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game ended early";
    brightness = ScreenBrightness(display);
  }
  EXPECT_GT(brightness, 0.01) << "nothing was drawn";

  // Unmapped and mapped again with no window manager to give it the focus,
  // the window shows its frame again at once, not black.
  if (std::system("command -v xdotool >/dev/null 2>&1") == 0) {
    const std::string window =
        "DISPLAY=" + std::string(display) + " xdotool search --sync --pid " + std::to_string(pid) + " --name TALMIREX ";
    ASSERT_EQ(std::system((window + "windowunmap --sync >/dev/null 2>&1").c_str()), 0);
    EXPECT_LE(ScreenBrightness(display), 0.01) << "the window did not go";
    ASSERT_EQ(std::system((window + "windowmap --sync >/dev/null 2>&1").c_str()), 0);
    brightness = 0;
    for (int i = 0; i < 25 && brightness <= 0.01; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      brightness = ScreenBrightness(display);
    }
    EXPECT_GT(brightness, 0.01) << "the window mapped again stayed black";
  }

  // A close request ends the program in order: exit code 0, no temporary file left.
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (i == 99) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "the game did not close";
    }
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::filesystem::remove_all(tmp / ".local");
  EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "temporary files were left behind";
  std::filesystem::remove_all(tmp);
}

// The X server goes away under the running game: the game ends by itself,
// says why, and leaves nothing behind.
TEST(RealWindowTest, ALostDisplayEndsTheGameAndLeavesNothingBehind) {
  if (!std::getenv("TALMIREX_TEST_DISPLAY")) GTEST_SKIP() << "no test display (the test command starts one)";
  // A display of this test alone, so the others keep theirs.
  const std::string display = ":" + std::to_string(300 + getpid() % 300);
  const pid_t server = fork();
  ASSERT_GE(server, 0);
  if (server == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  auto tmp = std::filesystem::temp_directory_path() / ("talmirex-lost-" + std::to_string(getpid()));
  std::filesystem::create_directories(tmp);
  const std::string errors = (tmp.parent_path() / ("talmirex-lost-" + std::to_string(getpid()) + ".err")).string();
  double brightness = -1;
  for (int i = 0; i < 50 && brightness < 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    brightness = ScreenBrightness(display);
  }
  ASSERT_GE(brightness, 0) << "the test's X server did not start";

  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    execl(TALMIREX_BINARY, TALMIREX_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  brightness = 0;
  for (int i = 0; i < 100 && brightness <= 0.01; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    brightness = ScreenBrightness(display);
  }
  EXPECT_GT(brightness, 0.01) << "nothing was drawn";

  kill(server, SIGKILL);
  waitpid(server, nullptr, 0);
  int status = 0;
  for (int i = 0; i < 100 && waitpid(game, &status, WNOHANG) != game; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (i == 99) {
      kill(game, SIGKILL);
      waitpid(game, &status, 0);
      FAIL() << "the game did not end";
    }
  }
  EXPECT_TRUE(WIFEXITED(status)) << "the game ended by itself, not by a crash";
  std::ifstream in(errors);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("the display went away"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "temporary files were left behind";
  std::filesystem::remove_all(tmp);
  std::filesystem::remove(errors);
}

}  // namespace
