#include "world/trees.h"

#include <gtest/gtest.h>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"
#include "world/high_flyer.h"
#include "world/leaves.h"
#include "world/special_chicken.h"

namespace {

constexpr double kFanStart = 2.748893;
constexpr double kQuarterPi = 3.141592 / 4;

class TreesTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(TreesPictures), 1);
    const char* names[4] = {"TREE1", "TREE2", "BRANCH1", "BRANCH2"};
    for (int i = 0; i < 4; ++i) {
      sheets_[i] = LoadBitmapSheet(names[i], 0, 0);
      ASSERT_NE(sheets_[i], nullptr);
      SetSheetColorKey(sheets_[i], ColorKey);
    }
    ScoreResetRound();
    ShellsInit();
    LeavesReset();
    HighFlyerInit();
    SpecialChickenInit();
    SetAppActive(1);
    SetFrameDelta(40);
    for (int& k : LayerShakeY) k = 0;
    Srand(5);
    TreesCreate();
    View(0);
  }
  void TearDown() override {
    for (Surface* s : sheets_) SurfaceRelease(s);
    PicturesRelease(TreesPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // Scrolls so that tree `t` stands 200 pixels right of the screen's left edge.
  static void View(int t) { BackdropSetScroll((Trees[t].x - 200) / LayerFactor[3]); }

  int Opaque(int sheet, int x, int y) const {
    const int w = SurfaceWidth(sheets_[sheet]), h = SurfaceHeight(sheets_[sheet]);
    return x >= 0 && y >= 0 && x < w && y < h && SheetPixelIsOpaque(sheets_[sheet], x, y) == 1;
  }
  // A screen point on part `n` of tree `t` that no part tested before it
  // covers (opaque = true), or one inside the part's cell that no part of the
  // tree takes (opaque = false).
  bool PointOn(int t, int n, int* px, int* py, bool opaque = true) const {
    const TreeState& tree = Trees[t];
    const TreePartState& p = tree.parts[n];
    const int w = SurfaceWidth(sheets_[p.sheet]), h = SurfaceHeight(sheets_[p.sheet]);
    for (int ry = 0; ry < h; ++ry)
      for (int rx = 0; rx < w; ++rx) {
        if (Opaque(p.sheet, rx, ry) != opaque) continue;
        const int lx = p.x + rx, ly = p.y + ry;
        bool covered = false;
        for (int m = 0; m < 4; ++m) {
          const TreePartState& q = tree.parts[m];
          if (m == n || q.falling || (opaque && m > n)) continue;
          covered |= Opaque(q.sheet, lx - q.x, ly - q.y) == 1;
        }
        const int sx = int(tree.x + lx - LayerScrollX[3]), sy = tree.y + ly;
        if (covered || sx < 0 || sx >= ScreenWidth || sy < 0 || sy >= ScreenHeight) continue;
        *px = sx;
        *py = sy;
        return true;
      }
    return false;
  }
  // Shoots part `n` of tree `t`: 1 when the trees took the shot.
  int Shoot(int t, int n) {
    View(t);
    int x = 0, y = 0;
    EXPECT_TRUE(PointOn(t, n, &x, &y)) << "tree " << t << " part " << n;
    return TreesTryHit(x, y);
  }
  static int Falling() {
    int n = 0;
    for (const LeavesState& l : Leaves) n += l.phase == LeafPhase::kFalling;
    return n;
  }
  static int Flying(int t) {
    int n = 0;
    for (const ParticleState& s : Trees[t].splinters) n += s.active;
    return n;
  }
  // Every main branch of both trees shot off.
  void BareBothTrees() {
    for (int t = 0; t < kTreeCount; ++t) {
      ASSERT_EQ(Shoot(t, kTreeLeftBranch), 1);
      ASSERT_EQ(Shoot(t, kTreeRightBranch), 1);
    }
  }

  Surface* sheets_[4] = {};
};

TEST_F(TreesTest, ATrunkShotIsTakenWithoutPointsThrowsSplintersDownAndShakesLeavesLoose) {
  int x = 0, y = 0;
  ASSERT_TRUE(PointOn(0, kTreeTrunk, &x, &y));
  ASSERT_EQ(TreesTryHit(x, y), 1);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Trees[0].parts[kTreeTrunk].falling, 0);
  EXPECT_EQ(ComboTally.treeParts, 0);
  // One to three leaves from the tree's origin.
  EXPECT_GE(Falling(), 1);
  EXPECT_LE(Falling(), 3);
  for (const LeavesState& l : Leaves)
    if (l.phase == LeafPhase::kFalling) {
      EXPECT_GE(l.x, Trees[0].x);
      EXPECT_LT(l.x, Trees[0].x + 100);
    }
  // Three or four splinters from the hit point, in a fan pointing down.
  EXPECT_GE(Flying(0), 3);
  EXPECT_LE(Flying(0), 4);
  EXPECT_EQ(Flying(1), 0);
  for (const ParticleState& s : Trees[0].splinters) {
    EXPECT_GE(s.kind, kParticleSplinter1);
    EXPECT_LE(s.kind, kParticleSplinter3);
    if (!s.active) continue;
    EXPECT_DOUBLE_EQ(s.x, x + LayerScrollX[3]);
    EXPECT_DOUBLE_EQ(s.y, y);
    EXPECT_GE(s.angle, kFanStart);
    EXPECT_LT(s.angle, kFanStart + kQuarterPi);
    EXPECT_GE(s.speedY, 4);
    EXPECT_LE(s.speedY, 6);
  }
  // A transparent pixel between the crown's leaves lets the shot pass.
  ASSERT_TRUE(PointOn(0, kTreeCrown, &x, &y, false));
  EXPECT_EQ(TreesTryHit(x, y), 0);
}

