// A short scripted round in the woods, every shot a click through the real
// shot chain: the big tree stops a shot that a gap lets through, a tree
// sheds leaves that are shot down with the special leaf until the seek mode
// comes on, the hiding chicken is shot, the trees lose their branches (the
// magazine grows) and their crowns (the high flyer falls), the special
// chicken is shot in its nest, and a shot passes through the high flyer.
#include <gtest/gtest.h>

#include "app/score.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "gfx/backdrop.h"
#include "gfx/sprite_sheet.h"
#include "tests/app/core_game_fixture.h"
#include "tests/app/shot_chain_aim.h"
#include "world/balloons.h"
#include "world/big_chicken.h"
#include "world/big_tree.h"
#include "world/chicken.h"
#include "world/hiding_chicken.h"
#include "world/high_flyer.h"
#include "world/leaves.h"
#include "world/special_chicken.h"
#include "world/trees.h"

namespace {

using aim::Sheet;

class WoodsRoundTest : public CoreGameTest {
 protected:
  // A full gun, before a moving target is set up.
  void Reload() {
    if (ShellsUsed < ShellCapacity) return;
    RightClick(320, 240);
    Run(1, 10);
  }
  // Nothing random in the way: no flying or big chicken.
  void Fire(int x, int y) {
    Reload();
    ChickenReset();
    BigChickenInit();
    HitRingClear();
    Click(x, y);
    Run(1, 10);
  }
  static int Ring() {
    int n = 0;
    for (uint32_t t : HitRing) n += t != 0;
    return n;
  }
  // Not hidden by the foreground picture, away from the scrolling edges.
  static bool Open(int sx, int sy) {
    return sx >= 60 && sx < ScreenWidth - 60 && sy >= 0 && sy < 390 && BackdropTryHit(sx, sy, 4) == 0;
  }
  // The view with tree `t` 200 pixels right of the left edge.
  static void ViewTree(int t) { BackdropSetScroll((Trees[t].x - 200) / LayerFactor[3]); }
  // A screen point on part `n` of tree `t` that no part tested before it covers.
  bool OnTreePart(int t, int n, int* px, int* py) const {
    const TreeState& tree = Trees[t];
    const TreePartState& p = tree.parts[n];
    const Sheet& own = *parts[p.sheet];
    for (int ry = 2; ry < 352; ++ry)
      for (int rx = 2; rx < 118; ++rx) {
        if (!own.Solid(rx, ry)) continue;
        const int lx = p.x + rx, ly = p.y + ry;
        bool covered = false;
        for (int m = 0; m < n; ++m) {
          const TreePartState& q = tree.parts[m];
          for (int dx = -1; dx <= 1; ++dx) covered |= !q.falling && parts[q.sheet]->Opaque(lx + dx - q.x, ly - q.y);
        }
        const int sx = int(tree.x + lx - LayerScrollX[3]), sy = tree.y + ly;
        if (covered || !Open(sx, sy)) continue;
        *px = sx, *py = sy;
        return true;
      }
    return false;
  }
  void ShootTreePart(int t, int n) {
    ViewTree(t);
    LeavesReset();  // no falling leaf in front
    int x = 0, y = 0;
    ASSERT_TRUE(OnTreePart(t, n, &x, &y)) << "tree " << t << " part " << n;
    const int score = Score;
    Fire(x, y);
    EXPECT_EQ(Score, score);
    EXPECT_EQ(Ring(), 0);
  }
  // A solid point of cell (col, row) of cells w × h, drawn with its corner
  // at world (x, y) of `layer`, not hidden by the foreground.
  static bool OnCell(const Sheet& s, int w, int h, int col, int row, double x, double y, int layer, int* px, int* py) {
    for (int ry = h / 4; ry < h; ++ry)
      for (int rx = w / 4; rx < w - 1; ++rx) {
        if (!s.Solid(col * w + rx, row * h + ry)) continue;
        const int sx = int(x + rx - LayerScrollX[layer]), sy = int(y + ry);
        if (!Open(sx, sy)) continue;
        *px = sx, *py = sy;
        return true;
      }
    return false;
  }
  // Drops leaves from tree 0 with a shot at its trunk, then shoots one of
  // them, moved out into the open.
  void ShootALeaf() {
    ShootTreePart(0, kTreeTrunk);
    LeavesState* leaf = nullptr;
    for (int i = 0; i < kLeafCount && !leaf; ++i)
      if (Leaves[i].phase == LeafPhase::kFalling) leaf = &Leaves[i];
    ASSERT_NE(leaf, nullptr) << "the trunk shot dropped no leaf";
    leaf->x = LayerScrollX[3] + 420;
    leaf->y = 150;
    leaf->frame = 0;
    leaf->driftX = 0;
    leaf->fallSpeed = 0;
    int x = 0, y = 0;
    ASSERT_TRUE(OnCell(*leafSheet, 60, 60, 0, 0, leaf->x, leaf->y, 3, &x, &y));
    const int score = Score;
    Fire(x, y);
    EXPECT_EQ(leaf->phase, LeafPhase::kBursting);
    EXPECT_EQ(Score, score + 1);
  }

