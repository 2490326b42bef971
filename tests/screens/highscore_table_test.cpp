#include "screens/highscore_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <md5.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {
namespace fs = std::filesystem;

using Bytes = std::string;

// The default table as the file stores it, and its digest.
const Bytes kDefaultRows = "4Quar32504Blip32006Tomsil31505Ferul31006MOSKAT250";
const unsigned char kDefaultDigest[16] = {0x84, 0xe2, 0xdb, 0x48, 0x18, 0xa4, 0x2f, 0xdb,
                                          0x87, 0x0e, 0x4f, 0x57, 0xf9, 0x1a, 0x1a, 0x7e};

Bytes WithDigest(const Bytes& rows) {
  MD5_CTX c;
  MD5Init(&c);
  MD5Update(&c, reinterpret_cast<const uint8_t*>(rows.data()), rows.size());
  unsigned char d[16];
  MD5Final(d, &c);
  return rows + Bytes(reinterpret_cast<const char*>(d), 16);
}

// Files beside the table other than the table itself.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename() != "score.sav") names.push_back(e.path().filename().string());
  return names;
}

std::string Name(int row) { return HighscoreTable.rows[row].nameText.characters; }
// Types a name into the row the last insert gave.
void TypeName(const std::string& name) {
  for (char c : name) NameEntryChar(&HighscoreTableEditedRow()->nameText, c);
  NameEntryChar(&HighscoreTableEditedRow()->nameText, 13);
}
int ScoreOf(int row) { return HighscoreTable.rows[row].score; }

class HighscoreTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("talmirex-scores-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ProgramFolderOverride(folder_.string());
    TextPoolCreate();
  }
  void TearDown() override {
    ProgramFolderOverride("");
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
  }
  fs::path File() const { return folder_ / "score.sav"; }
  void Write(const Bytes& bytes) { std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes; }
  Bytes Read() {
    std::ifstream in(File(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void ExpectDefaults() {
    const char* names[] = {"Quar", "Blip", "Tomsil", "Ferul", "MOSKAT"};
    const int scores[] = {250, 200, 150, 100, 50};
    for (int r = 0; r < kHighscoreRows; ++r) {
      EXPECT_EQ(Name(r), names[r]) << "row " << r;
      EXPECT_EQ(ScoreOf(r), scores[r]) << "row " << r;
      EXPECT_EQ(HighscoreTable.rows[r].x, 800);
      EXPECT_EQ(HighscoreTable.rows[r].y, 180 + 40 * r);
    }
  }
  fs::path folder_;
};

TEST_F(HighscoreTableTest, DefaultTableSavesAsItsRowsAndTheirDigest) {
  HighscoreTableCreate();
  ASSERT_EQ(HighscoreTableSave(), 1);
  Bytes file = Read();
  ASSERT_EQ(file.size(), 65u);
  EXPECT_EQ(file.substr(0, 49), kDefaultRows);
  EXPECT_EQ(file.substr(49), Bytes(reinterpret_cast<const char*>(kDefaultDigest), 16));
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

struct InsertCase {
  int score;
  int row;
  std::vector<int> scoresAfter;
};

TEST_F(HighscoreTableTest, InsertRanksTheScore) {
  const InsertCase cases[] = {
      {250, 0, {250, 250, 200, 150, 100}},  // an equal score goes above
      {50, 4, {250, 200, 150, 100, 50}},    // ... and pushes the lowest row out
      {175, 2, {250, 200, 175, 150, 100}},
      {12345, 0, {12345, 250, 200, 150, 100}},
      {2000000000, 0, {999999999, 250, 200, 150, 100}},  // kept as 9 digits
      {49, -1, {250, 200, 150, 100, 50}},                // too low: no name is asked for
      {-30, -1, {250, 200, 150, 100, 50}},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.score);
    HighscoreTableSetDefaults();
    int row = HighscoreTableInsert(c.score);
    EXPECT_EQ(row, c.row);
    for (int r = 0; r < kHighscoreRows; ++r) EXPECT_EQ(ScoreOf(r), c.scoresAfter[r]) << "row " << r;
    if (row < 0) {
      EXPECT_EQ(HighscoreTableEditedRow(), nullptr);
      continue;
    }
    ASSERT_EQ(HighscoreTableEditedRow(), &HighscoreTable.rows[row]);
    EXPECT_EQ(Name(row), "");
    // The rows below took over the names of the rows above them.
    if (row == 0 || row == 2) {
      EXPECT_EQ(Name(row + 1), row == 0 ? "Quar" : "Tomsil");
    }
  }
}

TEST_F(HighscoreTableTest, TypedNamesSurviveSaveAndLoad) {
  HighscoreTableCreate();
  // An empty name (Enter at once) with a score of more than four digits, and
  // a full 8-character name.
  HighscoreTableInsert(123456);
  NameEntryChar(&HighscoreTableEditedRow()->nameText, 13);
  HighscoreTableInsert(120);
  for (char c : std::string("Gunhilde")) NameEntryChar(&HighscoreTableEditedRow()->nameText, c);
  NameEntryChar(&HighscoreTableEditedRow()->nameText, 13);
  EXPECT_EQ(HighscoreTableEditedRow(), nullptr);
  ASSERT_EQ(HighscoreTableSave(), 1);
  EXPECT_EQ(Read().substr(0, 20), "061234564Quar32504Bl");

  HighscoreTableSetDefaults();
  ASSERT_EQ(HighscoreTableLoad(), 1);
  const char* names[] = {"", "Quar", "Blip", "Tomsil", "Gunhilde"};
  const int scores[] = {123456, 250, 200, 150, 120};
  for (int r = 0; r < kHighscoreRows; ++r) {
    EXPECT_EQ(Name(r), names[r]);
    EXPECT_EQ(HighscoreTable.rows[r].nameText.length, int(std::string(names[r]).size()));
    EXPECT_EQ(ScoreOf(r), scores[r]);
  }
}

struct DamagedCase {
  const char* what;
  Bytes bytes;
};

TEST_F(HighscoreTableTest, DamagedFileGivesTheDefaults) {
  Bytes good = WithDigest(kDefaultRows);
  const DamagedCase cases[] = {
      {"empty", ""},
      {"15 bytes", good.substr(0, 15)},
      {"length not a digit", WithDigest("xQuar32504Blip32006Tomsil31505Ferul31006MOSKAT250")},
      {"length beyond the data", WithDigest("4Quar32504Blip32006Tomsil31505Ferul31006MOSKAT950")},
      {"name of 9 characters", WithDigest("9Quarxxxxx32504Blip32006Tomsil31505Ferul31006MOSKAT250")},
      {"score not digits", WithDigest("4Quar32x04Blip32006Tomsil31505Ferul31006MOSKAT250")},
      {"empty score", WithDigest("4Quar04Blip32006Tomsil31505Ferul31006MOSKAT250")},
      {"byte appended", good + "!"},
      {"digest cut", good.substr(0, 64)},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.bytes);
    HighscoreTableInsert(400);  // something else in the rows first
    HighscoreTableCreate();
    ExpectDefaults();
  }
  // Changing any single byte of a good file.
  for (size_t i = 0; i < good.size(); ++i) {
    SCOPED_TRACE(i);
    Bytes changed = good;
    changed[i] = char(changed[i] ^ 0x01);
    Write(changed);
    HighscoreTableInsert(400);
    EXPECT_EQ(HighscoreTableLoad(), 0);
  }
}

// Nothing is made before the first save: a start that ends before it leaves
// no file behind.
TEST_F(HighscoreTableTest, MissingFileGivesTheDefaultsAndMakesNothing) {
  HighscoreTableInsert(400);
  HighscoreTableCreate();
  ExpectDefaults();
  EXPECT_TRUE(fs::is_empty(folder_));
}

// A folder in the table's place cannot be saved over: said once, not after
// every round, and said again only for another failure.
TEST_F(HighscoreTableTest, DirectoryInPlaceOfTheFileIsSaidOnce) {
  fs::create_directory(File());
  HighscoreTableCreate();
  ExpectDefaults();
  testing::internal::CaptureStderr();
  for (int round = 0; round < 3; ++round) {
    HighscoreTableInsert(300 + round);
    EXPECT_EQ(HighscoreTableSave(), 0);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "talmirex: cannot save the highscores in " + File().string() + ": Is a directory\n");
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_TRUE(fs::is_empty(File()));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  EXPECT_EQ(ScoreOf(0), 302) << "the entries stay in the table";
  // Once the folder is gone the table is saved, and a later failure is said again.
  fs::remove(File());
  ASSERT_EQ(HighscoreTableSave(), 1);
  fs::remove(File());
  fs::create_directory(File());
  testing::internal::CaptureStderr();
  HighscoreTableInsert(400);
  EXPECT_EQ(HighscoreTableSave(), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

struct DamagedTableCase {
  const char* what;
  Bytes bytes;         // what score.sav holds ("" with `size`: a file that large)
  uint64_t size;       // a file of this many bytes, when set
  const char* reason;  // what the line says, or nullptr: nothing is kept, nothing said
};

// A table on the disk that cannot be read is never replaced without a word:
// the game shows the defaults, and the first save keeps the old file beside
// the new one as score.sav.damaged (only the newest such file) and says so
// in one line. An empty file (what a first start of earlier versions left)
// is nothing to keep.
TEST_F(HighscoreTableTest, ADamagedTableIsKeptBesideTheNewOneWithALine) {
  Bytes flipped = WithDigest(kDefaultRows);
  flipped[20] = char(flipped[20] ^ 0x04);
  const DamagedTableCase cases[] = {
      {"15 bytes", WithDigest(kDefaultRows).substr(0, 15), 0, "damaged"},
      {"a flipped byte", flipped, 0, "damaged"},
      {"200 MB", "", 200u << 20, "larger than any such file of the game's"},
      {"empty", "", 0, nullptr},
      {"whole", WithDigest(kDefaultRows), 0, nullptr},
  };
  const fs::path kept = folder_ / "score.sav.damaged";
  for (const DamagedTableCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(kept);
    Write(c.bytes);
    if (c.size) fs::resize_file(File(), c.size);
    HighscoreTableCreate();
    ExpectDefaults();
    HighscoreTableInsert(500);
    testing::internal::CaptureStderr();
    ASSERT_EQ(HighscoreTableSave(), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ScoreOf(0), 500);
    HighscoreTableSetDefaults();
    ASSERT_EQ(HighscoreTableLoad(), 1) << "a new table in its place";
    if (!c.reason) {
      EXPECT_EQ(said, "");
      EXPECT_FALSE(fs::exists(kept));
      continue;
    }
    EXPECT_EQ(said, "talmirex: the highscores in " + File().string() + " could not be read (" + c.reason +
                        "): kept as " + kept.string() + ", a new table begins\n");
    if (c.size)
      EXPECT_EQ(fs::file_size(kept), c.size);
    else
      EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(std::ifstream(kept, std::ios::binary).rdbuf()), {}), c.bytes);
    // Saved over again: nothing more is kept or said.
    testing::internal::CaptureStderr();
    HighscoreTableInsert(600);
    ASSERT_EQ(HighscoreTableSave(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(Leftovers(folder_), std::vector<std::string>{"score.sav.damaged"});
  }
  // A second damaged table takes the place of the first one kept.
  Write("4Quar3");
  HighscoreTableCreate();
  testing::internal::CaptureStderr();
  ASSERT_EQ(HighscoreTableSave(), 1);
  testing::internal::GetCapturedStderr();
  Write("4Blip3");
  HighscoreTableCreate();
  testing::internal::CaptureStderr();
  ASSERT_EQ(HighscoreTableSave(), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(std::ifstream(kept, std::ios::binary).rdbuf()), {}), "4Blip3");
  EXPECT_EQ(Leftovers(folder_), std::vector<std::string>{"score.sav.damaged"});
}

// Holds score.sav.lock from another process, as another game's save would,
// until the pipe is written to or closed.
class OtherGamesLock {
 public:
  explicit OtherGamesLock(const fs::path& lock) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release_) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      close(release_[1]);
      const int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      if (read(release_[0], &byte, 1) < 0) _exit(1);
      // Another game's save ends by taking its lock's name away.
      unlink(lock.c_str());
      _exit(0);
    }
    close(ready[1]);
    close(release_[0]);
    char byte;
    held_ = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
  }
  ~OtherGamesLock() { Release(); }
  bool held() const { return held_; }
  void Release() {
    if (child_ <= 0) return;
    close(release_[1]);
    waitpid(child_, nullptr, 0);
    child_ = 0;
  }

 private:
  pid_t child_ = 0;
  int release_[2] = {-1, -1};
  bool held_ = false;
};

