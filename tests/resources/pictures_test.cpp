// The pictures under resources/ as the game loads them: every picture exists
// with exactly the size the code expects, the keyed pictures are transparent
// only where they mean to be, and the five world layers leave no hole.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <algorithm>
#include <bitset>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "common/text_objects.h"
#include "gfx/hud_font.h"
#include "screens/title_screen.h"

namespace {

const std::string kResources = std::string(TALMIREX_SOURCE_DIR) + "/resources/";

struct Picture {
  int width = 0, height = 0;
  bool progressive = false;
  std::vector<uint8_t> rgb;  // top row first
};

// True when the colour lands on the colour key once the game makes it 16-bit (5-6-5).
bool IsKey(const uint8_t* p) { return (p[0] >> 3) == 31 && (p[1] >> 2) == 0 && (p[2] >> 3) == 31; }

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

// A Windows bitmap with an 8-, 24- or 32-bit uncompressed body.
bool ReadBmp(const std::string& path, Picture& pic, int* bitsPerPixel = nullptr) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t offset = Le(b, 10, 4), header = Le(b, 14, 4), compression = Le(b, 30, 4);
  const int32_t w = int32_t(Le(b, 18, 4)), h = int32_t(Le(b, 22, 4));
  const int bpp = int(Le(b, 28, 2));
  if (bitsPerPixel) *bitsPerPixel = bpp;
  if (compression != 0 || w <= 0 || h == 0 || (bpp != 8 && bpp != 24 && bpp != 32)) return false;
  const int rows = h < 0 ? -h : h;
  const size_t stride = (size_t(w) * bpp / 8 + 3) & ~size_t(3);
  if (offset + stride * rows > b.size()) return false;
  pic.width = w;
  pic.height = rows;
  pic.rgb.resize(size_t(w) * rows * 3);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* row = &b[offset + stride * size_t(h < 0 ? y : rows - 1 - y)];
    for (int x = 0; x < w; ++x) {
      const uint8_t* bgr = bpp == 8 ? &b[14 + header + row[x] * 4] : &row[x * (bpp / 8)];
      uint8_t* o = &pic.rgb[(size_t(y) * w + x) * 3];
      o[0] = bgr[2], o[1] = bgr[1], o[2] = bgr[0];
    }
  }
  return true;
}

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

bool ReadJpeg(const std::string& path, Picture& pic) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  // A damaged file jumps back here instead of ending the program.
  err.mgr.error_exit = [](j_common_ptr c) { longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
  jpeg_create_decompress(&cinfo);
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return false;
  }
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  pic.progressive = jpeg_has_multiple_scans(&cinfo);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  pic.width = int(cinfo.output_width);
  pic.height = int(cinfo.output_height);
  pic.rgb.resize(size_t(pic.width) * pic.height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = &pic.rgb[size_t(cinfo.output_scanline) * pic.width * 3];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return true;
}

Picture Load(const std::string& name) {
  Picture p;
  if (!ReadBmp(kResources + "bitmaps/" + name + ".bmp", p)) ReadJpeg(kResources + "jpg/" + name + ".jpg", p);
  return p;
}

struct Expected {
  const char* name;
  bool jpeg;
  int width, height;
};

