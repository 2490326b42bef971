// Starts the real program in a real X window (on the Xvfb display the test
// command starts), sees a frame drawn, and closes it the way a window
// manager would.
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

}  // namespace
