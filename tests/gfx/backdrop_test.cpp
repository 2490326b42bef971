// The world layers: the three pieces each layer is drawn in at any scroll
// position, the shake, the hit test against the layer pictures, scrolling by
// keys and mouse, and the shake's timing.
#include "gfx/backdrop.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/window.h"
#include "tests/gfx/picture_fixtures.h"
#include "tests/support/fixtures.h"

namespace {

constexpr uint16_t kSentinel = 0x0841;

class BackdropTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    SetAppActive(1);
    BackdropCreate();
    std::fill(LayerShakeY, LayerShakeY + LAYER_COUNT, 0);
    BackdropSetScroll(kScrollStart);
  }
  void TearDown() override {
    for (int L = 0; L < LAYER_COUNT; ++L) PicturesRelease(BackdropPictures[L]);
    std::fill(LayerShakeY, LayerShakeY + LAYER_COUNT, 0);
    InputSetKey(kKeyLeft, false);
    InputSetKey(kKeyRight, false);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  std::vector<uint16_t> Back() {
    LockedSurface l;
    std::vector<uint16_t> pixels(size_t(ScreenWidth) * ScreenHeight, 0);
    if (SurfaceLock(DisplayBackBuffer(), &l) != Result::kOk) return pixels;
    for (int y = 0; y < ScreenHeight; ++y)
      std::copy_n(l.pixels + y * (l.pitch / 2), ScreenWidth, &pixels[size_t(y) * ScreenWidth]);
    SurfaceUnlock(DisplayBackBuffer());
    return pixels;
  }
};

// What a bitmap layer should show at a screen point: the strip first image,
// second image, first image again, moved down by the shake and cut k rows
// short at its bottom.
uint16_t ExpectedPixel(int L, int sx, int sy) {
  const BackdropLayerPictures& p = kBackdropLayers[L];
  const int k = LayerShakeY[L];
  const int row = sy - p.y - k;
  const int wx = int(LayerScrollX[L]) + sx;
  int image = 0, col = wx, h = p.h1;
  if (wx >= p.w1 && wx < p.w1 + p.w2) {
    image = 1;
    col = wx - p.w1;
    h = p.h2;
  } else if (wx >= p.w1 + p.w2) {
    col = wx - p.w1 - p.w2;
  }
  if (row < 0 || row >= h - k) return kSentinel;
  const ColorRef c = fixtures::LayerBitmapPixel(image, col, row, h);
  return c == fixtures::kMagenta ? kSentinel : ColorToPixel(c);
}

struct DrawCase {
  int layer;
  double scrollX;
  int shake;
};

class BackdropDrawTest : public BackdropTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(BackdropDrawTest, ShowsTheStripCutToTheScreen) {
  const DrawCase c = GetParam();
  fixtures::AddBackdropPictures();
  ASSERT_EQ(PicturesLoad(BackdropPictures[c.layer]), 1);
  BackdropSetScroll(c.scrollX);
  LayerShakeY[c.layer] = c.shake;
  FillBack(kSentinel);
  BackdropDraw(c.layer, DisplayBackBuffer());
  const std::vector<uint16_t> back = Back();
  int wrong = 0;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      const uint16_t want = ExpectedPixel(c.layer, x, y);
      const uint16_t got = back[size_t(y) * ScreenWidth + x];
      if (got != want && wrong++ < 5) ADD_FAILURE() << "at " << x << "," << y << " got " << got << " want " << want;
    }
  EXPECT_EQ(wrong, 0);
}

// Scroll 0 shows only first images, 1280 the end of the second image and (for
// layers 1 … 4) the first again; 555.5 a middle value; layer 3 at 1250 skips
// its first piece and its second image is already off the screen.
INSTANTIATE_TEST_SUITE_P(Pieces, BackdropDrawTest,
                         testing::Values(DrawCase{1, 0, 0}, DrawCase{1, 1280, 0}, DrawCase{1, 555.5, 0},
                                         DrawCase{1, 900, 1}, DrawCase{3, 0, 0}, DrawCase{3, 1280, 0},
                                         DrawCase{3, 555.5, 3}, DrawCase{3, 1250, 0}, DrawCase{3, 1100, 0},
                                         DrawCase{4, 0, 4}, DrawCase{4, 1280, 4}, DrawCase{4, 555.5, 0},
                                         DrawCase{4, 1000, 0}));

