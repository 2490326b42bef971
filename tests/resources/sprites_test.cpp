// The sprite sheets of the targets and set pieces: each one exists with exactly
// the size the modules cut it by, keeps magenta for transparency only, and the
// sheets that work together line up pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, top row first
  bool ok = false;

  uint32_t At(int x, int y) const { return rgb[size_t(y) * width + x]; }
  bool Opaque(int x, int y) const { return At(x, y) != 0xFF00FF; }
};

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

// Reads an 8-bit indexed, bottom-up Windows bitmap of the game's resources.
Picture LoadSheet(const std::string& name) {
  Picture p;
  const std::string path = std::string(TALMIREX_SOURCE_DIR) + "/resources/bitmaps/" + name + ".bmp";
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return p;
  std::vector<uint8_t> b;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
  std::fclose(f);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return p;
  const uint32_t offBits = Le(b, 10, 4), headerSize = Le(b, 14, 4);
  const int w = int(Le(b, 18, 4)), h = int(int32_t(Le(b, 22, 4)));
  const int bpp = int(Le(b, 28, 2));
  uint32_t colours = Le(b, 46, 4);
  if (bpp != 8 || w <= 0 || h <= 0) return p;
  if (colours == 0) colours = 256;
  const size_t stride = (size_t(w) + 3) & ~size_t(3);
  if (b.size() < offBits + stride * h || 14 + headerSize + colours * 4 > offBits) return p;
  p.width = w;
  p.height = h;
  p.rgb.resize(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t i = b[offBits + size_t(h - 1 - y) * stride + x];
      const size_t e = 14 + headerSize + size_t(i) * 4;
      p.rgb[size_t(y) * w + x] = uint32_t(b[e + 2]) << 16 | uint32_t(b[e + 1]) << 8 | b[e];
    }
  p.ok = true;
  return p;
}

struct SheetSize {
  const char* name;
  int width, height;
};

// Every sheet of the targets and set pieces, at the size its module cuts it by.
const SheetSize kSheets[] = {
    {"CHICK1", 48, 520},       {"CHICK2", 98, 1040},      {"CHICK3", 194, 2060},     {"CHICKDIE1", 42, 250},
    {"CHICKDIE2", 86, 480},    {"CHICKDIE3", 174, 970},   {"BIG_APPEAR", 289, 1170}, {"BIG_APPEAR1", 225, 2072},
    {"BIG_HIT", 238, 1800},    {"BIG_HIT1", 259, 964},    {"BIG_HIT2", 261, 1110},   {"PARTICLE2", 8, 48},
    {"BALOONS", 110, 84},      {"RPLANE", 1155, 348},     {"LPLANE", 1155, 348},     {"TREE1", 97, 352},
    {"TREE2", 110, 128},       {"BRANCH1", 78, 60},       {"BRANCH2", 118, 58},      {"SPECIALCHICK", 535, 595},
    {"HIGHFLY", 193, 155},     {"TOWER", 240, 1000},      {"TOWER_MASK", 120, 300},  {"BIGTREE", 634, 280},
    {"CHICK_HIDE1", 61, 1872}, {"CHICK_HIDE3", 80, 1824}, {"SPIDER1", 500, 90},      {"SPIDER2", 575, 178},
    {"SKELETON", 48, 48},      {"SCARECROW", 32, 224},    {"STONE", 61, 987},        {"BOAT", 144, 869},
    {"FROG", 720, 240},        {"ROSE", 18, 26},          {"CHURCH", 20, 80},        {"HOUSE", 13, 20},
    {"ZEPPELIN", 174, 240},    {"LEAF", 60, 1200},        {"LEAF2", 80, 2000},
};

class SpriteSheetSizeTest : public testing::TestWithParam<SheetSize> {};

TEST_P(SpriteSheetSizeTest, ExistsAtItsSizeWithMagentaOnlyAsTheKey) {
  const SheetSize& s = GetParam();
  const Picture p = LoadSheet(s.name);
  ASSERT_TRUE(p.ok) << s.name << " is missing or not an 8-bit bitmap";
  EXPECT_EQ(p.width, s.width) << s.name;
  EXPECT_EQ(p.height, s.height) << s.name;
  int opaque = 0, nearKey = 0;
  for (uint32_t c : p.rgb) {
    if (c == 0xFF00FF) continue;
    ++opaque;
    // What a 16-bit display would turn into the key (RGB565 or RGB555).
    const int r = c >> 16, g = (c >> 8) & 0xFF, bl = c & 0xFF;
    if (r >= 248 && bl >= 248 && g <= 7) ++nearKey;
  }
  EXPECT_GT(opaque, 0) << s.name << " draws nothing";
  EXPECT_EQ(nearKey, 0) << s.name << " has opaque pixels the display would key out";
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteSheetSizeTest, testing::ValuesIn(kSheets),
                         [](const testing::TestParamInfo<SheetSize>& i) { return std::string(i.param.name); });

