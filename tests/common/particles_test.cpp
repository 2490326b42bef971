/*
 * Takes single particles through throw, update and draw, and checks how each kind moves, how long
 * it lives and when it is drawn. Each test owns the states that the Thrown helper fills, while
 * frame time, scroll, layer shake and the active flag are globals that SetUp puts back, because
 * tests change them. Angle 0 throws up and kPi / 2 to the right.
 */
#include "common/particles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "tests/support/fixtures.h"

namespace {

constexpr double kPi = 3.141592653589793;

class ParticlesTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(ParticlesPictures), 1);
    // With scroll and shake at 0, world and screen coordinates agree, which the edge positions in
    // the drawing test rely on.
    BackdropSetScroll(0);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
  }
  void TearDown() override {
    PicturesRelease(ParticlesPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  static ParticleState Thrown(int kind, double angle, double x, double y, double speedX, double speedY) {
    ParticleState p;
    p.kind = kind;
    p.layer = 2;
    ParticleThrow(p, angle, x, y, speedX, speedY);
    return p;
  }
};

TEST_F(ParticlesTest, AFeatherThrownUpHoversAndOneThrownSidewaysFallsFasterAndFaster) {
  ParticleState up = Thrown(kParticleFeather, 0, 100, 200, 0.5, 0.5);
  ParticleUpdate(up);
  EXPECT_NEAR(up.y, 200.01, 1e-9);  // up by 0.5, down by the grown 0.51
  ParticleState side = Thrown(kParticleFeather, kPi / 2, 100, 200, 0.5, 0.5);
  double last = side.y;
  // The fall speed grows by 0.01 before each move, while x gains a steady 0.5, so three updates
  // end at 101.5.
  for (double fall : {0.51, 0.52, 0.53}) {
    ParticleUpdate(side);
    EXPECT_NEAR(side.y - last, fall, 1e-9);
    last = side.y;
  }
  EXPECT_NEAR(side.x, 101.5, 1e-9);
}

TEST_F(ParticlesTest, FeathersAndSmokeLiveFourPointEightSecondsOthersUntilTheyLeave) {
  struct Case {
    int kind;
    int frameDelta;
    int updates;  // -1: still alive after 1000
  };
  const Case cases[] = {
      {kParticleFeather, 40, 120},
      {kParticleFeather, 80, 60},
      {kParticleSmoke, 40, 120},
      {kParticleSpark, 40, -1},
  };
  // 120 × 40 and 60 × 80 are both 4800 ms: life is counted in time, not in updates. The limit of
  // 1000 ends the loop for a spark.
  for (const Case& c : cases) {
    SetFrameDelta(c.frameDelta);
    // Thrown to the right from low down, so that feathers never leave the area.
    ParticleState p = Thrown(c.kind, kPi / 2, 10, 100, 0.01, 0);
    int n = 0;
    while (p.active && n < 1000) {
      ParticleUpdate(p);
      ++n;
      if (c.kind == kParticleFeather) p.speedY = 0;  // keep it hovering
    }
    EXPECT_EQ(p.active ? -1 : n, c.updates) << "kind " << c.kind << " at " << c.frameDelta;
  }
}

TEST_F(ParticlesTest, ASparkFliesTwiceItsSpeedAndStaysAliveOffTheScreenButNotLeftOfTheWorld) {
  ParticleState spark = Thrown(kParticleSpark, kPi / 2, 1000, 200, 3, 3);
  for (int i = 0; i < 200; ++i) ParticleUpdate(spark);
  EXPECT_EQ(spark.active, 1);
  EXPECT_NEAR(spark.x, 1000 + 200 * 6, 1e-6);
  EXPECT_NEAR(spark.y, 200, 1e-6);
  BackdropSetScroll(100);  // world x -1 would still be on the screen
  // Speed 1 is doubled, so one update takes x from 1 to -1, past the world's left edge.
  ParticleState left = Thrown(kParticleSpark, -kPi / 2, 1, 200, 1, 1);
  ParticleUpdate(left);
  EXPECT_EQ(left.active, 0);
}

TEST_F(ParticlesTest, AParticleNotWhollyOnTheScreenIsSkipped) {
  constexpr uint16_t kSentinel = 0x0841;
  auto drawnPixels = [&](double x, double y) {
    FillBack(kSentinel);
    ParticleDraw(Thrown(kParticleSplinter1, 0, x, y, 0, 0));
    int n = 0;
    for (int yy = 0; yy < ScreenHeight; ++yy)
      for (int xx = 0; xx < ScreenWidth; ++xx) n += BackPixel(xx, yy) != kSentinel;
    return n;
  };
  EXPECT_GT(drawnPixels(300, 200), 0);
  // Only 4 pixels remain before the right or bottom edge, and the particle is left out whole, not
  // cut.
  EXPECT_EQ(drawnPixels(636, 200), 0);
  EXPECT_EQ(drawnPixels(300, 476), 0);
  SetAppActive(0);
  EXPECT_EQ(drawnPixels(300, 200), 0);
}

}  // namespace
