#include "gfx/backdrop.h"

#include <algorithm>

#include "gfx/display.h"
#include "gfx/pictures.h"
#include "gfx/sprite_sheet.h"
#include "platform/clock.h"
#include "platform/types.h"
#include "platform/window.h"

double ScrollX = kScrollStart;
double ScrollSpeed = 0.0;
double LayerScrollX[LAYER_COUNT] = {kScrollStart * 1.0, kScrollStart * 1.2, kScrollStart * 1.4, kScrollStart * 1.6,
                                    kScrollStart * 1.8};
int LayerShakeY[LAYER_COUNT] = {0, 0, 0, 0, 0};

namespace {
// Shake offsets of layers 0 … 4 right after a shot: the nearer, the more.
constexpr int kShake[LAYER_COUNT] = {1, 1, 2, 3, 4};
// How long the layers shake after a shot, in milliseconds.
constexpr uint32_t kShakeTime = 15;

Picture LayerPicture(const BackdropLayerPictures& p, bool second) {
  if (second) return {p.second, p.secondIsJpeg ? PictureKind::kJpeg : PictureKind::kBitmap, nullptr, p.w2, p.h2};
  return {p.first, p.firstIsJpeg ? PictureKind::kJpeg : PictureKind::kBitmap, nullptr, p.w1, p.h1};
}
Picture PicturesOf(int layer, bool second) { return LayerPicture(kBackdropLayers[layer], second); }

// Per layer its first and its second image.
Picture pictures[LAYER_COUNT][2] = {
    {PicturesOf(0, false), PicturesOf(0, true)}, {PicturesOf(1, false), PicturesOf(1, true)},
    {PicturesOf(2, false), PicturesOf(2, true)}, {PicturesOf(3, false), PicturesOf(3, true)},
    {PicturesOf(4, false), PicturesOf(4, true)},
};
Surface* FirstImage(int layer) { return pictures[layer][0].surface; }
Surface* SecondImage(int layer) { return pictures[layer][1].surface; }
BackdropLayer layers[LAYER_COUNT] = {{0, kBackdropLayers[0].y},
                                     {1, kBackdropLayers[1].y},
                                     {2, kBackdropLayers[2].y},
                                     {3, kBackdropLayers[3].y},
                                     {4, kBackdropLayers[4].y}};

bool ValidLayer(int layer) { return layer >= 0 && layer < LAYER_COUNT; }

void RenewLayerScroll() {
  for (int L = 0; L < LAYER_COUNT; ++L) LayerScrollX[L] = LayerFactor[L] * ScrollX;
}

void ScrollBy(double dx) {
  ScrollX += dx;
  if (ScrollX < 0) ScrollX = 0;
  if (ScrollX >= kScrollLimit) ScrollX = kScrollLimit;
  RenewLayerScroll();
}

enum class Piece { kDrawn, kSkipped, kEndLayer };

// One piece of a layer under the blit retry rule. Empty pieces (wholly off
// the screen) are not blitted at all.
Piece BlitPiece(Surface* target, int x, int y, Surface* src, const Rect& r) {
  if (r.left >= r.right || r.top >= r.bottom) return Piece::kSkipped;
  const Result res = BlitWithRetry(target, x, y, src, r);
  if (res == Result::kOk) return Piece::kDrawn;
  return res == Result::kLost ? Piece::kEndLayer : Piece::kSkipped;
}
}  // namespace

// The drawing trusts the layer table; a picture of another size shows gaps.
const PictureList BackdropPictures[LAYER_COUNT] = {pictures[0], pictures[1], pictures[2], pictures[3], pictures[4]};

void BackdropCreate() {
  for (int L = 0; L < LAYER_COUNT; ++L) layers[L] = BackdropLayer{L, kBackdropLayers[L].y};
}

void BackdropInit() {
  BackdropSetScroll(kScrollStart);
  ScrollSpeed = 0.0;
  std::fill(LayerShakeY, LayerShakeY + LAYER_COUNT, 0);
}

