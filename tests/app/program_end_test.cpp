// The real program ended from outside: every closing signal ends it through
// its teardown (exit code 0, nothing left in the temporary folder), headless
// on SDL's dummy drivers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {
namespace fs = std::filesystem;

// Files of `folder` the process holds open (the extracted sounds).
int OpenFilesIn(pid_t pid, const fs::path& folder) {
  // The links under /proc show resolved paths, so the folder is resolved too. The closing slash
  // keeps a sibling whose name merely begins the same from matching.
  const std::string prefix = fs::canonical(folder).string() + "/";
  int n = 0;
  // If the process is already gone, opening its fd folder sets ec and the loop sees no entries,
  // giving 0 instead of an exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    // A descriptor may close between the listing and this read; it is then skipped.
    std::error_code linkError;
    const std::string target = fs::read_symlink(e.path(), linkError).string();
    if (!linkError && target.rfind(prefix, 0) == 0) ++n;
  }
  return n;
}

class ProgramEndTest : public ::testing::TestWithParam<int> {};

TEST_P(ProgramEndTest, AClosingSignalEndsTheGameThroughItsTeardown) {
  const int sig = GetParam();
  // Process id and signal together give each case a folder of its own.
  const fs::path tmp =
      fs::temp_directory_path() / ("talmirex-end-" + std::to_string(getpid()) + "-" + std::to_string(sig));
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    execl(TALMIREX_BINARY, TALMIREX_BINARY, static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit keeps the forked copy from running the test program's own
    // exit handlers.
    _exit(127);
  }
  // Running: the sound archive is open.
  for (int i = 0; i < 300 && OpenFilesIn(pid, tmp) == 0; ++i) {
    // Waits at most 300 times 50 ms, 15 seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int status;
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game ended early";
  }
  // Without an open file there, the empty folder checked at the end would prove nothing about the
  // teardown.
  ASSERT_GT(OpenFilesIn(pid, tmp), 0);
  kill(pid, sig);
  int status = 0;
  for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) != pid; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The last pass, after about 10 seconds: the game is killed and reaped before FAIL leaves the
    // test, so no process stays behind.
    if (i == 199) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "the game did not end";
    }
  }
  // A signal that kills the process outright fails here, since WIFEXITED needs a normal exit.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status)) : "exit code");
  EXPECT_TRUE(fs::is_empty(tmp)) << "temporary files were left behind";
  fs::remove_all(tmp);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramEndTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) {
                           // Test names must be unique within the suite, so another signal needs a
                           // case of its own; default already serves SIGQUIT.
                           switch (info.param) {
                             case SIGINT:
                               return std::string("Interrupt");
                             case SIGTERM:
                               return std::string("Terminate");
                             case SIGHUP:
                               return std::string("HangUp");
                             default:
                               return std::string("Quit");
                           }
                         });

}  // namespace
