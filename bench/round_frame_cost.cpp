// The round frame's own cost, the same way natively and in the browser: the
// whole game boots headless on the test clock and plays a recorded round;
// each step of the round (its messages and its frame, drawn but not shown)
// is timed. tests/web/browser_test.mjs runs it both ways and compares
// (a plain program, so that it builds for the browser as well).
//
// Usage: talmirex_round_frame_cost RECORDING [DATA FOLDER]
// Prints one line: "round frames N median_us M trimmed_mean_us T" (the mean
// of the fastest 95 %, which leaves out the browser's turns between steps).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/hunt_frame.h"
#include "app/program.h"
#include "app/recording.h"
#include "app/round_opening.h"
#include "app/states.h"
#include "common/round_state.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s RECORDING [DATA FOLDER]\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[1]);
  std::stringstream text;
  text << file.rdbuf();
  Recording recording;
  std::string error;
  if (!RecordingParse(text.str(), &recording, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ClockUseTest(kRecordingClockStart);
  if (argc > 2) ProgramFolderOverride(argv[2]);
  StatesInit();
  if (!PlatformInit() || !InitApplication()) return 1;
  DisplayShowFrames(false);

  using Clock = std::chrono::steady_clock;
  std::vector<double> costs;
  costs.reserve(20000);
  Playback playback;
  PlaybackStart(&playback, &recording);
  while (!PlaybackDone(&playback)) {
    PlaybackGiveInputs(&playback);
    const bool inRound = GameState == STATE_HUNT && RoundOpeningDone;
    const auto start = Clock::now();
    PlaybackStep(&playback);
    const auto end = Clock::now();
    if (inRound) costs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  if (WindowExists()) ProgramClose();
  PlatformShutdown();
  if (costs.empty()) {
    std::fprintf(stderr, "%s: the round never ran\n", argv[1]);
    return 1;
  }
  std::sort(costs.begin(), costs.end());
  const size_t kept = std::max<size_t>(1, costs.size() * 95 / 100);
  double sum = 0;
  for (size_t i = 0; i < kept; ++i) sum += costs[i];
  std::printf("round frames %zu median_us %.1f trimmed_mean_us %.1f\n", costs.size(), costs[costs.size() / 2],
              sum / double(kept));
  return 0;
}
