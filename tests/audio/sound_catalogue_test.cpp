// The core's nine players: made at start-up and by LoadAllSounds from the
// archive, silent where an entry is missing or broken, all gone at release.
#include "audio/sound_catalogue.h"

#include <gtest/gtest.h>

#include "app/modules.h"
#include "audio/sound_archive.h"
#include "tests/audio/audio_support.h"

namespace {

using namespace audio_test;

// Holds the address of the global pointer, not its value, so one constant table shows what each
// global holds before loading, after loading and after release.
struct Core {
  SoundPlayer** player;
  const char* entry;
};

const Core kCore[] = {
    {&BirdsLoop, kBirdsLoopEntry},
    {&TitleMusic, kTitleMusicEntry},
    {&HighscoreMusic, kHighscoreMusicEntry},
    {&GameOverSound, kGameOverEntry},
    {&GetReadySound, kGetReadyEntry},
    {&ShotgunSound, kShotgunEntry},
    {&TimeRunningOutSound, kTimeRunningOutEntry},
    {&FiftyPointSound, kFiftyPointEntry},
    {&EmptyMagazineSound, kEmptyMagazineEntry},
};

// Each test gets a manual device and its own folders, and writes the archive it needs before
// opening it. TearDown releases everything again even where the test already did, so the release
// calls have to bear being repeated.
class SoundCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SoundDeviceOpen(true));
    ASSERT_EQ(SoundDeviceCreate(), 1);
  }
  // Players go first, while the device and the archive they were made from are still there.
  void TearDown() override {
    ReleaseAllSounds();
    SoundDeviceRelease();
    SoundArchiveRelease();
  }
  // An archive with every core entry except `left out`; `broken` holds words
  // instead of an MP3.
  void WriteArchive(const char* leftOut, const char* broken) {
    Bytes mp3 = ReadFile(FixturePath("short_mono44k.mp3"));
    Bytes body;
    // Counts the entries really written, since the count stands in front of them: nine for a full
    // archive, eight when one is left out. A broken entry still counts.
    int n = 0;
    for (const Core& c : kCore) {
      if (leftOut && std::string(c.entry) == leftOut) continue;
      body += Entry(c.entry, broken && std::string(c.entry) == broken ? "not a sound at all" : mp3);
      ++n;
    }
    folders_.WriteArchive(Count(n) + body);
  }
  AudioFolders folders_;
};

TEST_F(SoundCatalogueTest, StartupAndLoadingOpenEveryCorePlayer) {
  WriteArchive(nullptr, nullptr);
  ASSERT_EQ(SoundArchiveOpen(), 1);
  LoadStartupSounds();
  ASSERT_NE(BirdsLoop, nullptr);
  EXPECT_NE(BirdsLoop->buffer, nullptr);
  ASSERT_NE(TitleMusic, nullptr);
  EXPECT_EQ(TitleMusic->buffer, nullptr) << "the title music opens only on the title";
  ASSERT_NE(HighscoreMusic, nullptr);
  EXPECT_NE(HighscoreMusic->buffer, nullptr);
  // Start-up makes only some of the nine; this one stays none until LoadAllSounds.
  EXPECT_EQ(ShotgunSound, nullptr);

  EXPECT_EQ(LoadAllSounds(), 1);
  for (const Core& c : kCore) {
    SCOPED_TRACE(c.entry);
    ASSERT_NE(*c.player, nullptr);
    // Compares two truths: a buffer for every player except the title music, which must still have
    // none.
    EXPECT_EQ((*c.player)->buffer != nullptr, *c.player != TitleMusic);
  }
  EXPECT_EQ(SoundPlayerOpen(TitleMusic, SoundArchiveFind(kTitleMusicEntry)), 1);

  ReleaseAllSounds();
  for (const Core& c : kCore) EXPECT_EQ(*c.player, nullptr) << c.entry;
  SoundDeviceRelease();
  SoundArchiveRelease();
  // Counted only after players, device and archive are all released.
  EXPECT_EQ(folders_.TempFileCount(), 0) << "an orderly exit leaves no extracted file behind";
}

