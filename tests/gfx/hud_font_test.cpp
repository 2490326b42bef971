// The HUD font: which sheet and cell a character takes, the time and score
// counters, and glyphs cut at the top and bottom of the screen.
#include "gfx/hud_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/display.h"
#include "platform/display.h"
#include "platform/window.h"
#include "tests/gfx/picture_fixtures.h"
#include "tests/support/fixtures.h"

namespace {

constexpr uint16_t kSentinel = 0x0841;

TEST(FontClassTest, TripleHitBonusText) {
  const std::string text = "TRIPLE HIT +5";
  const std::vector<int> classes = {3, 3, 2, 3, 2, 2, 0, 2, 2, 3, 0, 0, 1};
  ASSERT_EQ(text.size(), classes.size());
  for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(FontClass(text[i]), classes[i]) << "'" << text[i] << "'";
  EXPECT_EQ(GlyphIndex(' '), -1) << "spaces are not drawn";
}

TEST(FontClassTest, EveryRangeMapsToItsSheetAndCell) {
  struct Case {
    int c, fontClass, glyph;
  };
  const Case cases[] = {
      {'!', 0, 0},
      {'"', 0, 1},
      {'#', 0, 2},
      {'$', 0, 2},
      {'+', 0, 9},
      {'/', 0, 13},
      {'0', 1, 0},
      {'9', 1, 9},
      {':', 2, 0},
      {'A', 2, 7},
      {'M', 2, 19},
      {'N', 3, 0},
      {'Z', 3, 12},
      {'[', 3, 7},
      {'a', 3, 13},
      {'g', 3, 19},
      {'h', 4, 0},
      {'z', 4, 18},
      {'{', 5, 19},
      // The Latin-1 letters a name may hold (signed 8-bit values below zero):
      // "À" … "ÿ" by their codes, then "ª", "º", "µ".
      {0xC0, 6, 0},
      {0xC4, 6, 4},
      {0xE9, 6, 41},
      {0xFF, 6, 63},
      {0xAA, 6, 64},
      {0xBA, 6, 65},
      {0xB5, 6, 66},
      // The rest of the upper half is no letter: a negative cell, not drawn.
      {0xA0, 0, -129},
      {0xBF, 0, -98},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontClass(c.c), c.fontClass) << c.c;
    EXPECT_EQ(GlyphIndex(c.c), c.glyph) << c.c;
  }
  EXPECT_EQ(HudDigitOf('-'), 11);
  EXPECT_EQ(HudDigitOf(':'), 10);
  EXPECT_EQ(HudDigitOf('7'), 7);
}

class HudFontTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    SetAppActive(1);
    fixtures::AddHudFontSheets();
    ASSERT_EQ(PicturesLoad(HudFontPictures), 1);
    HudFontCreate();
    FillBack(kSentinel);
  }
  void TearDown() override {
    PicturesRelease(HudFontPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // The pixel a glyph of the fixture font shows at row r of its cell.
  static uint16_t Glyph(int fontClass, int glyph, int row) {
    return ColorToPixel(fixtures::GlyphPixel(fontClass, 10, glyph * 50 + row));
  }
  // The digit drawn in the HUD cell at x (row 5 is the cell's top), or -1.
  int DigitAt(int x) {
    const uint16_t p = BackPixel(x + 10, 5 + 10);
    for (int d = 0; d < 12; ++d)
      if (p == Glyph(kDigitFontClass, d, 10)) return d;
    EXPECT_EQ(p, kSentinel) << "something else drawn at " << x;
    return -1;
  }
};

TEST_F(HudFontTest, TimeShowsMinutesAndSeconds) {
  struct Case {
    int seconds;
    std::vector<int> digits;  // at x = 10, 35, 60, 85
  };
  const Case cases[] = {{59, {0, 10, 5, 9}}, {9, {0, 10, 0, 9}}, {90, {1, 10, 3, 0}}, {0, {0, 10, 0, 0}}};
  for (const Case& c : cases) {
    FillBack(kSentinel);
    HudDrawTime(c.seconds);
    EXPECT_EQ((std::vector<int>{DigitAt(10), DigitAt(35), DigitAt(60), DigitAt(85)}), c.digits) << c.seconds;
  }
}

TEST_F(HudFontTest, ScoreIsRightAlignedWithoutLeadingZeros) {
  struct Case {
    int score;
    std::vector<int> digits;  // at x = 460, 485, 510, 535, 560, 585
  };
  const Case cases[] = {
      {0, {-1, -1, -1, -1, -1, 0}}, {7, {-1, -1, -1, -1, -1, 7}},  {305, {-1, -1, -1, 3, 0, 5}},
      {1234, {-1, -1, 1, 2, 3, 4}}, {9999, {-1, -1, 9, 9, 9, 9}},  {10000, {-1, 1, 0, 0, 0, 0}},
      {123456, {1, 2, 3, 4, 5, 6}}, {-40, {-1, -1, -1, 11, 4, 0}},
  };
  for (const Case& c : cases) {
    FillBack(kSentinel);
    HudDrawScore(c.score);
    std::vector<int> got;
    for (int x = 460; x <= 585; x += 25) got.push_back(DigitAt(x));
    EXPECT_EQ(got, c.digits) << c.score;
  }
}

TEST_F(HudFontTest, GlyphsAreCutAtTheTopAndBottomOfTheScreen) {
  // 'B' is glyph 8 of CHAR2: upper rows one colour, lower rows another.
  TextGlyph g;
  g.fontClass = FontClass('B');
  g.glyphIndex = GlyphIndex('B');
  g.x = 100;
  g.y = -20;
  DrawGlyph(g);
  EXPECT_EQ(BackPixel(110, 0), Glyph(2, 8, 20));
  EXPECT_EQ(BackPixel(110, 4), Glyph(2, 8, 24));
  EXPECT_EQ(BackPixel(110, 5), Glyph(2, 8, 25));
  EXPECT_EQ(BackPixel(110, 29), Glyph(2, 8, 49));
  EXPECT_EQ(BackPixel(110, 30), kSentinel);
  EXPECT_EQ(BackPixel(100, 10), kSentinel) << "magenta columns are transparent";

  g.y = 450;  // only the upper 30 rows fit
  DrawGlyph(g);
  EXPECT_EQ(BackPixel(110, 450), Glyph(2, 8, 0));
  EXPECT_EQ(BackPixel(110, 479), Glyph(2, 8, 29));

  // No cutting at the sides: such a glyph is not drawn at all; nor is a
  // space, a cell beyond its sheet, or anything while the game is inactive.
  FillBack(kSentinel);
  const TextGlyph skipped[] = {
      {-5, 200, 8, 2, 'B'}, {620, 200, 8, 2, 'B'}, {300, 200, -1, 0, ' '}, {300, 200, 19, 5, '{'}};
  for (const TextGlyph& s : skipped) DrawGlyph(s);
  SetAppActive(0);
  DrawGlyph(TextGlyph{300, 100, 8, 2, 'B'});
  for (int x : {0, 10, 25, 310, 630}) {
    EXPECT_EQ(BackPixel(x, 210), kSentinel) << x;
    EXPECT_EQ(BackPixel(x, 110), kSentinel) << x;
  }
}

TEST_F(HudFontTest, AMissingSheetIsNamedAndNoSheetStaysLoaded) {
  PicturesRelease(HudFontPictures);
  ResourceHideForTest("CHAR4", "BITMAP");
  const char* failed = nullptr;
  EXPECT_EQ(PicturesLoad(HudFontPictures, &failed), 0);
  EXPECT_STREQ(failed, "CHAR4");
  for (int c = 0; c < kFontClassCount; ++c) EXPECT_EQ(HudFontSheet(c), nullptr) << c;
}

}  // namespace
