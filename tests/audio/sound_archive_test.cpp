// The sound archive: data.dat read from the program's folder, every entry
// extracted to a temporary file, looked up by name ignoring case.
#include "audio/sound_archive.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "audio/mp3_decoder.h"
#include "tests/audio/audio_support.h"

namespace {

using namespace audio_test;

// One row of the archive table: the raw bytes of a data.dat and what opening it must give. A null
// findable means no entry can be looked up; the table test then skips the content check and uses
// sfx_frog.mp3 for its lookup after release.
struct ArchiveCase {
  const char* what;
  Bytes archive;
  int opens;             // SoundArchiveOpen's result
  const char* findable;  // an entry that can be found afterwards, or none
  Bytes findableData;
  // Counts entries, not distinct names: the duplicate-name row still makes two files, and the
  // zero-length entry makes one.
  int extracted;  // temporary files made (and held open)
};

// Encodes to 212sfx_frog.mp315croak: a two-digit name length of 12, the name, then a one-digit
// size of 5 and the data.
Bytes Frog() { return Entry("sfx_frog.mp3", "croak"); }

// Broken rows put the damage after a whole entry where they can, because a failed open must still
// leave the earlier entries findable. The bell entry is 27 bytes long, so cutting it at 25 leaves
// two of its four data bytes. The count is two characters read as a number: " 1" gives one entry,
// "-1" gives none and still opens.
std::vector<ArchiveCase> Cases() {
  Bytes bell = Entry("sfx_churchbell.mp3", "dong");
  return {
      {"empty file", "", 0, nullptr, "", 0},
      {"one byte of count", "0", 0, nullptr, "", 0},
      {"no entries", "00", 1, nullptr, "", 0},
      {"negative count", "-1", 1, nullptr, "", 0},
      {"two entries", Count(2) + Frog() + bell, 1, "sfx_churchbell.mp3", "dong", 2},
      {"cut short in a name", Count(2) + Frog() + "218sfx_chur", 0, "sfx_frog.mp3", "croak", 1},
      {"cut short in the data", Count(2) + Frog() + Entry("sfx_churchbell.mp3", "dong").substr(0, 25), 0,
       "sfx_frog.mp3", "croak", 1},
      {"cut short in a size field", Count(1) + "212sfx_frog.mp35", 0, nullptr, "", 0},
      {"absurd size field", Count(2) + Frog() + "218sfx_churchbell.mp39999999999dong", 0, "sfx_frog.mp3", "croak", 1},
      {"absurd name length", Count(1) + "9999999999", 0, nullptr, "", 0},
      {"more entries announced than present", Count(3) + Frog(), 0, "sfx_frog.mp3", "croak", 1},
      {"duplicate name: the first wins", Count(2) + Frog() + Entry("SFX_FROG.MP3", "other"), 1, "sfx_frog.mp3", "croak",
       2},
      {"zero-length entry", Count(1) + Entry("sfx_empty.mp3", ""), 1, "sfx_empty.mp3", "", 1},
      {"anything behind the last entry is ignored", Count(1) + Frog() + "junk", 1, "sfx_frog.mp3", "croak", 1},
      {"count with a leading blank", " 1" + Frog(), 1, "sfx_frog.mp3", "croak", 1},
  };
}

class SoundArchiveTest : public ::testing::Test {
 protected:
  // Runs before folders_ is destroyed, so the archive is released while its temporary folder still
  // exists. It also follows tests that released already or never opened, so a release with nothing
  // open must be harmless.
  void TearDown() override { SoundArchiveRelease(); }
  AudioFolders folders_;
};

TEST_F(SoundArchiveTest, TableOfArchives) {
  // All rows share one folder and overwrite the same data.dat, so a file left open by one row
  // would spoil the next row's count.
  for (const ArchiveCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    folders_.WriteArchive(c.archive);
    EXPECT_EQ(SoundArchiveOpen(), c.opens);
    // The extracted files have no directory entry, so they are counted through the process's open
    // descriptors, while the folder itself must look empty.
    EXPECT_EQ(folders_.OpenTempFiles(), c.extracted);
    EXPECT_EQ(folders_.TempFileCount(), 0) << "no extracted file has a name to be left behind";
    if (c.findable) {
      const char* path = SoundArchiveFind(c.findable);
      ASSERT_NE(path, nullptr);
      EXPECT_EQ(ReadFile(path), c.findableData);
    }
    EXPECT_EQ(SoundArchiveFind("sfx_not_there.mp3"), nullptr);
    // Releasing deletes every extracted file, also after a failed open.
    SoundArchiveRelease();
    EXPECT_EQ(folders_.OpenTempFiles(), 0);
    EXPECT_EQ(SoundArchiveFind(c.findable ? c.findable : "sfx_frog.mp3"), nullptr);
  }
}

// No data.dat is written here, and the fixture points the installed folder at a directory it never
// creates, so there is no other copy to fall back on.
TEST_F(SoundArchiveTest, MissingArchiveFails) {
  EXPECT_EQ(SoundArchiveOpen(), 0);
  EXPECT_EQ(SoundArchiveFind("sfx_frog.mp3"), nullptr);
}

TEST_F(SoundArchiveTest, LookupIgnoresLetterCase) {
  folders_.WriteArchive(Count(2) + Entry("sfx_Chicken_Shot_FAR.mp3", "far") + Frog());
  ASSERT_EQ(SoundArchiveOpen(), 1);
  for (const char* name : {"sfx_chicken_shot_far.mp3", "SFX_CHICKEN_SHOT_FAR.MP3", "sfx_Chicken_Shot_FAR.mp3"}) {
    const char* path = SoundArchiveFind(name);
    ASSERT_NE(path, nullptr) << name;
    EXPECT_EQ(ReadFile(path), "far");
  }
  EXPECT_STREQ(SoundArchiveFind("SFX_FROG.MP3"), SoundArchiveFind("sfx_frog.mp3"));
  // Only letters fold: a name that differs in anything else is another name.
  EXPECT_EQ(SoundArchiveFind("sfx_frog.mp"), nullptr);
  EXPECT_EQ(SoundArchiveFind("sfx_frog.mp3 "), nullptr);
}

TEST_F(SoundArchiveTest, EntriesAreWrittenByteForByteAndGoAtRelease) {
  Bytes binary;
  for (int i = 0; i < 256; ++i) binary.push_back(char(i));
  folders_.WriteArchive(Count(1) + Entry("sfx_all_bytes.mp3", binary));
  ASSERT_EQ(SoundArchiveOpen(), 1);
  // Copied into a string because the path is used again after the release.
  std::string path = SoundArchiveFind("sfx_all_bytes.mp3");
  EXPECT_EQ(ReadFile(path), binary);
  EXPECT_EQ(ReadFile(path), binary) << "every reader starts at the beginning";
  SoundArchiveRelease();
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A program killed where it stands leaves no extracted sound behind.
TEST_F(SoundArchiveTest, AKilledProgramLeavesNoTemporaryFile) {
  folders_.WriteArchive(Count(2) + Frog() + Entry("sfx_churchbell.mp3", "dong"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGKILL cannot be caught, so no destructor or exit handler gets to clean up. The child kills
    // itself only once the entries are extracted; otherwise it exits with 1, and the parent's
    // signal check fails.
    if (SoundArchiveOpen() == 1 && SoundArchiveFind("sfx_frog.mp3")) kill(getpid(), SIGKILL);
    // Leaves without running the exit handlers or flushing the stdio buffers inherited from the
    // parent.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the archive opened in the child";
  EXPECT_EQ(folders_.TempFileCount(), 0);
}

// Entries are read through their descriptor, each reader at its own place:
// two decoders of one entry, taking turns, decode what the file itself gives.
TEST_F(SoundArchiveTest, DecodersOfOneEntryReadItEachFromTheStart) {
  const Bytes mp3 = ReadFile(FixturePath("tone_mono22k.mp3"));
  folders_.WriteArchive(Count(1) + Entry("sfx_tone.mp3", mp3));
  ASSERT_EQ(SoundArchiveOpen(), 1);
  Mp3Source fromFile, first, second;
  ASSERT_EQ(Mp3SourceOpen(&fromFile, FixturePath("tone_mono22k.mp3").c_str()), 1);
  ASSERT_EQ(Mp3SourceOpen(&first, SoundArchiveFind("sfx_tone.mp3")), 1);
  ASSERT_EQ(Mp3SourceOpen(&second, SoundArchiveFind("sfx_tone.mp3")), 1);
  while (Mp3SourceDecodeFrame(&fromFile)) {
  }
  bool more = true;
  while (more) {
    more = Mp3SourceDecodeFrame(&first) == 1;
    // The decode call stands left of the || so that the second decoder takes its turn even while
    // the first still has frames; the other way round it would be skipped, and the reads would not
    // alternate.
    more = (Mp3SourceDecodeFrame(&second) == 1) || more;
  }
  auto bytes = [](const Mp3Source& s) {
    std::vector<uint8_t> out(s.size);
    Mp3SourcePeek(&s, 0, out.data(), s.size);
    return out;
  };
  const std::vector<uint8_t> want = bytes(fromFile);
  // Without this, three empty results would compare equal and pass.
  ASSERT_FALSE(want.empty());
  for (const Mp3Source* s : {&first, &second}) EXPECT_EQ(bytes(*s), want);
}

}  // namespace
