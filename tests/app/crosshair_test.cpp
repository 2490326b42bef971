// The crosshair: centred on the mouse, cut at the screen edges, its second
// picture over the title's advert button, and its own recovery from a lost
// surface.
#include "app/crosshair.h"

#include <gtest/gtest.h>

#include "app/states.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/display.h"
#include "platform/window.h"
#include "tests/gfx/picture_fixtures.h"
#include "tests/support/fixtures.h"

namespace {

// Fills the back buffer before each test, so a pixel that still holds it was not drawn on. That
// only works while it differs from the sheet's own colours.
constexpr uint16_t kSentinel = 0x0841;

// Quarters of the first picture as back buffer pixels: 0 upper left, 1 upper right, 2 lower left,
// 3 lower right.
uint16_t Quadrant(int q) { return ColorToPixel(fixtures::kQuadrant[q]); }

class CrosshairTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    SetAppActive(1);
    savedState_ = GameState;
    SetGameState(STATE_HUNT);
    // The sheet has to be registered before PicturesLoad can find it.
    fixtures::AddCrosshairSheet();
    ASSERT_EQ(PicturesLoad(CrosshairPictures), 1);
    CrosshairCreate();
    FillBack(kSentinel);
  }
  // GameState outlives a test, so the state saved in SetUp is put back for whichever test runs
  // next.
  void TearDown() override {
    PicturesRelease(CrosshairPictures);
    SetGameState(savedState_);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  int savedState_ = 0;
};

TEST_F(CrosshairTest, CentredOnTheMouse) {
  CrosshairMove(320, 240);
  CrosshairDraw();
  // The 32 by 32 cell starts 16 pixels up and left of the mouse, at 304, 224. Its column 0 is
  // colour-keyed, so drawing shows from x 305 to 335 and y 224 to 255.
  EXPECT_EQ(BackPixel(305, 225), Quadrant(0));
  EXPECT_EQ(BackPixel(335, 225), Quadrant(1));
  EXPECT_EQ(BackPixel(305, 255), Quadrant(2));
  EXPECT_EQ(BackPixel(335, 255), Quadrant(3));
  EXPECT_EQ(BackPixel(304, 240), kSentinel) << "magenta column";
  EXPECT_EQ(BackPixel(336, 240), kSentinel);
  EXPECT_EQ(BackPixel(320, 256), kSentinel);
}

TEST_F(CrosshairTest, StartsWherePointerIs) {
  InputSetCursor(123, 234);
  CrosshairCreate();
  EXPECT_EQ(Crosshair.x, 123);
  EXPECT_EQ(Crosshair.y, 234);
}

TEST_F(CrosshairTest, TopLeftCornerShowsOnlyTheLowerRightQuarter) {
  CrosshairMove(0, 0);
  CrosshairDraw();
  // The cell spans -16 to 15 both ways, which leaves its columns and rows 16 to 31.
  EXPECT_EQ(BackPixel(0, 0), Quadrant(3));
  EXPECT_EQ(BackPixel(15, 15), Quadrant(3));
  EXPECT_EQ(BackPixel(16, 0), kSentinel);
  EXPECT_EQ(BackPixel(0, 16), kSentinel);
}

TEST_F(CrosshairTest, BottomRightCornerShowsOnlyTheUpperLeftQuarter) {
  // One past the last pixel is still a valid position; the cell then starts at 624, 464.
  CrosshairMove(640, 480);
  CrosshairDraw();
  EXPECT_EQ(BackPixel(625, 464), Quadrant(0));
  EXPECT_EQ(BackPixel(639, 479), Quadrant(0));
  EXPECT_EQ(BackPixel(623, 470), kSentinel);
  EXPECT_EQ(BackPixel(630, 463), kSentinel);
}

TEST_F(CrosshairTest, MouseOutsideTheScreenIsClampedButKeptRaw) {
  CrosshairMove(-30, 900);
  EXPECT_EQ(Crosshair.x, 0);
  EXPECT_EQ(Crosshair.y, 480);
  EXPECT_EQ(Crosshair.rawX, -30);
  EXPECT_EQ(Crosshair.rawY, 900);
  CrosshairDraw();
  EXPECT_EQ(BackPixel(5, 470), Quadrant(1));  // upper right quarter at the bottom left corner
}

TEST_F(CrosshairTest, SecondPictureOnlyOverTheTitlesAdvertButton) {
  struct Case {
    int state, x, y, cell;
  };
  // The button spans 56 to 226 by 28 to 122 with both edges outside, so x 57 and 225 hit while 56
  // and 226 miss.
  const Case cases[] = {
      {STATE_TITLE, 100, 50, 1},  {STATE_TITLE, 57, 29, 1},  {STATE_TITLE, 225, 121, 1},
      {STATE_TITLE, 56, 50, 0},   {STATE_TITLE, 226, 50, 0}, {STATE_TITLE, 100, 28, 0},
      {STATE_TITLE, 100, 122, 0}, {STATE_HUNT, 100, 50, 0},  {STATE_ROUND_OVER, 100, 50, 0},
  };
  for (const Case& c : cases) {
    SetGameState(c.state);
    // The move picks the cell from the current state, so the state is set first.
    CrosshairMove(c.x, c.y);
    EXPECT_EQ(CrosshairCell, c.cell) << c.state << " " << c.x << "," << c.y;
  }
  SetGameState(STATE_TITLE);
  CrosshairMove(100, 50);
  CrosshairDraw();
  EXPECT_EQ(BackPixel(100, 50), ColorToPixel(fixtures::kCellOne));
}

TEST_F(CrosshairTest, NothingDrawnWhileInactive) {
  SetAppActive(0);
  CrosshairMove(320, 240);
  CrosshairDraw();
  EXPECT_EQ(BackPixel(320, 240), kSentinel);
}

// A lost surface brings back the primary surface and the crosshair's own
// sheet (not every sheet); the crosshair shows again in the next frame.
TEST_F(CrosshairTest, LostSurfaceRestoresItsOwnSheet) {
  CrosshairMove(320, 240);
  DisplayLoseAllSurfaces();
  // This draw meets the lost surfaces and restores them; the picture is only expected from the
  // next draw.
  CrosshairDraw();
  EXPECT_FALSE(SurfaceIsLost(DisplayPrimary()));
  EXPECT_FALSE(SurfaceIsLost(CrosshairSheet()));
  EXPECT_EQ(SheetPixel(CrosshairSheet(), 5, 5), PixelToColor(Quadrant(0)));
  FillBack(kSentinel);
  CrosshairDraw();
  EXPECT_EQ(BackPixel(305, 225), Quadrant(0));
  EXPECT_EQ(BackPixel(304, 240), kSentinel) << "still keyed";
}

}  // namespace