// The landscape, screen and HUD pictures at the sizes the game's tables
// assume (the sprite sheets have their own test).
const Expected kPictures[] = {
    // World layers.
    {"BK01", true, 1800, 152},
    {"BK02", true, 120, 152},
    {"BK11", false, 1200, 160},
    {"BK12", false, 720, 80},
    {"BK21", true, 1800, 280},
    {"BK22", false, 120, 280},
    {"BK31", false, 1800, 200},
    {"BK32", false, 120, 200},
    {"BK41", false, 1800, 90},
    {"BK42", false, 760, 90},
    // Full-screen and loading pictures.
    {"MAINSCREEN", true, 640, 480},
    {"SCORESCREEN", true, 640, 480},
    {"BOSSSCREEN", true, 640, 480},
    {"COMMERCIAL", true, 640, 480},
    {"SPLASH10", true, 267, 200},
    {"SPLASH11", true, 267, 200},
    // HUD, pointer and shells.
    {"CHAR1", false, 30, 700},
    {"DIGITS", false, 30, 600},
    {"CHAR2", false, 30, 1000},
    {"CHAR3", false, 30, 1000},
    {"CHAR4", false, 30, 1000},
    {"CHAR5", false, 30, 300},
    {"CHAR6", false, 30, 3350},
    {"MOUSE", false, 32, 96},
    {"BULLET", false, 92, 1496},
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

class PictureSize : public testing::TestWithParam<Expected> {};

TEST_P(PictureSize, ExistsWithTheSizeTheGameExpects) {
  const Expected& e = GetParam();
  Picture p;
  if (e.jpeg) {
    ASSERT_TRUE(ReadJpeg(kResources + "jpg/" + e.name + ".jpg", p)) << e.name << ".jpg missing or unreadable";
  } else {
    int bpp = 0;
    ASSERT_TRUE(ReadBmp(kResources + "bitmaps/" + e.name + ".bmp", p, &bpp)) << e.name << ".bmp missing or unreadable";
    EXPECT_EQ(bpp, 8) << e.name << " should be an 8-bit sheet";
    // Only the key itself may land in the key's 16-bit bucket: no stray holes.
    for (size_t i = 0; i < p.rgb.size(); i += 3) {
      const uint8_t* c = &p.rgb[i];
      if (IsKey(c)) {
        ASSERT_TRUE(c[0] == 255 && c[1] == 0 && c[2] == 255) << e.name << ": near-magenta opaque colour";
      }
    }
  }
  EXPECT_EQ(p.width, e.width) << e.name;
  EXPECT_EQ(p.height, e.height) << e.name;
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureSize, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Expected>& info) { return std::string(info.param.name); });

// The rows of a 30 x 50 glyph cell that hold anything but the key.
std::vector<int> DrawnRows(const Picture& sheet, int cell) {
  std::vector<int> rows;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < sheet.width; ++x)
      if (!IsKey(&sheet.rgb[(size_t(cell * 50 + y) * sheet.width + x) * 3])) {
        rows.push_back(y);
        break;
      }
  return rows;
}

// Every letter the name entry takes has a glyph where the font looks for it,
// so a name shows as it was typed; no glyph reaches over the edge of its cell
// into the one above or below.
TEST(Pictures, EveryLetterOfANameHasItsGlyph) {
  const char* sheets[kFontClassCount] = {"CHAR1", "DIGITS", "CHAR2", "CHAR3", "CHAR4", "CHAR5", "CHAR6"};
  Picture p[kFontClassCount];
  for (int c = 0; c < kFontClassCount; ++c) ASSERT_TRUE(ReadBmp(kResources + "bitmaps/" + sheets[c] + ".bmp", p[c]));
  for (int code = 1; code < 256; ++code) {
    if (!IsNameLetter(code)) continue;
    SCOPED_TRACE(code);
    const int c = FontClass(code), cell = GlyphIndex(code);
    ASSERT_GE(cell, 0);
    ASSERT_LT(cell, p[c].height / 50);
    EXPECT_GT(DrawnRows(p[c], cell).size(), 15u) << "no glyph for the letter";
  }
  for (int c = 0; c < kFontClassCount; ++c)
    for (int cell = 0; cell < p[c].height / 50; ++cell) {
      const std::vector<int> rows = DrawnRows(p[c], cell);
      if (rows.empty()) continue;
      EXPECT_GT(rows.front(), 0) << sheets[c] << " cell " << cell;
      EXPECT_LT(rows.back(), 49) << sheets[c] << " cell " << cell;
    }
}

