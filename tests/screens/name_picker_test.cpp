// The pad's letter picker: what each button types into a name, and where it
// stands on the screen.
#include "screens/name_picker.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/screens/screen_fixture.h"

namespace {

TextObject Name(const char* text) {
  TextObject name;
  TextSet(&name, text);
  TextPlace(&name, 100, 180, TextAlign::kLeft);
  return name;
}

TEST(NamePickerTest, UpAndDownRunThroughTheLettersAndASpaceRoundAndRound) {
  const TextObject name = Name("");
  NamePickerReset();
  EXPECT_EQ(NamePickerLetter(), 'A');
  EXPECT_EQ(NamePickerPress(PadButton::kUp, name), 0);
  EXPECT_EQ(NamePickerLetter(), ' ');
  EXPECT_EQ(NamePickerPress(PadButton::kUp, name), 0);
  EXPECT_EQ(NamePickerLetter(), 'Z');
  std::string seen;
  for (int i = 0; i < 27; ++i) {
    NamePickerPress(PadButton::kDown, name);
    seen += NamePickerLetter();
  }
  EXPECT_EQ(seen, " ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  NamePickerReset();
  EXPECT_EQ(NamePickerLetter(), 'A');
}

TEST(NamePickerTest, WhatEachButtonTypes) {
  const struct {
    PadButton button;
    const char* name;
    int typed;
  } cases[] = {
      {PadButton::kA, "", 'C'},        {PadButton::kRight, "ANNA", 'C'},
      {PadButton::kA, "EIGHTLET", 0},  // the name holds no more
      {PadButton::kB, "ANNA", 8},      {PadButton::kLeft, "ANNA", 8},
      {PadButton::kB, "", 0},  // nothing to take back
      {PadButton::kStart, "ANNA", 13}, {PadButton::kStart, "", 13},
      {PadButton::kUp, "ANNA", 0},     {PadButton::kDown, "ANNA", 0},
  };
  for (const auto& c : cases) {
    NamePickerReset();
    const TextObject name = Name("");
    NamePickerPress(PadButton::kDown, name);
    NamePickerPress(PadButton::kDown, name);  // C
    EXPECT_EQ(NamePickerPress(c.button, Name(c.name)), c.typed) << int(c.button) << " on '" << c.name << "'";
  }
}

using NamePickerDrawTest = screens_test::ScreenFixture;

TEST_F(NamePickerDrawTest, ItStandsWhereTheNextLetterGoes) {
  FillBack(screens_test::kSentinel);
  NamePickerReset();
  const TextObject name = Name("AB");
  NamePickerDraw(name);
  // The next letter's cell: x 152 … 181, y 180 … 229; the box reaches 5
  // pixels to the sides and 14 above and below, framed around the cell.
  const uint16_t panel = ColorToPixel(Rgb(43, 26, 16)), cream = ColorToPixel(Rgb(255, 224, 122));
  EXPECT_EQ(BackPixel(148, 167), panel);
  EXPECT_EQ(BackPixel(148, 178), cream);
  EXPECT_EQ(BackPixel(148, 231), cream);
  EXPECT_EQ(BackPixel(186, 243), panel);
  EXPECT_EQ(BackPixel(146, 200), screens_test::kSentinel);
  EXPECT_EQ(BackPixel(187, 200), screens_test::kSentinel);
  EXPECT_EQ(BackPixel(160, 165), screens_test::kSentinel);
  // The arrows above and below the cell.
  EXPECT_EQ(BackPixel(167, 172), cream);
  EXPECT_EQ(BackPixel(167, 236), cream);
}

}  // namespace