  // The sheets to aim with, set once the display is up.
  const Sheet* parts[4] = {};
  const Sheet* leafSheet = nullptr;
};

TEST_F(WoodsRoundTest, EveryPieceOfTheWoodsTakesOrPassesItsShotsThroughTheChain) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  Sheet trunk("TREE1"), crown("TREE2"), branch1("BRANCH1"), branch2("BRANCH2");
  parts[0] = &trunk, parts[1] = &crown, parts[2] = &branch1, parts[3] = &branch2;
  Sheet bigTree("BIGTREE"), balloon("BALOONS"), hiding("CHICK_HIDE1"), special("SPECIALCHICK"), flyer("HIGHFLY"),
      leaf("LEAF");
  ASSERT_TRUE(bigTree.loaded() && balloon.loaded() && hiding.loaded() && special.loaded() && flyer.loaded());
  ASSERT_TRUE(leaf.loaded() && trunk.loaded() && crown.loaded() && branch1.loaded() && branch2.loaded());
  leafSheet = &leaf;
  int x = 0, y = 0;

  // The big tree: a balloon behind its trunk is safe, one behind a gap is not.
  BackdropSetScroll(625);
  int bx = -1, by = 0;
  for (int ry = 10; ry < 32 && bx < 0; ++ry)
    for (int rx = 4; rx < 18 && bx < 0; ++rx)
      if (balloon.Solid(rx, ry)) bx = rx, by = ry;
  ASSERT_GE(bx, 0);
  auto balloonAt = [&](int sx, int sy) -> BalloonsState& {
    BalloonsReset();
    BalloonsLaunch(1);
    BalloonsState& b = Balloons[0];
    b.kind = 0;
    b.speedY = 0;
    b.driftX = 0;
    b.x = LayerScrollX[2] + sx - bx;
    b.y = sy - by;
    return b;
  };
  int tx = -1;
  for (int rx = 250; rx < 400 && tx < 0; ++rx)
    if (bigTree.Solid(rx, 250)) tx = rx;
  ASSERT_GE(tx, 0);
  const int treeLeft = int(BigTree.x - LayerScrollX[3]);
  BalloonsState& hidden = balloonAt(treeLeft + tx, 250);
  Fire(treeLeft + tx, 250);
  EXPECT_EQ(hidden.phase, BalloonPhase::kRising);
  EXPECT_EQ(Score, 0);
  int gx = -1;
  for (int rx = 150; rx < 250 && gx < 0; ++rx)
    if (!bigTree.Opaque(rx - 2, 200) && !bigTree.Opaque(rx, 200) && !bigTree.Opaque(rx + 2, 200) &&
        Open(treeLeft + rx, 200) && BackdropTryHit(treeLeft + rx, 200, 3) == 0)
      gx = rx;
  ASSERT_GE(gx, 0);
  BalloonsState& seen = balloonAt(treeLeft + gx, 200);
  Fire(treeLeft + gx, 200);
  EXPECT_EQ(seen.phase, BalloonPhase::kBurst);
  EXPECT_EQ(Score, 1);
  EXPECT_EQ(Ring(), 1);

