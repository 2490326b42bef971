/*
 * Runs a pool of chicken records through three phases: inactive, flying and falling. A spawn
 * claims inactive records, the update moves the flying and falling ones, and a record is freed
 * when its chicken leaves the world or drops below the screen. ChickenTryHit links the phases: its
 * pixel test finds a flying record and Hit turns it into a falling one. Depth indexes the table of
 * sizes, speeds and points, so a record in use needs a depth of 1 to 3.
 */
#include "world/chicken.h"

#include <cmath>

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/pictures.h"
#include "platform/random.h"
#include "platform/trig.h"

ChickenState Chickens[kChickenCount];

namespace {

struct DepthData {
  int flyW, flyH;
  int fallW, fallH;
  double flySpeed;
  double fallSpeed;
  int points;
  int straightYRange;  // straight flight: y = rand() % this
  int circleY;         // circling: centreY = this + rand() % 20
  int turnRateBase;    // circling: turnRate = this + rand() % 2
  const char* sound;
};
// Index 0 is unused so that the depth is the index.
constexpr DepthData kDepth[4] = {
    {},
    {24, 26, 21, 25, 0.95, 2.0, 25, 100, 220, 1, "sfx_chicken_shot_FAR.mp3"},
    {49, 52, 43, 48, 2.0, 4.0, 10, 300, 320, 2, "sfx_chicken_shot_MID.mp3"},
    {97, 103, 87, 97, 4.25, 8.0, 5, 380, 480, 2, "sfx_chicken_shot_CLOSE.mp3"},
};
constexpr double kFrameRate = 0.66;
constexpr int kFlyFrames = 19;
constexpr int kFallFrames = 7;
constexpr int kCircleRadius = 100;
constexpr int kPopupLife = 100;
constexpr double kBelowScreen = 600;

// Flying and falling sheet of each depth, depth 1 first.
Picture pictures[] = {
    {"CHICK1", PictureKind::kBitmap},    {"CHICKDIE1", PictureKind::kBitmap}, {"CHICK2", PictureKind::kBitmap},
    {"CHICKDIE2", PictureKind::kBitmap}, {"CHICK3", PictureKind::kBitmap},    {"CHICKDIE3", PictureKind::kBitmap},
};
SoundPlayer* sounds[3] = {};
const SoundSlot soundSlots[] = {
    {&sounds[0], kDepth[1].sound}, {&sounds[1], kDepth[2].sound}, {&sounds[2], kDepth[3].sound}};

// The sheets lie in pairs, so depth 2 flies from pictures[2] and falls from pictures[3].
SheetCells FlyCells(int depth) { return {pictures[2 * depth - 2].surface, kDepth[depth].flyW, kDepth[depth].flyH}; }
SheetCells FallCells(int depth) { return {pictures[2 * depth - 1].surface, kDepth[depth].fallW, kDepth[depth].fallH}; }

void StartAnimationAt(ChickenState& c, int frame) {
  c.frame = frame;
  c.frameTime = FrameTimeFor(frame, kFrameRate);
}

void UpdateFlying(ChickenState& c) {
  if (!c.circling) {
    c.x += c.dir * c.speed * FrameDelta / 40;
    // Only the edge ahead is tested. ChickenSpawn starts a chicken beyond the edge behind it,
    // where a test of both edges could remove it at once.
    if ((c.dir == -1 && c.x < -100) || (c.dir == 1 && c.x > LayerWorldWidth(c.depth) + 20)) {
      c.phase = ChickenPhase::kInactive;  // left the world
      return;
    }
  } else {
    // The angle is kept in a scale of its own: phi = angle * 180 / pi is
    // what the sine and cosine are taken of.
    const double phi = c.angle * 180 / 3.141592;
    const double s = Sin(phi);
    const double co = Cos(phi);
    // With turnRate 2 and 40 ms the angle moves by 0.0002, so phi by about 0.0115. Nothing on this
    // path frees the record: a circling chicken keeps it until it is shot or the records are
    // cleared.
    c.angle -= c.dir * FrameDelta * c.turnRate / 40 / 10000;
    c.x = c.centreX + kCircleRadius * s;
    c.y = c.centreY + kCircleRadius * co;
  }
  AnimateFrame(c.frame, c.frameTime, kFrameRate, kFlyFrames);
}

void UpdateFalling(ChickenState& c) {
  c.y += FrameDelta * c.speed / 40;
  // A fall from y = 100 at 2 pixels per 40 ms passes 600 on the 251st update of that length.
  // Freeing the record also ends its points, since ChickenDraw shows them only for a falling
  // chicken.
  if (c.y > kBelowScreen) {
    c.phase = ChickenPhase::kInactive;
    return;
  }
  AnimateFrame(c.frame, c.frameTime, kFrameRate, kFallFrames);
  PopupUpdate(c.popup, c.depth, kPopupLife);
}

void Hit(ChickenState& c) {
  const DepthData& d = kDepth[c.depth];
  if (sounds[0]) SoundPlayerPlay(sounds[c.depth - 1], 0);
  if (c.depth == 1) ComboTally.chickensDepth1 += 1;
  if (c.depth == 2) ComboTally.chickensDepth2 += 1;
  if (c.depth == 3) ComboTally.chickensDepth3 += 1;
  ScoreHit(c.popup, int(c.x), int(c.y), d.points, 2);
  c.speed = d.fallSpeed;
  c.phase = ChickenPhase::kFalling;
  // The flying sheet has 19 frames and the falling one 7, so the flight's frame can't be carried
  // over.
  c.frame = 0;
  c.frameTime = 0;
}

}  // namespace

