// What every target and set piece of the landscape shares: chances and
// animation scaled by the frame time, the clipped blit of a sheet cell at a
// world position, the pixel-exact hit test against a sheet's first cell, the
// rising score popup of a hit, and the pan of a sound by its place.
//
// An object lives in one world layer: its x is a world x of that layer (screen
// x = x - LayerScrollX[layer]), its y a screen y.
#pragma once

#include "common/round_state.h"
#include "gfx/hud_font.h"
#include "platform/display.h"

// A chance of 1 in n per 40 ms, drawn once per frame: 1 when it happens in
// this frame, never more. From 40 ms frames up it is rand() % m == 0 with
// m = n × 40 / FrameDelta (at least 1), so a frame longer than 20 × n ms
// makes it certain; shorter frames keep its chance per 40 ms of play.
int ChanceOneIn(int n);

// The frame animation rule: frameTime grows by FrameDelta and frame grows by
// one when it lags behind frameTime * rate / 40 (rate in frames per 40 ms),
// never by more than one in an update; reaching `cycle` starts the cycle
// again at 0. Returns 1 when the cycle wrapped in this update.
int AnimateFrame(int& frame, int& frameTime, double rate, int cycle);
// The frameTime that belongs to a frame, for an animation started at it.
int FrameTimeFor(int frame, double rate);

// One cell size of a sheet whose cells are stacked vertically; a mirrored
// variant lies in a second column (column 1).
struct SheetCells {
  Surface* sheet;
  int w;
  int h;
};

// How the right screen edge is found: most objects compare their double x
// plus the cell width with the integer scroll; others their whole-pixel x
// with the exact scroll. The drawn width differs by at most one pixel.
enum class RightEdge { kObjectX, kObjectPixel };
// How the bottom is cut: at the screen's bottom edge, or by the layer's shake
// alone (the big chickens stand on the ground, always inside the screen).
enum class BottomEdge { kScreen, kShake };

// Draws cell `cell` of `column` for an object at world (x, y) of `layer`,
// cut at the screen edges and shaken with its layer, onto `target` (the back
// buffer, or the round opening's scratch surface) under the blit retry rule.
// Result::kOk when something was drawn; an object wholly off screen, or a failed
// blit, gives an error (its popup then waits a frame).
Result WorldBlitTo(Surface* target, const SheetCells& cells, int cell, int column, double x, double y, int layer,
                   RightEdge edge = RightEdge::kObjectX, BottomEdge bottom = BottomEdge::kScreen);
// The same onto the back buffer.
Result WorldBlit(const SheetCells& cells, int cell, int column, double x, double y, int layer,
                 RightEdge edge = RightEdge::kObjectX, BottomEdge bottom = BottomEdge::kScreen);

// What a step of the shot chain does with a shot: it passes on to what lies
// behind, or the target takes it, with a hit, or swallowing it without one
// (the frog in the instant after its hit).
enum ShotTaken : int { kShotPasses = 0, kShotHits = 1, kShotSwallowed = 2 };
// What a module's step would do with a shot, found without changing
// anything: whether it passes, and otherwise which record takes it. Every
// step of the chain has two halves of this shape, with the module's own
// conditions inside: `ShotTest <Module>Test(x, y)`, which only looks, and
// `ShotTaken <Module>TryHit(x, y)`, which is that test followed by the hit.
struct ShotTest {
  ShotTaken taken = kShotPasses;
  int record = -1;
};
constexpr ShotTest ShotTaking(int record, ShotTaken taken = kShotHits) { return {taken, record}; }

// The pixel hit test of a shot at screen (px, py) against an object at world
// (x, y) of `layer`, against the sheet's first cell in `column` (or the cell
// given, for the few targets tested against what they show): 1 when the
// point is inside the cell and the pixel there is not transparent.
int PixelHit(const SheetCells& cells, int column, double x, double y, int layer, int px, int py, int cell = 0);

// The rising points over a hit object. Digits come from the HUD digit sheet,
// the minus of negative points from the first letter sheet.
constexpr int kPopupDigits = 3;
struct ScorePopup {
  int popupX;    // world x of the hit in the object's layer
  int popupY;    // screen y of the hit
  int popupAge;  // frames since the hit; -1 = nothing shown
  int count;     // glyph records in use
  TextGlyph digits[kPopupDigits];
};
// The minus glyph of negative points: cell 11 of the sheet "CHAR1".
constexpr int kMinusGlyph = 11;
constexpr int kMinusFontClass = 0;
// Starts a popup showing `points` with `digits` digit records, most
// significant first, 20 pixels apart from (x, y). Leading zeros stay in the
// records but are not drawn. Negative points put the minus glyph first and
// their digits after it (-25 with two digits takes three records).
void PopupStart(ScorePopup& popup, int x, int y, int points, int digits);

// How a hit's points reach the score.
enum ScoreRule : int {
  kScorePlain = 0,
  kScoreComboCheck = 1,    // the hidden combination is checked after it
  kScoreNotBelowZero = 2,  // negative points never take the score below 0
};
// The scoring steps of a hit reaction, after the module's sound and tallies:
// Score changes by the points under `rules`, and the popup starts at (x, y).
// The caller then puts its record into its hit phase.
void ScoreHit(ScorePopup& popup, int x, int y, int points, int digits, int rules = kScoreComboCheck);
// Hides the popup.
inline void PopupClear(ScorePopup& popup) { popup.popupAge = -1; }
// While the popup lives (age below `life` frames): keeps it over the place of
// the hit as the world scrolls, lifts it by `rise` pixels per 40 ms and ages it.
void PopupUpdate(ScorePopup& popup, int layer, int life, double rise = 1.0);
// Draws the live popup's digits; a leading zero is left out.
void PopupDraw(const ScorePopup& popup, int life);

// Pan of a sound for an object at world x of `layer`: centre of the screen in
// the middle, a whole scroll range to the side fully left or right.
int SoundPan(double x, int layer);
