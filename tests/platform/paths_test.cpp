// Where files live: the player's data folder, the one-time carry-over of a
// file kept beside the program by earlier versions, and data.dat beside the
// program or in the installed data folder.
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("talmirex-paths-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "program");
    fs::create_directories(root_ / "player");
    fs::create_directories(root_ / "installed");
    SaveEnv("XDG_DATA_HOME", &xdg_);
    SaveEnv("HOME", &home_);
  }
  void TearDown() override {
    ProgramFolderOverride("");
    PlayerFolderOverride("");
    InstalledDataFolderOverride("");
    RestoreEnv("XDG_DATA_HOME", xdg_);
    RestoreEnv("HOME", home_);
    fs::remove_all(root_);
  }
  static void SaveEnv(const char* name, std::pair<bool, std::string>* out) {
    const char* v = std::getenv(name);
    *out = {v != nullptr, v ? v : ""};
  }
  static void RestoreEnv(const char* name, const std::pair<bool, std::string>& v) {
    if (v.first)
      setenv(name, v.second.c_str(), 1);
    else
      unsetenv(name);
  }
  void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  fs::path root_;
  std::pair<bool, std::string> xdg_, home_;
};

TEST_F(PathsTest, ThePlayersFolderFollowsXdgDataHomeElseHome) {
  setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  EXPECT_EQ(PlayerFolder(), (root_ / "xdg/talmirex/").string());
  EXPECT_TRUE(fs::is_directory(root_ / "xdg/talmirex"));
  struct stat st {};
  ASSERT_EQ(stat((root_ / "xdg/talmirex").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u) << "the player's folder is the player's alone";
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", (root_ / "home").c_str(), 1);
  EXPECT_EQ(PlayerFolder(), (root_ / "home/.local/share/talmirex/").string());
  EXPECT_TRUE(fs::is_directory(root_ / "home/.local/share/talmirex"));
}

TEST_F(PathsTest, AProgramFolderGivenByATestIsThePlayersFolderToo) {
  ProgramFolderOverride((root_ / "program").string());
  EXPECT_EQ(PlayerFolder(), (root_ / "program/").string());
  PlayerFolderOverride((root_ / "player").string());
  EXPECT_EQ(PlayerFolder(), (root_ / "player/").string());
}

TEST_F(PathsTest, AFileBesideTheProgramCarriesOverOnceAndNeverReplacesThePlayersOwn) {
  ProgramFolderOverride((root_ / "program").string());
  PlayerFolderOverride((root_ / "player").string());
  Write(root_ / "program/score.sav", "old table");
  EXPECT_EQ(PlayerFile("score.sav"), (root_ / "player/score.sav").string());
  EXPECT_EQ(Read(root_ / "player/score.sav"), "old table");
  EXPECT_EQ(Read(root_ / "program/score.sav"), "old table") << "the old file stays";
  // Once the player's folder has the file, the old one is never read again.
  Write(root_ / "player/score.sav", "new table");
  Write(root_ / "program/score.sav", "older table");
  PlayerFile("score.sav");
  EXPECT_EQ(Read(root_ / "player/score.sav"), "new table");
  // Nothing beside the program: nothing to carry, nothing made.
  EXPECT_EQ(PlayerFile("settings.cfg"), (root_ / "player/settings.cfg").string());
  EXPECT_FALSE(fs::exists(root_ / "player/settings.cfg"));
  // No half-made copies are left.
  int files = 0;
  for (const auto& e : fs::directory_iterator(root_ / "player")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(PathsTest, DataIsFoundBesideTheProgramElseWhereItWasInstalled) {
  ProgramFolderOverride((root_ / "program").string());
  InstalledDataFolderOverride((root_ / "installed").string());
  std::vector<std::string> looked;
  EXPECT_EQ(DataFile("data.dat", &looked), "");
  ASSERT_EQ(looked.size(), 2u);
  EXPECT_EQ(looked[0], (root_ / "program/data.dat").string());
  EXPECT_EQ(looked[1], (root_ / "installed/data.dat").string());
  Write(root_ / "installed/data.dat", "x");
  EXPECT_EQ(DataFile("data.dat"), (root_ / "installed/data.dat").string());
  Write(root_ / "program/data.dat", "y");
  EXPECT_EQ(DataFile("data.dat"), (root_ / "program/data.dat").string());
}

TEST(InstalledDataFolderTest, IsFixedWhenBuiltAndEndsInASlash) {
  const std::string folder = InstalledDataFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_EQ(folder.back(), '/');
  EXPECT_NE(folder.find("talmirex"), std::string::npos);
}

}  // namespace
