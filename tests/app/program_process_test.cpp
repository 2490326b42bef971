// The program as a player starts it from a shell, as its own process: the
// command line, the one clear line and status when there is no display or a
// recording cannot be used, and a game that plays on without a sound device.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "app/recording.h"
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

// A short recorded game in the folder: the title, a round left at once.
fs::path ShortRound(const TempDir& dir);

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

// The help and the version are the program's output: when they cannot be
// written (a full disk here) that is a failure, said in one line on stderr.
TEST(ProgramProcessTest, AHelpOrVersionThatCannotBeWrittenFails) {
  TempDir dir("full");
  for (const char* what : {"help", "version"}) {
    SCOPED_TRACE(what);
    const pid_t pid =
        Launch(TALMIREX_BINARY, {std::string("--") + what}, dir.path(), {}, "/dev/full", dir.path() / "err.txt");
    int status = 0;
    ASSERT_TRUE(WaitExit(pid, 10000, &status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadText(dir.path() / "err.txt"),
              std::string("talmirex: cannot write the ") + what + ": No space left on device\n");
  }
}

// A terminal that stays clean: the sound library's own complaints are debug
// lines (a configuration whose sound card does not exist makes ALSA complain
// on any machine), and a file name given on the command line reaches the
// terminal without the control bytes it holds.
TEST(ProgramProcessTest, TheTerminalGetsTheGamesLinesOnly) {
  TempDir dir("clean");
  const fs::path alsaConfig = dir.path() / "alsa.conf";
  std::ofstream(alsaConfig) << "pcm.!default { type hw card nosuchcard }\n";
  const Env alsa = {
      {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", alsaConfig.string()}};
  const Outcome quiet = Start({"--replay", ShortRound(dir).string()}, alsa, dir, 60000);
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "talmirex: no sound device, playing without sound\n");
  const Outcome verbose = Start({"--replay", ShortRound(dir).string(), "--verbose"}, alsa, dir, 60000);
  EXPECT_EQ(verbose.status, 0) << verbose.err;
  if (void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
    dlclose(library);
    EXPECT_NE(verbose.err.find("ALSA lib "), std::string::npos) << verbose.err;
  }

  const std::string name =
      "x\x1b[2J\x1b]0;owned\x07\x9b"
      "1m.rec";
  const std::string shown = "x\\x1b[2J\\x1b]0;owned\\x07\\x9b1m.rec";
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--replay", (dir.path() / name).string()},
       "talmirex: cannot read the recording " + (dir.path() / shown).string() + ": No such file or directory\n"},
      {{"--record", (dir.path() / "gone" / name).string()},
       "talmirex: cannot write the recording " + (dir.path() / "gone" / shown).string() +
           ": No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const Outcome r = Start(c.args, {{"SDL_VIDEODRIVER", "dummy"}}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.says);
  }
}

// Nothing is made before it is needed: a start that fails (no display, no
// data.dat), a replay, and a start that reaches the title and is closed
// leave no data folder and no file in it. The first save makes them.
TEST(ProgramProcessTest, NothingIsMadeBeforeItIsNeeded) {
  TempDir dir("nothing");
  const fs::path home = dir.path() / "home";
  const fs::path lonely = dir.path() / "lonely";  // a program without its data.dat
  fs::create_directories(lonely);
  fs::copy_file(TALMIREX_BINARY, lonely / "talmirex");
  fs::permissions(lonely / "talmirex", fs::perms::owner_all);
  const fs::path recording = ShortRound(dir);
  const struct {
    const char* what;
    fs::path program;
    std::vector<std::string> args;
    Env env;
    int status;
  } cases[] = {
      {"no display", TALMIREX_BINARY, {}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, 1},
      {"no data.dat", lonely / "talmirex", {}, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}, 1},
      {"a replay",
       TALMIREX_BINARY,
       {"--replay", recording.string()},
       {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}},
       0},
      {"the title, then closed", TALMIREX_BINARY, {}, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home);
    fs::create_directories(home / "tmp");
    Env env = c.env;
    env.push_back({"HOME", home.string()});
    env.push_back({"XDG_DATA_HOME", ""});
    env.push_back({"TMPDIR", (home / "tmp").string()});
    const pid_t pid = Launch(c.program, c.args, dir.path(), env, dir.path() / "out.txt", dir.path() / "err.txt");
    int status = 0;
    if (c.status < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(6000));
      kill(pid, SIGTERM);
    }
    ASSERT_TRUE(WaitExit(pid, 60000, &status)) << ReadText(dir.path() / "err.txt");
    ASSERT_TRUE(WIFEXITED(status));
    if (c.status >= 0) EXPECT_EQ(WEXITSTATUS(status), c.status) << ReadText(dir.path() / "err.txt");
    fs::remove(home / "tmp");
    EXPECT_TRUE(fs::is_empty(home)) << "something was made in HOME";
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
  const std::string good = RecordingSeal("talmirex-recording 2\nseed 3\nexpect score 0\n100 click 10 20\n");
  std::string changed = good;
  changed[changed.find("click 10") + 6] = '9';  // a missed click's x: the score would stay the same
  const Case cases[] = {
      {"missing", "", "cannot read the recording"},
      {"foreign text", "Dear diary,\ntoday I shot no chicken.\n", "is not a TALMIREX recording"},
      {"foreign bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "is not a TALMIREX recording"},
      {"damaged", RecordingSeal("talmirex-recording 2\nseed 3\n100 click 10 20\n50 jump\n"), "is damaged: line 4"},
      {"one byte changed", changed, "is damaged: its digest does not match"},
      {"cut between lines", good.substr(0, good.find("100 click")), "is cut short"},
      {"cut off", good.substr(0, good.find("click 10") + 7), "is cut short"},
      {"older", "talmirex-recording 1\nseed 3\n", "older version of the game (format 1)"},
      {"newer", "talmirex-recording 3\nseed 3\n", "newer version"},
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
}

// What is not a regular file is refused at once: a named pipe, which would
// otherwise hold the start until someone writes into it, and a folder.
TEST(ProgramProcessTest, ARecordingOrATargetThatIsNoFileIsRefusedAtOnce) {
  TempDir dir("notafile");
  const fs::path pipe = dir.path() / "pipe.rec", folder = dir.path() / "folder.rec";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directory(folder);
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--replay", pipe.string()}, "not a regular file"},
      {{"--replay", folder.string()}, "not a regular file"},
      {{"--record", pipe.string()}, "cannot write the recording"},
      {{"--record", folder.string()}, "cannot write the recording"},
      {{"--record", (dir.path() / "no/such/folder/game.rec").string()}, "cannot write the recording"},
      {{"--record", "/proc/self/game.rec"}, "cannot write the recording"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const Outcome r = Start(c.args, {{"SDL_VIDEODRIVER", "dummy"}}, dir, 5000);
    EXPECT_EQ(r.status, 1) << "did not end at once";
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.args[1]), std::string::npos) << r.err;
  }
  EXPECT_TRUE(fs::is_empty(folder)) << "the game wrote into the folder given as a recording";
}

