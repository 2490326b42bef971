// Short scripted rounds in which the sky's targets are shot through the real
// shot chain: the aeroplane three times until it crashes, the zeppelin twice
// for "ZEPPELIN KILLER", and the two where they overlap.
#include <gtest/gtest.h>

#include <string>

#include "app/score.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/streak_ring.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/sprite_sheet.h"
#include "platform/sound.h"
#include "tests/app/core_game_fixture.h"
#include "tests/app/shot_chain_aim.h"
#include "world/big_tree.h"
#include "world/chicken.h"
#include "world/plane.h"
#include "world/zeppelin.h"

namespace {

class SkyRoundTest : public CoreGameTest {
 protected:
  // Shoots at (x, y) with no chicken in the way, one short frame later.
  void Shoot(int x, int y) {
    ChickenReset();
    Click(x, y);
    Run(1, 10);
  }
  // Shoots the plane on its banner or body where it is now.
  void ShootPlane() {
    const PlaneState& p = Planes[0];
    ASSERT_LT(p.frame, 10);  // the level plane's cell is the one shot at
    int x, y;
    ChickenReset();
    ASSERT_TRUE(aim::On("Plane", 0, p.x, p.y, kPlaneCellW, kPlaneCellH, 1, &x, &y));
    Shoot(x, y);
  }
  static bool Playing(int sound) {
    SoundPlayer* player = PlaneSound(sound);
    if (!player || !player->buffer) return false;
    uint32_t status = 0;
    SoundBufferGetStatus(player->buffer, &status);
    return (status & SOUND_STATUS_PLAYING) != 0;
  }
  static int StreakHits() {
    int hits = 0;
    for (uint32_t t : HitRing) hits += t != 0;
    return hits;
  }
};

TEST_F(SkyRoundTest, ThePlaneRollsTwiceAndCrashesOnTheThirdHitCostingPointsButNoStreak) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  ASSERT_NE(PlaneSound(kPlaneSoundEngine), nullptr) << "the plane's sounds did not load";
  ScoreSet(60);
  BackdropSetScroll(0);  // the big tree's crown out of the sky
  PlaneStart();
  PlaneState& p = Planes[0];
  ASSERT_EQ(p.phase, PlanePhase::kFlying);
  EXPECT_TRUE(Playing(kPlaneSoundEngine));
  p.x = LayerScrollX[1] + 200;

  const int after[3] = {35, 10, 0};
  for (int hit = 0; hit < 3; ++hit) {
    ASSERT_NO_FATAL_FAILURE(ShootPlane());
    EXPECT_EQ(p.hits, hit + 1);
    EXPECT_EQ(Score, after[hit]) << "hit " << hit;
  }
  EXPECT_EQ(p.phase, PlanePhase::kCrashing);
  EXPECT_EQ(StreakHits(), 0);
  EXPECT_FALSE(Playing(kPlaneSoundEngine));
  EXPECT_TRUE(Playing(kPlaneSoundMotorFailure));

  // It sinks in smoke until it passes y 190, about 14 seconds.
  int smoke = 0;
  for (int i = 0; i < 400 && p.phase == PlanePhase::kCrashing; ++i) {
    Run(1, 40);
    for (const ParticleState& s : p.particles) smoke += s.active;
  }
  EXPECT_EQ(p.phase, PlanePhase::kInactive);
  EXPECT_GT(smoke, 0);
  EXPECT_FALSE(Playing(kPlaneSoundMotorFailure));
  EXPECT_TRUE(Playing(kPlaneSoundCrash));
  EXPECT_EQ(Score, 0);
}

