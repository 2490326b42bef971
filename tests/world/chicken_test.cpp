/*
 * Plays the flying chickens through their life with the real pictures: spawning, straight or
 * circling flight, the pixel hit test, falling and the end of the round. The tests put a record
 * straight into the global Chickens array, call the module's functions on it and read the same
 * record back. The view stands at scroll 0 without shake, so world and screen coordinates agree.
 * Each update counts as 40 ms, so positions and frame counts can be worked out by hand.
 */
#include "world/chicken.h"

#include <gtest/gtest.h>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "tests/support/fixtures.h"

namespace {

// The flying sheets' cells, as the chicken module draws them.
constexpr int kFlyW[4] = {0, 24, 49, 97};
constexpr int kFlyH[4] = {0, 26, 52, 103};
// Indexed directly by depth, 1 to 3, like the two size tables; entry 0 only fills the place.
const char* const kFlySheet[4] = {"", "CHICK1", "CHICK2", "CHICK3"};

class ChickenTest : public DisplayFixture {
 protected:
  // A failed picture load ends the setup and skips the test body, but TearDown still runs.
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(ChickenPictures), 1);
    ChickenCreate();
    ScoreResetRound();
    BackdropSetScroll(0);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
  }
  void TearDown() override {
    PicturesRelease(ChickenPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }

  // Puts a motionless straight flier into a record and returns a reference to it, so later updates
  // show through. The popup and the circle's centre, angle and turn rate keep their old values; a
  // test that moves a circling chicken must set the circle itself.
  ChickenState& Fly(int index, int depth, double x, double y, int dir = 1) {
    ChickenState& c = Chickens[index];
    c.phase = ChickenPhase::kFlying;
    c.depth = depth;
    c.dir = dir;
    c.x = x;
    c.y = y;
    c.circling = 0;
    c.speed = 0;
    c.frame = 0;
    c.frameTime = 0;
    return c;
  }

  // A pixel of cell `frame` of a flying sheet, read from the sheet itself.
  static bool Opaque(Surface* sheet, int depth, int frame, int x, int y) {
    // Frames are stacked downwards in the sheet, so frame 9 at depth 2 begins at row 9 * 52 = 468.
    // Only the left column, flying right, is read here.
    return SheetPixelIsOpaque(sheet, x, frame * kFlyH[depth] + y) == 1;
  }
};

TEST_F(ChickenTest, AStraightChickenLeavesOnlyPastTheEndOfItsWorld) {
  struct Case {
    int depth;
    int dir;
    double x;
    ChickenPhase phase;
  };
  // Layer 2's world ends at 1280 × 1.4 + 640 = 2432.
  const Case cases[] = {
      {2, 1, 2432 + 20, ChickenPhase::kFlying},
      {2, 1, 2432 + 20.5, ChickenPhase::kInactive},
      {2, -1, -100, ChickenPhase::kFlying},
      {2, -1, -100.5, ChickenPhase::kInactive},
      {2, 1, -450, ChickenPhase::kFlying},  // as spawned, left of the world: not
                                            // removed
      {1, 1, 1280 * 1.2 + 660, ChickenPhase::kFlying},
  };
  // The limit itself still counts as inside: at depth 2, 2452 stays and 2452.5 goes. Only the end
  // the chicken flies towards is tested.
  for (const Case& c : cases) {
    ChickenCreate();
    Fly(0, c.depth, c.x, 50, c.dir);  // speed 0: the test is made where it stands
    ChickenUpdate();
    EXPECT_EQ(Chickens[0].phase, c.phase) << "depth " << c.depth << " dir " << c.dir << " at x " << c.x;
  }
}

TEST_F(ChickenTest, ANearChickenCrossesItsLayerInAboutTwentyFiveSeconds) {
  ChickenState& c = Fly(0, 3, -100, 50);
  c.speed = 4.25;
  int frames = 0;
  // After 660 updates x is 2705, still short of 2708; the 661st brings 2709.25 and removes it. The
  // cap of 2000 keeps a chicken that never leaves from hanging the test.
  while (c.phase == ChickenPhase::kFlying && frames < 2000) {
    ChickenUpdate();
    ++frames;
  }
  // 2688 + 20 + 100 pixels at 4.25 per 40 ms frame.
  EXPECT_EQ(frames, 661);
}

