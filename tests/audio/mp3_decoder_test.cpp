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

std::vector<uint8_t> Pcm(const Mp3Source& s, uint32_t bytes) {
  std::vector<uint8_t> out(bytes);
  out.resize(Mp3SourcePeek(&s, 0, out.data(), bytes));
  return out;
}

// The file behind a Xing header that claims `frames` frames, whatever the
// stream holds: the header is a frame of its own, like the stream's first
// (MPEG-1 layer III, 32 kbps, 44.1 kHz, two channels: 104 bytes, the tag
// after 32 bytes of side information).
Bytes WithClaimedFrames(const Bytes& mp3, uint32_t frames) {
  if (mp3.size() < 4 || mp3.compare(0, 3, "\xFF\xFB\x10") != 0 || (uint8_t(mp3[3]) >> 6) == 3) return "";
  Bytes header = mp3.substr(0, 4) + Bytes(32, '\0') + "Xing" + Bytes("\0\0\0\1", 4);
  for (int i = 0; i < 4; ++i) header += char(frames >> (24 - 8 * i));
  return header + Bytes(104 - header.size(), '\0') + mp3;
}

struct FormatCase {
  const char* file;
  int channels;
  uint32_t rate;
  uint32_t blockAlign;
  uint32_t bytesPerSecond;
};

TEST(Mp3SourceTest, FormatAndBufferComeFromTheStream) {
  const FormatCase cases[] = {
      {"short_mono44k.mp3", 1, 44100, 2, 88200},
      {"tone_mono22k.mp3", 1, 22050, 2, 44100},
      {"long_stereo44k.mp3", 2, 44100, 4, 176400},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.file);
    const uint64_t heldBefore = Mp3PcmBytesHeld();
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
    // The first frame is decoded by the open, and nothing handed out yet;
    // memory is taken for what was decoded, not for the whole duration.
    EXPECT_GT(s.size, 0u);
    EXPECT_EQ(s.size % c.blockAlign, 0u);
    EXPECT_EQ(s.bytesRead.load(), 0u);
    EXPECT_EQ(Mp3PcmBytesHeld() - heldBefore, kPcmBlockBytes);
  }
}

TEST(Mp3SourceTest, AfterTheLastFrameTheDecoderIsGoneAndThePcmStays) {
  Mp3Source s;
  ASSERT_EQ(Mp3SourceOpen(&s, FixturePath("tone_mono22k.mp3").c_str()), 1);
  EXPECT_NE(s.decoder, nullptr);
  EXPECT_GT(DecodeToEnd(&s), 100);
  EXPECT_EQ(s.decoder, nullptr);
  EXPECT_EQ(s.ended, 1);
  uint32_t size = s.size;
  // 3.9 s of mono 22050 Hz, give or take the encoder's padding.
  EXPECT_NEAR(double(size), 3.9 * 44100, 2 * 1152 * 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Mp3SourceDecodeFrame(&s), 0);
  EXPECT_EQ(s.size, size);
  // Held in whole blocks, no more than the decoded bytes need.
  EXPECT_EQ(s.pcm->blocks.size(), (size + kPcmBlockBytes - 1) / kPcmBlockBytes);

  // Reading hands the bytes out in order; rewinding starts over.
  std::vector<uint8_t> a(1000), b(1000);
  EXPECT_EQ(Mp3SourceRead(&s, a.data(), 1000), 1000u);
  EXPECT_EQ(s.bytesRead.load(), 1000u);
  Mp3SourceRewind(&s);
  EXPECT_EQ(s.bytesRead.load(), 0u);
  EXPECT_EQ(s.readPos, 0u);
  EXPECT_EQ(Mp3SourceRead(&s, b.data(), 1000), 1000u);
  EXPECT_EQ(a, b);
}

