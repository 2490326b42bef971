// The pictures' hot paths: a colour-keyed full-screen blit against a plain
// copy of the same bytes and against SDL's run-length keyed blit of the same
// sheet onto the same target, sprite-sized keyed blits against the same SDL
// blit, drawing all five world layers, and the loading of the world layers
// (the largest JPEG picture decodes in group 2).
//
// Uses the game's own pictures when they are compiled in, otherwise pictures
// of the same sizes made here. SDL is included here only as the reference
// peer: the game itself never sees it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/jpeg_picture.h"
#include "gfx/sprite_sheet.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "tests/gfx/picture_fixtures.h"

namespace {

// A landscape-like picture: a smooth gradient with fine noise, so that it
// compresses about as well as drawn art does.
ColorRef Textured(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  const int n = int(h >> 27);  // 0 … 31
  return Rgb((x / 8 + n) & 255, (120 + y / 2 + n) & 255, (200 - y / 3 + n) & 255);
}

void AddMissingLayerPictures() {
  for (const BackdropLayerPictures& p : kBackdropLayers) {
    const struct {
      const char* name;
      bool jpeg;
      int image, w, h;
    } images[] = {{p.first, p.firstIsJpeg, 0, p.w1, p.h1}, {p.second, p.secondIsJpeg, 1, p.w2, p.h2}};
    for (const auto& i : images) {
      if (ResourceFind(i.name, i.jpeg ? "JPG" : "BITMAP", nullptr, nullptr)) continue;
      fixtures::Bytes bytes;
      if (i.jpeg) {
        fixtures::JpegOptions o;
        o.quality = 92;
        o.progressive = true;
        bytes = fixtures::MakeJpeg(i.w, i.h, Textured, o);
      } else {
        bytes =
            fixtures::MakeBmp8(i.w, i.h, [&](int x, int y) { return fixtures::LayerBitmapPixel(i.image, x, y, i.h); });
      }
      ResourceAddForTest(i.name, i.jpeg ? "JPG" : "BITMAP", bytes.data(), bytes.size());
    }
  }
}

// The headless display. Benchmarks of other files close it (they boot and
// end the whole game), so it is opened again when it is gone, and the sheets
// made on it are made again: displayOpenings counts the openings.
int displayOpenings = 0;
bool Display() {
  if (DisplayIsOpen()) return true;
  // Layers loaded on a display that is gone are only forgotten.
  for (int L = 0; L < LAYER_COUNT; ++L) PicturesRelease(BackdropPictures[L]);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!PlatformInit() || (!WindowExists() && !WindowCreate("TALMIREX", nullptr)) || DisplayOpen() != Result::kOk)
    return false;
  SetAppActive(1);
  AddMissingLayerPictures();
  ++displayOpenings;
  return true;
}

// A sheet made by `make` on the display as it is now.
Surface* OnThisDisplay(Surface* (*make)(), Surface** made, int* opening) {
  if (*opening != displayOpenings) {
    *made = make();
    *opening = displayOpenings;
  }
  return *made;
}

// A full-screen sheet: magenta above a wavy horizon, picture below, as a
// world layer looks.
Surface* MakeFullScreenSheet() {
  Surface* s = SurfaceCreate(ScreenWidth, ScreenHeight);
  DeviceContext* dc = SurfaceGetDC(s);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) DcSetPixel(dc, x, y, y < 200 + (x % 40) ? ColorKey : Textured(x, y));
  SurfaceReleaseDC(s, dc);
  SetSheetColorKey(s, ColorKey);
  return s;
}
Surface* FullScreenSheet() {
  static Surface* sheet = nullptr;
  static int opening = 0;
  return OnThisDisplay(MakeFullScreenSheet, &sheet, &opening);
}

void BM_KeyedFullScreenBlit(benchmark::State& state) {
  if (!Display()) return state.SkipWithError("no display");
  Surface* sheet = FullScreenSheet();
  const Rect whole{0, 0, ScreenWidth, ScreenHeight};
  for (auto _ : state) {
    benchmark::DoNotOptimize(SurfaceBltFast(DisplayBackBuffer(), 0, 0, sheet, whole, BLTFAST_SRCCOLORKEY));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * ScreenWidth * ScreenHeight * 2);
}
BENCHMARK(BM_KeyedFullScreenBlit);