// Share of the opaque pixels of cell (col, row) that are opaque in cell (col, 0)
// too: hit tests read the first cell, so a shot on what the player sees scores.
double SharedWithFirstCell(const Picture& p, int cw, int ch, int col, int row) {
  int shown = 0, shared = 0;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      if (!p.Opaque(col * cw + x, row * ch + y)) continue;
      ++shown;
      if (p.Opaque(col * cw + x, y)) ++shared;
    }
  return shown ? double(shared) / shown : 1.0;
}

struct FirstCellCase {
  const char* name;
  int cellW, cellH, cols, frames;
  double minShared;
};

// Animations hit-tested against their first cell keep its silhouette.
const FirstCellCase kFirstCell[] = {
    {"CHICK1", 24, 26, 2, 19, 0.7},
    {"CHICK2", 49, 52, 2, 19, 0.7},
    {"CHICK3", 97, 103, 2, 19, 0.7},
};

class SpriteFirstCellTest : public testing::TestWithParam<FirstCellCase> {};

TEST_P(SpriteFirstCellTest, LaterFramesKeepTheFirstSilhouette) {
  const FirstCellCase& c = GetParam();
  const Picture p = LoadSheet(c.name);
  ASSERT_TRUE(p.ok);
  for (int col = 0; col < c.cols; ++col)
    for (int f = 0; f < c.frames; ++f) {
      EXPECT_GE(SharedWithFirstCell(p, c.cellW, c.cellH, col, f), c.minShared)
          << c.name << " column " << col << " frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteFirstCellTest, testing::ValuesIn(kFirstCell),
                         [](const testing::TestParamInfo<FirstCellCase>& i) { return std::string(i.param.name); });

TEST(SpriteChickens, FacingColumnsAreMirrorImagesInOutline) {
  // Column 1 is the same bird facing left: its silhouette mirrors column 0's.
  for (const char* name : {"CHICK1", "CHICK2", "CHICK3"}) {
    const Picture p = LoadSheet(name);
    ASSERT_TRUE(p.ok) << name;
    const int cw = p.width / 2;
    int total = 0, differ = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < cw; ++x) {
        const bool a = p.Opaque(x, y), b = p.Opaque(2 * cw - 1 - x, y);
        total += a || b;
        differ += a != b;
      }
    EXPECT_LT(double(differ) / total, 0.08) << name;
  }
}

TEST(SpritePlane, RollKeepsMostOfTheOutlineTheHitTestReads) {
  // Frames 0 … 9 are tested against frame 0's cell, frames 10 … 18 against
  // frame 5's: most of what shows of the plane and its banner lies inside.
  for (const char* name : {"RPLANE", "LPLANE"}) {
    const Picture p = LoadSheet(name);
    ASSERT_TRUE(p.ok) << name;
    for (int f = 0; f < 19; ++f) {
      const int ref = f < 10 ? 0 : 5;
      int shown = 0, inside = 0;
      for (int y = 0; y < 87; ++y)
        for (int x = 0; x < 231; ++x) {
          if (!p.Opaque((f % 5) * 231 + x, (f / 5) * 87 + y)) continue;
          ++shown;
          inside += p.Opaque((ref % 5) * 231 + x, (ref / 5) * 87 + y);
        }
      EXPECT_GE(double(inside) / shown, 0.6) << name << " frame " << f;
    }
  }
}

TEST(SpriteBalloons, EveryKindHasTheOutlineTheHitTestReads) {
  // The hit test reads the first kind's whole balloon for every kind.
  const Picture p = LoadSheet("BALOONS");
  ASSERT_TRUE(p.ok);
  for (int kind = 1; kind < 5; ++kind)
    for (int y = 0; y < 42; ++y)
      for (int x = 0; x < 22; ++x)
        ASSERT_EQ(p.Opaque(kind * 22 + x, y), p.Opaque(x, y)) << "kind " << kind << " at " << x << "," << y;
}

TEST(SpriteGuardTower, StageMasksAreExactlyTheIntactTowers) {
  // Stage 0 is hit where the tower with its ladder shows, stage 1 where the
  // tower without it shows; the window chicken lies on the tower's window.
  const Picture tower = LoadSheet("TOWER"), mask = LoadSheet("TOWER_MASK");
  ASSERT_TRUE(tower.ok && mask.ok);
  int chicken = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 120; ++x) {
      ASSERT_EQ(mask.Opaque(x, 100 + y), tower.Opaque(x, y)) << "stage 0 at " << x << "," << y;
      ASSERT_EQ(mask.Opaque(x, 200 + y), tower.Opaque(120 + x, y)) << "stage 1 at " << x << "," << y;
      if (!mask.Opaque(x, y)) continue;
      ++chicken;
      EXPECT_TRUE(tower.Opaque(x, y) && tower.Opaque(120 + x, y))
          << "window chicken off the tower at " << x << "," << y;
    }
  EXPECT_GT(chicken, 60);
}

