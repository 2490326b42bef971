/*
 * Checks the texts drawn over the game, first as data and then as pixels on the back buffer. A
 * text is spawned from the shared pool or set up by hand, placed, activated and then aged by the
 * pool's update, and an age of -1 means that it is not showing. Name entry edits a text key by key
 * and moves the one shared cursor along with it. The drawing tests probe a single pixel per glyph
 * cell, which turns blinking into a string of '#' and '.'.
 */
#include "common/text_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hunt_frame.h"
#include "common/round_state.h"
#include "gfx/display.h"
#include "tests/gfx/picture_fixtures.h"
#include "tests/support/fixtures.h"

namespace {

class TextObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrameDelta(40);
    TextPoolCreate();
  }
};

TEST_F(TextObjectsTest, CentredBonusTextStartsAtItsHalfWidthLeftOfTheMiddle) {
  TextObject* t = TextSpawn("TRIPLE HIT +5", 320, 240, TextAlign::kCentre);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->length, 13);
  // Alignment counts 30 pixels per character although glyphs step by 26: 13 × 30 = 390, half of it
  // is 195, and 320 - 195 = 125.
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(t->glyphs[i].x, 125 + 26 * i);
    EXPECT_EQ(t->glyphs[i].y, 240);
  }
  EXPECT_EQ(t->glyphs[6].glyphIndex, -1);  // the spaces draw nothing
  EXPECT_EQ(t->glyphs[10].glyphIndex, -1);
  EXPECT_EQ(t->age, -1);  // spawned, not yet shown

  // Right-aligned: the text ends one cell (30) past its last glyph's step.
  TextPlace(t, 550, 100, TextAlign::kRight);
  EXPECT_EQ(t->glyphs[0].x, 550 - 13 * 30);
}

TEST_F(TextObjectsTest, TwentyFirstBonusTextIsNotShown) {
  // The loop takes every slot, so the next spawn returns null and does not push out an older text.
  // After a clear, the first slot is handed out again.
  for (int i = 0; i < kTextPoolSize; ++i) ASSERT_NE(TextSpawnBonus("UNBELIEVABLE +10", -2), nullptr) << i;
  EXPECT_EQ(TextSpawnBonus("TRIPLE HIT +5", -2), nullptr);
  TextPoolClear();
  TextObject* t = TextSpawnBonus("TRIPLE HIT +5", -2);
  ASSERT_EQ(t, &TextPool[0]);
  EXPECT_EQ(t->blink, 1);
  EXPECT_EQ(t->persistent, 0);
  // Unlike TextSpawn, which leaves the age at -1, a bonus text is active at once.
  EXPECT_EQ(t->age, 0);
}

TEST_F(TextObjectsTest, BonusTextLivesAsLongAtAnyFrameRate) {
  struct Case {
    int frameDelta;
    int frames;
  };
  // Both cases last 3600 ms: 90 × 40 and 360 × 10. The rise is scaled in the same way, 2 or 0.5
  // pixels a frame, so both end 180 pixels higher.
  for (Case c : {Case{40, 90}, Case{10, 360}}) {
    SCOPED_TRACE(c.frameDelta);
    SetFrameDelta(c.frameDelta);
    TextPoolClear();
    TextObject* t = TextSpawnBonus("SPIDER HERO +150", -2);
    ASSERT_NE(t, nullptr);
    int frames = 0;
    // The limit keeps a text that never expires from hanging the test.
    while (t->age != -1 && frames < 1000) {
      TextPoolUpdate();
      ++frames;
    }
    // Gone in the frame after its last, having risen 2 pixels per 40 ms.
    EXPECT_EQ(frames, c.frames + 1);
    EXPECT_DOUBLE_EQ(t->glyphs[0].y, 240 - 180);
    EXPECT_DOUBLE_EQ(t->y, 240 - 180);
  }
}

TEST_F(TextObjectsTest, PersistentTextNeverExpires) {
  TextObject* t = TextSpawn("1234", 320, 419, TextAlign::kCentre);
  t->persistent = 1;
  t->blink = 1;
  // A spawned text has age -1, so without this call the check at the end would fail whatever the
  // persistent flag does. The 1000 updates are 40 s, far beyond the 3.6 s of a bonus text.
  TextActivate(t);
  for (int i = 0; i < 1000; ++i) TextPoolUpdate();
  EXPECT_NE(t->age, -1);
}

// The keys are character codes, with 8 for backspace and 13 for the Enter key that ends the entry.
struct TypingCase {
  const char* what;
  std::vector<int> keys;
  std::string name;
};

