#include "screens/boss_screen.h"

#include "platform/window.h"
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
    BossScreenReleaseSheets();
    AdvertScreenReleaseSheets();
    ScreenFixture::TearDown();
  }
};

struct PictureScreen {
  const char* name;
  int (*load)();
  void (*draw)();
  void (*release)();
  int (*loaded)();
  Shade shade;
};

TEST_F(BossScreenTest, PictureIsHeldOnlyWhileItsScreenShowsAndComesBackAfterALoss) {
  const PictureScreen screens[] = {
      {"cover", BossScreenLoadSheets, BossScreenDraw, BossScreenReleaseSheets, BossScreenLoaded, BLUE},
      {"advert", AdvertScreenLoadSheets, AdvertScreenDraw, AdvertScreenReleaseSheets, AdvertScreenLoaded, RED},
  };
  for (const PictureScreen& s : screens) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.loaded(), 0);
    ASSERT_EQ(s.load(), 1);
    FillBack(kSentinel);
    s.draw();
    EXPECT_EQ(SentinelsLeft(), 0);
    EXPECT_EQ(At(320, 240), s.shade);

    // Switching away and back: the first frame reloads the picture, the next shows it.
    DisplayLoseAllSurfaces();
    s.draw();
    FillBack(kSentinel);
    s.draw();
    EXPECT_EQ(At(639, 479), s.shade);

    s.release();
    EXPECT_EQ(s.loaded(), 0);
    FillBack(kSentinel);
    s.draw();
    EXPECT_EQ(SentinelsLeft(), 640 * 480);
  }
}

TEST_F(BossScreenTest, MissingPictureFailsWithTheDisplayMessage) {
  ResourceHideForTest("COMMERCIAL", "JPG");
  int boxes = MessageBoxCount();
  EXPECT_EQ(AdvertScreenLoadSheets(), 0);
  EXPECT_EQ(MessageBoxCount(), boxes + 1);
}

}  // namespace
