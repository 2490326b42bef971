// The command line.
#include "app/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/settings.h"
#include "platform/paths.h"

namespace {

// One command line and what parsing it must give. In display, -1 means that no option chose, 0 is
// the window and 1 is fullscreen. A row with good false is judged by error alone, so its other
// values are fillers.
struct Case {
  std::vector<const char*> args;
  bool good;
  int display;
  const char* record;
  const char* replay;
  const char* error;  // part of the message when not good
};

// Each row goes through OptionsParse on its own. The rows pin down that the later of two display
// options wins, and that a value may follow as the next argument or after '='. So
// "--replay=--window" takes "--window" as the file name and leaves display at -1.
TEST(OptionsTest, ReadsWhatThePlayerTyped) {
  // What the player typed is quoted short and printable.
  const std::string longWord(300, 'w'), longQuoted = "unknown argument '" + std::string(40, 'w') + "...'";
  // The rows keep bare pointers, so longWord and longQuoted must outlive this table. The 300
  // letters of longWord come back as 40 and three dots, and the escape byte comes back as the four
  // characters \x1b.
  const Case cases[] = {
      {{}, true, -1, "", "", ""},
      {{"--window"}, true, 0, "", "", ""},
      {{"--fullscreen"}, true, 1, "", "", ""},
      {{"--window", "--fullscreen"}, true, 1, "", "", ""},
      {{"--fullscreen", "--window"}, true, 0, "", "", ""},
      {{"--record", "a.rec"}, true, -1, "a.rec", "", ""},
      {{"--record=b.rec", "--window"}, true, 0, "b.rec", "", ""},
      {{"--replay", "c.rec"}, true, -1, "", "c.rec", ""},
      {{"--replay=--window"}, true, -1, "", "--window", ""},
      {{"--record"}, false, -1, "", "", "--record needs a file name"},
      {{"--replay="}, false, -1, "", "", "--replay needs a file name"},
      {{"--record", "a", "--replay", "b"}, false, -1, "", "", "cannot be used together"},
      {{"--recording", "a"}, false, -1, "", "", "unknown option '--recording'"},
      {{"-x"}, false, -1, "", "", "unknown option '-x'"},
      {{"score.sav"}, false, -1, "", "", "unknown argument 'score.sav'"},
      {{"--\x1b]0;title\x07"}, false, -1, "", "", "unknown option '--\\x1b]0;title\\x07'"},
      {{longWord.c_str()}, false, -1, "", "", longQuoted.c_str()},
  };
  for (const Case& c : cases) {
    // The program's name stands first, as in a real argv. The parser has to skip it, or it would
    // be refused as an unknown argument just like score.sav.
    std::vector<const char*> argv = {"talmirex"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string all;
    for (const char* a : c.args) all += std::string(a) + " ";
    SCOPED_TRACE(all);
    // Fresh for each row, so that a value set by one row cannot pass for the default in the next.
    Options o;
    std::string error;
    const int good = OptionsParse(int(argv.size()), argv.data(), &o, &error);
    EXPECT_EQ(good == 1, c.good);
    if (!c.good) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      // After a refused command line the options are not looked at; only the message counts.
      continue;
    }
    EXPECT_EQ(o.display, c.display);
    EXPECT_EQ(o.record, c.record);
    EXPECT_EQ(o.replay, c.replay);
  }
}

// Here -1 means that the option was not given, which keeps it apart from 0, a valid volume. Both
// ends of the range are accepted, and a repeated option takes its last value: 70 and then 60 gives
// 60. The "-1" after --music-volume is read as its value and refused by range, not as an unknown
// option.
TEST(OptionsTest, VolumesTakeANumberFromZeroToHundred) {
  const struct {
    std::vector<const char*> args;
    bool good;
    int volume, music;
    const char* error;
  } cases[] = {
      {{}, true, -1, -1, ""},
      {{"--volume", "0"}, true, 0, -1, ""},
      {{"--volume=100", "--music-volume", "25"}, true, 100, 25, ""},
      {{"--music-volume=7", "--volume", "70", "--volume", "60"}, true, 60, 7, ""},
      {{"--volume"}, false, -1, -1, "--volume needs a number from 0 to 100"},
      {{"--volume", "101"}, false, -1, -1, "not '101'"},
      {{"--music-volume", "-1"}, false, -1, -1, "--music-volume needs a number from 0 to 100"},
      {{"--volume=loud"}, false, -1, -1, "not 'loud'"},
      {{"--volumes", "3"}, false, -1, -1, "unknown option '--volumes'"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"talmirex"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string all;
    for (const char* a : c.args) all += std::string(a) + " ";
    SCOPED_TRACE(all);
    Options o;
    std::string error;
    const int good = OptionsParse(int(argv.size()), argv.data(), &o, &error);
    EXPECT_EQ(good == 1, c.good);
    if (!c.good) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(o.volume, c.volume);
    EXPECT_EQ(o.musicVolume, c.music);
  }
}

// Again -1 stands for an option not given; rumble is otherwise 0 for off and 1 for on. The stick
// speed takes 1 and 10 but neither 0 nor 11. An empty value after '=' is refused like a missing
// one.
TEST(OptionsTest, ThePadsRumbleAndStickSpeed) {
  const struct {
    std::vector<const char*> args;
    bool good;
    int rumble, stickSpeed;
    const char* error;
  } cases[] = {
      {{}, true, -1, -1, ""},
      {{"--rumble", "off"}, true, 0, -1, ""},
      {{"--rumble=on", "--stick-speed", "1"}, true, 1, 1, ""},
      {{"--stick-speed=10", "--rumble", "off", "--rumble", "on"}, true, 1, 10, ""},
      {{"--rumble"}, false, -1, -1, "--rumble needs on or off"},
      {{"--rumble", "maybe"}, false, -1, -1, "--rumble needs on or off, not 'maybe'"},
      {{"--stick-speed", "0"}, false, -1, -1, "--stick-speed needs a number from 1 to 10, not '0'"},
      {{"--stick-speed=11"}, false, -1, -1, "not '11'"},
      {{"--stick-speed="}, false, -1, -1, "--stick-speed needs a number from 1 to 10"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"talmirex"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string all;
    for (const char* a : c.args) all += std::string(a) + " ";
    SCOPED_TRACE(all);
    Options o;
    std::string error;
    const int good = OptionsParse(int(argv.size()), argv.data(), &o, &error);
    EXPECT_EQ(good == 1, c.good);
    if (!c.good) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(o.rumble, c.rumble);
    EXPECT_EQ(o.stickSpeed, c.stickSpeed);
  }
}

// The volumes and the pad's settings on the command line are remembered in
// the settings file, like the display choice, and a later start without them
// keeps them.
TEST(OptionsTest, VolumesChosenOnTheCommandLineAreRemembered) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running side by side out of each other's folder; remove_all
  // clears what an earlier process with the same id may have left.
  const fs::path folder = fs::temp_directory_path() / ("talmirex-options-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Must come before the first OptionsStart, so that the settings are written into this folder.
  PlayerFolderOverride(folder.string());
  // Reads the file anew at each call, so each check sees what the latest start wrote. A missing
  // file gives an empty text, which fails the search instead of stopping the test.
  auto file = [&] {
    std::ifstream f(folder / kSettingsFile);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  };
  const char* first[] = {"talmirex", "--volume", "30", "--music-volume=5"};
  int status = -1;
  EXPECT_EQ(OptionsStart(4, first, &status), 1);
  EXPECT_NE(file().find("volume 30\n"), std::string::npos) << file();
  EXPECT_NE(file().find("music-volume 5\n"), std::string::npos) << file();
  const char* second[] = {"talmirex", "--music-volume", "80"};
  // Only the music volume is named this time: it moves from 5 to 80, while the 30 of the first
  // start must survive.
  EXPECT_EQ(OptionsStart(3, second, &status), 1);
  EXPECT_EQ(Settings.volume, 30);
  EXPECT_EQ(Settings.musicVolume, 80);
  // None of these starts names a display, so saving the volumes must leave this at 1.
  EXPECT_EQ(Settings.fullscreen, 1);
  EXPECT_NE(file().find("music-volume 80\n"), std::string::npos) << file();
  const char* third[] = {"talmirex", "--rumble", "off", "--stick-speed=8"};
  EXPECT_EQ(OptionsStart(4, third, &status), 1);
  EXPECT_NE(file().find("rumble off\n"), std::string::npos) << file();
  EXPECT_NE(file().find("stick-speed 8\n"), std::string::npos) << file();
  const char* fourth[] = {"talmirex"};
  // A start without options must keep what the third one chose, rumble off and speed 8.
  EXPECT_EQ(OptionsStart(1, fourth, &status), 1);
  EXPECT_EQ(Settings.rumble, 0);
  EXPECT_EQ(Settings.stickSpeed, 8);
  // The folder override and Settings outlive this test within the process, so both are put back
  // for the tests after it. The checks above are all EXPECT, so a failed one still reaches this
  // point. SettingsApplyPad comes after the reset so that it does not run on the old pad values.
  PlayerFolderOverride("");
  fs::remove_all(folder);
  Settings = SettingsState();
  SettingsApplyPad();
}

TEST(OptionsTest, HelpAndVersion) {
  const char* help[] = {"talmirex", "--help"};
  Options o;
  std::string error;
  ASSERT_TRUE(OptionsParse(2, help, &o, &error));
  EXPECT_EQ(o.help, 1);
  const char* version[] = {"talmirex", "--window", "--version"};
  // The same Options is parsed into again, so help may still be set here; only version is checked.
  ASSERT_TRUE(OptionsParse(3, version, &o, &error));
  EXPECT_EQ(o.version, 1);
  for (const char* option : {"--fullscreen", "--window", "--volume N", "--music-volume N", "--rumble on|off",
                             "--stick-speed N", "--record FILE", "--replay FILE", "--help", "--version"})
    EXPECT_NE(OptionsUsage().find(option), std::string::npos) << option;
  // A backward search from position 0 can match only at the very start, so this tests the prefix.
  EXPECT_EQ(OptionsVersion().rfind("talmirex ", 0), 0u);
}

}  // namespace
