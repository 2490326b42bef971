// A whole session played with a pad only (SDL's virtual joystick) through
// the real program loop, recorded as --record does: from the title the
// stick aims at a chicken and A shoots it, the magazine is emptied and
// reloaded, Start ends the round, the picker types the name, Start leaves.
// The recording then plays back to the same score and name.
#include <gtest/gtest.h>
#include <md5.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/crosshair.h"
#include "app/program.h"
#include "app/recording.h"
#include "app/round_opening.h"
#include "app/score.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "gfx/backdrop.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gamepad.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "screens/highscore_table.h"
#include "screens/name_picker.h"
#include "targets/chicken.h"
#include "tests/app/shot_chain_aim.h"
#include "tests/support/fixtures.h"

namespace {

namespace fs = std::filesystem;

// A score table of five lowly rows, so that any round's score takes a row.
std::string LowTable() {
  std::string rows;
  for (int r = 0; r < kHighscoreRows; ++r) rows += "3Low10";
  unsigned char digest[MD5_DIGEST_LENGTH];
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const uint8_t*>(rows.data()), rows.size());
  MD5Final(digest, &context);
  return rows + std::string(reinterpret_cast<const char*>(digest), MD5_DIGEST_LENGTH);
}

class PadSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    folder_ =
        fs::temp_directory_path() / ("talmirex-pad-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::create_symlink(ResourceFolder() + "data.dat", folder_ / "data.dat");
    std::ofstream(folder_ / "score.sav", std::ios::binary) << LowTable();
    ProgramFolderOverride(folder_.string());
    PadSetStickSpeed(kStickSpeedDefault);
    PadSetRumble(true);
  }
  void TearDown() override {
    aim_.reset();
    for (auto& sheet : chickenSheets_) sheet.reset();
    PlatformShutdown();
    ProgramFolderOverride("");
    ResourceResetTestChanges();
    ClockUseReal();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Steps of the recorded program loop (10 ms each); false once it ended.
  bool Step(int steps = 1) {
    for (int i = 0; i < steps; ++i)
      if (!RecordingStep()) return false;
    return true;
  }
  void Press(PadControl c) {
    PadTestSet(pad_, c, 1);
    Step();
    PadTestSet(pad_, c, 0);
    Step();
  }
  template <typename Until>
  bool StepUntil(Until until, int most) {
    for (int i = 0; i < most && !until(); ++i)
      if (!Step()) return false;
    return until();
  }

  // The stick pushed so that the crosshair closes in on (x, y) in about a
  // tenth of a second, with the target's own motion (pixels per second) added.
  void Steer(double x, double y, double vx = 0, double vy = 0) {
    const double dx = x - Crosshair.x, dy = y - Crosshair.y;
    double wantX = vx + dx / 0.1, wantY = vy + dy / 0.1;
    const double want = std::hypot(wantX, wantY);
    double sx = 0, sy = 0;
    if (want > 1) {
      // The response's inverse: speed = 1065 px/s × r², r from the dead zone
      // (0.18) to full tilt (0.95).
      const double r = std::sqrt(std::fmin(want / 1065.0, 1.0));
      const double deflection = 0.18 + 0.77 * r + 0.001;
      sx = wantX / want * deflection;
      sy = wantY / want * deflection;
    }
    PadTestSet(pad_, PadControl::kLeftX, sx);
    PadTestSet(pad_, PadControl::kLeftY, sy);
  }
  bool AimAt(int x, int y) {
    for (int i = 0; i < 300; ++i) {
      if (std::abs(Crosshair.x - x) <= 1 && std::abs(Crosshair.y - y) <= 1) break;
      Steer(x, y);
      if (!Step()) return false;
    }
    Steer(Crosshair.x, Crosshair.y);
    Step();
    return std::abs(Crosshair.x - x) <= 2 && std::abs(Crosshair.y - y) <= 2;
  }

  // A chicken flying in full view, and a point on it no nearer thing
  // covers, as an offset from its cell's corner; -1 when there is none.
  int PickChicken(int* offX, int* offY) {
    static constexpr int kCell[4][2] = {{0, 0}, {24, 26}, {49, 52}, {97, 103}};
    static constexpr aim::Step kStep[4] = {aim::kFarChickens, aim::kFarChickens, aim::kMiddleChickens,
                                           aim::kNearChickens};
    for (int i = 0; i < kChickenCount; ++i) {
      const ChickenState& c = Chickens[i];
      if (c.phase != ChickenPhase::kFlying) continue;
      const int w = kCell[c.depth][0], h = kCell[c.depth][1];
      const double sx = c.x - LayerScrollX[c.depth];
      if (sx < 60 || sx + w > 580 || c.y < 30 || c.y + h > 380) continue;
      int px = 0, py = 0;
      if (!aim_->On(*chickenSheets_[c.depth], w, h, c.dir < 0 ? 1 : 0, 0, c.x, c.y, c.depth, kStep[c.depth], &px, &py))
        continue;
      *offX = px - int(sx);
      *offY = py - int(c.y);
      return i;
    }
    return -1;
  }

  // Chases a chicken with the stick and shoots it; true on a hit.
  bool ShootAChicken() {
    int offX = 0, offY = 0;
    int i = -1;
    if (!StepUntil([&] { return (i = PickChicken(&offX, &offY)) >= 0; }, 3000)) return false;
    const ChickenState& c = Chickens[i];
    double lastX = c.x - LayerScrollX[c.depth], lastY = c.y;
    for (int step = 0; step < 300 && c.phase == ChickenPhase::kFlying; ++step) {
      const double sx = c.x - LayerScrollX[c.depth], sy = c.y;
      const double vx = (sx - lastX) * 100, vy = (sy - lastY) * 100;
      lastX = sx;
      lastY = sy;
      const double tx = sx + offX, ty = sy + offY;
      if (std::abs(Crosshair.x - tx) <= 2 && std::abs(Crosshair.y - ty) <= 2 && ShellsUsed < ShellCapacity) {
        PadTestSet(pad_, PadControl::kA, 1);
        Step();
        PadTestSet(pad_, PadControl::kA, 0);
        return c.phase == ChickenPhase::kFalling;
      }
      Steer(tx, ty, vx, vy);
      if (!Step()) return false;
    }
    return false;
  }

  fs::path folder_;
  int pad_ = -1;
  std::unique_ptr<aim::ShotChainAim> aim_;
  std::unique_ptr<aim::Sheet> chickenSheets_[4];  // by depth
};

