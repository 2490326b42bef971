/*
 * Brings up and takes down the state that graphics tests and whole-game tests run in. Both
 * fixtures put the clock in test mode before the platform starts, and on the way out shut the
 * platform down before dropping resource changes and returning to the real clock. Input helpers
 * only queue events; Run moves time on and lets the message loop handle them.
 */
#include "tests/support/fixtures.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <vector>

#include "app/modules.h"
#include "app/program.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace {}  // namespace

// Ends in a slash because callers append a file name directly.
std::string ResourceFolder() { return std::string(TALMIREX_SOURCE_DIR) + "/resources/"; }

void DisplayFixture::SetUp() {
  ClockUseTest(100000);
  ASSERT_TRUE(PlatformInit());
  ASSERT_TRUE(WindowCreate("TALMIREX", nullptr));
  // Restoring reaches every module's pictures through the game's table.
  ModulesConnect();
  ASSERT_EQ(GameDisplayOpen(), Result::kOk);
}

void DisplayFixture::TearDown() {
  PlatformShutdown();
  ResourceResetTestChanges();
  ClockUseReal();
}

uint16_t DisplayFixture::BackPixel(int x, int y) {
  LockedSurface l;
  if (SurfaceLock(DisplayBackBuffer(), &l) != Result::kOk) return 0;
  // The pitch is in bytes and a pixel takes two, so a pitch of 1280 means 640 pixels a row, and
  // (3, 2) is index 1283. The point must lie inside the surface.
  uint16_t p = l.pixels[y * (l.pitch / 2) + x];
  SurfaceUnlock(DisplayBackBuffer());
  return p;
}

void DisplayFixture::FillBack(uint16_t pixel) {
  SurfaceBlt(DisplayBackBuffer(), nullptr, nullptr, nullptr, BLT_COLORFILL, pixel);
}

namespace {
// Each game gets a folder of its own beside the sound archive, so the score
// file it writes never lands in the source tree or meets another test's.
std::string FreshProgramFolder() {
  static std::atomic<int> counter{0};
  // The process id keeps test programs running side by side apart, the counter the tests within
  // one program.
  auto dir = std::filesystem::temp_directory_path() /
             ("talmirex-game-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::create_symlink(ResourceFolder() + "data.dat", dir / "data.dat");
  return dir.string();
}
}  // namespace

void GameFixture::SetUp() {
  ClockUseTest(100000);
  folder_ = FreshProgramFolder();
  // Set before InitApplication, so that the program starts with its folder already in place.
  ProgramFolderOverride(folder_);
  ASSERT_TRUE(PlatformInit());
  ASSERT_EQ(InitApplication(), 1);
}

void GameFixture::TearDown() {
  if (WindowExists()) ProgramClose();
  // Drop what waits (the window's end) so the next test starts clean.
  while (NextEvent(nullptr)) {
  }
  PlatformShutdown();
  ProgramFolderOverride("");
  ResourceResetTestChanges();
  ClockUseReal();
  // With an error code remove_all reports failure instead of throwing, so a leftover folder cannot
  // fail the teardown.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void GameFixture::Run(int steps, uint32_t msPerStep) {
  for (int i = 0; i < steps && !quit_; ++i) {
    ClockAdvance(msPerStep);
    while (!quit_ && EventWaiting()) {
      if (!MessageLoopStep(&exitCode_)) quit_ = true;
    }
    // The queue is empty by now, so this step is the one that runs a frame. Quitting ends both
    // loops and leaves the program's code in exitCode_.
    if (!quit_ && !MessageLoopStep(&exitCode_)) quit_ = true;
  }
}

void GameFixture::MoveMouse(int x, int y) { PostEvent(PointEvent(InputKind::kMouseMove, x, y)); }
void GameFixture::Click(int x, int y) { PostEvent(PointEvent(InputKind::kLeftClick, x, y)); }
void GameFixture::RightClick(int x, int y) { PostEvent(PointEvent(InputKind::kRightClick, x, y)); }
void GameFixture::Key(uint32_t key) { PostEvent(KeyDownEvent(key)); }
void GameFixture::Char(uint32_t c) { PostEvent(CharEvent(c)); }

uint16_t GameFixture::BackPixel(int x, int y) {
  LockedSurface l;
  // A missing back buffer or a failed lock reads as 0, the same value as a black pixel.
  if (!DisplayBackBuffer() || SurfaceLock(DisplayBackBuffer(), &l) != Result::kOk) return 0;
  uint16_t p = l.pixels[y * (l.pitch / 2) + x];
  SurfaceUnlock(DisplayBackBuffer());
  return p;
}

uint16_t GameFixture::FrontPixel(int x, int y) {
  std::vector<uint16_t> frame(size_t(ScreenWidth) * ScreenHeight);
  if (!DisplayReadFrontBuffer(frame.data())) return 0;
  // The copied frame has no padding between rows, so the index uses the screen width, not a pitch.
  return frame[size_t(y) * ScreenWidth + x];
}

void SwitchComboModeOn() {
  // Tally and score must both be in place before ComboCheck looks at them.
  ComboTally = ComboPattern;
  ScoreSet(ComboTargetScore);
  ComboCheck();
}
