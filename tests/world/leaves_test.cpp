#include "world/leaves.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"

namespace {

class LeavesTest : public DisplayFixture {
 protected:
  static constexpr uint16_t kSentinel = 0x0841;

  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(LeavesPictures), 1);
    sheet_ = LoadBitmapSheet("LEAF", 0, 0);
    ASSERT_NE(sheet_, nullptr);
    SetSheetColorKey(sheet_, ColorKey);
    ScoreResetRound();
    LeavesReset();
    BackdropSetScroll(0);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
    Srand(3);
  }
  void TearDown() override {
    SurfaceRelease(sheet_);
    PicturesRelease(LeavesPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  int Opaque(int x, int y) const { return SheetPixelIsOpaque(sheet_, x, y); }
  // A leaf falling still at world (x, y) of layer 3.
  static LeavesState& Still(int index, double x, double y, int group, int frame = 0) {
    LeavesState& l = Leaves[index];
    l.phase = LeafPhase::kFalling;
    l.x = x;
    l.y = y;
    l.group = group;
    l.frame = frame;
    l.frameTime = 0;
    l.driftX = 0;
    l.fallSpeed = 0;
    return l;
  }
  // A screen offset into a leaf's cell that is opaque in `cell` (and, when
  // `otherClear`, transparent in the other of the first two cells), with its
  // left and right neighbours opaque too, so that a scroll a hair off whole
  // pixels cannot miss it.
  bool Inside(int cell, bool otherClear, int* rx, int* ry) const {
    for (int y = 1; y < 59; ++y)
      for (int x = 1; x < 59; ++x) {
        bool fits = !otherClear || Opaque(x, (1 - cell) * 60 + y) == 0;
        for (int dx = -1; dx <= 1; ++dx) fits &= Opaque(x + dx, cell * 60 + y) == 1;
        if (!fits) continue;
        *rx = x;
        *ry = y;
        return true;
      }
    return false;
  }
  static int Falling() {
    int n = 0;
    for (int i = 0; i < kLeafCount; ++i) n += Leaves[i].phase == LeafPhase::kFalling;
    return n;
  }

  Surface* sheet_ = nullptr;
};

TEST_F(LeavesTest, ADropStartsOneToThreeLeavesAboveTheScreenWithTheSameRangesAtAnyFrameTime) {
  struct Case {
    int frameDelta;
    int maxDrift;
    int maxFall;
  };
  // The speeds are pixels per 40 ms, whatever the dropping frame took.
  const Case cases[] = {{40, 5, 9}, {20, 5, 9}, {1, 5, 9}, {80, 5, 9}};
  for (const Case& c : cases) {
    SetFrameDelta(c.frameDelta);
    int seen[3] = {}, lowDrift = 99, highDrift = -1, lowFall = 99, highFall = -1;
    for (int round = 0; round < 300; ++round) {
      LeavesReset();
      LeavesDrop(500);
      const int n = Falling();
      ASSERT_GE(n, 1);
      ASSERT_LE(n, 3);
      seen[n - 1] = 1;
      for (int i = 0; i < n; ++i) {
        const LeavesState& l = Leaves[i];  // the first inactive records
        ASSERT_EQ(l.phase, LeafPhase::kFalling);
        EXPECT_EQ(l.y, -70);
        EXPECT_GE(l.x, 500);
        EXPECT_LT(l.x, 600);
        EXPECT_TRUE(l.group == 0 || l.group == 1);
        lowDrift = std::min(lowDrift, l.driftX), highDrift = std::max(highDrift, l.driftX);
        lowFall = std::min(lowFall, l.fallSpeed), highFall = std::max(highFall, l.fallSpeed);
      }
    }
    EXPECT_EQ(seen[0] + seen[1] + seen[2], 3);
    EXPECT_EQ(lowDrift, 0) << c.frameDelta;
    EXPECT_EQ(highDrift, c.maxDrift) << c.frameDelta;
    EXPECT_EQ(lowFall, 2) << c.frameDelta;
    EXPECT_EQ(highFall, c.maxFall) << c.frameDelta;
  }
  // With every record in the air a drop starts nothing.
  for (int i = 0; i < 60; ++i) LeavesDrop(0);
  const int inAir = Falling();
  EXPECT_EQ(inAir, kLeafCount);
}

TEST_F(LeavesTest, AFallingLeafSpinsTwentyFramesAndGoesBelowFourHundredFifty) {
  LeavesState& l = Still(0, 300, 440, 0);
  l.fallSpeed = 2;
  l.driftX = 1;
  for (int i = 0; i < 5; ++i) LeavesUpdate();
  EXPECT_EQ(l.phase, LeafPhase::kFalling);  // 450 is not below
  EXPECT_DOUBLE_EQ(l.x, 305);
  LeavesUpdate();
  EXPECT_EQ(l.phase, LeafPhase::kInactive);

  // 0.7 frames per 40 ms: the spin wraps after frame 19.
  LeavesState& spin = Still(1, 300, 0, 0);
  int updates = 0;
  while (spin.frame != 19) LeavesUpdate(), ++updates;
  EXPECT_EQ(updates, 26);
  LeavesUpdate();
  EXPECT_EQ(spin.frame, 19);
  LeavesUpdate();
  EXPECT_EQ(spin.frame, 0);
  EXPECT_EQ(spin.phase, LeafPhase::kFalling);
}

TEST_F(LeavesTest, AHitBurstsTheLeafForOnePointAndCountsForBothModes) {
  int rx = 0, ry = 0;
  ASSERT_TRUE(Inside(0, false, &rx, &ry));
  LeavesState& l = Still(7, 200, 100, 1);
  // The other group's call passes it by.
  EXPECT_EQ(LeavesTryHit(200 + rx, 100 + ry, 0), 0);
  ASSERT_EQ(LeavesTryHit(200 + rx, 100 + ry, 1), 1);
  EXPECT_EQ(Score, 1);
  EXPECT_EQ(SeekTally.leaves, 1);
  EXPECT_EQ(ComboTally.leaves, 1);
  EXPECT_EQ(SeekTally.specialLeaf, 0);
  EXPECT_EQ(l.phase, LeafPhase::kBursting);
  EXPECT_EQ(l.popup.popupX, 200);
  EXPECT_EQ(l.popup.popupAge, 0);
  // A burst leaf is no target; it is gone after 25 frames.
  EXPECT_EQ(LeavesTryHit(200 + rx, 100 + ry, 1), 0);
  int updates = 0;
  while (l.phase == LeafPhase::kBursting) LeavesUpdate(), ++updates;
  EXPECT_EQ(updates, 35);
  EXPECT_EQ(l.phase, LeafPhase::kInactive);
}

TEST_F(LeavesTest, TheSecondHalfOfTheSpinIsTestedAgainstTheSecondFrame) {
  int rx = 0, ry = 0;
  ASSERT_TRUE(Inside(0, true, &rx, &ry));  // opaque only in frame 0
  struct Case {
    int frame;
    int hit;
  };
  for (const Case c : {Case{3, 1}, Case{9, 1}, Case{10, 0}, Case{19, 0}}) {
    Still(0, 100, 50, 0, c.frame);
    EXPECT_EQ(LeavesTryHit(100 + rx, 50 + ry, 0), c.hit) << "frame " << c.frame;
  }
}

TEST_F(LeavesTest, TheSpecialLeafHangsAtTheRightEndForFiftyPointsInEitherPass) {
  BackdropSetScroll(kScrollLimit);
  const LeavesState& special = Leaves[kSpecialLeaf];
  EXPECT_EQ(special.phase, LeafPhase::kHanging);
  int rx = 0, ry = 0;
  ASSERT_TRUE(Inside(0, false, &rx, &ry));
  const int x = int(2610 - LayerScrollX[3]) + rx, y = 287 + ry;
  ASSERT_LT(x, ScreenWidth);
  ASSERT_EQ(LeavesTryHit(x, y, 1), 1);
  EXPECT_EQ(Score, 50);
  EXPECT_EQ(SeekTally.specialLeaf, 1);
  EXPECT_EQ(SeekTally.leaves, 1);
  EXPECT_EQ(special.popup.digits[0].glyphIndex, 5);
  EXPECT_EQ(special.popup.digits[1].glyphIndex, 0);
  EXPECT_EQ(LeavesTryHit(x, y, 0), 0);
  // It does not come back in this round.
  for (int i = 0; i < 40; ++i) LeavesUpdate();
  EXPECT_EQ(special.phase, LeafPhase::kInactive);
  LeavesReset();
  EXPECT_EQ(special.phase, LeafPhase::kHanging);
}

TEST_F(LeavesTest, TheHitThatCompletesTheSeekTallySwitchesTheSeekModeOn) {
  SeekTally.spiders = SeekSpiderCount;
  SeekTally.leaves = SeekLeafThreshold;
  BackdropSetScroll(kScrollLimit);
  int rx = 0, ry = 0;
  ASSERT_TRUE(Inside(0, false, &rx, &ry));
  // The special leaf is the one over the threshold: the mode comes with it.
  ASSERT_EQ(LeavesTryHit(int(2610 - LayerScrollX[3]) + rx, 287 + ry, 0), 1);
  EXPECT_EQ(SeekMode, 1);
}

TEST_F(LeavesTest, ALeafAboveTheScreenIsCutAtTheTopAndOneReachingBelowItIsNotDrawn) {
  FillBack(kSentinel);
  LayerShakeY[3] = 4;
  int rx = 0, ry = 0;
  ASSERT_TRUE(Inside(0, false, &rx, &ry));
  // Row ry of the cell lies at the top of the screen, moved down by the shake.
  Still(0, 100, -ry, 0);
  Still(1, 300, 425, 1);  // reaches 485
  Still(2, 500, 100, 1);
  LeavesDraw(0);
  EXPECT_NE(BackPixel(100 + rx, 4), kSentinel);
  EXPECT_EQ(BackPixel(500 + rx, 104 + ry), kSentinel);  // the other group
  LeavesDraw(1);
  EXPECT_NE(BackPixel(500 + rx, 104 + ry), kSentinel);
  int drawn = 0;
  for (int y = 425; y < 480; ++y)
    for (int x = 300; x < 360; ++x) drawn += BackPixel(x, y) != kSentinel;
  EXPECT_EQ(drawn, 0);
}

}  // namespace