int ChannelGap(uint32_t a, uint32_t b) {
  int gap = 0;
  for (int s = 0; s <= 16; s += 8) gap = std::max(gap, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
  return gap;
}

TEST(SpriteBigTree, EmptyNestCellMatchesTheNestInTheTree) {
  // The special chicken's empty-nest cell lies over the nest the big tree
  // carries (cell corner (1498, 86), tree corner (1075, 0)): no step shows.
  const Picture tree = LoadSheet("BIGTREE"), special = LoadSheet("SPECIALCHICK");
  ASSERT_TRUE(tree.ok && special.ok);
  const int ox = 1498 - 1075, oy = 86, cx = 4 * 107;
  int nest = 0, off = 0;
  for (int y = 0; y < 119; ++y)
    for (int x = 0; x < 107; ++x) {
      if (!special.Opaque(cx + x, y)) continue;
      ++nest;
      ASSERT_TRUE(tree.Opaque(ox + x, oy + y)) << x << "," << y;
      off += ChannelGap(special.At(cx + x, y), tree.At(ox + x, oy + y)) > 48;
    }
  EXPECT_GT(nest, 500);
  EXPECT_LT(off, nest / 20);
}

TEST(SpriteBigTree, HidingChickenRisesFromBehindTheLimb) {
  // Everything of the hiding chicken stops at the limb's top edge, and the
  // tree's limb is there to hide the rest (cells at (1390, 100)).
  const Picture tree = LoadSheet("BIGTREE"), hide = LoadSheet("CHICK_HIDE1");
  ASSERT_TRUE(tree.ok && hide.ok);
  constexpr int kLimbTop = 203 - 100;
  for (int f = 0; f < 16; ++f)
    for (int y = kLimbTop + 1; y < 117; ++y)
      for (int x = 0; x < 61; ++x)
        ASSERT_FALSE(hide.Opaque(x, f * 117 + y)) << "frame " << f << " at " << x << "," << y;
  for (int x = 0; x < 61; ++x)
    for (int y = 203; y < 215; ++y) EXPECT_TRUE(tree.Opaque(1390 - 1075 + x, y)) << x << "," << y;
}

TEST(SpriteSpider, ThreadAndRestingPlaceAgreeInBothSheets) {
  // Hanging cells are drawn at (1233, 97), climbing cells at (1232, 9): the
  // thread runs down world x 1243 in both, and the descent ends exactly on
  // the first hanging frame.
  const Picture hang = LoadSheet("SPIDER1"), climb = LoadSheet("SPIDER2");
  ASSERT_TRUE(hang.ok && climb.ok);
  for (int f = 0; f < 25; ++f)
    for (int x = 0; x < 23; ++x)
      EXPECT_EQ(climb.Opaque(f * 23 + x, 0), 1232 + x == 1243) << "frame " << f << " x " << x;
  for (int x = 0; x < 20; ++x) EXPECT_EQ(hang.Opaque(x, 0), 1233 + x == 1243) << x;
  for (int wy = 97; wy < 187; ++wy)
    for (int wx = 1233; wx < 1253; ++wx)
      ASSERT_EQ(hang.Opaque(wx - 1233, wy - 97), climb.Opaque(24 * 23 + wx - 1232, wy - 9)) << wx << "," << wy;
}

TEST(SpriteScarecrow, DressedPiecesMeetOnTheCross) {
  // Laid on the cross at their offsets, the cross and all seven pieces make
  // one figure: no piece floats apart, and each one touches the rest.
  const Picture cross = LoadSheet("SKELETON"), pieces = LoadSheet("SCARECROW");
  ASSERT_TRUE(cross.ok && pieces.ok);
  const int kOffX[7] = {-8, 17, -2, 12, 5, 5, 5}, kOffY[7] = {0, 0, 20, 20, 0, -18, -35};
  constexpr int kX0 = -10, kY0 = -40, kW = 62, kH = 96;
  std::vector<int> owner(kW * kH, -1);  // -1 empty, 7 the cross, else the piece
  auto put = [&](int x, int y, int who) {
    if (owner[(y - kY0) * kW + (x - kX0)] < 0 || who != 7) owner[(y - kY0) * kW + (x - kX0)] = who;
  };
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      if (cross.Opaque(x, y)) put(x, y, 7);
  for (int c = 0; c < 7; ++c)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (pieces.Opaque(x, c * 32 + y)) put(kOffX[c] + x, kOffY[c] + y, c);
  // Flood the figure from the cross's post and see every piece reached.
  std::vector<bool> seen(owner.size());
  std::vector<int> todo = {(24 - kY0) * kW + (21 - kX0)};
  bool reached[8] = {};
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    if (seen[i] || owner[i] < 0) continue;
    seen[i] = true;
    reached[owner[i]] = true;
    const int x = i % kW, y = i / kW;
    if (x > 0) todo.push_back(i - 1);
    if (x + 1 < kW) todo.push_back(i + 1);
    if (y > 0) todo.push_back(i - kW);
    if (y + 1 < kH) todo.push_back(i + kW);
  }
  for (int c = 0; c < 8; ++c) EXPECT_TRUE(reached[c]) << "piece " << c << " does not meet the scarecrow";
}

