// The game at every frame time, in two tables.
//
// Rules scaled by the frame time: each behaviour that moves, falls, animates,
// lives or happens by chance over time is measured at frames of 1, 3, 7, 17
// and 40 ms and must stay within 10 % of what it does at 40 ms frames, the
// pace the game's numbers are given in. At 100 ms frames it gives the game's
// own answer for such frames: an animation moves one frame per update at
// most, so the faster ones run slower there, and a chance's range is cut to
// a whole number. Chances are counted over many frames with a fixed seed.
//
// Rules written per update or per frame: at FrameDelta 10, 17, 20, 40, 80
// and 400 the chance rule happens at most once a frame and is certain past
// 20 times its range, a waiting airship comes once in a thousand frames, the
// special balloon's feathers take the speed of the hit's frame, the hiding
// chicken ducks and collapses one frame per update, no animation moves more
// than one frame in an update, and a tumbling shell is never left undrawn
// twice in one tumble.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/fly_swarm.h"
#include "app/hunt_frame.h"
#include "app/round_opening.h"
#include "app/score.h"
#include "common/hidden_modes.h"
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
#include "tests/support/fixtures.h"
#include "world/balloons.h"
#include "world/big_chicken.h"
#include "world/boat.h"
#include "world/chicken.h"
#include "world/frog.h"
#include "world/guard_tower.h"
#include "world/hiding_chicken.h"
#include "world/high_flyer.h"
#include "world/leaves.h"
#include "world/plane.h"
#include "world/rose.h"
#include "world/scarecrow.h"
#include "world/special_chicken.h"
#include "world/stone.h"
#include "world/trees.h"
#include "world/zeppelin.h"

namespace {

constexpr int kFrameTimes[] = {1, 3, 7, 17, 40};
constexpr int kLongFrame = 100;

// What one behaviour needs: its start, one update of its module, when it is
// over (after `elapsed` ms of play), and what is measured then (by default
// the time it took); and what it gives at 100 ms frames where that is not
// its 40 ms value.
struct Behaviour {
  const char* name;
  void (*start)();
  void (*update)();
  bool (*done)(int elapsed);
  double (*measure)(int elapsed);
  double at100 = 0;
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
  HidingChickenInit();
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

// The chance of rand() % range == 0 (of rand()'s 32768 values, 32767 /
// range + 1 are multiples of range).
double RangeChance(int range) { return (32767 / range + 1) / 32768.0; }

// The chance rule for one N: events per 40 ms of play, over as long as a
// thousand of them take. At 100 ms frames the range is trunc(N × 0.4).
template <int N>
Behaviour Chance(const char* name) {
  return {name,
          [] { sum = 0; },
          [] { sum += ChanceOneIn(N); },
          [](int t) { return t >= 40 * N * 1000; },
          [](int t) { return sum * 40 / t; },
          RangeChance(std::max(1, N * 40 / kLongFrame)) * 40 / kLongFrame};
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
    {"AShotOffScarecrowPieceFallsOutOfSight",
     [] {
       ScarecrowInit();
       ScarecrowPieceState& hat = Scarecrow.pieces[0];
       hat.state = PieceState::kOff;
       hat.popup.popupAge = 0;
     },
     ScarecrowUpdate, [](int) { return Scarecrow.pieces[0].visible == 0; }, nullptr},
    // 15 frames, one per update at 100 ms.
    {"TheHidingChickenRises", HidingChickenOut, HidingChickenUpdate, [](int) { return HidingChicken.frame == 15; },
     nullptr, 15 * kLongFrame},
    {"TheHidingChickenStaysUpInTheSeekMode",
     [] {
       HidingChickenToTheTop();
       SeekTally = {SeekLeafThreshold + 1, SeekSpiderCount, 1};
       SeekCheck();
     },
     HidingChickenUpdate, [](int) { return HidingChicken.dir == -1; }, nullptr},
    {"ABigChickenRisesStaresAndSinks",
     [] {
       BigChickenInit();
       BigChickens[0].phase = BigChickenPhase::kShowing;
     },
     // At 100 ms: 11 frames up, 24 updates of staring (60 × 40 ms), 11 down.
     BigChickenUpdate, [](int) { return BigChickens[0].phase == BigChickenPhase::kHidden; }, nullptr,
     (11 + 24 + 11) * kLongFrame},
    {"AShotBigChickenCollapses",
     [] {
       BigChickenInit();
       BigChickens[0].phase = BigChickenPhase::kHit;
     },
     // 16 frames, one per update at 100 ms.
     BigChickenUpdate, [](int) { return BigChickens[0].phase == BigChickenPhase::kHidden; }, nullptr, 16 * kLongFrame},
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
     // 19 frames, one per update at 100 ms.
     PlaneUpdate, [](int) { return Planes[0].phase == PlanePhase::kFlying; }, nullptr, 19 * kLongFrame},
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
     // 10 frames, one per update at 100 ms.
     BoatUpdate, [](int) { return Boat.sinking == 0; }, nullptr, 10 * kLongFrame},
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

class FrameTimeFixture : public DisplayFixture {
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
};

class FrameTimeTest : public FrameTimeFixture, public ::testing::WithParamInterface<Behaviour> {
 protected:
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
  const double at100 = b.at100 > 0 ? b.at100 : at40;
  EXPECT_NEAR(Play(b, kLongFrame), at100, at100 * 0.1) << b.name << " at 100 ms frames";
}

INSTANTIATE_TEST_SUITE_P(Behaviours, FrameTimeTest, ::testing::ValuesIn(kBehaviours),
                         [](const ::testing::TestParamInfo<Behaviour>& info) { return std::string(info.param.name); });

// The rules written per update or per frame, at short and long frames.
class PerUpdateTest : public FrameTimeFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    FrameTimeFixture::SetUp();
    Srand(5);
    SetFrameDelta(GetParam());
  }
};

