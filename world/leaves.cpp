/*
 * Keeps a fixed pool of leaf records, the ordinary ones first and the special one last. LeavesDrop
 * turns inactive records into falling ones, a hit turns a falling or hanging leaf into a bursting
 * one, and the end of the burst or of the fall makes it inactive again. LeavesDrop passes over the
 * special record, so once shot it stays away until LeavesReset hangs it up again. LeavesReset must
 * run before the first drop, because it sets the points that LeavesDrop leaves alone.
 */
#include "world/leaves.h"

#include "common/digest.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"

LeavesState Leaves[kLeafCount + 1];

namespace {
constexpr int kLayer = 3;
constexpr int kLeafCell = 60;   // falling and hanging
constexpr int kBurstCell = 80;  // bursting
constexpr double kFrameRate = 0.7;
constexpr int kFallFrames = 20;
constexpr int kBurstFrames = 25;
// The hit test reads the first spin frame for the first half of the spin,
// the second for the rest.
constexpr int kSecondHalf = 10;
constexpr double kLowestY = 450;
constexpr double kStartY = -70;
constexpr int kPopupLife = 100;
constexpr double kPopupRise = 2.0;
constexpr double kSpecialX = 2610;
constexpr double kSpecialY = 287;
constexpr int kSpecialFallSpeed = 5;
constexpr int kPoints = 1;
constexpr int kSpecialPoints = 50;

// Each sheet is a single column of square cells, so frame f starts at row f times the cell size:
// 20 cells of 60 make 1200 rows.
Picture pictures[] = {{"LEAF", PictureKind::kBitmap, nullptr, kLeafCell, kFallFrames* kLeafCell},
                      {"LEAF2", PictureKind::kBitmap, nullptr, kBurstCell, kBurstFrames* kBurstCell}};

void Inactive(LeavesState& l) {
  l.phase = LeafPhase::kInactive;
  l.layer = kLayer;
  l.points = kPoints;
  l.frame = 0;
  l.frameTime = 0;
  PopupClear(l.popup);
}

// The group is not set, because drawing and testing reach this leaf by its index. Its fall speed
// has no effect while it hangs, as Move runs only for falling and bursting leaves; once hit, it
// sinks 5 pixels per 40 ms.
void Hang(LeavesState& l) {
  l.x = kSpecialX;
  l.y = kSpecialY;
  l.layer = kLayer;
  l.phase = LeafPhase::kHanging;
  l.driftX = 0;
  l.fallSpeed = kSpecialFallSpeed;
  l.points = kSpecialPoints;
  l.frame = 0;
  l.frameTime = 0;
  PopupClear(l.popup);
}

// Dividing by 40.0 keeps fractions of a pixel: a drift of 3 over a 20 ms frame adds 1.5.
void Move(LeavesState& l) {
  l.x += l.driftX * FrameDelta / 40.0;
  l.y += l.fallSpeed * FrameDelta / 40.0;
}

// The spin or the burst moves one frame per update at most.
void Step(LeavesState& l) {
  if (FrameLags(l.frame, l.frameTime, kFrameRate)) l.frame += 1;
}

void UpdateOne(LeavesState& l) {
  // A reused record keeps its old popup, which can therefore run on while the new leaf falls,
  // though DrawOne shows it only during a burst.
  if (l.phase == LeafPhase::kFalling || l.phase == LeafPhase::kBursting)
    PopupUpdate(l.popup, kLayer, kPopupLife, kPopupRise);
  if (l.phase == LeafPhase::kFalling) {
    l.frameTime += FrameDelta;
    Step(l);
    Move(l);
    // From -70 the way down is 520 pixels, about 10.4 seconds at the slowest speed of 2 and 2.3
    // seconds at the fastest of 9. A burst is not bound by this limit.
    if (l.y > kLowestY) l.phase = LeafPhase::kInactive;
    if (l.frame >= kFallFrames) {
      l.frame = 0;
      l.frameTime = 0;
    }
  } else if (l.phase == LeafPhase::kBursting) {
    l.frameTime += FrameDelta;
    Step(l);
    // Ending at frame 25 keeps DrawOne inside the burst sheet, whose last cell is 24.
    if (l.frame >= kBurstFrames) l.phase = LeafPhase::kInactive;
    Move(l);
  }
}

// Cut at the left, right and top screen edges only: a leaf whose cell
// reaches below the screen is not drawn.
void DrawOne(const LeavesState& l) {
  if (l.phase == LeafPhase::kInactive) return;
  const bool burst = l.phase == LeafPhase::kBursting;
  Surface* sheet = pictures[burst ? 1 : 0].surface;
  if (!sheet) return;
  const int size = burst ? kBurstCell : kLeafCell;
  const double scroll = LayerScrollX[kLayer];
  Rect src;
  src.left = int(l.x > scroll ? 0 : scroll - l.x);
  src.right = int(ScreenWidth + scroll >= l.x + size ? size : ScreenWidth + scroll - l.x);
  // The top cut is added inside the frame's own cell: frame 3 at y = -10 reads rows 190 to 239 and
  // is drawn from the top edge.
  src.top = int(l.frame * size + (l.y < 0 ? -l.y : 0));
  src.bottom = (l.frame + 1) * size;
  const int dstX = int(l.x >= scroll ? l.x - scroll : 0);
  const int dstY = int(LayerShakeY[kLayer] + (l.y > 0 ? l.y : 0));
  if (src.left >= src.right || src.top >= src.bottom) return;
  // The points depend on the blit, so a burst wholly off the side of the screen shows none.
  if (BlitToBackBuffer(dstX, dstY, sheet, src) == Result::kOk && burst) PopupDraw(l.popup, kPopupLife);
}

int PixelTest(const LeavesState& l, int px, int py) {
  // A bursting leaf is left out, so one leaf cannot score twice.
  if (l.phase != LeafPhase::kFalling && l.phase != LeafPhase::kHanging) return 0;
  Surface* sheet = pictures[0].surface;
  if (!sheet) return 0;
  const int rowOffset = l.frame < kSecondHalf ? 0 : kLeafCell;
  const int rx = int(px + LayerScrollX[kLayer] - l.x);
  // The row includes the offset of the tested cell: at frame 12, a shot 20 pixels below the leaf's
  // top reads row 80, within 60 to 119.
  const int ry = int(py - l.y + rowOffset);
  if (rx < 0 || rx >= kLeafCell || ry < rowOffset || ry >= rowOffset + kLeafCell) return 0;
  return SheetPixelIsOpaque(sheet, rx, ry);
}

// Both tallies go up before ScoreHit and SeekCheck, so the checks already count this leaf. The
// special leaf counts here as well.
void Hit(LeavesState& l) {
  SeekTally.leaves += 1;
  ComboTally.leaves += 1;
  ScoreHit(l.popup, int(l.x), int(l.y), l.points, 2, kScoreComboCheck);
  SeekCheck();
  l.phase = LeafPhase::kBursting;
  l.frame = 0;
  l.frameTime = 0;
}
}  // namespace

