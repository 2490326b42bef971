#include "app/hunt_frame.h"

#include <cmath>

#include "app/crosshair.h"
#include "app/score.h"
#include "app/shell.h"
#include "app/shells.h"
#include "app/shot.h"
#include "app/states.h"
#include "audio/sound_catalogue.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/hud_font.h"
#include "gfx/jpeg_picture.h"
#include "gfx/sprite_sheet.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "screens/text_objects.h"
#include "screens/title_screen.h"
#include "targets/chicken.h"
#include "targets/target.h"

int FrameDelta = 1;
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
  Surface* scratch;
};
Opening opening = {};

// --- Fly swarm -------------------------------------------------------------

constexpr int kFlies = 30;
constexpr int kFlyLayer = 2;
struct Fly {
  int x;  // world x of the circle's centre in layer 2
  int y;
  int angle;  // degrees
  int radiusX;
  int radiusY;
  int dir;
  int layer;
};
Fly flies[kFlies];
constexpr Pen kFlyPen = {true, Rgb(132, 130, 0)};
constexpr Brush kFlyBrush = {true, Rgb(192, 192, 192)};

void ReloadScratch() { ReloadJpegPicture(opening.scratch, "BOSSSCREEN"); }

// The round proper, once the opening has finished.
int RoundFrame() {
  // 1. Frame time.
  const uint32_t now = GetTickCount();
  if (now - LastFrameTick < 1) return 0;
  FrameDelta = int(now - LastFrameTick);
  if (FrameDelta < 1) FrameDelta = 1;
  BackdropSetFrameDelta(FrameDelta);
  LastFrameTick = now;

  // 2. Scrolling by the arrow keys and the screen edges.
  if (AppActive == 1) BackdropScroll();
  // 3. The layers shake for a moment after a shot.
  BackdropShake(ShotTick);

  // 4. Updates, in this order. While the game is in the background the
  // round's objects wait for the player: nothing moves and, below, nothing
  // appears; only the clock runs on.
  if (AppActive == 1) {
    ChickenUpdate();
    FlySwarmUpdate();
    ShellsUpdate();
    TextPoolUpdate();
  }

  // 5. Drawing: the layers from far to near, each depth's objects between.
  if (AppActive == 1) {
    BackdropDraw(0, DisplayBackBuffer());
    BackdropDraw(1, DisplayBackBuffer());
    ChickenDraw(1);
    BackdropDraw(2, DisplayBackBuffer());
    FlySwarmDraw();
    ChickenDraw(2);
    BackdropDraw(3, DisplayBackBuffer());
    ChickenDraw(3);
    BackdropDraw(4, DisplayBackBuffer());
    ShellsDraw();
    TextPoolDraw();
  }

  // 6. The round clock starts on the first round frame.
  const int elapsed = RoundClockElapsed(GetTickCount());
  // 10. A new chicken now and then; many more in the hidden combination mode.
  if (AppActive == 1 && ChanceOneIn(ComboMode ? 2 : 10)) ChickenSpawn();
  // 11.
  TimeLeft = RoundClockTimeLeft(elapsed);
  // 13. The last ten seconds tick away audibly.
  if (TimeLeft < 10 && TimeLeft != LastAnnouncedSecond) {
    SoundPlayerPlay(TimeRunningOutSound, 0);
    LastAnnouncedSecond = TimeLeft;
  }
  // 14.
  StreakCheck(now);

  // 15. The round ends in the frame in which TimeLeft goes below zero.
  if (TimeLeft < 0) {
    FinishRound();
  } else {
    if (AppActive == 0) return 1;
    HudDrawTime(TimeLeft);
    HudDrawScore(Score);
    CrosshairDraw();
  }
  // 16. The shake lasts 15 ms.
  BackdropSettle(&ShotTick);
  // 17.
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

void EndRoundAll() {
  ChickenEndRound();
  TextPoolClear();
}

int RoundOpeningLoadSheets() {
  opening.scratch = LoadJpegPicture("BOSSSCREEN", 1);
  if (!opening.scratch) return FailDisplayInit();
  SetSheetColorKey(opening.scratch, ColorKey);
  return 1;
}

void RoundOpeningRestoreSheets() {
  if (opening.scratch && SurfaceRestore(opening.scratch) == DD_OK) ReloadScratch();
}

void RoundOpeningReleaseSheets() {
  if (opening.scratch) SurfaceRelease(opening.scratch);
  opening.scratch = nullptr;
}

void RoundOpeningReset() {
  for (int i = 0; i < kStrips; ++i) {
    opening.pos[i] = -kRiseStep * i;
    opening.dir[i] = -1;
  }
  RoundOpeningDone = 0;
}

void HuntFrameInit() {
  FrameDelta = 1;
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
  if (!AppActive || !opening.scratch) return;
  // The still landscape is composed on the scratch surface first.
  BackdropDraw(0, opening.scratch);
  BackdropDraw(1, opening.scratch);
  BackdropDraw(2, opening.scratch);
  BackdropDraw(3, opening.scratch);
  BackdropDraw(4, opening.scratch);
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
    BlitToBackBuffer(src.left, dstY, opening.scratch, src);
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
    f.angle = int(f.angle + f.dir * 10.0 * FrameDelta / 40);
    if (Rand() % 20 == 0) {
      f.radiusX = Rand() % 20 + 10;
      f.radiusY = Rand() % 11 + 5;
      f.dir = 1 - 2 * (Rand() % 2);
    }
  }
}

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