// The title's advert button is drawn where the title takes its clicks: the
// dark outline is on the zone's first and last pixels across and down, the
// sky (or the shadow, which is lighter) just outside. The picture is a JPEG,
// so an edge is where the brightness falls below half of the sky's.
TEST(Pictures, TheTitlesAdvertButtonIsDrawnWhereItsClickZoneIs) {
  const Picture p = Load("MAINSCREEN");
  ASSERT_EQ(p.width, 640);
  auto bright = [&](int x, int y) {
    const uint8_t* c = &p.rgb[(size_t(y) * p.width + x) * 3];
    return (c[0] + c[1] + c[2]) / 3;
  };
  const Rect zone = kAdvertButton;  // bounds exclusive
  const int sky = bright(zone.left - 8, (zone.top + zone.bottom) / 2);
  auto dark = [&](int x, int y) { return bright(x, y) < sky / 2; };
  // Across, on rows clear of the rounded corners; down, on columns clear of them.
  for (int y = zone.top + 20; y < zone.bottom - 20; y += 7) {
    SCOPED_TRACE("row " + std::to_string(y));
    int first = zone.left - 6, last = zone.right + 6;
    while (first < zone.right && !dark(first, y)) ++first;
    while (last > zone.left && !dark(last, y)) --last;
    EXPECT_EQ(first, zone.left + 1);
    EXPECT_EQ(last, zone.right - 1);
  }
  for (int x = zone.left + 20; x < zone.right - 20; x += 9) {
    SCOPED_TRACE("column " + std::to_string(x));
    int first = zone.top - 6, last = zone.bottom + 6;
    while (first < zone.bottom && !dark(x, first)) ++first;
    while (last > zone.top && !dark(x, last)) --last;
    EXPECT_EQ(first, zone.top + 1);
    EXPECT_EQ(last, zone.bottom - 1);
  }
}

TEST(Pictures, WindowIconIsASquarePictureWithAlpha) {
  Picture p;
  int bpp = 0;
  ASSERT_TRUE(ReadBmp(kResources + "icons/ICON.bmp", p, &bpp));
  EXPECT_EQ(bpp, 32);
  EXPECT_EQ(p.width, 32);
  EXPECT_EQ(p.height, 32);
}

TEST(Pictures, FarLayersAreProgressiveJpegs) {
  for (const char* name : {"BK01", "BK02", "BK21"}) {
    Picture p;
    ASSERT_TRUE(ReadJpeg(kResources + "jpg/" + name + ".jpg", p)) << name;
    EXPECT_TRUE(p.progressive) << name;
  }
}

TEST(Pictures, OpaquePicturesHaveNoKeyColouredPixels) {
  // These are drawn whole; a key-coloured pixel would be a hole.
  for (const char* name :
       {"BK01", "BK02", "MAINSCREEN", "SCORESCREEN", "BOSSSCREEN", "COMMERCIAL", "SPLASH10", "SPLASH11"}) {
    const Picture p = Load(name);
    ASSERT_GT(p.width, 0) << name;
    size_t holes = 0;
    for (size_t i = 0; i < p.rgb.size(); i += 3) holes += IsKey(&p.rgb[i]);
    EXPECT_EQ(holes, 0u) << name;
  }
}

TEST(Pictures, MiddleLayerSkyDecodesToTheKeyWithoutPinkFringe) {
  const Picture p = Load("BK21");
  ASSERT_EQ(p.width, 1800);
  // The top rows are open sky: every pixel must decode to the key, or the
  // far layers behind would be hidden by a pink haze.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < p.width; ++x)
      ASSERT_TRUE(IsKey(&p.rgb[(size_t(y) * p.width + x) * 3])) << "sky not keyed at " << x << "," << y;
  // Anywhere else a pixel is either the key or clearly not magenta: a pink
  // pixel would be a fringe left by the lossy encoding.
  size_t pink = 0;
  for (size_t i = 0; i < p.rgb.size(); i += 3) {
    const uint8_t* c = &p.rgb[i];
    if (!IsKey(c) && c[0] > 200 && c[2] > 200 && c[1] < 90) ++pink;
  }
  EXPECT_EQ(pink, 0u);
}

// The layer table of the game: the first and second picture of each layer,
// its top row on the screen and its scroll factor.
struct WorldLayer {
  const char* first;
  const char* second;
  int top;
  double factor;
};
const WorldLayer kLayers[5] = {{"BK01", "BK02", 0, 1.0},
                               {"BK11", "BK12", 90, 1.2},
                               {"BK21", "BK22", 60, 1.4},
                               {"BK31", "BK32", 280, 1.6},
                               {"BK41", "BK42", 390, 1.8}};

