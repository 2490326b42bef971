// Scripted rounds that switch the hidden modes on the way a player does,
// every hit a click through the real shot chain at a point that nothing
// nearer covers. The combination: the house, the tower's window chicken and
// the rose, exactly one middle and one near chicken and no far one, exactly
// two tree parts and three leaves, and the exact score right after the hit
// that completes it; then many more chickens come, and the round's end voids
// the score. Rounds that miss the combination by one count reach the same
// score and switch nothing on. The seeking mode: more leaves than the
// threshold, exactly the spiders' count and the special leaf; only then can
// the hiding chicken be shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "tests/app/shot_chain_aim.h"
#include "world/balloons.h"
#include "world/chicken.h"
#include "world/church.h"
#include "world/frog.h"
#include "world/guard_tower.h"
#include "world/hiding_chicken.h"
#include "world/leaves.h"
#include "world/spider.h"
#include "world/stone.h"
#include "world/trees.h"

namespace {

class HiddenModesRoundTest : public aim::ShotChainRoundTest {
 protected:
  void ShootTowerChicken() {
    const TowerChickenState& c = GuardTower.windowChicken;
    ShootAt("TowerChicken", -1, c.x, c.y, 120, 100, c.layer);
  }
  // A chicken of `depth` flying (standing still) where nothing nearer
  // covers it, in the view as it is.
  void ShootChicken(int depth) {
    static constexpr int kSize[4][2] = {{0, 0}, {24, 26}, {49, 52}, {97, 103}};
    static constexpr const char* kStep[4] = {"", "FarChickens", "MiddleChickens", "NearChickens"};
    ChickenReset();
    BigChickenInit();
    ChickenState& c = Chickens[0];
    c.phase = ChickenPhase::kFlying;
    c.depth = depth;
    c.dir = 1;
    c.circling = 0;
    c.speed = 0;
    int x = 0, y = 0;
    bool found = false;
    for (int top = 30; top < 330 && !found; top += 30)
      for (int left = 100; left < 460 && !found; left += 40) {
        c.x = LayerScrollX[depth] + left;
        c.y = top;
        found = aim::On(kStep[depth], 0, c.x, c.y, kSize[depth][0], kSize[depth][1], depth, &x, &y);
      }
    ASSERT_TRUE(found) << "depth " << depth;
    Shoot(x, y, true);
    EXPECT_EQ(c.phase, ChickenPhase::kFalling);
  }
  // The stone tested first where the shot finds it.
  void ShootStone() {
    int i = kStoneCount - 1;
    while (i >= 0 && Stones[i].phase != StonePhase::kLying) --i;
    ASSERT_GE(i, 0);
    ASSERT_NO_FATAL_FAILURE(ShootAt("Stone", i, Stones[i].x, Stones[i].y, 61, 47, 3));
    EXPECT_NE(Stones[i].phase, StonePhase::kLying);
  }
  // The spider once it hangs again, in the cell it shows.
  void ShootSpider() {
    for (int i = 0; i < 600 && !(SpiderIsActive() && Spider.sheet == kSpiderHanging); ++i) Run(1, 10);
    ASSERT_EQ(Spider.sheet, kSpiderHanging);
    const int hits = Spider.hits;
    ASSERT_NO_FATAL_FAILURE(ShootAt("Spider", -1, Spider.hangX, Spider.hangY, 20, 90, 3));
    EXPECT_EQ(Spider.hits, hits + 1);
  }
  // The special leaf at the right end of the world.
  void ShootSpecialLeaf() {
    const LeavesState& leaf = Leaves[kSpecialLeaf];
    ASSERT_EQ(leaf.phase, LeafPhase::kHanging);
    BackdropSetScroll(kScrollLimit);
    int x = 0, y = 0;
    ASSERT_TRUE(aim::On("NearLeaves", kSpecialLeaf, leaf.x, leaf.y, 60, 60, 3, &x, &y));
    Shoot(x, y);
    EXPECT_EQ(leaf.phase, LeafPhase::kBursting);
  }
  // The hiding chicken up at the top beside the big tree's trunk, shot at a
  // point of its own picture where, should it not take the shot, only
  // pictures that score nothing lie behind it.
  void ShootHidingChicken() {
    HidingChickenState& c = HidingChicken;
    c.phase = HidingChickenPhase::kShowing;
    c.frame = 15;
    c.dir = 1;
    c.holdFrames = 0;
    aim::Sheet sheet("CHICK_HIDE1");
    auto clear = [&](int sx, int sy) {
      const int rx = int(sx + LayerScrollX[3] - c.x), ry = int(sy - c.y);
      if (!sheet.Solid(rx, 15 * 117 + ry)) return false;
      for (const char* ok : {"HidingChicken", "BigTree", "Layer3", "Layer2", ""})
        if (std::strcmp(aim::TakerAt(sx, sy), ok) == 0) return true;
      return false;
    };
    int x = 0, y = 0;
    ASSERT_TRUE(aim::FindWhere(c.x, c.y, 61, 117, 3, clear, &x, &y));
    Shoot(x, y);
  }
};

// --- The combination -------------------------------------------------------

enum Feat {
  kBranch,
  kLeaf,
  kHouse,
  kTowerChicken,
  kMiddleChicken,
  kNearChicken,
  kRose,
  kFrog,
  kSteeple0,
  kSteeple1,
  kStone
};

struct ComboCase {
  const char* name;
  std::vector<Feat> feats;
  bool switchesOn;
};
void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

class ComboModeRoundTest : public HiddenModesRoundTest, public ::testing::WithParamInterface<ComboCase> {
 protected:
  // One feat through the chain.
  void Perform(Feat feat, int* branches) {
    switch (feat) {
      case kBranch: {
        // Left and right of the first tree, then of the second: never all
        // four, so the frog stays worth 5.
        const int t = *branches / 2, n = *branches % 2 ? kTreeRightBranch : kTreeLeftBranch;
        ASSERT_NO_FATAL_FAILURE(ShootTreePart(t, n));
        EXPECT_EQ(Trees[t].parts[n].falling, 1);
        ++*branches;
        return;
      }
      case kLeaf:
        return ShootLeaf();
      case kHouse:
        return ShootHouse();
      case kTowerChicken:
        ASSERT_NO_FATAL_FAILURE(ShootTowerChicken());
        EXPECT_EQ(TowerChickenIsShot(), 1);
        return;
      case kMiddleChicken:
        return ShootChicken(2);
      case kNearChicken:
        return ShootChicken(3);
      case kRose:
        return ShootRose();
      case kFrog:
        ASSERT_NO_FATAL_FAILURE(ShootFrog());
        EXPECT_EQ(FrogIsShot(), 1);
        return;
      case kSteeple0:
      case kSteeple1:
        ASSERT_NO_FATAL_FAILURE(ShootSteeple(feat == kSteeple0 ? 0 : 1));
        EXPECT_EQ(ChurchIsShot(feat == kSteeple0 ? 0 : 1), 1);
        return;
      case kStone:
        return ShootStone();
    }
  }
  // What it earns.
  static int Points(Feat feat) {
    constexpr int kPoints[] = {0, 1, 25, 25, 10, 5, 10, 5, -25, 15, 2};
    return kPoints[feat];
  }
  static int Flying() {
    int n = 0;
    for (const ChickenState& c : Chickens) n += c.phase == ChickenPhase::kFlying;
    return n;
  }
};

TEST_P(ComboModeRoundTest, TheExactHitsAndScoreSwitchTheCombinationOn) {
  const ComboCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAimedRound());
  int branches = 0, score = 0;
  for (size_t i = 0; i < c.feats.size(); ++i) {
    EXPECT_EQ(ComboMode, 0) << "before feat " << i;
    ASSERT_NO_FATAL_FAILURE(Perform(c.feats[i], &branches)) << "feat " << i;
    score = std::max(0, score + Points(c.feats[i]));
    ASSERT_EQ(Score, score) << "feat " << i;
    // The mode is looked at right after the hit that made the score.
    if (i + 1 < c.feats.size()) {
      ASSERT_NO_FATAL_FAILURE(SettleStreaks());
    }
  }
  EXPECT_EQ(Score, ComboTargetScore);
  EXPECT_EQ(ComboMode, c.switchesOn ? 1 : 0);
  if (c.switchesOn) {
    const ComboTallyRecord& t = ComboTally;
    const ComboTallyRecord& p = ComboPattern;
    EXPECT_EQ(t.houseHit, p.houseHit);
    EXPECT_EQ(t.towerChickenHit, p.towerChickenHit);
    EXPECT_EQ(t.chickensDepth1, p.chickensDepth1);
    EXPECT_EQ(t.chickensDepth2, p.chickensDepth2);
    EXPECT_EQ(t.chickensDepth3, p.chickensDepth3);
    EXPECT_EQ(t.treeParts, p.treeParts);
    EXPECT_EQ(t.leaves, p.leaves);
    EXPECT_EQ(t.roseHit, p.roseHit);
  }

