// Nothing is allocated during a round: a whole simulated round, with
// shooting, reloading, scrolling, the boss key and streaks, big chickens,
// balloons (with their hero bonus and the burst), the scarecrow, the plane
// (shot down in smoke), the zeppelin (sinking), the stones with their golden
// shells, the boat, the guard tower, the spider and the village (the rose,
// both steeples, the house and the frog); and, in a round of its
// own, the woods (the trees' branches and crowns, leaves and the special
// leaf, the hiding chicken in the seek mode, the special chicken), on the
// game's thread, counted by the test program's allocation functions
// (tests/support/counting_new.cpp).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "app/typed_word.h"
#include "common/hidden_modes.h"
#include "gfx/backdrop.h"
#include "gfx/sprite_sheet.h"
#include "tests/replay/replay_harness.h"
#include "tests/support/counting_new.h"
#include "world/balloons.h"
#include "world/big_chicken.h"
#include "world/boat.h"
#include "world/church.h"
#include "world/frog.h"
#include "world/guard_tower.h"
#include "world/hiding_chicken.h"
#include "world/house.h"
#include "world/leaves.h"
#include "world/plane.h"
#include "world/rose.h"
#include "world/scarecrow.h"
#include "world/special_chicken.h"
#include "world/spider.h"
#include "world/stone.h"
#include "world/trees.h"
#include "world/zeppelin.h"

using counting_new::allocations;
using counting_new::counting;

namespace replay {
namespace {

// Counts what the game allocates in each step that begins and ends inside
// the running round.
class AllocationTest : public ReplayFixture {
 protected:
  void BeforeFrame() override {
    inRound_ = GameState == STATE_HUNT && RoundOpeningDone;
    allocations = 0;
    counting = inRound_;
  }
  void AfterFrame() override {
    counting = false;
    if (inRound_ && GameState == STATE_HUNT) {
      duringRound_ += allocations.load();
      ++roundFrames_;
    }
  }
  bool inRound_ = false;
  long duringRound_ = 0;
  int roundFrames_ = 0;
};

// A pixel well inside the picture of a cell, for the bot to aim at.
void OpaqueInside(const char* name, int w, int h, int cell, int* ox, int* oy) {
  Surface* sheet = LoadBitmapSheet(name, 0, 0);
  ASSERT_NE(sheet, nullptr);
  SetSheetColorKey(sheet, ColorKey);
  *ox = -1;
  for (int y = 1; y + 1 < h && *ox < 0; ++y)
    for (int x = 1; x + 1 < w && *ox < 0; ++x) {
      bool inside = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) inside &= SheetPixelIsOpaque(sheet, x + dx, cell * h + y + dy) == 1;
      if (inside) *ox = x, *oy = y;
    }
  SurfaceRelease(sheet);
  ASSERT_GE(*ox, 0) << name << " cell " << cell;
}

// For each main part of a tree, a pixel well inside it (from the tree's
// origin) that no part tested before it covers.
void TreePartsInside(int (*at)[2]) {
  const char* names[4] = {"TREE1", "TREE2", "BRANCH1", "BRANCH2"};
  // Where the parts hang from the origin, as a round starts.
  constexpr int kPartX[4] = {0, -4, -66, 66}, kPartY[4] = {0, -12, 6, 3};
  Surface* sheets[4];
  for (int i = 0; i < 4; ++i) {
    sheets[i] = LoadBitmapSheet(names[i], 0, 0);
    ASSERT_NE(sheets[i], nullptr);
    SetSheetColorKey(sheets[i], ColorKey);
  }
  auto opaque = [&](int part, int lx, int ly) {
    const int x = lx - kPartX[part], y = ly - kPartY[part];
    return x >= 0 && y >= 0 && x < SurfaceWidth(sheets[part]) && y < SurfaceHeight(sheets[part]) &&
           SheetPixelIsOpaque(sheets[part], x, y) == 1;
  };
  for (int n = 0; n < 4; ++n) {
    at[n][0] = -1000;
    const int w = SurfaceWidth(sheets[n]), h = SurfaceHeight(sheets[n]);
    for (int y = 1; y + 1 < h && at[n][0] == -1000; ++y)
      for (int x = 1; x + 1 < w && at[n][0] == -1000; ++x) {
        const int lx = kPartX[n] + x, ly = kPartY[n] + y;
        if (ly < 10) continue;
        bool fits = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            fits &= opaque(n, lx + dx, ly + dy);
            for (int m = 0; m < n; ++m) fits &= !opaque(m, lx + dx, ly + dy);
          }
        if (fits) at[n][0] = lx, at[n][1] = ly;
      }
  }
  for (Surface* s : sheets) SurfaceRelease(s);
  for (int n = 0; n < 4; ++n) ASSERT_NE(at[n][0], -1000) << names[n];
}

