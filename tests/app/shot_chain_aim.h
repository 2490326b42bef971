// Aiming through the shot chain for the scripted rounds: what a shot at a
// screen point would meet before it reaches a given step of the chain, and
// a point on a target that nothing nearer covers. Fixed pictures (the world
// layers, the big tree, the trees' parts) are tested pixel by pixel, the
// moving objects by their cells' boxes with a pixel to spare, so that a
// point found here is the target's own in the round as it stands.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "common/round_state.h"
#include "common/shells.h"
#include "gfx/backdrop.h"
#include "gfx/sprite_sheet.h"
#include "tests/app/core_game_fixture.h"
#include "world/balloons.h"
#include "world/big_chicken.h"
#include "world/big_tree.h"
#include "world/boat.h"
#include "world/chicken.h"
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

namespace aim {

// A copy of one of the game's sheets, to aim with.
class Sheet {
 public:
  explicit Sheet(const char* name) : s_(LoadBitmapSheet(name, 0, 0)) {
    if (s_) SetSheetColorKey(s_, ColorKey);
  }
  ~Sheet() {
    if (s_) SurfaceRelease(s_);
  }
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;
  bool Opaque(int x, int y) const {
    return s_ && x >= 0 && y >= 0 && x < SurfaceWidth(s_) && y < SurfaceHeight(s_) && SheetPixelIsOpaque(s_, x, y);
  }
  // Opaque with its eight neighbours, so that a scroll a hair off whole
  // pixels cannot miss it.
  bool Solid(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (!Opaque(x + dx, y + dy)) return false;
    return true;
  }
  bool loaded() const { return s_ != nullptr; }

 private:
  Surface* s_;
};

// The steps of the shot chain, nearest first.
enum Step : int {
  kForeground = 1,
  kBigChicken,
  kNearLeaves,
  kSpecialChicken,
  kHidingChicken,
  kTrees,
  kFarLeaves,
  kSpider,
  kFrog,
  kRose,
  kNearChickens,
  kBoat,
  kStones,
  kBigTree,
  kBalloons,
  kLayer3,
  kMiddleChickens,
  kScarecrow,
  kTowerChicken,
  kGuardTower,
  kLayer2,
  kFarChickens,
  kZeppelin,
  kPlane,
  kHouse,
  kChurch,
  kMissed,  // past the end: nothing took the shot
};

// Whether screen (sx, sy) falls in the w × h box of an object whose corner
// stands at world (x, y) of `layer`, with a pixel to spare all round.
inline bool InBox(int sx, int sy, double x, double y, int w, int h, int layer) {
  const double rx = sx + LayerScrollX[layer] - x, ry = sy - y;
  return rx >= -1 && rx < w + 1 && ry >= -1 && ry < h + 1;
}

class ShotChainAim {
 public:
  ShotChainAim() : parts_{Sheet("TREE1"), Sheet("TREE2"), Sheet("BRANCH1"), Sheet("BRANCH2")} {}
  bool loaded() const {
    for (const Sheet& s : parts_)
      if (!s.loaded()) return false;
    return true;
  }

  // The first step before `step` that could take a shot at screen (sx, sy),
  // 0 when the shot reaches `step`. `self`, the target's own record, is left
  // out where its step comes up twice (the leaves).
  int Before(int step, int sx, int sy, const void* self = nullptr) const {
    for (int s = kForeground; s < step; ++s)
      if (Takes(s, sx, sy, self)) return s;
    return 0;
  }

  // A screen point on cell (col, row) of a sheet of w × h cells drawn with
  // its corner at world (x, y) of `layer`, solid in the sheet, away from the
  // edges that scroll the view, where `ok`(sx, sy) holds.
  template <typename Ok>
  static bool OnWhere(const Sheet& sheet, int w, int h, int col, int row, double x, double y, int layer, Ok ok, int* px,
                      int* py) {
    for (int ry = 1; ry + 1 < h; ++ry)
      for (int rx = 1; rx + 1 < w; ++rx) {
        if (!sheet.Solid(col * w + rx, row * h + ry)) continue;
        const int sx = int(x + rx - LayerScrollX[layer]), sy = int(y + ry);
        if (sx < 60 || sx >= ScreenWidth - 60 || sy < 0 || sy >= ScreenHeight) continue;
        if (!ok(sx, sy)) continue;
        *px = sx, *py = sy;
        return true;
      }
    return false;
  }
  // The same where nothing before `step` takes the shot.
  bool On(const Sheet& sheet, int w, int h, int col, int row, double x, double y, int layer, int step, int* px, int* py,
          const void* self = nullptr) const {
    return OnWhere(
        sheet, w, h, col, row, x, y, layer, [&](int sx, int sy) { return Before(step, sx, sy, self) == 0; }, px, py);
  }
  // Whether main part n of tree t takes a shot at (sx, sy) before every
  // other part: the trees are tested one after the other, each from its
  // trunk on.
  bool TreePartFirst(int t, int n, int sx, int sy) const {
    if (Before(kTrees, sx, sy)) return false;
    for (int u = 0; u < t; ++u)
      if (TreeCovers(Trees[u], sx, sy, kTreeFirstExtra)) return false;
    return !TreeCovers(Trees[t], sx, sy, n);
  }

