/*
 * Shoots the scarecrow's pieces off one by one and watches the score, the balloons and the
 * chickens. Shoot asks PointOn for a screen point where the wanted piece is the first to meet a
 * shot, fires there and checks that this piece went off. What the last piece sets going depends on
 * the order: balloons after an orderly undressing, a chicken wave when the hat went first. These
 * records are global, so SetUp prepares them anew for each test.
 */
#include "world/scarecrow.h"

#include <gtest/gtest.h>

#include "app/score.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"
#include "world/balloons.h"
#include "world/chicken.h"

namespace {

class ScarecrowTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(PicturesLoad(ScarecrowPictures), 1);
    ScarecrowInit();
    ScarecrowReset();
    BalloonsInit();
    BalloonsReset();
    ChickenCreate();
    ScoreResetRound();
    // The scarecrow (world x 1950 of layer 2) in the middle of the view.
    BackdropSetScroll((1950 - 300) / 1.4);
    for (int& k : LayerShakeY) k = 0;
    SetAppActive(1);
    SetFrameDelta(40);
    Srand(3);
  }
  void TearDown() override {
    PicturesRelease(ScarecrowPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // A screen point on an opaque pixel of the piece that no piece before it covers.
  static void PointOn(int piece, int* px, int* py) {
    Surface* sheet = LoadBitmapSheet("SCARECROW", 0, 0);
    ASSERT_NE(sheet, nullptr);
    SetSheetColorKey(sheet, ColorKey);
    const ScarecrowPieceState& p = Scarecrow.pieces[piece];
    *px = -1;
    // A px of -1 means nothing found yet; the first fitting pixel ends both loops.
    for (int y = 0; y < 32 && *px < 0; ++y)
      for (int x = 0; x < 32 && *px < 0; ++x) {
        if (!SheetPixelIsOpaque(sheet, x, p.cell * 32 + y)) continue;
        // World to screen: with layer 2 scrolled by 1650, world x 1950 becomes 300. The height
        // takes no scroll.
        const int sx = int(Scarecrow.x + p.x + x - LayerScrollX[2]);
        const int sy = int(Scarecrow.y + p.y + y);
        // Not over an earlier piece that is still on.
        bool covered = false;
        // Where two pieces overlap, the one with the lower index takes the shot, so such a point
        // is passed over and the scan goes on. Pieces already shot off are not in the way.
        for (int q = 0; q < piece; ++q) {
          const ScarecrowPieceState& o = Scarecrow.pieces[q];
          if (o.state != PieceState::kOn) continue;
          const int ox = int(sx + LayerScrollX[2] - Scarecrow.x - o.x), oy = int(sy - Scarecrow.y - o.y);
          if (ox >= 0 && ox < 32 && oy >= 0 && oy < 32 && SheetPixelIsOpaque(sheet, ox, o.cell * 32 + oy))
            covered = true;
        }
        if (!covered) *px = sx, *py = sy;
      }
    // Released before the check, because a failing assert leaves the function at once.
    SurfaceRelease(sheet);
    ASSERT_GE(*px, 0) << "piece " << piece;
  }
  void Shoot(int piece) {
    int x, y;
    ASSERT_NO_FATAL_FAILURE(PointOn(piece, &x, &y));
    ASSERT_EQ(ScarecrowTryHit(x, y), 1) << "piece " << piece;
    // The return value of 1 only says that some piece was hit; the state shows that it was this
    // one.
    ASSERT_EQ(Scarecrow.pieces[piece].state, PieceState::kOff);
  }
  static int Rising() {
    int n = 0;
    for (const BalloonsState& b : Balloons) n += b.phase == BalloonPhase::kRising;
    return n;
  }
  static int Flying() {
    int n = 0;
    for (const ChickenState& c : Chickens) n += c.phase == ChickenPhase::kFlying;
    return n;
  }
};

TEST_F(ScarecrowTest, UndressedInOrderTheHeadTakesTheHatAndBalloonsRise) {
  for (int piece = 0; piece <= kScarecrowHead; ++piece) ASSERT_NO_FATAL_FAILURE(Shoot(piece));
  // Nobody aimed at the hat: it goes with the head.
  EXPECT_EQ(Scarecrow.pieces[kScarecrowHat].state, PieceState::kOff);
  // The run from 5 to 30 makes 105, and the 100 for the kept order brings it to 205.
  EXPECT_EQ(Score, 5 + 10 + 15 + 20 + 25 + 30 + 100);
  EXPECT_EQ(Rising(), 23);
  EXPECT_EQ(Flying(), 0);
}

TEST_F(ScarecrowTest, TheHatFirstBreaksTheOrderAndTheLastPieceCallsAChickenWave) {
  ASSERT_NO_FATAL_FAILURE(Shoot(kScarecrowHat));
  EXPECT_EQ(Score, 50);
  for (int piece = 0; piece <= kScarecrowHead; ++piece) ASSERT_NO_FATAL_FAILURE(Shoot(piece));
  // The pieces pay the same 105 as in order, but the extra 100 is missing: 155 with the hat's 50.
  EXPECT_EQ(Score, 50 + 5 + 10 + 15 + 20 + 25 + 30);
  EXPECT_EQ(Rising(), 0);
  EXPECT_GE(Flying(), 10);
  EXPECT_LE(Flying(), 15);
}

TEST_F(ScarecrowTest, TheCrossAndTransparentPixelsLetTheShotPass) {
  // The middle of the cross's beam, left of every piece, and far off.
  for (int y = 0; y < ScreenHeight; y += 4) EXPECT_EQ(ScarecrowTryHit(5, y), 0);
  const int crossX = int(Scarecrow.x - LayerScrollX[2]);
  EXPECT_EQ(ScarecrowTryHit(crossX + 47, Scarecrow.y + 47), 0);
  EXPECT_EQ(Score, 0);
}

TEST_F(ScarecrowTest, AShotOffHatJumpsHangsAndDriftsWhileItsPopupLivesNinetyUpdates) {
  ASSERT_NO_FATAL_FAILURE(Shoot(kScarecrowHat));
  ScarecrowPieceState& hat = Scarecrow.pieces[kScarecrowHat];
  const double startY = hat.y, startX = hat.x;
  std::vector<double> ys;
  for (int i = 0; i < 10; ++i) {
    ScarecrowUpdate();
    ys.push_back(hat.y);
  }
  // Six updates up (5 px while its clock is below 5, then 2 px), two still.
  EXPECT_DOUBLE_EQ(ys[5], startY - 10 - 8);
  EXPECT_DOUBLE_EQ(ys[7], ys[5]);
  EXPECT_GT(ys[9], ys[7]);
  EXPECT_DOUBLE_EQ(hat.x, startX + 10);
  // Counts on from the ten updates already run. The popup ages by 2 an update, so it reaches 180
  // at the 90th.
  int updates = 10;
  while (hat.popup.popupAge < 180) {
    ScarecrowUpdate();
    ++updates;
  }
  EXPECT_EQ(updates, 90);
  EXPECT_EQ(hat.visible, 0);  // long fallen below the cross
}

TEST_F(ScarecrowTest, PumpkinRainFallsOffTheScreenAndClears) {
  PumpkinRainStart(25);
  int falling = 0;
  for (const ScarecrowPieceState& r : PumpkinRain) falling += r.state == PieceState::kOn;
  EXPECT_EQ(falling, kPumpkinRainCount);
  for (int i = 0; i < 200; ++i) PumpkinRainUpdate();
  for (const ScarecrowPieceState& r : PumpkinRain) EXPECT_EQ(r.state, PieceState::kGone);
  PumpkinRainStart(3);
  // No update runs in between, so kGone comes from the clear itself and not from the fall.
  PumpkinRainClear();
  for (const ScarecrowPieceState& r : PumpkinRain) EXPECT_EQ(r.state, PieceState::kGone);
}

}  // namespace
