// The letterbox the 640 × 480 frame is shown in, and the mouse mapped back
// through it, at 1×, 2×, full screen on a 5:4 desktop and odd window sizes.
#include <gtest/gtest.h>

#include "platform/window.h"

namespace {

struct Area {
  int width, height;
  Rect frame;  // where the frame is drawn
};

constexpr Area kAreas[] = {
    {640, 480, {0, 0, 640, 480}},        // 1×
    {1280, 960, {0, 0, 1280, 960}},      // 2×
    {1280, 1024, {0, 32, 1280, 992}},    // full screen, bars above and below
    {1000, 700, {33, 0, 966, 700}},      // odd, bars left and right
    {500, 900, {0, 262, 500, 637}},      // tall and narrow
    {1920, 1080, {240, 0, 1680, 1080}},  // a wide desktop
};

TEST(WindowModeTest, TheFrameKeepsItsShapeCentredAsLargeAsFits) {
  for (const Area& a : kAreas) {
    SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height));
    const Rect r = LetterboxRect(a.width, a.height);
    EXPECT_EQ(r.left, a.frame.left);
    EXPECT_EQ(r.top, a.frame.top);
    EXPECT_EQ(r.right, a.frame.right);
    EXPECT_EQ(r.bottom, a.frame.bottom);
  }
  const Rect none = LetterboxRect(0, 0);
  EXPECT_EQ(none.right - none.left, 0);
}

// The middle of the window pixels (of `size`) that show frame pixel p of `frame`.
int Shows(int p, int size, int frame) {
  const int first = (p * size + frame - 1) / frame, last = ((p + 1) * size + frame - 1) / frame - 1;
  return (first + last) / 2;
}

// A click on the window pixels that show a frame pixel reaches the game at
// that pixel, in every size at least as large as the frame.
TEST(WindowModeTest, APointOnTheScreenReachesTheGameAtTheFramePixelShownThere) {
  const int points[][2] = {{0, 0}, {639, 479}, {320, 240}, {1, 478}, {123, 234}, {400, 300}, {638, 1}};
  for (const Area& a : kAreas) {
    SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height));
    const Rect r = LetterboxRect(a.width, a.height);
    if (r.right - r.left < 640) continue;  // smaller: not every frame pixel is shown
    for (const auto& p : points) {
      const int x = r.left + Shows(p[0], r.right - r.left, 640), y = r.top + Shows(p[1], r.bottom - r.top, 480);
      int gx = -1, gy = -1;
      AreaPointToGame(a.width, a.height, x, y, &gx, &gy);
      EXPECT_EQ(gx, p[0]) << "at window x " << x;
      EXPECT_EQ(gy, p[1]) << "at window y " << y;
    }
  }
}

TEST(WindowModeTest, PointsOnTheBarsOrOutsideStayAtTheFramesEdge) {
  int gx, gy;
  AreaPointToGame(1280, 1024, 640, 5, &gx, &gy);  // the bar above
  EXPECT_EQ(gx, 320);
  EXPECT_EQ(gy, 0);
  AreaPointToGame(1280, 1024, 1279, 1023, &gx, &gy);  // the bar below
  EXPECT_EQ(gx, 639);
  EXPECT_EQ(gy, 479);
  AreaPointToGame(1000, 700, 2, 350, &gx, &gy);  // the bar at the left
  EXPECT_EQ(gx, 0);
  AreaPointToGame(1000, 700, -50, 9000, &gx, &gy);  // a held pointer can report beyond
  EXPECT_EQ(gx, 0);
  EXPECT_EQ(gy, 479);
}

TEST(WindowModeTest, AWindowStartsAtTheLargestWholeMultipleThatFits) {
  const int cases[][3] = {{1280, 1024, 2}, {1920, 1080, 2}, {2560, 1440, 3}, {3840, 2160, 4},
                          {1279, 960, 1},  {640, 480, 1},   {320, 200, 1}};
  for (const auto& c : cases) EXPECT_EQ(WholeScaleFitting(c[0], c[1]), c[2]) << c[0] << "x" << c[1];
}

}  // namespace
