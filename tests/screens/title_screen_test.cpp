/*
 * Drives the title screen step by step without the main loop and reads the result from return
 * values, shared globals and back-buffer pixels. Solid pictures make positions readable: red is
 * the title, and a pixel left at the sentinel reads as OTHER, so it was not painted. The arrival,
 * the falling score screen and the farewell each need their start call before the first step.
 * Clicks are checked both on the resting title and while something still moves, when they only end
 * the movement.
 */
#include "screens/title_screen.h"

#include "app/states.h"
#include "platform/random.h"
#include "screens/farewell.h"
#include "screens/highscore_table.h"
#include "screens/intro_screens.h"
#include "screens/score_screen.h"
#include "tests/screens/screen_fixture.h"

namespace {
using namespace screens_test;

class TitleScreenTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    AddPicture("MAINSCREEN", 640, 480, kRed);
    AddPicture("SPLASH10", kSplashWidth, kSplashHeight, kBlue);
    AddPicture("SPLASH11", kSplashWidth, kSplashHeight, kGreen);
    ASSERT_EQ(PicturesLoad(TitleScreenPictures), 1);
    // With stripes still falling, a click would only remove them and return kNothing, so the tests
    // start with the wipe finished.
    StripesDone = 1;
    SetGameState(STATE_LOADING);
    SetGameState(STATE_TITLE);
  }
  void TearDown() override {
    PicturesRelease(IntroScreensPictures);
    PicturesRelease(TitleScreenPictures);
    TitleArriving = 0;
    SetGameState(STATE_LOADING);
    SetGameState(STATE_LOADING);
    ScreenFixture::TearDown();
  }
};

TEST_F(TitleScreenTest, ArrivalBouncesIntoPlaceAndEndsByItself) {
  ASSERT_EQ(PicturesLoad(IntroScreensPictures), 1);
  TitleArrivalStart();
  // Starting at 0 records only positions left of the resting place.
  int lowest[kTitleStrips] = {};
  int frames = 0;
  // The cap turns an arrival that never ends into a wrong count instead of a hang; the final step,
  // which returns 0, is not counted.
  while (TitleArrivalStep() && frames < 1000) {
    ++frames;
    for (int i = 0; i < kTitleStrips; ++i)
      if (TitleStripOffset(i) < lowest[i]) lowest[i] = TitleStripOffset(i);
  }
  EXPECT_EQ(frames, 108);
  EXPECT_EQ(TitleArriving, 0);
  for (int i = 0; i < kTitleStrips; ++i) EXPECT_EQ(TitleStripOffset(i), 0) << i;
  // Every strip overshoots to the left, the lower ones further.
  for (int i = 1; i < kTitleStrips; ++i) EXPECT_LT(lowest[i], lowest[i - 1]) << i;
  // Only now are the loading pictures let go.
  EXPECT_EQ(IntroScreensLoaded(), 0);
}

TEST_F(TitleScreenTest, ArrivingStripsShowOnlyWhereTheyHaveSlidIn) {
  TitleArrivalStart();
  FillBack(kSentinel);
  TitleScreenDraw();
  EXPECT_EQ(SentinelsLeft(), 640 * 480);  // every strip waits off the right edge
  // Reading the pixel at each offset needs all three sampled strips to be less than 640 from home
  // by now.
  for (int i = 0; i < 40; ++i) TitleArrivalStep();
  FillBack(kSentinel);
  TitleScreenDraw();
  for (int strip : {0, 11, 23}) {
    int offset = TitleStripOffset(strip);
    // Strips are 20 rows high, so this is the middle row: strip 11 gives 230, strip 23 gives 470.
    int y = 20 * strip + 10;
    SCOPED_TRACE(offset);
    if (offset > 0) {
      EXPECT_EQ(At(offset - 1, y), OTHER);
      EXPECT_EQ(At(offset, y), RED);
      EXPECT_EQ(At(639, y), RED);
    } else {
      EXPECT_EQ(At(0, y), RED);
      EXPECT_EQ(At(639 + offset, y), RED);
      // An offset of -12 would cover columns 0 to 627 and leave 628 bare; at exactly 0 no bare
      // column exists to check.
      if (offset < 0) {
        EXPECT_EQ(At(640 + offset, y), OTHER);
      }
    }
  }
}

