// The settings file, Alt+Enter, the mute key, and the pointer held in the
// window only while a round runs in front.
#include "app/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/pointer_hold.h"
#include "app/program.h"
#include "app/settings_keys.h"
#include "app/states.h"
#include "app/typed_word.h"
#include "common/round_state.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "screens/highscore_table.h"
#include "tests/support/fixtures.h"

namespace {

namespace fs = std::filesystem;

// Reads the file byte for byte, so that line ends and odd bytes can be compared exactly. A file
// that cannot be opened reads as an empty string.
std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Each text is parsed into a fresh state whose default is full screen, so the rows expecting 0
// prove that a line was taken, and most of the others that a bad one changed nothing. A # starts a
// comment, runs of spaces and a carriage return do no harm, and of two valid lines the later wins.
TEST(SettingsParseTest, TakesWhatItKnowsAndPassesOverTheRest) {
  const struct {
    const char* text;
    int fullscreen;
  } cases[] = {
      {"", 1},
      {"display window\n", 0},
      {"display fullscreen\n", 1},
      {"# display window\n", 1},
      {"display window # small\n", 0},
      {"volume 11\ndisplay   window\r\n", 0},
      {"display\n", 1},
      {"display sideways\n", 1},
      {"\x01\x02garbage\xff\n", 1},
      {"display window\ndisplay fullscreen\n", 1},
  };
  for (const auto& c : cases) {
    SettingsState s;
    SettingsParse(c.text, &s);
    EXPECT_EQ(s.fullscreen, c.fullscreen) << c.text;
  }
  // The round trip uses the value that is not the default; otherwise a line lost in formatting
  // would go unnoticed.
  SettingsState window;
  window.fullscreen = 0;
  SettingsState back;
  SettingsParse(SettingsFormat(window), &back);
  EXPECT_EQ(back.fullscreen, 0);
}

// Words must match exactly, so OFF, no and 0 leave the rumble on. A stick speed outside 1 to 10,
// or not a whole number, is dropped rather than clamped: 0 and 11 both leave the default 5. A
// leading zero is still decimal, so 08 is 8.
TEST(SettingsParseTest, ThePadsRumbleIsOnOrOffAndItsStickSpeedOneToTen) {
  const struct {
    const char* text;
    int rumble, stickSpeed;
  } cases[] = {
      {"", 1, 5},
      {"rumble off\n", 0, 5},
      {"rumble off\nrumble on\n", 1, 5},
      {"rumble no\nrumble OFF\nrumble 0\n", 1, 5},
      {"stick-speed 1\n", 1, 1},
      {"stick-speed 10 # fast\n", 1, 10},
      {"stick-speed 0\nstick-speed 11\nstick-speed 5.5\nstick-speed -3\nstick-speed\n", 1, 5},
      {"stick-speed 08\n", 1, 8},
  };
  for (const auto& c : cases) {
    SettingsState s;
    SettingsParse(c.text, &s);
    EXPECT_EQ(s.rumble, c.rumble) << c.text;
    EXPECT_EQ(s.stickSpeed, c.stickSpeed) << c.text;
  }
  SettingsState pad;
  pad.rumble = 0;
  pad.stickSpeed = 9;
  SettingsState back;
  SettingsParse(SettingsFormat(pad), &back);
  EXPECT_EQ(back.rumble, 0);
  EXPECT_EQ(back.stickSpeed, 9);
}

// A value out of range is ignored, not clamped: -5 leaves the music at 100 rather than 0. The
// whole word must be digits, so 0x10 is read neither as 0 nor as 16. A bad line does not stop the
// lines after it.
TEST(SettingsParseTest, VolumesAreWholeNumbersFromZeroToHundred) {
  const struct {
    const char* text;
    int volume, music;
  } cases[] = {
      {"", 100, 100},
      {"volume 40\n", 40, 100},
      {"music-volume 0\nvolume 100\n", 100, 0},
      {"volume 101\nmusic-volume -5\n", 100, 100},
      {"volume 7.5\nmusic-volume 0x10\n", 100, 100},
      {"volume\nmusic-volume 1000\n", 100, 100},
      {"volume 30 # quiet\nvolume 60\n", 60, 100},
  };
  for (const auto& c : cases) {
    SettingsState s;
    SettingsParse(c.text, &s);
    EXPECT_EQ(s.volume, c.volume) << c.text;
    EXPECT_EQ(s.musicVolume, c.music) << c.text;
  }
  SettingsState quiet;
  quiet.fullscreen = 0;
  quiet.volume = 0;
  quiet.musicVolume = 35;
  SettingsState back;
  SettingsParse(SettingsFormat(quiet), &back);
  EXPECT_EQ(back.fullscreen, 0);
  EXPECT_EQ(back.volume, 0);
  EXPECT_EQ(back.musicVolume, 35);
}

// Gives each test an empty player folder of its own and points the game at it, so that the real
// settings are neither read nor overwritten.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart; a folder left by an
    // earlier process with the same id is removed first.
    folder_ = fs::temp_directory_path() / ("talmirex-settings-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    PlayerFolderOverride(folder_.string());
  }
  void TearDown() override {
    PlayerFolderOverride("");
    // A test may have taken away the write permission, and without it the files inside could not
    // be deleted.
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
    // Settings is a global, so a changed value would otherwise leak into the next test.
    Settings = SettingsState();
  }
  fs::path folder_;
};

