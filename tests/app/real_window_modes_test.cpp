// Full screen and a window in the real program under X: Alt+Enter switches
// (the window's size changes and the choice is remembered), a window of an
// odd size shows the frame letterboxed, and a click at a known game point
// reaches the game at that point in every mode and size; the recording the
// game wrote shows where each click landed. During a round the pointer is
// held inside the window; the title, the boss key and losing the focus let
// it go. The recording then plays back to the same score.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/recording.h"
#include "tests/support/real_program.h"

namespace {

using namespace real;

bool ShellRed(const Color& c) { return c.r > 150 && c.g < 110 && c.b < 110; }

bool Recorded(const Recording& r, InputType kind, int a, int b) {
  for (const RecordedInput& in : r.inputs)
    if (in.kind == kind && in.a == a && in.b == b) return true;
  return false;
}

TEST(RealWindowModesTest, SwitchResizeClickAndHoldThePointer) {
  const char* display = std::getenv("TALMIREX_TEST_DISPLAY");
  if (!display || std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no test display (the test command starts one) or no xdotool";
  TempDir dir("modes");
  const fs::path home = dir.path() / "home", tmp = home / "tmp", rec = dir.path() / "game.rec";
  fs::create_directories(tmp);
  Screen game(display);
  int screenW = 0, screenH = 0;
  std::sscanf(Capture(std::string("DISPLAY=") + display + " xdotool getdisplaygeometry").c_str(), "%d %d", &screenW,
              &screenH);
  ASSERT_GT(screenW, 0);

  pid_t pid = Launch(TALMIREX_BINARY, {"--fullscreen", "--record", rec.string()}, dir.path(),
                     DisplayEnv(display, home, tmp), dir.path() / "out.txt", dir.path() / "err.txt");
  auto running = [&] { return waitpid(pid, nullptr, WNOHANG) == 0; };
  ASSERT_TRUE(WaitFor([&] { return game.Window().width > 0 || !running(); }, 10000) && running())
      << ReadText(dir.path() / "err.txt");
  game.Move(320, 240);
  ASSERT_TRUE(WaitFor([&] { return game.TitleShows(); }, 30000)) << "the title never showed";
  const Geometry full = game.Window();
  EXPECT_EQ(full.width, screenW);
  EXPECT_EQ(full.height, screenH);
  game.Click(400, 300);  // full screen: ends the title's arrival
  std::this_thread::sleep_for(std::chrono::milliseconds(400));

  // Alt+Enter: a window at a whole multiple of 640 × 480, remembered.
  game.Key("alt+Return");
  ASSERT_TRUE(WaitFor([&] { return game.Window().height != full.height; }, 5000)) << "the window kept its size";
  const Geometry window = game.Window();
  EXPECT_EQ(window.width % 640, 0);
  EXPECT_EQ(window.height * 4, window.width * 3);
  // The game saves the choice just after the window changed; a slow build
  // (the sanitizers) may be a little later than the window.
  EXPECT_TRUE(WaitFor(
      [&] { return ReadText(home / ".local/share/talmirex/settings.cfg").find("display window") != std::string::npos; },
      5000))
      << "the choice was not saved";

  // An odd size: the frame letterboxed; the click starts a round.
  game.Tool("windowsize " + game.WindowId() + " 1000 700");
  ASSERT_TRUE(WaitFor([&] { return game.Window().width == 1000 && game.Window().height == 700; }, 5000));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  game.Click(320, 400);
  ASSERT_TRUE(WaitFor([&] { return ShellRed(game.At(598, 425)); }, 8000)) << "no round started";

  // The pointer cannot leave the window during the round ...
  const Geometry odd = game.Window();
  const int outsideX = odd.x + 20, outsideY = odd.y + odd.height + 20;
  ASSERT_LT(outsideY, screenH);
  int px = 0, py = 0;
  auto pointerOutside = [&] {
    game.MoveOnScreen(outsideX, outsideY);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    game.Pointer(&px, &py);
    return py >= odd.y + odd.height;
  };
  EXPECT_FALSE(pointerOutside()) << "the pointer left the window during a round";
  // ... but can under the boss key,
  game.Move(320, 240);
  game.Key("b");
  EXPECT_TRUE(WaitFor(pointerOutside, 3000)) << "the boss key held the pointer";
  game.Move(320, 240);
  game.Key("b");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(pointerOutside()) << "back in the round, the pointer was free";
  // ... and once the window has lost the focus.
  game.Tool("windowfocus 1");  // to the pointer's window
  EXPECT_TRUE(WaitFor(pointerOutside, 3000)) << "the pointer was held without the focus";
  game.Move(320, 240);
  game.Tool("windowfocus " + game.WindowId());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  game.Key("Escape");  // the round ends; the score screen lets the pointer go
  EXPECT_TRUE(WaitFor(pointerOutside, 3000)) << "the pointer was held after the round";
  game.Move(320, 240);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  game.Click(320, 240);  // to the title
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  game.Click(320, 240);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  game.Key("Escape");  // the farewell ends the program; the recording is written
  int status = 0;
  ASSERT_TRUE(WaitExit(pid, 20000, &status)) << "the farewell did not close the program";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(dir.path() / "err.txt");

  // Every click reached the game at the point it was aimed at.
  Recording r;
  std::string error;
  ASSERT_TRUE(RecordingLoad(rec.c_str(), &r, &error)) << error;
  EXPECT_TRUE(Recorded(r, InputType::kClick, 400, 300)) << "full screen";
  EXPECT_TRUE(Recorded(r, InputType::kClick, 320, 400)) << "a letterboxed window of 1000 x 700";
  EXPECT_TRUE(Recorded(r, InputType::kActivate, 0, 0)) << "the lost focus";
  EXPECT_TRUE(r.hasScore);

  // The recording plays back to the same score, leaving the pointer free.
  pid = Launch(TALMIREX_BINARY, {"--replay", rec.string()}, dir.path(), DisplayEnv(display, home, tmp),
               dir.path() / "out.txt", dir.path() / "err.txt");
  ASSERT_TRUE(WaitExit(pid, 120000, &status)) << "the replay did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(dir.path() / "err.txt");
  EXPECT_NE(ReadText(dir.path() / "out.txt").find("as recorded"), std::string::npos)
      << ReadText(dir.path() / "out.txt") << ReadText(dir.path() / "err.txt");
  EXPECT_TRUE(fs::is_empty(tmp)) << "temporary files were left behind";
}

}  // namespace
