/*
 * Runs two trees that can be shot apart: shots are matched to parts by opaque pixels, and broken
 * parts then fall a little each update. A shot passes from TreesTryHit through TreesTest to React,
 * which changes the part, and ends in ThrowSplinters. React only flags a part as falling;
 * TreesUpdate does the moving and FallStep hides the part at the ground. The flag outlives the
 * landing until Layout clears it, so it doubles as the round's record of what is down. Part
 * positions are offsets from their tree's origin.
 */
#include "world/trees.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "gfx/sprite_sheet.h"
#include "platform/random.h"
#include "world/high_flyer.h"
#include "world/leaves.h"
#include "world/special_chicken.h"

TreeState Trees[kTreeCount];

namespace {
constexpr int kLayer = 3;
constexpr int kTreeX[kTreeCount] = {153, 2073};
constexpr int kMainParts = kTreeFirstExtra;
constexpr int kExtraParts = kTreeParts - kTreeFirstExtra;
// A falling part drifts sideways only at the start of its fall: for as long
// as eleven updates take at 40 ms.
constexpr int kDriftFrames = 10;
constexpr int kDriftTime = (kDriftFrames + 1) * 40;
constexpr double kFallSpeed = 10;  // pixels per 40 ms
// A part lands (and vanishes) below this.
constexpr int kGroundY = 440;
// The high flyer starts this far above a broken crown.
constexpr int kHighFlyerAbove = 250;
constexpr int kBigMagazine = 10;
// Splinters fly in a 45° fan pointing down.
constexpr double kPi = 3.141592;
// Seven eighths of pi: the fan runs from 157.5° to just under 202.5°, centred on 180°.
constexpr double kFanStart = 2.748893;
constexpr int kFewestSplinters = 3;

struct SheetSize {
  int w, h;
};
// Indexed by the kTreeSheet constants, as is pictures; both must keep the same order because a
// part's sheet number selects from each.
constexpr SheetSize kSheets[4] = {{97, 352}, {110, 128}, {78, 60}, {118, 58}};

struct PartLayout {
  int sheet;
  int x, y;
  double vx;
};
constexpr PartLayout kMain[kMainParts] = {
    {kTreeSheetTrunk, 0, 0, 0},
    {kTreeSheetCrown, -4, -12, 0},
    {kTreeSheetBranch1, -66, 6, -2},
    {kTreeSheetBranch2, 66, 3, 3},
};
constexpr double kExtraVx[kExtraParts] = {3, -2, 3};

Picture pictures[] = {
    {"TREE1", PictureKind::kBitmap, nullptr, kSheets[0].w, kSheets[0].h},
    {"TREE2", PictureKind::kBitmap, nullptr, kSheets[1].w, kSheets[1].h},
    {"BRANCH1", PictureKind::kBitmap, nullptr, kSheets[2].w, kSheets[2].h},
    {"BRANCH2", PictureKind::kBitmap, nullptr, kSheets[3].w, kSheets[3].h},
};
// [0] a branch breaks off, [1] a part lands, [2] a crown breaks.
SoundPlayer* sounds[3] = {};
const SoundSlot soundSlots[] = {{&sounds[0], "sfx_treebranch_shot.mp3"},
                                {&sounds[1], "sfx_treebranch_hits_ground.mp3"},
                                {&sounds[2], "sfx_tree_breaks_down.mp3"}};

void Play(int sound) {
  if (sounds[sound]) SoundPlayerPlay(sounds[sound], 0);
}

// Puts a part back on its tree. fallFrames starts at -1 so that the first FallStep makes it 0.
void Attach(TreePartState& p, int owner) {
  p.falling = 0;
  p.hits = 0;
  p.fallFrames = -1;
  p.fallTime = 0;
  p.layer = kLayer;
  p.owner = owner;
  p.vy = kFallSpeed;
}

// Every part on; the extra branches hidden in new places among the leaves.
void Layout(TreeState& t, int owner) {
  for (int n = 0; n < kMainParts; ++n) {
    TreePartState& p = t.parts[n];
    p.sheet = kMain[n].sheet;
    p.x = kMain[n].x;
    p.y = kMain[n].y;
    p.vx = kMain[n].vx;
    p.visible = 1;
    Attach(p, owner);
  }
  for (int e = 0; e < kExtraParts; ++e) {
    TreePartState& p = t.parts[kTreeFirstExtra + e];
    p.sheet = kTreeSheetBranch1 + Rand() % 2;
    // Offsets run from -20 to 129 across and from -70 to -21 down, so with the tree at y 0 these
    // branches start above the top of the screen.
    p.x = Rand() % 150 - 20;
    p.y = Rand() % 50 - 70;
    p.vx = kExtraVx[e];
    // Stays hidden until React fells the crown; TreesTest looks at main parts only, so a shot
    // cannot hit these directly.
    p.visible = 0;
    Attach(p, owner);
  }
}

void FallStep(TreePartState& p) {
  p.fallFrames += 1;
  // The part of this frame that still belongs to the drift.
  const int before = p.fallTime;
  p.fallTime += FrameDelta;
  // Clipping the last step keeps the total drift the same at any frame rate. With 100 ms frames
  // the fifth update starts at 400 and drifts for 40 ms only; a vx of 3 gives 33 pixels in all.
  int drift = kDriftTime - before;
  if (drift > FrameDelta) drift = FrameDelta;
  if (drift < 0) drift = 0;
  p.x += drift * p.vx / 40;
  if (p.fallTime > kDriftTime) p.vx = 0;
  p.y += FrameDelta * p.vy / 40;
  if (p.y > kGroundY) {
    // A landed part keeps its falling flag and comes through here every update, so the visible
    // test limits the thud to one.
    if (p.visible) Play(1);
    p.visible = 0;
  }
}

// Cut at the left, right and top screen edges; a part reaching below the
// screen is not drawn.
void DrawPart(Surface* target, const TreeState& t, const TreePartState& p) {
  Surface* sheet = pictures[p.sheet].surface;
  if (!sheet) return;
  const int w = kSheets[p.sheet].w;
  const int h = kSheets[p.sheet].h;
  const int X = int(t.x + p.x);
  const int Y = int(t.y + p.y);
  const double scroll = LayerScrollX[t.layer];
  const int S = int(scroll);
  Rect src;
  // With the scroll at 100 and the part at 60, the first 40 columns are skipped and drawing starts
  // at screen column 0.
  src.left = X <= S ? S - X : 0;
  src.right = X + w <= S + ScreenWidth ? w : int(scroll + ScreenWidth - X);
  src.top = Y < 0 ? -Y : 0;
  src.bottom = h;
  const int dstX = X < S ? 0 : X - S;
  const int dstY = (Y < 0 ? 0 : Y) + LayerShakeY[t.layer];
  // A part wholly outside the left, right or top edge ends up with an empty or reversed rectangle.
  if (src.left >= src.right || src.top >= src.bottom) return;
  BlitWithRetry(target, dstX, dstY, sheet, src);
}

// Takes a point relative to the tree's origin. Transparent pixels do not count, so the shot can go
// on to another part.
int PartHit(const TreePartState& p, int lx, int ly) {
  Surface* sheet = pictures[p.sheet].surface;
  const int rx = int(lx - p.x);
  const int ry = int(ly - p.y);
  if (!sheet || rx < 0 || ry < 0 || rx >= kSheets[p.sheet].w || ry >= kSheets[p.sheet].h) return 0;
  return SheetPixelIsOpaque(sheet, rx, ry);
}

void React(TreeState& t, int n) {
  TreePartState& p = t.parts[n];
  // Leaves fall from a tree whose crown is still up.
  if (!t.parts[kTreeCrown].falling) LeavesDrop(t.x);
  if (p.sheet == kTreeSheetTrunk) return;
  // A crown counts hits only once every main branch is down.
  if (p.sheet == kTreeSheetCrown && !TreesAllBranchesDown()) return;
  p.hits += 1;
  // Hits one to nine stop here; the tenth goes on to break the crown.
  if (p.sheet == kTreeSheetCrown && p.hits < kCrownHits) return;
  if (!p.falling) {
    Play(0);
    p.falling = 1;
    // Felling a crown adds four: itself and, through the recursion below, its three extra
    // branches.
    ComboTally.treeParts += 1;
  }
  if (p.sheet == kTreeSheetCrown) {
    Play(2);
    HighFlyerStart(t.x, t.y - kHighFlyerAbove);
    // The crown takes the hidden branches down with it.
    for (int e = kTreeFirstExtra; e < kTreeParts; ++e) {
      t.parts[e].visible = 1;
      // Goes one level deep, since extras use branch sheets. The crown is already marked falling,
      // so these calls drop no leaves.
      React(t, e);
    }
    // A falling crown can't be hit again, so this holds just once a round, when the second crown
    // breaks.
    if (Trees[0].parts[kTreeCrown].falling && Trees[1].parts[kTreeCrown].falling) SpecialChickenStart();
  }
  if (TreesAllBranchesDown()) ShellsSetCapacity(kBigMagazine);
}

// Throws three or four splinters from the stored hit point, reusing idle slots; fewer when too few
// are idle.
void ThrowSplinters(TreeState& t) {
  const int count = kFewestSplinters + Rand() % 2;
  int thrown = 0;
  for (ParticleState& s : t.splinters) {
    if (thrown == count) break;
    if (s.active) continue;
    const double angle = (Rand() % 200) * (kPi / 4) / 200 + kFanStart;
    const double speedX = Rand() % 3;
    const double speedY = 4 + Rand() % 3;
    ParticleThrow(s, angle, t.x + t.hitX, t.y + t.hitY, speedX, speedY);
    thrown += 1;
  }
}
}  // namespace