const PictureList ChickenPictures = pictures;
const SoundList ChickenSounds = {soundSlots, true};

void ChickenCreate() {
  for (ChickenState& c : Chickens) {
    c = ChickenState{};
    c.phase = ChickenPhase::kInactive;
    c.depth = 1;
    c.dir = 1;
    PopupClear(c.popup);
  }
}

void ChickenReset() {
  for (ChickenState& c : Chickens) {
    c.phase = ChickenPhase::kInactive;
    c.frame = 0;
    c.frameTime = 0;
  }
}

// A blank record has phase 0, which is kFlying. The phases have to be set to kInactive, as
// ChickenCreate does, before a spawn can find a free record.
void ChickenInit() {
  for (ChickenState& c : Chickens) c = ChickenState{};
}

void ChickenUpdate() {
  if (!AppActive) return;
  for (ChickenState& c : Chickens) {
    if (c.phase == ChickenPhase::kFlying)
      UpdateFlying(c);
    else if (c.phase == ChickenPhase::kFalling)
      UpdateFalling(c);
  }
}

void ChickenSpawn() {
  const int limit = ComboMode ? kChickenCount : kChickenNormalLimit;
  ChickenState* c = nullptr;
  for (int i = 0; i < limit && !c; ++i)
    if (Chickens[i].phase == ChickenPhase::kInactive) c = &Chickens[i];
  if (!c) return;

  // Depth 1 comes with 1/6, depths 2 and 3 with 5/12 each.
  const int r = Rand() % 4;
  // Half the draws of r choose between 2 and 3, a quarter each overall; the other half give a
  // sixth to each of the three depths. Depths 2 and 3 thus get 1/4 + 1/6 = 5/12.
  c->depth = r > 1 ? 2 + Rand() % 2 : 1 + Rand() % 3;
  const DepthData& d = kDepth[c->depth];
  c->dir = 1 - 2 * (Rand() % 2);
  c->circling = Rand() % 2;
  if (c->circling) c->turnRate = d.turnRateBase + Rand() % 2;
  if (!c->circling) {
    c->x = c->dir == 1 ? Rand() % 500 - 500 : LayerWorldWidth(c->depth) + 100 - Rand() % 100;
  } else {
    c->centreX = Rand() % (int(kScrollLimit * LayerFactor[c->depth]) + ScreenWidth);
  }
  if (!c->circling)
    c->y = Rand() % d.straightYRange;
  else
    c->centreY = d.circleY + Rand() % 20;
  if (!c->circling)
    c->speed = d.flySpeed;
  else
    c->angle = 0;
  c->phase = ChickenPhase::kFlying;
  StartAnimationAt(*c, Rand() % 15);
}