TEST_P(PerUpdateTest, AChanceHappensAtMostOnceAFrameAndIsCertainPastTwentyTimesItsRange) {
  const int fd = GetParam();
  for (int n : {2, 3, 10, 15, 1000}) {
    // From 40 ms up the range is n × 40 / FrameDelta, at least 1; shorter
    // frames keep the chance per 40 ms.
    const int range = std::max(1, n * 40 / fd);
    const double chance = fd >= 40 ? RangeChance(range) : RangeChance(n) * fd / 40;
    const long frames = std::max(20000L, long(3000 / chance));
    long events = 0;
    for (long i = 0; i < frames; ++i) {
      const int happened = ChanceOneIn(n);
      ASSERT_LE(happened, 1) << "1 in " << n << " at " << fd << " ms";
      events += happened;
    }
    if (fd > 20 * n)
      EXPECT_EQ(events, frames) << "1 in " << n << " at " << fd << " ms is certain";
    else
      EXPECT_NEAR(double(events) / frames, chance, chance * 0.06) << "1 in " << n << " at " << fd << " ms";
  }
}

TEST_P(PerUpdateTest, AWaitingAirshipComesOnceInAThousandFrames) {
  // Per frame, not per 40 ms: at 25 frames a second it comes after 40 s on
  // average, at 50 after 20 s.
  const int trials = 1000;
  long frames = 0;
  for (int t = 0; t < trials; ++t) {
    ZeppelinReset();
    while (Zeppelins[0].phase == ZeppelinPhase::kWaiting && frames < 100000000L) {
      ZeppelinUpdate();
      ++frames;
    }
    ASSERT_EQ(Zeppelins[0].phase, ZeppelinPhase::kFlying);
  }
  const double wait = double(frames) / trials;
  EXPECT_NEAR(wait, 1000, 100) << GetParam() << " ms frames";
  if (GetParam() == 40) {
    EXPECT_NEAR(wait * 40 / 1000, 40, 4) << "seconds at 25 frames a second";
  }
  if (GetParam() == 20) {
    EXPECT_NEAR(wait * 20 / 1000, 20, 2) << "seconds at 50 frames a second";
  }
}

TEST_P(PerUpdateTest, TheSpecialBalloonsFeathersTakeTheSpeedOfTheHitsFrame) {
  BalloonsReset();
  BalloonsState& b = Balloons[0];
  b.phase = BalloonPhase::kRising;
  b.screenMode = 0;
  b.kind = kBalloonSpecial;
  b.x = 300;
  b.y = 30;
  ASSERT_EQ(BalloonsTryHit(300 + balloonPointX, 30 + balloonPointY), kShotHits);
  const double speed = std::max(0.5, GetParam() / 40.0 * 1.5);
  for (const ParticleState& p : b.particles) {
    ASSERT_TRUE(p.active);
    EXPECT_DOUBLE_EQ(p.speedX, speed);
    EXPECT_DOUBLE_EQ(p.speedY, speed);
  }
}

