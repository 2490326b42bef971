#include "app/hunt_frame.h"

#include "app/crosshair.h"
#include "app/fly_swarm.h"
#include "app/frame_pace.h"
#include "app/modules.h"
#include "app/round_clock.h"
#include "app/round_opening.h"
#include "app/shot.h"
#include "app/streaks.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/target.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/hud_font.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "screens/title_screen.h"
#include "world/chicken.h"
#include "world/frog.h"
#include "world/leaves.h"
#include "world/plane.h"
#include "world/spider.h"
#include "world/stone.h"

namespace {

// The random appearances: now and then an aeroplane crosses the sky; once
// ten leaves have been shot, leaves fall by themselves now and then,
// somewhere above the view; a new chicken now and then, many more in the
// hidden combination mode.
void Appearances() {
  if (ChanceOneIn(1000)) PlaneStart();
  if (SeekTally.leaves >= kLeavesFallOnTheirOwn && ChanceOneIn(30))
    LeavesDrop(int(Rand() % ScreenWidth + LayerScrollX[4]));
  if (ChanceOneIn(ComboMode ? 2 : 10)) ChickenSpawn();
}

// The round clock, with what happens at its times: the spider in the third
// second of play, the random appearances (only while the game is in front),
// the time left, the time bonus, the ticking of the last seconds and the
// streak bonuses.
void RunClock(uint32_t now) {
  const int elapsed = RoundClockElapsed(ClockNow());
  if (PausedSeconds + elapsed == 3 && SpiderIsActive() == 0) SpiderSetActive(1);
  if (AppActive == 1) Appearances();
  SetTimeLeft(RoundClockTimeLeft(elapsed));
  // Five more seconds, once, for the frog and exactly four of the eight
  // stones at 59 seconds left.
  TimeBonusCheck(FrogIsShot(), kStoneCount - StoneCountLying());
  RoundClockAnnounce();
  StreakCheck(now);
}

void DrawHud() {
  HudDrawTime(TimeLeft);
  HudDrawScore(Score);
  CrosshairDraw();
}

// The round proper, once the opening has finished: at most one frame per
// millisecond tick. While the game is in the background the round's objects
// wait for the player: nothing moves, nothing appears and nothing is drawn;
// only the clock runs on.
HuntFrameResult RoundFrame() {
  const uint32_t now = ClockNow();
  if (now - LastFrameTick < 1) return HuntFrameResult::kWaiting;
  SetFrameDelta(int(now - LastFrameTick));
  BackdropSetFrameDelta(FrameDelta);
  LastFrameTick = now;

  if (AppActive == 1) BackdropScroll();
  // The layers shake for a moment after a shot.
  BackdropShake(ShotTick);
  if (AppActive == 1) {
    ModulesUpdate();
    ModulesDraw(DisplayBackBuffer());
  }
  RunClock(now);
  // The round ends in the frame in which TimeLeft goes below zero; the HUD
  // is drawn over the world otherwise.
  const bool over = TimeLeft < 0;
  if (!over) {
    if (AppActive == 0) return HuntFrameResult::kFrame;
    DrawHud();
  }
  // The shake lasts 15 ms.
  BackdropSettle(&ShotTick);
  if (AppActive) PresentFrame();
  return over ? HuntFrameResult::kRoundOver : HuntFrameResult::kFrame;
}

// The opening runs on the 30 ms pace of the other screens.
HuntFrameResult OpeningFrame() {
  const uint32_t now = ClockNow();
  if (now - LastFrameTick < 30) return HuntFrameResult::kWaiting;
  LastFrameTick = now;
  RoundOpeningAdvance();
  if (AppActive) {
    TitleScreenDraw();
    // The still world is composed on the opening's own surface, which its
    // strips then lift over the title.
    ModulesDrawStillWorld(RoundOpeningWorld());
    RoundOpeningDraw();
    PresentFrame();
  }
  return HuntFrameResult::kFrame;
}

}  // namespace

HuntFrameResult HuntFrame() { return RoundOpeningDone ? RoundFrame() : OpeningFrame(); }

void HuntFrameInit() {
  SetFrameDelta(1);
  RoundOpeningInit();
  FlySwarmInit();
}
