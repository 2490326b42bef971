/*
 * Runs two sets of the same piece record: the seven pieces on the cross and the pumpkin heads
 * falling over the screen. A shot goes through ScarecrowTryHit, which asks ScarecrowTest for a
 * piece, hands it to ShootOff and pays the reward once no piece is left on. From then on
 * UpdatePiece moves the piece and ages its popup, while drawing only reads the records.
 * ScarecrowReset dresses the cross again. The rain has its own start, update, draw and clear, and
 * a rain head's kGone state marks its slot as free.
 */
#include "world/scarecrow.h"

#include "common/digest.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "world/balloons.h"
#include "world/chicken.h"

ScarecrowState Scarecrow;
ScarecrowPieceState PumpkinRain[kPumpkinRainCount];

namespace {
constexpr int kLayer = 2;
constexpr int kCrossX = 1950;
constexpr int kCrossY = 220;
constexpr int kCrossSize = 48;
constexpr int kPieceSize = 32;
constexpr int kPopupLife = 180;
// A shot-off piece's age grows twice per update while its popup lives: 90
// updates.
constexpr int kDoubleUpdates = kPopupLife / 2;
// A piece vanishes this far below the cross's corner.
constexpr double kVanishY = 75;
constexpr int kHatWithHeadPoints = 100;
constexpr int kBalloonReward = 23;

struct PieceLayout {
  int cell;
  int x, y;
  int points;
};
// The order matters: the index is the order the pieces must be shot in, and kScarecrowHead and
// kScarecrowHat index this table. The cell is the piece's row in the sheet and also picks the side
// a falling piece drifts to.
constexpr PieceLayout kPieces[kScarecrowPieces] = {
    {0, -8, 0, 5},    // hand
    {1, 17, 0, 10},   // hand
    {2, -2, 20, 15},  // leg
    {3, 12, 20, 20},  // leg
    {4, 5, 0, 25},    // body
    {5, 5, -18, 30},  // pumpkin head
    {6, 5, -35, 50},  // top hat
};

Picture pictures[] = {{"SKELETON", PictureKind::kBitmap}, {"SCARECROW", PictureKind::kBitmap}};
SheetCells Cross() { return {pictures[0].surface, kCrossSize, kCrossSize}; }
SheetCells Pieces() { return {pictures[1].surface, kPieceSize, kPieceSize}; }

// Leaves the popup and the fall clocks alone; ShootOff sets the clocks back to zero when the piece
// is next hit.
void Dress(ScarecrowPieceState& p, int n) {
  p.x = kPieces[n].x;
  p.y = kPieces[n].y;
  p.cell = kPieces[n].cell;
  p.state = PieceState::kOn;
  p.layer = kLayer;
  p.visible = 1;
  p.points = kPieces[n].points;
  p.rain = 0;
}

// The piece jumps up (the hat higher), hangs, then falls faster and faster.
double FallStep(const ScarecrowPieceState& p, double t) {
  // At 40 ms frames the doubled clock reads 1, 3, 5 and so on here, so the hat rises 2 * 5 + 4 * 2
  // = 18 pixels and any other piece 2 * 2 + 4 * 1 = 8 before hanging.
  const bool hat = p.cell == kScarecrowHat;
  if (t < 5) return hat ? -5 : -2;
  if (t < 12) return hat ? -2 : -1;
  if (t < 17) return 0;
  if (t < 22) return 1;
  if (t < 27) return 2;
  if (t < 32) return 3;
  return 4;
}

void UpdatePiece(ScarecrowPieceState& p) {
  const double step = FrameDelta / 40.0;
  int& age = p.popup.popupAge;
  if (p.state != PieceState::kOn) {
    // This goes on after the popup has ended, one per update, which is what makes the hat's age %
    // 2 drift alternate.
    age += 1;
    const int before = p.fallTime;
    p.fallTime += FrameDelta;
    p.fallClock += step;
    p.y += FallStep(p, p.fallClock) * step;
    // Only the drawing stops; the state stays kOff, so points still showing are drawn to their
    // end.
    if (p.y > kVanishY) p.visible = 0;
    // The hat drifts in every update while the popup lives at 40 ms frames
    // (91 updates), then in every other one.
    if (p.cell == kScarecrowHat)
      p.x += (p.fallTime <= (kDoubleUpdates + 1) * 40 ? 1 : age % 2) * step;
    else
      p.x += (p.cell % 2 ? 1 : -1) * step;
    // While the popup lives (90 updates at 40 ms) the clock runs twice as
    // fast, which hurries the fall along.
    int doubled = kDoubleUpdates * 40 - before;
    // Only the part of the frame inside the first 3600 ms counts double: from 3580 ms, a 40 ms
    // frame adds 20 ms, half a step more. Later the value is negative and nothing is added.
    if (doubled > FrameDelta) doubled = FrameDelta;
    if (doubled > 0) p.fallClock += doubled / 40.0;
  }
  // While the popup lives its age grows once more.
  PopupUpdate(p.popup, kLayer, kPopupLife);
}

// The piece falls from where it was dressed, as x and y are kept. Without a popup the points are
// added directly and the age is started here by hand, since it still serves as the piece's clock.
void ShootOff(ScarecrowPieceState& p, int points, bool popup) {
  if (popup) {
    ScoreHit(p.popup, Scarecrow.x, Scarecrow.y, points, 2, kScorePlain);
  } else {
    ScoreAdd(points);
    p.popup.popupAge = 0;
    p.popup.count = 0;  // nothing to show
  }
  p.fallTime = 0;
  p.fallClock = 0;
  p.state = PieceState::kOff;
}

bool AnyPieceOn() {
  for (const ScarecrowPieceState& p : Scarecrow.pieces)
    if (p.state == PieceState::kOn) return true;
  return false;
}

// A rain head on the screen, cut at its four edges.
void DrawOnScreen(const ScarecrowPieceState& p) {
  const int top = p.cell * kPieceSize;
  Rect src;
  src.left = int(p.x < 0 ? -p.x : 0);
  src.right = int(p.x + kPieceSize > ScreenWidth ? ScreenWidth - p.x : kPieceSize);
  src.top = top + int(p.y < 0 ? -p.y : 0);
  src.bottom = top + int(p.y + kPieceSize > ScreenHeight ? ScreenHeight - p.y : kPieceSize);
  // A head wholly off the screen ends here: at y = -40 the source would run from row 200 to row
  // 192 of the sheet.
  if (src.left >= src.right || src.top >= src.bottom) return;
  BlitToBackBuffer(int(p.x > 0 ? p.x : 0), int(p.y > 0 ? p.y : 0), Pieces().sheet, src);
}
}  // namespace