  // Chickens come at once and in numbers beyond the usual twenty.
  int most = 0;
  for (int i = 0; i < 200; ++i) {
    Run(1, 40);
    most = std::max(most, Flying());
  }
  if (c.switchesOn)
    EXPECT_GT(most, kChickenNormalLimit);
  else
    EXPECT_LE(most, kChickenNormalLimit);

  // The round's end voids the score of a round played in the mode.
  Key(kKeyEscape);
  Run(1, 10);
  ASSERT_EQ(GameState, STATE_ROUND_OVER);
  EXPECT_EQ(Score, c.switchesOn ? 0 : ComboTargetScore);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, ComboModeRoundTest,
    ::testing::Values(
        ComboCase{"ThePattern",
                  {kBranch, kBranch, kLeaf, kLeaf, kLeaf, kHouse, kTowerChicken, kMiddleChicken, kRose, kNearChicken},
                  true},
        ComboCase{"AThirdTreePart",
                  {kBranch, kBranch, kBranch, kLeaf, kLeaf, kLeaf, kHouse, kTowerChicken, kMiddleChicken, kRose,
                   kNearChicken},
                  false},
        ComboCase{"TheFrogForTheNearChicken",
                  {kBranch, kBranch, kLeaf, kLeaf, kLeaf, kHouse, kTowerChicken, kMiddleChicken, kRose, kFrog},
                  false},
        // The fourth leaf's point is taken back by the steeples, the frog
        // and two stones.
        ComboCase{"AFourthLeaf",
                  {kBranch, kBranch, kLeaf, kLeaf, kLeaf, kLeaf, kHouse, kTowerChicken, kSteeple0, kSteeple1, kFrog,
                   kStone, kStone, kMiddleChicken, kRose, kNearChicken},
                  false}),
    [](const ::testing::TestParamInfo<ComboCase>& info) { return std::string(info.param.name); });

