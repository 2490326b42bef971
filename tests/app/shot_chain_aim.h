// Aiming through the shot chain for the scripted rounds: a screen point on a
// target where the game's own chain (ShotChainFirstTaker) says that target
// takes the shot, at the point and at its eight neighbours, so that a scroll
// a hair off whole pixels cannot move it onto something else.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "app/shot.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/streak_ring.h"
#include "gfx/backdrop.h"
#include "gfx/sprite_sheet.h"
#include "tests/app/core_game_fixture.h"
#include "world/balloons.h"
#include "world/big_chicken.h"
#include "world/chicken.h"
#include "world/church.h"
#include "world/frog.h"
#include "world/house.h"
#include "world/leaves.h"
#include "world/rose.h"
#include "world/trees.h"

namespace aim {

// A copy of one of the game's sheets, for the few aims that need a cell's
// own pixels (a picture that only stops shots lying behind a target).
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
  // Opaque with its eight neighbours.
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

// The name of the step that takes a shot at (sx, sy), "" when none does.
inline const char* TakerAt(int sx, int sy) {
  const char* step = ShotChainFirstTaker(sx, sy).step;
  return step ? step : "";
}

// Whether `step` takes a shot at (sx, sy) and at its eight neighbours, with
// record `record` (any record when -1).
inline bool Takes(const char* step, int record, int sx, int sy) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const ShotTaker t = ShotChainFirstTaker(sx + dx, sy + dy);
      if (!t.step || std::strcmp(t.step, step) != 0) return false;
      if (record >= 0 && t.shot.record != record) return false;
    }
  return true;
}

// A screen point in the w × h box of an object whose corner stands at world
// (x, y) of `layer`, away from the edges that scroll the view, where `ok`
// holds; from the box's middle outwards, row by row.
template <typename Ok>
bool InBoxWhere(double x, double y, int w, int h, int layer, Ok ok, int* px, int* py) {
  for (int ry = 1; ry + 1 < h; ++ry)
    for (int rx = 1; rx + 1 < w; ++rx) {
      const int sx = int(x + rx - LayerScrollX[layer]), sy = int(y + ry);
      if (sx < 60 || sx >= ScreenWidth - 60 || sy < 1 || sy + 1 >= ScreenHeight) continue;
      if (!ok(sx, sy)) continue;
      *px = sx, *py = sy;
      return true;
    }
  return false;
}
// A point of that box where `step` (record `record`) takes the shot.
inline bool On(const char* step, int record, double x, double y, int w, int h, int layer, int* px, int* py) {
  return InBoxWhere(
      x, y, w, h, layer, [&](int sx, int sy) { return Takes(step, record, sx, sy); }, px, py);
}

// Scrolls the view so that an object at world x of `layer` stands at one
// place of the screen after another until a point of its box is found
// where `ok` holds.
template <typename Ok>
bool FindWhere(double x, double y, int w, int h, int layer, Ok ok, int* px, int* py) {
  for (int at : {300, 240, 360, 180, 420, 120, 480}) {
    BackdropSetScroll((x - at) / LayerFactor[layer]);
    if (InBoxWhere(x, y, w, h, layer, ok, px, py)) return true;
  }
  return false;
}
// The same where `step` (record `record`) takes the shot.
inline bool Find(const char* step, int record, double x, double y, int w, int h, int layer, int* px, int* py) {
  return FindWhere(
      x, y, w, h, layer, [&](int sx, int sy) { return Takes(step, record, sx, sy); }, px, py);
}

// A round in which the village and the woods are shot at through the game:
// every hit a click at a point the chain gives to its target, the view
// scrolled to it.
class ShotChainRoundTest : public CoreGameTest {
 protected:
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
  // The same at a point where `step` (record `record`) takes the shot, the
  // random things cleared first so that the aim sees what the shot meets.
  void ShootAt(const char* step, int record, double x, double y, int w, int h, int layer) {
    ChickenReset();
    BigChickenInit();
    int sx = 0, sy = 0;
    ASSERT_TRUE(Find(step, record, x, y, w, h, layer, &sx, &sy)) << step << " " << record;
    Shoot(sx, sy);
  }
  // Runs the round until the streak window has closed, so that no streak
  // bonus comes between the points of the hits.
  void SettleStreaks() {
    for (int i = 0; i < 100 && HitRing[0] != 0; ++i) Run(1, 40);
    ASSERT_EQ(HitRing[0], 0u);
  }

  // The village.
  void ShootSteeple(int index) { ShootAt("Church", index, Church[index].x, Church[index].y, 20, 40, 1); }
  void ShootHouse() { ShootAt("House", -1, House.x, House.y, 13, 20, 1); }
  void ShootRose() { ShootAt("Rose", -1, Rose.x, Rose.y, 18, 26, 4); }
  void ShootFrog() { ShootAt("Frog", -1, Frog.x, Frog.y, 120, 80, 3); }

  // The woods: main part n of tree t.
  void ShootTreePart(int t, int n) {
    static constexpr int kSize[4][2] = {{97, 352}, {110, 128}, {78, 60}, {118, 58}};
    const TreePartState& p = Trees[t].parts[n];
    ShootAt("Trees", t * kTreeFirstExtra + n, Trees[t].x + p.x, Trees[t].y + p.y, kSize[p.sheet][0], kSize[p.sheet][1],
            3);
  }
  // A falling leaf moved into the open and shot; a shot at the first tree's
  // trunk drops some first when none falls.
  void ShootLeaf() {
    if (!FallingLeaf()) {
      ASSERT_NO_FATAL_FAILURE(ShootTreePart(0, kTreeTrunk));
    }
    LeavesState* leaf = FallingLeaf();
    ASSERT_NE(leaf, nullptr) << "the trunk dropped no leaf";
    leaf->frame = 0;
    leaf->driftX = 0;
    leaf->fallSpeed = 0;
    const char* step = leaf->group == 1 ? "NearLeaves" : "FarLeaves";
    const int record = int(leaf - Leaves);
    int x = 0, y = 0;
    bool found = false;
    for (int at = 420; at >= 100 && !found; at -= 40)
      for (int top = 120; top <= 240 && !found; top += 60) {
        leaf->x = LayerScrollX[3] + at;
        leaf->y = top;
        found = On(step, record, leaf->x, leaf->y, 60, 60, 3, &x, &y);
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
  void StartAimedRound() { ASSERT_NO_FATAL_FAILURE(StartRound()); }
};

}  // namespace aim