 private:
  // Whether one of the first `parts` main parts of a tree, still on,
  // covers (sx, sy), a pixel to either side included.
  bool TreeCovers(const TreeState& t, int sx, int sy, int parts) const {
    const int lx = int(sx + LayerScrollX[t.layer] - t.x), ly = sy - t.y;
    for (int n = 0; n < parts; ++n) {
      const TreePartState& p = t.parts[n];
      if (p.falling) continue;
      for (int dx = -1; dx <= 1; ++dx)
        if (parts_[p.sheet].Opaque(lx + dx - p.x, ly - p.y)) return true;
    }
    return false;
  }

  static bool Chicken(int depth, int sx, int sy) {
    static constexpr int kFly[4][2] = {{0, 0}, {24, 26}, {49, 52}, {97, 103}};
    for (const ChickenState& c : Chickens)
      if (c.depth == depth && c.phase == ChickenPhase::kFlying &&
          InBox(sx, sy, c.x, c.y, kFly[depth][0], kFly[depth][1], depth))
        return true;
    return false;
  }

  // The ordinary leaves of a group, then the special leaf.
  static bool Leaf(int group, int sx, int sy, const void* self) {
    for (int i = 0; i <= kLeafCount; ++i) {
      const LeavesState& l = Leaves[i];
      if (&l == self || (i < kLeafCount && l.group != group)) continue;
      if ((l.phase == LeafPhase::kFalling || l.phase == LeafPhase::kHanging) && InBox(sx, sy, l.x, l.y, 60, 60, 3))
        return true;
    }
    return false;
  }

