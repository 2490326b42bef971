// The screens in the whole program: loading into the title, the advert, the
// boss-key cover over a round, the score screen with a name typed, the saved
// table, and the farewell that closes the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "app/hunt_frame.h"
#include "app/resource_groups.h"
#include "app/round_opening.h"
#include "app/score.h"
#include "app/states.h"
#include "common/round_state.h"
#include "platform/files.h"
#include "screens/advert.h"
#include "screens/boss_screen.h"
#include "screens/farewell.h"
#include "screens/highscore_table.h"
#include "screens/intro_screens.h"
#include "screens/score_screen.h"
#include "screens/title_screen.h"
#include "tests/support/fixtures.h"

namespace {
namespace fs = std::filesystem;

class ScreensFlowTest : public GameFixture {
 protected:
  void SetUp() override {
    // A fresh start, as a new process would have it.
    SetGameState(STATE_LOADING);
    SetGameState(STATE_LOADING);
    for (int& g : GroupLoaded) g = 0;
    GameFixture::SetUp();
    // The archive is open; score.sav goes to a folder of the test's own.
    folder_ = fs::temp_directory_path() / ("talmirex-flow-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ProgramFolderOverride(folder_.string());
  }
  void TearDown() override {
    GameFixture::TearDown();
    fs::remove_all(folder_);
  }
  // Runs frames until the state is reached (or a limit is hit).
  bool RunUntil(int state, int limit = 400) {
    for (int i = 0; i < limit && GameState != state && !quit_; ++i) Run(1);
    return GameState == state;
  }
  fs::path folder_;
};

TEST_F(ScreensFlowTest, LoadingTitleAdvertAndRound) {
  ASSERT_EQ(GameState, STATE_LOADING);
  Run(10);
  EXPECT_GT(LoadingProgress, 0);
  ASSERT_TRUE(RunUntil(STATE_TITLE));
  EXPECT_EQ(TitleArriving, 1);
  EXPECT_EQ(IntroScreensLoaded(), 1);
  // The arrival ends by itself and lets the loading pictures go.
  Run(120);
  EXPECT_EQ(TitleArriving, 0);
  EXPECT_EQ(IntroScreensLoaded(), 0);

  Click(57, 60);
  Run(1);
  ASSERT_EQ(GameState, STATE_ADVERT);
  EXPECT_EQ(AdvertScreenLoaded(), 1);
  RightClick(300, 300);
  Run(2);
  EXPECT_EQ(GameState, STATE_ADVERT);
  Key(kKeyEscape);
  Run(1);
  ASSERT_EQ(GameState, STATE_TITLE);
  EXPECT_EQ(AdvertScreenLoaded(), 0);

  Click(56, 60);
  Run(1);
  EXPECT_EQ(GameState, STATE_HUNT);
}

TEST_F(ScreensFlowTest, BossKeyCoversAndResumesTheSameRound) {
  ASSERT_TRUE(RunUntil(STATE_TITLE));
  Click(320, 400);  // ends the arrival
  Run(1);
  Click(320, 400);
  Run(1);
  ASSERT_EQ(GameState, STATE_HUNT);
  Run(100);
  ASSERT_EQ(RoundOpeningDone, 1);
  ScoreSet(321);
  int timeLeft = TimeLeft;

  Key('B');
  Run(1);
  ASSERT_EQ(GameState, STATE_BOSS_KEY);
  EXPECT_EQ(BossScreenLoaded(), 1);
  // Only B leaves the cover: not Escape, not a click, however long it shows.
  Key(kKeyEscape);
  Click(320, 240);
  Run(200);
  EXPECT_EQ(GameState, STATE_BOSS_KEY);

  Key('B');
  Run(1);
  ASSERT_EQ(GameState, STATE_HUNT);
  EXPECT_EQ(BossScreenLoaded(), 0);
  EXPECT_EQ(Score, 321);
  EXPECT_LE(timeLeft - TimeLeft, 1);
}

TEST_F(ScreensFlowTest, NameTypedOnTheScoreScreenIsSavedOnTheWayToTheTitle) {
  ASSERT_TRUE(RunUntil(STATE_TITLE));
  Click(320, 400);
  Run(1);
  Click(320, 400);
  Run(101);
  ASSERT_EQ(GameState, STATE_HUNT);
  ScoreSet(260);
  Key(kKeyEscape);
  Run(1);
  ASSERT_EQ(GameState, STATE_ROUND_OVER);
  ASSERT_NE(HighscoreTableEditedRow(), nullptr);
  EXPECT_EQ(HighscoreTableEditedRow(), &HighscoreTable.rows[0]);
  Run(40);
  EXPECT_EQ(StripesDone, 1);

  // A click waits for the name; digits and a ninth letter are not taken.
  Click(320, 240);
  for (char c : std::string("Ida 7Marlene")) Char(uint32_t(c));
  Char(8);
  Char('x');
  Run(2);
  EXPECT_EQ(GameState, STATE_ROUND_OVER);
  Char(13);
  Run(1);
  EXPECT_EQ(HighscoreTableEditedRow(), nullptr);
  Click(320, 240);
  Run(1);
  ASSERT_EQ(GameState, STATE_TITLE);

  std::ifstream in(folder_ / "score.sav", std::ios::binary);
  std::string file(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(file.size(), 13u + 9 + 9 + 11 + 10 + 16);
  EXPECT_EQ(file.substr(0, 14), "8Ida Marx32604");

  // The score screen falls away; a click removes it at once, the next starts a round.
  EXPECT_EQ(StripesDone, 0);
  Run(5);
  Click(320, 400);
  Run(1);
  EXPECT_EQ(StripesDone, 1);
  EXPECT_EQ(GameState, STATE_TITLE);
}

// Another game holds the table's lock for 8 seconds just as this one goes
// from the score screen to the title: the title keeps drawing its frames at
// their pace all the while (the save never waits for the lock; no frame
// takes anything near the 5 seconds the game once stood still for), and the
// name is in the file once the lock is gone.
TEST_F(ScreensFlowTest, AnotherGamesLockNeverStopsTheFramesAndTheNameLandsWhenItGoes) {
  using Clock = std::chrono::steady_clock;
  ASSERT_TRUE(RunUntil(STATE_TITLE));
  Click(320, 400);
  Run(1);
  Click(320, 400);
  Run(101);
  ASSERT_EQ(GameState, STATE_HUNT);
  ScoreSet(270);
  Key(kKeyEscape);
  Run(1);
  ASSERT_EQ(GameState, STATE_ROUND_OVER);
  for (char c : std::string("Ottilie")) Char(uint32_t(c));
  Char(13);
  Run(40);

  // The other game: a process of its own that holds the lock for 8 s.
  const fs::path lock = folder_ / "score.sav.lock";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    close(ready[0]);
    const int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    usleep(8000000);
    unlink(lock.c_str());
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  const auto held = Clock::now();

  auto fileHasName = [&] {
    std::ifstream in(folder_ / "score.sav", std::ios::binary);
    const std::string file(std::istreambuf_iterator<char>(in), {});
    return file.find("Ottilie") != std::string::npos;
  };
  testing::internal::CaptureStderr();
  Click(320, 240);
  // The title's frames, paced as the game paces them (30 ms), until the name
  // is saved or 20 s have gone by.
  double longest = 0;
  int framesWhileHeld = 0;
  bool otherGone = false, savedBeforeTheLockWent = false;
  while (Clock::now() - held < std::chrono::seconds(20)) {
    const auto start = Clock::now();
    Run(1);
    longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!otherGone) {
      otherGone = waitpid(other, nullptr, WNOHANG) == other;
      if (!otherGone) {
        ++framesWhileHeld;
        if (fileHasName()) savedBeforeTheLockWent = true;
      }
    } else if (fileHasName()) {
      break;
    }
    std::this_thread::sleep_until(start + std::chrono::milliseconds(30));
  }
  if (!otherGone) waitpid(other, nullptr, 0);
  const std::string said = testing::internal::GetCapturedStderr();
  std::printf("the lock was held for %d frames; the longest frame took %.1f ms\n", framesWhileHeld, longest);
  EXPECT_EQ(GameState, STATE_TITLE);
  EXPECT_LT(longest, 1000.0) << "a frame waited for the lock";
  EXPECT_GT(framesWhileHeld, 8000 / 30 / 4) << "the title stood still";
  EXPECT_FALSE(savedBeforeTheLockWent);
  EXPECT_TRUE(fileHasName()) << "the name was lost";
  EXPECT_EQ(said, "") << "nothing to say within half a minute";
  EXPECT_FALSE(fs::exists(lock));
}

TEST_F(ScreensFlowTest, FarewellEndsAndClosesTheProgram) {
  ASSERT_TRUE(RunUntil(STATE_TITLE));
  Key(kKeyEscape);
  Run(1);
  ASSERT_EQ(GameState, STATE_FAREWELL);
  int frames = 0;
  while (!quit_ && frames < 400) {
    Run(1);
    ++frames;
  }
  EXPECT_TRUE(quit_);
  EXPECT_GT(frames, 160);
  EXPECT_LT(frames, 220);
}

}  // namespace
