// Short scripted rounds in which the sky's targets are shot through the real
// shot chain: the aeroplane three times until it crashes, the zeppelin twice
// for "ZEPPELIN KILLER", and the two where they overlap.
#include <gtest/gtest.h>

#include <string>

#include "app/score.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/sprite_sheet.h"
#include "platform/sound.h"
#include "tests/app/core_game_fixture.h"
#include "world/big_tree.h"
#include "world/chicken.h"
#include "world/plane.h"
#include "world/zeppelin.h"

namespace {

class SkyRoundTest : public CoreGameTest {
 protected:
  // A screen point on an opaque pixel, with opaque neighbours, of cell
  // (column, row) of a sheet drawn with its corner at world (x, y) of layer
  // 1, that no nearer layer's picture covers; columns from `fromX` on.
  static bool PointOn(const char* sheetName, int w, int h, int column, int row, double x, double y, int fromX, int* px,
                      int* py) {
    Surface* sheet = LoadBitmapSheet(sheetName, 0, 0);
    if (!sheet) return false;
    SetSheetColorKey(sheet, ColorKey);
    bool found = false;
    for (int ry = 1; ry + 1 < h && !found; ++ry)
      for (int rx = fromX + 1; rx + 1 < w && !found; ++rx) {
        bool inside = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            inside &= SheetPixelIsOpaque(sheet, column * w + rx + dx, row * h + ry + dy) == 1;
        if (!inside) continue;
        const int sx = int(x + rx - LayerScrollX[1]), sy = int(y + ry);
        // Away from the edges that scroll the view.
        if (sx < 60 || sx >= ScreenWidth - 60 || sy < 0 || sy >= ScreenHeight) continue;
        // Nor the big tree's crown in front of the sky.
        bool covered = BigTreeTryHit(sx, sy) == 1;
        for (int nearer = 2; nearer < LAYER_COUNT; ++nearer) covered |= BackdropTryHit(sx, sy, nearer) == 1;
        if (!covered) *px = sx, *py = sy, found = true;
      }
    SurfaceRelease(sheet);
    return found;
  }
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
    ASSERT_TRUE(PointOn(p.dir > 0 ? "RPLANE" : "LPLANE", kPlaneCellW, kPlaneCellH, 0, 0, p.x, p.y, 0, &x, &y));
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
    ASSERT_TRUE(PointOn("ZEPPELIN", kZeppelinCellW, kZeppelinCellH, 0, 2 * z.variant, z.x, z.y, 0, &x, &y));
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
  // A point inside both the airship and the plane, that no nearer layer covers.
  Surface* sheets[2] = {LoadBitmapSheet("ZEPPELIN", 0, 0), LoadBitmapSheet("RPLANE", 0, 0)};
  for (Surface* sheet : sheets) {
    ASSERT_NE(sheet, nullptr);
    SetSheetColorKey(sheet, ColorKey);
  }
  auto inside = [](Surface* sheet, int w, int h, int rx, int ry) {
    if (rx < 1 || ry < 1 || rx + 1 >= w || ry + 1 >= h) return false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (SheetPixelIsOpaque(sheet, rx + dx, ry + dy) != 1) return false;
    return true;
  };
  int x = -1, y = 0;
  for (int sy = 21; sy < 80 && x < 0; ++sy)
    for (int sx = 60; sx < ScreenWidth - 60 && x < 0; ++sx) {
      const double wx = sx + LayerScrollX[1];
      if (!inside(sheets[0], kZeppelinCellW, kZeppelinCellH, int(wx - z.x), sy - 20)) continue;
      if (!inside(sheets[1], kPlaneCellW, kPlaneCellH, int(wx - p.x), sy - 20)) continue;
      bool covered = BigTreeTryHit(sx, sy) == 1;
      for (int nearer = 2; nearer < LAYER_COUNT; ++nearer) covered |= BackdropTryHit(sx, sy, nearer) == 1;
      if (!covered) x = sx, y = sy;
    }
  for (Surface* sheet : sheets) SurfaceRelease(sheet);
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