TEST_F(SoundCatalogueTest, MissingOrBrokenEntryLeavesOnlyThatPlayerSilent) {
  // Each row sets either leftOut or broken, never both, and silent is the address of the global
  // expected to stay none.
  struct Case {
    const char* leftOut;
    const char* broken;
    SoundPlayer** silent;
  } cases[] = {
      {kHighscoreMusicEntry, nullptr, &HighscoreMusic},
      {kShotgunEntry, nullptr, &ShotgunSound},
      {nullptr, kEmptyMagazineEntry, &EmptyMagazineSound},
      {nullptr, kBirdsLoopEntry, &BirdsLoop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftOut ? c.leftOut : c.broken);
    WriteArchive(c.leftOut, c.broken);
    ASSERT_EQ(SoundArchiveOpen(), 1);
    LoadStartupSounds();
    LoadAllSounds();
    for (const Core& core : kCore) {
      if (core.player == &TitleMusic) continue;
      // Only the player of the missing sound is none.
      EXPECT_EQ(*core.player == nullptr, core.player == c.silent) << core.entry;
    }
    // A silent sound takes every call.
    SoundPlayerPlay(*c.silent, 1);
    SoundPlayerSetVolume(*c.silent, -5000);
    // The -5000 just set is not kept: without a player the volume reads 0.
    EXPECT_EQ(SoundPlayerGetVolume(*c.silent), 0);
    SoundPlayerStop(*c.silent);
    // Back to none before the next row, or a player left from this one would hide a failed load.
    ReleaseAllSounds();
    SoundArchiveRelease();
  }
}

TEST_F(SoundCatalogueTest, LoadCoreSoundKnowsFiveIndices) {
  WriteArchive(nullptr, nullptr);
  ASSERT_EQ(SoundArchiveOpen(), 1);
  SoundPlayer** made[] = {&GameOverSound, &GetReadySound, &ShotgunSound, &TimeRunningOutSound, &FiftyPointSound};
  // Runs one past both ends: 0 to 4 make the five players, while -1 and 5 also return 1 but must
  // leave the bird loop and the empty magazine sound unmade.
  for (int i = -1; i <= 5; ++i) EXPECT_EQ(LoadCoreSound(i), 1);
  for (SoundPlayer** p : made) {
    ASSERT_NE(*p, nullptr);
    EXPECT_NE((*p)->buffer, nullptr);
  }
  EXPECT_EQ(EmptyMagazineSound, nullptr);
  EXPECT_EQ(BirdsLoop, nullptr);
}

TEST_F(SoundCatalogueTest, WithoutADeviceEveryPlayerIsSilent) {
  WriteArchive(nullptr, nullptr);
  ASSERT_EQ(SoundArchiveOpen(), 1);
  // The archive stays open and complete, so the silence can come only from the missing device.
  SoundDeviceRelease();
  LoadStartupSounds();
  LoadAllSounds();
  for (const Core& c : kCore) {
    // The title music is made empty at start-up and opened on the title.
    if (c.player == &TitleMusic) {
      ASSERT_NE(TitleMusic, nullptr);
      EXPECT_EQ(TitleMusic->buffer, nullptr);
    } else {
      EXPECT_EQ(*c.player, nullptr) << c.entry;
    }
    // Covers both kinds of silence: no player at all, and the title music's player without a
    // buffer.
    SoundPlayerPlay(*c.player, 0);
  }
}

TEST_F(SoundCatalogueTest, AModulesSoundsThatBelongTogetherOpenAllOrNone) {
  WriteArchive(kShotgunEntry, nullptr);  // one of the two is missing
  ASSERT_EQ(SoundArchiveOpen(), 1);
  // The result is 0 both times. On its own, the sound that is there still opens; with together
  // set, it must be none as well.
  for (bool together : {false, true}) {
    SCOPED_TRACE(together ? "all or none" : "each on its own");
    SoundPlayer* there = nullptr;
    SoundPlayer* missing = nullptr;
    // The slots point at this round's local pointers, so SoundsRelease has to run before the round
    // ends.
    const SoundSlot slots[] = {{&there, kGameOverEntry}, {&missing, kShotgunEntry}};
    const SoundList sounds(slots, together);
    EXPECT_EQ(SoundsLoad(sounds), 0);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(there == nullptr, together);
    SoundsRelease(sounds);
    EXPECT_EQ(there, nullptr);
  }
  SoundArchiveRelease();
}

}  // namespace
