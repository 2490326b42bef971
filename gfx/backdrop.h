// The world: five horizontal picture strips at fixed heights, layer 0 the
// farthest (sky and far hills) to layer 4 the nearest (the foreground). One
// scroll position drives them all, each layer moving by its own factor, and
// the layers shake for a moment after a shot.
#pragma once

#include <cstdint>

#include "gfx/pictures.h"
#include "platform/display.h"

constexpr int LAYER_COUNT = 5;
// The right-hand scroll limit: layer 0 is 1920 pixels wide, 1920 − 640.
constexpr double kScrollLimit = 1280.0;
// The width of a layer's world: its scroll range plus one screen. Objects
// use it as their right-hand limit.
inline double LayerWorldWidth(int layer);
// Where the view stands at the start of every round.
constexpr double kScrollStart = 768.0;
// The pointer left of this x (and right of ScreenWidth − 50) scrolls the view.
constexpr int kScrollEdgeLeft = 50;
constexpr int kScrollEdgeRight = ScreenWidth - 50;

// The scroll position of the view, 0 to 1280.
extern double ScrollX;
// Pixels ScrollX moves in one frame while scrolling; renewed every frame.
extern double ScrollSpeed;
// How fast each layer moves against the view: near layers faster (parallax).
constexpr double LayerFactor[LAYER_COUNT] = {1.0, 1.2, 1.4, 1.6, 1.8};
// LayerFactor[L] × ScrollX: the world x of layer L at the screen's left edge.
// An object's screen x is its world x minus the LayerScrollX of its layer.
extern double LayerScrollX[LAYER_COUNT];
inline double LayerWorldWidth(int layer) { return kScrollLimit * LayerFactor[layer] + ScreenWidth; }
// The world x of layer L under screen x: the one conversion every hit test
// and every object's place on the screen is made with.
inline double ScreenToWorldX(double screenX, int layer) { return screenX + LayerScrollX[layer]; }
// Vertical shake of each layer shortly after a shot (drawing adds it, hit
// tests ignore it).
extern int LayerShakeY[LAYER_COUNT];

// The pictures of one layer: the first image, then the second beside it, then
// the first again. Every size the drawing uses comes from this table.
struct BackdropLayerPictures {
  const char* first;
  bool firstIsJpeg;
  int w1, h1;
  const char* second;
  bool secondIsJpeg;
  int w2, h2;
  int y;  // screen y of the layer's top edge
};
constexpr BackdropLayerPictures kBackdropLayers[LAYER_COUNT] = {
    {"BK01", true, 1800, 152, "BK02", true, 120, 152, 0},   {"BK11", false, 1200, 160, "BK12", false, 720, 80, 90},
    {"BK21", true, 1800, 280, "BK22", false, 120, 280, 60}, {"BK31", false, 1800, 200, "BK32", false, 120, 200, 280},
    {"BK41", false, 1800, 90, "BK42", false, 760, 90, 390},
};

// One layer as the round sees it.
struct BackdropLayer {
  int layer;
  int y;  // screen y of the layer's top edge
};

// The two pictures of each layer, loaded by the layer's resource group.
extern const PictureList BackdropPictures[LAYER_COUNT];
// Makes the five layer records (at loading, with layer 4's pictures).
void BackdropCreate();
// Program start: the view at its start, still, and no layer shaking.
void BackdropInit();
// The record of a layer (0 … 4).
const BackdropLayer& BackdropLayerOf(int layer);
// The surfaces of a layer's pictures (none before loading and after release).
Surface* BackdropFirstImage(int layer);
Surface* BackdropSecondImage(int layer);

// Puts the view at x (clamped to 0 … 1280) and renews every LayerScrollX.
void BackdropSetScroll(double x);
// ScrollSpeed for a frame of frameDelta milliseconds (2.13 pixels for 10 ms).
void BackdropSetFrameDelta(int frameDelta);
// Scrolls the view by the arrow keys and by the mouse at the left or right
// screen edge, ScrollSpeed each: a key and the mouse at the same edge scroll
// twice as fast, at opposite edges they cancel.
void BackdropScroll();
// The shake, at the start of every round frame: while a shot is recent
// (shotTick > 0) every layer is moved down by its shake offset.
void BackdropShake(uint32_t shotTick);
// At the end of every round frame: 15 ms after the shot the shake ends and
// *shotTick returns to 0.
void BackdropSettle(uint32_t* shotTick);

// Draws the visible part of a layer onto target (the back buffer, or the
// round opening's scratch surface): at most three colour-keyed blits. Nothing
// while the game is inactive; a failed blit ends the layer for this frame.
void BackdropDraw(int layer, Surface* target);
// 1 when the screen point lies on an opaque pixel of the layer (ignoring the
// shake), else 0. Changes nothing.
int BackdropTryHit(int x, int y, int layer);
