// The round's hot path and the start-up: a full round frame with every
// layer and 20 chickens on the screen, with and without presenting it, a
// plain copy of as many bytes as the frame blits for reference, and the time
// from start to a title screen that takes clicks. Headless, on the test
// clock, with the game's own pictures and sounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/hunt_frame.h"
#include "app/program.h"
#include "app/round_opening.h"
#include "app/score.h"
#include "app/states.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/flip_pace.h"
#include "platform/window.h"
#include "screens/title_screen.h"
#include "world/balloons.h"
#include "world/big_chicken.h"
#include "world/big_tree.h"
#include "world/boat.h"
#include "world/chicken.h"
#include "world/church.h"
#include "world/frog.h"
#include "world/guard_tower.h"
#include "world/hiding_chicken.h"
#include "world/high_flyer.h"
#include "world/house.h"
#include "world/leaves.h"
#include "world/plane.h"
#include "world/rose.h"
#include "world/scarecrow.h"
#include "world/special_chicken.h"
#include "world/spider.h"
#include "world/stone.h"
#include "world/trees.h"
#include "world/zeppelin.h"

namespace {

// Runs the message loop on the test clock until `done` or `limit` steps.
template <typename Done>
bool RunUntil(Done done, uint32_t stepMs, int limit) {
  int code = 0;
  for (int i = 0; i < limit && !done(); ++i) {
    ClockAdvance(stepMs);
    if (!MessageLoopStep(&code)) return false;
    while (MessageLoopStep(&code)) {
      if (!EventWaiting()) break;
    }
  }
  return done();
}

bool Boot() {
  // The layers and the display another benchmark left: its layers go first,
  // while their display is there to release them (once it is gone, releasing
  // finds nothing to free and only forgets them).
  for (int L = 0; L < LAYER_COUNT; ++L) PicturesRelease(BackdropPictures[L]);
  if (WindowExists()) PlatformShutdown();
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ClockUseTest(100000);
  ProgramFolderOverride(std::string(TALMIREX_SOURCE_DIR) + "/resources/");
  if (!PlatformInit()) return false;
  StatesInit();
  if (!InitApplication()) return false;
  PostEvent(PointEvent(InputKind::kMouseMove, 320, 240));
  return RunUntil([] { return GameState == STATE_TITLE; }, 30, 1000);
}

void ShutDown() {
  if (WindowExists()) ProgramClose();
  while (NextEvent(nullptr)) {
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
    PostEvent(PointEvent(InputKind::kLeftClick, 320, 240));
    RunUntil([] { return TitleArriving == 0; }, 30, 10);
    state.PauseTiming();
    ShutDown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Where the plane and the airship went down, in their layer.
double PlaneDownX() { return LayerScrollX[1] + 100; }
double ZeppelinDownX() { return LayerScrollX[1] + 380; }

// A round past its opening with every module on the screen: 20 chickens at
// their three depths, two big chickens staring, the scarecrow, 20 rising
// balloons and a special one bursting into 30 feathers, the plane going down
// in smoke, the zeppelin sinking in smoke, the guard tower with its window
// chicken, the boat, the spider swinging and the eight stones; the woods: the
// big tree with the hiding chicken up beside it and the special chicken up
// in its nest, both trees with all their 160 splinters flying, 40 falling
// leaves of both groups and the high flyer.
bool StartRoundWithEveryModule(benchmark::State& state) {
  if (!Boot()) {
    state.SkipWithError("the game did not reach the title");
    return false;
  }
  PostEvent(PointEvent(InputKind::kLeftClick, 400, 300));
  RunUntil([] { return TitleArriving == 0; }, 30, 10);
  PostEvent(PointEvent(InputKind::kLeftClick, 400, 300));
  if (!RunUntil([] { return GameState == STATE_HUNT && RoundOpeningDone; }, 30, 200)) {
    state.SkipWithError("no round");
    ShutDown();
    return false;
  }
  // The scarecrow in the middle of the view.
  BackdropSetScroll((Scarecrow.x - 300) / LayerFactor[2]);
  for (int i = 0; i < kChickenNormalLimit; ++i) {
    ChickenState& c = Chickens[i];
    c.phase = ChickenPhase::kFlying;
    c.depth = 1 + i % 3;
    c.dir = i % 2 ? 1 : -1;
    c.circling = 0;
    c.speed = 0;  // they stay on the screen
    c.x = LayerScrollX[c.depth] + 30 + 29 * i;
    c.y = 40 + 17 * i;
  }
  for (int i = 0; i < 2; ++i) {
    BigChickenState& b = BigChickens[i];
    b.phase = BigChickenPhase::kShowing;
    b.rising = 1;
    b.frame = 11;
    b.x = int(LayerScrollX[3]) + 60 + 300 * i;
  }
  BalloonsLaunch(21);
  for (int i = 0; i < 21; ++i) {
    BalloonsState& b = Balloons[i];
    b.kind = i % 4;
    b.x = LayerScrollX[2] + 20 + 29 * i;
    b.y = 100 + 7 * i;
    b.speedY = 0;  // they stay on the screen
    b.driftX = 0;
  }
  Balloons[20].kind = kBalloonSpecial;
  PostEvent(PointEvent(InputKind::kLeftClick, int(Balloons[20].x - LayerScrollX[2]) + 11, 240 + 12));
  Balloons[20].y = 240;
  if (!RunUntil([] { return Balloons[20].phase == BalloonPhase::kBurst; }, 1, 3)) {
    state.SkipWithError("the special balloon was not hit");
    ShutDown();
    return false;
  }
  Balloons[20].speedY = 0;
  // The plane shot three times and the airship once, wherever a shot finds them.
  PlaneStart();
  Planes[0].x = PlaneDownX();
  Zeppelins[0].phase = ZeppelinPhase::kFlying;
  Zeppelins[0].x = ZeppelinDownX();
  for (int y = 30; y < 100 && Planes[0].phase != PlanePhase::kCrashing; ++y)
    for (int x = 100; x < 330 && Planes[0].phase != PlanePhase::kCrashing; ++x) PlaneTryHit(x, y);
  for (int y = 30; y < 70 && Zeppelins[0].phase == ZeppelinPhase::kFlying; ++y)
    for (int x = 380; x < 550 && Zeppelins[0].phase == ZeppelinPhase::kFlying; ++x) ZeppelinTryHit(x, y);
  if (Planes[0].phase != PlanePhase::kCrashing || Zeppelins[0].phase != ZeppelinPhase::kSinking) {
    state.SkipWithError("the plane or the zeppelin was not hit");
    ShutDown();
    return false;
  }
  // The crosshair back in the middle: left at the click, near the right
  // edge, it would scroll the whole scene out of the view.
  PostEvent(PointEvent(InputKind::kMouseMove, 320, 240));
  RunUntil([] { return false; }, 1, 1);
  // The woods, moved into the scarecrow's view.
  const int left = int(LayerScrollX[3]);
  BigTree.x = left - 200;
  Trees[0].x = left + 420;
  for (TreeState& t : Trees)
    for (int i = 0; i < kTreeSplinters; ++i)
      ParticleThrow(t.splinters[i], 2.75 + (i % 8) * 0.1, left + 20 + 7 * i, 40 + 4 * i, 0.5, 0.5);
  HidingChicken.x = left + 20;  // far from the crosshair: it stays up
  HidingChicken.phase = HidingChickenPhase::kShowing;
  HidingChicken.frame = 15;
  HidingChicken.dir = 1;
  SpecialChickenStart();
  SpecialChicken.x = left + 250;
  SpecialChicken.phase = SpecialChickenPhase::kShowing;
  SpecialChicken.col = 0;
  SpecialChicken.row = 1;
  SpecialChicken.dir = 1;
  for (int i = 0; i < 40; ++i) {
    LeavesState& l = Leaves[i];
    l.phase = LeafPhase::kFalling;
    l.group = i % 2;
    l.x = left + 15 * i;
    l.y = 10 + 9 * i;
    l.driftX = 0;
    l.fallSpeed = 0;  // they stay on the screen
  }
  // The tower, the boat, the spider and the stones brought into the view.
  GuardTower.x = GuardTower.windowChicken.x = int(LayerScrollX[2]) + 10;
  Boat.x = int(LayerScrollX[2]) + 470;
  Spider.hangX = int(LayerScrollX[3]) + 540;
  Spider.climbX = Spider.hangX - 1;
  SpiderSetActive(1);
  for (int i = 0; i < kStoneCount; ++i) {
    Stones[i].x = LayerScrollX[3] + 10 + 75 * i;
    Stones[i].y = 390 + 5 * i;
  }
  // The village: the frog and the rose near, the steeples and the house far.
  Frog.x = LayerScrollX[3] + 200;
  Rose.x = LayerScrollX[4] + 330;
  for (int i = 0; i < kChurchSteeples; ++i) Church[i].x = int(LayerScrollX[1]) + 380 + 60 * i;
  House.x = int(LayerScrollX[1]) + 520;
  return true;
}

// Keeps the scene of StartRoundWithEveryModule as it is for the next frame.
void HoldTheScene() {
  for (int i = 0; i < 2; ++i) BigChickens[i].holdFrames = 0;  // they keep staring
  // The plane and the airship stay where they went down.
  Planes[0].x = PlaneDownX();
  Planes[0].y = 60;
  Zeppelins[0].x = ZeppelinDownX();
  Zeppelins[0].y = 60;
  // The high flyer keeps crossing the view.
  HighFlyerStart(int(LayerScrollX[3]) + 300, 100);
  if (TimeLeft < 5) RoundClockRunning = 0;  // the round never ends here
}

void NextRoundFrame() {
  ClockAdvance(1);
  HoldTheScene();
  benchmark::DoNotOptimize(FrameDispatch());
}

// One round frame: scrolling, every update, all five layers with every
// module between them, the flies, the shells, the HUD and the crosshair, and
// presenting (or, with present:0, everything but showing the frame in the
// window). The counter core_at_60Hz is the share of one core the round takes
// when the display paces it at 60 frames per second; blitted_kb is what the
// frame's blits draw.
void BM_RoundFrame(benchmark::State& state) {
  if (!StartRoundWithEveryModule(state)) return;
  DisplayShowFrames(state.range(0) != 0);
  const uint64_t before = DisplayBlittedPixels();
  NextRoundFrame();
  const double blitted = double(DisplayBlittedPixels() - before);
  for (auto _ : state) NextRoundFrame();
  state.counters["core_at_60Hz"] =
      benchmark::Counter(1 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["blitted_kb"] = blitted * 2 / 1024;
  DisplayShowFrames(true);
  ShutDown();
}
BENCHMARK(BM_RoundFrame)->ArgName("present")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The reference for the frame without presenting: a plain copy of as many
// bytes as its blits draw, read from pictures that size and written onto
// one screen, as the frame does.
void BM_RoundFramePlainCopy(benchmark::State& state) {
  if (!StartRoundWithEveryModule(state)) return;
  const uint64_t before = DisplayBlittedPixels();
  NextRoundFrame();
  const size_t pixels = size_t(DisplayBlittedPixels() - before);
  ShutDown();
  const size_t screen = size_t(ScreenWidth) * ScreenHeight;
  std::vector<uint16_t> from(pixels, 0x1234), to(screen);
  for (auto _ : state) {
    for (size_t done = 0; done < pixels; done += screen)
      std::memcpy(to.data(), from.data() + done, std::min(screen, pixels - done) * 2);
    benchmark::ClobberMemory();
  }
  state.counters["blitted_kb"] = double(pixels) * 2 / 1024;
}
BENCHMARK(BM_RoundFramePlainCopy)->Unit(benchmark::kMicrosecond);

// From an input's arrival to the refresh that first shows its effect, in the
// real program loop (events, then the round frame with every module on the
// screen) against a display of 60 Hz whose flips return at the refresh that
// shows them. Time is simulated: the loop runs on the test clock, and a
// frame takes, in simulated time, what it took in real time. Inputs (pointer
// moves) arrive at random moments, 40 a second on average.
//   wait:0  the loop as it was: it reads the input right after a flip,
//           draws and flips, and the flip waits for the refresh;
//   wait:1  late input: it waits until shortly before the next refresh is
//           due (the frame pace), then reads the input, draws and flips.
// Counters: median_ms and p99_ms of the latency, period_ms of the display,
// missed: frames whose flip came after the refresh they aimed at; frame_ms:
// the mean time from a frame's start to its flip.
void BM_InputToFlip(benchmark::State& state) {
  if (!StartRoundWithEveryModule(state)) return;
  const bool late = state.range(0) != 0;
  constexpr double kPeriod = 1000.0 / 60;
  constexpr int kFrames = 600;
  DisplayShowFrames(false);
  std::vector<double> latencies;
  int missed = 0;
  double frameMs = 0;
  const uint32_t base = ClockNow();
  for (auto _ : state) {
    std::mt19937 random(26);
    std::exponential_distribution<double> gap(1 / 25.0);
    std::uniform_int_distribution<int> place(200, 440);
    FlipPace pace;
    FlipPaceStart(&pace, kPeriod, true);
    long shownAt = 1;  // the refresh that showed the last frame (by index)
    double now = shownAt * kPeriod;
    double nextInput = now + gap(random);
    int code = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const double start = late ? std::max(now, FlipPaceStartAt(&pace)) : now;
      // The refresh this frame is meant for: the next one, or the one the
      // pace has it due for.
      const long aim = late && pace.nextDueMs > 0 ? std::lround(pace.nextDueMs / kPeriod) : shownAt + 1;
      ClockAdvance(base + uint32_t(start) - ClockNow());
      HoldTheScene();
      std::vector<double> read;
      const auto t0 = std::chrono::steady_clock::now();
      for (; nextInput <= start; nextInput += gap(random)) {
        PostEvent(PointEvent(InputKind::kMouseMove, place(random), place(random)));
        read.push_back(nextInput);
      }
      while (EventWaiting()) MessageLoopStep(&code);
      MessageLoopStep(&code);  // no event left: the frame
      const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      const double flip = start + took;
      // The first refresh at or after the flip, and never the one that
      // showed the frame before.
      shownAt = std::max(shownAt + 1, long(std::ceil(flip / kPeriod - 1e-9)));
      const double shown = double(shownAt) * kPeriod;
      if (shownAt > aim) ++missed;
      for (double arrived : read) latencies.push_back(shown - arrived);
      frameMs += took;
      FlipPaceFlipped(&pace, start, flip, shown);
      now = shown;
    }
  }
  std::sort(latencies.begin(), latencies.end());
  const auto at = [&](double q) { return latencies.empty() ? 0 : latencies[size_t(q * double(latencies.size() - 1))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["period_ms"] = kPeriod;
  state.counters["missed"] = missed;
  state.counters["frame_ms"] = frameMs / double(kFrames * state.iterations());
  DisplayShowFrames(true);
  ShutDown();
}
BENCHMARK(BM_InputToFlip)->ArgName("wait")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
