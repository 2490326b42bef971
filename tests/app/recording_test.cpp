// The recording format: what the game writes reads back the same, and a
// damaged or foreign file is refused with a clear reason.
#include "app/recording.h"

#include <gtest/gtest.h>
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
  EXPECT_EQ(text.rfind("talmirex-recording 1\n# a comment\n", 0), 0u) << text;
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
    EXPECT_FALSE(RecordingParse(c.text, &r, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
  }
  Recording r;
  std::string error;
  ASSERT_TRUE(RecordingParse("seed 3 # a comment\n\n100 click 10 20\n200 key ESCAPE\n", &r, &error)) << error;
  EXPECT_EQ(r.endMs, 1200u) << "a second after the last input";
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
      {"good.rec", "talmirex-recording 1\nseed 2\n10 move 1 2\n", true, ""},
      {"empty.rec", "", false, "is not a TALMIREX recording"},
      {"harness.rec", "seed 2\n10 move 1 2\n", false, "is not a TALMIREX recording"},
      {"header.rec", "talmirex-recordings 1\n", false, "is not a TALMIREX recording"},
      {"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10), false, "is not a TALMIREX recording"},
      {"damaged.rec", "talmirex-recording 1\n10 move 1\n", false, "is damaged: line 2: needs x and y"},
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
  fs::remove_all(dir);
}

}  // namespace