// The last choice of both bots: a big chicken, a flying chicken, or else a
// miss, which is a shot too.
template <typename Aim>
void ShootBirdsOrMiss(uint32_t t, std::vector<Event>& events, Aim aim) {
  for (const BigChickenState& c : BigChickens)
    if (c.phase == BigChickenPhase::kShowing && c.frame > 6 && aim(c.x + 180, 300, 3)) return;
  for (const ChickenState& c : Chickens) {
    if (c.phase != ChickenPhase::kFlying) continue;
    const int x = int(c.x - LayerScrollX[c.depth]) + 10, y = int(c.y) + 10;
    if (x < 60 || x > 580 || y < 0 || y > 470) continue;
    events.push_back(Event{t, InputType::kClick, x, y});
    return;
  }
  events.push_back(Event{t, InputType::kClick, 100 + int(t % 400), 200});
}

TEST_F(AllocationTest, NothingIsAllocatedDuringARound) {
  int pieceX[kScarecrowPieces], pieceY[kScarecrowPieces];
  for (int n = 0; n < kScarecrowPieces; ++n)
    ASSERT_NO_FATAL_FAILURE(OpaqueInside("SCARECROW", 32, 32, n, &pieceX[n], &pieceY[n]));
  int planeX[2], planeY[2], zeppelinX, zeppelinY;
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("RPLANE", kPlaneCellW, kPlaneCellH, 0, &planeX[0], &planeY[0]));
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("LPLANE", kPlaneCellW, kPlaneCellH, 0, &planeX[1], &planeY[1]));
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("ZEPPELIN", kZeppelinCellW, kZeppelinCellH, 0, &zeppelinX, &zeppelinY));
  bool planeCrashed = false;
  int stoneX, stoneY, spiderX, spiderY, boatX, boatY, towerX[3], towerY[3];
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("STONE", 61, 47, 0, &stoneX, &stoneY));
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("SPIDER1", 20, 90, 0, &spiderX, &spiderY));
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("BOAT", 144, 79, 0, &boatX, &boatY));
  for (int n = 0; n < 3; ++n) ASSERT_NO_FATAL_FAILURE(OpaqueInside("TOWER_MASK", 120, 100, n, &towerX[n], &towerY[n]));
  int roseX, roseY, houseX, houseY, frogX, frogY, steepleX[kChurchSteeples], steepleY[kChurchSteeples];
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("ROSE", 18, 26, 0, &roseX, &roseY));
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("HOUSE", 13, 20, 0, &houseX, &houseY));
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("FROG", 120, 80, 0, &frogX, &frogY));
  for (int n = 0; n < kChurchSteeples; ++n)
    ASSERT_NO_FATAL_FAILURE(OpaqueInside("CHURCH", 20, 40, n, &steepleX[n], &steepleY[n]));
  Script s;
  s.seed = 99;
  s.stepMs = 25;
  s.endMs = 110000;
  uint32_t roundStart = 0, next = 0;
  int shots = 0;
  // A bot that keeps shooting at whatever shows (the plane, the airship,
  // scarecrow pieces, balloons, big chickens, chickens), reloads, scrolls, types and takes a break
  // behind the boss key. A flock of balloons is let loose early on.
  const Result r = Play(s, [&](uint32_t t, std::vector<Event>& events) {
    auto give = [&](InputType k, int a, int b = 0) { events.push_back(Event{t, k, a, b}); };
    if (t == 0) give(InputType::kMove, 320, 240);
    if (GameState == STATE_TITLE && t % 500 == 0) give(InputType::kClick, 400, 300);
    if (GameState == STATE_BOSS_KEY && t % 1000 == 0) give(InputType::kKey, 'B');
    if (GameState != STATE_HUNT || !RoundOpeningDone) return;
    if (!roundStart) roundStart = t;
    const uint32_t in = t - roundStart;
    if (in == 1000)
      for (uint32_t c : kHiddenWord) give(InputType::kKey, int(c));
    if (in == 2000 || in == 30000) BalloonsLaunch(20);
    // The plane and the airship come into view; a second plane is still up
    // when the round ends.
    if (in == 3000 || in == 85000) {
      PlaneStart();
      Planes[0].x = LayerScrollX[1] + 150;
    }
    if (in == 4000) {
      Zeppelins[0].phase = ZeppelinPhase::kFlying;
      Zeppelins[0].x = LayerScrollX[1] + 250;
    }
    planeCrashed |= Planes[0].phase == PlanePhase::kCrashing;
    if (in == 5000) give(InputType::kHold, kKeyRight);
    if (in == 8000) give(InputType::kRelease, kKeyRight);
    if (in == 12000) give(InputType::kMove, 10, 300);
    if (in == 14000) give(InputType::kMove, 320, 300);
    if (in == 20000) give(InputType::kKey, 'B');
    if (t < next) return;
    next = t + 200;
    if (ShellsUsed >= ShellCapacity) {
      give(InputType::kRclick, 320, 240);
      return;
    }
    ++shots;
    auto aim = [&](double wx, double wy, int layer) {
      const int x = int(wx - LayerScrollX[layer]), y = int(wy);
      if (x < 60 || x > 580 || y < 0 || y > 470) return false;
      give(InputType::kClick, x, y);
      return true;
    };
    for (const PlaneState& p : Planes) {
      const int side = p.dir < 0 ? 1 : 0;
      if ((p.phase == PlanePhase::kFlying || p.phase == PlanePhase::kRolling) && p.frame < 10 &&
          aim(p.x + planeX[side] + 0.5, p.y + planeY[side], 1))
        return;
    }
    for (const ZeppelinState& z : Zeppelins)
      if (z.phase == ZeppelinPhase::kFlying && aim(z.x + zeppelinX + 0.5, z.y + zeppelinY, 1)) return;
    // The view is brought to the stones, then to the tower and the boat for
    // the golden shells.
    // Each try puts it at another place of the view, in case the foreground
    // covers it at one.
    auto seek = [&](double wx, int layer) { BackdropSetScroll((wx - 160 - shots % 4 * 100) / LayerFactor[layer]); };
    for (const ScarecrowPieceState& p : Scarecrow.pieces)
      if (p.state == PieceState::kOn &&
          aim(Scarecrow.x + p.x + pieceX[p.cell] + 0.5, Scarecrow.y + p.y + pieceY[p.cell], 2))
        return;
    if (Spider.active && Spider.sheet == kSpiderHanging && in < 20000) {
      seek(Spider.hangX, 3);
      if (aim(Spider.hangX + spiderX + 0.5, Spider.hangY + spiderY, 3)) return;
    }
    if (in >= 8000) {
      for (const StoneState& st : Stones)
        if (st.phase == StonePhase::kLying) {
          seek(st.x, 3);
          if (aim(st.x + stoneX + 0.5, st.y + stoneY, 3)) return;
        }
      const GuardTowerState& tw = GuardTower;
      if (!tw.windowChicken.shot) {
        seek(tw.x, 2);
        if (aim(tw.x + towerX[0] + 0.5, tw.y + towerY[0], 2)) return;
      } else if (ShellsGolden() && !(tw.stage == kTowerLadderBroken && tw.frame > 0)) {
        seek(tw.x, 2);
        const int cell = 1 + tw.stage;
        if (!tw.animating && aim(tw.x + towerX[cell] + 0.5, tw.y + towerY[cell], 2)) return;
      }
      if (ShellsGolden() && Boat.frame == 0 && !Boat.sinking) {
        seek(Boat.x, 2);
        if (aim(Boat.x + boatX + 0.5, Boat.y + boatY, 2)) return;
      }
    }
    for (const BalloonsState& b : Balloons)
      if (b.phase == BalloonPhase::kRising && aim(b.x + 11, b.y + 12, 2)) return;
    if (in >= 8000) {
      // The village: the rose, the steeples, the frog and, once the
      // flagged steeple is down, the house.
      if (Rose.phase == RosePhase::kStanding) {
        seek(Rose.x, 4);
        if (aim(Rose.x + roseX + 0.5, Rose.y + roseY, 4)) return;
      }
      for (int n = 0; n < kChurchSteeples; ++n)
        if (!ChurchIsShot(n)) {
          seek(Church[n].x, 1);
          if (aim(Church[n].x + steepleX[n] + 0.5, Church[n].y + steepleY[n], 1)) return;
        }
      if (!FrogIsShot() && Frog.phase == kFrogSitting) {
        seek(Frog.x, 3);
        if (aim(Frog.x + frogX + 0.5, Frog.y + frogY, 3)) return;
      }
      if (!House.done && House.hits == 0) {
        seek(House.x, 1);
        if (aim(House.x + houseX + 0.5, House.y + houseY, 1)) return;
      }
    }
    ShootBirdsOrMiss(t, events, aim);
  });
  EXPECT_EQ(duringRound_, 0) << "allocations in " << roundFrames_ << " round frames";
  EXPECT_GT(roundFrames_, 3000);
  EXPECT_GT(shots, 100);
  EXPECT_GT(r.hits, 0);
  EXPECT_GE(BalloonsHitCount(), kBalloonHeroCount);
  int piecesOff = 0;
  for (const ScarecrowPieceState& p : Scarecrow.pieces) piecesOff += p.state != PieceState::kOn;
  EXPECT_GT(piecesOff, 0);
  EXPECT_TRUE(planeCrashed);
  EXPECT_GT(ZeppelinHitCount(), 0);
  EXPECT_EQ(StoneCountLying(), 0);
  EXPECT_EQ(Boat.frame, 10);
  EXPECT_EQ(GuardTower.stage, kTowerLadderBroken);
  EXPECT_EQ(GuardTower.frame, 9);
  EXPECT_GT(Spider.hits, 0);
  EXPECT_EQ(SpiderIsActive(), 0) << "the round's end took it off";
  EXPECT_NE(Rose.phase, RosePhase::kStanding);
  for (int n = 0; n < kChurchSteeples; ++n) EXPECT_EQ(ChurchIsShot(n), 1) << "steeple " << n;
  EXPECT_GT(House.hits, 0);
  EXPECT_EQ(FrogIsShot(), 1);
  EXPECT_EQ(r.state, STATE_ROUND_OVER) << "the clock ended the round";
}

