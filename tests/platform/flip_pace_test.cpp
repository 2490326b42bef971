// The pace of the frames: when a frame starts so that its flip makes the next
// refresh, as the flips and the frames' lengths go.
#include "platform/flip_pace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPeriod = 1000.0 / 60;

// Runs frames of the given lengths (ms from start to flip) through a display
// that refreshes every `refreshMs` and whose flip returns at the refresh that
// shows the picture (a present that waits for it).
struct Played {
  std::vector<long> shownAt;             // refresh index per frame
  std::vector<double> startBeforeShown;  // ms from the frame's start to its refresh
  FlipPace pace;
};

Played Play(const std::vector<double>& frames, double refreshMs) {
  Played r;
  FlipPaceStart(&r.pace, kPeriod, true);
  double now = 3.3;  // the display's refreshes are at whole multiples of refreshMs
  for (double took : frames) {
    const double start = std::max(now, FlipPaceStartAt(&r.pace));
    const double flip = start + took;
    const long refresh = long(std::ceil(flip / refreshMs));
    const double shown = refresh * refreshMs;
    FlipPaceFlipped(&r.pace, start, flip, shown);
    r.shownAt.push_back(refresh);
    r.startBeforeShown.push_back(refresh * refreshMs - start);
    now = shown;
  }
  return r;
}

std::vector<double> Frames(int n, double ms) { return std::vector<double>(size_t(n), ms); }

TEST(FlipPaceTest, EveryFrameMakesTheNextRefreshAndStartsShortlyBeforeIt) {
  struct Case {
    const char* what;
    std::vector<double> frames;
    double refreshMs;
  } cases[] = {
      {"2 ms frames, a present that waits", Frames(300, 2), kPeriod},
      {"2 ms frames, a display of 55 Hz learned from the flips", Frames(300, 2), 1000.0 / 55},
      {"frames of 1 to 5 ms",
       [] {
         std::vector<double> f;
         for (int i = 0; i < 300; ++i) f.push_back(1 + (i * 7 % 5));
         return f;
       }(),
       kPeriod},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played r = Play(c.frames, c.refreshMs);
    // After the first few flips, which learn the pace: one refresh each, none
    // missed, and the frame starts no earlier than its length, the margin
    // and a millisecond of the refresh.
    for (size_t i = 60; i < r.shownAt.size(); ++i) {
      ASSERT_EQ(r.shownAt[i], r.shownAt[i - 1] + 1) << "frame " << i;
      double longest = 0;
      for (size_t k = i >= 20 ? i - 20 : 0; k <= i; ++k) longest = std::max(longest, c.frames[k]);
      ASSERT_LE(r.startBeforeShown[i], longest + kFlipMarginMs + 1) << "frame " << i;
    }
  }
}

// A frame that takes longer makes the next start earlier at once; quicker
// frames bring the start back only over many frames. No frame counts for more
// than half a period.
TEST(FlipPaceTest, FrameLengthRisesAtOnceAndFallsSlowly) {
  FlipPace p;
  FlipPaceStart(&p, kPeriod, false);
  struct Step {
    double took;
    double frameAtLeast, frameAtMost;
  } steps[] = {
      {2, 2, 2}, {2, 2, 2}, {7, 7, 7}, {2, 6.5, 7}, {2, 6, 6.5}, {30, kPeriod / 2, kPeriod / 2},
  };
  double now = 100;
  for (const Step& s : steps) {
    const double start = std::max(now, FlipPaceStartAt(&p));
    FlipPaceFlipped(&p, start, start + s.took, start + s.took);
    EXPECT_GE(p.frameMs, s.frameAtLeast);
    EXPECT_LE(p.frameMs, s.frameAtMost);
    EXPECT_DOUBLE_EQ(FlipPaceStartAt(&p), p.nextDueMs - p.frameMs - kFlipMarginMs);
    now = start + s.took;
  }
}

// Without a present that waits, the frames set the cadence themselves: it
// holds through early and late flips, a second picture within one refresh
// leaves it alone, and after a pause it starts again from the flip.
TEST(FlipPaceTest, CadenceOfFlipsThatDoNotWait) {
  FlipPace p;
  FlipPaceStart(&p, 10, false);
  EXPECT_EQ(FlipPaceStartAt(&p), 0) << "the first frame starts at once";
  struct Step {
    const char* what;
    double shown;
    double nextDue;
  } steps[] = {
      {"first flip", 1000, 1010},       {"a little early", 1008, 1020}, {"a little late", 1023, 1030},
      {"a second picture", 1021, 1030}, {"on time", 1030, 1040},        {"after a pause", 1500, 1510},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    FlipPaceFlipped(&p, 0, s.shown, s.shown);
    EXPECT_DOUBLE_EQ(p.nextDueMs, s.nextDue);
  }
}

}  // namespace
