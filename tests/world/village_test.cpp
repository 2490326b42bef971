// The village: the frog, the rose, the two church steeples and the house,
// and how they look at one another.
#include <gtest/gtest.h>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"
#include "world/balloons.h"
#include "world/church.h"
#include "world/frog.h"
#include "world/house.h"
#include "world/rose.h"

namespace {

// Gives each test the frog, rose, steeples, house and balloons in their starting state, with 90
// seconds left and a fixed random seed. The objects are globals that affect one another's scoring,
// so a test that runs several cases has to reset them itself between cases.
class VillageTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(FrogPictures), 1);
    ASSERT_EQ(PicturesLoad(RosePictures), 1);
    ASSERT_EQ(PicturesLoad(ChurchPictures), 1);
    ASSERT_EQ(PicturesLoad(HousePictures), 1);
    FrogInit();
    RoseInit();
    ChurchInit();
    HouseInit();
    BalloonsInit();
    ScoreResetRound();
    SetTimeLeft(90);
    BackdropSetScroll(0);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
    Srand(5);
  }
  void TearDown() override {
    PicturesRelease(FrogPictures);
    PicturesRelease(RosePictures);
    PicturesRelease(ChurchPictures);
    PicturesRelease(HousePictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // A screen point on an opaque pixel of `cell` (w × h, in column `column`)
  // of the picture, for an object whose corner stands at world (x, y) of `layer`.
  static bool PointOn(const char* name, int w, int h, int column, int cell, double x, double y, int layer, int* px,
                      int* py) {
    // Reads the picture from a sheet of its own, which is released on the way out whether or not a
    // point was found.
    Surface* sheet = LoadBitmapSheet(name, 0, 0);
    if (!sheet) return false;
    SetSheetColorKey(sheet, ColorKey);
    bool found = false;
    for (int ry = 1; ry + 1 < h && !found; ++ry)
      for (int rx = 1; rx + 1 < w && !found; ++rx) {
        bool inside = true;
        // The pixel and its four direct neighbours must be opaque, so a point that is off by one
        // along either axis still hits. Cells are stacked downwards: for steeple 1, with cells 40
        // high, the rows read start at 40.
        for (int d = -1; d <= 1; ++d)
          inside &= SheetPixelIsOpaque(sheet, column * w + rx + d, cell * h + ry) == 1 &&
                    SheetPixelIsOpaque(sheet, column * w + rx, cell * h + ry + d) == 1;
        if (!inside) continue;
        *px = int(x + rx - LayerScrollX[layer]);
        *py = int(y + ry);
        // A point left or right of the screen is rejected and the search goes on; the height is
        // not checked. The result depends on the scroll at the time of the call, so the view must
        // be set first.
        found = *px >= 0 && *px < ScreenWidth;
      }
    SurfaceRelease(sheet);
    return found;
  }
  // The house and the steeples stand right of the view's left end.
  void ShootSteeple(int index) {
    // The caller's scroll is put back at the end, so points it worked out earlier stay valid.
    const double scroll = ScrollX;
    BackdropSetScroll(400);
    int x, y;
    // The steeple's index also picks its cell in the picture. A failed assertion only leaves this
    // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(PointOn("CHURCH", 20, 40, 0, index, Church[index].x, Church[index].y, 1, &x, &y));
    ASSERT_EQ(ChurchTryHit(x, y), 1);
    BackdropSetScroll(scroll);
  }
  void ShootHouse() {
    const double scroll = ScrollX;
    BackdropSetScroll(400);
    int x, y;
    ASSERT_TRUE(PointOn("HOUSE", 13, 20, 0, 0, House.x, House.y, 1, &x, &y));
    // HouseTest only reports whether the shot would be taken; the score and the hit count change
    // in HouseHit.
    ASSERT_EQ(HouseTest(x, y).taken, kShotHits);
    HouseHit();
    BackdropSetScroll(scroll);
  }
  static int Rising() {
    int n = 0;
    for (const BalloonsState& b : Balloons) n += b.phase == BalloonPhase::kRising;
    return n;
  }
};

TEST_F(VillageTest, TheFlaggedSteepleCostsButGivesTimeOnceTheOtherPays) {
  // Ten points are fewer than the 25 the steeple costs, which shows that the score stops at 0.
  ScoreSet(10);
  ASSERT_NO_FATAL_FAILURE(ShootSteeple(0));
  EXPECT_EQ(Score, 0);  // not -15
  // The round starts at 90, so the steeple adds 10.
  EXPECT_EQ(RoundLength, 100);
  EXPECT_EQ(Church[0].popup.digits[0].glyphIndex, kMinusGlyph);
  EXPECT_EQ(Church[0].popup.digits[1].glyphIndex, 2);
  EXPECT_EQ(Church[0].popup.digits[2].glyphIndex, 5);
  ASSERT_NO_FATAL_FAILURE(ShootSteeple(0));  // its place still takes the shot, without effect
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(RoundLength, 100);
  ASSERT_NO_FATAL_FAILURE(ShootSteeple(1));
  EXPECT_EQ(Score, 15);
  EXPECT_EQ(Church[1].popup.count, 2);
  EXPECT_EQ(ChurchIsShot(0) + ChurchIsShot(1), 2);
  ChurchReset();
  EXPECT_EQ(ChurchIsShot(0) + ChurchIsShot(1), 0);
}

TEST_F(VillageTest, TheHouseScoresOnceUnlessTheFlaggedSteepleFell) {
  struct Case {
    bool steeple0;
    bool spoil;  // the frog or steeple 1 shot after the first hit
    int score;
    int balloons;
  };
  // Eight shots are fired in each case. Alone, the house pays 25 once. With steeple 0 down, six
  // hits pay 25, 20, 15, 10, 5 and 0, which makes 75, and the last two shots add nothing. Shooting
  // steeple 1 after the first hit ends the series at 25.
  const Case cases[] = {
      {false, false, 25, 0},
      {true, false, 25 + 20 + 15 + 10 + 5 + 0, 5},
      {true, true, 25, 0},
  };
  for (const Case& c : cases) {
    ChurchReset();
    HouseReset();
    FrogReset();
    BalloonsReset();
    // Starting at 100 keeps the steeple's cost of 25 from being cut off at 0.
    ScoreSet(100);
    if (c.steeple0) {
      ASSERT_NO_FATAL_FAILURE(ShootSteeple(0));
    }
    // Taken after steeple 0 fell, so its cost is not part of the difference checked below.
    const int start = Score;
    ASSERT_NO_FATAL_FAILURE(ShootHouse());
    if (c.spoil) {
      ASSERT_NO_FATAL_FAILURE(ShootSteeple(1));
    }
    for (int i = 0; i < 7; ++i) ASSERT_NO_FATAL_FAILURE(ShootHouse());
    // Steeple 1 pays 15 of its own in the spoiled case, which is taken out to leave the house's
    // points.
    EXPECT_EQ(Score - start - (c.spoil ? 15 : 0), c.score) << c.steeple0 << c.spoil;
    EXPECT_EQ(Rising(), c.balloons);
    EXPECT_EQ(ComboTally.houseHit, 1);
    if (c.balloons) {
      // Gone after six scoring hits; the sixth popup shows a single 0.
      EXPECT_EQ(House.hits, kHouseMaxHits);
      EXPECT_EQ(House.popups[5].digits[1].glyphIndex, 0);
    }
  }
}

TEST_F(VillageTest, TheRoseGivesTimeEarlyAndFiftyLate) {
  struct Case {
    int timeLeft;
    int roundLength;
    int points;
  };
  // The cases sit on both sides of each limit: 85 seconds left still adds 5 to the round and 84
  // does not, while 6 seconds pay 10 points and 5 pay 50.
  const Case cases[] = {{85, 95, 10}, {84, 90, 10}, {6, 90, 10}, {5, 90, 50}};
  for (const Case& c : cases) {
    RoseReset();
    // Brings the score back to 0 and the round length to 90, so each case shows only its own gain.
    ScoreResetRound();
    SetTimeLeft(c.timeLeft);
    int x, y;
    ASSERT_TRUE(PointOn("ROSE", 18, 26, 0, 0, Rose.x, Rose.y, 4, &x, &y));
    ASSERT_EQ(RoseTest(x, y).taken, kShotHits);
    RoseHit();
    EXPECT_EQ(RoundLength, c.roundLength) << c.timeLeft;
    EXPECT_EQ(Score, c.points) << c.timeLeft;
    EXPECT_EQ(ComboTally.roseHit, 1);
    EXPECT_EQ(RoseTest(x, y).taken, kShotPasses);  // falling
  }
}

TEST_F(VillageTest, TheFrogPuffsJumpsAwayAndSwallowsTheShotAfterItsHit) {
  int updates = 0;
  while (Frog.animDir == 1) {
    FrogUpdate();
    ++updates;
  }
  EXPECT_EQ(updates, 15);
  // Puts the frog back in its first pose, since the point below is looked up in cell 0.
  FrogReset();
  int x, y;
  ASSERT_TRUE(PointOn("FROG", 120, 80, 0, 0, Frog.x, Frog.y, 3, &x, &y));
  EXPECT_EQ(FrogTryHit(x, y), kShotHits);
  EXPECT_EQ(Score, 5);
  EXPECT_EQ(FrogIsShot(), 1);
  // The instant after, frame still 0: a shot on the jumping frog is taken
  // without effect (and without a streak mark); a frame later it passes.
  int jx, jy;
  // After the hit the frog shows another cell, so a new point is looked up in cell 2 at its
  // present position.
  ASSERT_TRUE(PointOn("FROG", 120, 80, 0, 2, Frog.x, Frog.y, 3, &jx, &jy));
  EXPECT_EQ(FrogTryHit(jx, jy), kShotSwallowed);
  EXPECT_EQ(Score, 5);
  FrogUpdate();
  ASSERT_EQ(Frog.frame, 1);
  EXPECT_EQ(FrogTryHit(jx, jy), kShotPasses);
  // The reset returns the frog to where x and y were found, so they can be used again. FrogTest
  // and FrogHit in turn do what FrogTryHit did above in one call.
  FrogReset();
  ASSERT_EQ(FrogTest(x, y).taken, kShotHits);
  FrogHit();
  const double startX = Frog.x, startY = Frog.y;
  updates = 0;
  while (Frog.jumping) {
    FrogUpdate();
    ++updates;
  }
  EXPECT_EQ(updates, 15);
  // Over the 15 updates this comes to 3 pixels right and 1 pixel up per update.
  EXPECT_DOUBLE_EQ(Frog.x - startX, 45);
  EXPECT_DOUBLE_EQ(startY - Frog.y, 15);
}

TEST_F(VillageTest, TheFrogIsWorthAHundredAndFiftyOnlyEarlyAfterTheSteepleAndTheBranches) {
  // The trees' branches are not down here: 5 points even early.
  ASSERT_NO_FATAL_FAILURE(ShootSteeple(0));
  // Clears the score so that the 5 below can come only from the frog.
  ScoreSet(0);
  int x, y;
  ASSERT_TRUE(PointOn("FROG", 120, 80, 0, 0, Frog.x, Frog.y, 3, &x, &y));
  ASSERT_EQ(FrogTest(x, y).taken, kShotHits);
  FrogHit();
  EXPECT_EQ(Score, 5);
  EXPECT_EQ(Rising(), 0);
  // The popup's single digit stands in the third slot.
  EXPECT_EQ(Frog.popup.digits[2].glyphIndex, 5);
}

TEST_F(VillageTest, TheTimeBonusNeedsTheFrogAndFourStonesAtFiftyNineSeconds) {
  struct Case {
    int timeLeft;
    int frog;
    int stones;
    int given;
  };
  // Each later case changes one value of the first, the only one that pays. Five stones fail as
  // well, so the count must be exactly four.
  const Case cases[] = {{59, 1, 4, 1}, {58, 1, 4, 0}, {59, 0, 4, 0}, {59, 1, 5, 0}};
  for (const Case& c : cases) {
    ScoreResetRound();
    SetTimeLeft(c.timeLeft);
    EXPECT_EQ(TimeBonusCheck(c.frog, c.stones), c.given);
    // A given bonus makes the round 95 long; otherwise it stays at 90.
    EXPECT_EQ(RoundLength, 90 + 5 * c.given);
  }
}

}  // namespace