TEST_F(PadSessionTest, ARoundPlayedWithAPadOnlyReplaysToItsScore) {
  const std::string recording = (folder_ / "pad.rec").string();
  ASSERT_TRUE(RecordingStartRecord(recording.c_str()));
  ASSERT_TRUE(PlatformInit());
  ASSERT_EQ(InitApplication(), 1);
  pad_ = PadTestAttach(true);
  ASSERT_GE(pad_, 0) << "SDL cannot make a virtual pad";

  // The title: A ends its arrival, then starts a round where the crosshair is.
  ASSERT_TRUE(StepUntil([] { return GameState == STATE_TITLE; }, 2000));
  ASSERT_EQ(PadCount(), 1);
  Press(PadControl::kA);
  ASSERT_TRUE(AimAt(420, 300));
  Press(PadControl::kA);
  ASSERT_EQ(GameState, STATE_HUNT);
  ASSERT_TRUE(StepUntil([] { return RoundOpeningDone != 0; }, 1000));

  // A chicken, chased with the stick and shot with A.
  aim_ = std::make_unique<aim::ShotChainAim>();
  ASSERT_TRUE(aim_->loaded());
  for (int depth = 1; depth <= 3; ++depth) {
    chickenSheets_[depth] = std::make_unique<aim::Sheet>(("CHICK" + std::to_string(depth)).c_str());
    ASSERT_TRUE(chickenSheets_[depth]->loaded());
  }
  bool hit = false;
  for (int attempt = 0; attempt < 6 && !hit; ++attempt) {
    if (ShellsUsed >= ShellCapacity) Press(PadControl::kX);
    hit = ShootAChicken();
  }
  ASSERT_TRUE(hit) << "no chicken was hit";
  EXPECT_GT(Score, 0);
  const int rumblesBefore = PadTestRumbles(pad_);
  EXPECT_GE(rumblesBefore, 1);

  // The rest of the magazine with the right trigger, one empty click, then
  // the left trigger reloads.
  ASSERT_TRUE(AimAt(320, 60));
  int shots = 0;
  while (ShellsUsed < ShellCapacity && shots < 20) {
    Press(PadControl::kRightTrigger);
    ++shots;
  }
  EXPECT_EQ(ShellsUsed, ShellCapacity);
  EXPECT_EQ(PadTestRumbles(pad_), rumblesBefore + shots) << "a rumble on each shot";
  Press(PadControl::kA);
  EXPECT_EQ(PadTestRumbles(pad_), rumblesBefore + shots) << "an empty click does not rumble";
  Press(PadControl::kLeftTrigger);
  EXPECT_EQ(ShellsUsed, 0);

  // The right stick scrolls.
  const double scroll = ScrollX;
  PadTestSet(pad_, PadControl::kRightX, -1);
  Step(30);
  PadTestSet(pad_, PadControl::kRightX, 0);
  Step();
  EXPECT_LT(ScrollX, scroll);

  // Start ends the round; the score takes a row and its name is asked for.
  Press(PadControl::kStart);
  ASSERT_EQ(GameState, STATE_ROUND_OVER);
  const int score = Score;
  ASSERT_NE(HighscoreTableEditedRow(), nullptr);
  Step(50);
  EXPECT_TRUE(WindowTextInputIsWanted());

  // The picker: P (15 down from A), A (back up, added with right), D and an
  // E taken back again, then Start.
  for (int i = 0; i < 15; ++i) Press(PadControl::kDpadDown);
  Press(PadControl::kA);
  for (int i = 0; i < 15; ++i) Press(PadControl::kDpadUp);
  Press(PadControl::kDpadRight);
  for (int i = 0; i < 3; ++i) Press(PadControl::kDpadDown);
  Press(PadControl::kRightTrigger);
  Press(PadControl::kDpadDown);
  Press(PadControl::kA);
  HighscoreRow* row = HighscoreTableEditedRow();
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->nameText.characters, "PADE");
  Press(PadControl::kB);
  EXPECT_STREQ(row->nameText.characters, "PAD");
  Press(PadControl::kStart);
  EXPECT_EQ(HighscoreTableEditedRow(), nullptr);
  EXPECT_EQ(GameState, STATE_ROUND_OVER);
  Step(5);
  EXPECT_FALSE(WindowTextInputIsWanted());

  // Start: to the title, and from it out of the game.
  Press(PadControl::kStart);
  EXPECT_EQ(GameState, STATE_TITLE);
  Press(PadControl::kStart);
  EXPECT_EQ(GameState, STATE_FAREWELL);
  StepUntil([] { return false; }, 1000);
  aim_.reset();
  for (auto& sheet : chickenSheets_) sheet.reset();
  EXPECT_EQ(RecordingFinish(0), 0);
  PlatformShutdown();

  // The recording, played back, ends with the same score and the same name.
  Recording r;
  std::string error;
  ASSERT_TRUE(RecordingLoad(recording.c_str(), &r, &error)) << error;
  EXPECT_EQ(r.expectScore, score);
  ASSERT_TRUE(RecordingStartReplay(recording.c_str()));
  ASSERT_TRUE(PlatformInit());
  ASSERT_EQ(InitApplication(), 1);
  for (int i = 0; i < 200000 && RecordingStep(); ++i) {
  }
  EXPECT_EQ(Score, score);
  EXPECT_EQ(RecordingFinish(0), 0) << "the replay did not end with the recorded score";
  bool named = false;
  for (const HighscoreRow& row : HighscoreTable.rows) named = named || std::string(row.nameText.characters) == "PAD";
  EXPECT_TRUE(named);
}

}  // namespace
