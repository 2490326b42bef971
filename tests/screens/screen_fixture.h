// A display with small solid-colour pictures standing in for the game's
// full-screen pictures, and pixel checks on the back buffer.
#pragma once

#include <gtest/gtest.h>

#include "gfx/display.h"
#include "platform/display.h"
#include "platform/resources.h"
#include "tests/gfx/picture_fixtures.h"
#include "tests/support/fixtures.h"

namespace screens_test {

constexpr ColorRef kRed = Rgb(220, 30, 30);
constexpr ColorRef kGreen = Rgb(30, 200, 30);
constexpr ColorRef kBlue = Rgb(30, 30, 220);
// A raw back-buffer value no picture above decodes to.
constexpr uint16_t kSentinel = 0x0841;

// Which of the test colours (or black) a raw pixel is closest to.
enum Shade { BLACK, RED, GREEN, BLUE, OTHER };
inline Shade ShadeOf(uint16_t pixel) {
  if (pixel == kSentinel) return OTHER;
  ColorRef c = PixelToColor(pixel);
  int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
  if (r < 40 && g < 40 && b < 40) return BLACK;
  if (r > 160 && g < 80 && b < 80) return RED;
  if (g > 160 && r < 80 && b < 80) return GREEN;
  if (b > 160 && r < 80 && g < 80) return BLUE;
  return OTHER;
}

class ScreenFixture : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    SetAppActive(1);
  }
  void TearDown() override {
    SetAppActive(0);
    DisplayFixture::TearDown();
  }
  static void AddPicture(const char* name, int w, int h, ColorRef colour) {
    const fixtures::Bytes jpeg = fixtures::MakeJpeg(w, h, [colour](int, int) { return colour; });
    ResourceAddForTest(name, "JPG", jpeg.data(), jpeg.size());
  }
  Shade At(int x, int y) { return ShadeOf(BackPixel(x, y)); }
  // Number of back-buffer pixels still holding the sentinel.
  int SentinelsLeft() {
    int n = 0;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) n += BackPixel(x, y) == kSentinel;
    return n;
  }
};

}  // namespace screens_test
