// The same game at every frame time: each behaviour that moves, falls,
// animates, lives or happens by chance over time is measured at frames of
// 1, 3, 7, 17, 40 and 100 ms and must stay within 10 % of what it does at
// 40 ms frames, the pace the game's numbers are given in. Chances are
// counted over many frames with a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/fly_swarm.h"
#include "app/hunt_frame.h"
#include "app/round_opening.h"
#include "app/score.h"
#include "common/particles.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/target.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "platform/window.h"
#include "scenery/big_chicken.h"
#include "scenery/guard_tower.h"
#include "scenery/hiding_chicken.h"
#include "scenery/high_flyer.h"
#include "scenery/scarecrow.h"
#include "scenery/special_chicken.h"
#include "scenery/trees.h"
#include "targets/balloons.h"
#include "targets/boat.h"
#include "targets/chicken.h"
#include "targets/frog.h"
#include "targets/leaves.h"
#include "targets/plane.h"
#include "targets/rose.h"
#include "targets/stone.h"
#include "targets/zeppelin.h"
#include "tests/support/fixtures.h"

namespace {

constexpr int kFrameTimes[] = {1, 3, 7, 17, 40, 100};

// What one behaviour needs: its start, one update of its module, when it is
// over (after `elapsed` ms of play), and what is measured then (by default
// the time it took).
struct Behaviour {
  const char* name;
  void (*start)();
  void (*update)();
  bool (*done)(int elapsed);
  double (*measure)(int elapsed);
};

// What the rows remember between their start and their measure.
double startX = 0;
double sum = 0;
double last = 0;
ParticleState smoke;

// The special balloon of the burst row and a point that hits it.
int balloonPointX = 0;
int balloonPointY = 0;

// Hiding chicken helpers: out at frame 0, risen to the top while the
// crosshair keeps away.
void HidingChickenOut() {
  HidingChickenCreate();
  // The chicken's middle (world x 1420 of layer 3) in the middle of the view;
  // the crosshair at the left edge keeps far enough away.
  BackdropSetScroll((1390 + 61 / 2 - 320) / 1.6);
  HidingChickenState& c = HidingChicken;
  c.phase = HidingChickenPhase::kShowing;
  c.frame = 0;
  c.phaseTime = 0;
  c.dir = 1;
  InputSetCursor(0, 240);
}
void HidingChickenToTheTop() {
  HidingChickenOut();
  for (int i = 0; i < 100000 && HidingChicken.frame < 15; ++i) HidingChickenUpdate();
}

// The chance rule for one N: events per 40 ms of play, over as long as a
// thousand of them take.
template <int N>
Behaviour Chance(const char* name) {
  return {name, [] { sum = 0; }, [] { sum += ChanceOneIn(N); }, [](int t) { return t >= 40 * N * 1000; },
          [](int t) { return sum * 40 / t; }};
}

const Behaviour kBehaviours[] = {
    {"AFiredShellLeavesTheScreen", [] { ShellsReset(), ShellsEject(); }, ShellsUpdate,
     [](int) { return ShellAt(0).ejecting == 0; }, nullptr},
    {"AShotOffBranchFallsToTheGround",
     [] {
       TreesReset();
       Trees[0].parts[kTreeLeftBranch].falling = 1;
     },
     TreesUpdate, [](int) { return Trees[0].parts[kTreeLeftBranch].visible == 0; }, nullptr},
    {"AShotOffBranchDriftsSideways",
     [] {
       TreesReset();
       Trees[0].parts[kTreeLeftBranch].falling = 1;
       startX = Trees[0].parts[kTreeLeftBranch].x;
     },
     TreesUpdate, [](int) { return Trees[0].parts[kTreeLeftBranch].visible == 0; },
     [](int) { return startX - Trees[0].parts[kTreeLeftBranch].x; }},
    {"ADroppedLeafFallsOutOfThePicture",
     [] {
       LeavesInit();
       Srand(11);
       LeavesDrop(500);
     },
     LeavesUpdate, [](int) { return Leaves[0].phase == LeafPhase::kInactive; }, nullptr},
    {"ADroppedLeafDriftsSideways",
     [] {
       LeavesInit();
       Srand(11);
       LeavesDrop(500);
       startX = Leaves[0].x;
     },
     LeavesUpdate, [](int) { return Leaves[0].phase == LeafPhase::kInactive; },
     [](int) { return Leaves[0].x - startX; }},
    {"TheFliesCircle",
     [] {
       FlySwarmCreate();
       sum = 0;
       last = FlySwarmAngle(0);
     },
     [] {
       FlySwarmUpdate();
       sum += std::fabs(FlySwarmAngle(0) - last);
       last = FlySwarmAngle(0);
     },
     [](int t) { return t >= 4000; }, [](int) { return sum; }},
    {"TheSpecialBalloonsFeathersFlyApart",
     [] {
       BalloonsReset();
       BalloonsState& b = Balloons[0];
       b.phase = BalloonPhase::kRising;
       b.screenMode = 0;
       b.kind = kBalloonSpecial;
       b.x = 300;
       b.y = 30;
       b.speedY = 0;
       b.driftX = 0;
       BalloonsTryHit(300 + balloonPointX, 30 + balloonPointY);
       // The string hangs on, so the feathers stay. They sink a whole step
       // per update, as the particles' rule has it, so only their spread
       // is measured, over a time they all stay in the picture.
       Balloons[0].speedY = 0;
     },
     BalloonsUpdate, [](int t) { return t >= 200; },
     [](int) {
       double lo = 1e9, hi = -1e9;
       for (const ParticleState& p : Balloons[0].particles)
         if (p.active) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
       return hi - lo;
     }},
    {"AShotOffScarecrowPieceFallsOutOfSight",
     [] {
       ScarecrowCreate();
       ScarecrowPieceState& hat = Scarecrow.pieces[0];
       hat.state = PieceState::kOff;
       hat.popup.popupAge = 0;
     },
     ScarecrowUpdate, [](int) { return Scarecrow.pieces[0].visible == 0; }, nullptr},
    {"TheHidingChickenRises", HidingChickenOut, HidingChickenUpdate, [](int) { return HidingChicken.frame == 15; },
     nullptr},
    {"TheHidingChickenDucksWhenTheCrosshairComesNear",
     [] {
       HidingChickenToTheTop();
       InputSetCursor(320, 240);
     },
     HidingChickenUpdate, [](int) { return HidingChicken.phase == HidingChickenPhase::kHidden; }, nullptr},
    {"TheHidingChickenStaysUpInTheSeekMode",
     [] {
       HidingChickenToTheTop();
       SeekTally = {SeekLeafThreshold + 1, SeekSpiderCount, 1};
       SeekCheck();
     },
     HidingChickenUpdate, [](int) { return HidingChicken.dir == -1; }, nullptr},
    {"TheShotHidingChickenCollapses",
     [] {
       HidingChickenToTheTop();
       HidingChicken.phase = HidingChickenPhase::kHit;
       HidingChicken.frame = 0;
     },
     HidingChickenUpdate, [](int) { return HidingChicken.phase == HidingChickenPhase::kShot; }, nullptr},
    {"ABigChickenRisesStaresAndSinks",
     [] {
       BigChickenInit();
       BigChickens[0].phase = BigChickenPhase::kShowing;
     },
     BigChickenUpdate, [](int) { return BigChickens[0].phase == BigChickenPhase::kHidden; }, nullptr},
    {"AShotBigChickenCollapses",
     [] {
       BigChickenInit();
       BigChickens[0].phase = BigChickenPhase::kHit;
     },
     BigChickenUpdate, [](int) { return BigChickens[0].phase == BigChickenPhase::kHidden; }, nullptr},
    {"AShotChickenFallsOutOfThePicture",
     [] {
       ChickenInit();
       ChickenState& c = Chickens[0];
       c.phase = ChickenPhase::kFalling;
       c.depth = 3;
       c.y = 100;
       c.speed = 8;
     },
     ChickenUpdate, [](int) { return Chickens[0].phase == ChickenPhase::kInactive; }, nullptr},
    {"AChickenFliesStraight",
     [] {
       ChickenInit();
       ChickenState& c = Chickens[0];
       c.phase = ChickenPhase::kFlying;
       c.depth = 3;
       c.dir = 1;
       c.x = 0;
       c.speed = 4.25;
     },
     ChickenUpdate, [](int t) { return t >= 4000; }, [](int) { return Chickens[0].x; }},
    {"AHitPlaneRolls",
     [] {
       PlaneInit();
       Planes[0].phase = PlanePhase::kRolling;
       Planes[0].x = 1000;
     },
     PlaneUpdate, [](int) { return Planes[0].phase == PlanePhase::kFlying; }, nullptr},
    {"ACrashingPlaneSinksOutOfTheSky",
     [] {
       PlaneInit();
       Planes[0].phase = PlanePhase::kCrashing;
       Planes[0].x = 1000;
       Planes[0].y = 20;
     },
     PlaneUpdate, [](int) { return Planes[0].phase == PlanePhase::kInactive; }, nullptr},
    {"SmokeLivesItsTime",
     [] {
       smoke = ParticleState{};
       smoke.kind = kParticleSmoke;
       ParticleThrow(smoke, 3.141592 / 2, 100, 100, 0, 0);
     },
     [] { ParticleUpdate(smoke); }, [](int) { return smoke.active == 0; }, nullptr},
    {"TheBoatSinks",
     [] {
       BoatReset();
       Boat.sinking = 1;
     },
     BoatUpdate, [](int) { return Boat.sinking == 0; }, nullptr},
    {"AShotStoneFliesOffAndBounces",
     [] {
       StoneReset();
       Stones[0].phase = StonePhase::kFlying;
       Stones[0].y = 400;
     },
     StoneUpdate, [](int) { return Stones[0].phase == StonePhase::kGone; }, nullptr},
    {"TheShotFrogJumpsAway",
     [] {
       FrogReset();
       FrogHit();
     },
     FrogUpdate, [](int) { return Frog.jumping == 0; }, nullptr},
    {"TheShotRoseFalls",
     [] {
       RoseReset();
       RoseHit();
     },
     RoseUpdate, [](int) { return Rose.phase == RosePhase::kGone; }, nullptr},
    {"TheGuardTowersLadderCollapses",
     [] {
       GuardTowerReset();
       GuardTower.animating = 1;
     },
     GuardTowerUpdate, [](int) { return GuardTower.animating == 0; }, nullptr},
    {"TheHighFlyerFallsPastTheScreen", [] { HighFlyerStart(550, -250); }, HighFlyerUpdate,
     [](int) { return HighFlyer.idle == 1; }, nullptr},
    {"TheSpecialChickenComesOutAndGoesBack",
     [] {
       SpecialChickenStart();
       SpecialChicken.phase = SpecialChickenPhase::kShowing;
     },
     SpecialChickenUpdate, [](int) { return SpecialChicken.phase == SpecialChickenPhase::kHidden; }, nullptr},
    {"ABonusTextLivesItsTime",
     [] {
       TextPoolCreate();
       TextSpawnBonus("STREAK", -1);
     },
     TextPoolUpdate, [](int) { return TextPool[0].age == -1; }, nullptr},
    {"ABalloonRisesOutOfTheSky",
     [] {
       BalloonsReset();
       BalloonsState& b = Balloons[0];
       b.phase = BalloonPhase::kRising;
       b.x = 300;
       b.y = 414;
       b.speedY = 2.9;
       b.driftX = 0;
     },
     BalloonsUpdate, [](int) { return Balloons[0].phase == BalloonPhase::kInactive; }, nullptr},
    {"TheZeppelinDrifts",
     [] {
       ZeppelinReset();
       Zeppelins[0].phase = ZeppelinPhase::kFlying;
       Zeppelins[0].x = 0;
     },
     ZeppelinUpdate, [](int t) { return t >= 10000; }, [](int) { return Zeppelins[0].x; }},
    {"TheViewScrollsAtTheScreenEdge",
     [] {
       BackdropSetScroll(0);
       InputSetCursor(639, 240);
     },
     [] {
       BackdropSetFrameDelta(FrameDelta);
       BackdropScroll();
     },
     [](int t) { return t >= 2000; }, [](int) { return ScrollX; }},
    Chance<2>("AChickenComesInTheCombinationModeOneInTwo"),
    Chance<3>("ASinkingZeppelinSmokesOneInThree"),
    Chance<10>("AChickenComesOneInTen"),
    Chance<100>("TheFrogCroaksOneInAHundred"),
    Chance<1000>("AnAeroplaneComesOneInAThousand"),
    Chance<2500>("ABigChickenComesUpOneInTwentyFiveHundred"),
};

class FrameTimeTest : public DisplayFixture, public ::testing::WithParamInterface<Behaviour> {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(BalloonsPictures), 1);
    ASSERT_EQ(PicturesLoad(ParticlesPictures), 1);
    TextPoolCreate();
    ScoreResetRound();
    HiddenModesReset();
    BackdropSetScroll(0);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    // A point on the balloon's outline, which every kind shares.
    Surface* sheet = LoadBitmapSheet("BALOONS", 0, 0);
    ASSERT_NE(sheet, nullptr);
    SetSheetColorKey(sheet, ColorKey);
    balloonPointX = 11;
    for (balloonPointY = 0; balloonPointY < 42 && !SheetPixelIsOpaque(sheet, 11, balloonPointY); ++balloonPointY) {
    }
    balloonPointY += 3;
    SurfaceRelease(sheet);
  }
  void TearDown() override {
    PicturesRelease(BalloonsPictures);
    PicturesRelease(ParticlesPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // Plays the behaviour with frames of `frameTime` ms: what it measures.
  static double Play(const Behaviour& b, int frameTime) {
    HiddenModesReset();
    Srand(1);
    SetFrameDelta(frameTime);
    b.start();
    int elapsed = 0;
    while (!b.done(elapsed)) {
      if (elapsed > 200 * 1000 * 1000) {
        ADD_FAILURE() << b.name << " never ends at " << frameTime << " ms frames";
        return -1;
      }
      SetFrameDelta(frameTime);
      b.update();
      elapsed += frameTime;
    }
    return b.measure ? b.measure(elapsed) : elapsed;
  }
};

TEST_P(FrameTimeTest, StaysWithinATenthOfItsValueAtFortyMilliseconds) {
  const Behaviour& b = GetParam();
  const double at40 = Play(b, 40);
  ASSERT_GT(at40, 0) << b.name << " shows nothing to measure at 40 ms frames";
  for (int frameTime : kFrameTimes) {
    const double value = Play(b, frameTime);
    EXPECT_NEAR(value, at40, at40 * 0.1) << b.name << " at " << frameTime << " ms frames";
  }
}

INSTANTIATE_TEST_SUITE_P(Behaviours, FrameTimeTest, ::testing::ValuesIn(kBehaviours),
                         [](const ::testing::TestParamInfo<Behaviour>& info) { return std::string(info.param.name); });

}  // namespace
