#include "common/shells.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/round_state.h"
#include "gfx/display.h"
#include "gfx/pictures.h"

int ShellCapacity = 8;
int ShellsUsed = 0;

namespace {
constexpr int kCellW = 46;
constexpr int kCellH = 68;
constexpr double kFrameRate = 1.0;
constexpr int kTumbleFrames = 20;
// Records are made for the larger magazine, so an upgrade needs no new ones.
constexpr int kRecords = 10;
constexpr int kRowRight = 600;
constexpr int kSpacing = 25;
constexpr int kRowY = 400;
constexpr int kOffScreen = 650;

struct ShellState {
  // Screen position, kept with its fraction so that the short steps of
  // short frames add up; drawn at its whole pixel.
  double x;
  double y;
  int frame;  // -1 = nothing drawn
  bool golden;
  int frameTime;
  bool ejecting;
};

ShellState shells[kRecords];
Picture pictures[] = {{"BULLET", PictureKind::kBitmap}};
SoundPlayer* reloadSound = nullptr;
const SoundSlot soundSlots[] = {{&reloadSound, "sfx_gun_reload.mp3"}};

void Upright(ShellState& s, int i) {
  s.x = kRowRight - (ShellCapacity - i) * kSpacing;
  s.y = kRowY;
  s.frame = 0;
  s.frameTime = 0;
  s.ejecting = 0;
}
}  // namespace

const PictureList ShellsPictures = pictures;
const SoundList ShellsSounds = {soundSlots};

Rect ShellsRowArea() {
  return Rect{kRowRight - ShellCapacity * kSpacing, kRowY, kRowRight - kSpacing + kCellW, kRowY + kCellH};
}

void ShellsSetCapacity(int capacity) {
  if (capacity > kRecords) capacity = kRecords;
  ShellCapacity = capacity;
}

void ShellsReset() {
  for (int i = 0; i < ShellCapacity + 2 && i < kRecords; ++i) {
    Upright(shells[i], i);
    shells[i].golden = 0;
  }
  // The two spare records wait off the screen.
  if (ShellCapacity < kRecords) shells[ShellCapacity].x = kOffScreen;
  if (ShellCapacity + 1 < kRecords) shells[ShellCapacity + 1].x = kOffScreen;
  ShellsUsed = 0;
}

void ShellsInit() {
  for (ShellState& s : shells) s = ShellState{};
  ShellCapacity = 8;
  ShellsUsed = 0;
}

void ShellsEject() {
  if (ShellsUsed < kRecords) shells[ShellsUsed].ejecting = 1;
  ShellsUsed += 1;
}

void ShellsReload() {
  if (ShellsUsed < ShellCapacity) return;  // a partly used gun cannot be reloaded
  SoundPlayerPlay(reloadSound, 0);
  for (int i = 0; i < ShellCapacity; ++i) Upright(shells[i], i);
  ShellsUsed = 0;
}

void ShellsSetGolden() {
  for (ShellState& s : shells) s.golden = 1;
}

int ShellsGolden() { return shells[0].golden; }

void ShellsUpdate() {
  for (ShellState& s : shells) {
    if (!s.ejecting) continue;
    s.frameTime += FrameDelta;
    // The tumble moves one frame per update at most; its end leaves the
    // shell undrawn for an update, then it starts again from the first frame.
    if (FrameLags(s.frame, s.frameTime, kFrameRate)) s.frame += 1;
    // Tumbling up and to the right.
    s.x += 12.0 * FrameDelta / 40;
    s.y -= 2.0 * FrameDelta / 40;
    if (s.frame == kTumbleFrames) s.frame = -1;
    if (s.x > kOffScreen) s.ejecting = 0;
  }
}

void ShellsDraw() {
  Surface* sheet = pictures[0].surface;
  if (!AppActive || !sheet) return;
  // The shell fired first lies on top.
  for (int n = ShellCapacity - 1; n >= 0; --n) {
    const ShellState& s = shells[n];
    const int column = s.golden ? kCellW : 0;
    const int x = int(s.x);
    const int width = x + kCellW > ScreenWidth ? ScreenWidth - x : kCellW;
    const Rect src = {column, s.frame * kCellH, column + width, (s.frame + 1) * kCellH};
    if (s.frame < 0 || width <= 0) continue;
    BlitToBackBuffer(x, int(s.y), sheet, src);
  }
}

ShellView ShellAt(int index) {
  const ShellState& s = shells[index];
  return {int(s.x), int(s.y), s.frame, s.golden, s.ejecting};
}

void ShellsDigest(uint32_t& h) {
  DigestMix(h, uint32_t(ShellsUsed));
  DigestMix(h, uint32_t(ShellCapacity));
  for (const ShellState& s : shells) {
    DigestMix(h, uint32_t(int(s.x)));
    DigestMix(h, uint32_t(int(s.y)));
    DigestMix(h, uint32_t(s.frame));
  }
}