TEST_F(TitleScreenTest, ClickCutsTheArrivalShortAndKeepsTheLoadingPictures) {
  ASSERT_EQ(PicturesLoad(IntroScreensPictures), 1);
  TitleArrivalStart();
  for (int i = 0; i < 5; ++i) TitleArrivalStep();
  EXPECT_EQ(TitleScreenClick(300, 300), TitleClick::kNothing);
  EXPECT_EQ(TitleArriving, 0);
  EXPECT_EQ(TitleArrivalStep(), 0);
  FillBack(kSentinel);
  TitleScreenDraw();
  EXPECT_EQ(SentinelsLeft(), 0);
  // The arrival's own end releases these pictures, but a click does not, so TearDown has to.
  EXPECT_EQ(IntroScreensLoaded(), 1);
  EXPECT_EQ(TitleScreenClick(300, 300), TitleClick::kHunt);
}

TEST_F(TitleScreenTest, AdvertButtonBoundsAreExclusive) {
  struct Case {
    int x, y;
    TitleClick result;
  };
  // The button takes x 57 to 225 and y 29 to 121; the cases step one pixel across each edge.
  const Case cases[] = {
      {56, 60, TitleClick::kHunt},     {226, 60, TitleClick::kHunt},  {57, 60, TitleClick::kAdvert},
      {225, 121, TitleClick::kAdvert}, {100, 28, TitleClick::kHunt},  {100, 122, TitleClick::kHunt},
      {100, 29, TitleClick::kAdvert},  {500, 400, TitleClick::kHunt},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleScreenClick(c.x, c.y), c.result) << c.x << ", " << c.y;
}

TEST_F(TitleScreenTest, ClickWhileTheScoreScreenFallsRemovesItAtOnce) {
  HighscoreTableSetDefaults();
  HighscoreTableStartSlide(1);
  // Going from round over to title makes StripesStart choose the falling wipe, so both states must
  // be set first.
  SetGameState(STATE_ROUND_OVER);
  SetGameState(STATE_TITLE);
  StripesStart();
  for (int i = 0; i < 10; ++i) StripesStep();
  // The point lies on the advert button, which shows that the first click is swallowed and the
  // second gets through.
  EXPECT_EQ(TitleScreenClick(100, 60), TitleClick::kNothing);
  EXPECT_EQ(StripesDone, 1);
  EXPECT_EQ(SlideDone, 1);
  for (const HighscoreRow& row : HighscoreTable.rows) EXPECT_GE(row.x, 640);
  EXPECT_EQ(StripesStep(), 0);
  EXPECT_EQ(TitleScreenClick(100, 60), TitleClick::kAdvert);
}

TEST_F(TitleScreenTest, FarewellLiftsTheTopRowFirstAndEnds) {
  FarewellCreate();
  Srand(7);
  FarewellStart();
  FillBack(kSentinel);
  FarewellDraw();
  EXPECT_EQ(SentinelsLeft(), 0);
  EXPECT_EQ(At(320, 240), RED);

  FarewellStep();
  FillBack(kSentinel);
  FarewellDraw();
  // Only row 0 moved: rows 1 and below are still whole.
  for (int x = 0; x < 640; x += 7) EXPECT_EQ(At(x, 20), RED) << x;
  for (int x = 0; x < 640; x += 7) EXPECT_EQ(At(x, 479), RED) << x;

  // Starts at 1 for the step already made above.
  int frames = 1;
  while (FarewellStep() && frames < 1000) ++frames;
  // About five and a half seconds at 30 ms a frame.
  EXPECT_GT(frames, 160);
  EXPECT_LT(frames, 200);
  FillBack(kSentinel);
  FarewellDraw();
  for (int y = 0; y < 480; y += 5)
    for (int x = 0; x < 640; x += 5) ASSERT_EQ(At(x, y), BLACK) << x << ", " << y;
}

}  // namespace
