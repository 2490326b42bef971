// The replay harness: a recorded game (app/recording.h: the game's own file
// format and playback, the same the player's --record and --replay use) runs
// the whole headless game on the test clock and yields the final score and a
// checksum of the game state after every frame. The same seed and inputs
// always give the same result, so recorded rounds are regression tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/hunt_frame.h"
#include "app/modules.h"
#include "app/recording.h"
#include "app/round_opening.h"
#include "app/score.h"
#include "app/shot.h"
#include "app/states.h"
#include "common/digest.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/streak_ring.h"
#include "gfx/backdrop.h"
#include "platform/window.h"
#include "tests/support/fixtures.h"
#include "world/chicken.h"

namespace replay {

using Script = Recording;
using Event = RecordedInput;

struct Result {
  int score = 0;
  int state = 0;
  uint32_t checksum = 0;            // of all frames together
  std::vector<uint32_t> frameSums;  // one per frame step
  int framesInRound = 0;
  int hits = 0;  // chickens hit
};

inline bool Parse(const std::string& text, Script* out, std::string* error) {
  return RecordingParse(text, out, error) == 1;
}

inline void Mix(uint32_t& h, uint32_t v) { DigestMix(h, v); }

// The state of the game after one frame: the round's numbers, every
// module's records through the module table, the streaks and the modes.
inline uint32_t StateChecksum() {
  uint32_t h = kDigestBasis;
  Mix(h, uint32_t(GameState));
  Mix(h, uint32_t(Score));
  Mix(h, uint32_t(TimeLeft));
  Mix(h, uint32_t(RoundLength));
  Mix(h, uint32_t(RoundOpeningDone));
  ModulesDigest(h);
  for (uint32_t t : HitRing) Mix(h, t);
  Mix(h, uint32_t(ComboMode));
  Mix(h, uint32_t(TypedWordMode));
  return h;
}

// Boots the whole program headless; Play runs a script on it.
class ReplayFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StatesInit();
  }
  // The core's pictures go before the display does, so that the next test's
  // program does not find them dangling.
  void TearDown() override {
    ModulesReleaseSheets();
    GameFixture::TearDown();
  }

  // Plays the recording with the game's own playback; a bot, when given,
  // may add inputs of its own at each step (they are given at once).
  template <typename Bot>
  Result Play(Script& s, Bot&& bot) {
    Result r;
    Playback p;
    PlaybackStart(&p, &s);
    p.quit = quit_;
    r.checksum = 2166136261u;
    while (!PlaybackDone(&p)) {
      PlaybackGiveInputs(&p);
      const size_t given = s.inputs.size();
      bot(p.t, s.inputs);
      if (s.inputs.size() > given) PlaybackGiveInputs(&p);
      const int scoreBefore = Score;
      const int fallingBefore = Falling();
      BeforeFrame();
      PlaybackStep(&p);
      quit_ = p.quit != 0;
      if (quit_) exitCode_ = p.exitCode;
      AfterFrame();
      if (GameState == STATE_HUNT && RoundOpeningDone) ++r.framesInRound;
      if (Falling() > fallingBefore && Score > scoreBefore) r.hits += Falling() - fallingBefore;
      const uint32_t sum = StateChecksum();
      r.frameSums.push_back(sum);
      Mix(r.checksum, sum);
    }
    r.score = Score;
    r.state = GameState;
    return r;
  }
  Result Play(Script& s) {
    return Play(s, [](uint32_t, std::vector<Event>&) {});
  }

  // Around each step of the game (its messages and its frame), nothing else.
  virtual void BeforeFrame() {}
  virtual void AfterFrame() {}

  static int Falling() {
    int n = 0;
    for (const ChickenState& c : Chickens) n += c.phase == ChickenPhase::kFalling;
    return n;
  }
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace replay
