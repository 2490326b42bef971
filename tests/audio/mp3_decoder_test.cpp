// MP3 decoding: format and buffer size from the stream, frame-by-frame
// decoding to the end, copies, bad files, and the decoder's stderr lines.
#include "audio/mp3_decoder.h"

#include <gtest/gtest.h>

#include "platform/debug.h"
#include "tests/audio/audio_support.h"

namespace {

using namespace audio_test;

// Decodes the whole stream; the number of frames decoded after the first.
int DecodeToEnd(Mp3Source* s) {
  int frames = 0;
  while (Mp3SourceDecodeFrame(s)) ++frames;
  return frames;
}

struct FormatCase {
  const char* file;
  int channels;
  uint32_t rate;
  uint32_t blockAlign;
  uint32_t bytesPerSecond;
  uint32_t wholeSeconds;  // of the reported duration
};

TEST(Mp3SourceTest, FormatAndBufferComeFromTheStream) {
  const FormatCase cases[] = {
      {"short_mono44k.mp3", 1, 44100, 2, 88200, 0},
      {"tone_mono22k.mp3", 1, 22050, 2, 44100, 3},  // 3.9 s: room for 8 s
      {"long_stereo44k.mp3", 2, 44100, 4, 176400, 14},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.file);
    Mp3Source s;
    ASSERT_EQ(Mp3SourceOpen(&s, FixturePath(c.file).c_str()), 1);
    EXPECT_EQ(s.format.formatTag, 1);
    EXPECT_EQ(s.format.channels, c.channels);
    EXPECT_EQ(s.format.samplesPerSec, c.rate);
    EXPECT_EQ(s.format.blockAlign, c.blockAlign);
    EXPECT_EQ(s.format.avgBytesPerSec, c.bytesPerSecond);
    EXPECT_EQ(s.format.bitsPerSample, 16);
    EXPECT_EQ(s.blockAlign, c.blockAlign);
    EXPECT_EQ(s.bytesPerSecond, c.bytesPerSecond);
    ASSERT_TRUE(s.pcm);
    EXPECT_EQ(s.pcm->capacity, (c.wholeSeconds + 5) * c.bytesPerSecond);
    // The first frame is decoded by the open, and nothing handed out yet.
    EXPECT_GT(s.pcm->size, 0u);
    EXPECT_EQ(s.pcm->size % c.blockAlign, 0u);
    EXPECT_EQ(s.bytesRead.load(), 0u);
  }
}

TEST(Mp3SourceTest, AfterTheLastFrameTheDecoderIsGoneAndThePcmStays) {
  Mp3Source s;
  ASSERT_EQ(Mp3SourceOpen(&s, FixturePath("tone_mono22k.mp3").c_str()), 1);
  EXPECT_NE(s.decoder, nullptr);
  EXPECT_GT(DecodeToEnd(&s), 100);
  EXPECT_EQ(s.decoder, nullptr);
  EXPECT_EQ(s.ended, 1);
  uint32_t size = s.pcm->size;
  // 3.9 s of mono 22050 Hz, give or take the encoder's padding.
  EXPECT_NEAR(double(size), 3.9 * 44100, 2 * 1152 * 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Mp3SourceDecodeFrame(&s), 0);
  EXPECT_EQ(s.pcm->size, size);

  // Reading hands the bytes out in order; rewinding starts over.
  std::vector<uint8_t> a(1000), b(1000);
  EXPECT_EQ(Mp3SourceRead(&s, a.data(), 1000), 1000u);
  EXPECT_EQ(s.bytesRead.load(), 1000u);
  Mp3SourceRewind(&s);
  EXPECT_EQ(s.bytesRead.load(), 0u);
  EXPECT_EQ(s.pcm->readPos, 0u);
  EXPECT_EQ(Mp3SourceRead(&s, b.data(), 1000), 1000u);
  EXPECT_EQ(a, b);
}

TEST(Mp3SourceTest, CopyMadeMidDecodeHoldsWhatWasDecodedAndNeverGrows) {
  Mp3Source s;
  ASSERT_EQ(Mp3SourceOpen(&s, FixturePath("long_stereo44k.mp3").c_str()), 1);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(Mp3SourceDecodeFrame(&s), 1);
  Mp3SourceRead(&s, std::vector<uint8_t>(400).data(), 400);

  Mp3Source copy;
  ASSERT_EQ(Mp3SourceCopy(&copy, s), 1);
  uint32_t copied = copy.pcm->size;
  EXPECT_EQ(copied, s.pcm->size);
  EXPECT_EQ(copy.pcm->capacity, s.pcm->capacity);
  EXPECT_EQ(copy.pcm->readPos, 0u);  // reads start at the beginning
  EXPECT_EQ(copy.decoder, nullptr);
  EXPECT_EQ(copy.format.channels, 2);
  EXPECT_EQ(copy.format.avgBytesPerSec, 176400u);

  DecodeToEnd(&s);
  EXPECT_GT(s.pcm->size, copied);
  EXPECT_EQ(Mp3SourceDecodeFrame(&copy), 0);
  EXPECT_EQ(copy.pcm->size, copied);
  EXPECT_EQ(std::memcmp(copy.pcm->data.get(), s.pcm->data.get(), copied), 0);
}

