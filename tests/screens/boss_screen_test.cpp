/*
 * Takes the cover and the advert picture through load, draw, surface loss and release, then checks
 * how a failed load is reported. Each draw goes onto a back buffer filled with a sentinel shade,
 * so the pixels still holding it show what the draw left untouched. Blue and red tell the two
 * pictures apart.
 */
#include "screens/boss_screen.h"

#include "app/modules.h"
#include "platform/window.h"
#include "screens/advert.h"
#include "tests/screens/screen_fixture.h"

namespace {
using namespace screens_test;

class BossScreenTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    AddPicture("BOSSSCREEN", 640, 480, kBlue);
    AddPicture("COMMERCIAL", 640, 480, kRed);
  }
  void TearDown() override {
    // A failed ASSERT leaves a test before its own release, so both lists are released here, ahead
    // of the fixture's teardown.
    PicturesRelease(BossScreenPictures);
    PicturesRelease(AdvertScreenPictures);
    ScreenFixture::TearDown();
  }
};

struct PictureScreen {
  const char* name;
  PictureList pictures;
  void (*draw)();
  int (*loaded)();
  Shade shade;
};

TEST_F(BossScreenTest, PictureIsHeldOnlyWhileItsScreenShowsAndComesBackAfterALoss) {
  const PictureScreen screens[] = {
      {"cover", BossScreenPictures, BossScreenDraw, BossScreenLoaded, BLUE},
      {"advert", AdvertScreenPictures, AdvertScreenDraw, AdvertScreenLoaded, RED},
  };
  for (const PictureScreen& s : screens) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.loaded(), 0);
    ASSERT_EQ(PicturesLoad(s.pictures), 1);
    FillBack(kSentinel);
    s.draw();
    EXPECT_EQ(SentinelsLeft(), 0);
    EXPECT_EQ(At(320, 240), s.shade);

    // Switching away and back: the first frame reloads the picture, the next shows it.
    DisplayLoseAllSurfaces();
    s.draw();
    // Refilled so that the shade read below can only come from the second draw.
    FillBack(kSentinel);
    s.draw();
    EXPECT_EQ(At(639, 479), s.shade);

    PicturesRelease(s.pictures);
    EXPECT_EQ(s.loaded(), 0);
    FillBack(kSentinel);
    s.draw();
    // All 307200 pixels keep the sentinel: a draw without its picture touches nothing.
    EXPECT_EQ(SentinelsLeft(), 640 * 480);
  }
}

TEST_F(BossScreenTest, MissingPictureIsNamedAndFailsWithTheDisplayMessage) {
  ResourceHideForTest("COMMERCIAL", "JPG");
  int boxes = MessageCount();
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadPicturesOrFail(AdvertScreenPictures), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("talmirex: cannot load picture COMMERCIAL\n"),
            std::string::npos);
  EXPECT_EQ(MessageCount(), boxes + 1);
}

}  // namespace