TEST_F(TreesTest, ABranchBreaksOffOnceDriftsAtTheStartOfItsFallAndVanishesOnLanding) {
  int x = 0, y = 0;
  ASSERT_TRUE(PointOn(0, kTreeLeftBranch, &x, &y));
  ASSERT_EQ(TreesTryHit(x, y), 1);
  const TreePartState& branch = Trees[0].parts[kTreeLeftBranch];
  EXPECT_EQ(branch.falling, 1);
  EXPECT_EQ(ComboTally.treeParts, 1);
  // Eleven updates drift 2 pixels left each, then it falls straight, 10 per update.
  for (int i = 0; i < 43; ++i) TreesUpdate();
  EXPECT_EQ(branch.x, -66 - 2 * 11);
  EXPECT_EQ(branch.y, 6 + 430);
  EXPECT_EQ(branch.visible, 1);
  TreesUpdate();
  EXPECT_EQ(branch.visible, 0);
  EXPECT_EQ(branch.falling, 1);
  // Where it hung the shot now passes, and it counted once.
  EXPECT_EQ(TreesTryHit(x, y), 0);
  EXPECT_EQ(ComboTally.treeParts, 1);
}

TEST_F(TreesTest, TheFourthBranchEnlargesTheMagazineAndTenCrownHitsThenFellACrown) {
  // A crown shot before the branches are down is taken but not counted.
  ASSERT_EQ(Shoot(0, kTreeCrown), 1);
  EXPECT_EQ(Trees[0].parts[kTreeCrown].hits, 0);

  for (int t = 0; t < kTreeCount; ++t) {
    EXPECT_EQ(ShellCapacity, 8);
    ASSERT_EQ(Shoot(t, kTreeLeftBranch), 1);
    if (t == 1) {
      EXPECT_EQ(ShellCapacity, 8);
    }
    ASSERT_EQ(Shoot(t, kTreeRightBranch), 1);
  }
  EXPECT_EQ(TreesAllBranchesDown(), 1);
  EXPECT_EQ(ShellCapacity, 10);
  EXPECT_EQ(ComboTally.treeParts, 4);

  // Nine counted hits leave the crown up; the tenth fells it with the three
  // extra branches and sends the high flyer down from above the tree.
  ShellsSetCapacity(8);
  for (int i = 0; i < 9; ++i) ASSERT_EQ(Shoot(0, kTreeCrown), 1);
  EXPECT_EQ(Trees[0].parts[kTreeCrown].falling, 0);
  EXPECT_EQ(HighFlyer.idle, 1);
  ASSERT_EQ(Shoot(0, kTreeCrown), 1);
  EXPECT_EQ(Trees[0].parts[kTreeCrown].falling, 1);
  for (int e = kTreeFirstExtra; e < kTreeParts; ++e) {
    EXPECT_EQ(Trees[0].parts[e].visible, 1);
    EXPECT_EQ(Trees[0].parts[e].falling, 1);
  }
  EXPECT_EQ(ComboTally.treeParts, 8);
  EXPECT_EQ(ShellCapacity, 10);  // set again by every later part
  EXPECT_EQ(HighFlyer.idle, 0);
  EXPECT_EQ(HighFlyer.x, Trees[0].x);
  EXPECT_EQ(HighFlyer.y, -250);
  EXPECT_EQ(SpecialChickenInRound(), 0);

  // Without its crown the tree drops no more leaves.
  LeavesReset();
  ASSERT_EQ(Shoot(0, kTreeTrunk), 1);
  EXPECT_EQ(Falling(), 0);

  // The second crown starts the high flyer again, over its own tree, and
  // moves the special chicken into its nest.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Shoot(1, kTreeCrown), 1);
  EXPECT_EQ(HighFlyer.x, Trees[1].x);
  EXPECT_EQ(HighFlyer.y, -250);
  EXPECT_EQ(SpecialChickenInRound(), 1);
  EXPECT_EQ(SpecialChicken.phase, SpecialChickenPhase::kHidden);
  EXPECT_EQ(ComboTally.treeParts, 12);
}

