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
#include <iterator>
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

// The folder is only named here; the first save makes it.
TEST_F(PathsTest, ThePlayersFolderFollowsXdgDataHomeElseHomeAndIsMadeOnlyForASave) {
  setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  EXPECT_EQ(PlayerFolder(), (root_ / "xdg/talmirex/").string());
  EXPECT_EQ(PlayerFile("score.sav"), (root_ / "xdg/talmirex/score.sav").string());
  EXPECT_EQ(PlayerFolderProblem(), "");
  EXPECT_FALSE(fs::exists(root_ / "xdg")) << "made before a save";
  ASSERT_EQ(PlayerFolderMake(), 0);
  EXPECT_TRUE(fs::is_directory(root_ / "xdg/talmirex"));
  for (const char* made : {"xdg", "xdg/talmirex"}) {
    struct stat st {};
    ASSERT_EQ(stat((root_ / made).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u) << made << ": the player's folder is the player's alone";
  }
  EXPECT_EQ(PlayerFolderMake(), 0) << "a folder that is there";
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", (root_ / "home").c_str(), 1);
  EXPECT_EQ(PlayerFolder(), (root_ / "home/.local/share/talmirex/").string());
  EXPECT_EQ(PlayerFolderProblem(), "");
  EXPECT_FALSE(fs::exists(root_ / "home"));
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

// An installed tree finds its data relative to the program wherever it was
// moved (the usual layout: bin/ beside share/talmirex/), a build beside the
// program, and the rest where the configured prefix put it.
TEST_F(PathsTest, DataIsFoundRelativeToTheProgramThenBesideItThenWhereItWasInstalled) {
  fs::create_directories(root_ / "moved/bin");
  fs::create_directories(root_ / "moved/share/talmirex");
  ProgramFolderOverride((root_ / "moved/bin").string());
  InstalledDataFolderOverride((root_ / "installed").string());
  const std::string places[] = {(root_ / "moved/share/talmirex/data.dat").string(),
                                (root_ / "moved/bin/data.dat").string(), (root_ / "installed/data.dat").string()};
  std::vector<std::string> looked;
  EXPECT_EQ(DataFile("data.dat", &looked), "");
  EXPECT_EQ(looked, std::vector<std::string>(std::begin(places), std::end(places)));
  // Each place wins over those after it.
  for (int i = 2; i >= 0; --i) {
    Write(places[i], "x");
    EXPECT_EQ(DataFile("data.dat"), places[i]);
  }
  // Something that is not a file in the first place is still what is found:
  // the reader then says what is wrong with it, rather than another place
  // being read silently.
  fs::remove(places[0]);
  fs::create_directory(places[0]);
  EXPECT_EQ(DataFile("data.dat"), places[0]);
}

// The manual page gives data.dat's places in the order the program looks:
// relative to the program first, then beside it, then where it was installed.
TEST_F(PathsTest, TheManualPageGivesTheOrderDataIsLookedIn) {
  // The page as the build made it, with the places of this build.
  const std::string page = Read(fs::path(TALMIREX_BINARY).parent_path() / "dist/talmirex.6");
  const size_t entry = page.find(".I data.dat\n");
  ASSERT_NE(entry, std::string::npos);
  const std::string text = page.substr(entry, page.find("\n.SH", entry) - entry);
  const size_t relative = text.find("../share/talmirex/"), beside = text.find("beside the program"),
               installed = text.find("installed to");
  ASSERT_NE(relative, std::string::npos) << text;
  ASSERT_NE(beside, std::string::npos) << text;
  ASSERT_NE(installed, std::string::npos) << text;
  EXPECT_LT(relative, beside) << text;
  EXPECT_LT(beside, installed) << text;
  // ... which is the order of the places tried.
  ProgramFolderOverride((root_ / "program").string());
  InstalledDataFolderOverride((root_ / "installed").string());
  std::vector<std::string> looked;
  DataFile("data.dat", &looked);
  EXPECT_EQ(looked,
            (std::vector<std::string>{(root_ / "share/talmirex/data.dat").string(),
                                      (root_ / "program/data.dat").string(), (root_ / "installed/data.dat").string()}));
}

// Without a usable data folder the reason is known, and nothing falls back
// to the program's folder; finding out leaves nothing behind.
TEST_F(PathsTest, WithoutAUsableDataFolderTheReasonIsKnown) {
  Write(root_ / "a-file", "");
  fs::create_directories(root_ / "home");
  const struct {
    std::string xdg;  // "": not set
    std::string home;
    std::string says;
    bool readable;  // what the folder holds can be read all the same
  } cases[] = {
      {"", "", "no data folder: neither XDG_DATA_HOME nor HOME is set", false},
      {"relative/xdg", "", "no data folder: neither XDG_DATA_HOME nor HOME is set", false},
      {"", (root_ / "a-file").string(),
       "cannot make the data folder " + (root_ / "a-file/.local/share/talmirex/").string() + ": Not a directory",
       false},
      {"/proc/self/talmirex-data", "", "cannot make the data folder /proc/self/talmirex-data/talmirex/: ", false},
      {(root_ / "a-file").string(), "",
       "cannot make the data folder " + (root_ / "a-file/talmirex/").string() + ": Not a directory", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    if (!c.xdg.empty())
      setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    if (c.home.empty())
      unsetenv("HOME");
    else
      setenv("HOME", c.home.c_str(), 1);
    bool readable = true;
    const std::string problem = PlayerFolderProblem(&readable);
    EXPECT_EQ(problem.rfind(c.says, 0), 0u) << problem;
    EXPECT_EQ(readable, c.readable);
    EXPECT_NE(PlayerFolderMake(), 0);
  }
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", (root_ / "home").c_str(), 1);
  EXPECT_EQ(PlayerFolder(), (root_ / "home/.local/share/talmirex/").string());
  EXPECT_EQ(PlayerFolderProblem(), "");
  EXPECT_TRUE(fs::is_empty(root_ / "home")) << "the trial left a folder";
}

TEST(InstalledDataFolderTest, IsFixedWhenBuiltAndEndsInASlash) {
  const std::string folder = InstalledDataFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_EQ(folder.back(), '/');
  EXPECT_NE(folder.find("talmirex"), std::string::npos);
}

}  // namespace
