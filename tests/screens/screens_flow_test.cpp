// The screens in the whole program: loading into the title, the advert, the
// boss-key cover over a round, the score screen with a name typed, the saved
// table, and the farewell that closes the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