bool IsNear(uint16_t pixel, ColorRef want) {
  const ColorRef c = PixelToColor(pixel);
  return std::abs(RedOf(c) - RedOf(want)) < 20 && std::abs(GreenOf(c) - GreenOf(want)) < 20 &&
         std::abs(BlueOf(c) - BlueOf(want)) < 20;
}

TEST_F(BackdropTest, JpegLayersKeepTheirMagentaTransparentAndJoinTheirImages) {
  fixtures::AddBackdropPictures();
  ASSERT_EQ(PicturesLoad(BackdropPictures[0]), 1);
  ASSERT_EQ(PicturesLoad(BackdropPictures[2]), 1);
  // Layer 0 at 1280 ends exactly at the right edge of its second image.
  BackdropSetScroll(1280);
  FillBack(kSentinel);
  BackdropDraw(0, DisplayBackBuffer());
  const int row = kBackdropLayers[0].y + 20;
  EXPECT_TRUE(IsNear(BackPixel(519, row), fixtures::kJpegFirst));
  EXPECT_TRUE(IsNear(BackPixel(520, row), fixtures::kJpegSecond));
  EXPECT_TRUE(IsNear(BackPixel(639, row), fixtures::kJpegSecond));
  EXPECT_EQ(BackPixel(300, kBackdropLayers[0].y + 3), kSentinel) << "magenta rows are transparent";
  // Layer 2 at 1280 (S = 1792): 8 columns of the first image, the 120 of
  // the second, then the first again.
  FillBack(kSentinel);
  BackdropDraw(2, DisplayBackBuffer());
  const int row2 = kBackdropLayers[2].y + 20;
  EXPECT_TRUE(IsNear(BackPixel(7, row2), fixtures::kJpegFirst));
  EXPECT_EQ(BackPixel(8, row2), ColorToPixel(fixtures::LayerBitmapPixel(1, 0, 20, 280)));
  EXPECT_EQ(BackPixel(127, row2), ColorToPixel(fixtures::LayerBitmapPixel(1, 119, 20, 280)));
  EXPECT_TRUE(IsNear(BackPixel(128, row2), fixtures::kJpegFirst));
  EXPECT_EQ(BackPixel(300, kBackdropLayers[2].y + 3), kSentinel);
}

TEST_F(BackdropTest, DrawsNothingWhileInactive) {
  fixtures::AddBackdropPictures();
  ASSERT_EQ(PicturesLoad(BackdropPictures[4]), 1);
  SetAppActive(0);
  FillBack(kSentinel);
  BackdropDraw(4, DisplayBackBuffer());
  EXPECT_EQ(BackPixel(100, 450), kSentinel);
}

// Row 1 of a bitmap layer is magenta in even 8-pixel columns; row 10 is
// opaque throughout.
TEST_F(BackdropTest, HitTestReadsThePictureUnderThePointIgnoringTheShake) {
  fixtures::AddBackdropPictures();
  ASSERT_EQ(PicturesLoad(BackdropPictures[4]), 1);
  ASSERT_EQ(PicturesLoad(BackdropPictures[1]), 1);
  const int top = kBackdropLayers[4].y;
  BackdropSetScroll(0);
  LayerShakeY[4] = 4;
  struct Case {
    int x, y, hit;
  };
  const Case at0[] = {
      {7, top + 1, 0},   // magenta
      {8, top + 1, 1},   // one pixel beside it
      {3, top + 10, 1},  // opaque row
      {3, top - 1, 0},   // above the layer
      {3, top + 89, 1},  // its last row
  };
  for (const Case& c : at0) EXPECT_EQ(BackdropTryHit(c.x, c.y, 4), c.hit) << c.x << "," << c.y;

  // The column where layer 1's second image begins (world x 1200) is tested
  // against the second image: there row 1 is magenta and row 10 opaque,
  // while the first image's last column is opaque in row 1.
  BackdropSetScroll(990);
  const int edge = kBackdropLayers[1].w1 - int(LayerScrollX[1]);
  const int top1 = kBackdropLayers[1].y;
  EXPECT_EQ(BackdropTryHit(edge - 1, top1 + 1, 1), 1);
  EXPECT_EQ(BackdropTryHit(edge, top1 + 1, 1), 0);
  EXPECT_EQ(BackdropTryHit(edge, top1 + 10, 1), 1);

  // Layer 1's second image is only 80 rows high: below it the shot passes.
  BackdropSetScroll(1280);  // S = 1536: second image from screen x 0 to 383
  EXPECT_EQ(BackdropTryHit(20, top1 + 79, 1), 1);
  EXPECT_EQ(BackdropTryHit(20, top1 + 80, 1), 0);
  EXPECT_EQ(BackdropTryHit(400, top1 + 100, 1), 1);  // the first image again
}

