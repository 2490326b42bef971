/*
 * Flies Planes[0] through start, roll, crash and exit under a fixed frame time, seed and scroll.
 * The fixture keeps its own copies of the two plane sheets and searches them for pixels drawn in
 * one frame and, where needed, clear in another, so the shots follow the artwork instead of fixed
 * coordinates. A test places the plane with Flying, fires PlaneTryHit at such a pixel, steps
 * PlaneUpdate and reads the record back. That record is global, so a test with several cases calls
 * PlaneInit before each of them.
 */
#include "world/plane.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/score.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"

namespace {

constexpr int kW = kPlaneCellW;
constexpr int kH = kPlaneCellH;

class PlaneTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(PlanePictures), 1);
    ASSERT_EQ(PicturesLoad(ParticlesPictures), 1);
    for (int i = 0; i < 2; ++i) {
      sheets_[i] = LoadBitmapSheet(i == 0 ? "RPLANE" : "LPLANE", 0, 0);
      ASSERT_NE(sheets_[i], nullptr);
      SetSheetColorKey(sheets_[i], ColorKey);
    }
    PlaneInit();
    ScoreResetRound();
    BackdropSetScroll(0);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    // Speeds are quoted per 40 ms, so at this step level flight covers 4 pixels an update and the
    // update counts below can be worked out exactly.
    SetFrameDelta(40);
    Srand(7);
  }
  void TearDown() override {
    for (Surface* s : sheets_) SurfaceRelease(s);
    PicturesRelease(PlanePictures);
    PicturesRelease(ParticlesPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // A plane in level flight at world (x, 20) of layer 1.
  static PlaneState& Flying(int dir, double x) {
    // PlaneStart picks a side at random, so heading and x are overwritten while y keeps its
    // starting 20. A start changes nothing while a plane is up, so PlaneInit has to come first
    // when the test has already flown one. The reference is to the global record and follows later
    // updates.
    PlaneStart();
    PlaneState& p = Planes[0];
    p.dir = dir;
    p.x = x;
    return p;
  }
  // Whether the pixel (rx, ry) of the cell of `frame` is drawn.
  bool Opaque(int dir, int frame, int rx, int ry) const {
    // Cells run five to a row: frame 7 is column 2, row 1, so its pixel is read at (2 * kW + rx,
    // kH + ry).
    return SheetPixelIsOpaque(sheets_[dir < 0 ? 1 : 0], (frame % 5) * kW + rx, (frame / 5) * kH + ry) == 1;
  }
  // A cell point drawn in frame `in` and, when `notIn` >= 0, not in that
  // frame, with its neighbours drawn too; columns from `fromX` to `toX`.
  bool FindPoint(int dir, int in, int notIn, int fromX, int toX, int* rx, int* ry) const {
    // Goes row by row from the top and takes the first fit. The bounds leave a border of one
    // pixel, so the 3x3 block stays within the cell and the given columns. rx and ry are written
    // only on success.
    for (int y = 1; y + 1 < kH; ++y)
      for (int x = fromX + 1; x + 1 < toX; ++x) {
        // Only the centre has to be clear in `notIn`; its neighbours may be drawn there.
        bool ok = notIn < 0 || !Opaque(dir, notIn, x, y);
        for (int dy = -1; dy <= 1 && ok; ++dy)
          for (int dx = -1; dx <= 1 && ok; ++dx) ok = Opaque(dir, in, x + dx, y + dy);
        if (ok) {
          *rx = x, *ry = y;
          return true;
        }
      }
    return false;
  }
  // A point of the plane's body (the right end of a right-flying cell).
  void BodyPoint(int dir, int* rx, int* ry) const {
    // The column limits keep the point away from the banner, which trails at the other end of the
    // cell.
    const bool found = dir > 0 ? FindPoint(dir, 0, -1, 170, kW, rx, ry) : FindPoint(dir, 0, -1, 0, 60, rx, ry);
    // A fatal assert leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(found);
  }
  static int ActiveSmoke(const PlaneState& p) {
    int n = 0;
    for (const ParticleState& s : p.particles) n += s.active;
    return n;
  }
  // Index 0 is the sheet for flying right, index 1 the one for flying left.
  Surface* sheets_[2] = {};
};

TEST_F(PlaneTest, ItStartsOnEitherSideAndLeavesTheWorldOnTheOther) {
  bool seen[2] = {};
  // One seed shows only one side; the run over twenty has to bring up both.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Srand(seed);
    PlaneInit();
    PlaneStart();
    const PlaneState& p = Planes[0];
    ASSERT_EQ(p.phase, PlanePhase::kFlying);
    EXPECT_EQ(p.x, p.dir == 1 ? -100 : 2600);
    EXPECT_EQ(p.y, 20);
    seen[p.dir == 1] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);

  // 4 pixels per 40 ms: from the left edge until x passes 2800, from the right
  // until x passes -100.
  struct Case {
    int dir;
    double x;
    int updates;
  };
  // 725 updates carry the plane from -100 to exactly 2800, which is not yet past the exit; the
  // 726th makes it 2804. From the right, 675 updates end at -100 and the 676th at -104.
  for (const Case& c : {Case{1, -100, 726}, Case{-1, 2600, 676}}) {
    PlaneInit();
    PlaneState& p = Flying(c.dir, c.x);
    for (int i = 1; i < c.updates; ++i) PlaneUpdate();
    EXPECT_EQ(p.phase, PlanePhase::kFlying) << "dir " << c.dir;
    PlaneUpdate();
    EXPECT_EQ(p.phase, PlanePhase::kInactive) << "dir " << c.dir;
  }
}

