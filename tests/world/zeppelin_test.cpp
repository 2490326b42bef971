/*
 * Drives the airship in slot 0 of the global Zeppelins array through waiting, flying and sinking,
 * and checks position, score, popup, smoke and livery along the way. The fixture loads the art,
 * puts scroll, score and shake at zero, fixes the frame time and seeds the random generator, so
 * that chance events repeat from run to run. Tests place an airship with Flying or ShootDown, call
 * ZeppelinUpdate a counted number of times and read the state back. The fixture's own copy of the
 * sheet supplies the opaque pixels to shoot at and the colours expected on screen.
 */
#include "world/zeppelin.h"

#include <gtest/gtest.h>

#include <string>

#include "app/score.h"
#include "common/round_state.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"

namespace {

constexpr int kW = kZeppelinCellW;
constexpr int kH = kZeppelinCellH;

class ZeppelinTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(ZeppelinPictures), 1);
    ASSERT_EQ(PicturesLoad(ParticlesPictures), 1);
    sheet_ = LoadBitmapSheet("ZEPPELIN", 0, 0);
    ASSERT_NE(sheet_, nullptr);
    SetSheetColorKey(sheet_, ColorKey);
    ZeppelinInit();
    TextPoolCreate();
    ScoreResetRound();
    BackdropSetScroll(0);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    // At 40 ms a flying airship moves exactly one pixel per update, so the tests can count updates
    // and compare doubles for equality.
    SetFrameDelta(40);
    Srand(7);
  }
  void TearDown() override {
    SurfaceRelease(sheet_);
    PicturesRelease(ZeppelinPictures);
    PicturesRelease(ParticlesPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // Sets just the phase, position and variant. The popup, the smoke and the hit count keep what an
  // earlier shot left, so a test that needs them fresh calls ZeppelinReset first.
  static ZeppelinState& Flying(double x, int variant = 0) {
    ZeppelinState& z = Zeppelins[0];
    z.phase = ZeppelinPhase::kFlying;
    z.x = x;
    z.y = 20;
    z.variant = variant;
    return z;
  }
  // A point well inside the airship of sheet row `row`.
  void Inside(int row, int* rx, int* ry) const {
    // The scan starts a third of the way in and takes the first pixel whose eight neighbours are
    // opaque too. Stopping one short of the right and bottom edges keeps x + 1 and y + 1 inside
    // the cell. On failure rx and ry stay unset, and FAIL leaves just this function, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    for (int y = kH / 3; y < kH - 1; ++y)
      for (int x = kW / 3; x < kW - 1; ++x) {
        bool ok = true;
        for (int dy = -1; dy <= 1 && ok; ++dy)
          for (int dx = -1; dx <= 1 && ok; ++dx) ok = SheetPixelIsOpaque(sheet_, x + dx, row * kH + y + dy) == 1;
        if (ok) {
          *rx = x, *ry = y;
          return;
        }
      }
    FAIL() << "no inside point in row " << row;
  }
  // Shoots a flying airship at (x, 20) down.
  void ShootDown(double x) {
    // The current variant is passed back in because Flying would otherwise reset it to 0 and undo
    // a change of livery.
    ZeppelinState& z = Flying(x, Zeppelins[0].variant);
    int rx, ry;
    ASSERT_NO_FATAL_FAILURE(Inside(2 * z.variant, &rx, &ry));
    // The hit test takes screen coordinates, so the layer's scroll comes off the world x before
    // the offset inside the sprite is added.
    ASSERT_EQ(ZeppelinTryHit(int(x - LayerScrollX[1]) + rx, 20 + ry), 1);
  }
  static bool KillerShown() {
    for (const TextObject& t : TextPool)
      if (t.age >= 0 && std::string(t.characters) == "ZEPPELIN KILLER") return true;
    return false;
  }
  static int ActiveSmoke(const ZeppelinState& z) {
    int n = 0;
    for (const ParticleState& s : z.particles) n += s.active;
    return n;
  }
  Surface* sheet_ = nullptr;
};

TEST_F(ZeppelinTest, AWaitingAirshipAppearsOnceInAThousandFramesSoonerAtFasterFrames) {
  // One in 1000 per frame: 40 s on average at 40 ms frames, 10 s at 10 ms.
  for (int frameMs : {40, 10}) {
    SetFrameDelta(frameMs);
    Srand(3);
    // Counted over all 200 trials, so the cap in the loop below bounds the whole series. An
    // average of 1000 frames times frameMs / 1000 makes the mean wait in seconds equal to frameMs
    // itself, hence the bounds: 32 to 48 s at 40 ms.
    long frames = 0;
    const int trials = 200;
    for (int t = 0; t < trials; ++t) {
      ZeppelinReset();
      ZeppelinState& z = Zeppelins[0];
      while (z.phase == ZeppelinPhase::kWaiting && frames < 100000000L) {
        ZeppelinUpdate();
        ++frames;
      }
      ASSERT_EQ(z.phase, ZeppelinPhase::kFlying);
      EXPECT_EQ(z.x, -220);
      EXPECT_EQ(z.y, 20);
      EXPECT_EQ(z.variant, 0);
    }
    const double seconds = double(frames) * frameMs / trials / 1000;
    EXPECT_GT(seconds, 0.8 * frameMs) << frameMs << " ms frames";
    EXPECT_LT(seconds, 1.2 * frameMs) << frameMs << " ms frames";
  }
}

TEST_F(ZeppelinTest, AFlyingAirshipDriftsRightAndWrapsRoundPastTwoThousandFiveHundred) {
  struct Case {
    double x;
    int frameMs;
    double after;
  };
  // The wrap needs x to pass 2500, not just reach it: 2499 + 1 stays at 2500, 2499 + 2 goes to
  // -200, and from 2500 a single millisecond is enough.
  for (const Case& c : {Case{2499, 40, 2500}, Case{2499, 80, -200}, Case{2500, 1, -200}, Case{100, 20, 100.5}}) {
    ZeppelinState& z = Flying(c.x);
    SetFrameDelta(c.frameMs);
    ZeppelinUpdate();
    EXPECT_EQ(z.x, c.after) << c.x << " with " << c.frameMs << " ms";
    EXPECT_EQ(z.y, 20);
    EXPECT_EQ(z.phase, ZeppelinPhase::kFlying);
  }
  // From where it appears to the wrap: 2720 frames of 40 ms, longer than a round.
  SetFrameDelta(40);
  ZeppelinState& z = Flying(-220);
  for (int i = 0; i < 2720; ++i) ZeppelinUpdate();
  EXPECT_EQ(z.x, 2500);
  ZeppelinUpdate();
  EXPECT_EQ(z.x, -200);
}

TEST_F(ZeppelinTest, AHitCostsThirtyFivePointsButNeverTakesTheScoreBelowZero) {
  struct Case {
    int start;
    int after;
  };
  for (const Case& c : {Case{100, 65}, Case{35, 0}, Case{20, 0}, Case{0, 0}}) {
    // Puts the hit count and the livery back, as the second hit in a round would change them.
    ZeppelinReset();
    ScoreSet(c.start);
    ASSERT_NO_FATAL_FAILURE(ShootDown(300));
    const ZeppelinState& z = Zeppelins[0];
    EXPECT_EQ(Score, c.after) << "from " << c.start;
    EXPECT_EQ(z.phase, ZeppelinPhase::kSinking);
    EXPECT_EQ(z.popup.popupAge, 0);
    EXPECT_EQ(z.popup.popupX, 300);
    EXPECT_EQ(z.popup.popupY, 20);
    ASSERT_EQ(z.popup.count, 3);
    EXPECT_EQ(z.popup.digits[0].glyphIndex, kMinusGlyph);
    EXPECT_EQ(z.popup.digits[0].fontClass, kMinusFontClass);
    EXPECT_EQ(z.popup.digits[1].glyphIndex, 3);
    EXPECT_EQ(z.popup.digits[2].glyphIndex, 5);
  }
}

TEST_F(ZeppelinTest, ASinkingAirshipLetsShotsPassSmokesAndWaitsOnceBelowTwoHundredAndForty) {
  ASSERT_NO_FATAL_FAILURE(ShootDown(300));
  ZeppelinState& z = Zeppelins[0];
  int rx, ry;
  ASSERT_NO_FATAL_FAILURE(Inside(0, &rx, &ry));
  EXPECT_EQ(ZeppelinTryHit(300 + rx, 20 + ry), 0);
  EXPECT_EQ(ActiveSmoke(z), 0);
  // Half a pixel down and one to the right per 40 ms: y passes 240 in the
  // 441st update.
  int puffs = 0;
  for (int i = 1; i <= 440; ++i) {
    int before = ActiveSmoke(z);
    ZeppelinUpdate();
    // Counts an update as a puff when the active number grew, so a puff that starts just as
    // another ends goes uncounted.
    puffs += ActiveSmoke(z) > before;
  }
  EXPECT_EQ(z.phase, ZeppelinPhase::kSinking);
  EXPECT_EQ(z.y, 240);
  EXPECT_EQ(z.x, 300 + 440);
  // About one update in three throws a puff.
  EXPECT_GT(puffs, 100);
  EXPECT_LT(puffs, 200);
  for (const ParticleState& s : z.particles) {
    EXPECT_EQ(s.kind, kParticleSpark);
    EXPECT_EQ(s.layer, 1);
  }
  ZeppelinUpdate();
  EXPECT_EQ(z.phase, ZeppelinPhase::kWaiting);
  EXPECT_EQ(z.y, 20);
  EXPECT_GT(ActiveSmoke(z), 0);
  // The puffs in the air rise on out of the sky while the next airship waits.
  for (int i = 0; i < 120; ++i) ZeppelinUpdate();
  // With one chance in 1000 per update, about one run in nine would launch an airship during these
  // 120 updates; the fixed seed settles which kind of run this is.
  ASSERT_EQ(z.phase, ZeppelinPhase::kWaiting);
  EXPECT_EQ(ActiveSmoke(z), 0);
}

TEST_F(ZeppelinTest, SmokeRisesFromWhereTheHitStruck) {
  ASSERT_NO_FATAL_FAILURE(ShootDown(300));
  ZeppelinState& z = Zeppelins[0];
  SetFrameDelta(120);  // a puff for certain
  // Saved before the update, since 120 ms move the airship 3 px right and 1.5 px down before the
  // puff starts at the struck pixel.
  const double x = z.x, y = z.y;
  ZeppelinUpdate();
  const ParticleState& s = z.particles[0];
  ASSERT_EQ(s.active, 1);
  EXPECT_EQ(s.x, x + z.hitPointX + 3);
  EXPECT_EQ(s.y, y + 1.5 + z.hitPointY);
  EXPECT_EQ(s.speedY, 2.0);
  EXPECT_GE(s.speedX, 1.0);
  EXPECT_LE(s.speedX, 2.0);
  ZeppelinUpdate();
  // The puff started 1.5 px below this mark, so it must have risen by more than that in one
  // update.
  EXPECT_LT(s.y, y + z.hitPointY);
}

TEST_F(ZeppelinTest, OnlyTheSecondAirshipShotDownInARoundIsAZeppelinKillerAndChangesTheLivery) {
  for (int hit = 1; hit <= 3; ++hit) {
    TextPoolClear();
    ASSERT_NO_FATAL_FAILURE(ShootDown(300));
    EXPECT_EQ(ZeppelinHitCount(), hit);
    EXPECT_EQ(KillerShown(), hit == 2) << "hit " << hit;
    EXPECT_EQ(Score, 0) << "the title brings no points";
    // The next airship comes.
    Zeppelins[0].phase = ZeppelinPhase::kWaiting;
    // The phase was forced to waiting to skip the fall. 100000 updates are about a hundred times
    // the average wait.
    for (int i = 0; i < 100000 && Zeppelins[0].phase == ZeppelinPhase::kWaiting; ++i) ZeppelinUpdate();
    ASSERT_EQ(Zeppelins[0].phase, ZeppelinPhase::kFlying);
    EXPECT_EQ(Zeppelins[0].variant, hit >= 2 ? 1 : 0) << "after hit " << hit;
  }
  // A new round starts over with the first livery.
  ZeppelinReset();
  EXPECT_EQ(ZeppelinHitCount(), 0);
  const ZeppelinState& z = Zeppelins[0];
  EXPECT_EQ(z.phase, ZeppelinPhase::kWaiting);
  EXPECT_EQ(z.x, -200);
  EXPECT_EQ(z.variant, 0);
  EXPECT_EQ(z.popup.popupAge, -1);
  EXPECT_EQ(z.hasParticles, 0);
}

// A variant's flying picture is in row 2 * variant, so the second livery starts at 2 * kH. The
// test pixel is opaque in both rows but coloured differently, so its colour on screen tells which
// row was drawn.
TEST_F(ZeppelinTest, TheSecondLiveryIsDrawnAndShotFromTheThirdRow) {
  // A pixel where the two liveries differ.
  int px = -1, py = 0;
  for (int y = 0; y < kH && px < 0; ++y)
    for (int x = 0; x < kW && px < 0; ++x)
      if (SheetPixelIsOpaque(sheet_, x, 2 * kH + y) && SheetPixelIsOpaque(sheet_, x, y) &&
          SheetPixel(sheet_, x, 2 * kH + y) != SheetPixel(sheet_, x, y))
        px = x, py = y;
  ASSERT_GE(px, 0);
  BackdropSetScroll(100);
  for (int variant : {0, 1}) {
    // Adding the layer's scroll puts the airship at screen x 250 whatever the scroll is.
    Flying(LayerScrollX[1] + 250, variant);
    FillBack(0x1234);
    ZeppelinDraw();
    const ColorRef want = SheetPixel(sheet_, px, 2 * variant * kH + py);
    EXPECT_EQ(BackPixel(250 + px, 20 + py), ColorToPixel(want)) << "variant " << variant;
    ASSERT_EQ(SheetPixelIsOpaque(sheet_, px, 2 * variant * kH + py), 1);
    EXPECT_EQ(ZeppelinTryHit(250 + px, 20 + py), 1) << "variant " << variant;
    EXPECT_EQ(Zeppelins[0].hitPointX, px);
    EXPECT_EQ(Zeppelins[0].hitPointY, py);
  }
}

TEST_F(ZeppelinTest, TheEndOfTheRoundClearsTheSinkingAirshipItsPointsAndItsSmoke) {
  ASSERT_NO_FATAL_FAILURE(ShootDown(300));
  SetFrameDelta(120);
  for (int i = 0; i < 5; ++i) ZeppelinUpdate();
  ZeppelinState& z = Zeppelins[0];
  ASSERT_GT(ActiveSmoke(z), 0);
  ZeppelinEndRound();
  EXPECT_EQ(z.phase, ZeppelinPhase::kWaiting);
  EXPECT_EQ(z.popup.popupAge, -1);
  EXPECT_EQ(z.hasParticles, 0);
  // One known colour everywhere, so that anything ZeppelinDraw still paints shows up in the grid
  // of sampled pixels.
  FillBack(0x1234);
  ZeppelinDraw();
  for (int y = 0; y < 400; y += 3)
    for (int x = 0; x < ScreenWidth; x += 3) ASSERT_EQ(BackPixel(x, y), 0x1234);
}

}  // namespace