TEST_F(SettingsFileTest, SavedBesideTheScoresAndReadBack) {
  EXPECT_EQ(SettingsLoad(), 0) << "no file yet";
  EXPECT_EQ(Settings.fullscreen, 1) << "full screen unless told otherwise";
  Settings.fullscreen = 0;
  ASSERT_EQ(SettingsSave(), 1);
  EXPECT_NE(Read(folder_ / kSettingsFile).find("display window"), std::string::npos);
  // Set to the opposite of what was saved, so that the 0 below can only have come from the file.
  Settings.fullscreen = 1;
  EXPECT_EQ(SettingsLoad(), 1);
  EXPECT_EQ(Settings.fullscreen, 0);
  // Nothing but the file is left in the folder.
  int files = 0;
  for (const auto& e : fs::directory_iterator(folder_)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(SettingsFileTest, AFailedSaveSaysWhereAndKeepsTheOldFile) {
  Settings.fullscreen = 0;
  ASSERT_EQ(SettingsLoad(), 0);
  Settings.fullscreen = 0;
  ASSERT_EQ(SettingsSave(), 1);
  const std::string before = Read(folder_ / kSettingsFile);
  // Reading and entering stay allowed, so the test can still list the folder and read the old
  // file, but nothing can be created in it.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  // Root writes into a read-only folder all the same: the save also fails
  // where nothing can be made for anyone, below a file's name and in /proc.
  const std::string places[] = {access(folder_.c_str(), W_OK) != 0 ? folder_.string() : "",
                                (folder_ / kSettingsFile).string(), "/proc/self/talmirex"};
  for (const std::string& place : places) {
    // An empty entry means the folder is still writable for this user, so a failed save cannot be
    // expected there.
    if (place.empty()) continue;
    SCOPED_TRACE(place);
    PlayerFolderOverride(place);
    // googletest allows one stderr capture at a time, so each pass must fetch its text before the
    // next one starts.
    testing::internal::CaptureStderr();
    SettingsLoad();
    Settings.fullscreen = 1;
    EXPECT_EQ(SettingsSave(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("talmirex: cannot save the settings in " + place + "/" + kSettingsFile), std::string::npos)
        << err;
    EXPECT_EQ(Read(folder_ / kSettingsFile), before);
  }
  int files = 0;
  for (const auto& e : fs::directory_iterator(folder_)) files += e.is_regular_file();
  EXPECT_EQ(files, 1) << "something was left beside the settings";
}

// The player's own lines survive a save: comments, keys of another version,
// blank lines; the settings' lines get their new values in place, their own
// comments kept, and those the file lacks come at its end.
TEST_F(SettingsFileTest, ASaveKeepsThePlayersOwnLines) {
  // In the first row, volume and display are rewritten where they stand and the three missing keys
  // follow at the end. A bare "display" without value or line end still counts as that setting's
  // line, so it is completed, not doubled. The last row shows that the player's order of lines is
  // kept.
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"# mine\n\nvolume 20   # quiet at night\nkeyboard dvorak\ndisplay fullscreen\n",
       "# mine\n\nvolume 70  # quiet at night\nkeyboard dvorak\ndisplay window\nmusic-volume 40\nrumble off\n"
       "stick-speed 7\n"},
      {"display", "display window\nvolume 70\nmusic-volume 40\nrumble off\nstick-speed 7\n"},
      {"\x01\xff strange\nmusic-volume 3\n",
       "\x01\xff strange\nmusic-volume 40\ndisplay window\nvolume 70\nrumble off\nstick-speed 7\n"},
      {"stick-speed 2 # slow\nrumble on\n",
       "stick-speed 7  # slow\nrumble off\ndisplay window\nvolume 70\nmusic-volume 40\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load. Opening it also empties the file left by the previous case.
    std::ofstream(folder_ / kSettingsFile) << c.before;
    SettingsLoad();
    // The new values are set after the load, which would otherwise replace them with those in the
    // file.
    Settings.fullscreen = 0;
    Settings.volume = 70;
    Settings.musicVolume = 40;
    Settings.rumble = 0;
    Settings.stickSpeed = 7;
    ASSERT_EQ(SettingsSave(), 1);
    EXPECT_EQ(Read(folder_ / kSettingsFile), c.after);
  }
}

class WindowBehaviourTest : public GameFixture {};

TEST_F(WindowBehaviourTest, AltEnterSwitchesTheModeAndRemembersIt) {
  SettingsLoad();
  // The starting mode is read, not assumed, so the test holds whichever mode the window opens in.
  const bool before = WindowIsFullscreen();
  Key(kKeyReturn);  // Enter alone is not the switch
  Run(1);
  EXPECT_EQ(WindowIsFullscreen(), before);
  PostEvent(KindEvent(InputKind::kAltEnter));
  Run(1);
  EXPECT_EQ(WindowIsFullscreen(), !before);
  EXPECT_EQ(Settings.fullscreen, before ? 0 : 1);
  // The test never calls SettingsSave, so the switch itself must have written the file.
  EXPECT_NE(Read(fs::path(folder_) / kSettingsFile).find(before ? "display window" : "display fullscreen"),
            std::string::npos);
  PostEvent(KindEvent(InputKind::kAltEnter));
  Run(1);
  EXPECT_EQ(WindowIsFullscreen(), before);
}

// M mutes and unmutes on every screen and in a round, where the game still
// takes the letter for the hidden word; while a name is typed it is a letter
// of the name only.
TEST_F(WindowBehaviourTest, MMutesAndUnmutesAndTheGameStillGetsTheKey) {
  // The count bounds the wait: a start that never reaches the title fails at the assert below
  // instead of hanging.
  for (int i = 0; i < 200 && GameState != STATE_TITLE; ++i) Run(1);
  ASSERT_EQ(GameState, STATE_TITLE);
  ASSERT_EQ(SettingsMuted(), 0) << "a start is never muted";
  Key('M');
  Run(1);
  EXPECT_EQ(SettingsMuted(), 1);
  Key('M');
  Run(1);
  EXPECT_EQ(SettingsMuted(), 0);
  for (int i = 0; i < 20 && GameState != STATE_HUNT; ++i) {
    Click(400, 300);
    Run(5);
  }
  ASSERT_EQ(GameState, STATE_HUNT);
  Key('M');
  Run(1);
  EXPECT_EQ(SettingsMuted(), 1);
  // The same press that muted the sound must also have reached the typed word.
  EXPECT_EQ(TypedWord[0], uint32_t('M'));
  ScoreSet(60);  // enough for a row of the table: a name is asked for
  Key(kKeyEscape);
  Run(2);
  ASSERT_EQ(GameState, STATE_ROUND_OVER);
  ASSERT_NE(HighscoreTableEditedRow(), nullptr);
  Key('M');
  // Both the key and its character are sent, so the mute switch has to pass over the key while a
  // row is being edited.
  Char('M');
  Run(1);
  EXPECT_EQ(SettingsMuted(), 1) << "M while typing a name is a letter";
  // The mute outlives the round, so it is taken back for the tests that follow.
  SettingsSetMuted(0);
}

// The hold needs three things at once: a running round, the focus and the permission of
// PointerHoldAllow. The test takes them away one at a time and, until the round ends, gives each
// back, so every release has a single cause.
TEST_F(WindowBehaviourTest, ThePointerIsHeldOnlyWhileARoundRunsInFront) {
  // Loading, then the title: free.
  for (int i = 0; i < 200 && GameState != STATE_TITLE; ++i) Run(1);
  ASSERT_EQ(GameState, STATE_TITLE);
  EXPECT_FALSE(WindowPointerHeld());
  for (int i = 0; i < 20 && GameState != STATE_HUNT; ++i) {
    Click(400, 300);
    Run(5);
  }
  ASSERT_EQ(GameState, STATE_HUNT);
  EXPECT_TRUE(WindowPointerHeld());
  Key('B');  // the boss key lets go
  Run(2);
  ASSERT_EQ(GameState, STATE_BOSS_KEY);
  EXPECT_FALSE(WindowPointerHeld());
  Key('B');
  Run(2);
  EXPECT_TRUE(WindowPointerHeld());
  PostEvent(ActivateEvent(false));  // the window loses the focus
  Run(2);
  EXPECT_FALSE(WindowPointerHeld());
  PostEvent(ActivateEvent(true));
  Run(2);
  EXPECT_TRUE(WindowPointerHeld());
  PointerHoldAllow(0);  // a replay leaves the pointer free
  Run(1);
  EXPECT_FALSE(WindowPointerHeld());
  // Allowed again before the round ends; otherwise the last check would pass because of the ban
  // and say nothing about the end of the round.
  PointerHoldAllow(1);
  Key(kKeyEscape);  // the round ends
  Run(2);
  EXPECT_EQ(GameState, STATE_ROUND_OVER);
  EXPECT_FALSE(WindowPointerHeld());
}

}  // namespace