// --- The seeking mode ------------------------------------------------------

struct SeekCase {
  const char* name;
  int spiders;
  int leaves;  // ordinary ones, before the special leaf
  bool switchesOn;
};
void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.name; }

class SeekModeRoundTest : public HiddenModesRoundTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SeekModeRoundTest, LeavesSpidersAndTheSpecialLeafLetTheHidingChickenBeShot) {
  const SeekCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAimedRound());
  for (int i = 0; i < c.spiders; ++i) ASSERT_NO_FATAL_FAILURE(ShootSpider()) << "spider hit " << i;
  EXPECT_EQ(SeekTally.spiders, c.spiders);
  for (int i = 0; i < c.leaves; ++i) ASSERT_NO_FATAL_FAILURE(ShootLeaf()) << "leaf " << i;
  EXPECT_EQ(SeekTally.leaves, c.leaves);
  EXPECT_EQ(SeekMode, 0);

  // Without the mode the shot passes through the hiding chicken.
  int score = Score;
  ASSERT_NO_FATAL_FAILURE(ShootHidingChicken());
  EXPECT_EQ(HidingChicken.phase, HidingChickenPhase::kShowing);
  EXPECT_EQ(Score, score);

  // The special leaf: 50 points, and a leaf of the tally.
  score = Score;
  ASSERT_NO_FATAL_FAILURE(ShootSpecialLeaf());
  EXPECT_EQ(Score, score + 50);
  EXPECT_EQ(SeekTally.specialLeaf, 1);
  EXPECT_EQ(SeekTally.leaves, c.leaves + 1);
  EXPECT_EQ(SeekMode, c.switchesOn ? 1 : 0);

  // Now the hiding chicken takes the shot, for 250 points and 19 balloons,
  // only in the mode.
  score = Score;
  const int rising = Rising();
  ASSERT_NO_FATAL_FAILURE(ShootHidingChicken());
  if (c.switchesOn) {
    EXPECT_EQ(HidingChicken.phase, HidingChickenPhase::kHit);
    EXPECT_EQ(Score, score + 250);
    EXPECT_EQ(Rising(), rising + 19);
  } else {
    EXPECT_EQ(HidingChicken.phase, HidingChickenPhase::kShowing);
    EXPECT_EQ(Score, score);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, SeekModeRoundTest,
    ::testing::Values(SeekCase{"TheSpidersAndMoreLeaves", SeekSpiderCount, SeekLeafThreshold, true},
                      SeekCase{"ASpiderShort", SeekSpiderCount - 1, SeekLeafThreshold, false},
                      SeekCase{"ASpiderTooMany", SeekSpiderCount + 1, SeekLeafThreshold, false},
                      SeekCase{"NoMoreLeavesThanTheThreshold", SeekSpiderCount, SeekLeafThreshold - 1, false}),
    [](const ::testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

}  // namespace
