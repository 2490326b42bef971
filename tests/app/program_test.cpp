// Start-up paths, the activation flag and the orderly end of the program.
#include "app/program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/modules.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "tests/support/fixtures.h"

namespace {

using ProgramTest = GameFixture;

TEST_F(ProgramTest, NormalStartOpensTheWindowAndBecomesActive) {
  EXPECT_TRUE(WindowExists());
  EXPECT_TRUE(DisplayIsOpen());
  Run(1);
  EXPECT_EQ(AppActive, 1);
  PostEvent(ActivateEvent(false));
  Run(1);
  EXPECT_EQ(AppActive, 0);
}

TEST_F(ProgramTest, ClosingTheWindowEndsTheLoopWithCodeZero) {
  PostEvent(KindEvent(InputKind::kClose));
  Run(3);
  EXPECT_TRUE(quit_);
  EXPECT_EQ(exitCode_, 0);
  EXPECT_FALSE(WindowExists());
  EXPECT_FALSE(DisplayIsOpen());
}

class StartupFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClockUseTest(1000);
    folder_ = std::filesystem::temp_directory_path() / ("talmirex-shell-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    ASSERT_TRUE(PlatformInit());
  }
  void TearDown() override {
    PlatformShutdown();
    ProgramFolderOverride("");
    InstalledDataFolderOverride("");
    ClockUseReal();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

TEST_F(StartupFailureTest, MissingSoundArchiveSaysWhichFileAndFails) {
  ProgramFolderOverride(folder_.string());
  // Nor is there an installed copy of the game to fall back on.
  InstalledDataFolderOverride((folder_ / "installed").string());
  int boxes = MessageCount();
  testing::internal::CaptureStderr();
  EXPECT_EQ(InitApplication(), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find((folder_ / "data.dat").string()), std::string::npos) << err;
  EXPECT_EQ(MessageCount(), boxes);
  EXPECT_FALSE(WindowExists());
}

TEST_F(StartupFailureTest, DisplayFailureShowsTheMessageAndClosesTheWindow) {
  ProgramFolderOverride(ResourceFolder());
  int boxes = MessageCount();
  DisplayFailNextOpen(Result::kFailed);
  testing::internal::CaptureStderr();
  EXPECT_EQ(InitApplication(), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(MessageCount(), boxes + 1);
  EXPECT_EQ(LastMessageText(), "DirectDraw Init FAILED");
  EXPECT_EQ(LastMessageCaption(), "TALMIREX");
  EXPECT_FALSE(WindowExists());
}

// A picture missing from the middle of a resource group: loading stops at
// it, one line names it, one box says the display failed, and the program
// ends.
TEST_F(ProgramTest, AMissingPictureIsNamedInOneLineAndOneMessage) {
  ResourceHideForTest("MAINSCREEN", "JPG");  // group 6, with the round opening after it
  const int boxes = MessageCount();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 40 && !quit_; ++i) Run(1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("talmirex: cannot load picture MAINSCREEN\n"), 0u) << err;
  EXPECT_EQ(err.find("talmirex: cannot load picture", 1), std::string::npos) << err;
  EXPECT_EQ(MessageCount(), boxes + 1);
  EXPECT_EQ(LastMessageText(), "DirectDraw Init FAILED");
  EXPECT_TRUE(quit_);
  EXPECT_FALSE(WindowExists());
}

}  // namespace
