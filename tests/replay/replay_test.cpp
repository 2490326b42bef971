// Recorded rounds replayed as regression tests, and the recorder that made
// them: a small bot that plays a round by the game's own state and writes
// down every input it gave, with the result the replay must reproduce.
//
// To record the rounds again after a deliberate change of the game:
//   TALMIREX_RECORD_ROUNDS=tests/replay/rounds build/.../talmirex_tests --gtest_filter='*ReplayRecordTest*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/round_opening.h"
#include "app/states.h"
#include "app/typed_word.h"
#include "tests/replay/replay_harness.h"

namespace replay {
namespace {

std::string RoundsFolder() { return std::string(TALMIREX_SOURCE_DIR) + "/tests/replay/rounds/"; }

// What the bot does besides shooting at chickens.
struct Plan {
  const char* name;
  uint32_t seed;
  uint32_t stepMs;
  uint32_t endMs;
  uint32_t escapeAt;  // 0 = the clock ends the round
  bool typeWord;      // types the hidden word early in the round
  bool bossKey;       // hides the round for a while
  bool scroll;        // scrolls with the keys and the screen edges
};

void PrintTo(const Plan& p, std::ostream* os) { *os << p.name; }

constexpr Plan kPlans[] = {
    {"full_round", 7, 40, 100000, 0, false, false, false},
    {"word_and_boss_key", 12345, 10, 30000, 24000, true, true, false},
    {"scrolling_hunter", 2026, 10, 40000, 33000, false, false, true},
};

// The bot: clicks the title, then shoots at the middle of a chicken on the
// screen (nearest depth first), reloads when the gun is empty, and does what
// its plan says besides.
class Bot {
 public:
  explicit Bot(const Plan& p) : p_(p) {}

  void operator()(uint32_t t, std::vector<Event>& events) {
    auto give = [&](InputType k, int a, int b = 0) { events.push_back(Event{t, k, a, b}); };
    if (t == 0) give(InputType::kMove, 320, 240);
    if (GameState == STATE_TITLE && t % 500 == 0) give(InputType::kClick, 400, 300);
    if (GameState == STATE_BOSS_KEY && t % 1500 == 0) give(InputType::kKey, 'B');
    if (GameState != STATE_HUNT || !RoundOpeningDone) return;
    if (!roundStart_) roundStart_ = t;
    const uint32_t in = t - roundStart_;
    if (p_.typeWord && in == 2000)
      for (uint32_t c : kHiddenWord) give(InputType::kKey, int(c));
    if (p_.bossKey && in == 6000) give(InputType::kKey, 'B');
    if (p_.scroll && in == 3000) give(InputType::kHold, kKeyLeft);
    if (p_.scroll && in == 5000) give(InputType::kRelease, kKeyLeft);
    if (p_.scroll && in == 9000) give(InputType::kMove, 620, 200);
    if (p_.scroll && in == 11000) give(InputType::kMove, 320, 200);
    if (p_.escapeAt && t == p_.escapeAt) give(InputType::kKey, kKeyEscape);
    if (t < nextShot_) return;
    if (ShellsUsed >= ShellCapacity) {
      give(InputType::kRclick, 320, 240);
      nextShot_ = t + 600;
      return;
    }
    static constexpr int kW[4] = {0, 24, 49, 97}, kH[4] = {0, 26, 52, 103};
    for (int depth = 3; depth >= 1; --depth) {
      for (const ChickenState& c : Chickens) {
        if (c.phase != ChickenPhase::kFlying || c.depth != depth) continue;
        const int x = int(c.x - LayerScrollX[depth]) + kW[depth] / 2;
        const int y = int(c.y) + kH[depth] / 2;
        if (x < 60 || x > 580 || y < 10 || y > 470) continue;
        give(InputType::kClick, x, y);
        nextShot_ = t + 350;
        return;
      }
    }
  }

