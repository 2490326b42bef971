#include "app/hunt_frame.h"

#include <cmath>

#include "app/crosshair.h"
#include "app/score.h"
#include "app/shot.h"
#include "app/states.h"
#include "audio/sound_catalogue.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/target.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/hud_font.h"
#include "gfx/pictures.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "scenery/big_chicken.h"
#include "scenery/big_tree.h"
#include "scenery/church.h"
#include "scenery/guard_tower.h"
#include "scenery/hiding_chicken.h"
#include "scenery/scarecrow.h"
#include "scenery/special_chicken.h"
#include "scenery/spider.h"
#include "scenery/trees.h"
#include "screens/title_screen.h"
#include "targets/balloons.h"
#include "targets/boat.h"
#include "targets/chicken.h"
#include "targets/frog.h"
#include "targets/house.h"
#include "targets/leaves.h"
#include "targets/plane.h"
#include "targets/rose.h"
#include "targets/stone.h"
#include "targets/zeppelin.h"

int LastAnnouncedSecond = -1;
int RoundOpeningDone = 1;

namespace {

// --- Round opening ---------------------------------------------------------

constexpr int kStrips = 10;
constexpr int kOvershoot = 80;
constexpr int kRiseStep = 15;
constexpr int kRest = 480;

struct Opening {
  int pos[kStrips];
  int dir[kStrips];
};
Opening opening = {};
// The still world is composed here before the strips show it. Any picture
// of the screen's size serves; its content is drawn over every frame.
Picture scratch[] = {{"BOSSSCREEN", PictureKind::kJpeg}};

// --- Fly swarm -------------------------------------------------------------

constexpr int kFlies = 30;
constexpr int kFlyLayer = 2;
struct Fly {
  int x;  // world x of the circle's centre in layer 2
  int y;
  double angle;  // degrees, with the fraction of short frames
  int radiusX;
  int radiusY;
  int dir;
  int layer;
};
Fly flies[kFlies];
constexpr Pen kFlyPen = {true, Rgb(132, 130, 0)};
constexpr Brush kFlyBrush = {true, Rgb(192, 192, 192)};

// The round proper, once the opening has finished.
int RoundFrame() {
  // The frame time: at most one frame per millisecond tick.
  const uint32_t now = GetTickCount();
  if (now - LastFrameTick < 1) return 0;
  SetFrameDelta(int(now - LastFrameTick));
  BackdropSetFrameDelta(FrameDelta);
  LastFrameTick = now;

  // Scrolling by the arrow keys and the screen edges.
  if (AppActive == 1) BackdropScroll();
  // The layers shake for a moment after a shot.
  BackdropShake(ShotTick);

  // The updates, in this order. While the game is in the background the
  // round's objects wait for the player: nothing moves and, below, nothing
  // appears; only the clock runs on.
  if (AppActive == 1) {
    ScarecrowUpdate();
    ChickenUpdate();
    BalloonsUpdate();
    BoatUpdate();
    FlySwarmUpdate();
    ShellsUpdate();
    StoneUpdate();
    FrogUpdate();
    ZeppelinUpdate();
    RoseUpdate();
    GuardTowerUpdate();
    BigChickenUpdate();
    SpiderUpdate();
    PlaneUpdate();
    HouseUpdate();
    ChurchUpdate();
    TreesUpdate();
    HidingChickenUpdate();
    LeavesUpdate();
    HighFlyerUpdate();
    SpecialChickenUpdate();
    TextPoolUpdate();
  }

  // The drawing: the layers from far to near, each depth's objects between.
  if (AppActive == 1) {
    BackdropDraw(0, DisplayBackBuffer());
    BackdropDraw(1, DisplayBackBuffer());
    HouseDraw();
    ChurchDraw();
    PlaneDraw();
    ZeppelinDraw();
    ChickenDraw(1);
    BackdropDraw(2, DisplayBackBuffer());
    GuardTowerDraw();
    BoatDraw();
    FlySwarmDraw();
    ScarecrowDraw();
    BalloonsDraw();
    ChickenDraw(2);
    LeavesDraw(0);
    BackdropDraw(3, DisplayBackBuffer());
    BigTreeDraw();
    SpecialChickenDraw();
    TreesDraw();
    HidingChickenDraw();
    LeavesDraw(1);
    HighFlyerDraw();
    SpiderDraw();
    StoneDraw();
    FrogDraw();
    RoseDraw();
    ChickenDraw(3);
    BigChickenDraw();
    BackdropDraw(4, DisplayBackBuffer());
    ShellsDraw();
    TextPoolDraw();
  }

  // The round clock starts on the first round frame.
  const int elapsed = RoundClockElapsed(GetTickCount());
  // The spider lets itself down in the third second of play.
  if (PausedSeconds + elapsed == 3 && SpiderIsActive() == 0) SpiderSetActive(1);
  // The random appearances, only while the game is in front: now and then
  // an aeroplane crosses the sky; once ten leaves have been shot, leaves
  // fall by themselves now and then, somewhere above the view; a new chicken
  // now and then, many more in the hidden combination mode.
  if (AppActive == 1) {
    if (ChanceOneIn(1000)) PlaneStart();
    if (SeekTally.leaves >= kLeavesFallOnTheirOwn && ChanceOneIn(30))
      LeavesDrop(int(Rand() % ScreenWidth + LayerScrollX[4]));
    for (int n = ChanceOneIn(ComboMode ? 2 : 10); n > 0; --n) ChickenSpawn();
  }
  // The time left.
  SetTimeLeft(RoundClockTimeLeft(elapsed));
  // Five more seconds, once, for the frog and exactly four of the eight
  // stones at 59 seconds left.
  TimeBonusCheck(FrogIsShot(), kStoneCount - StoneCountLying());
  // The last ten seconds tick away audibly.
  if (TimeLeft < 10 && TimeLeft != LastAnnouncedSecond) {
    SoundPlayerPlay(TimeRunningOutSound, 0);
    LastAnnouncedSecond = TimeLeft;
  }
  // The streak bonuses.
  StreakCheck(now);

  // The round ends in the frame in which TimeLeft goes below zero; the HUD
  // is drawn over the world otherwise.
  if (TimeLeft < 0) {
    FinishRound();
  } else {
    if (AppActive == 0) return 1;
    HudDrawTime(TimeLeft);
    HudDrawScore(Score);
    CrosshairDraw();
  }
  // The shake lasts 15 ms.
  BackdropSettle(&ShotTick);
  if (AppActive) PresentFrame();
  return 1;
}

// The opening runs on the 30 ms pace of the other screens.
int OpeningFrame() {
  const uint32_t now = GetTickCount();
  if (now - LastFrameTick < 30) return 0;
  LastFrameTick = now;
  RoundOpeningAdvance();
  if (AppActive) {
    TitleScreenDraw();
    RoundOpeningDraw();
    PresentFrame();
  }
  return 1;
}

}  // namespace