  bool Takes(int step, int sx, int sy, const void* self) const {
    switch (step) {
      case kForeground:
        return BackdropTryHit(sx, sy, 4) == 1;
      case kBigChicken:
        for (const BigChickenState& c : BigChickens)
          if (c.phase == BigChickenPhase::kShowing) return true;  // the scripts clear them
        return false;
      case kNearLeaves:
        return Leaf(1, sx, sy, self);
      case kFarLeaves:
        return Leaf(0, sx, sy, self);
      case kSpecialChicken:
        return SpecialChickenInRound() && SpecialChicken.phase == SpecialChickenPhase::kShowing &&
               InBox(sx, sy, SpecialChicken.x, SpecialChicken.y, 107, 119, 3);
      case kHidingChicken:
        return SeekMode && HidingChicken.phase == HidingChickenPhase::kShowing &&
               InBox(sx, sy, HidingChicken.x, HidingChicken.y, 61, 117, 3);
      case kTrees:
        for (const TreeState& t : Trees)
          if (TreeCovers(t, sx, sy, kTreeFirstExtra)) return true;
        return false;
      case kSpider:
        return Spider.sheet == kSpiderHanging && InBox(sx, sy, Spider.hangX, Spider.hangY, 20, 90, 3);
      case kFrog:
        return (Frog.phase == kFrogSitting || Frog.frame == 0) && InBox(sx, sy, Frog.x, Frog.y, 120, 80, 3);
      case kRose:
        return Rose.phase == RosePhase::kStanding && InBox(sx, sy, Rose.x, Rose.y, 18, 26, 4);
      case kNearChickens:
        return Chicken(3, sx, sy);
      case kBoat:
        return ShellsGolden() && InBox(sx, sy, Boat.x, Boat.y, 144, 79, 2);
      case kStones:
        for (const StoneState& s : Stones)
          if (s.phase == StonePhase::kLying && InBox(sx, sy, s.x, s.y, 61, 47, 3)) return true;
        return false;
      case kBigTree:
        return BigTreeTryHit(sx - 1, sy) == 1 || BigTreeTryHit(sx, sy) == 1 || BigTreeTryHit(sx + 1, sy) == 1;
      case kBalloons:
        for (const BalloonsState& b : Balloons)
          if (b.phase == BalloonPhase::kRising && !b.screenMode && InBox(sx, sy, b.x, b.y, 22, 42, 2)) return true;
        return false;
      case kLayer3:
        return BackdropTryHit(sx, sy, 3) == 1;
      case kMiddleChickens:
        return Chicken(2, sx, sy);
      case kScarecrow:
        for (const ScarecrowPieceState& p : Scarecrow.pieces)
          if (p.state == PieceState::kOn && InBox(sx, sy, Scarecrow.x + p.x, Scarecrow.y + p.y, 32, 32, 2)) return true;
        return false;
      case kTowerChicken: {
        const TowerChickenState& c = GuardTower.windowChicken;
        return !c.shot && InBox(sx, sy, c.x, c.y, 120, 100, c.layer);
      }
      case kGuardTower:
        return TowerChickenIsShot() && ShellsGolden() && InBox(sx, sy, GuardTower.x, GuardTower.y, 120, 100, 2);
      case kLayer2:
        return BackdropTryHit(sx, sy, 2) == 1;
      case kFarChickens:
        return Chicken(1, sx, sy);
      case kZeppelin:
        for (const ZeppelinState& z : Zeppelins)
          if (z.phase == ZeppelinPhase::kFlying && InBox(sx, sy, z.x, z.y, kZeppelinCellW, kZeppelinCellH, 1))
            return true;
        return false;
      case kPlane:
        for (const PlaneState& p : Planes)
          if ((p.phase == PlanePhase::kFlying || p.phase == PlanePhase::kRolling) &&
              InBox(sx, sy, p.x, p.y, kPlaneCellW, kPlaneCellH, 1))
            return true;
        return false;
      case kHouse:
        return InBox(sx, sy, House.x, House.y, 13, 20, 1);
      case kChurch:
        for (const ChurchState& c : Church)
          if (InBox(sx, sy, c.x, c.y, 20, 40, 1)) return true;
        return false;
      default:
        return false;
    }
  }

  Sheet parts_[4];
};

// A round in which the village and the woods are shot at through the game:
// every hit a click at a point that nothing nearer covers, found where the
// round draws its target, the view scrolled to it.
class ShotChainRoundTest : public CoreGameTest {
 protected:
  void StartAimedRound() {
    ASSERT_NO_FATAL_FAILURE(StartRound());
    aim_ = std::make_unique<ShotChainAim>();
    ASSERT_TRUE(aim_->loaded());
  }
  void TearDown() override {
    aim_.reset();
    CoreGameTest::TearDown();
  }

  // A full gun, and nothing random in the way: no big chicken and, unless
  // one was set up as the target, no flying chicken.
  void Shoot(int x, int y, bool keepChickens = false) {
    if (ShellsUsed >= ShellCapacity) {
      RightClick(320, 240);
      Run(1, 10);
    }
    if (!keepChickens) ChickenReset();
    BigChickenInit();
    Click(x, y);
    Run(1, 10);
  }
  // Runs the round until the streak window has closed, so that no streak
  // bonus comes between the points of the hits.
  void SettleStreaks() {
    for (int i = 0; i < 100 && HitRing[0] != 0; ++i) Run(1, 40);
    ASSERT_EQ(HitRing[0], 0u);
  }

  // Scrolls the view so that an object at world x of `layer` stands at one
  // place of the screen after another until a point on cell (col, row) of
  // its sheet is found where `ok` holds.
  template <typename Ok>
  static bool FindWhere(const Sheet& sheet, int w, int h, int col, int row, double x, double y, int layer, Ok ok,
                        int* px, int* py) {
    for (int at : {300, 240, 360, 180, 420, 120, 480}) {
      BackdropSetScroll((x - at) / LayerFactor[layer]);
      if (ShotChainAim::OnWhere(sheet, w, h, col, row, x, y, layer, ok, px, py)) return true;
    }
    return false;
  }
  // The same where nothing before `step` of the chain takes the shot.
  bool Find(const Sheet& sheet, int w, int h, int col, int row, double x, double y, int layer, int step, int* px,
            int* py) const {
    return FindWhere(
        sheet, w, h, col, row, x, y, layer, [&](int sx, int sy) { return aim_->Before(step, sx, sy) == 0; }, px, py);
  }