// A save never waits for another game's lock: the entry stays in the table
// and is tried again a few times a second; after half a minute the player is
// told once; once the lock goes the next try saves it. The end of the game
// gives a lock still held a few seconds more, then says the names are lost.
TEST_F(HighscoreTableTest, ASaveNeverWaitsForAnotherGamesLock) {
  ClockUseTest(10000);
  HighscoreTableCreate();
  ASSERT_EQ(HighscoreTableSave(), 1);
  const Bytes before = Read();
  {
    OtherGamesLock other(folder_ / "score.sav.lock");
    ASSERT_TRUE(other.held());
    HighscoreTableInsert(900);
    TypeName("Ulla");
    testing::internal::CaptureStderr();
    EXPECT_EQ(HighscoreTableSave(), kHighscoreSaveLater);
    EXPECT_EQ(HighscoreTableSaveWaiting(), 1);
    EXPECT_EQ(Name(0), "Ulla") << "the entry stays in the table shown";
    // Half a minute of title frames: the file stays as it was, one line.
    for (int frame = 0; frame < 1100; ++frame) {
      ClockAdvance(30);
      HighscoreTableRetrySave();
    }
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "talmirex: another game keeps the highscores in " + File().string() +
                  " locked; the new names stay in the table and are saved when it lets go\n");
    other.Release();
  }
  testing::internal::CaptureStderr();
  for (int frame = 0; frame < 10 && HighscoreTableSaveWaiting(); ++frame) {
    ClockAdvance(30);
    HighscoreTableRetrySave();
  }
  EXPECT_EQ(HighscoreTableSaveWaiting(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  HighscoreTableSetDefaults();
  ASSERT_EQ(HighscoreTableLoad(), 1);
  EXPECT_EQ(Name(0) + " " + std::to_string(ScoreOf(0)), "Ulla 900");
  EXPECT_TRUE(Leftovers(folder_).empty());

  // At the end of the game, a lock that stays.
  OtherGamesLock other(folder_ / "score.sav.lock");
  HighscoreTableInsert(950);
  TypeName("Vera");
  EXPECT_EQ(HighscoreTableSave(), kHighscoreSaveLater);
  testing::internal::CaptureStderr();
  HighscoreTableSaveAtExit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "talmirex: cannot save the highscores in " + File().string() +
                                                        ": another game kept it locked; the new names are lost\n");
  EXPECT_EQ(HighscoreTableSaveWaiting(), 0);
  other.Release();
  ClockUseReal();
}

