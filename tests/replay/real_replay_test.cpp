// A recorded round of the tests, played back by the real program in a real
// window at real speed: the same format and playback as the headless
// harness, so it ends with the score the harness recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/recording.h"
#include "tests/support/real_program.h"

namespace {

using namespace real;

TEST(RealReplayTest, ARecordedRoundEndsWithItsScoreInTheWindow) {
  const char* display = std::getenv("TALMIREX_TEST_DISPLAY");
  if (!display) GTEST_SKIP() << "no test display (the test command starts one)";
  const std::string round = std::string(TALMIREX_SOURCE_DIR) + "/tests/replay/rounds/word_and_boss_key.txt";
  Recording r;
  std::string error;
  ASSERT_TRUE(RecordingLoad(round.c_str(), &r, &error)) << error;
  ASSERT_TRUE(r.hasScore);

  TempDir dir("replay");
  const fs::path home = dir.path() / "home", tmp = home / "tmp";
  fs::create_directories(tmp);
  const pid_t pid = Launch(TALMIREX_BINARY, {"--window", "--replay", round}, dir.path(), DisplayEnv(display, home, tmp),
                           dir.path() / "out.txt", dir.path() / "err.txt");
  int status = 0;
  ASSERT_TRUE(WaitExit(pid, 180000, &status)) << "the replay did not end";
  const std::string out = ReadText(dir.path() / "out.txt");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out << ReadText(dir.path() / "err.txt");
  EXPECT_NE(out.find("ended with score " + std::to_string(r.expectScore) + ", as recorded"), std::string::npos)
      << out << ReadText(dir.path() / "err.txt");
  EXPECT_TRUE(fs::is_empty(tmp)) << "temporary files were left behind";
  // A replay keeps the player's table as it was: it never made one.
  EXPECT_FALSE(fs::exists(home / ".local/share/talmirex/score.sav"));
}

}  // namespace