// The back buffer's pixels as an SDL surface, the target of SDL's blits.
SDL_Surface* SdlBackBuffer() {
  LockedSurface l;
  if (SurfaceLock(DisplayBackBuffer(), &l) != Result::kOk) return nullptr;
  SurfaceUnlock(DisplayBackBuffer());
  return SDL_CreateRGBSurfaceWithFormatFrom(l.pixels, l.width, l.height, 16, l.pitch, SDL_PIXELFORMAT_RGB565);
}

// A copy of a keyed sheet for SDL, keyed with the same raw value and
// run-length encoded by SDL on its first blit. Read through a device context:
// a lock would count as drawing on the sheet.
SDL_Surface* SdlRleCopy(Surface* sheet) {
  const int w = SurfaceWidth(sheet), h = SurfaceHeight(sheet);
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
  uint32_t low = 0, high = 0;
  if (!copy || !SurfaceGetColorKey(sheet, &low, &high)) return copy;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(copy->pixels) + size_t(y) * copy->pitch);
    for (int x = 0; x < w; ++x) row[x] = ColorToPixel(SheetPixel(sheet, x, y));
  }
  SDL_SetColorKey(copy, SDL_TRUE, low);
  SDL_SetSurfaceRLE(copy, 1);
  return copy;
}

void BM_SdlRleKeyedFullScreenBlit(benchmark::State& state) {
  if (!Display()) return state.SkipWithError("no display");
  SDL_Surface* from = SdlRleCopy(FullScreenSheet());
  SDL_Surface* to = SdlBackBuffer();
  if (!from || !to) return state.SkipWithError("no SDL surfaces");
  SDL_BlitSurface(from, nullptr, to, nullptr);  // encodes the runs
  if (!(from->flags & SDL_RLEACCEL)) state.SkipWithError("SDL did not encode the runs");
  for (auto _ : state) {
    SDL_Rect at{0, 0, 0, 0};
    benchmark::DoNotOptimize(SDL_BlitSurface(from, nullptr, to, &at));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * ScreenWidth * ScreenHeight * 2);
  SDL_FreeSurface(to);
  SDL_FreeSurface(from);
}
BENCHMARK(BM_SdlRleKeyedFullScreenBlit);

// A sprite cell of 64 × 64 shaped like a bird (body, head, wing, tail, legs)
// on magenta: about 63 % of its pixels are transparent, as in the game's
// chicken sheets.
constexpr int kCell = 64;
Surface* MakeSpriteCell() {
  Surface* s = SurfaceCreate(kCell, kCell);
  DeviceContext* dc = SurfaceGetDC(s);
  auto in = [](int x, int y, double cx, double cy, double rx, double ry) {
    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const bool body = in(x, y, 30, 36, 22, 16), head = in(x, y, 48, 20, 9, 9);
      const bool wing = in(x, y, 26, 25, 14, 9), tail = x >= 6 && x < 14 && y >= 24 && y < 34 - (x - 6);
      const bool legs = (x == 26 || x == 27 || x == 36 || x == 37) && y >= 48 && y < 60;
      const bool beak = x >= 55 && x < 61 && y >= 19 && y < 23;
      DcSetPixel(dc, x, y, body || head || wing || tail || legs || beak ? Textured(x * 7, y * 5) : ColorKey);
    }
  }
  SurfaceReleaseDC(s, dc);
  SetSheetColorKey(s, ColorKey);
  return s;
}
Surface* SpriteCell() {
  static Surface* cell = nullptr;
  static int opening = 0;
  return OnThisDisplay(MakeSpriteCell, &cell, &opening);
}

// Where the 20 sprites go: spread over the screen like a flock.
SDL_Rect SpritePlace(int i) { return SDL_Rect{20 + (i * 149) % (ScreenWidth - 100), 10 + (i * 83) % 400, 0, 0}; }

double TransparentShare(Surface* s) {
  int keyed = 0;
  for (int y = 0; y < SurfaceHeight(s); ++y)
    for (int x = 0; x < SurfaceWidth(s); ++x) keyed += SheetPixel(s, x, y) == ColorKey;
  return double(keyed) / (SurfaceWidth(s) * SurfaceHeight(s));
}