TEST_F(ChickenTest, ACirclingChickenGoesRoundFromTheBottomTowardsTheLeftAndNeverLeaves) {
  ChickenState& c = Fly(0, 3, 0, 0, 1);
  c.circling = 1;
  c.centreX = 1000;
  c.centreY = 490;
  c.angle = 0;
  c.turnRate = 3;
  // The first update places the chicken at angle 0, 100 pixels below the centre; only the second
  // shows the turn.
  ChickenUpdate();
  EXPECT_DOUBLE_EQ(c.x, 1000);
  EXPECT_DOUBLE_EQ(c.y, 590);  // the bottom of its circle, below the screen
  ChickenUpdate();
  EXPECT_LT(c.x, 1000);
  // These compare y values, so lowest ends up as the top of the circle on the screen, 490 - 100,
  // and highest as its bottom, 490 + 100.
  double lowest = 1e9, highest = -1e9;
  for (int i = 0; i < 400; ++i) {  // 16 s: more than a circle at turn rate 3
    ChickenUpdate();
    lowest = std::min(lowest, c.y);
    highest = std::max(highest, c.y);
  }
  EXPECT_EQ(c.phase, ChickenPhase::kFlying);
  EXPECT_NEAR(lowest, 390, 1);
  EXPECT_NEAR(highest, 590, 1);
}

TEST_F(ChickenTest, ACirclingChickenBelowTheScreenIsCutAtItsBottomEdge) {
  FillBack(0x0841);
  ChickenState& c = Fly(0, 3, 300, 440);
  c.circling = 1;  // drawn like any flying chicken
  ChickenDraw(3);
  // Something of the chicken shows in its 40 visible rows, nothing wraps to the top.
  int drawn = 0;
  for (int y = 440; y < 480; ++y)
    for (int x = 300; x < 397; ++x) drawn += BackPixel(x, y) != 0x0841;
  EXPECT_GT(drawn, 0);
  for (int x = 300; x < 397; ++x) EXPECT_EQ(BackPixel(x, 0), 0x0841);
}

TEST_F(ChickenTest, TheHitTestReadsTheFirstFlyingFrameWhateverFrameShows) {
  Surface* sheet = LoadBitmapSheet(kFlySheet[2], 0, 0);
  ASSERT_NE(sheet, nullptr);
  SetSheetColorKey(sheet, ColorKey);
  // A pixel opaque in frame 0 but transparent in frame 9, and the reverse.
  int ox = -1, oy = -1, tx = -1, ty = -1;
  // Takes the first pixel of each kind in row order; the two searches are independent, and -1
  // means not found yet.
  for (int y = 0; y < kFlyH[2]; ++y)
    for (int x = 0; x < kFlyW[2]; ++x) {
      const bool first = Opaque(sheet, 2, 0, x, y), shown = Opaque(sheet, 2, 9, x, y);
      if (first && !shown && ox < 0) ox = x, oy = y;
      if (!first && shown && tx < 0) tx = x, ty = y;
    }
  SurfaceRelease(sheet);
  ASSERT_GE(ox, 0) << "the flap frames never uncover a pixel of the first frame";
  ASSERT_GE(tx, 0) << "the flap frames never cover a transparent pixel of the first frame";

  ChickenState& c = Fly(5, 2, 300, 100);
  c.frame = 9;
  // The miss has to come first, because the hit after it sets the chicken falling and it would
  // then take no shot.
  EXPECT_EQ(ChickenTryHit(300 + tx, 100 + ty, 2), 0) << "transparent in frame 0";
  EXPECT_EQ(ChickenTryHit(300 + ox, 100 + oy, 2), 1);
  EXPECT_EQ(c.phase, ChickenPhase::kFalling);
}

TEST_F(ChickenTest, AHitScoresByDepthAndAFallingChickenCannotBeHitAgain) {
  struct Case {
    int depth;
    int points;
    int tens;
  };
  const Case cases[] = {{1, 25, 2}, {2, 10, 1}, {3, 5, 0}};
  // Records and score start afresh for each depth, or the second case would see 35 points instead
  // of 10.
  for (const Case& k : cases) {
    ChickenCreate();
    ScoreResetRound();
    Surface* sheet = LoadBitmapSheet(kFlySheet[k.depth], 0, 0);
    ASSERT_NE(sheet, nullptr);
    SetSheetColorKey(sheet, ColorKey);
    // The mirrored column (flying left) is the one tested.
    int hx = -1, hy = -1;
    for (int y = 0; y < kFlyH[k.depth] && hx < 0; ++y)
      for (int x = 0; x < kFlyW[k.depth] && hx < 0; ++x)
        if (SheetPixelIsOpaque(sheet, kFlyW[k.depth] + x, y)) hx = x, hy = y;
    SurfaceRelease(sheet);
    ASSERT_GE(hx, 0);

    // The point lands on that pixel after truncation; popupX truncates too.
    ChickenState& c = Fly(7, k.depth, 200.25, 120, -1);
    // 201 + hx lies hx + 0.75 from the corner at 200.25, which truncates to hx; rounding would
    // test the next pixel.
    ASSERT_EQ(ChickenTryHit(201 + hx, 120 + hy, k.depth), 1);
    EXPECT_EQ(Score, k.points);
    EXPECT_EQ(c.phase, ChickenPhase::kFalling);
    EXPECT_EQ(c.popup.popupX, 200);
    EXPECT_EQ(c.popup.digits[0].glyphIndex, k.tens);
    EXPECT_EQ(c.popup.digits[1].glyphIndex, k.points % 10);
    EXPECT_EQ(c.popup.digits[1].x, 220);
    const int tally[4] = {0, ComboTally.chickensDepth1, ComboTally.chickensDepth2, ComboTally.chickensDepth3};
    EXPECT_EQ(tally[k.depth], 1);
    EXPECT_EQ(ChickenTryHit(201 + hx, 120 + hy, k.depth), 0) << "a falling chicken passes the shot on";
  }
}

