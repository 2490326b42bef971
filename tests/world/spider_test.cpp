/*
 * Follows the spider through hanging, being hit, climbing and coming down, and checks what its
 * hits pay. The fixture finds a pixel well inside the body in the first hanging frame, and ScreenX
 * and ScreenY turn it into the point the tests shoot at. A hit sends the spider climbing, and a
 * climbing one lets shots through, so Hanging puts it back by hand before a further hit. The hit
 * count carries on through that, which is how a plain loop reaches the third or the twenty-fifth
 * hit.
 */
#include "world/spider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"
#include "world/balloons.h"

namespace {

class SpiderTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(SpiderPictures), 1);
    SpiderInit();
    BalloonsInit();
    TextPoolCreate();
    ShellsReset();
    ScoreResetRound();
    // The spider in the middle of the view.
    BackdropSetScroll((1233 - 300) / LayerFactor[3]);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
    Srand(5);
    ASSERT_NO_FATAL_FAILURE(FindBody());
  }
  void TearDown() override {
    PicturesRelease(SpiderPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // A place well inside the hanging spider's body in the first frame.
  void FindBody() {
    Surface* sheet = LoadBitmapSheet("SPIDER1", 0, 0);
    ASSERT_NE(sheet, nullptr);
    SetSheetColorKey(sheet, ColorKey);
    bx_ = -1;
    // Searches from the bottom row up. With x from 1 to 18 the 3x3 block stays inside the 20-pixel
    // cell; column 20 already belongs to the next frame.
    for (int y = 89; y > 0 && bx_ < 0; --y)
      for (int x = 1; x < 19 && bx_ < 0; ++x) {
        bool inside = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) inside &= SheetPixelIsOpaque(sheet, x + dx, y + dy) == 1;
        if (inside) bx_ = x, by_ = y;
      }
    SurfaceRelease(sheet);
    ASSERT_GE(bx_, 0);
  }
  // The scroll set in SetUp brings world x 1233 to about 300 on the screen.
  int ScreenX() const { return int(1233 + bx_ - LayerScrollX[3]); }
  int ScreenY() const { return 97 + by_; }
  // The spider back on its thread, hanging on its first frame.
  static void Hanging() {
    // Spider.hits is left alone, since the points depend on it.
    Spider.active = 1;
    Spider.sheet = kSpiderHanging;
    Spider.frame = 0;
    Spider.frameTime = 0;
  }
  static int Rising() {
    int n = 0;
    for (const BalloonsState& b : Balloons) n += b.phase == BalloonPhase::kRising;
    return n;
  }
  static bool HeroShown() {
    // Only records with an age of 0 or more are on show, so the text of the others is not looked
    // at.
    for (const TextObject& t : TextPool)
      if (t.age >= 0 && std::string(t.characters) == "SPIDER HERO +150") return true;
    return false;
  }
  int bx_ = 0, by_ = 0;
};

TEST_F(SpiderTest, ItComesDownInEightUpdatesAndHangsThirtyEightUpdatesALoop) {
  EXPECT_EQ(SpiderIsActive(), 0);
  EXPECT_EQ(Spider.sheet, kSpiderClimbing);
  // The climb has 25 frames and starts here at 20. At 0.66 frames an update the last 5 take 7.6
  // updates, which makes the 8 counted below.
  EXPECT_EQ(Spider.frame, 20);
  EXPECT_EQ(Spider.frameTime, 1212);
  SpiderUpdate();
  EXPECT_EQ(Spider.frame, 20) << "it waits off the scene";
  SpiderSetActive(1);
  int updates = 0;
  // The bound of 100 keeps a spider that never arrives from hanging the test.
  while (Spider.sheet == kSpiderClimbing && updates < 100) {
    SpiderUpdate();
    ++updates;
  }
  EXPECT_EQ(updates, 8);
  EXPECT_EQ(Spider.frame, 0);
  updates = 0;
  int wraps = 0;
  do {
    const int before = Spider.frame;
    SpiderUpdate();
    ++updates;
    // The frame number falls only when the loop starts over, so this counts the wraps.
    wraps += Spider.frame < before;
  } while (wraps == 0 && updates < 100);
  EXPECT_EQ(updates, 38);
  EXPECT_EQ(Spider.sheet, kSpiderHanging);
}

