#include "common/target.h"

#include <gtest/gtest.h>

#include "app/score.h"
#include "common/hidden_modes.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "tests/support/fixtures.h"

namespace {

// How often the chance happens per 40 ms at other frame times is measured
// with the other behaviours in tests/app/frame_time_test.cpp.
TEST(ChanceTest, AtFortyMillisecondsItIsRandModNAndALongFrameMakesItCertainOnce) {
  SetFrameDelta(40);
  Srand(1234);
  int expected[64];
  for (int& e : expected) e = Rand() % 10 == 0;
  Srand(1234);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(ChanceOneIn(10), expected[i]) << i;

  // A stall of 400 ms cuts the range of 1 in 10 to 1: the chance is
  // certain, once; one of 4 s too.
  for (int stall : {400, 4000}) {
    SetFrameDelta(stall);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(ChanceOneIn(10), 1) << stall;
  }
  // 100 ms: rand() % 4, the range cut to a whole number.
  SetFrameDelta(100);
  Srand(99);
  for (int& e : expected) e = Rand() % 4 == 0;
  Srand(99);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(ChanceOneIn(10), expected[i]) << i;
}

TEST(AnimationTest, MovesOneFrameAnUpdateAtMostAndTheCycleStartsAgain) {
  SetFrameDelta(200);  // a long frame moves the animation by one frame only
  int frame = 0, frameTime = 0;
  EXPECT_EQ(AnimateFrame(frame, frameTime, 0.66, 19), 0);
  EXPECT_EQ(frame, 1);
  EXPECT_EQ(frameTime, 200);
  EXPECT_EQ(AnimateFrame(frame, frameTime, 0.66, 19), 0);
  EXPECT_EQ(frame, 2);

  SetFrameDelta(40);
  frame = 18;
  frameTime = FrameTimeFor(18, 0.66);
  EXPECT_EQ(frameTime, 1090);
  EXPECT_EQ(AnimateFrame(frame, frameTime, 0.66, 19), 1);
  EXPECT_EQ(frame, 0);
  EXPECT_EQ(frameTime, 0);

  // 0.66 frames per 40 ms: two steps in every three frames.
  int steps = 0;
  for (int i = 0; i < 30; ++i) {
    const int before = frame;
    AnimateFrame(frame, frameTime, 0.66, 1000);
    steps += frame - before;
  }
  EXPECT_EQ(steps, 20);
}

// A 10 × 20 sheet: two cells of 10 × 10, each pixel's raw value naming its
// column and row, with one magenta pixel at (3, 4) of the first cell.
class WorldBlitTest : public DisplayFixture {
 protected:
  static constexpr uint16_t kMagenta = 0xF81F;
  static constexpr uint16_t kSentinel = 0x0841;