int HuntFrame() { return RoundOpeningDone ? RoundFrame() : OpeningFrame(); }

const PictureList RoundOpeningPictures = scratch;

void RoundOpeningReset() {
  // A new round ticks its last ten seconds again, however the last one ended.
  LastAnnouncedSecond = -1;
  for (int i = 0; i < kStrips; ++i) {
    opening.pos[i] = -kRiseStep * i;
    opening.dir[i] = -1;
  }
  RoundOpeningDone = 0;
}

void HuntFrameInit() {
  SetFrameDelta(1);
  LastAnnouncedSecond = -1;
  RoundOpeningDone = 1;
  for (int i = 0; i < kStrips; ++i) {
    opening.pos[i] = 0;
    opening.dir[i] = 0;
  }
  for (Fly& f : flies) f = Fly{};
}

void RoundOpeningAdvance() {
  if (RoundOpeningDone == 1) return;
  if (opening.dir[kStrips - 1] == 1 && opening.pos[kStrips - 1] <= kRest) {
    RoundOpeningDone = 1;
    return;
  }
  for (int i = 0; i < kStrips; ++i) {
    int& pos = opening.pos[i];
    int& dir = opening.dir[i];
    if (dir < 0 && pos >= kOvershoot + kRest) {
      dir = 1;
    } else if (dir >= 0 && pos == kRest) {
      continue;  // settled
    }
    const int step = pos < kOvershoot + 455 ? kRiseStep : kRiseStep / 2;
    pos -= step * dir;
    if (dir == 1 && pos < kRest) pos = kRest;
  }
}

void RoundOpeningDraw() {
  Surface* world = scratch[0].surface;
  if (!AppActive || !world) return;
  // The still landscape is composed on the scratch surface first.
  BackdropDraw(0, world);
  BackdropDraw(1, world);
  BackdropDraw(2, world);
  GuardTowerDrawTo(world);
  BoatDrawTo(world);
  BackdropDraw(3, world);
  BigTreeDrawTo(world);
  TreesDrawTo(world);
  StoneDrawTo(world);
  FrogDrawTo(world);
  RoseDrawTo(world);
  BackdropDraw(4, world);
  for (int i = 0; i < kStrips; ++i) {
    const int pos = opening.pos[i];
    Rect src;
    src.left = i * ScreenWidth / kStrips;
    src.right = (i + 1) * ScreenWidth / kStrips;
    src.top = pos - kRest > 0 ? pos - kRest : 0;
    src.bottom = pos < 0 ? 0 : (pos > kRest ? kRest : pos);
    int dstY = kRest - pos;
    if (dstY < 0) dstY = 0;
    if (dstY > ScreenHeight) dstY = ScreenHeight;
    if (src.top >= src.bottom) continue;
    BlitToBackBuffer(src.left, dstY, world, src);
  }
}

int RoundOpeningStripPos(int strip) { return opening.pos[strip]; }

void FlySwarmCreate() {
  for (Fly& f : flies) {
    f.x = Rand() % 100 + 640;
    f.y = Rand() % 20 + 250;
    f.angle = Rand() % 360;
    f.radiusX = Rand() % 20 + 10;
    f.radiusY = Rand() % 11 + 5;
    f.dir = 1 - 2 * (Rand() % 2);
    f.layer = kFlyLayer;
  }
}

void FlySwarmUpdate() {
  for (Fly& f : flies) {
    f.angle += f.dir * 10.0 * FrameDelta / 40;
    if (Rand() % 20 == 0) {
      f.radiusX = Rand() % 20 + 10;
      f.radiusY = Rand() % 11 + 5;
      f.dir = 1 - 2 * (Rand() % 2);
    }
  }
}

double FlySwarmAngle(int fly) { return flies[fly].angle; }

void FlySwarmDraw() {
  if (!AppActive) return;
  DeviceContext* dc = SurfaceGetDC(DisplayBackBuffer());
  if (!dc) return;
  for (const Fly& f : flies) {
    const double a = f.angle * 3.14 / 180;
    const int sx = int(std::cos(a) * f.radiusX + f.x - LayerScrollX[f.layer]);
    const int sy = int(std::sin(a) * f.radiusY + f.y);
    DcEllipse(dc, sx, sy, sx + 2, sy + 2 - 1, kFlyPen, kFlyBrush);
  }
  SurfaceReleaseDC(DisplayBackBuffer(), dc);
}