// The count includes both ends: 3 and 5 give 3 plus 0 to 2. max must not be below min, as max =
// min - 1 would divide by zero. Unlike ChickenSpawn this searches the whole pool in either mode,
// and it starts fewer when free records run out.
void ChickenSpawnWave(int min, int max) {
  int n = min + Rand() % (max - min + 1);
  for (ChickenState& c : Chickens) {
    if (n <= 0) break;
    if (c.phase != ChickenPhase::kInactive) continue;
    StartAnimationAt(c, Rand() % 10);
    c.phase = ChickenPhase::kFlying;
    c.depth = 1 + Rand() % 3;
    const DepthData& d = kDepth[c.depth];
    c.dir = 1 - 2 * (Rand() % 2);
    c.circling = 0;
    c.speed = d.flySpeed;
    const double scroll = LayerScrollX[c.depth];
    // At depth 1 with scroll 200, a chicken going right starts at x 76 to 175. Its cell is 24 wide
    // and so ends at 199 at most, just left of the view.
    c.x = c.dir == 1 ? scroll - d.flyW - 100 + Rand() % 100 : ScreenWidth + scroll + 100 - Rand() % 100;
    c.y = Rand() % d.straightYRange;
    --n;
  }
}

void ChickenDraw(int depth) {
  if (!AppActive) return;
  for (const ChickenState& c : Chickens) {
    if (c.depth != depth || c.phase == ChickenPhase::kInactive) continue;
    if (c.phase == ChickenPhase::kFlying) {
      WorldBlit(FlyCells(depth), c.frame, c.dir < 0 ? 1 : 0, c.x, c.y, depth);
    } else if (WorldBlit(FallCells(depth), c.frame, 0, c.x, c.y, depth, RightEdge::kObjectPixel) == Result::kOk) {
      PopupDraw(c.popup, kPopupLife);
    }
  }
}

ShotTest ChickenTest(int x, int y, int depth) {
  // Counts down because ChickenDraw paints in rising order, so later records cover earlier ones.
  for (int i = kChickenCount - 1; i >= 0; --i) {
    const ChickenState& c = Chickens[i];
    if (c.depth != depth || c.phase != ChickenPhase::kFlying) continue;
    if (PixelHit(FlyCells(depth), c.dir < 0 ? 1 : 0, c.x, c.y, depth, x, y)) return ShotTaking(i);
  }
  return {};
}

ShotTaken ChickenTryHit(int x, int y, int depth) {
  const ShotTest shot = ChickenTest(x, y, depth);
  if (shot.taken == kShotHits) Hit(Chickens[shot.record]);
  return shot.taken;
}

void ChickenEndRound() {
  for (SoundPlayer* s : sounds) SoundPlayerStop(s);
  for (ChickenState& c : Chickens) {
    c.phase = ChickenPhase::kInactive;
    PopupClear(c.popup);
  }
}

void ChickenDigest(uint32_t& h) {
  for (const ChickenState& c : Chickens) {
    DigestMix(h, uint32_t(c.phase));
    // A free record still holds values from its last flight, which must not make otherwise equal
    // states differ.
    if (c.phase == ChickenPhase::kInactive) continue;
    DigestMix(h, uint32_t(c.depth));
    DigestMixDouble(h, c.x);
    DigestMixDouble(h, c.y);
    DigestMix(h, uint32_t(c.frame));
    DigestMix(h, uint32_t(c.popup.popupAge));
  }
}