  // Leaves from the first tree, five of them shot, then the special leaf at
  // the right end of the world: with the spiders' part of the seek tally
  // (their module comes later) the seek mode comes on.
  SeekTally.spiders = SeekSpiderCount;
  for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(ShootALeaf());
  EXPECT_EQ(SeekTally.leaves, 5);
  EXPECT_EQ(SeekMode, 0);
  BackdropSetScroll(kScrollLimit);
  ASSERT_TRUE(OnCell(leaf, 60, 60, 0, 0, 2610, 287, 3, &x, &y));
  Fire(x, y);
  EXPECT_EQ(Leaves[kSpecialLeaf].phase, LeafPhase::kBursting);
  EXPECT_EQ(Score, 1 + 5 + 50);
  EXPECT_EQ(ComboTally.leaves, 6);
  EXPECT_EQ(SeekMode, 1);

  // The hiding chicken, up beside the big tree's trunk: 250 points.
  BackdropSetScroll((1390 - 300) / LayerFactor[3]);
  LeavesReset();
  HidingChicken.phase = HidingChickenPhase::kShowing;
  HidingChicken.frame = 15;
  HidingChicken.dir = 1;
  HidingChicken.holdFrames = 0;
  ASSERT_TRUE(OnCell(hiding, 61, 117, 0, 15, HidingChicken.x, HidingChicken.y, 3, &x, &y));
  Fire(x, y);
  EXPECT_EQ(HidingChicken.phase, HidingChickenPhase::kHit);
  EXPECT_EQ(Score, 56 + 250);
  EXPECT_EQ(Ring(), 1);
  int rising = 0;
  for (const BalloonsState& b : Balloons) rising += b.phase == BalloonPhase::kRising;
  EXPECT_EQ(rising, 19);

  // The trees: the fourth main branch enlarges the magazine.
  for (int t = 0; t < kTreeCount; ++t) {
    EXPECT_EQ(ShellCapacity, 8);
    ASSERT_NO_FATAL_FAILURE(ShootTreePart(t, kTreeLeftBranch));
    ASSERT_NO_FATAL_FAILURE(ShootTreePart(t, kTreeRightBranch));
  }
  EXPECT_EQ(TreesAllBranchesDown(), 1);
  EXPECT_EQ(ShellCapacity, 10);
  // Ten hits fell a crown and send the high flyer down; the second crown
  // brings the special chicken.
  for (int t = 0; t < kTreeCount; ++t) {
    for (int i = 0; i < kCrownHits; ++i) ASSERT_NO_FATAL_FAILURE(ShootTreePart(t, kTreeCrown));
    EXPECT_EQ(Trees[t].parts[kTreeCrown].falling, 1);
    EXPECT_EQ(HighFlyer.idle, 0);
    EXPECT_EQ(SpecialChickenInRound(), t == 1 ? 1 : 0);
  }
  EXPECT_EQ(ComboTally.treeParts, 12);
  EXPECT_EQ(Score, 306);

  // The special chicken, up in its nest: 20 points.
  Reload();
  BackdropSetScroll((1498 - 200) / LayerFactor[3]);
  SpecialChicken.phase = SpecialChickenPhase::kShowing;
  SpecialChicken.col = 0;
  SpecialChicken.row = 1;
  SpecialChicken.dir = 1;
  ASSERT_TRUE(OnCell(special, 107, 119, 0, 1, SpecialChicken.x, SpecialChicken.y, 3, &x, &y));
  Fire(x, y);
  EXPECT_EQ(SpecialChicken.phase, SpecialChickenPhase::kHit);
  EXPECT_EQ(Score, 326);
  EXPECT_EQ(Ring(), 1);

  // A shot through the high flyer reaches the balloon behind it.
  Reload();
  ViewTree(0);
  HighFlyerStart(LayerScrollX[3] + 380, 100);
  ASSERT_TRUE(OnCell(flyer, 193, 155, 0, 0, HighFlyer.x, HighFlyer.y, 3, &x, &y));
  BalloonsState& behind = balloonAt(x, y);
  Fire(x, y);
  EXPECT_EQ(behind.phase, BalloonPhase::kBurst);
  EXPECT_EQ(HighFlyer.idle, 0);
  EXPECT_EQ(Score, 327);

  // The round's end takes the special chicken out of its nest.
  Key(kKeyEscape);
  Run(1, 10);
  EXPECT_EQ(GameState, STATE_ROUND_OVER);
  EXPECT_EQ(SpecialChickenInRound(), 0);
}

}  // namespace