TEST_F(SkyRoundTest, ThePlanesEngineFallsSilentWhenItLeavesTheWorldAndEverythingStopsAtTheEnd) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  PlaneStart();
  PlaneState& p = Planes[0];
  p.dir = 1;
  p.x = 2798;
  Run(1, 10);
  ASSERT_EQ(p.phase, PlanePhase::kFlying);
  EXPECT_TRUE(Playing(kPlaneSoundEngine));
  Run(1, 40);
  EXPECT_EQ(p.phase, PlanePhase::kInactive);
  EXPECT_FALSE(Playing(kPlaneSoundEngine)) << "an engine heard with no plane in the sky";

  // A plane and an airship up when the round is ended.
  PlaneStart();
  ZeppelinState& z = Zeppelins[0];
  z.phase = ZeppelinPhase::kFlying;
  z.x = LayerScrollX[1] + 300;
  Run(1, 10);
  ASSERT_EQ(p.phase, PlanePhase::kFlying);
  Key(kKeyEscape);
  Run(1, 10);
  ASSERT_EQ(GameState, STATE_ROUND_OVER);
  EXPECT_EQ(p.phase, PlanePhase::kInactive);
  EXPECT_EQ(z.phase, ZeppelinPhase::kWaiting);
  for (int s = 0; s < kPlaneSounds; ++s) EXPECT_FALSE(Playing(s)) << "sound " << s;
}

TEST_F(SkyRoundTest, ShootingTwoZeppelinsDownMakesAZeppelinKiller) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  ScoreSet(50);
  ZeppelinState& z = Zeppelins[0];
  for (int hit = 1; hit <= 2; ++hit) {
    z.phase = ZeppelinPhase::kFlying;
    z.x = LayerScrollX[1] + 250;
    z.y = 20;
    int x, y;
    ChickenReset();
    ASSERT_TRUE(aim::On("Zeppelin", 0, z.x, z.y, kZeppelinCellW, kZeppelinCellH, 1, &x, &y));
    Shoot(x, y);
    EXPECT_EQ(z.phase, ZeppelinPhase::kSinking) << "hit " << hit;
  }
  EXPECT_EQ(Score, 0) << "50 - 35 - 35, never below 0";
  EXPECT_EQ(ZeppelinHitCount(), 2);
  bool killer = false;
  for (const TextObject& t : TextPool) killer |= t.age >= 0 && std::string(t.characters) == "ZEPPELIN KILLER";
  EXPECT_TRUE(killer);
  EXPECT_EQ(StreakHits(), 0);
}

TEST_F(SkyRoundTest, WhereTheAirshipFliesOverThePlaneTheAirshipTakesTheShot) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  BackdropSetScroll(0);  // the big tree's crown out of the sky
  ScoreSet(100);
  PlaneStart();
  PlaneState& p = Planes[0];
  p.dir = 1;
  p.x = LayerScrollX[1] + 150;
  ZeppelinState& z = Zeppelins[0];
  z.phase = ZeppelinPhase::kFlying;
  z.x = p.x + 170;  // over the plane's body
  z.y = 20;
  // A point where the airship takes the shot with the plane under it too.
  ChickenReset();
  int x = -1, y = 0;
  aim::InBoxWhere(
      z.x, z.y, kZeppelinCellW, kZeppelinCellH, 1,
      [](int sx, int sy) {
        if (!aim::Takes("Zeppelin", 0, sx, sy)) return false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (PlaneTest(sx + dx, sy + dy).taken != kShotHits) return false;
        return true;
      },
      &x, &y);
  ASSERT_GE(x, 0) << "the two do not overlap";
  Shoot(x, y);
  EXPECT_EQ(z.phase, ZeppelinPhase::kSinking);
  EXPECT_EQ(p.phase, PlanePhase::kFlying);
  EXPECT_EQ(Score, 65);
  // The sinking airship lets the next shot through to the plane.
  Shoot(x, y);
  EXPECT_EQ(p.phase, PlanePhase::kRolling);
  EXPECT_EQ(Score, 40);
}

TEST_F(SkyRoundTest, AStalledFrameBringsThePlaneOutButGivesTheAirshipOneDraw) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  ASSERT_EQ(Planes[0].phase, PlanePhase::kInactive);
  ASSERT_EQ(Zeppelins[0].phase, ZeppelinPhase::kWaiting);
  // 45 seconds in one frame cut the plane's 1 in 1000 per 40 ms to a
  // certainty; the airship's 1 in 1000 is per frame, however long.
  Run(1, 45000);
  ASSERT_EQ(GameState, STATE_HUNT);
  EXPECT_EQ(Planes[0].phase, PlanePhase::kFlying);
  EXPECT_EQ(Planes[0].x, Planes[0].dir > 0 ? -100 : 2600) << "started after the updates of its frame";
  EXPECT_EQ(Zeppelins[0].phase, ZeppelinPhase::kWaiting);
}

}  // namespace