// The loader names the missing picture and leaves the decision to its
// caller (the program then ends, as the program's tests show).
TEST_F(BackdropTest, AMissingPictureIsNamedAndNothingOfTheLayerStaysLoaded) {
  fixtures::AddBackdropPictures();
  ResourceHideForTest("BK32", "BITMAP");
  const int boxes = MessageCount();
  const char* failed = nullptr;
  EXPECT_EQ(PicturesLoad(BackdropPictures[3], &failed), 0);
  EXPECT_STREQ(failed, "BK32");
  EXPECT_EQ(MessageCount(), boxes);
  EXPECT_EQ(BackdropFirstImage(3), nullptr);
  EXPECT_EQ(BackdropSecondImage(3), nullptr);
}

struct ScrollCase {
  const char* what;
  bool left, right;
  int mouseX;
  double from, to;
};

class BackdropScrollTest : public BackdropTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(BackdropScrollTest, MovesTheViewAndEveryLayer) {
  const ScrollCase c = GetParam();
  BackdropSetScroll(c.from);
  BackdropSetFrameDelta(10);  // 2.13 pixels
  InputSetKey(kKeyLeft, c.left);
  InputSetKey(kKeyRight, c.right);
  InputSetCursor(c.mouseX, 240);
  BackdropScroll();
  EXPECT_NEAR(ScrollX, c.to, 1e-9) << c.what;
  for (int L = 0; L < LAYER_COUNT; ++L) EXPECT_DOUBLE_EQ(LayerScrollX[L], LayerFactor[L] * ScrollX) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndMouse, BackdropScrollTest,
    testing::Values(ScrollCase{"left key", true, false, 320, 768, 765.87},
                    ScrollCase{"right key", false, true, 320, 768, 770.13},
                    ScrollCase{"left key wins", true, true, 320, 768, 765.87},
                    ScrollCase{"mouse left", false, false, 49, 768, 765.87},
                    ScrollCase{"mouse right", false, false, 591, 768, 770.13},
                    ScrollCase{"mouse at 50 and 590 does not scroll", false, false, 50, 768, 768},
                    ScrollCase{"mouse at 590", false, false, 590, 768, 768},
                    ScrollCase{"left key against the right edge cancel", true, false, 600, 768, 768},
                    ScrollCase{"key and mouse together scroll twice", false, true, 600, 768, 772.26},
                    ScrollCase{"clamped at 0", true, false, 0, 3, 0},
                    ScrollCase{"clamped at 1280", false, true, 639, 1277, 1280}));

TEST_F(BackdropTest, ScrollSpeedFollowsTheFrameTime) {
  const std::pair<int, double> cases[] = {{1, 0.21}, {10, 2.13}, {40, 8.53}, {400, 85.33}};
  for (auto [ms, speed] : cases) {
    BackdropSetFrameDelta(ms);
    EXPECT_NEAR(ScrollSpeed, speed, 1e-9) << ms;
  }
}

TEST_F(BackdropTest, ShakeLastsFromTheShotUntilFifteenMillisecondsHavePassed) {
  uint32_t shotTick = 0;
  BackdropShake(shotTick);
  for (int k : LayerShakeY) EXPECT_EQ(k, 0);
  shotTick = ClockNow();
  BackdropShake(shotTick);
  EXPECT_EQ(std::vector<int>(LayerShakeY, LayerShakeY + LAYER_COUNT), (std::vector<int>{1, 1, 2, 3, 4}));
  ClockAdvance(15);
  BackdropSettle(&shotTick);
  EXPECT_NE(shotTick, 0u);
  EXPECT_EQ(LayerShakeY[4], 4);
  ClockAdvance(1);
  BackdropSettle(&shotTick);
  EXPECT_EQ(shotTick, 0u);
  for (int k : LayerShakeY) EXPECT_EQ(k, 0);
}

}  // namespace
