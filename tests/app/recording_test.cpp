// The recording format: what the game writes reads back the same, and a
// damaged or foreign file is refused with a clear reason.
#include "app/recording.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/types.h"

namespace {

namespace fs = std::filesystem;

TEST(RecordingFormatTest, WhatIsWrittenReadsBackTheSame) {
  Recording r;
  r.seed = 4000000000u;
  r.stepMs = 17;
  r.endMs = 123456;
  r.hasScore = 1;
  r.expectScore = -35;  // targets can cost points
  r.hasChecksum = 1;
  r.expectChecksum = 0x0badf00d;
  r.scoreFile = std::string("4Quar3250\0\xff\x10", 12);
  const RecordedInput inputs[] = {
      {0, InputType::kActivate, 1, 0},     {5, InputType::kMove, 0, 479},          {5, InputType::kClick, 639, 0},
      {9, InputType::kRclick, 1, 2},       {10, InputType::kKey, 'B', 0},          {10, InputType::kKey, kKeyEscape, 0},
      {11, InputType::kHold, kKeyLeft, 0}, {12, InputType::kRelease, kKeyLeft, 0}, {12, InputType::kChar, 255, 0},
      {12, InputType::kChar, 8, 0},        {13, InputType::kKey, '7', 0},          {14, InputType::kKey, kKeySpace, 0},
      {20, InputType::kActivate, 0, 0},    {21, InputType::kClose, 0, 0},
  };
  r.inputs.assign(std::begin(inputs), std::end(inputs));
  const std::string text = RecordingFormat(r, "a comment");
  EXPECT_EQ(text.rfind("talmirex-recording 2\n# a comment\n", 0), 0u) << text;
  Recording back;
  std::string error;
  ASSERT_TRUE(RecordingParse(text, &back, &error)) << error << "\n" << text;
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.stepMs, r.stepMs);
  EXPECT_EQ(back.endMs, r.endMs);
  EXPECT_EQ(back.expectScore, r.expectScore);
  EXPECT_EQ(back.expectChecksum, r.expectChecksum);
  EXPECT_EQ(back.scoreFile, r.scoreFile);
  ASSERT_EQ(back.inputs.size(), r.inputs.size());
  for (size_t i = 0; i < r.inputs.size(); ++i) {
    EXPECT_EQ(back.inputs[i].at, r.inputs[i].at) << i;
    EXPECT_EQ(back.inputs[i].kind, r.inputs[i].kind) << i;
    EXPECT_EQ(back.inputs[i].a, r.inputs[i].a) << i;
    EXPECT_EQ(back.inputs[i].b, r.inputs[i].b) << i;
  }
}

