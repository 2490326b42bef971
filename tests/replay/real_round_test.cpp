// The real program in a real X window, played with synthetic mouse and key
// events: the title takes a click, a round starts (its shells stand at the
// lower right), two shots leave the rightmost shell standing, Escape ends the
// round, a click leaves the score screen (which saves score.sav in the
// player's data folder, made then), and Escape on the title lets the farewell close the
// program by itself. Once for the program of the build, started beside its
// sound archive, and once for the installed program (the install check runs
// that one), started from another folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/real_program.h"

namespace {

using namespace real;

bool ShellRed(const Color& c) { return c.r > 150 && c.g < 110 && c.b < 110; }

// Plays a round in `program`, started in `cwd` with `home` as HOME, and
// leaves; score.sav must land in the player's data folder under `home`.
void PlayARoundAndLeave(const char* display, const fs::path& program, const fs::path& cwd, const fs::path& home) {
  Screen game(display);
  const fs::path tmp = home / "tmp";
  fs::create_directories(tmp);
  const fs::path scores = home / ".local/share/talmirex/score.sav";
  pid_t pid = -1;
  bool title = false;
  // A busy X server can refuse the first connection; the program then ends
  // at once, and one more start is fair.
  for (int attempt = 0; attempt < 2 && !title; ++attempt) {
    pid = Launch(program, {"--fullscreen"}, cwd, DisplayEnv(display, home, tmp), home / "out.txt", home / "err.txt");
    ASSERT_GE(pid, 0);
    WaitFor([&] { return game.Window().width > 0 || waitpid(pid, nullptr, WNOHANG) != 0; }, 10000);
    game.Move(320, 240);
    title =
        WaitFor([&] { return waitpid(pid, nullptr, WNOHANG) != 0 || game.TitleShows(); }, 30000) && game.TitleShows();
    if (!title && waitpid(pid, nullptr, WNOHANG) == 0) break;  // running, but no title
  }
  if (!title) {
    WaitExit(pid, 0, nullptr);
    FAIL() << "the title never showed: " << ReadText(home / "err.txt");
  }
  // The data was found; nothing is made in the player's folder before the
  // first save.
  EXPECT_FALSE(fs::exists(scores.parent_path())) << "the data folder was made before a save";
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
  // The default table, saved whole: 49 bytes of rows and the digest.
  EXPECT_TRUE(WaitFor([&] { return fs::exists(scores) && fs::file_size(scores) == 65; }, 5000))
      << "score.sav was not saved in the player's folder";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  game.Click(320, 240);  // the falling score screen goes at once
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  game.Key("Escape");  // the farewell closes the program by itself
  int status = 0;
  const bool ended = WaitExit(pid, 20000, &status);
  EXPECT_TRUE(ended) << "the farewell did not close the program";
  if (ended) {
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(home / "err.txt");
  }
  EXPECT_FALSE(fs::exists(cwd / "score.sav")) << "scores were kept in the folder the program was started from";
  EXPECT_FALSE(fs::exists(program.parent_path() / "score.sav")) << "scores were kept beside the program";
  EXPECT_TRUE(fs::is_empty(tmp)) << "temporary files were left behind";
}

bool Ready(const char** display) {
  *display = std::getenv("TALMIREX_TEST_DISPLAY");
  return *display && std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

TEST(RealRoundTest, StartShootEndAndLeave) {
  const char* display = nullptr;
  if (!Ready(&display)) GTEST_SKIP() << "no test display (the test command starts one) or no xdotool";
  // The program and its sound archive in a folder of their own.
  TempDir dir("round");
  const fs::path binary(TALMIREX_BINARY);
  fs::create_directories(dir.path() / "program");
  fs::copy_file(binary, dir.path() / "program/talmirex");
  fs::copy_file(binary.parent_path() / "data.dat", dir.path() / "program/data.dat");
  fs::create_directories(dir.path() / "home");
  PlayARoundAndLeave(display, dir.path() / "program/talmirex", dir.path() / "program", dir.path() / "home");
}

// The installed program (TALMIREX_INSTALLED_BINARY, set by the install
// check): no data.dat beside it, started from a folder of its own.
TEST(RealInstalledTest, FindsItsDataAndKeepsScoresInThePlayersFolder) {
  const char* display = nullptr;
  const char* installed = std::getenv("TALMIREX_INSTALLED_BINARY");
  if (!installed) GTEST_SKIP() << "the install check runs this with the installed program";
  if (!Ready(&display)) GTEST_SKIP() << "no test display (the test command starts one) or no xdotool";
  ASSERT_FALSE(fs::exists(fs::path(installed).parent_path() / "data.dat"));
  TempDir dir("installed");
  fs::create_directories(dir.path() / "elsewhere");
  fs::create_directories(dir.path() / "home");
  PlayARoundAndLeave(display, installed, dir.path() / "elsewhere", dir.path() / "home");
}

}  // namespace
