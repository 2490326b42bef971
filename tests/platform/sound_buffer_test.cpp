// Sound buffers and the mixer, driven by hand without an audio device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sound.h"

namespace {

PcmFormat Format(int channels, int rate, int bits = 16) {
  PcmFormat f;
  f.channels = uint16_t(channels);
  f.samplesPerSec = uint32_t(rate);
  f.bitsPerSample = uint16_t(bits);
  f.blockAlign = uint16_t(channels * bits / 8);
  f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
  return f;
}

void Write(SoundBuffer* b, uint32_t offset, const std::vector<int16_t>& samples) {
  void *p1, *p2;
  uint32_t n1, n2;
  uint32_t bytes = uint32_t(samples.size() * 2);
  ASSERT_EQ(SoundBufferLock(b, offset, bytes, &p1, &n1, &p2, &n2), Result::kOk);
  std::memcpy(p1, samples.data(), n1);
  if (p2) std::memcpy(p2, reinterpret_cast<const char*>(samples.data()) + n1, n2);
  ASSERT_EQ(SoundBufferUnlock(b, p1, n1, p2, n2), Result::kOk);
}

std::vector<int16_t> Mix(int frames) {
  std::vector<int16_t> out(size_t(frames) * 2);
  SoundDeviceMix(out.data(), frames);
  return out;
}

double Rms(const std::vector<int16_t>& s, int channel) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = size_t(channel); i < s.size(); i += 2, ++n) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(n));
}

class SoundMixerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SoundDeviceOpen(true)); }
  void TearDown() override {
    for (SoundBuffer* b : made_) SoundBufferRelease(b);
    SoundDeviceClose();
  }
  SoundBuffer* Make(const PcmFormat& f, uint32_t bytes) {
    SoundBuffer* b = SoundBufferCreate(f, bytes);
    if (b) made_.push_back(b);
    return b;
  }
  // A mono 441 Hz sine at the device rate: exactly 100 samples a period.
  SoundBuffer* Tone(int amplitude, int frames) {
    SoundBuffer* b = Make(Format(1, 44100), uint32_t(frames) * 2);
    std::vector<int16_t> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[size_t(i)] = int16_t(amplitude * std::sin(2 * M_PI * i / 100.0));
    Write(b, 0, s);
    return b;
  }
  std::vector<SoundBuffer*> made_;
};

TEST_F(SoundMixerTest, VolumeScalesTheLevelInHundredthsOfADecibel) {
  const double full = 16384 / std::sqrt(2.0);
  const struct {
    int volume;
    double expectedRms;
  } cases[] = {{0, full}, {-600, full * std::pow(10.0, -600 / 2000.0)}, {-10000, 0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.volume);
    SoundBuffer* b = Tone(16384, 4400);
    ASSERT_EQ(SoundBufferSetVolume(b, c.volume), Result::kOk);
    ASSERT_EQ(SoundBufferPlay(b, true), Result::kOk);
    auto out = Mix(4400);
    EXPECT_NEAR(Rms(out, 0), c.expectedRms, 40);
    EXPECT_NEAR(Rms(out, 1), c.expectedRms, 40);
    // A silenced buffer keeps playing.
    uint32_t status = 0;
    SoundBufferGetStatus(b, &status);
    EXPECT_TRUE(status & SOUND_STATUS_PLAYING);
    SoundBufferStop(b);
  }
}

TEST_F(SoundMixerTest, PanAttenuatesTheOtherSide) {
  SoundBuffer* b = Tone(16384, 4400);
  SoundBufferSetPan(b, kPanLeft);
  SoundBufferPlay(b, true);
  auto left = Mix(4400);
  EXPECT_GT(Rms(left, 0), 11000);
  EXPECT_LT(Rms(left, 1), 1);
  SoundBufferSetPan(b, 600);  // 6 dB right: the left side drops to about half
  auto right = Mix(4400);
  EXPECT_NEAR(Rms(right, 0) / Rms(right, 1), std::pow(10.0, -600 / 2000.0), 0.01);
}

