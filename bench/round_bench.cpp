// The round's hot path and the start-up: a full round frame with every
// layer and 20 chickens on the screen, and the time from start to a title
// screen that takes clicks. Headless, on the test clock, with the game's own
// pictures and sounds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/hunt_frame.h"
#include "app/score.h"
#include "app/shell.h"
#include "app/states.h"
#include "gfx/backdrop.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/window.h"
#include "screens/title_screen.h"
#include "targets/chicken.h"

namespace {

// Runs the message loop on the test clock until `done` or `limit` steps.
template <typename Done>
bool RunUntil(Done done, uint32_t stepMs, int limit) {
  int code = 0;
  for (int i = 0; i < limit && !done(); ++i) {
    ClockAdvance(stepMs);
    if (!MessageLoopStep(&code)) return false;
    while (MessageLoopStep(&code)) {
      Message m;
      if (!PeekMessage(&m)) break;
    }
  }
  return done();
}

bool Boot() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ClockUseTest(100000);
  ProgramFolderOverride(std::string(TALMIREX_SOURCE_DIR) + "/resources/");
  if (!PlatformInit()) return false;
  StatesInit();
  if (!InitApplication()) return false;
  PostMessage(WM_MOUSEMOVE, 0, MakeMouseParam(320, 240));
  return RunUntil([] { return GameState == STATE_TITLE; }, 30, 1000);
}

void ShutDown() {
  if (WindowExists()) WindowDestroy();
  Message m;
  while (PeekMessage(&m) && GetMessage(&m)) {
  }
  PlatformShutdown();
  ClockUseReal();
}

// From the program's start to a title screen that starts a round on a click:
// loading every group, then the title's arrival cut short by a click.
void BM_StartToTitle(benchmark::State& state) {
  for (auto _ : state) {
    if (!Boot()) {
      state.SkipWithError("the game did not reach the title");
      break;
    }
    PostMessage(WM_LBUTTONDOWN, 1, MakeMouseParam(320, 240));
    RunUntil([] { return TitleArriving == 0; }, 30, 10);
    state.PauseTiming();
    ShutDown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One round frame: scrolling, every update, all five layers with the
// chickens between them, the flies, the shells, the HUD and the crosshair,
// and presenting. 20 chickens stand on the screen at their three depths.
// The counter core_at_60Hz is the share of one core the round takes when the
// display paces it at 60 frames per second.
void BM_RoundFrame(benchmark::State& state) {
  if (!Boot()) {
    state.SkipWithError("the game did not reach the title");
    return;
  }
  PostMessage(WM_LBUTTONDOWN, 1, MakeMouseParam(400, 300));
  RunUntil([] { return TitleArriving == 0; }, 30, 10);
  PostMessage(WM_LBUTTONDOWN, 1, MakeMouseParam(400, 300));
  if (!RunUntil([] { return GameState == STATE_HUNT && RoundOpeningDone; }, 30, 200)) {
    state.SkipWithError("no round");
    ShutDown();
    return;
  }
  for (int i = 0; i < kChickenNormalLimit; ++i) {
    ChickenState& c = Chickens[i];
    c.phase = CHICKEN_FLYING;
    c.depth = 1 + i % 3;
    c.dir = i % 2 ? 1 : -1;
    c.circling = 0;
    c.speed = 0;  // they stay on the screen
    c.x = LayerScrollX[c.depth] + 30 + 29 * i;
    c.y = 40 + 17 * i;
  }
  for (auto _ : state) {
    ClockAdvance(1);
    if (TimeLeft < 5) RoundClockRunning = 0;  // the round never ends here
    benchmark::DoNotOptimize(FrameDispatch());
  }
  state.counters["core_at_60Hz"] =
      benchmark::Counter(1 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  ShutDown();
}
BENCHMARK(BM_RoundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