TEST_F(PlaneTest, AStartWhileThePlaneIsUpChangesNothingAndDrawsNoNumber) {
  PlaneState& p = Flying(1, 500);
  PlaneUpdate();
  const double x = p.x;
  // Rand gives the same number after this start as it does straight after seeding only if the
  // start took none from the sequence.
  Srand(11);
  PlaneStart();
  const int next = Rand();
  Srand(11);
  EXPECT_EQ(next, Rand()) << "the start drew a random number";
  EXPECT_EQ(p.x, x);
  EXPECT_EQ(p.dir, 1);
}

TEST_F(PlaneTest, EveryHitCostsTwentyFivePointsButNeverTakesTheScoreBelowZero) {
  int rx, ry;
  ASSERT_NO_FATAL_FAILURE(BodyPoint(1, &rx, &ry));
  struct Case {
    int start;
    int after[3];
  };
  // The start at 60 shows the cut: 35, then 10, and then 10 - 25 is held at 0.
  for (const Case& c : {Case{100, {75, 50, 25}}, Case{60, {35, 10, 0}}, Case{10, {0, 0, 0}}, Case{0, {0, 0, 0}}}) {
    PlaneInit();
    ScoreSet(c.start);
    PlaneState& p = Flying(1, 200);
    for (int hit = 0; hit < 3; ++hit) {
      // No update runs between the shots, so the plane stays at 200 and one point serves for the
      // three hits.
      ASSERT_EQ(PlaneTryHit(200 + rx, 20 + ry), 1) << "start " << c.start << " hit " << hit;
      EXPECT_EQ(Score, c.after[hit]) << "start " << c.start << " hit " << hit;
      EXPECT_EQ(p.phase, hit < 2 ? PlanePhase::kRolling : PlanePhase::kCrashing);
    }
    // The popup of the crash shows the minus and 25.
    EXPECT_EQ(p.popup.popupAge, 0);
    EXPECT_EQ(p.popup.popupX, 200);
    ASSERT_EQ(p.popup.count, 3);
    EXPECT_EQ(p.popup.digits[0].glyphIndex, kMinusGlyph);
    EXPECT_EQ(p.popup.digits[0].fontClass, kMinusFontClass);
    EXPECT_EQ(p.popup.digits[1].glyphIndex, 2);
    EXPECT_EQ(p.popup.digits[2].glyphIndex, 5);
  }
}