TEST_F(AllocationTest, NothingIsAllocatedInTheWoods) {
  int pieceX[kScarecrowPieces], pieceY[kScarecrowPieces];
  for (int n = 0; n < kScarecrowPieces; ++n)
    ASSERT_NO_FATAL_FAILURE(OpaqueInside("SCARECROW", 32, 32, n, &pieceX[n], &pieceY[n]));
  int treeAt[4][2];
  ASSERT_NO_FATAL_FAILURE(TreePartsInside(treeAt));
  int leafX, leafY, hidingX, hidingY, nestX, nestY;
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("LEAF", 60, 60, 0, &leafX, &leafY));
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("CHICK_HIDE1", 61, 117, 15, &hidingX, &hidingY));
  ASSERT_NO_FATAL_FAILURE(OpaqueInside("SPECIALCHICK", 107, 119, 1, &nestX, &nestY));
  Script s;
  s.seed = 99;
  s.stepMs = 25;
  s.endMs = 110000;
  uint32_t roundStart = 0, next = 0;
  int shots = 0;
  // A bot that keeps shooting at whatever shows (the hiding and the special
  // chicken, leaves, the trees, scarecrow pieces, balloons, big chickens,
  // chickens), reloads, scrolls, types and takes a break behind the boss key.
  // A flock of balloons is let loose early on; later the view moves from
  // tree to tree, to the special leaf and to the big tree.
  const Result r = Play(s, [&](uint32_t t, std::vector<Event>& events) {
    auto give = [&](InputType k, int a, int b = 0) { events.push_back(Event{t, k, a, b}); };
    if (t == 0) give(InputType::kMove, 320, 240);
    if (GameState == STATE_TITLE && t % 500 == 0) give(InputType::kClick, 400, 300);
    if (GameState == STATE_BOSS_KEY && t % 1000 == 0) give(InputType::kKey, 'B');
    if (GameState != STATE_HUNT || !RoundOpeningDone) return;
    if (!roundStart) roundStart = t;
    const uint32_t in = t - roundStart;
    if (in == 1000) {
      for (uint32_t c : kHiddenWord) give(InputType::kKey, int(c));
      // The spiders' part of the seek tally: the leaves do the rest.
      SeekTally.spiders = SeekSpiderCount;
    }
    // The views of the woods, one after the other.
    struct View {
      uint32_t from;
      double scroll;
    };
    static constexpr View kViews[] = {
        {15000, 0},                   // the first tree
        {18000, (2073 - 200) / 1.6},  // the second
        {24000, 0},                   // the first crown
        {29000, (2073 - 200) / 1.6},  // the second crown
        {36000, kScrollLimit},        // the special leaf
        {40000, (1390 - 250) / 1.6},  // the big tree with its two chickens
    };
    for (const View& v : kViews)
      if (in >= v.from) BackdropSetScroll(v.scroll);
    // Once it nests, the special chicken comes out whenever it hides.
    if (in >= 42000 && SpecialChickenInRound() && SpecialChicken.phase == SpecialChickenPhase::kHidden) {
      SpecialChicken.phase = SpecialChickenPhase::kShowing;
      SpecialChicken.col = 4;
      SpecialChicken.row = 0;
    }
    if (in == 2000 || in == 30000) BalloonsLaunch(20);
    if (in == 5000) give(InputType::kHold, kKeyRight);
    if (in == 8000) give(InputType::kRelease, kKeyRight);
    if (in == 12000) give(InputType::kMove, 10, 300);
    if (in == 14000) give(InputType::kMove, 320, 300);
    if (in == 20000) give(InputType::kKey, 'B');
    if (t < next) return;
    next = t + 200;
    if (ShellsUsed >= ShellCapacity) {
      give(InputType::kRclick, 320, 240);
      return;
    }
    ++shots;
    auto aim = [&](double wx, double wy, int layer, int right = 580) {
      const int x = int(wx - LayerScrollX[layer]), y = int(wy);
      if (x < 60 || x > right || y < 0 || y > 470) return false;
      give(InputType::kClick, x, y);
      return true;
    };
    for (const ScarecrowPieceState& p : Scarecrow.pieces)
      if (p.state == PieceState::kOn &&
          aim(Scarecrow.x + p.x + pieceX[p.cell] + 0.5, Scarecrow.y + p.y + pieceY[p.cell], 2))
        return;
    const bool woods = in >= 15000;
    const HidingChickenState& hiding = HidingChicken;
    if (woods && SeekMode && hiding.phase == HidingChickenPhase::kShowing && hiding.frame > 8 &&
        aim(hiding.x + hidingX, hiding.y + hidingY, 3))
      return;
    const SpecialChickenState& nest = SpecialChicken;
    if (woods && SpecialChickenInRound() && nest.phase == SpecialChickenPhase::kShowing && nest.row > 0 &&
        aim(nest.x + nestX, nest.y + nestY, 3))
      return;
    // The branches first, then the crowns once they count.
    for (const TreeState& tree : Trees)
      for (int part : {kTreeLeftBranch, kTreeRightBranch, kTreeCrown}) {
        if (!woods || tree.parts[part].falling || (part == kTreeCrown && !TreesAllBranchesDown())) continue;
        if (aim(tree.x + treeAt[part][0], tree.y + treeAt[part][1], 3)) return;
      }
    // Leaves, the special leaf at the right end of the world among them.
    for (const LeavesState& l : Leaves)
      if (woods && (l.phase == LeafPhase::kFalling || l.phase == LeafPhase::kHanging) && l.frame < 10 &&
          l.y + leafY < 380 && aim(l.x + leafX, l.y + leafY, 3, 630))
        return;
    for (const BalloonsState& b : Balloons)
      if (b.phase == BalloonPhase::kRising && aim(b.x + 11, b.y + 12, 2)) return;
    // The trunks, for more leaves.
    for (const TreeState& tree : Trees)
      if (woods && aim(tree.x + treeAt[kTreeTrunk][0], tree.y + treeAt[kTreeTrunk][1], 3)) return;
    ShootBirdsOrMiss(t, events, aim);
  });
  EXPECT_EQ(duringRound_, 0) << "allocations in " << roundFrames_ << " round frames";
  EXPECT_GT(roundFrames_, 3000);
  EXPECT_GT(shots, 100);
  EXPECT_GT(r.hits, 0);
  EXPECT_GE(BalloonsHitCount(), kBalloonHeroCount);
  int piecesOff = 0;
  for (const ScarecrowPieceState& p : Scarecrow.pieces) piecesOff += p.state != PieceState::kOn;
  EXPECT_GT(piecesOff, 0);
  // The woods: bare trees, both crowns down, leaves and the special leaf
  // shot, and both chickens of the big tree shot.
  EXPECT_EQ(TreesAllBranchesDown(), 1);
  EXPECT_EQ(Trees[0].parts[kTreeCrown].falling + Trees[1].parts[kTreeCrown].falling, 2);
  EXPECT_GT(SeekTally.leaves, SeekLeafThreshold);
  EXPECT_EQ(SeekTally.specialLeaf, 1);
  EXPECT_EQ(SeekMode, 1);
  EXPECT_EQ(HidingChicken.phase, HidingChickenPhase::kShot);
  EXPECT_GE(SpecialChicken.phase, SpecialChickenPhase::kHit);
  EXPECT_NE(SpecialChicken.phase, SpecialChickenPhase::kHidden);
  EXPECT_EQ(r.state, STATE_ROUND_OVER) << "the clock ended the round";
}

}  // namespace
}  // namespace replay
