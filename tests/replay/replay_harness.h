// The replay harness: a seed plus a script of timed input runs the whole
// headless game on the test clock and yields the final score and a checksum
// of the game state after every frame. The same seed and script always give
// the same result, so recorded rounds are regression tests.
//
// Script (one command per line, '#' starts a comment):
//   seed N              the random generator's seed, set before loading
//   step MS             milliseconds per frame step (default 10)
//   end MS              when the replay stops
//   expect score N      the final score a recorded round must give
//   expect checksum X   its combined checksum (hex)
//   MS move X Y         the mouse moves
//   MS click X Y        left button
//   MS rclick X Y       right button
//   MS key NAME         a key press: a letter, or ESCAPE, F12, LEFT, RIGHT
//   MS hold NAME        a key held down (arrow keys) ... MS release NAME
//   MS char C           a typed character (its code)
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
#include "app/round_state.h"
#include "app/score.h"
#include "app/shells.h"
#include "app/shot.h"
#include "app/states.h"
#include "gfx/backdrop.h"
#include "platform/random.h"
#include "platform/window.h"
#include "targets/chicken.h"
#include "tests/support/fixtures.h"

namespace replay {

enum class Kind { kMove, kClick, kRightClick, kKey, kHold, kRelease, kChar };

struct Event {
  uint32_t at = 0;
  Kind kind = Kind::kMove;
  int a = 0;
  int b = 0;
};

struct Script {
  uint32_t seed = 1;
  uint32_t stepMs = 10;
  uint32_t endMs = 0;
  bool hasExpectation = false;
  int expectScore = 0;
  uint32_t expectChecksum = 0;
  std::vector<Event> events;
};

struct Result {
  int score = 0;
  int state = 0;
  uint32_t checksum = 0;            // of all frames together
  std::vector<uint32_t> frameSums;  // one per frame step
  int framesInRound = 0;
  int hits = 0;  // chickens hit
};

inline int KeyCode(const std::string& name) {
  if (name == "ESCAPE") return VK_ESCAPE;
  if (name == "F12") return VK_F12;
  if (name == "LEFT") return VK_LEFT;
  if (name == "RIGHT") return VK_RIGHT;
  if (name.size() == 1) return name[0];
  return -1;
}

inline bool Parse(const std::string& text, Script* out, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    std::string first;
    if (!(ls >> first)) continue;
    auto fail = [&](const char* why) {
      *error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (first == "seed") {
      if (!(ls >> out->seed)) return fail("seed needs a number");
    } else if (first == "step") {
      if (!(ls >> out->stepMs) || out->stepMs == 0) return fail("step needs a positive number");
    } else if (first == "end") {
      if (!(ls >> out->endMs)) return fail("end needs a number");
    } else if (first == "expect") {
      std::string what;
      ls >> what;
      if (what == "score") {
        if (!(ls >> out->expectScore)) return fail("expect score needs a number");
      } else if (what == "checksum") {
        std::string hex;
        if (!(ls >> hex)) return fail("expect checksum needs a hex number");
        out->expectChecksum = uint32_t(std::stoul(hex, nullptr, 16));
        out->hasExpectation = true;
      } else {
        return fail("expect what?");
      }
    } else {
      Event e;
      char* endp = nullptr;
      e.at = uint32_t(std::strtoul(first.c_str(), &endp, 10));
      if (*endp) return fail("an event starts with its time in ms");
      std::string kind;
      ls >> kind;
      if (kind == "move" || kind == "click" || kind == "rclick") {
        e.kind = kind == "move" ? Kind::kMove : kind == "click" ? Kind::kClick : Kind::kRightClick;
        if (!(ls >> e.a >> e.b)) return fail("needs x and y");
      } else if (kind == "key" || kind == "hold" || kind == "release") {
        e.kind = kind == "key" ? Kind::kKey : kind == "hold" ? Kind::kHold : Kind::kRelease;
        std::string name;
        ls >> name;
        e.a = KeyCode(name);
        if (e.a < 0) return fail("unknown key");
      } else if (kind == "char") {
        e.kind = Kind::kChar;
        if (!(ls >> e.a)) return fail("char needs a code");
      } else {
        return fail("unknown event");
      }
      if (!out->events.empty() && e.at < out->events.back().at) return fail("events out of order");
      out->events.push_back(e);
    }
  }
  if (out->endMs == 0 && !out->events.empty()) out->endMs = out->events.back().at + 1000;
  return true;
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

  // Runs the script; a bot, when given, may add events of its own at each
  // step (they are injected at once and appended to the script).
  template <typename Bot>
  Result Play(Script& s, Bot&& bot) {
    Result r;
    Srand(s.seed);
    size_t next = 0;
    r.checksum = 2166136261u;
    for (uint32_t t = 0; t <= s.endMs && !quit_; t += s.stepMs) {
      for (; next < s.events.size() && s.events[next].at <= t; ++next) Inject(s.events[next]);
      const size_t given = s.events.size();
      bot(t, s.events);
      if (s.events.size() > given) {
        for (; next < s.events.size(); ++next) Inject(s.events[next]);
      }
      const int scoreBefore = Score;
      const int fallingBefore = Falling();
      BeforeFrame();
      Run(1, s.stepMs);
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
    for (const ChickenState& c : Chickens) n += c.phase == CHICKEN_FALLING;
    return n;
  }

  void Inject(const Event& e) {
    switch (e.kind) {
      case Kind::kMove:
        MoveMouse(e.a, e.b);
        break;
      case Kind::kClick:
        MoveMouse(e.a, e.b);
        Click(e.a, e.b);
        break;
      case Kind::kRightClick:
        RightClick(e.a, e.b);
        break;
      case Kind::kKey:
        Key(uint32_t(e.a));
        break;
      case Kind::kHold:
        InputSetKey(uint32_t(e.a), true);
        Key(uint32_t(e.a));
        break;
      case Kind::kRelease:
        InputSetKey(uint32_t(e.a), false);
        break;
      case Kind::kChar:
        Char(uint32_t(e.a));
        break;
    }
  }
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace replay