TEST_F(PlaneTest, HitsDuringARollNeitherRestartItNorResetTheFrameTheCrashStartsFrom) {
  int rx, ry;
  ASSERT_NO_FATAL_FAILURE(BodyPoint(-1, &rx, &ry));
  PlaneState& p = Flying(-1, 300);
  ASSERT_EQ(PlaneTryHit(300 + rx, 20 + ry), 1);
  for (int i = 0; i < 4; ++i) PlaneUpdate();
  const int frame = p.frame;
  ASSERT_GT(frame, 0);
  ASSERT_LT(frame, 10);  // still tested against the level plane
  // The rolling plane has flown on to the left during the four updates; putting it back lets the
  // same point hit again.
  p.x = 300;
  ASSERT_EQ(PlaneTryHit(300 + rx, 20 + ry), 1);
  EXPECT_EQ(p.phase, PlanePhase::kRolling);
  EXPECT_EQ(p.frame, frame);
  ASSERT_EQ(PlaneTryHit(300 + rx, 20 + ry), 1);
  EXPECT_EQ(p.phase, PlanePhase::kCrashing);
  EXPECT_EQ(p.frame, frame);
  PlaneUpdate();
  EXPECT_EQ(p.frame, frame) << "a crashing plane keeps its frame";
  // Aimed at where the plane is now, so a miss comes from its phase and not from its having moved.
  EXPECT_EQ(PlaneTryHit(int(p.x) + rx, int(p.y) + ry), 0) << "a crashing plane lets the shot pass";
}

TEST_F(PlaneTest, TheRollLastsTwentySixUpdatesAndARollingPlaneDoesNotLeaveTheWorld) {
  int rx, ry;
  ASSERT_NO_FATAL_FAILURE(BodyPoint(1, &rx, &ry));
  // From 2710 the plane is at 2810 after 25 updates, beyond the 2800 where level flight ends, with
  // one update of the roll still to go.
  PlaneState& p = Flying(1, 2710);
  ASSERT_EQ(PlaneTryHit(2710 + rx, 20 + ry), 1);
  for (int i = 0; i < 25; ++i) PlaneUpdate();
  EXPECT_EQ(p.phase, PlanePhase::kRolling);
  EXPECT_EQ(p.frame, 18);
  EXPECT_GT(p.x, 2800) << "past the exit, still rolling";
  PlaneUpdate();
  EXPECT_EQ(p.phase, PlanePhase::kFlying);
  EXPECT_EQ(p.frame, 0);
  EXPECT_EQ(p.x, 2710 + 26 * 4);
  // Level again at 2814, the plane is past the exit, so its next update takes it away.
  PlaneUpdate();
  EXPECT_EQ(p.phase, PlanePhase::kInactive);
}

TEST_F(PlaneTest, TheBannerIsPartOfThePlane) {
  // The banner trails behind: left of the body flying right, right of it
  // flying left.
  for (int dir : {1, -1}) {
    int rx, ry;
    const bool found = dir > 0 ? FindPoint(dir, 0, -1, 0, 110, &rx, &ry) : FindPoint(dir, 0, -1, 120, kW, &rx, &ry);
    ASSERT_TRUE(found) << "dir " << dir;
    PlaneInit();
    PlaneState& p = Flying(dir, 100);
    EXPECT_EQ(PlaneTryHit(100 + rx, 20 + ry), 1) << "dir " << dir;
    EXPECT_EQ(p.hitPointX, rx);
    EXPECT_EQ(p.hitPointY, ry);
  }
  // A transparent pixel of the cell lets the shot pass.
  PlaneInit();
  Flying(1, 100);
  // Takes the first clear pixel of the level frame. The last shot below goes one column past the
  // right edge of the cell.
  int tx = -1, ty = 0;
  for (int y = 0; y < kH && tx < 0; ++y)
    for (int x = 0; x < kW && tx < 0; ++x)
      if (!Opaque(1, 0, x, y)) tx = x, ty = y;
  EXPECT_EQ(PlaneTryHit(100 + tx, 20 + ty), 0);
  EXPECT_EQ(PlaneTryHit(100 + kW, 20 + kH / 2), 0);
}