 private:
  Plan p_;
  uint32_t roundStart_ = 0;
  uint32_t nextShot_ = 0;
};

// The recording of the bot's round in the game's own format, with the
// result its replay must give.
std::string Write(const Plan& p, Script s, const Result& r) {
  s.hasScore = 1;
  s.expectScore = r.score;
  s.hasChecksum = 1;
  s.expectChecksum = r.checksum;
  return RecordingFormat(s, "Recorded round \"" + std::string(p.name) + "\": " + std::to_string(r.hits) +
                                " chickens hit, final state " + std::to_string(r.state) + ".");
}

class ReplayRecordTest : public ReplayFixture, public ::testing::WithParamInterface<Plan> {};

// Records only when asked to; otherwise there is nothing to do here. The
// bot's run is the same frame loop as a replay, so what it measures is what
// the replay of its script must give.
TEST_P(ReplayRecordTest, Records) {
  const char* folder = std::getenv("TALMIREX_RECORD_ROUNDS");
  if (!folder) GTEST_SKIP() << "set TALMIREX_RECORD_ROUNDS to record the rounds again";
  const Plan& p = GetParam();
  Script s;
  s.seed = p.seed;
  s.stepMs = p.stepMs;
  s.endMs = p.endMs;
  const Result r = Play(s, Bot(p));
  ASSERT_EQ(MessageCount(), 0) << LastMessageText();
  ASSERT_NE(r.state, STATE_HUNT) << "the round did not end";
  ASSERT_GT(r.framesInRound, 0) << "the round never started";
  std::ofstream(std::string(folder) + "/" + p.name + ".txt") << Write(p, s, r);
}

INSTANTIATE_TEST_SUITE_P(Rounds, ReplayRecordTest, ::testing::ValuesIn(kPlans),
                         [](const auto& info) { return std::string(info.param.name); });

class ReplayRoundTest : public ReplayFixture, public ::testing::WithParamInterface<Plan> {};

TEST_P(ReplayRoundTest, GivesTheRecordedScoreAndChecksum) {
  const std::string path = RoundsFolder() + GetParam().name + ".txt";
  const std::string text = ReadFile(path);
  ASSERT_FALSE(text.empty()) << "no recorded round at " << path;
  Script s;
  std::string error;
  ASSERT_TRUE(Parse(text, &s, &error)) << error;
  ASSERT_TRUE(s.hasScore && s.hasChecksum);
  const Result r = Play(s);
  EXPECT_EQ(r.score, s.expectScore);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", r.checksum);
  EXPECT_EQ(r.checksum, s.expectChecksum) << "checksum now " << hex;
  EXPECT_EQ(MessageCount(), 0) << LastMessageText();
  EXPECT_GT(r.framesInRound, 0) << "the round never started";
  EXPECT_NE(r.state, STATE_HUNT) << "the round never ended";
}

INSTANTIATE_TEST_SUITE_P(Rounds, ReplayRoundTest, ::testing::ValuesIn(kPlans),
                         [](const auto& info) { return std::string(info.param.name); });

class ReplayRestartTest : public ReplayFixture {};

// A second program start in the same process plays a round frame by frame
// as the first did: nothing of the first run may leak into the next one.
TEST_F(ReplayRestartTest, ASecondStartPlaysTheSameRound) {
  Script s;
  std::string error;
  ASSERT_TRUE(Parse(ReadFile(RoundsFolder() + "word_and_boss_key.txt"), &s, &error)) << error;
  const Result first = Play(s);
  ASSERT_FALSE(quit_);
  // A whole program end and start, as between two tests; the end's quit event
  // belongs to the first program.
  TearDown();
  quit_ = false;
  exitCode_ = -1;
  SetUp();
  const Result second = Play(s);
  ASSERT_EQ(second.frameSums.size(), first.frameSums.size());
  size_t same = 0;
  while (same < first.frameSums.size() && second.frameSums[same] == first.frameSums[same]) ++same;
  EXPECT_EQ(same, first.frameSums.size()) << "the second run differs from frame " << same << " on";
  EXPECT_EQ(second.score, first.score);
  EXPECT_EQ(second.checksum, first.checksum);
}

TEST(ReplayScriptTest, BadScriptsSayWhatIsWrong) {
  const char* bad[] = {"seed x\n", "10 jump 1 2\n", "20 click 5\n10 click 1 1\n", "abc move 1 2\n", "5 key NOPE\n"};
  for (const char* text : bad) {
    Script s;
    std::string error;
    EXPECT_FALSE(Parse(RecordingSeal(text), &s, &error)) << text;
    EXPECT_EQ(error.rfind("damaged: line ", 0), 0u) << error;
  }
  Script s;
  std::string error;
  ASSERT_TRUE(Parse(RecordingSeal("seed 3 # a comment\n\n100 click 10 20\n200 key ESCAPE\n"), &s, &error)) << error;
  EXPECT_EQ(s.seed, 3u);
  ASSERT_EQ(s.inputs.size(), 2u);
  EXPECT_EQ(s.inputs[1].a, int(kKeyEscape));
  EXPECT_EQ(s.endMs, 1200u);
}

}  // namespace
}  // namespace replay