TEST(RecordingFormatTest, DamagedLinesSayWhichAndWhy) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"seed x\n", "line 1: seed needs a number"},
      {"seed -1\n", "line 1: seed needs a number"},
      {"step 0\n", "line 1: step needs"},
      {"\n\nend 99999999999\n", "line 3: end needs"},
      {"10 jump 1 2\n", "line 1: unknown input 'jump'"},
      {"10\n", "line 1: an input needs a kind"},
      {"20 click 5 5\n10 click 1 1\n", "line 2: inputs out of order"},
      {"abc move 1 2\n", "line 1: an input starts with its time"},
      {"5 key NOPE\n", "line 1: unknown key 'NOPE'"},
      {"5 key b\n", "line 1: unknown key 'b'"},
      {"5 move 640 10\n", "outside the 640 x 480 frame"},
      {"5 click 10 -1\n", "outside the 640 x 480 frame"},
      {"5 click 10 20 30\n", "line 1: unexpected '30'"},
      {"5 char 256\n", "line 1: char needs a code"},
      {"5 activate 2\n", "line 1: activate needs 0 or 1"},
      {"scores 4g\n", "line 1: scores needs"},
      {"scores 123\n", "line 1: scores needs"},
      {"expect checksum zz\n", "line 1: expect checksum"},
      {"expect nothing\n", "line 1: expect what?"},
      {"talmirex-recording 7\n", "line 1: made by a newer version"},
  };
  for (const auto& c : cases) {
    Recording r;
    std::string error;
    EXPECT_FALSE(RecordingParse(RecordingSeal(c.text), &r, &error)) << c.text;
    EXPECT_EQ(error.rfind("damaged: line ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
  }
  Recording r;
  std::string error;
  ASSERT_TRUE(RecordingParse(RecordingSeal("seed 3 # a comment\n\n100 click 10 20\n200 key ESCAPE\n"), &r, &error))
      << error;
  EXPECT_EQ(r.endMs, 1200u) << "a second after the last input";
}

// A recording proves its content: one byte changed anywhere makes it
// damaged, a recording cut anywhere is cut short, even where the rest would
// play through to the same score (a missed click's x, the seed's digit).
TEST(RecordingFormatTest, OnlyAWholeUnchangedRecordingIsTaken) {
  const std::string whole = RecordingSeal("talmirex-recording 2\nseed 7\nexpect score 0\n100 click 10 20\n");
  Recording r;
  std::string error;
  ASSERT_TRUE(RecordingParse(whole, &r, &error)) << error;
  const size_t end = whole.rfind("digest ");
  for (size_t i = 0; i < whole.size(); ++i) {
    SCOPED_TRACE(i);
    std::string changed = whole;
    changed[i] = changed[i] == '7' ? '8' : changed[i] == '1' ? '2' : char(changed[i] ^ 0x20);
    EXPECT_FALSE(RecordingParse(changed, &r, &error));
    // Inside the body or the digest the change shows as damage; a changed
    // "digest" word, or the end of the line before it, leaves no end line.
    if (i + 1 < end || i >= end + 7) {
      EXPECT_EQ(error.rfind("damaged", 0), 0u) << error;
    }
  }
  // (Only the end of the last line may be missing: the digest is whole.)
  ASSERT_TRUE(RecordingParse(whole.substr(0, whole.size() - 1), &r, &error)) << error;
  for (size_t n = 0; n + 1 < whole.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(RecordingParse(whole.substr(0, n), &r, &error));
    EXPECT_EQ(error.rfind("cut short", 0), 0u) << error;
  }
  // Nothing may follow the end line.
  EXPECT_FALSE(RecordingParse(whole + "200 click 1 1\n", &r, &error));
  EXPECT_FALSE(RecordingParse(whole + RecordingSeal("200 click 1 1\n"), &r, &error));
  // The recordings of the first format carried no digest.
  EXPECT_FALSE(RecordingParse("talmirex-recording 1\nseed 2\n10 move 1 2\n", &r, &error));
  EXPECT_NE(error.find("older version of the game (format 1)"), std::string::npos) << error;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// What an editor, a mail client or a transfer makes of a recording: a CR
// before every LF, blank lines or spaces after the end line, a byte-order
// mark. The digest counts the text as the game wrote it, so each still
// plays the same game; and one byte changed anywhere before the end line,
// in any of these copies, is still refused.
TEST(RecordingFormatTest, ARecordingPassedThroughAnEditorStillPlaysAndStillProvesItsContent) {
  const std::string whole = RecordingSeal(
      "talmirex-recording 2\n# Recorded by talmirex\nseed 7\nstep 10\nend 2000\nexpect score 0\n"
      "100 move 10 20\n100 click 10 20\n150 char 233\n");
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    const char* what;
    std::string text;
  } copies[] = {
      {"as written", whole},
      {"the last line without its end", whole.substr(0, whole.size() - 1)},
      {"a newline added", whole + "\n"},
      {"blank lines", whole + "\n\n\n"},
      {"spaces and tabs", whole.substr(0, whole.size() - 1) + "  \t\n \n"},
      {"CR LF", WithCrLf(whole)},
      {"CR LF and a blank line", WithCrLf(whole) + "\r\n"},
      {"a byte-order mark", bom + whole},
      {"all of these", bom + WithCrLf(whole) + "\r\n\r\n"},
  };
  Recording expected;
  std::string error;
  ASSERT_TRUE(RecordingParse(whole, &expected, &error)) << error;
  const std::string played = RecordingFormat(expected, "");
  const fs::path dir = fs::temp_directory_path() / ("talmirex-editor-" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const auto& c : copies) {
    SCOPED_TRACE(c.what);
    Recording r;
    ASSERT_TRUE(RecordingParse(c.text, &r, &error)) << error;
    EXPECT_EQ(RecordingFormat(r, ""), played) << "another game";
    const fs::path file = dir / "copy.rec";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    EXPECT_EQ(RecordingLoad(file.c_str(), &r, &error), 1) << error;
    // Every byte before the end line, changed.
    const size_t end = c.text.rfind("digest ");
    for (size_t i = 0; i < end; ++i) {
      for (char to : {char(c.text[i] ^ 0x01), '\r', ' ', '\n'}) {
        if (to == c.text[i]) continue;
        std::string changed = c.text;
        changed[i] = to;
        EXPECT_FALSE(RecordingParse(changed, &r, &error)) << "byte " << i << " made " << int(to);
      }
    }
  }
  fs::remove_all(dir);
}

// What a damaged recording says of its words is short and shows no control
// characters, whatever the file holds; inputs are bounded.
TEST(RecordingFormatTest, WordsOfADamagedFileAreQuotedShortAndPrintable) {
  const std::string title = "\x1b]0;pwned\x07\x1b[31m";
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"10 " + title + " 1 2\n", "unknown input '\\x1b]0;pwned\\x07\\x1b[31m'"},
      {"10 key " + std::string(1 << 20, 'K') + "\n", "unknown key '" + std::string(40, 'K') + "...'"},
      {"10 move 1 2 \x9b" + std::string(100, 'x') + "\n", "unexpected '\\x9b" + std::string(39, 'x') + "...'"},
  };
  for (const auto& c : cases) {
    Recording r;
    std::string error;
    EXPECT_FALSE(RecordingParse(RecordingSeal(c.text), &r, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_LT(error.size(), 120u);
    for (char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << int(ch);
  }
  std::string many;
  for (size_t i = 0; i <= kRecordingMaxInputs; ++i) many += "5 close\n";
  Recording r;
  std::string error;
  EXPECT_FALSE(RecordingParse(RecordingSeal(many), &r, &error));
  EXPECT_NE(error.find("more inputs than a recording holds"), std::string::npos) << error;
}

TEST(RecordingFileTest, OnlyARecordingOfTheGameIsTaken) {
  const fs::path dir = fs::temp_directory_path() / ("talmirex-recording-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const struct {
    const char* name;
    std::string bytes;
    bool good;
    const char* says;
  } cases[] = {
      {"good.rec", RecordingSeal("talmirex-recording 2\nseed 2\n10 move 1 2\n"), true, ""},
      {"empty.rec", "", false, "is not a TALMIREX recording"},
      {"harness.rec", "seed 2\n10 move 1 2\n", false, "is not a TALMIREX recording"},
      {"header.rec", "talmirex-recordings 1\n", false, "is not a TALMIREX recording"},
      {"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10), false, "is not a TALMIREX recording"},
      {"damaged.rec", RecordingSeal("talmirex-recording 2\n10 move 1\n"), false, "is damaged: line 2: needs x and y"},
      {"cut.rec", "talmirex-recording 2\n10 move 1 2\n", false, "is cut short"},
  };
  for (const auto& c : cases) {
    const fs::path p = dir / c.name;
    std::ofstream(p, std::ios::binary) << c.bytes;
    Recording r;
    std::string error;
    EXPECT_EQ(RecordingLoad(p.c_str(), &r, &error) == 1, c.good) << c.name;
    if (!c.good) {
      EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
      EXPECT_NE(error.find(p.string()), std::string::npos) << "names the file: " << error;
    }
  }
  Recording r;
  std::string error;
  EXPECT_FALSE(RecordingLoad((dir / "missing.rec").c_str(), &r, &error));
  EXPECT_NE(error.find("cannot read the recording"), std::string::npos) << error;
  // Larger than any game makes: refused before it is read.
  const fs::path huge = dir / "huge.rec";
  std::ofstream(huge) << "talmirex-recording 2\n";
  fs::resize_file(huge, kRecordingMaxBytes + 1);
  EXPECT_FALSE(RecordingLoad(huge.c_str(), &r, &error));
  EXPECT_NE(error.find("is larger than any game makes"), std::string::npos) << error;
  // Neither a folder nor a named pipe is read, and the pipe never holds the game.
  ASSERT_EQ(mkfifo((dir / "pipe.rec").c_str(), 0600), 0);
  for (const fs::path& p : {dir, dir / "pipe.rec"}) {
    EXPECT_FALSE(RecordingLoad(p.c_str(), &r, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

}  // namespace