TEST(Mp3SourceTest, FilesWithoutDecodableFramesDoNotOpen) {
  AudioFolders folders;
  std::string dir = TempFolder();
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "This is not an MP3 file, only words.\n"},
      {"zeros", Bytes(20000, '\0')},
      {"a cut-off first frame header", ReadFile(FixturePath("short_mono44k.mp3")).substr(0, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir + "bad.mp3";
    WriteFile(path, c.bytes);
    Mp3Source s;
    EXPECT_EQ(Mp3SourceOpen(&s, path.c_str()), 0);
    EXPECT_EQ(s.decoder, nullptr);
    EXPECT_EQ(Mp3SourceDecodeFrame(&s), 0);
  }
  Mp3Source s;
  EXPECT_EQ(Mp3SourceOpen(&s, (dir + "missing.mp3").c_str()), 0);
  EXPECT_EQ(Mp3SourceOpen(&s, nullptr), 0);
}

TEST(Mp3SourceTest, DamagedFramesInTheMiddleNeverOverrunTheBuffer) {
  AudioFolders folders;
  Bytes good = ReadFile(FixturePath("long_stereo44k.mp3"));
  struct Case {
    const char* what;
    size_t at;
    Bytes with;
  } cases[] = {
      {"garbage over a few frames", good.size() / 2, Bytes(700, '\xA5')},
      {"zeros over a frame", good.size() / 3, Bytes(200, '\0')},
      {"a false sync word", good.size() / 2 + 37, "\xFF\xFB\x10\x00"},
      {"cut off in the middle", good.size() / 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bad = c.with.empty() ? good.substr(0, c.at) : good;
    if (!c.with.empty()) bad.replace(c.at, c.with.size(), c.with);
    std::string path = TempFolder() + "damaged.mp3";
    WriteFile(path, bad);
    Mp3Source s;
    ASSERT_EQ(Mp3SourceOpen(&s, path.c_str()), 1);
    DecodeToEnd(&s);
    EXPECT_EQ(s.decoder, nullptr);
    EXPECT_LE(s.pcm->size, s.pcm->capacity);
    // At least what lay before the damage was decoded.
    EXPECT_GT(s.pcm->size, 176400u * 5);
  }
}

// The decoder's lines are for a developer: on the debug channel, which
// writes to stderr only when switched on (--verbose).
TEST(Mp3SourceTest, DecoderLinesGoToTheDebugChannel) {
  Mp3Source warm;
  ASSERT_EQ(Mp3SourceOpen(&warm, FixturePath("short_mono44k.mp3").c_str()), 1);

  const bool was = DebugEnabled();
  DebugSetEnabled(true);
  testing::internal::CaptureStderr();
  Mp3Source a;
  ASSERT_EQ(Mp3SourceOpen(&a, FixturePath("tone_mono22k.mp3").c_str()), 1);
  Mp3Source b;
  ASSERT_EQ(Mp3SourceOpen(&b, FixturePath("tone_mono22k.mp3").c_str()), 1);
  std::string err = testing::internal::GetCapturedStderr();
  const std::string description =
      "XAUDIO: stream type = MPEG 2, layer III, single-channel, 24 kbps, 22050 hz\n"
      "XAUDIO: stream properties:\n"
      "    mpeg/level = 2\n"
      "    mpeg/layer = 3\n"
      "    mpeg/mode = 3\n";
  // The duration is told only when it differs from the one told last.
  EXPECT_EQ(err, description + "XAUDIO: input duration = 3 seconds\n" + description);

  DebugSetEnabled(false);
  testing::internal::CaptureStderr();
  Mp3Source quiet;
  ASSERT_EQ(Mp3SourceOpen(&quiet, FixturePath("short_mono44k.mp3").c_str()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  DebugSetEnabled(was);
}

TEST(Mp3SourceTest, CommandLineOfTheDecoder) {
  std::string file = FixturePath("short_mono44k.mp3");
  struct Case {
    std::vector<const char*> args;
    bool made;
    const char* says;  // a line it prints, or none
  } cases[] = {
      {{"", "-output=-", file.c_str()}, true, nullptr},
      {{"", "-port=7", "-volume=0x10", "-output=-", file.c_str()}, true, nullptr},
      {{"", "-output=", file.c_str()}, false, "xaudio: invalid output filename\n"},
      {{"", "-loud", file.c_str()}, false, "xaudio: invalid otpion -loud\n"},
      {{"", "-output=speakers", file.c_str()}, false, "XAUDIO: cannot instanciate  output ("},
  };
  const bool was = DebugEnabled();
  DebugSetEnabled(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    testing::internal::CaptureStderr();
    Mp3Decoder* d = Mp3DecoderCreate(int(c.args.size()), c.args.data());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(d != nullptr, c.made);
    if (d) {
      EXPECT_TRUE(Mp3DecoderInputOpen(d));
    }
    if (c.says) {
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    if (!c.made && err.find("invalid") != std::string::npos) {
      EXPECT_NE(err.find("use 'xaudio -h' for a list of options\n"), std::string::npos);
    }
    Mp3DecoderRelease(d);
  }
  DebugSetEnabled(was);
}

}  // namespace