const BackdropLayer& BackdropLayerOf(int layer) { return layers[ValidLayer(layer) ? layer : 0]; }
Surface* BackdropFirstImage(int layer) { return ValidLayer(layer) ? FirstImage(layer) : nullptr; }
Surface* BackdropSecondImage(int layer) { return ValidLayer(layer) ? SecondImage(layer) : nullptr; }

void BackdropSetScroll(double x) {
  ScrollX = std::clamp(x, 0.0, kScrollLimit);
  RenewLayerScroll();
}

void BackdropSetFrameDelta(int frameDelta) {
  // In 64 bits: the first frame after hours behind the boss key is long.
  ScrollSpeed = double(int64_t(frameDelta) * 128 / 6) * 0.01;
}

void BackdropScroll() {
  // The left key wins over the right key.
  if (KeyHeld(kKeyLeft))
    ScrollBy(-ScrollSpeed);
  else if (KeyHeld(kKeyRight))
    ScrollBy(ScrollSpeed);
  int mx = 0, my = 0;
  PointerPosition(&mx, &my);
  if (mx < kScrollEdgeLeft)
    ScrollBy(-ScrollSpeed);
  else if (mx > kScrollEdgeRight)
    ScrollBy(ScrollSpeed);
}

void BackdropShake(uint32_t shotTick) {
  if (shotTick > 0) std::copy(kShake, kShake + LAYER_COUNT, LayerShakeY);
}

void BackdropSettle(uint32_t* shotTick) {
  if (!shotTick || *shotTick == 0 || ClockNow() - *shotTick <= kShakeTime) return;
  *shotTick = 0;
  std::fill(LayerShakeY, LayerShakeY + LAYER_COUNT, 0);
}

void BackdropDraw(int layer, Surface* target) {
  if (!AppActive || !ValidLayer(layer) || !target) return;
  Surface* first = FirstImage(layer);
  Surface* second = SecondImage(layer);
  if (!first || !second) return;
  const BackdropLayerPictures& p = kBackdropLayers[layer];
  const int S = int(LayerScrollX[layer]);
  const int k = LayerShakeY[layer];
  const int y = layers[layer].y + k;
  const int W = ScreenWidth;

  // The visible strip is first image, second image, first image again, cut to
  // the screen; the shake moves it down by k and cuts k rows off its bottom.
  if (S <= p.w1) {
    // Empty when S = W1; any failed blit of this piece ends the layer.
    Rect r{S, 0, S + std::min(W, p.w1 - S), p.h1 - k};
    Piece piece = BlitPiece(target, 0, y, first, r);
    if (piece == Piece::kEndLayer || (piece == Piece::kSkipped && r.left < r.right)) return;
  }
  if (S >= p.w1 - W) {
    Rect r{std::max(0, S - p.w1), 0, std::min(p.w2, W - p.w1 + S), p.h2 - k};
    if (BlitPiece(target, std::max(0, p.w1 - S), y, second, r) == Piece::kEndLayer) return;
  }
  if (S > p.w1 + p.w2 - W) {
    Rect r{std::max(0, S - p.w1 - p.w2), 0, W - (p.w1 + p.w2 - S), p.h1 - k};
    BlitPiece(target, std::max(0, p.w1 + p.w2 - S), y, first, r);
  }
}

int BackdropTryHit(int px, int py, int layer) {
  if (!ValidLayer(layer)) return 0;
  const BackdropLayerPictures& p = kBackdropLayers[layer];
  const int wx = int(ScreenToWorldX(px, layer));
  const int wy = py - layers[layer].y;
  if (wx < p.w1) {
    if (wy < 0 || wy >= p.h1) return 0;
    return SheetPixelIsOpaque(FirstImage(layer), wx, wy);
  }
  if (wx < p.w1 + p.w2) {
    if (wy < 0 || wy >= p.h2) return 0;
    return SheetPixelIsOpaque(SecondImage(layer), wx - p.w1, wy);
  }
  if (wy < 0 || wy >= p.h1) return 0;
  return SheetPixelIsOpaque(FirstImage(layer), wx - p.w1 - p.w2, wy);
}
