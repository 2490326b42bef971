/*
 * Turns the frame's length and a layer's scroll and shake into chances, animation steps, clipped
 * blits, pixel tests, score popups and sound pans. No state is kept here: callers own the frame
 * counters and popup records, while FrameDelta, LayerScrollX and LayerShakeY are read as globals.
 * ScoreHit changes the score and starts a popup, which PopupUpdate then moves and ages and
 * PopupDraw shows until its life runs out.
 */
#include "common/target.h"

#include <cstdint>

#include "common/hidden_modes.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"

int ChanceOneIn(int n) {
  if (n < 1) n = 1;
  if (FrameDelta >= 40) {
    // The range shrinks with the frame's length: at 40 ms it is rand() % n,
    // from 20 × n ms on it is 1 and the event comes every frame.
    const int range = int(int64_t(n) * 40 / FrameDelta);
    return Rand() % (range < 1 ? 1 : range) == 0 ? 1 : 0;
  }
  // A shorter frame would truncate a range above n and so come too often;
  // it takes the 40 ms chance (of rand()'s 32768 values 32767 / n + 1 are
  // multiples of n) times FrameDelta / 40 instead, below 1, drawn from 30
  // bits so that even the rarest chance of the shortest frame keeps its size.
  const double chance = (32767 / n + 1) / 32768.0 * FrameDelta / 40;
  // Two 15-bit draws make one number below 2^30. For n = 100 and a 10 ms frame the chance is 328 /
  // 32768 × 10 / 40, about 0.0025.
  const uint32_t wide = uint32_t(Rand()) << 15 | uint32_t(Rand());
  return wide < chance * double(1u << 30) ? 1 : 0;
}

int AnimateFrame(int& frame, int& frameTime, double rate, int cycle) {
  frameTime += FrameDelta;
  if (FrameLags(frame, frameTime, rate)) frame += 1;
  // Clearing both counters together keeps them in step; time left over from the old cycle is
  // dropped.
  if (frame >= cycle) {
    frame = 0;
    frameTime = 0;
    return 1;
  }
  return 0;
}

// Inverts the rule of AnimateFrame: frame 6 at rate 0.5 belongs to 480 ms.
int FrameTimeFor(int frame, double rate) { return int(frame / rate * 40); }

Result WorldBlit(const SheetCells& cells, int cell, int column, double x, double y, int layer, RightEdge edge,
                 BottomEdge bottom) {
  return WorldBlitTo(DisplayBackBuffer(), cells, cell, column, x, y, layer, edge, bottom);
}

Result WorldBlitTo(Surface* target, const SheetCells& cells, int cell, int column, double x, double y, int layer,
                   RightEdge edge, BottomEdge bottom) {
  if (!cells.sheet) return Result::kInvalidParams;
  const int w = cells.w;
  const int h = cells.h;
  const int X = int(x);
  const int Y = int(y);
  const double scroll = LayerScrollX[layer];
  const int S = int(scroll);
  const int k = LayerShakeY[layer];
  const int c = column * w;

  Rect src;
  // An object partly past the left edge loses its first columns and is drawn at screen x 0: X =
  // 100 with S = 130 skips 30.
  src.left = c + (X <= S ? S - X : 0);
  if (edge == RightEdge::kObjectX)
    src.right = (x + w <= S + ScreenWidth) ? c + w : c + int(scroll + ScreenWidth - X);
  else
    src.right = (X + w <= scroll + ScreenWidth) ? c + w : c + S + ScreenWidth - X;
  src.top = cell * h + (Y < 0 ? -Y : 0);
  // Rows pushed past the bottom are cut, shake included: on a 480-row screen Y = 400, h = 100 and
  // k = 4 lose 24.
  const int below = bottom == BottomEdge::kShake ? k : Y + h + k - ScreenHeight;
  src.bottom = (cell + 1) * h - (below > 0 ? below : 0);
  const int dstX = X < S ? 0 : X - S;
  const int dstY = Y < 0 ? 0 : Y + k;
  // Wholly off screen: the rectangle is empty or inverted and draws nothing.
  if (src.left >= src.right || src.top >= src.bottom) return Result::kInvalidRect;
  return BlitWithRetry(target, dstX, dstY, cells.sheet, src);
}