TEST_F(HighscoreTableTest, SaveCutShortKeepsThePreviousFile) {
  HighscoreTableCreate();
  ASSERT_EQ(HighscoreTableSave(), 1);
  Bytes before = Read();
  HighscoreTableInsert(999);
  // Files may grow to 20 bytes only: the new table's write fails half way
  // (for root as well).
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit oldLimit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
  rlimit small = oldLimit;
  small.rlim_cur = 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int saved = HighscoreTableSave();
  setrlimit(RLIMIT_FSIZE, &oldLimit);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(Read(), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(HighscoreTableTest, SaveIntoAReadOnlyFolderKeepsThePreviousFile) {
  HighscoreTableCreate();
  ASSERT_EQ(HighscoreTableSave(), 1);
  Bytes before = Read();
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  HighscoreTableInsert(999);
  // Root writes into a read-only folder all the same: its save fails where
  // nothing can be made, below a file's name and inside /proc. Every user
  // meets those.
  const std::string places[] = {access(folder_.c_str(), W_OK) != 0 ? folder_.string() : "",
                                (folder_ / "score.sav/inside").string(), "/proc/self/talmirex"};
  for (const std::string& place : places) {
    if (place.empty()) continue;
    SCOPED_TRACE(place);
    ProgramFolderOverride(place);
    testing::internal::CaptureStderr();
    EXPECT_EQ(HighscoreTableSave(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot save the highscores in " + place + "/score.sav"),
              std::string::npos);
    ProgramFolderOverride(folder_.string());
    EXPECT_EQ(Read(), before);
    EXPECT_TRUE(Leftovers(folder_).empty());
  }
  EXPECT_EQ(ScoreOf(0), 999) << "the unsaved entry is still in the table";
}

// The folder is made when the first save needs it, and those on the way.
TEST_F(HighscoreTableTest, SaveIntoAMissingFolderMakesItFirst) {
  ProgramFolderOverride((folder_ / "gone/deeper").string());
  HighscoreTableSetDefaults();
  EXPECT_EQ(HighscoreTableSave(), 1);
  EXPECT_EQ(fs::file_size(folder_ / "gone/deeper/score.sav"), 65u);
}

// A named pipe in the table's place would hold the game until something is
// written into it: it is refused at once, with a line, and the defaults
// apply. A save then puts a table in its place.
TEST_F(HighscoreTableTest, APipeInPlaceOfTheFileIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
  HighscoreTableInsert(400);
  testing::internal::CaptureStderr();
  HighscoreTableCreate();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "talmirex: cannot read the highscores in " + File().string() + ": not a regular file\n");
  ExpectDefaults();
  ASSERT_EQ(HighscoreTableSave(), 1);
  EXPECT_EQ(Read(), WithDigest(kDefaultRows));
}

// Without a player's folder nothing is read or written, and nothing is said
// (the start said it once).
TEST_F(HighscoreTableTest, WithoutAPlayersFolderNothingIsWritten) {
  ProgramFolderOverride("");
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string oldHome = home ? home : "", oldXdg = xdg ? xdg : "";
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", (folder_ / "score.sav").c_str(), 1);
  std::ofstream(File()) << "a file where HOME's folder should be";
  testing::internal::CaptureStderr();
  HighscoreTableCreate();
  HighscoreTableInsert(700);
  EXPECT_EQ(HighscoreTableSave(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  if (home) setenv("HOME", oldHome.c_str(), 1);
  if (xdg) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  EXPECT_EQ(ScoreOf(0), 700);
  EXPECT_TRUE(Leftovers(folder_).empty());
  EXPECT_FALSE(fs::exists(fs::path(ProgramFolder()) / "score.sav")) << "saved beside the program";
}

TEST_F(HighscoreTableTest, RowsSlideInAsAWaveAndOutTogether) {
  HighscoreTableSetDefaults();
  HighscoreTableStartSlide(0);
  const int starts[] = {680, 700, 720, 740, 760};
  for (int r = 0; r < kHighscoreRows; ++r) EXPECT_EQ(HighscoreTable.rows[r].x, starts[r]);
  int frames = 0;
  while (!SlideDone && frames < 100) {
    HighscoreTableUpdate();
    ++frames;
  }
  EXPECT_EQ(frames, 34);  // the lowest row, which started furthest right
  for (const HighscoreRow& row : HighscoreTable.rows) {
    EXPECT_EQ(row.x, 100);
    EXPECT_EQ(row.scoreText.x, 550);
    EXPECT_NE(row.nameText.age, -1);
  }

  HighscoreTableStartSlide(1);
  frames = 0;
  while (!SlideDone && frames < 100) {
    HighscoreTableUpdate();
    ++frames;
  }
  EXPECT_EQ(frames, 36);
  for (const HighscoreRow& row : HighscoreTable.rows) {
    EXPECT_EQ(row.nameText.age, -1);
    EXPECT_EQ(row.scoreText.age, -1);
  }
}

// Saves that were interrupted left their unfinished files beside the table,
// many from the same millisecond: the next save is not stopped by them and
// takes them away.
TEST_F(HighscoreTableTest, TheNextSaveTakesAwayWhatInterruptedSavesLeft) {
  ClockUseTest(5000);
  HighscoreTableCreate();
  for (int attempt = 0; attempt < 16; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, "score.sav.%s%08x%02d", kTempPrefix, unsigned(ClockNow()), attempt);
    std::ofstream(folder_ / name) << "4Quar3";
  }
  std::ofstream(folder_ / ("score.sav." + std::string(kTempPrefix) + "k3Jq9ZpA2x")) << "4Quar32504Bl";
  std::ofstream(folder_ / ("other.sav." + std::string(kTempPrefix) + "1")) << "not ours";
  const int saved = HighscoreTableSave();
  ClockUseReal();
  ASSERT_EQ(saved, 1);
  EXPECT_EQ(Read(), WithDigest(kDefaultRows));
  EXPECT_EQ(Leftovers(folder_), std::vector<std::string>{"other.sav." + std::string(kTempPrefix) + "1"});
}

// A save killed at any point: while its bytes are written, once they are on
// the disk, once the new file has the table's name. The table on the disk
// is always a whole one, the old or the new, and the next save leaves
// nothing else behind.
TEST_F(HighscoreTableTest, ASaveKilledAtAnyPointKeepsAWholeTable) {
  HighscoreTableCreate();
  ASSERT_EQ(HighscoreTableSave(), 1);
  const Bytes before = Read();
  HighscoreTableInsert(999);
  ASSERT_EQ(HighscoreTableSave(), 1);
  const Bytes after = Read();
  const int fileSize = int(after.size());
  HighscoreTableSetDefaults();
  struct Kill {
    int bytesWritten;  // the file size limit the child dies at (-1: none)
    int point;         // FileKillAtPointForTest (0: none)
    bool newTable;     // what the disk holds afterwards
  };
  std::vector<Kill> kills;
  kills.push_back({-1, 1, false});
  for (int n = 0; n <= fileSize; ++n) kills.push_back({n, 0, false});
  kills.push_back({-1, 2, false});
  kills.push_back({-1, 3, true});
  for (const Kill& k : kills) {
    SCOPED_TRACE("killed after " + std::to_string(k.bytesWritten) + " bytes, at point " + std::to_string(k.point));
    Write(before);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      HighscoreTableInsert(999);
      if (k.bytesWritten >= 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(k.bytesWritten);
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      FileKillAtPointForTest(k.point);
      HighscoreTableSave();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (k.bytesWritten == fileSize) {
      // A limit of the whole file's size never strikes: the save completes.
      EXPECT_TRUE(WIFEXITED(status));
      EXPECT_EQ(Read(), after);
      continue;
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was killed";
    ASSERT_EQ(HighscoreTableLoad(), 1) << "the table on the disk is whole";
    EXPECT_EQ(ScoreOf(0), k.newTable ? 999 : 250);
    HighscoreTableSetDefaults();
    ASSERT_EQ(HighscoreTableSave(), 1);
    EXPECT_TRUE(Leftovers(folder_).empty());
  }
}

struct MergeCase {
  const char* what;
  Bytes onDisk;                    // what another game saved meanwhile
  std::vector<int> mine;           // this game's rounds, in order, named A, B, ...
  std::vector<std::string> table;  // the saved table, "name score" per row
};

// A save ranks this game's new entries into the table on the disk, entry by
// entry, as a round's score is ranked: what another game saved since this
// one loaded stays. A table on the disk that cannot be read is replaced.
TEST_F(HighscoreTableTest, ASaveRanksItsNewEntriesIntoTheTableOnTheDisk) {
  const Bytes other = WithDigest("4Bert33004Quar32504Blip32006Tomsil31505Ferul3100");
  const MergeCase cases[] = {
      {"nothing new", other, {}, {"Bert 300", "Quar 250", "Blip 200", "Tomsil 150", "Ferul 100"}},
      {"one above another's", other, {320}, {"A 320", "Bert 300", "Quar 250", "Blip 200", "Tomsil 150"}},
      {"equal scores: the later above", other, {250, 250}, {"Bert 300", "B 250", "A 250", "Quar 250", "Blip 200"}},
      {"pushed out by another's", other, {90}, {"Bert 300", "Quar 250", "Blip 200", "Tomsil 150", "Ferul 100"}},
      {"many", other, {110, 400, 60, 260}, {"B 400", "Bert 300", "D 260", "Quar 250", "Blip 200"}},
      {"damaged on the disk", "4Bert3300", {260}, {"A 260", "Quar 250", "Blip 200", "Tomsil 150", "Ferul 100"}},
      {"missing on the disk", "", {60}, {"Quar 250", "Blip 200", "Tomsil 150", "Ferul 100", "A 60"}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(File());
    HighscoreTableCreate();  // the defaults: this game loaded before the other saved
    if (!c.onDisk.empty()) Write(c.onDisk);
    char name = 'A';
    for (int score : c.mine) {
      if (HighscoreTableInsert(score) >= 0) TypeName(std::string(1, name));
      ++name;
    }
    ASSERT_EQ(HighscoreTableSave(), 1);
    // The rows show the table as saved, and the disk holds it.
    for (int pass = 0; pass < 2; ++pass) {
      for (int r = 0; r < kHighscoreRows; ++r)
        EXPECT_EQ(Name(r) + " " + std::to_string(ScoreOf(r)), c.table[size_t(r)]) << "row " << r << " pass " << pass;
      HighscoreTableSetDefaults();
      ASSERT_EQ(HighscoreTableLoad(), 1);
    }
    // Saved entries are not new any more: a second save changes nothing.
    const Bytes saved = Read();
    Write(other);
    ASSERT_EQ(HighscoreTableSave(), 1);
    EXPECT_EQ(Read(), other);
    Write(saved);
  }
}

// Two games save into one folder at the same instant, many times over:
// every name lands, whichever saves first, and the table loads.
TEST_F(HighscoreTableTest, TwoGamesSavingAtOnceKeepBothNames) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    SCOPED_TRACE(attempt);
    Write(WithDigest(kDefaultRows));
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t games[2];
    for (int g = 0; g < 2; ++g) {
      games[g] = fork();
      ASSERT_GE(games[g], 0);
      if (games[g] == 0) {
        close(go[1]);
        ClockUseTest(1000);
        HighscoreTableCreate();
        HighscoreTableInsert(1000 + g);
        TypeName(g == 0 ? "Anna" : "Bert");
        char byte;
        // Both wait until the pipe closes, then save at once.
        if (read(go[0], &byte, 1) != 0) _exit(3);
        // The game that finds the other's lock tries again on its next frames.
        int saved = HighscoreTableSave();
        for (int frame = 0; saved == kHighscoreSaveLater && frame < 1000; ++frame) {
          usleep(10000);
          ClockAdvance(30);
          HighscoreTableRetrySave();
          saved =
              HighscoreTableSaveWaiting() ? kHighscoreSaveLater : Read().find(g == 0 ? "Anna" : "Bert") != Bytes::npos;
        }
        _exit(saved == 1 ? 0 : 1);
      }
    }
    close(go[0]);
    close(go[1]);
    for (pid_t game : games) {
      int status = 0;
      ASSERT_EQ(waitpid(game, &status, 0), game);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    ASSERT_EQ(HighscoreTableLoad(), 1);
    EXPECT_EQ(Name(0) + " " + Name(1), "Bert Anna");
    EXPECT_EQ(ScoreOf(2), 250);
    EXPECT_TRUE(Leftovers(folder_).empty());
  }
}

// The file of a save still being written is not a leftover: another save
// leaves it alone and takes only what nobody holds.
TEST_F(HighscoreTableTest, ASaveTakesAwayOnlyWhatNoSaveHolds) {
  HighscoreTableCreate();
  std::string live;
  FILE* f = FileCreateExclusive(FileTempPrefixBeside(File().string()), &live);
  ASSERT_NE(f, nullptr);
  std::ofstream(folder_ / ("score.sav." + std::string(kTempPrefix) + "leftover")) << "4Quar3";
  ASSERT_EQ(HighscoreTableSave(), 1);
  EXPECT_EQ(Leftovers(folder_), std::vector<std::string>{fs::path(live).filename().string()});
  std::fclose(f);
  ASSERT_EQ(HighscoreTableSave(), 1);
  EXPECT_TRUE(Leftovers(folder_).empty());
}

}  // namespace