const PictureList TreesPictures = pictures;
const SoundList TreesSounds = {soundSlots, true};

void TreesCreate() {
  for (int i = 0; i < kTreeCount; ++i) {
    TreeState& t = Trees[i];
    t.x = kTreeX[i];
    t.y = 0;
    t.layer = kLayer;
    t.hitX = 0;
    t.hitY = 0;
    Layout(t, i);
    for (ParticleState& s : t.splinters) {
      s = ParticleState{};
      s.layer = kLayer;
      s.kind = kParticleSplinter1 + Rand() % 3;
    }
  }
}

// Clears everything without laying out the parts: they stay invisible, with no fall speed, until
// TreesReset or TreesCreate runs Layout.
void TreesInit() {
  for (int i = 0; i < kTreeCount; ++i) {
    TreeState& t = Trees[i];
    t = TreeState{};
    t.x = kTreeX[i];
    t.layer = kLayer;
    for (ParticleState& s : t.splinters) {
      s.layer = kLayer;
      s.kind = kParticleSplinter1;
    }
  }
}

void TreesReset() {
  for (int i = 0; i < kTreeCount; ++i) {
    Trees[i].x = kTreeX[i];
    Layout(Trees[i], i);
  }
}

void TreesUpdate() {
  if (!AppActive) return;
  for (TreeState& t : Trees) {
    for (TreePartState& p : t.parts)
      if (p.falling) FallStep(p);
    for (ParticleState& s : t.splinters) ParticleUpdate(s);
  }
}