const PictureList LeavesPictures = pictures;

void LeavesReset() {
  for (int i = 0; i < kLeafCount; ++i) Inactive(Leaves[i]);
  Hang(Leaves[kSpecialLeaf]);
}

void LeavesInit() {
  // A zeroed record has phase 0, which is kFalling, so the reset has to follow at once.
  for (LeavesState& l : Leaves) l = LeavesState{};
  LeavesReset();
}

void LeavesDrop(int x) {
  int n = 1 + Rand() % 3;
  // A leaf drifts 0 to 5 pixels right and falls 2 to 9 pixels per 40 ms,
  // whatever the frame that dropped it took.
  constexpr int e = 6;
  constexpr int f = 8;
  // When fewer than n records are inactive, fewer leaves fall and the remainder is dropped.
  for (int i = 0; i < kLeafCount && n > 0; ++i) {
    LeavesState& l = Leaves[i];
    if (l.phase != LeafPhase::kInactive) continue;
    l.phase = LeafPhase::kFalling;
    l.x = x + Rand() % 100;
    l.y = kStartY;
    l.driftX = Rand() % e;
    l.fallSpeed = 2 + Rand() % f;
    l.group = Rand() % 2;
    l.frame = 0;
    l.frameTime = 0;
    l.layer = kLayer;
    --n;
  }
}

void LeavesUpdate() {
  if (!AppActive) return;
  for (LeavesState& l : Leaves) UpdateOne(l);
}

void LeavesDraw(int group) {
  if (!AppActive) return;
  for (int i = 0; i < kLeafCount; ++i)
    if (Leaves[i].group == group) DrawOne(Leaves[i]);
  if (group == 0) DrawOne(Leaves[kSpecialLeaf]);
}

ShotTest LeavesTest(int x, int y, int group) {
  // Backwards through the drawing order, so where leaves overlap the one drawn on top takes the
  // shot.
  for (int i = kLeafCount - 1; i >= 0; --i)
    if (Leaves[i].group == group && PixelTest(Leaves[i], x, y)) return ShotTaking(i);
  if (PixelTest(Leaves[kSpecialLeaf], x, y)) return ShotTaking(kSpecialLeaf);
  return {};
}

ShotTaken LeavesTryHit(int x, int y, int group) {
  const ShotTest shot = LeavesTest(x, y, group);
  if (shot.taken != kShotHits) return shot.taken;
  // The special leaf is one of the hits of the seek mode.
  if (shot.record == kSpecialLeaf) SeekTally.specialLeaf = 1;
  // Comes after the special leaf is tallied, because Hit runs SeekCheck.
  Hit(Leaves[shot.record]);
  return kShotHits;
}

void LeavesDigest(uint32_t& h) {
  for (const LeavesState& l : Leaves) {
    DigestMix(h, uint32_t(l.phase));
    // The other fields of an inactive leaf are leftovers, and those of a hanging one are fixed.
    if (l.phase == LeafPhase::kInactive || l.phase == LeafPhase::kHanging) continue;
    DigestMix(h, uint32_t(l.group));
    DigestMixDouble(h, l.x);
    DigestMixDouble(h, l.y);
    DigestMix(h, uint32_t(l.frame));
    DigestMix(h, uint32_t(l.popup.popupAge));
  }
}
