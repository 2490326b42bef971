// The soak: whole rounds of the headless game, one after the other in one
// program run, played with random input at random frame times: mouse moves,
// clicks and right clicks, held arrow keys, the boss key, Escape, letters,
// typing on the score screen, the game going to the background and coming
// back, and every surface lost at random moments. After every frame the
// invariants of the game are checked: a valid state, a score never below
// zero, no more shells used than the gun holds, no record outside its array
// or its phases, nothing allocated during a round, and no temporary file of
// the process but the sound archive's.
//
//   TALMIREX_SOAK_ROUNDS  rounds to play (default 20)
//   TALMIREX_SOAK_SEED    the input's seed (default 1); each round's seed
//                         is printed, so a failing round can be played again
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/hunt_frame.h"
#include "app/program.h"
#include "app/round_opening.h"
#include "app/score.h"
#include "app/states.h"
#include "app/typed_word.h"
#include "common/shells.h"
#include "common/streak_ring.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/window.h"
#include "screens/highscore_table.h"
#include "tests/replay/replay_harness.h"
#include "tests/support/counting_new.h"
#include "world/chicken.h"

using counting_new::allocations;
using counting_new::counting;

namespace {
namespace fs = std::filesystem;

uint32_t EnvNumber(const char* name, uint32_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? uint32_t(std::strtoul(v, nullptr, 10)) : fallback;
}

class SoakTest : public replay::ReplayFixture {
 protected:
  void SetUp() override {
    // A temporary folder of the soak alone: everything in it is the game's.
    tmp_ = fs::temp_directory_path() / ("talmirex-soak-" + std::to_string(getpid()));
    fs::remove_all(tmp_);
    fs::create_directories(tmp_);
    if (const char* old = std::getenv("TMPDIR")) oldTmp_ = old;
    setenv("TMPDIR", tmp_.c_str(), 1);
    ReplayFixture::SetUp();
    tmpPrefix_ = fs::canonical(tmp_).string() + "/";
    archiveFiles_ = OpenTempFiles();
  }
  void TearDown() override {
    ReplayFixture::TearDown();
    if (oldTmp_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(tmp_, ec);
  }

  // Descriptors the process holds: one look at /proc without reading links.
  static int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
  }
  // Files of the temporary folder this process holds open.
  int OpenTempFiles() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      const std::string target = fs::read_symlink(e.path(), ec).string();
      if (!ec && target.rfind(tmpPrefix_, 0) == 0) ++n;
    }
    return n;
  }

  // Every invariant after one frame; a message for the first one broken.
  std::string Broken() const {
    auto valid = [](int s) { return s >= STATE_LOADING && s <= STATE_ADVERT; };
    if (!valid(GameState) || !valid(PreviousState)) return "state out of range";
    if (Score < 0) return "negative score " + std::to_string(Score);
    if (ShellCapacity < 1 || ShellCapacity > 10) return "shell capacity " + std::to_string(ShellCapacity);
    if (ShellsUsed < 0 || ShellsUsed > ShellCapacity)
      return "shells used " + std::to_string(ShellsUsed) + " of " + std::to_string(ShellCapacity);
    for (int i = 0; i < 10; ++i) {
      const ShellView s = ShellAt(i);
      if (s.frame < -1 || s.frame >= 20) return "shell frame " + std::to_string(s.frame);
    }
    // The chicken records are made by the loading (blank before it).
    for (const ChickenState& c : Chickens) {
      if (GameState == STATE_LOADING) break;
      if (c.phase < ChickenPhase::kFlying || c.phase > ChickenPhase::kInactive)
        return "chicken phase " + std::to_string(int(c.phase));
      if (c.phase == ChickenPhase::kInactive) continue;
      if (c.depth < 1 || c.depth > 3) return "chicken depth " + std::to_string(c.depth);
      if (c.frame < 0 || c.frame >= 19) return "chicken frame " + std::to_string(c.frame);
      if (c.popup.count < 0 || c.popup.count > kPopupDigits) return "popup digits " + std::to_string(c.popup.count);
    }
    auto textBroken = [](const TextObject& t) {
      return t.age < -1 || t.length < -1 || t.length > kTextCapacity ||
             (t.length >= 0 && int(std::char_traits<char>::length(t.characters)) != t.length);
    };
    for (const TextObject& t : TextPool)
      if (textBroken(t)) return "bonus text record";
    if (textBroken(TextCursor)) return "text cursor record";
    int edited = 0;
    for (const HighscoreRow& row : HighscoreTable.rows) {
      if (textBroken(row.nameText) || textBroken(row.scoreText)) return "highscore row texts";
      if (row.nameText.length > kNameMaxLength) return "name longer than 8";
      if (row.score < 0) return "negative highscore";
      edited += row.nameText.cursorAttached;
    }
    if (edited > 1) return "two names typed at once";
    bool freeSlot = false;
    for (uint32_t t : HitRing) {
      if (t == 0) freeSlot = true;
      if (t != 0 && freeSlot) return "hit ring filled out of order";
    }
    if (ScrollX < 0 || ScrollX > 1280) return "scroll " + std::to_string(ScrollX);
    for (uint32_t letter : TypedWord)
      if (letter != 0 && !(letter == 'A' || (letter >= 'C' && letter <= 'V'))) return "typed word slot";
    if (GameState == STATE_HUNT && RoundOpeningDone && RoundClockRunning && TimeLeft > RoundLength)
      return "time left above the round's length";
    // The archive's files and nothing else: none with a name, none opened
    // or closed since the start.
    // (The test's program folder lies there too, with the archive and the
    // table; a save leaves nothing beside them.)
    for (const auto& e : fs::directory_iterator(tmp_))
      if (e.path() != fs::path(folder_)) return "a temporary file with a name: " + e.path().string();
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().filename() != "data.dat" && e.path().filename() != "score.sav")
        return "a file left beside the table: " + e.path().string();
    // Which descriptors are the temporary folder's is read only when their
    // number changed: the links cost far more to read than the frame.
    const int descriptors = OpenDescriptors();
    if (descriptors != lastDescriptors_) {
      const int open = OpenTempFiles();
      if (open != archiveFiles_)
        return "temporary files open: " + std::to_string(open) + ", the archive's " + std::to_string(archiveFiles_);
      lastDescriptors_ = descriptors;
    }
    return "";
  }

  fs::path tmp_;
  std::string tmpPrefix_;
  std::string oldTmp_;
  int archiveFiles_ = 0;
  mutable int lastDescriptors_ = -1;
};