// Maps the screen point back into the sheet, column offset included, and checks the cell's bounds
// first so that a neighbouring cell can't answer.
int PixelHit(const SheetCells& cells, int column, double x, double y, int layer, int px, int py, int cell) {
  if (!cells.sheet) return 0;
  const int c = column * cells.w;
  const int rx = int(ScreenToWorldX(px, layer) - x + c);
  const int ry = int(py - y);
  if (rx < c || rx >= c + cells.w || ry < 0 || ry >= cells.h) return 0;
  return SheetPixelIsOpaque(cells.sheet, rx, ry + cell * cells.h);
}

void PopupStart(ScorePopup& popup, int x, int y, int points, int digits) {
  const int sign = points < 0 ? 1 : 0;
  if (digits < 1) digits = 1;
  // The minus uses one of the three records, so negative points have room for two digits at most.
  if (digits > kPopupDigits - sign) digits = kPopupDigits - sign;
  const int magnitude = points < 0 ? -points : points;
  popup.popupX = x;
  popup.popupY = y;
  popup.popupAge = 0;
  popup.count = sign + digits;
  for (int i = 0; i < popup.count; ++i) {
    TextGlyph& g = popup.digits[i];
    g = TextGlyph{};
    // This is still a world x; PopupUpdate replaces it with a screen x, so it has to run before
    // the first PopupDraw.
    g.x = x + 20 * i;
    g.y = y;
  }
  if (sign) {
    popup.digits[0].glyphIndex = kMinusGlyph;
    popup.digits[0].fontClass = kMinusFontClass;
  }
  int divisor = 1;
  for (int i = 1; i < digits; ++i) divisor *= 10;
  for (int i = 0; i < digits; ++i) {
    TextGlyph& g = popup.digits[sign + i];
    // The first digit is not reduced modulo 10, so the points must fit in `digits` places: 25 with
    // two gives 2, then 5.
    g.glyphIndex = i == 0 ? magnitude / divisor : (magnitude / divisor) % 10;
    g.fontClass = kDigitFontClass;
    divisor /= 10;
  }
}

// The popup shows the full points even where the score stops at 0.
void ScoreHit(ScorePopup& popup, int x, int y, int points, int digits, int rules) {
  if (rules & kScoreNotBelowZero)
    ScoreAddNotBelowZero(points);
  else
    ScoreAdd(points);
  if (rules & kScoreComboCheck) ComboCheck();
  PopupStart(popup, x, y, points, digits);
}

void PopupUpdate(ScorePopup& popup, int layer, int life, double rise) {
  if (popup.popupAge < 0 || popup.popupAge >= life) return;
  for (int i = 0; i < popup.count; ++i) {
    TextGlyph& g = popup.digits[i];
    // x is worked out afresh from the world position, while y accumulates the rise. The age counts
    // updates, so `life` is in frames although the rise follows time.
    g.x = popup.popupX - LayerScrollX[layer] + 20 * i;
    g.y -= rise * FrameDelta / 40;
  }
  ++popup.popupAge;
}

void PopupDraw(const ScorePopup& popup, int life) {
  if (popup.popupAge < 0 || popup.popupAge >= life) return;
  bool leading = true;
  for (int i = 0; i < popup.count; ++i) {
    const TextGlyph& g = popup.digits[i];
    // Leading zeros are left out; the last digit always shows.
    const bool digit = g.fontClass == kDigitFontClass;
    // Skipped zeros keep their place: 5 with three digits appears at the third position. A minus
    // does not end the leading run.
    if (leading && digit && g.glyphIndex <= 0 && i < popup.count - 1) continue;
    if (digit) leading = false;
    DrawGlyph(g);
  }
}

// With layer 0 scrolled to 0 on a 640-pixel screen, x = 960 gives 10000 × 640 / 1280 = 5000.
int SoundPan(double x, int layer) {
  int pan = int(10000 * (x - (ScreenWidth / 2 + LayerScrollX[layer])) / (kScrollLimit * LayerFactor[layer]));
  if (pan < -10000) pan = -10000;
  if (pan > 10000) pan = 10000;
  return pan;
}
