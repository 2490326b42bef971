// The command line.
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
  std::vector<const char*> args;
  bool good;
  int display;
  const char* record;
  const char* replay;
  const char* error;  // part of the message when not good
};

TEST(OptionsTest, ReadsWhatThePlayerTyped) {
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
  };
  for (const Case& c : cases) {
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
    EXPECT_EQ(o.display, c.display);
    EXPECT_EQ(o.record, c.record);
    EXPECT_EQ(o.replay, c.replay);
  }
}

TEST(OptionsTest, HelpAndVersion) {
  const char* help[] = {"talmirex", "--help"};
  Options o;
  std::string error;
  ASSERT_TRUE(OptionsParse(2, help, &o, &error));
  EXPECT_EQ(o.help, 1);
  const char* version[] = {"talmirex", "--window", "--version"};
  ASSERT_TRUE(OptionsParse(3, version, &o, &error));
  EXPECT_EQ(o.version, 1);
  for (const char* option : {"--fullscreen", "--window", "--record FILE", "--replay FILE", "--help", "--version"})
    EXPECT_NE(OptionsUsage().find(option), std::string::npos) << option;
  EXPECT_EQ(OptionsVersion().rfind("talmirex ", 0), 0u);
}

}  // namespace