TEST_F(SoundMixerTest, OncePlaysOnePassAndStopsByItself) {
  SoundBuffer* b = Tone(10000, 1000);
  SoundBufferPlay(b, false);
  auto out = Mix(1500);
  EXPECT_EQ(out[2 * 525], 10000);  // a crest of the sine
  for (int i = 1001; i < 1500; ++i) ASSERT_EQ(out[size_t(2 * i)], 0) << i;
  uint32_t status = 1;
  SoundBufferGetStatus(b, &status);
  EXPECT_EQ(status, 0u);
}

TEST_F(SoundMixerTest, LoopWrapsWithoutAGap) {
  // 1000 frames hold exactly ten sine periods, so the loop is seamless.
  SoundBuffer* b = Tone(10000, 1000);
  SoundBufferPlay(b, true);
  auto out = Mix(3000);
  for (int i = 0; i < 3000; ++i) {
    int expected = int(10000 * std::sin(2 * M_PI * (i % 1000) / 100.0));
    ASSERT_NEAR(out[size_t(2 * i)], expected, 2) << "frame " << i;
  }
  uint32_t play = 0;
  SoundBufferGetCurrentPosition(b, &play, nullptr);
  EXPECT_EQ(play, 0u);  // three whole passes
}

TEST_F(SoundMixerTest, LockAcrossTheEndComesInTwoPieces) {
  SoundBuffer* b = Make(Format(2, 22050), 1000);
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(SoundBufferLock(b, 800, 400, &p1, &n1, &p2, &n2), Result::kOk);
  EXPECT_EQ(n1, 200u);
  EXPECT_EQ(n2, 200u);
  EXPECT_NE(p2, nullptr);
  ASSERT_EQ(SoundBufferUnlock(b, p1, n1, p2, n2), Result::kOk);
  ASSERT_EQ(SoundBufferLock(b, 0, 1000, &p1, &n1, &p2, &n2), Result::kOk);
  EXPECT_EQ(n1, 1000u);
  EXPECT_EQ(n2, 0u);
  SoundBufferUnlock(b, p1, n1, p2, n2);
  EXPECT_NE(SoundBufferLock(b, 1000, 4, &p1, &n1, &p2, &n2), Result::kOk);
  EXPECT_NE(SoundBufferLock(b, 0, 1001, &p1, &n1, &p2, &n2), Result::kOk);
}

TEST_F(SoundMixerTest, SlowerFormatsAreResampledToTheDeviceRate) {
  // 8-bit stereo at 22050 Hz plays for twice its frame count.
  SoundBuffer* b = Make(Format(2, 22050, 8), 2 * 500);
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(SoundBufferLock(b, 0, 1000, &p1, &n1, &p2, &n2), Result::kOk);
  std::memset(p1, 192, n1);  // +0.5 on both sides
  SoundBufferUnlock(b, p1, n1, p2, n2);
  SoundBufferPlay(b, false);
  auto out = Mix(1100);
  EXPECT_EQ(out[2 * 990], 16384);
  EXPECT_EQ(out[2 * 1005], 0);
}

TEST_F(SoundMixerTest, LoudSumsSaturateInsteadOfWrapping) {
  SoundBuffer* a = Tone(30000, 1000);
  SoundBuffer* b = Tone(30000, 1000);
  SoundBufferPlay(a, true);
  SoundBufferPlay(b, true);
  auto out = Mix(100);
  EXPECT_EQ(out[2 * 25], 32767);  // the peak of the sine
  EXPECT_EQ(out[2 * 75], -32768);
}

TEST_F(SoundMixerTest, BadFormatsAndValuesAreRefused) {
  EXPECT_EQ(Make(Format(3, 44100), 600), nullptr);
  EXPECT_EQ(Make(Format(1, 44100, 12), 600), nullptr);
  EXPECT_EQ(Make(Format(1, 0), 600), nullptr);
  EXPECT_EQ(Make(Format(2, 44100), 2), nullptr);
  SoundBuffer* b = Make(Format(1, 44100), 100);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(SoundBufferSetVolume(b, 1), Result::kOk);
  EXPECT_NE(SoundBufferSetVolume(b, -10001), Result::kOk);
  EXPECT_NE(SoundBufferSetPan(b, 10001), Result::kOk);
  int v = 1;
  SoundBufferGetVolume(b, &v);
  EXPECT_EQ(v, 0);
}

}  // namespace