TEST_F(PlaneTest, TheSecondHalfOfTheRollIsShotAtTheRolledPlane) {
  // Frames 0 to 9 are tested against frame 0's cell, 10 to 18 against frame 5's.
  int onlyRolled[2], onlyLevel[2];
  // Each point is drawn in just one of the two cells, so a shot tells which cell was tested: at
  // frame 9 only the level point hits, at frame 10 only the rolled one.
  ASSERT_TRUE(FindPoint(1, 5, 0, 0, kW, &onlyRolled[0], &onlyRolled[1]));
  ASSERT_TRUE(FindPoint(1, 0, 5, 0, kW, &onlyLevel[0], &onlyLevel[1]));
  struct Case {
    int frame;
    bool rolledHits;
  };
  for (const Case& c : {Case{3, false}, Case{9, false}, Case{10, true}, Case{17, true}}) {
    for (int which = 0; which < 2; ++which) {
      PlaneInit();
      PlaneState& p = Flying(1, 100);
      // Phase and frame are set by hand without an update, so the plane still stands at (100, 20).
      p.phase = PlanePhase::kRolling;
      p.frame = c.frame;
      const int* point = which == 0 ? onlyRolled : onlyLevel;
      // Point 0 is the one drawn only in the rolled cell: it must hit when rolledHits is set, and
      // point 1 must hit when it is not.
      const int want = (which == 0) == c.rolledHits ? 1 : 0;
      EXPECT_EQ(PlaneTryHit(100 + point[0], 20 + point[1]), want) << "frame " << c.frame << " point " << which;
      if (want) {
        EXPECT_EQ(p.hitPointY, point[1]) << "the hit point lies in the plane's own cell";
      }
    }
  }
}

TEST_F(PlaneTest, ACrashTrailsSmokeUntilThePlaneSinksBelowOneHundredAndNinety) {
  int rx, ry;
  ASSERT_NO_FATAL_FAILURE(BodyPoint(1, &rx, &ry));
  PlaneState& p = Flying(1, 300);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(PlaneTryHit(300 + rx, 20 + ry), 1);
  ASSERT_EQ(p.phase, PlanePhase::kCrashing);
  EXPECT_EQ(ActiveSmoke(p), 0);
  // Half a pixel down per 40 ms: y passes 190 in the 341st update.
  int most = 0;
  // 340 steps of 0.5 take y from 20 to exactly 190, and the limit has to be passed, not just
  // reached.
  for (int i = 1; i <= 340; ++i) {
    PlaneUpdate();
    most = std::max(most, ActiveSmoke(p));
  }
  EXPECT_EQ(p.phase, PlanePhase::kCrashing);
  EXPECT_EQ(p.y, 190);
  EXPECT_EQ(p.x, 300 + 340 * 4);
  // About one puff in two updates, each living 120 updates.
  EXPECT_GT(most, 30);
  EXPECT_LE(most, kPlaneParticles);
  for (const ParticleState& s : p.particles) {
    EXPECT_EQ(s.kind, kParticleSmoke);
    EXPECT_EQ(s.layer, 1);
  }
  PlaneUpdate();
  EXPECT_EQ(p.phase, PlanePhase::kInactive);
  // The smoke already in the air drifts on and dies away.
  const int left = ActiveSmoke(p);
  EXPECT_GT(left, 0);
  // Even a puff thrown in the last crashing update has run out after 120 more.
  for (int i = 0; i < 120; ++i) PlaneUpdate();
  EXPECT_EQ(ActiveSmoke(p), 0);
}