TEST(SpriteBoat, CellsAreWhollyOpaque) {
  // The boat is hit anywhere in its rectangle: each cell is the boat with the lake round it.
  const Picture p = LoadSheet("BOAT");
  ASSERT_TRUE(p.ok);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) ASSERT_TRUE(p.Opaque(x, y)) << x << "," << y;
}

struct GroundCase {
  const char* name;
  int x, y, w, h;  // the cell
  int lowestRow;   // the row its feet stand on (the landscape's ground there)
  int tolerance;
};

// Things that stand in the landscape reach down to the ground line their
// layer's picture has at their place.
const GroundCase kGround[] = {
    {"TOWER", 0, 0, 120, 100, 99, 1},                                       // feet on the slope at screen y 257
    {"TOWER", 120, 0, 120, 100, 99, 1}, {"SKELETON", 0, 0, 48, 48, 47, 1},  // the cross stands in the wheat at y 267
    {"TREE1", 0, 0, 97, 352, 350, 2},                                       // roots at y ~ 350
    {"FROG", 0, 0, 120, 80, 78, 2},                                         // sitting on the meadow at y ~ 400
    {"ROSE", 0, 0, 18, 26, 25, 0},                                          // the stem goes into the grass mound
    {"CHURCH", 0, 0, 20, 40, 39, 0},                                        // each steeple goes on down into its tower
    {"CHURCH", 0, 40, 20, 40, 39, 0},   {"HOUSE", 0, 0, 13, 20, 19, 0},
};

class SpriteGroundTest : public testing::TestWithParam<GroundCase> {};

TEST_P(SpriteGroundTest, StandsOnItsGroundLine) {
  const GroundCase& g = GetParam();
  const Picture p = LoadSheet(g.name);
  ASSERT_TRUE(p.ok);
  int lowest = -1;
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x)
      if (p.Opaque(g.x + x, g.y + y)) lowest = y;
  EXPECT_NEAR(lowest, g.lowestRow, g.tolerance) << g.name;
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteGroundTest, testing::ValuesIn(kGround),
                         [](const testing::TestParamInfo<GroundCase>& i) {
                           return std::string(i.param.name) + "_" + std::to_string(i.index);
                         });

TEST(SpriteChurch, SteeplesSitOnTheTowersTheLandscapeDraws) {
  // The far farmland carries each tower on below its steeple cell, 14 pixels
  // wide and centred: the steeple's bottom row is exactly that wide.
  const Picture p = LoadSheet("CHURCH");
  ASSERT_TRUE(p.ok);
  for (int cell = 0; cell < 2; ++cell) {
    int left = -1, right = -1;
    for (int x = 0; x < 20; ++x)
      if (p.Opaque(x, cell * 40 + 39)) {
        if (left < 0) left = x;
        right = x;
      }
    EXPECT_NEAR(left, 3, 1) << "steeple " << cell;
    EXPECT_NEAR(right, 16, 1) << "steeple " << cell;
  }
}

TEST(SpriteLeaves, SpinKeepsTheOutlineTheHitTestReads) {
  // A falling leaf is tested against cell 0 in frames 0 … 9 and cell 1 in
  // frames 10 … 19: what shows of it lies within that cell's outline.
  const Picture p = LoadSheet("LEAF");
  ASSERT_TRUE(p.ok);
  for (int f = 0; f < 20; ++f) {
    const int ref = f < 10 ? 0 : 1;
    int shown = 0, inside = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        if (!p.Opaque(x, f * 60 + y)) continue;
        ++shown;
        inside += p.Opaque(x, ref * 60 + y);
      }
    EXPECT_GE(double(inside) / shown, 0.85) << "frame " << f;
  }
}

}  // namespace
