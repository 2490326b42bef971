#include "screens/score_screen.h"

#include <string>

#include "app/score.h"
#include "app/states.h"
#include "common/text_objects.h"
#include "screens/highscore_table.h"
#include "tests/screens/screen_fixture.h"

namespace {
using namespace screens_test;

class ScoreScreenTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    AddPicture("SCORESCREEN", 640, 480, kGreen);
    ASSERT_EQ(PicturesLoad(ScoreScreenPictures), 1);
    TextPoolCreate();
    HighscoreTableSetDefaults();
    SlideDone = 1;
  }
  void TearDown() override {
    PicturesRelease(ScoreScreenPictures);
    StripesDone = 1;
    SetGameState(STATE_LOADING);
    SetGameState(STATE_LOADING);
    ScreenFixture::TearDown();
  }
  void StartIncoming() {
    SetGameState(STATE_HUNT);
    SetGameState(STATE_ROUND_OVER);
    StripesStart();
  }
  void Draw() {
    FillBack(kSentinel);
    StripesDraw();
  }
  const TextObject* RoundScoreText() {
    for (const TextObject& t : TextPool)
      if (t.age != -1 && t.persistent) return &t;
    return nullptr;
  }
};

TEST_F(ScoreScreenTest, IncomingStripesCoverTheScreenAfter24And8Frames) {
  StartIncoming();
  EXPECT_EQ(StripesFalling(), 0);
  for (int i = 0; i < 31; ++i) ASSERT_EQ(StripesStep(), 1);
  Draw();
  // The last stripe comes in from the right and still misses its left end.
  EXPECT_EQ(At(0, 470), OTHER);
  EXPECT_EQ(At(80, 470), GREEN);
  // The one above it, from the left, is complete.
  EXPECT_EQ(At(639, 450), GREEN);

  ASSERT_EQ(StripesStep(), 1);
  Draw();
  EXPECT_EQ(SentinelsLeft(), 0);
  EXPECT_EQ(StripesDone, 0);
  EXPECT_EQ(SlideDone, 1);

  // The next step ends the wipe and starts the rows sliding in.
  ASSERT_EQ(StripesStep(), 1);
  EXPECT_EQ(StripesDone, 1);
  EXPECT_EQ(SlideDone, 0);
  EXPECT_EQ(HighscoreTable.rows[0].x, 680);
  EXPECT_EQ(StripesStep(), 0);
}

TEST_F(ScoreScreenTest, EvenStripesGrowFromTheLeftAndOddOnesFromTheRight) {
  StartIncoming();
  for (int i = 0; i < 3; ++i) StripesStep();
  Draw();
  // Stripe 0 has moved twice, stripe 1 once, stripe 2 has only started.
  EXPECT_EQ(At(159, 10), GREEN);
  EXPECT_EQ(At(160, 10), OTHER);
  EXPECT_EQ(At(560, 30), GREEN);
  EXPECT_EQ(At(559, 30), OTHER);
  EXPECT_EQ(At(0, 50), OTHER);
}

TEST_F(ScoreScreenTest, RoundScoreBlinksOnlyWhenNoNameIsAsked) {
  for (int entered : {0, 1}) {
    SCOPED_TRACE(entered);
    TextPoolClear();
    HighscoreTableSetDefaults();
    ScoreSet(1234);
    if (entered) HighscoreTableInsert(Score);
    StartIncoming();
    for (int i = 0; i < 33; ++i) StripesStep();
    ASSERT_EQ(StripesDone, 1);
    const TextObject* t = RoundScoreText();
    if (entered) {
      EXPECT_EQ(t, nullptr);
      continue;
    }
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::string(t->characters), "1234");
    EXPECT_EQ(t->blink, 1);
    EXPECT_EQ(t->y, kRoundScoreY);
    EXPECT_EQ(t->x, kRoundScoreX);
    // Centred: its glyphs start half its cells' width left of the middle.
    EXPECT_EQ(t->glyphs[0].x, 320 - t->length * 30 / 2);
  }
}

TEST_F(ScoreScreenTest, FallingStripesLeaveOneAfterAnother) {
  SetGameState(STATE_ROUND_OVER);
  SetGameState(STATE_TITLE);
  // The pace of the starts carries over from the last transition; after a
  // whole one it starts afresh.
  StripesStart();
  for (int i = 0; i < 1000 && StripesStep();) ++i;
  StripesStart();
  EXPECT_EQ(StripesFalling(), 1);
  int frames = 0;
  while (StripesStep() && frames < 1000) ++frames;
  // A stripe starts every third frame and takes 33 frames to fall out.
  EXPECT_EQ(frames, 20 * 3 + 33);
  EXPECT_EQ(StripesDone, 1);
  Draw();
  EXPECT_EQ(SentinelsLeft(), 640 * 480);

  StripesStart();
  for (int i = 0; i < 12; ++i) StripesStep();
  Draw();
  // Stripe 0 has fallen for 9 frames of 5 pixels, stripe 3 has just
  // started, stripe 4 still stands.
  EXPECT_EQ(At(10, 44), OTHER);
  EXPECT_EQ(At(10, 45), GREEN);
  EXPECT_EQ(At(10, 479), GREEN);
  EXPECT_EQ(At(100, 0), GREEN);
  EXPECT_EQ(At(130, 0), GREEN);
  EXPECT_EQ(At(130, 479), GREEN);
}

}  // namespace