TEST_F(PlaneTest, SmokeComesFromWhereTheLastHitStruckAndDriftsBack) {
  int rx, ry;
  ASSERT_NO_FATAL_FAILURE(BodyPoint(1, &rx, &ry));
  PlaneState& p = Flying(1, 300);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(PlaneTryHit(300 + rx, 20 + ry), 1);
  // A long frame makes the puff certain.
  SetFrameDelta(80);
  const double x = p.x, y = p.y;
  PlaneUpdate();
  const ParticleState& s = p.particles[0];
  ASSERT_EQ(s.active, 1);
  EXPECT_EQ(s.kind, kParticleSmoke);
  EXPECT_EQ(s.speedX, 1);
  EXPECT_EQ(s.speedY, 1.0);
  // Thrown at the hit point before the plane moved on.
  EXPECT_EQ(s.x, x + rx);
  EXPECT_EQ(s.y, y + ry);
  // 80 ms is worth two steps of 4 pixels.
  EXPECT_EQ(p.x, x + 8);
  // Then it drifts back, away from the plane's heading.
  PlaneUpdate();
  EXPECT_LT(s.x, x + rx);
}

TEST_F(PlaneTest, TheEndOfTheRoundGroundsThePlaneAndItsSmoke) {
  int rx, ry;
  ASSERT_NO_FATAL_FAILURE(BodyPoint(1, &rx, &ry));
  PlaneState& p = Flying(1, 300);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(PlaneTryHit(300 + rx, 20 + ry), 1);
  SetFrameDelta(80);
  // Ten long updates put puffs in the air, so that the end of the round has smoke to clear.
  for (int i = 0; i < 10; ++i) PlaneUpdate();
  ASSERT_GT(ActiveSmoke(p), 0);
  PlaneEndRound();
  EXPECT_EQ(p.phase, PlanePhase::kInactive);
  EXPECT_EQ(ActiveSmoke(p), 0);
  FillBack(0x1234);
  PlaneDraw();
  for (int y = 0; y < 300; y += 3)
    for (int x = 0; x < ScreenWidth; x += 3) ASSERT_EQ(BackPixel(x, y), 0x1234);
  // And the next start is a fresh flight.
  PlaneStart();
  EXPECT_EQ(p.phase, PlanePhase::kFlying);
  EXPECT_EQ(p.hits, 0);
  EXPECT_EQ(p.y, 20);
}

TEST_F(PlaneTest, EachFrameIsDrawnFromItsColumnAndRowOfTheSheetOfItsHeading) {
  // Frame 7 is column 2, row 1; the plane stands 1.2 * scroll into layer 1.
  BackdropSetScroll(100);
  for (int dir : {1, -1}) {
    int rx, ry;
    // The point is clear in frame 0, so drawing the level frame by mistake would not give the
    // wanted pixel.
    ASSERT_TRUE(FindPoint(dir, 7, 0, 0, kW, &rx, &ry));
    PlaneInit();
    // At scroll 100 layer 1 has moved by 120, so world x 320 lands at screen x 200.
    PlaneState& p = Flying(dir, LayerScrollX[1] + 200);
    p.phase = PlanePhase::kRolling;
    p.frame = 7;
    FillBack(0x1234);
    PlaneDraw();
    const ColorRef want = SheetPixel(sheets_[dir < 0 ? 1 : 0], 2 * kW + rx, kH + ry);
    EXPECT_EQ(BackPixel(200 + rx, 20 + ry), ColorToPixel(want)) << "dir " << dir;
  }
}

TEST_F(PlaneTest, NothingMovesOrShowsWhileTheGameIsInTheBackground) {
  PlaneState& p = Flying(1, 300);
  SetAppActive(0);
  PlaneUpdate();
  EXPECT_EQ(p.x, 300);
  FillBack(0x1234);
  PlaneDraw();
  SetAppActive(1);
  // With the scroll at 0 world and screen x agree, so this is the rectangle the plane would cover.
  for (int y = 20; y < 20 + kH; y += 2)
    for (int x = 300; x < 300 + kW; x += 2) ASSERT_EQ(BackPixel(x, y), 0x1234);
}

}  // namespace
