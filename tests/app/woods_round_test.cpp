// A short scripted round in the woods, every shot a click through the real
// shot chain: the big tree stops a shot that a gap lets through, a tree
// sheds leaves that are shot down with the special leaf until the seek mode
// comes on, the hiding chicken is shot, the trees lose their branches (the
// magazine grows) and their crowns (the high flyer falls), the special
// chicken is shot in its nest, and a shot passes through the high flyer.
#include <gtest/gtest.h>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/streak_ring.h"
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
  // Part `n` of tree `t`, where the chain gives the shot to that part.
  void ShootTreePart(int t, int n) {
    static constexpr int kSize[4][2] = {{97, 352}, {110, 128}, {78, 60}, {118, 58}};
    LeavesReset();  // no falling leaf in front
    const TreePartState& p = Trees[t].parts[n];
    int x = 0, y = 0;
    ASSERT_TRUE(aim::Find("Trees", t * kTreeFirstExtra + n, Trees[t].x + p.x, Trees[t].y + p.y, kSize[p.sheet][0],
                          kSize[p.sheet][1], 3, &x, &y))
        << "tree " << t << " part " << n;
    const int score = Score;
    Fire(x, y);
    EXPECT_EQ(Score, score);
    EXPECT_EQ(Ring(), 0);
  }
  // Drops leaves from tree 0 with a shot at its trunk, then shoots one of
  // them, moved out into the open.
  void ShootALeaf() {
    ShootTreePart(0, kTreeTrunk);
    LeavesState* leaf = nullptr;
    for (int i = 0; i < kLeafCount && !leaf; ++i)
      if (Leaves[i].phase == LeafPhase::kFalling) leaf = &Leaves[i];
    ASSERT_NE(leaf, nullptr) << "the trunk shot dropped no leaf";
    ViewTree(0);
    leaf->x = LayerScrollX[3] + 420;
    leaf->y = 150;
    leaf->frame = 0;
    leaf->driftX = 0;
    leaf->fallSpeed = 0;
    int x = 0, y = 0;
    ASSERT_TRUE(aim::On(leaf->group == 1 ? "NearLeaves" : "FarLeaves", int(leaf - Leaves), leaf->x, leaf->y, 60, 60, 3,
                        &x, &y));
    const int score = Score;
    Fire(x, y);
    EXPECT_EQ(leaf->phase, LeafPhase::kBursting);
    EXPECT_EQ(Score, score + 1);
  }
};

TEST_F(WoodsRoundTest, EveryPieceOfTheWoodsTakesOrPassesItsShotsThroughTheChain) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  Sheet bigTree("BIGTREE"), balloon("BALOONS"), flyer("HIGHFLY");
  ASSERT_TRUE(bigTree.loaded() && balloon.loaded() && flyer.loaded());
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
  ASSERT_TRUE(aim::On("NearLeaves", kSpecialLeaf, 2610, 287, 60, 60, 3, &x, &y));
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
  ASSERT_TRUE(aim::On("HidingChicken", 0, HidingChicken.x, HidingChicken.y, 61, 117, 3, &x, &y));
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
  ASSERT_TRUE(aim::On("SpecialChicken", 0, SpecialChicken.x, SpecialChicken.y, 107, 119, 3, &x, &y));
  Fire(x, y);
  EXPECT_EQ(SpecialChicken.phase, SpecialChickenPhase::kHit);
  EXPECT_EQ(Score, 326);
  EXPECT_EQ(Ring(), 1);

  // A shot through the high flyer reaches the balloon behind it.
  Reload();
  ViewTree(0);
  HighFlyerStart(LayerScrollX[3] + 380, 100);
  // A point of the flyer's own picture that nothing of the chain takes.
  ASSERT_TRUE(aim::InBoxWhere(
      HighFlyer.x, HighFlyer.y, 193, 155, 3,
      [&](int sx, int sy) {
        return flyer.Solid(int(sx + LayerScrollX[3] - HighFlyer.x), int(sy - HighFlyer.y)) && sy < 390 &&
               *aim::TakerAt(sx, sy) == 0;
      },
      &x, &y));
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