const PictureList ScarecrowPictures = pictures;

void ScarecrowInit() {
  Scarecrow = ScarecrowState{};
  for (ScarecrowPieceState& p : Scarecrow.pieces) PopupClear(p.popup);
  ScarecrowReset();
  for (ScarecrowPieceState& r : PumpkinRain) {
    r = ScarecrowPieceState{};
    r.cell = kScarecrowHead;
    r.rain = 1;
    r.visible = 1;
    // A zeroed state is kOn, which for the rain means falling, so each slot has to be marked free.
    r.state = PieceState::kGone;
    PopupClear(r.popup);
  }
}

void ScarecrowReset() {
  Scarecrow.x = kCrossX;
  Scarecrow.y = kCrossY;
  Scarecrow.layer = kLayer;
  Scarecrow.inOrder = 1;
  for (int n = 0; n < kScarecrowPieces; ++n) Dress(Scarecrow.pieces[n], n);
}

void ScarecrowUpdate() {
  if (!AppActive) return;
  for (ScarecrowPieceState& p : Scarecrow.pieces) UpdatePiece(p);
}

void ScarecrowDraw() {
  if (!AppActive) return;
  const ScarecrowState& s = Scarecrow;
  // Only a display that could not be brought back stops the pieces.
  if (WorldBlit(Cross(), 0, 0, s.x, s.y, kLayer) == Result::kLost && SurfaceIsLost(DisplayPrimary())) return;
  for (const ScarecrowPieceState& p : s.pieces)
    if (p.visible) WorldBlit(Pieces(), p.cell, 0, s.x + p.x, s.y + p.y, kLayer);
  // A second pass, so that no piece is drawn over the points.
  for (const ScarecrowPieceState& p : s.pieces)
    if (p.state == PieceState::kOff) PopupDraw(p.popup, kPopupLife);
}