TEST_F(SpiderTest, AClimbingSpiderLetsShotsThroughAndAHitSendsItUp) {
  SpiderSetActive(1);
  EXPECT_EQ(SpiderTryHit(ScreenX(), ScreenY()), 0) << "still coming down";
  Hanging();
  // Taking bx_ away gives the left edge of the cell, and one more the pixel beside it.
  EXPECT_EQ(SpiderTryHit(ScreenX() - bx_ - 1, ScreenY()), 0) << "left of its cell";
  SeekTally = {};
  EXPECT_EQ(SpiderTryHit(ScreenX(), ScreenY()), 1);
  EXPECT_EQ(Spider.sheet, kSpiderClimbing);
  EXPECT_EQ(Spider.frame, 0);
  EXPECT_EQ(SeekTally.spiders, 1);
  EXPECT_EQ(SpiderTryHit(ScreenX(), ScreenY()), 0);
  // Back down after a whole climb: 25 frames at 0.66 per update.
  int updates = 0;
  while (Spider.sheet == kSpiderClimbing && updates < 100) {
    SpiderUpdate();
    ++updates;
  }
  // 25 / 0.66 is 37.9, so the 38th update ends the climb.
  EXPECT_EQ(updates, 38);
  // Each frame of the loop is tested as it shows: frame 7's cell.
  for (int i = 0; i < 11; ++i) SpiderUpdate();
  // 11 * 0.66 is 7.26, which shows frame 7.
  ASSERT_EQ(Spider.frame, 7);
  Surface* sheet = LoadBitmapSheet("SPIDER1", 0, 0);
  ASSERT_NE(sheet, nullptr);
  SetSheetColorKey(sheet, ColorKey);
  // The point was chosen in frame 0 and may be clear in frame 7, so the expected result is read
  // from the sheet.
  const int opaque = SheetPixelIsOpaque(sheet, 7 * 20 + bx_, by_);
  SurfaceRelease(sheet);
  EXPECT_EQ(SpiderTryHit(ScreenX(), ScreenY()), opaque);
}

// One hit of a sequence: with golden shells or not, and what it must give.
struct HitStep {
  int golden;
  int points;
  // Balloons that start rising with this hit, not the number in the air.
  int balloons;
  int active;  // afterwards
};

struct PointsCase {
  const char* name;
  int normalHitsBefore;  // scoring as the table says, checked in another case
  std::vector<HitStep> steps;
};

class SpiderPointsTest : public SpiderTest, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(SpiderPointsTest, PointsFollowTheHitsAndTheShells) {
  const PointsCase& c = GetParam();
  SpiderSetActive(1);
  for (int i = 0; i < c.normalHitsBefore; ++i) {
    Hanging();
    ASSERT_EQ(SpiderTryHit(ScreenX(), ScreenY()), 1);
  }
  // The third normal hit lets balloons go; they are cleared so that the steps start with free
  // records.
  BalloonsReset();
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const HitStep& s = c.steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    if (s.golden) ShellsSetGolden();
    const int before = Score;
    const int balloonsBefore = Rising();
    Hanging();
    ASSERT_EQ(SpiderTryHit(ScreenX(), ScreenY()), 1);
    EXPECT_EQ(Score - before, s.points);
    EXPECT_EQ(Rising() - balloonsBefore, s.balloons);
    EXPECT_EQ(Spider.active, s.active);
    if (s.points) {
      EXPECT_EQ(Spider.popup.popupAge, 0);
      EXPECT_EQ(Spider.popup.popupX, 1233);
      EXPECT_EQ(Spider.popup.popupY, 97 + 90);
      // Reads the three glyphs as one number: 50 has to stand as 0, 5, 0.
      EXPECT_EQ(Spider.popup.digits[0].glyphIndex * 100 + Spider.popup.digits[1].glyphIndex * 10 +
                    Spider.popup.digits[2].glyphIndex,
                s.points);
      EXPECT_EQ(Spider.popup.digits[2].x, 1233 + 40);
    }
  }
}