void BM_KeyedSpriteBlits(benchmark::State& state) {
  if (!Display()) return state.SkipWithError("no display");
  Surface* cell = SpriteCell();
  const Rect whole{0, 0, kCell, kCell};
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      const SDL_Rect at = SpritePlace(i);
      benchmark::DoNotOptimize(SurfaceBltFast(DisplayBackBuffer(), at.x, at.y, cell, whole, BLTFAST_SRCCOLORKEY));
    }
    benchmark::ClobberMemory();
  }
  state.counters["transparent"] = TransparentShare(cell);
}
BENCHMARK(BM_KeyedSpriteBlits);

void BM_SdlRleKeyedSpriteBlits(benchmark::State& state) {
  if (!Display()) return state.SkipWithError("no display");
  SDL_Surface* from = SdlRleCopy(SpriteCell());
  SDL_Surface* to = SdlBackBuffer();
  if (!from || !to) return state.SkipWithError("no SDL surfaces");
  SDL_BlitSurface(from, nullptr, to, nullptr);  // encodes the runs
  if (!(from->flags & SDL_RLEACCEL)) state.SkipWithError("SDL did not encode the runs");
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      SDL_Rect at = SpritePlace(i);
      benchmark::DoNotOptimize(SDL_BlitSurface(from, nullptr, to, &at));
    }
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(to);
  SDL_FreeSurface(from);
}
BENCHMARK(BM_SdlRleKeyedSpriteBlits);

void BM_PlainCopyFullScreen(benchmark::State& state) {
  std::vector<uint16_t> from(size_t(ScreenWidth) * ScreenHeight, 0x1234), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * ScreenWidth * ScreenHeight * 2);
}
BENCHMARK(BM_PlainCopyFullScreen);

// All five layers as a round frame draws them, at a scroll position where
// every layer needs two or three pieces.
void BM_BackdropDrawAllLayers(benchmark::State& state) {
  if (!Display()) return state.SkipWithError("no display");
  for (int L = 0; L < LAYER_COUNT; ++L)
    if (!BackdropFirstImage(L) && PicturesLoad(BackdropPictures[L]) != 1)
      return state.SkipWithError("layer not loaded");
  BackdropCreate();
  BackdropSetScroll(1100);
  for (auto _ : state) {
    for (int L = 0; L < LAYER_COUNT; ++L) BackdropDraw(L, DisplayBackBuffer());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BackdropDrawAllLayers)->Unit(benchmark::kMicrosecond);

// The largest picture alone: layer 2's first image, decoded into a surface.
void BM_DecodeLargestLayerPicture(benchmark::State& state) {
  if (!Display()) return state.SkipWithError("no display");
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  ResourceFind("BK21", "JPG", &bytes, &size);
  for (auto _ : state) {
    Surface* s = LoadJpegPicture("BK21", 1);
    if (!s) return state.SkipWithError("BK21 did not decode");
    SurfaceRelease(s);
  }
  state.counters["jpeg_kb"] = double(size) / 1024.0;
}
BENCHMARK(BM_DecodeLargestLayerPicture)->Unit(benchmark::kMillisecond);

// The decoding part of it: libjpeg alone, from a file.
void BM_ReadLargestLayerFile(benchmark::State& state) {
  if (!Display()) return state.SkipWithError("no display");
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  ResourceFind("BK21", "JPG", &bytes, &size);
  std::string path;
  FILE* f = TempFileCreate(&path);
  if (!f) return state.SkipWithError("no temporary file");
  std::fwrite(bytes, 1, size, f);
  std::fclose(f);
  for (auto _ : state) {
    int w = 0, h = 0;
    benchmark::DoNotOptimize(ReadJpegFile(path.c_str(), &w, &h));
  }
  FileDelete(path);
}
BENCHMARK(BM_ReadLargestLayerFile)->Unit(benchmark::kMillisecond);

// One loading group of the world: both pictures of a layer, loaded and keyed.
void BM_LoadLayerGroup(benchmark::State& state) {
  if (!Display()) return state.SkipWithError("no display");
  const int layer = int(state.range(0));
  for (auto _ : state) {
    PicturesRelease(BackdropPictures[layer]);
    if (PicturesLoad(BackdropPictures[layer]) != 1) return state.SkipWithError("layer not loaded");
  }
}
BENCHMARK(BM_LoadLayerGroup)->DenseRange(0, LAYER_COUNT - 1)->Unit(benchmark::kMillisecond);

}  // namespace