ShotTest ScarecrowTest(int x, int y) {
  const ScarecrowState& s = Scarecrow;
  const int lx = int(ScreenToWorldX(x, kLayer) - s.x);
  const int ly = y - s.y;
  // Where opaque pixels of two pieces overlap, the lower index takes the shot. Transparent pixels
  // let it through to the next piece.
  for (int n = 0; n < kScarecrowPieces; ++n) {
    const ScarecrowPieceState& p = s.pieces[n];
    if (p.state != PieceState::kOn) continue;
    const int rx = int(lx - p.x);
    const int ry = int(ly - p.y);
    const bool inside = rx >= 0 && rx < kPieceSize && ry >= 0 && ry < kPieceSize;
    if (inside && SheetPixelIsOpaque(Pieces().sheet, rx, ry + p.cell * kPieceSize)) return ShotTaking(n);
  }
  return {};
}

ShotTaken ScarecrowTryHit(int x, int y) {
  const ShotTest shot = ScarecrowTest(x, y);
  if (shot.taken != kShotHits) return shot.taken;
  ScarecrowState& s = Scarecrow;
  const int n = shot.record;
  // In order while every piece hit was the first one still on.
  bool first = true;
  // Must run before ShootOff changes any state. Hitting the body (4) while a leg (3) is still on
  // gives false, and inOrder then stays false until the next reset.
  for (int m = 0; m < n; ++m) first = first && s.pieces[m].state != PieceState::kOn;
  ShootOff(s.pieces[n], s.pieces[n].points, true);
  // The head takes the hat with it.
  ScarecrowPieceState& hat = s.pieces[kScarecrowHat];
  // The hat earns 100 this way instead of its own 50. An undressing in order therefore ends with
  // the head, for 5 + 10 + 15 + 20 + 25 + 30 + 100 = 205 points.
  if (n == kScarecrowHead && hat.state == PieceState::kOn) ShootOff(hat, kHatWithHeadPoints, false);
  s.inOrder = s.inOrder && first;
  // Getting here takes a piece that was still on, so the reward comes once per dressing.
  if (!AnyPieceOn()) {
    if (s.inOrder)
      BalloonsLaunch(kBalloonReward);
    else
      ChickenSpawnWave(10, 15);
  }
  return kShotHits;
}

// The rain heads are not mixed in.
void ScarecrowDigest(uint32_t& h) {
  DigestMix(h, uint32_t(Scarecrow.inOrder));
  for (const ScarecrowPieceState& p : Scarecrow.pieces) {
    DigestMix(h, uint32_t(p.state));
    DigestMixDouble(h, p.x);
    DigestMixDouble(h, p.y);
    DigestMix(h, uint32_t(p.popup.popupAge));
  }
}

void PumpkinRainStart(int count) {
  for (ScarecrowPieceState& r : PumpkinRain) {
    // Heads still falling keep their slots; whatever part of count finds no free slot is dropped.
    if (count <= 0) break;
    if (r.state != PieceState::kGone) continue;
    r.x = Rand() % ScreenWidth;
    r.y = -(Rand() % 50);
    r.state = PieceState::kOn;
    r.rain = 1;
    r.cell = kScarecrowHead;
    r.visible = 1;
    r.speed = 3 + Rand() % 3;
    --count;
  }
}

void PumpkinRainUpdate() {
  for (ScarecrowPieceState& r : PumpkinRain) {
    if (r.state == PieceState::kGone) continue;
    // Speed 5 at a 20 ms frame moves the head 2.5 pixels; dividing by 40.0 keeps the fraction.
    r.y += r.speed * FrameDelta / 40.0;
    if (r.y > ScreenHeight) {
      r.visible = 0;
      r.state = PieceState::kGone;
    }
  }
}

void PumpkinRainDraw() {
  if (!AppActive || !Pieces().sheet) return;
  for (const ScarecrowPieceState& r : PumpkinRain)
    if (r.state != PieceState::kGone && r.visible) DrawOnScreen(r);
}

void PumpkinRainClear() {
  for (ScarecrowPieceState& r : PumpkinRain) r.state = PieceState::kGone;
}
