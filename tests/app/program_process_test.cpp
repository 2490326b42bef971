// The program as a player starts it from a shell, as its own process: the
// command line, the one clear line and status when there is no display or a
// recording cannot be used, and a game that plays on without a sound device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/real_program.h"

namespace {

using namespace real;

struct Outcome {
  int status = -1;  // exit status, or -1 when it did not end by itself
  std::string out;
  std::string err;
};

// Runs the program of the build headless in a folder and HOME of its own.
Outcome Start(const std::vector<std::string>& args, Env env, const TempDir& dir, int waitMs = 10000) {
  const fs::path home = dir.path() / "home";
  fs::create_directories(home / "tmp");
  env.insert(
      env.begin(),
      {{"HOME", home.string()}, {"XDG_DATA_HOME", ""}, {"TMPDIR", (home / "tmp").string()}, {"TALMIREX_DEBUG", ""}});
  // Under the leak checker its summary of known leaks in system libraries
  // would stand among the program's own lines.
  const char* lsan = std::getenv("LSAN_OPTIONS");
  env.push_back({"LSAN_OPTIONS", std::string(lsan ? lsan : "") + (lsan && *lsan ? ":" : "") + "print_suppressions=0"});
  const pid_t pid = Launch(TALMIREX_BINARY, args, dir.path(), env, dir.path() / "out.txt", dir.path() / "err.txt");
  Outcome r;
  int status = 0;
  if (WaitExit(pid, waitMs, &status) && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.out = ReadText(dir.path() / "out.txt");
  r.err = ReadText(dir.path() / "err.txt");
  return r;
}

// The lines on stderr.
std::vector<std::string> Lines(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

struct NoDisplayCase {
  const char* name;
  Env env;
  const char* reason;
};

TEST(ProgramProcessTest, WithoutADisplayItSaysSoInOneLineAndFails) {
  const NoDisplayCase cases[] = {
      {"nothing set", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"no X server there", {{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", ""}}, "cannot connect to the X display :987"},
      {"no compositor there",
       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "talmirex-none"}},
       "cannot connect to the Wayland display talmirex-none"},
  };
  for (const NoDisplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("nodisplay");
    Env env = c.env;
    env.push_back({"SDL_VIDEODRIVER", ""});  // no driver asked for: SDL's offscreen one must not step in
    env.push_back({"XDG_RUNTIME_DIR", (dir.path() / "home").string()});
    const Outcome r = Start({}, env, dir);
    EXPECT_EQ(r.status, 1) << "it ran on without a display";
    EXPECT_EQ(r.err, std::string("talmirex: cannot open a display: ") + c.reason + "\n");
  }
}

TEST(ProgramProcessTest, HelpVersionAndBadArguments) {
  TempDir dir("options");
  Outcome r = Start({"--help"}, {}, dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: talmirex"), std::string::npos);
  EXPECT_NE(r.out.find("--replay FILE"), std::string::npos);
  r = Start({"--version"}, {}, dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("talmirex ", 0), 0u) << r.out;
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--bogus"}, {"--record"}, {"--record", "a", "--replay", "b"}, {"stray"}}) {
    r = Start(bad, {}, dir);
    EXPECT_EQ(r.status, 2) << bad[0];
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
  }
}

TEST(ProgramProcessTest, ARecordingThatCannotBeUsedGivesOneLineAndStatusOne) {
  struct Case {
    const char* name;
    std::string text;  // none: the file is missing
    const char* says;
  };
  const Case cases[] = {
      {"missing", "", "cannot read the recording"},
      {"foreign text", "Dear diary,\ntoday I shot no chicken.\n", "is not a TALMIREX recording"},
      {"foreign bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "is not a TALMIREX recording"},
      {"damaged", "talmirex-recording 1\nseed 3\n100 click 10 20\n50 jump\n", "is damaged: line 4"},
      {"cut off", "talmirex-recording 1\nseed 3\n100 click 10", "is damaged: line 3"},
      {"newer", "talmirex-recording 2\nseed 3\n", "newer version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("badrecording");
    const fs::path file = dir.path() / "game.rec";
    if (c.text.size()) std::ofstream(file, std::ios::binary) << c.text;
    const Outcome r = Start({"--replay", file.string()}, {{"SDL_VIDEODRIVER", "dummy"}}, dir);
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
  }
  // A recording that cannot be written is known before the game starts.
  TempDir dir("badrecording");
  const Outcome r =
      Start({"--record", (dir.path() / "no/such/folder/game.rec").string()}, {{"SDL_VIDEODRIVER", "dummy"}}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("cannot write the recording"), std::string::npos) << r.err;
}

// Headless, a short recording drives the game to the title and out again.
// A round that is left at once: the title, the opening, Escape.
fs::path ShortRound(const TempDir& dir) {
  const fs::path file = dir.path() / "leave.rec";
  std::ofstream(file) << "talmirex-recording 1\nseed 5\nstep 10\nend 9000\n"
                         "0 move 320 240\n2500 click 400 300\n3000 key ESCAPE\n";
  return file;
}

TEST(ProgramProcessTest, WithoutASoundDeviceItSaysSoOnceAndPlaysOn) {
  TempDir dir("nosound");
  const Outcome r = Start({"--replay", ShortRound(dir).string()},
                          {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "nosuchdevice"}}, dir, 60000);
  EXPECT_EQ(r.status, 0) << r.err;
  // Nothing but the game's own line: the debug lines stay off.
  const std::vector<std::string> lines = Lines(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_EQ(lines[0], "talmirex: no sound device, playing without sound");
  EXPECT_NE(r.out.find("the replay ended with score 0"), std::string::npos) << r.out;
}

TEST(ProgramProcessTest, AGameStartsQuietlyAndTellsItsDebugLinesWhenVerbose) {
  TempDir dir("quiet");
  const Env env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
  const Outcome quiet = Start({"--replay", ShortRound(dir).string()}, env, dir, 60000);
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  const Outcome verbose = Start({"--replay", ShortRound(dir).string(), "--verbose"}, env, dir, 60000);
  EXPECT_EQ(verbose.status, 0) << verbose.err;
  EXPECT_NE(verbose.err.find("XAUDIO: stream type = MPEG"), std::string::npos) << verbose.err;
}

}  // namespace
