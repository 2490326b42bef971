/*
 * Checks the loading picture, in which the green SPLASH11 covers the blue SPLASH10 from the bottom
 * up as LoadingProgress grows. The pictures are loaded first, then progress is set and a frame
 * drawn, and single pixels on both sides of each edge are read back.
 */
#include "screens/intro_screens.h"

#include "app/modules.h"
#include "platform/window.h"
#include "tests/screens/screen_fixture.h"

namespace {
using namespace screens_test;

class IntroScreensTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    AddPicture("SPLASH10", kSplashWidth, kSplashHeight, kBlue);
    AddPicture("SPLASH11", kSplashWidth, kSplashHeight, kGreen);
  }
  void TearDown() override {
    PicturesRelease(IntroScreensPictures);
    ScreenFixture::TearDown();
  }
};

TEST_F(IntroScreensTest, FilledPictureRisesWithTheProgress) {
  ASSERT_EQ(PicturesLoad(IntroScreensPictures), 1);
  EXPECT_EQ(LoadingProgress, 0);
  struct Case {
    int progress;
    int top;
  };
  // Top counts rows down from the picture's upper edge at 140: progress 10 gives 104, so blue ends
  // at row 243 and green starts at 244.
  for (Case c : {Case{0, 200}, Case{10, 104}, Case{20, 9}}) {
    SCOPED_TRACE(c.progress);
    EXPECT_EQ(IntroFilledTop(c.progress), c.top);
    FillBack(kSentinel);
    LoadingProgress = c.progress;
    IntroScreensDraw();
    EXPECT_EQ(At(0, 0), BLACK);
    EXPECT_EQ(At(185, 339), BLACK);  // just left of the picture
    EXPECT_EQ(At(186, 140), BLUE);
    EXPECT_EQ(At(452, 140 + c.top - 1), BLUE);
    // At progress 0 the top is 200, and row 340 already lies below the picture, so there is no
    // green to look for.
    if (c.top < 200) {
      EXPECT_EQ(At(186, 140 + c.top), GREEN);
      EXPECT_EQ(At(452, 339), GREEN);
    }
    EXPECT_EQ(At(453, 339), BLACK);  // just right of it
    EXPECT_EQ(At(300, 340), BLACK);  // just below it
  }
}

TEST_F(IntroScreensTest, LostPicturesAreReloadedForTheNextFrame) {
  ASSERT_EQ(PicturesLoad(IntroScreensPictures), 1);
  LoadingProgress = 10;
  DisplayLoseAllSurfaces();
  IntroScreensDraw();  // finds the loss and restores everything
  FillBack(kSentinel);
  IntroScreensDraw();
  // One pixel from each side of row 244 shows that both pictures came back.
  EXPECT_EQ(At(200, 150), BLUE);
  EXPECT_EQ(At(200, 330), GREEN);
}

TEST_F(IntroScreensTest, MissingPictureFailsTheStart) {
  ResourceHideForTest("SPLASH11", "JPG");
  int boxes = MessageCount();
  EXPECT_EQ(LoadPicturesOrFail(IntroScreensPictures), 0);
  EXPECT_EQ(MessageCount(), boxes + 1);
  EXPECT_EQ(LastMessageText(), "DirectDraw Init FAILED");
}

}  // namespace