TEST_P(PerUpdateTest, TheHidingChickenDucksAndCollapsesOneFramePerUpdate) {
  HidingChickenToTheTop();
  ASSERT_EQ(HidingChicken.frame, 15);
  // The crosshair comes near: at once, one frame per update, then hidden.
  InputSetCursor(320, 240);
  for (int expected = 14; expected >= 0; --expected) {
    HidingChickenUpdate();
    ASSERT_EQ(HidingChicken.frame, expected) << GetParam() << " ms frames";
  }
  HidingChickenUpdate();
  EXPECT_EQ(HidingChicken.phase, HidingChickenPhase::kHidden);

  // Shot at the top, it collapses one frame per update through its 12.
  HidingChickenToTheTop();
  HidingChicken.phase = HidingChickenPhase::kHit;
  HidingChicken.frame = 0;
  for (int update = 1; update < 12; ++update) {
    HidingChickenUpdate();
    ASSERT_EQ(HidingChicken.frame, update) << GetParam() << " ms frames";
  }
  HidingChickenUpdate();
  EXPECT_EQ(HidingChicken.phase, HidingChickenPhase::kShot);
}

// An animation at its start, and the frame it shows.
struct Animation {
  const char* name;
  void (*start)();
  void (*update)();
  int (*frame)();
};

const Animation kAnimations[] = {
    {"AFlyingChicken",
     [] {
       ChickenInit();
       Chickens[0].phase = ChickenPhase::kFlying;
       Chickens[0].depth = 3;
     },
     ChickenUpdate, [] { return Chickens[0].frame; }},
    {"ARollingPlane",
     [] {
       PlaneInit();
       Planes[0].phase = PlanePhase::kRolling;
       Planes[0].x = 1000;
     },
     PlaneUpdate, [] { return Planes[0].frame; }},
    {"ASinkingBoat",
     [] {
       BoatReset();
       Boat.sinking = 1;
     },
     BoatUpdate, [] { return Boat.frame; }},
    {"TheGuardTowersLadder",
     [] {
       GuardTowerReset();
       GuardTower.animating = 1;
     },
     GuardTowerUpdate, [] { return GuardTower.frame; }},
    {"ARisingBigChicken",
     [] {
       BigChickenInit();
       BigChickens[0].phase = BigChickenPhase::kShowing;
     },
     BigChickenUpdate, [] { return BigChickens[0].frame; }},
    {"AFallingLeaf",
     [] {
       LeavesInit();
       LeavesDrop(500);
     },
     LeavesUpdate, [] { return Leaves[0].frame; }},
    {"TheFrogsThroat", FrogReset, FrogUpdate, [] { return Frog.frame; }},
    {"AJumpingFrog",
     [] {
       FrogReset();
       FrogHit();
     },
     FrogUpdate, [] { return Frog.frame; }},
    {"ATumblingShell",
     [] {
       ShellsReset();
       ShellsEject();
     },
     ShellsUpdate, [] { return ShellAt(0).frame; }},
};

TEST_P(PerUpdateTest, NoAnimationMovesMoreThanOneFrameInAnUpdate) {
  for (const Animation& a : kAnimations) {
    // A long frame first, then frames of the row's length: the animation
    // catches up one frame per update.
    SetFrameDelta(400);
    a.start();
    int before = a.frame();
    a.update();
    SetFrameDelta(GetParam());
    for (int update = 0; update < 40; ++update) {
      const int now = a.frame();
      // A cycle may start again at 0 (a shell's ends shows nothing first).
      EXPECT_TRUE(std::abs(now - before) <= 1 || now <= 0) << a.name << ": " << before << " -> " << now;
      before = now;
      a.update();
    }
  }
}

TEST_P(PerUpdateTest, ATumblingShellOfAFullRowOfTenIsNeverLeftUndrawnTwiceInOneTumble) {
  ShellsSetCapacity(10);
  ShellsReset();
  ShellsEject();
  ASSERT_EQ(ShellAt(0).x, 350);
  int lastHole = -1000;
  for (int update = 0; ShellAt(0).ejecting; ++update) {
    ASSERT_LT(update, 100000);
    ShellsUpdate();
    if (ShellAt(0).frame >= 0) continue;
    EXPECT_GE(update - lastHole, 20) << "undrawn again at x " << ShellAt(0).x << ", " << GetParam() << " ms frames";
    lastHole = update;
  }
  ShellsSetCapacity(8);
}

INSTANTIATE_TEST_SUITE_P(FrameDeltas, PerUpdateTest, ::testing::Values(10, 17, 20, 40, 80, 400),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "ms"; });

}  // namespace