  void SetUp() override {
    DisplayFixture::SetUp();
    sheet_ = SurfaceCreate(10, 20);
    ASSERT_NE(sheet_, nullptr);
    LockedSurface l;
    ASSERT_EQ(SurfaceLock(sheet_, &l), Result::kOk);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 10; ++x) l.pixels[y * (l.pitch / 2) + x] = Pixel(x, y);
    l.pixels[4 * (l.pitch / 2) + 3] = kMagenta;
    SurfaceUnlock(sheet_);
    SetSheetColorKey(sheet_, ColorKey);
    FillBack(kSentinel);
    SetAppActive(1);
    BackdropSetScroll(100);  // layer 0 shows world x 100 at the left edge
    for (int& k : LayerShakeY) k = 0;
  }
  void TearDown() override {
    SurfaceRelease(sheet_);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  static uint16_t Pixel(int x, int y) { return uint16_t(((y + 1) << 6) | (x + 1)); }

  Surface* sheet_ = nullptr;
};

TEST_F(WorldBlitTest, AnObjectHalfPastTheLeftEdgeIsDrawnFromTheMiddleOfItsCell) {
  ASSERT_EQ(WorldBlit({sheet_, 10, 10}, 0, 0, 96.0, 50.0, 0), Result::kOk);
  EXPECT_EQ(BackPixel(0, 50), Pixel(4, 0));
  EXPECT_EQ(BackPixel(5, 59), Pixel(9, 9));
  EXPECT_EQ(BackPixel(6, 50), kSentinel);
}

TEST_F(WorldBlitTest, AnObjectPastTheRightEdgeIsCutAtTheEdge) {
  ASSERT_EQ(WorldBlit({sheet_, 10, 10}, 1, 0, 100.0 + 636, 20.0, 0), Result::kOk);
  EXPECT_EQ(BackPixel(636, 20), Pixel(0, 10));
  EXPECT_EQ(BackPixel(639, 29), Pixel(3, 19));
}

TEST_F(WorldBlitTest, TheTopAndTheShakenBottomAreCut) {
  ASSERT_EQ(WorldBlit({sheet_, 10, 10}, 0, 0, 200.0, -3.0, 0), Result::kOk);
  EXPECT_EQ(BackPixel(100, 0), Pixel(0, 3));
  EXPECT_EQ(BackPixel(100, 6), Pixel(0, 9));
  EXPECT_EQ(BackPixel(100, 7), kSentinel);

  LayerShakeY[0] = 2;
  ASSERT_EQ(WorldBlit({sheet_, 10, 10}, 1, 0, 300.0, 470.0, 0), Result::kOk);
  EXPECT_EQ(BackPixel(200, 472), Pixel(0, 10));  // moved down by the shake
  EXPECT_EQ(BackPixel(200, 479), Pixel(0, 17));  // and cut at the bottom
}

TEST_F(WorldBlitTest, AnObjectWhollyOffScreenDrawsNothingAndFails) {
  EXPECT_NE(WorldBlit({sheet_, 10, 10}, 0, 0, 80.0, 50.0, 0), Result::kOk);
  EXPECT_NE(WorldBlit({sheet_, 10, 10}, 0, 0, 100.0 + 640, 50.0, 0), Result::kOk);
  EXPECT_NE(WorldBlit({sheet_, 10, 10}, 0, 0, 200.0, 480.0, 0), Result::kOk);
  EXPECT_NE(WorldBlit({sheet_, 10, 10}, 0, 0, 200.0, -10.0, 0), Result::kOk);
}

TEST_F(WorldBlitTest, TheHitTestReadsTheFirstCellWithExclusiveRightAndBottomEdges) {
  const SheetCells cells = {sheet_, 10, 10};
  // The object stands at world (150, 60) of layer 0: screen (50, 60).
  struct Case {
    int px, py;
    int hit;
  };
  const Case cases[] = {
      {50, 60, 1},               // left and top edge: inside
      {59, 69, 1}, {60, 60, 0},  // right edge: outside
      {50, 70, 0},               // bottom edge: outside
      {49, 60, 0}, {53, 64, 0},  // the magenta pixel
      {54, 64, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(PixelHit(cells, 0, 150.0, 60.0, 0, c.px, c.py), c.hit) << c.px << "," << c.py;
  // Column 1 of 5-pixel cells reads the sheet from x = 5 on.
  EXPECT_EQ(PixelHit({sheet_, 5, 10}, 1, 150.0, 60.0, 0, 50, 60), 1);
  EXPECT_EQ(PixelHit({sheet_, 5, 10}, 1, 150.0, 60.0, 0, 55, 60), 0);
  EXPECT_EQ(PixelHit({nullptr, 10, 10}, 0, 150.0, 60.0, 0, 50, 60), 0);
}

TEST(PopupTest, DigitsRiseOverThePlaceOfTheHitAsTheWorldScrolls) {
  ScorePopup p;
  PopupStart(p, 400, 200, 25, 2);
  EXPECT_EQ(p.digits[0].glyphIndex, 2);
  EXPECT_EQ(p.digits[1].glyphIndex, 5);
  EXPECT_EQ(p.digits[1].x, 420);
  EXPECT_EQ(p.digits[0].fontClass, 1);

  BackdropSetScroll(100);
  SetFrameDelta(80);
  PopupUpdate(p, 2, 100);
  EXPECT_DOUBLE_EQ(p.digits[0].x, 400 - 140);
  EXPECT_DOUBLE_EQ(p.digits[1].x, 400 - 140 + 20);
  EXPECT_DOUBLE_EQ(p.digits[1].y, 198);
  EXPECT_EQ(p.popupAge, 1);

  PopupStart(p, 0, 0, 5, 2);
  EXPECT_EQ(p.digits[0].glyphIndex, 0);  // a leading zero, not drawn
  EXPECT_EQ(p.digits[1].glyphIndex, 5);
  PopupStart(p, 0, 0, 150, 3);
  EXPECT_EQ(p.digits[0].glyphIndex, 1);
  EXPECT_EQ(p.digits[1].glyphIndex, 5);
  EXPECT_EQ(p.digits[2].glyphIndex, 0);

  p.popupAge = 99;
  PopupUpdate(p, 2, 100);
  PopupUpdate(p, 2, 100);
  EXPECT_EQ(p.popupAge, 100) << "a popup stops at the end of its life";
}

TEST(ScoreHitTest, ScoresChecksTheCombinationAndStartsThePopup) {
  ScoreResetRound();
  ComboTally = ComboPattern;
  ScoreSet(ComboTargetScore - 10);
  ScorePopup p;
  ScoreHit(p, 40, 50, 10, 2);
  EXPECT_EQ(Score, ComboTargetScore);
  EXPECT_EQ(ComboMode, 1);
  EXPECT_EQ(p.popupAge, 0);
  EXPECT_EQ(p.digits[0].glyphIndex, 1);
  EXPECT_EQ(p.digits[0].y, 50);
}

TEST(SoundPanTest, CentreSoundsInTheMiddleAndAWholeScrollRangeAwayAtTheSide) {
  BackdropSetScroll(500);
  struct Case {
    double x;
    int layer;
    int pan;
  };
  const Case cases[] = {
      {500 + 320, 0, 0},
      {500 + 320 + 640, 0, 5000},
      {500 * 1.8 + 320 - 1280 * 1.8, 4, -10000},
      {500 * 1.8 + 320 + 5000, 4, 10000},  // clamped
      {-4000, 2, -10000},
  };
  for (const Case& c : cases) EXPECT_EQ(SoundPan(c.x, c.layer), c.pan) << c.x;
}

}  // namespace