// What the player does in a round, drawn at its start.
struct RoundPlan {
  uint32_t seed = 0;
  int escapeAfterMs = -1;  // -1: the clock ends the round
};

TEST_F(SoakTest, RandomRounds) {
  const int rounds = int(EnvNumber("TALMIREX_SOAK_ROUNDS", 20));
  const uint32_t baseSeed = EnvNumber("TALMIREX_SOAK_SEED", 1);
  ASSERT_GT(archiveFiles_, 0) << "the sound archive opened";
  std::mt19937 rng(baseSeed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  int played = 0, roundMs = 0, frames = 0, inactiveMs = -1, heldKey = 0;
  bool recovering = false;
  long roundFrames = 0, losses = 0, backgrounds = 0, bossKeys = 0, shots = 0;
  RoundPlan plan;
  int previousState = GameState;
  uint32_t now = 0;
  const uint32_t limitMs = uint32_t(rounds) * 200000u + 60000u;

  while (played < rounds && !quit_ && now < limitMs) {
    // The frame time: mostly a usual frame, sometimes a very short one, now
    // and then a stall.
    int step = between(15, 40);
    if (chance(0.1)) step = between(1, 4);
    if (chance(0.02)) step = between(41, 120);
    if (chance(0.002)) step = between(200, 1500);

    // Input by state.
    const bool roundRunning = GameState == STATE_HUNT && RoundOpeningDone;
    if (chance(0.3)) MoveMouse(between(0, 639), between(0, 479));
    switch (GameState) {
      case STATE_TITLE:
        if (chance(0.05)) Click(between(0, 639), between(0, 479));
        break;
      case STATE_ADVERT:
        if (chance(0.02)) chance(0.5) ? Click(between(0, 639), between(0, 479)) : Key(kKeyEscape);
        break;
      case STATE_HUNT:
        if (chance(0.1)) {
          Click(between(0, 639), between(0, 479));
          ++shots;
        }
        if (chance(0.03)) RightClick(between(0, 639), between(0, 479));
        if (chance(0.01)) {
          if (heldKey) {
            InputSetKey(uint32_t(heldKey), false);
            heldKey = 0;
          } else {
            heldKey = chance(0.5) ? kKeyLeft : kKeyRight;
            InputSetKey(uint32_t(heldKey), true);
            Key(uint32_t(heldKey));
          }
        }
        if (chance(0.01)) Key(uint32_t(between('A', 'Z')));
        if (roundRunning && chance(0.0005)) {
          Key('B');
          ++bossKeys;
        }
        if (roundRunning && plan.escapeAfterMs >= 0 && roundMs >= plan.escapeAfterMs)
          Key(chance(0.5) ? kKeyEscape : kKeyF12);
        break;
      case STATE_BOSS_KEY:
        if (chance(0.01)) Key(chance(0.8) ? uint32_t('B') : uint32_t(kKeyEscape));
        break;
      case STATE_ROUND_OVER:
        if (chance(0.1)) {
          static const int kTyped[] = {8, 13, ' ', '1', '!', 0xE9, 0xD7, 0xFF, 0x7F};
          Char(uint32_t(chance(0.6) ? between('A', 'z') : kTyped[between(0, 8)]));
        }
        if (chance(0.01)) chance(0.5) ? Click(between(0, 639), between(0, 479)) : Key(kKeyEscape);
        break;
      default:
        break;
    }
    // The game goes to the background and comes back; the display is lost.
    if (inactiveMs < 0 && chance(0.0005)) {
      PostEvent(ActivateEvent(false));
      inactiveMs = between(10, 8000);
      ++backgrounds;
    } else if (inactiveMs >= 0 && (inactiveMs -= step) < 0) {
      PostEvent(ActivateEvent(true));
    }
    if (chance(0.001)) {
      DisplayLoseAllSurfaces();
      recovering = true;
      ++losses;
    }

    // One step of the game; its allocations counted when it begins and ends
    // inside a round, unless the display is being recovered: restoring
    // reloads the pictures, and happens at the first round frame drawn after
    // a loss (the boss key's cover restores only itself and the screen).
    const bool counted = roundRunning && !recovering;
    allocations = 0;
    counting = counted;
    Run(1, uint32_t(step));
    counting = false;
    now += uint32_t(step);
    ++frames;
    if (counted && GameState == STATE_HUNT && allocations.load() != 0) {
      ADD_FAILURE() << "round " << played + 1 << " (seed " << plan.seed << "): " << allocations.load()
                    << " allocations in a round frame at " << roundMs << " ms";
      break;
    }
    if (GameState == STATE_HUNT && RoundOpeningDone && AppActive) recovering = false;
    const std::string broken = Broken();
    if (!broken.empty()) {
      ADD_FAILURE() << "round " << played + 1 << " (seed " << plan.seed << ") at " << roundMs << " ms, state "
                    << GameState << ": " << broken;
      break;
    }

    if (GameState == STATE_HUNT && previousState == STATE_TITLE) {
      // A new round: its own seed for the game's chances.
      plan.seed = uint32_t(rng());
      Srand(plan.seed);
      plan.escapeAfterMs = chance(0.1) ? between(0, 90000) : -1;
      roundMs = 0;
    }
    if (GameState == STATE_HUNT) {
      roundMs += step;
      if (RoundOpeningDone) ++roundFrames;
    }
    if (GameState == STATE_ROUND_OVER && previousState == STATE_HUNT) {
      ++played;
      std::printf("soak round %d: seed %u, score %d, %d ms%s\n", played, plan.seed, Score, roundMs,
                  plan.escapeAfterMs >= 0 ? ", left with Escape" : "");
      std::fflush(stdout);
      if (heldKey) {
        InputSetKey(uint32_t(heldKey), false);
        heldKey = 0;
      }
    }
    previousState = GameState;
  }
  EXPECT_EQ(played, rounds) << "the rounds ended (" << now << " ms played)";
  EXPECT_FALSE(quit_) << "the game never leaves";
  std::printf(
      "soak: %d rounds, %d frames (%ld in rounds), %ld shots, %ld boss keys, %ld times in the background, "
      "%ld displays lost\n",
      played, frames, roundFrames, shots, bossKeys, backgrounds, losses);
}

}  // namespace