// Headless, a short recording drives the game to the title and out again.
// A round that is left at once: the title, the opening, Escape.
fs::path ShortRound(const TempDir& dir) {
  const fs::path file = dir.path() / "leave.rec";
  std::ofstream(file) << RecordingSeal(
      "talmirex-recording 2\nseed 5\nstep 10\nend 9000\n"
      "0 move 320 240\n2500 click 400 300\n3000 key ESCAPE\n");
  return file;
}

// A replay that a signal ends before its end never reached its score: it
// says so and ends with status 1. Killed outright, it leaves nothing in the
// temporary folder either.
TEST(ProgramProcessTest, AReplayEndedBeforeItsEndSaysSoAndLeavesNothing) {
  TempDir dir("stopped");
  const fs::path file = dir.path() / "long.rec";
  std::ofstream(file) << RecordingSeal("talmirex-recording 2\nseed 5\nstep 10\nend 600000\nexpect score 0\n");
  const fs::path home = dir.path() / "home", tmp = home / "tmp";
  fs::create_directories(tmp);
  const Env env = {{"HOME", home.string()}, {"XDG_DATA_HOME", ""},        {"TMPDIR", tmp.string()},
                   {"TALMIREX_DEBUG", ""},  {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
  for (int sig : {SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(sig);
    const pid_t pid = Launch(TALMIREX_BINARY, {"--replay", file.string()}, dir.path(), env, dir.path() / "out.txt",
                             dir.path() / "err.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    kill(pid, sig);
    int status = 0;
    ASSERT_TRUE(WaitExit(pid, 20000, &status)) << "the replay did not end";
    EXPECT_TRUE(fs::is_empty(tmp)) << "the replay left files in the temporary folder";
    if (sig == SIGKILL) continue;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadText(dir.path() / "err.txt").find("talmirex: the replay was stopped before its end, at score 0"),
              std::string::npos)
        << ReadText(dir.path() / "err.txt");
    EXPECT_EQ(ReadText(dir.path() / "out.txt").find("as recorded"), std::string::npos);
  }
}

// Without a data folder the game says once where it would have saved and
// why, plays on, and writes nothing anywhere: not beside the program.
TEST(ProgramProcessTest, WithoutADataFolderItSaysSoOnceAndSavesNothing) {
  TempDir dir("nofolder");
  const fs::path homeFile = dir.path() / "home-is-a-file";
  std::ofstream(homeFile) << "";
  const fs::path program = fs::path(TALMIREX_BINARY).parent_path();
  const bool scoresBefore = fs::exists(program / "score.sav"), settingsBefore = fs::exists(program / "settings.cfg");
  const struct {
    Env env;
    std::string says;
  } cases[] = {
      {{{"HOME", ""}, {"XDG_DATA_HOME", ""}},
       "talmirex: no data folder: neither XDG_DATA_HOME nor HOME is set; the scores and settings are not saved"},
      {{{"HOME", homeFile.string()}, {"XDG_DATA_HOME", ""}},
       "talmirex: cannot make the data folder " + homeFile.string() +
           "/.local/share/talmirex/: Not a directory; the scores and settings are not saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    Env env = c.env;
    env.push_back({"SDL_VIDEODRIVER", "dummy"});
    env.push_back({"SDL_AUDIODRIVER", "dummy"});
    env.push_back({"TMPDIR", dir.path().string()});
    env.push_back({"TALMIREX_DEBUG", ""});
    // --window changes a setting, which would be saved.
    const pid_t pid = Launch(TALMIREX_BINARY, {"--window", "--replay", ShortRound(dir).string()}, dir.path(), env,
                             dir.path() / "out.txt", dir.path() / "err.txt");
    int status = 0;
    ASSERT_TRUE(WaitExit(pid, 60000, &status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(dir.path() / "err.txt");
    EXPECT_EQ(Lines(ReadText(dir.path() / "err.txt")), std::vector<std::string>{c.says});
  }
  EXPECT_EQ(fs::exists(program / "score.sav"), scoresBefore) << "scores were kept beside the program";
  EXPECT_EQ(fs::exists(program / "settings.cfg"), settingsBefore) << "settings were kept beside the program";
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"err.txt", "home-is-a-file", "leave.rec", "out.txt"}));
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