TEST(Mp3SourceTest, CopyMadeMidDecodeHoldsWhatWasDecodedAndNeverGrows) {
  Mp3Source s;
  ASSERT_EQ(Mp3SourceOpen(&s, FixturePath("long_stereo44k.mp3").c_str()), 1);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(Mp3SourceDecodeFrame(&s), 1);
  Mp3SourceRead(&s, std::vector<uint8_t>(400).data(), 400);

  const uint64_t heldBefore = Mp3PcmBytesHeld();
  Mp3Source copy;
  ASSERT_EQ(Mp3SourceCopy(&copy, s), 1);
  EXPECT_EQ(Mp3PcmBytesHeld(), heldBefore) << "the copy reads the bytes where they are";
  uint32_t copied = copy.size;
  EXPECT_EQ(copied, s.size);
  EXPECT_EQ(copy.readPos, 0u);  // reads start at the beginning
  EXPECT_EQ(copy.decoder, nullptr);
  EXPECT_EQ(copy.format.channels, 2);
  EXPECT_EQ(copy.format.avgBytesPerSec, 176400u);

  const std::vector<uint8_t> before = Pcm(s, copied);
  DecodeToEnd(&s);
  EXPECT_GT(s.size, copied);
  EXPECT_EQ(Mp3SourceDecodeFrame(&copy), 0);
  EXPECT_EQ(copy.size, copied);
  EXPECT_EQ(Pcm(copy, s.size), before) << "the copy hands out what was decoded when it was made, and no more";
  // It outlives the source it was made from.
  Mp3SourceClose(&s);
  EXPECT_EQ(Pcm(copy, copied), before);
}

// A header may claim any length. Memory follows what is decoded: a header
// claiming hours takes one block at open and its copies none; a sound that
// cannot get a block says so once and is silent (at open) or ends there.
TEST(Mp3SourceTest, MemoryFollowsTheDecodedSoundNotTheHeadersClaim) {
  AudioFolders folders;
  const Bytes lying = WithClaimedFrames(ReadFile(FixturePath("long_stereo44k.mp3")), 0x00FFFFFF);
  ASSERT_FALSE(lying.empty()) << "the fixture is not the stream the header was made for";
  const std::string path = TempFolder() + "lying.mp3";
  WriteFile(path, lying);

  const uint64_t heldBefore = Mp3PcmBytesHeld();
  Mp3Source s;
  ASSERT_EQ(Mp3SourceOpen(&s, path.c_str(), "lying.mp3"), 1);
  ASSERT_GT(Mp3DecoderDuration(s.decoder), 600000u) << "the decoder did not believe the header";
  EXPECT_EQ(Mp3PcmBytesHeld() - heldBefore, kPcmBlockBytes);
  Mp3Source copies[4];
  for (Mp3Source& c : copies) ASSERT_EQ(Mp3SourceCopy(&c, s), 1);
  EXPECT_EQ(Mp3PcmBytesHeld() - heldBefore, kPcmBlockBytes);
  DecodeToEnd(&s);
  EXPECT_EQ(s.size, Pcm(s, s.size + 4096).size());
  EXPECT_EQ(Mp3PcmBytesHeld() - heldBefore, s.pcm->blocks.size() * uint64_t(kPcmBlockBytes));
  EXPECT_LT(s.size, 20u * 176400) << "the stream ends where its frames end";

  struct Case {
    const char* what;
    const char* name;
    uint64_t roomBlocks;  // blocks the system still gives
    int opens;            // times the sound is opened, one after the other
    bool opened;          // each open succeeds
    const char* says;     // the one line on stderr
  } cases[] = {
      {"no block at all", "silent.mp3", 0, 3, false,
       "talmirex: not enough memory for the sound silent.mp3: it stays silent\n"},
      {"memory ends mid-sound", "cut.mp3", 3, 2, true,
       "talmirex: not enough memory for the sound cut.mp3: it stops after 1.1 seconds\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mp3PcmLimitBytes(Mp3PcmBytesHeld() + c.roomBlocks * kPcmBlockBytes);
    testing::internal::CaptureStderr();
    for (int i = 0; i < c.opens; ++i) {
      Mp3Source o;
      EXPECT_EQ(Mp3SourceOpen(&o, path.c_str(), c.name), c.opened ? 1 : 0);
      DecodeToEnd(&o);
      EXPECT_EQ(o.decoder, nullptr);
      EXPECT_EQ(Pcm(o, o.size + 4096).size(), o.size);
    }
    Mp3PcmLimitBytes(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.says);
  }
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
    EXPECT_EQ(Pcm(s, s.size + 4096).size(), s.size);
    // At least what lay before the damage was decoded.
    EXPECT_GT(s.size, 176400u * 5);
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