TEST_F(TextObjectsTest, NameEntryAcceptsLettersAndSpaceUpToEight) {
  // In Latin-1, 0xD7 and 0xF7 are the multiplication and division signs, which lie among the
  // accented letters and must be refused.
  const TypingCase cases[] = {
      {"letters and space", {'J', 'o', ' ', 'K'}, "Jo K"},
      {"digits and punctuation", {'A', '1', '!', '.', '-', 'b'}, "Ab"},
      {"ninth letter", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'}, "abcdefgh"},
      {"backspace on empty", {8, 8, 'Z'}, "Z"},
      {"backspace", {'a', 'b', 8, 'c'}, "ac"},
      {"backspace at eight, then a letter", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 8, 'x'}, "abcdefgx"},
      {"Latin-1 letters", {0xC4, 0xE9, 0xD7, 0xF7}, "\xC4\xE9"},
      {"control characters", {9, 27, 0x7F, 'q'}, "q"},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.what);
    TextObject name;
    TextSet(&name, "");
    TextPlace(&name, 100, 180, TextAlign::kLeft);
    TextAttachCursor(&name, 1);
    for (int k : c.keys) NameEntryChar(&name, k);
    EXPECT_EQ(std::string(name.characters), c.name);
    EXPECT_EQ(name.length, int(c.name.size()));
    // The cursor sits right after the last glyph.
    EXPECT_EQ(TextCursor.glyphs[0].x, 100 + 26 * int(c.name.size()));
    EXPECT_EQ(name.cursorAttached, 1);
    // Enter detaches the cursor and hides it, and the next case attaches it again to its own text.
    NameEntryChar(&name, 13);
    EXPECT_EQ(name.cursorAttached, 0);
    EXPECT_EQ(TextCursor.age, -1);
  }
}

class TextDrawTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    SetAppActive(1);
    SetFrameDelta(40);
    // The sheets must be registered before the load below can find them.
    fixtures::AddHudFontSheets();
    ASSERT_EQ(PicturesLoad(HudFontPictures), 1);
    TextPoolCreate();
  }
  void TearDown() override {
    PicturesRelease(HudFontPictures);
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  // Whether anything was drawn inside the glyph cell at (x, y).
  bool Drawn(double x, double y) {
    // The sentinel fill wipes the previous frame, so a changed pixel can only come from this draw.
    FillBack(kSentinel);
    TextPoolDraw();
    return BackPixel(int(x) + 10, int(y) + 10) != kSentinel;
  }
  static constexpr uint16_t kSentinel = 0x0841;
};

TEST_F(TextDrawTest, BlinkingBonusTextStartsHidden) {
  TextObject* t = TextSpawnBonus("TRIPLE HIT +5", -2);
  ASSERT_NE(t, nullptr);
  std::string shown;
  for (int frame = 1; frame <= 90; ++frame) {
    TextPoolUpdate();
    shown += Drawn(t->glyphs[0].x, t->glyphs[0].y) ? '#' : '.';
  }
  // Hidden for 30 frames, then shown for 30, hidden for 30.
  EXPECT_EQ(shown, std::string(29, '.') + std::string(30, '#') + std::string(30, '.') + "#");
}

// A name shows as it was typed: its accented letters are drawn like the
// others, each from the letters' own sheet.
TEST_F(TextDrawTest, ANameWithAccentedLettersShowsEveryLetter) {
  TextObject* name = &TextPool[0];
  TextSet(name, "");
  TextPlace(name, 100, 180, TextAlign::kLeft);
  for (int key : {int('Z'), int('o'), 0xEB, int(' '), 0xD1, 0xFA, 0xDF}) NameEntryChar(name, key);
  ASSERT_EQ(std::string(name->characters), "Zo\xEB \xD1\xFA\xDF");
  for (int i = 0; i < name->length; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Drawn(100 + 26 * i, 180), name->characters[i] != ' ');
    // Where char is signed, an accented letter is negative and would never reach 0xC0 without the
    // cast.
    if (uint8_t(name->characters[i]) >= 0xC0) EXPECT_EQ(name->glyphs[i].fontClass, kLetterFontClass);
  }
}

TEST_F(TextDrawTest, NameCursorBlinksAtTheEndOfTheName) {
  TextObject* name = &TextPool[0];
  TextSet(name, "Al");
  TextPlace(name, 100, 180, TextAlign::kLeft);
  TextActivate(name);
  TextAttachCursor(name, 1);
  std::string shown;
  for (int frame = 0; frame < 20; ++frame) {
    // The cursor stands after two letters, at 100 + 2 × 26 = 152. Drawing comes before the update
    // here, so all five hidden frames are seen, and each phase lasts 200 ms.
    shown += Drawn(100 + 2 * 26, 180) ? '#' : '.';
    TextCursorUpdate();
  }
  EXPECT_EQ(shown, ".....#####.....#####");
  EXPECT_TRUE(Drawn(100, 180));  // the name itself
}

}  // namespace