  // The village.
  void ShootSteeple(int index) {
    Sheet church("CHURCH");
    int x = 0, y = 0;
    ASSERT_TRUE(Find(church, 20, 40, 0, index, Church[index].x, Church[index].y, 1, kChurch, &x, &y));
    Shoot(x, y);
  }
  void ShootHouse() {
    Sheet house("HOUSE");
    int x = 0, y = 0;
    ASSERT_TRUE(Find(house, 13, 20, 0, 0, House.x, House.y, 1, kHouse, &x, &y));
    Shoot(x, y);
  }
  void ShootRose() {
    Sheet rose("ROSE");
    int x = 0, y = 0;
    ASSERT_TRUE(Find(rose, 18, 26, 0, 0, Rose.x, Rose.y, 4, kRose, &x, &y));
    Shoot(x, y);
  }
  // The cell it shows, sitting.
  void ShootFrog() {
    Sheet frog("FROG");
    int x = 0, y = 0;
    ASSERT_TRUE(Find(frog, 120, 80, Frog.frame, Frog.phase, Frog.x, Frog.y, 3, kFrog, &x, &y));
    Shoot(x, y);
  }

  // The woods: main part n of tree t where no other part takes the shot.
  void ShootTreePart(int t, int n) {
    static constexpr const char* kNames[4] = {"TREE1", "TREE2", "BRANCH1", "BRANCH2"};
    static constexpr int kSize[4][2] = {{97, 352}, {110, 128}, {78, 60}, {118, 58}};
    const TreePartState& p = Trees[t].parts[n];
    Sheet sheet(kNames[p.sheet]);
    int x = 0, y = 0;
    ASSERT_TRUE(FindWhere(
        sheet, kSize[p.sheet][0], kSize[p.sheet][1], 0, 0, Trees[t].x + p.x, Trees[t].y + p.y, 3,
        [&](int sx, int sy) { return aim_->TreePartFirst(t, n, sx, sy); }, &x, &y))
        << "tree " << t << " part " << n;
    Shoot(x, y);
  }
  // A falling leaf moved into the open and shot; a shot at the first tree's
  // trunk drops some first when none falls.
  void ShootLeaf() {
    if (!FallingLeaf()) {
      ASSERT_NO_FATAL_FAILURE(ShootTreePart(0, kTreeTrunk));
    }
    LeavesState* leaf = FallingLeaf();
    ASSERT_NE(leaf, nullptr) << "the trunk dropped no leaf";
    Sheet sheet("LEAF");
    leaf->frame = 0;
    leaf->driftX = 0;
    leaf->fallSpeed = 0;
    const int step = leaf->group == 1 ? kNearLeaves : kFarLeaves;
    // Where nothing nearer covers it and no other leaf of its group is
    // tested before it.
    auto open = [&](int sx, int sy) {
      if (aim_->Before(step, sx, sy, leaf)) return false;
      for (const LeavesState& l : Leaves)
        if (&l != leaf && l.phase == LeafPhase::kFalling && InBox(sx, sy, l.x, l.y, 60, 60, 3)) return false;
      return true;
    };
    int x = 0, y = 0;
    bool found = false;
    for (int at = 420; at >= 100 && !found; at -= 40)
      for (int top = 120; top <= 240 && !found; top += 60) {
        leaf->x = LayerScrollX[3] + at;
        leaf->y = top;
        found = ShotChainAim::OnWhere(sheet, 60, 60, 0, 0, leaf->x, leaf->y, 3, open, &x, &y);
      }
    ASSERT_TRUE(found);
    Shoot(x, y);
    EXPECT_EQ(leaf->phase, LeafPhase::kBursting);
  }
  static LeavesState* FallingLeaf() {
    for (int i = 0; i < kLeafCount; ++i)
      if (Leaves[i].phase == LeafPhase::kFalling) return &Leaves[i];
    return nullptr;
  }

  static int Rising() {
    int n = 0;
    for (const BalloonsState& b : Balloons) n += b.phase == BalloonPhase::kRising;
    return n;
  }
  static int StreakMarks() {
    int n = 0;
    for (uint32_t t : HitRing) n += t != 0;
    return n;
  }

  std::unique_ptr<ShotChainAim> aim_;
};

}  // namespace aim