TEST_F(TreesTest, WithEverySplinterOfTheTreeFlyingAHitThrowsNone) {
  for (ParticleState& s : Trees[0].splinters) ParticleThrow(s, 3.0, 300, 200, 0, 0);
  ASSERT_EQ(Shoot(0, kTreeTrunk), 1);
  for (const ParticleState& s : Trees[0].splinters) EXPECT_EQ(s.x, 300);
  // One idle splinter: only it is thrown.
  Trees[0].splinters[41].active = 0;
  ASSERT_EQ(Shoot(0, kTreeTrunk), 1);
  EXPECT_EQ(Flying(0), kTreeSplinters);
  EXPECT_NE(Trees[0].splinters[41].x, 300);
}

TEST_F(TreesTest, ARoundStartPutsEveryPartBackWithHiddenBranchesInNewPlacesAndSplintersFlyOn) {
  BareBothTrees();
  ASSERT_GT(Flying(1), 0);
  const ParticleState flying = Trees[1].splinters[0];
  ASSERT_EQ(flying.active, 1);
  TreesReset();
  EXPECT_EQ(TreesAllBranchesDown(), 0);
  for (const TreeState& t : Trees) {
    for (int n = 0; n < kTreeParts; ++n) {
      const TreePartState& p = t.parts[n];
      EXPECT_EQ(p.falling, 0);
      EXPECT_EQ(p.hits, 0);
      EXPECT_EQ(p.fallFrames, -1);
      EXPECT_EQ(p.visible, n < kTreeFirstExtra ? 1 : 0);
      if (n < kTreeFirstExtra) continue;
      EXPECT_TRUE(p.sheet == kTreeSheetBranch1 || p.sheet == kTreeSheetBranch2);
      EXPECT_GE(p.x, -20);
      EXPECT_LT(p.x, 130);
      EXPECT_GE(p.y, -70);
      EXPECT_LT(p.y, -20);
    }
  }
  EXPECT_EQ(Trees[0].parts[kTreeLeftBranch].x, -66);
  EXPECT_EQ(Trees[1].parts[kTreeRightBranch].y, 3);
  EXPECT_EQ(Trees[1].splinters[0].active, 1);
  EXPECT_EQ(Trees[1].splinters[0].x, flying.x);
}

TEST_F(TreesTest, APartAboveTheScreenIsCutAtTheTopAndOneReachingBelowItIsNotDrawn) {
  constexpr uint16_t kSentinel = 0x0841;
  FillBack(kSentinel);
  LayerShakeY[3] = 3;
  // The crown reaches 12 pixels above the screen: its row 12 shows at the top,
  // moved down by the shake.
  TreesDraw(DisplayBackBuffer());
  const TreePartState& crown = Trees[0].parts[kTreeCrown];
  const int crownLeft = int(Trees[0].x + crown.x - LayerScrollX[3]);
  int rx = -1;
  for (int x = 0; x < 110 && rx < 0; ++x)
    if (Opaque(kTreeSheetCrown, x, 12) && Opaque(kTreeSheetCrown, x, 11)) rx = x;
  ASSERT_GE(rx, 0);
  EXPECT_NE(BackPixel(crownLeft + rx, 3), kSentinel);
  EXPECT_EQ(BackPixel(crownLeft + rx, 2), kSentinel);

  // A falling branch whose cell ends below the screen is left out.
  FillBack(kSentinel);
  LayerShakeY[3] = 0;
  TreePartState& branch = Trees[0].parts[kTreeLeftBranch];
  branch.falling = 1;
  branch.y = 425;  // 60 high: down to 485
  TreesDraw(DisplayBackBuffer());
  const int left = int(Trees[0].x + branch.x - LayerScrollX[3]);
  for (int y = 425; y < 480; y += 5)
    for (int x = left; x < left + 66; x += 3) EXPECT_EQ(BackPixel(x, y), kSentinel) << x << "," << y;
  branch.y = 420;  // down to 480: drawn
  TreesDraw(DisplayBackBuffer());
  int drawn = 0;
  for (int y = 420; y < 480; ++y)
    for (int x = left; x < left + 66; ++x) drawn += BackPixel(x, y) != kSentinel;
  EXPECT_GT(drawn, 0);
}

}  // namespace