TEST(Pictures, WorldLayersCoverTheScreenAtEveryScroll) {
  // For each layer and each column of its world strip (first picture, then
  // second), the screen rows that column covers.
  std::vector<std::bitset<480>> covers[5];
  int strip[5];
  for (int l = 0; l < 5; ++l) {
    const Picture pics[2] = {Load(kLayers[l].first), Load(kLayers[l].second)};
    ASSERT_GT(pics[0].width, 0) << kLayers[l].first;
    ASSERT_GT(pics[1].width, 0) << kLayers[l].second;
    strip[l] = pics[0].width + pics[1].width;
    for (const Picture& p : pics) {
      for (int x = 0; x < p.width; ++x) {
        std::bitset<480> rows;
        for (int r = 0; r < p.height && kLayers[l].top + r < 480; ++r)
          if (!IsKey(&p.rgb[(size_t(r) * p.width + x) * 3])) rows.set(kLayers[l].top + r);
        covers[l].push_back(rows);
      }
    }
  }
  // Every scroll position the view can take, in half-pixel steps: the layers
  // drawn as the game draws them (first picture, second, first again) must
  // leave no screen pixel uncovered.
  for (int half = 0; half <= 2 * 1280; ++half) {
    const double scroll = half / 2.0;
    int s[5];
    for (int l = 0; l < 5; ++l) {
      s[l] = int(kLayers[l].factor * scroll);
      ASSERT_LE(s[l] + 640, 2 * strip[l]) << "layer " << l << " runs out of pictures at ScrollX " << scroll;
    }
    for (int x = 0; x < 640; ++x) {
      std::bitset<480> rows;
      for (int l = 0; l < 5; ++l) rows |= covers[l][(s[l] + x) % strip[l]];
      if (!rows.all()) {
        int y = 0;
        while (rows.test(y)) ++y;
        FAIL() << "hole at ScrollX " << scroll << ", screen (" << x << ", " << y << ")";
      }
    }
  }
}

// How different two columns of pictures are: the mean colour difference over
// the rows both have, and how many rows differ in being see-through.
struct ColumnDiff {
  double colour = 0;
  int keyMismatch = 0;
};
ColumnDiff Compare(const Picture& a, int ax, const Picture& b, int bx) {
  ColumnDiff d;
  const int rows = std::min(a.height, b.height);
  int both = 0;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* p = &a.rgb[(size_t(y) * a.width + ax) * 3];
    const uint8_t* q = &b.rgb[(size_t(y) * b.width + bx) * 3];
    if (IsKey(p) != IsKey(q)) {
      ++d.keyMismatch;
    } else if (!IsKey(p)) {
      d.colour += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
      ++both;
    }
  }
  if (both) d.colour /= both;
  return d;
}

TEST(Pictures, LayerSeamsJoinLikeNeighbouringColumns) {
  for (const WorldLayer& l : kLayers) {
    const Picture a = Load(l.first), b = Load(l.second);
    ASSERT_GT(a.width, 1) << l.first;
    ASSERT_GT(b.width, 1) << l.second;
    // What neighbouring columns inside the first picture differ by, on average.
    double colour = 0, keys = 0;
    for (int x = 0; x + 1 < a.width; ++x) {
      const ColumnDiff d = Compare(a, x, a, x + 1);
      colour += d.colour;
      keys += d.keyMismatch;
    }
    colour /= a.width - 1;
    keys /= a.width - 1;
    // The second picture follows the first, and the first follows the second.
    const ColumnDiff seams[2] = {Compare(a, a.width - 1, b, 0), Compare(b, b.width - 1, a, 0)};
    for (int i = 0; i < 2; ++i) {
      EXPECT_LE(seams[i].colour, 3 * colour + 12)
          << l.first << (i ? ": repeat seam" : ": seam to ") << (i ? "" : l.second);
      EXPECT_LE(seams[i].keyMismatch, 3 * keys + 3)
          << l.first << (i ? ": repeat seam" : ": seam to ") << (i ? "" : l.second);
    }
  }
}

}  // namespace
