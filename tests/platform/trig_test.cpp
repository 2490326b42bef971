// The game's own sine and cosine: close to the exact values everywhere a
// round reaches, and the same bits on every platform (the browser build runs
// the recorded rounds, which depend on them, to the native checksums).
#include "platform/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Angles with exactly known sines and cosines, and the quadrant boundaries.
TEST(TrigTest, KnownAngles) {
  const double pi = 3.14159265358979323846;
  struct Case {
    double x, sin, cos;
  };
  const Case cases[] = {
      {0.0, 0.0, 1.0},
      {pi / 6, 0.5, std::sqrt(3.0) / 2},
      {pi / 4, std::sqrt(0.5), std::sqrt(0.5)},
      {pi / 2, 1.0, 0.0},
      {pi, 0.0, -1.0},
      {3 * pi / 2, -1.0, 0.0},
      {-pi / 3, -std::sqrt(3.0) / 2, 0.5},
      {2 * pi, 0.0, 1.0},
      {-7 * pi / 4, std::sqrt(0.5), std::sqrt(0.5)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Sin(c.x), c.sin, 1e-15) << c.x;
    EXPECT_NEAR(Cos(c.x), c.cos, 1e-15) << c.x;
  }
  EXPECT_EQ(Sin(0.0), 0.0);
  EXPECT_EQ(Cos(0.0), 1.0);
}

// Over the angles a round reaches (a circling chicken's angle runs into the
// thousands), within a unit in the last place or two of the C library's.
TEST(TrigTest, AgreesWithTheCLibraryToTheLastBits) {
  for (int i = -200000; i <= 200000; ++i) {
    const double x = i * 0.0123456789;
    ASSERT_NEAR(Sin(x), std::sin(x), 4.5e-16) << x;
    ASSERT_NEAR(Cos(x), std::cos(x), 4.5e-16) << x;
    ASSERT_LE(std::fabs(Sin(x)), 1.0);
    ASSERT_LE(std::fabs(Cos(x)), 1.0);
  }
}

// The same bits for the same angles, on this machine as on any other: the
// digest of a sweep is fixed (the browser build gives it too).
TEST(TrigTest, SameBitsEverywhere) {
  uint64_t h = 1469598103934665603ull;
  for (int i = -300000; i < 300000; ++i) {
    const double x = i * 0.0123456789;
    for (double v : {Sin(x), Cos(x)}) {
      uint64_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
  }
  EXPECT_EQ(h, 0x5e8f96c83f2b3723ull);
}

TEST(TrigTest, NoNumberGivesNoNumber) {
  for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_TRUE(std::isnan(Sin(x)));
    EXPECT_TRUE(std::isnan(Cos(x)));
  }
}

}  // namespace