TEST_F(ChickenTest, AFallingChickenIsGoneBelowTheScreen) {
  ChickenState& c = Fly(3, 3, 300, 590);
  c.phase = ChickenPhase::kFalling;
  c.speed = 8;
  PopupStart(c.popup, 300, 590, 5, 2);
  // The fall adds 8 per update: 598 still counts as falling, 606 is gone.
  ChickenUpdate();
  EXPECT_EQ(c.phase, ChickenPhase::kFalling);
  EXPECT_DOUBLE_EQ(c.y, 598);
  ChickenUpdate();
  EXPECT_EQ(c.phase, ChickenPhase::kInactive);
}

TEST_F(ChickenTest, SpawnUsesTheFirstTwentyRecordsUnlessComboModeAndAWaveUsesAll) {
  // With all the normal records taken, a plain spawn finds no room and must leave the rest alone.
  for (int i = 0; i < kChickenNormalLimit; ++i) Fly(i, 2, 0, 0);
  Srand(99);
  ChickenSpawn();
  for (int i = kChickenNormalLimit; i < kChickenCount; ++i) ASSERT_EQ(Chickens[i].phase, ChickenPhase::kInactive);

  ChickenSpawnWave(10, 15);
  int started = 0;
  for (int i = kChickenNormalLimit; i < kChickenCount; ++i) started += Chickens[i].phase == ChickenPhase::kFlying;
  EXPECT_GE(started, 10);
  EXPECT_LE(started, 15);
  // A wave starts just outside the screen, flying straight.
  const ChickenState& w = Chickens[kChickenNormalLimit];
  EXPECT_EQ(w.circling, 0);
  if (w.dir == 1)
    EXPECT_LT(w.x, LayerScrollX[w.depth]);
  else
    EXPECT_GE(w.x, LayerScrollX[w.depth] + ScreenWidth);

  SwitchComboModeOn();
  ChickenSpawn();
  // The wave filled the free records in order, so the next free one lies right behind its last
  // chicken.
  EXPECT_EQ(Chickens[kChickenNormalLimit + started].phase, ChickenPhase::kFlying);
}

TEST_F(ChickenTest, SpawnedChickensStartWhereTheirFlightSaysTheyShould) {
  Srand(4242);
  int depths[4] = {};
  for (int n = 0; n < 600; ++n) {
    ChickenCreate();
    ChickenSpawn();
    // Everything was just cleared, so the single spawn lands in record 0.
    const ChickenState& c = Chickens[0];
    ASSERT_EQ(c.phase, ChickenPhase::kFlying);
    ASSERT_GE(c.depth, 1);
    ASSERT_LE(c.depth, 3);
    depths[c.depth] += 1;
    ASSERT_LT(c.frame, 15);
    if (c.circling) {
      // The smallest centre heights are 220, 320 and 480 for depths 1, 2 and 3.
      ASSERT_GE(c.centreY, 220 + 100 * (c.depth - 1) + (c.depth == 3 ? 60 : 0));
      ASSERT_GE(c.turnRate, c.depth == 1 ? 1 : 2);
    } else if (c.dir == 1) {
      ASSERT_LE(c.x, 0);
      ASSERT_GE(c.x, -500);
    } else {
      // A chicken flying left starts beyond the far end of its layer, past 2432 at depth 2.
      ASSERT_GT(c.x, 1280 * LayerFactor[c.depth] + ScreenWidth);
    }
  }
  // Depth 1 comes with 1/6, the others with 5/12 each.
  EXPECT_NEAR(depths[1] / 600.0, 1 / 6.0, 0.05);
  // Of 600 spawns about 100 fall to depth 1 and 250 to depth 2, with 30 and 36 allowed either way;
  // depth 3 gets the remainder.
  EXPECT_NEAR(depths[2] / 600.0, 5 / 12.0, 0.06);
}

TEST_F(ChickenTest, TheEndOfTheRoundHidesEveryChickenAndPopup) {
  ChickenState& c = Fly(1, 1, 10, 10);
  PopupStart(c.popup, 10, 10, 25, 2);
  ChickenEndRound();
  EXPECT_EQ(c.phase, ChickenPhase::kInactive);
  // An age of -1 marks a popup that is not running.
  EXPECT_EQ(c.popup.popupAge, -1);
}

}  // namespace