std::vector<HitStep> NormalRound() {
  std::vector<HitStep> steps;
  for (int hit = 1; hit <= 27; ++hit) {
    // Hits 1, 3 and 25 pay 450 in sum, the others nothing. The balloons are not updated in
    // between, so the 16 of the third hit keep their records and only 35 - 16 = 19 are left for
    // the twenty-fifth.
    const int points = hit == 1 ? 50 : hit == 3 ? 100 : hit == 25 ? 300 : 0;
    const int balloons = hit == 3 ? 16 : hit == 25 ? 19 : 0;  // 35 records, 16 still rising
    steps.push_back({0, points, balloons, 1});
  }
  return steps;
}

// The golden cases sit on both sides of each step: hits 1 and 2 pay 100, hits 3 and 24 pay 200,
// hits 25 and 31 pay 400. Each of them releases no balloons and leaves the spider inactive.
INSTANTIATE_TEST_SUITE_P(Table, SpiderPointsTest,
                         ::testing::Values(PointsCase{"normal", 0, NormalRound()},
                                           PointsCase{"goldenFirst", 0, {{1, 100, 0, 0}}},
                                           PointsCase{"goldenSecond", 1, {{1, 100, 0, 0}}},
                                           PointsCase{"goldenThird", 2, {{1, 200, 0, 0}}},
                                           PointsCase{"goldenTwentyFourth", 23, {{1, 200, 0, 0}}},
                                           PointsCase{"goldenTwentyFifth", 24, {{1, 400, 0, 0}}},
                                           PointsCase{"goldenLate", 30, {{1, 400, 0, 0}}}),
                         [](const ::testing::TestParamInfo<PointsCase>& info) { return std::string(info.param.name); });

TEST_F(SpiderTest, TheTwentyFifthNormalHitIsTheSpiderHero) {
  SpiderSetActive(1);
  for (int i = 0; i < 24; ++i) {
    Hanging();
    SpiderTryHit(ScreenX(), ScreenY());
  }
  EXPECT_FALSE(HeroShown());
  // Frees the records of the third hit's balloons, so the full 20 can rise here where the table
  // sees 19.
  BalloonsReset();
  Hanging();
  SpiderTryHit(ScreenX(), ScreenY());
  EXPECT_TRUE(HeroShown());
  EXPECT_EQ(Rising(), 20);
  EXPECT_EQ(Score, 50 + 100 + 300);
  // The tally counts the hits without points too.
  EXPECT_EQ(SeekTally.spiders, 25);
}

TEST_F(SpiderTest, GoldenShellsDriveItAwayForTheRestOfTheRound) {
  SpiderSetActive(1);
  Hanging();
  ShellsSetGolden();
  ASSERT_EQ(SpiderTryHit(ScreenX(), ScreenY()), 1);
  EXPECT_EQ(SpiderIsActive(), 0);
  // The round asks again while its third second lasts: it stays away.
  SpiderSetActive(1);
  EXPECT_EQ(SpiderIsActive(), 0);
  // More than two climbs of 38 updates, so a spider that was merely on its way would be back by
  // now.
  for (int i = 0; i < 100; ++i) SpiderUpdate();
  EXPECT_EQ(SpiderTryHit(ScreenX(), ScreenY()), 0);
  // The next round brings it back.
  SpiderReset();
  SpiderSetActive(1);
  EXPECT_EQ(SpiderIsActive(), 1);
}

TEST_F(SpiderTest, TheRoundsEndTakesItOffTheScene) {
  SpiderSetActive(1);
  Hanging();
  SpiderTryHit(ScreenX(), ScreenY());
  SpiderEndRound();
  EXPECT_EQ(SpiderIsActive(), 0);
  EXPECT_EQ(Spider.sheet, kSpiderClimbing);
  EXPECT_EQ(Spider.popup.popupAge, -1);
  EXPECT_EQ(SpiderTryHit(ScreenX(), ScreenY()), 0);
  // The hit count and the starting frame are checked only after this reset, which prepares the
  // next round.
  SpiderReset();
  EXPECT_EQ(Spider.hits, 0);
  EXPECT_EQ(Spider.frame, 20);
}

}  // namespace
