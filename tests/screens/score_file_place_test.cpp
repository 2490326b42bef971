// Where the highscore table is kept: score.sav in the player's data folder,
// and a table an earlier version kept beside the program carried over once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/text_objects.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "screens/highscore_table.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ScoreFilePlaceTest, AnOldTableBesideTheProgramCarriesOverToThePlayersFolderOnce) {
  const fs::path root = fs::temp_directory_path() / ("talmirex-place-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "program");
  fs::create_directories(root / "player");
  TextPoolCreate();
  // An earlier version's table beside the program, with a best score of 777.
  ProgramFolderOverride((root / "program").string());
  HighscoreTableCreate();
  ASSERT_EQ(HighscoreTableInsert(777), 0);
  ASSERT_EQ(HighscoreTableSave(), 1);
  const std::string old = Read(root / "program/score.sav");

  // Now with a player's folder of its own: the table is read from there,
  // after the old file was carried over.
  PlayerFolderOverride((root / "player").string());
  HighscoreTableCreate();
  EXPECT_EQ(HighscoreTable.rows[0].score, 777);
  EXPECT_EQ(Read(root / "player/score.sav"), old);
  // Saves go to the player's folder; the old file stays as it was.
  ASSERT_EQ(HighscoreTableInsert(888), 0);
  ASSERT_EQ(HighscoreTableSave(), 1);
  EXPECT_EQ(Read(root / "program/score.sav"), old);
  EXPECT_NE(Read(root / "player/score.sav"), old);
  HighscoreTableCreate();
  EXPECT_EQ(HighscoreTable.rows[0].score, 888) << "the old table was read again";

  PlayerFolderOverride("");
  ProgramFolderOverride("");
  fs::remove_all(root);
}

}  // namespace
