// The player's data folder as another user may find it: there, readable, but
// not the player's to write in (mode 500). What it holds is read; that
// nothing can be saved is said once, in those words, and nothing else is
// said or written.
//
// Root writes into any folder whatever its mode, so a test running as root
// (as the test command does in CI) plays the game as the user "nobody": the
// child process that plays drops root for good (setgid, setuid) before it
// reads anything. Run as any other user, the child plays as that user.
#include <grp.h>
#include <gtest/gtest.h>
#include <md5.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/options.h"
#include "app/settings.h"
#include "common/text_objects.h"
#include "screens/highscore_table.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr int kCannotDropRoot = 77;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string TableFile(const std::string& rows) {
  MD5_CTX c;
  MD5Init(&c);
  MD5Update(&c, reinterpret_cast<const uint8_t*>(rows.data()), rows.size());
  unsigned char d[16];
  MD5Final(d, &c);
  return rows + std::string(reinterpret_cast<const char*>(d), 16);
}

TEST(DataFolderTest, AFolderThatCannotBeWrittenInIsReadAndSaidOnce) {
  const fs::path root = fs::temp_directory_path() / ("talmirex-readonly-" + std::to_string(getpid()));
  fs::remove_all(root);
  const fs::path folder = root / "home/.local/share/talmirex";
  fs::create_directories(folder);
  const std::string table = TableFile("5Nobby439004Quar32504Blip32006Tomsil31505Ferul3100");
  const std::string settings = "# mine\ndisplay window\nvolume 80\n";
  std::ofstream(folder / "score.sav", std::ios::binary) << table;
  std::ofstream(folder / "settings.cfg", std::ios::binary) << settings;
  std::ofstream(root / "err.txt") << "";
  std::ofstream(root / "out.txt") << "";
  const bool root_user = geteuid() == 0;
  if (root_user) {
    for (const auto& e : fs::recursive_directory_iterator(root))
      ASSERT_EQ(chown(e.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown(root.c_str(), kNobody, kNobody), 0);
  }
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (root_user && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(kCannotDropRoot);
    if (root_user && setuid(0) == 0) _exit(kCannotDropRoot);  // root must be gone for good
    FILE* err = std::freopen((root / "err.txt").c_str(), "w", stderr);
    FILE* out = std::fopen((root / "out.txt").c_str(), "w");
    if (!err || !out) _exit(3);
    setenv("HOME", (root / "home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    // A volume on the command line is a setting to remember: its save is not tried.
    const char* argv[] = {"talmirex", "--volume", "60"};
    int status = 0;
    const int start = OptionsStart(3, argv, &status);
    TextPoolCreate();
    HighscoreTableCreate();
    std::fprintf(out, "start %d\nfullscreen %d\nvolume %d\nbest %s %d\n", start, Settings.fullscreen, Settings.volume,
                 HighscoreTable.rows[0].nameText.characters, HighscoreTable.rows[0].score);
    HighscoreTableInsert(5000);
    for (char c : std::string("Ines")) NameEntryChar(&HighscoreTableEditedRow()->nameText, c);
    NameEntryChar(&HighscoreTableEditedRow()->nameText, 13);
    std::fprintf(out, "saved %d\nsettings saved %d\nbest %s %d\n", HighscoreTableSave(), SettingsSave(),
                 HighscoreTable.rows[0].nameText.characters, HighscoreTable.rows[0].score);
    std::fclose(out);
    std::fflush(stderr);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotDropRoot) GTEST_SKIP() << "cannot play as another user here";
  ASSERT_EQ(WEXITSTATUS(status), 0) << Read(root / "err.txt");

  EXPECT_EQ(Read(root / "out.txt"),
            "start 1\nfullscreen 0\nvolume 60\nbest Nobby 3900\n"
            "saved 0\nsettings saved 0\nbest Ines 5000\n");
  EXPECT_EQ(Read(root / "err.txt"),
            "talmirex: cannot write in the data folder " + folder.string() +
                "/: Permission denied; the scores and settings are read from it but not saved\n");
  EXPECT_EQ(Read(folder / "score.sav"), table);
  EXPECT_EQ(Read(folder / "settings.cfg"), settings);
  int files = 0;
  for (const auto& e : fs::directory_iterator(folder)) files += e.path().filename() != "" ? 1 : 0;
  EXPECT_EQ(files, 2) << "something was written into the folder";
  fs::permissions(folder, fs::perms::owner_all);
  fs::remove_all(root);
}

}  // namespace