void TreesDraw(Surface* target) {
  if (!AppActive || !target) return;
  for (const TreeState& t : Trees) {
    for (const TreePartState& p : t.parts)
      if (p.visible) DrawPart(target, t, p);
    // ParticleDraw takes no target, so splinters are left out when drawing goes elsewhere.
    if (target == DisplayBackBuffer())
      for (const ParticleState& s : t.splinters) ParticleDraw(s);
  }
}

// Parts are tried in drawing order, so where two overlap, the one drawn underneath takes the shot.
ShotTest TreesTest(int x, int y) {
  for (int i = 0; i < kTreeCount; ++i) {
    const TreeState& t = Trees[i];
    const int lx = int(x + LayerScrollX[t.layer] - t.x);
    const int ly = y - t.y;
    for (int n = 0; n < kMainParts; ++n)
      if (!t.parts[n].falling && PartHit(t.parts[n], lx, ly)) return ShotTaking(i * kMainParts + n);
  }
  return {};
}

ShotTaken TreesTryHit(int x, int y) {
  const ShotTest shot = TreesTest(x, y);
  if (shot.taken != kShotHits) return shot.taken;
  // Undoes the packing in TreesTest: record 7 is tree 1, part 3, its right branch.
  TreeState& t = Trees[shot.record / kMainParts];
  React(t, shot.record % kMainParts);
  // Must be set before ThrowSplinters, which starts the splinters from this point.
  t.hitX = int(x + LayerScrollX[t.layer] - t.x);
  t.hitY = y - t.y;
  ThrowSplinters(t);
  return kShotHits;
}

// Counts branches as down from the moment they break off, not when they land.
int TreesAllBranchesDown() {
  for (const TreeState& t : Trees)
    if (!t.parts[kTreeLeftBranch].falling || !t.parts[kTreeRightBranch].falling) return 0;
  return 1;
}

void TreesDigest(uint32_t& h) {
  for (const TreeState& t : Trees) {
    DigestMix(h, uint32_t(t.hitX));
    DigestMix(h, uint32_t(t.hitY));
    for (const TreePartState& p : t.parts) {
      DigestMix(h, uint32_t(p.sheet));
      // Positions are cut to whole pixels before mixing.
      DigestMix(h, uint32_t(int(p.x)));
      DigestMix(h, uint32_t(int(p.y)));
      DigestMix(h, uint32_t(p.falling));
      DigestMix(h, uint32_t(p.visible));
      DigestMix(h, uint32_t(p.hits));
    }
    for (const ParticleState& s : t.splinters) ParticleDigest(h, s);
  }
}
