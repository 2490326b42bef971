// Sound buffers and the mixer, driven by hand without an audio device.
#include <gtest/gtest.h>

#include <algorithm>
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
  Mix(kSoundRampFrames);      // the change glides in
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

// A stream's ring plays only as far as its writer says it wrote, every pass
// counted: there it waits, silent and still playing, and goes on from the
// same frame once more is written. At the device rate and resampled alike.
TEST_F(SoundMixerTest, AStreamWaitsWhereItsWriterHasNotWrittenYet) {
  for (int rate : {44100, 22050}) {
    SCOPED_TRACE(rate);
    SoundBuffer* b = Tone(10000, 1000);
    ASSERT_EQ(SoundBufferSetFrequency(b, uint32_t(rate)), Result::kOk);
    const int step = 44100 / rate;  // output frames per ring frame
    ASSERT_EQ(SoundBufferSetPlayLimit(b, 2500), Result::kOk);
    SoundBufferPlay(b, true);
    auto out = Mix(4000 * step);
    const uint64_t played = SoundBufferPlayedFrames(b);
    EXPECT_GE(played, 2498u) << "two and a half passes";
    EXPECT_LE(played, 2500u);
    for (int i = 2500 * step; i < 4000 * step; ++i) ASSERT_EQ(out[size_t(2 * i)], 0) << "frame " << i;
    uint32_t status = 0;
    SoundBufferGetStatus(b, &status);
    EXPECT_EQ(status, uint32_t(SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING));
    // More written: it goes on where it stopped, in step with the sine.
    ASSERT_EQ(SoundBufferSetPlayLimit(b, kSoundNoPlayLimit), Result::kOk);
    out = Mix(400 * step);
    for (int i = 10; i < 300; ++i) {
      const double t = double(played) + i;  // output frame i * step plays ring frame played + i
      ASSERT_NEAR(out[size_t(2 * i * step)], 10000 * std::sin(2 * M_PI * std::fmod(t, 1000.0) / 100.0), 700)
          << "frame " << i;
    }
    // A new position starts the count again.
    SoundBufferStop(b);
    ASSERT_EQ(SoundBufferSetCurrentPosition(b, 0), Result::kOk);
    EXPECT_EQ(SoundBufferPlayedFrames(b), 0u);
  }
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

// The largest sample the limiter lets out: -0.1 dBFS.
constexpr int kCeilingSample = 32392;

// Sums that pass full scale are turned down smoothly: nothing reaches the
// 16-bit rails, the loudest samples come close to the ceiling, and the gain
// never jumps from one loud sample to the next. Sounds start at a chunk's
// first frame (their peak then comes before the look-ahead of the chunk before
// saw them) or later inside the look-ahead.
TEST_F(SoundMixerTest, LoudSumsAreLimitedBelowTheRailsWithoutSteps) {
  const struct {
    const char* what;
    int count;      // tones started together
    int amplitude;  // each
    int delay;      // silent frames before the tone
  } cases[] = {{"two full-scale tones", 2, 32767, 0},
               {"seven tones, +17 dB", 7, 30000, 0},
               {"two tones starting inside a chunk", 2, 30000, 700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int frames = 20000;
    std::vector<int16_t> tone(size_t(frames), 0);
    for (int i = c.delay; i < frames; ++i)
      tone[size_t(i)] = int16_t(c.amplitude * std::sin(2 * M_PI * (i - c.delay) / 100.0));
    std::vector<SoundBuffer*> bs;
    for (int k = 0; k < c.count; ++k) {
      bs.push_back(Make(Format(1, 44100), uint32_t(frames) * 2));
      Write(bs.back(), 0, tone);
    }
    for (SoundBuffer* b : bs) SoundBufferPlay(b, false);
    auto out = Mix(frames);
    int peak = 0, atRails = 0;
    double lastGain = -1, worstStep = 0;
    for (int i = 0; i < frames; ++i) {
      for (int side = 0; side < 2; ++side) {
        const int v = out[size_t(2 * i + side)];
        peak = std::max(peak, std::abs(v));
        if (v >= 32767 || v <= -32768) ++atRails;
      }
      const double ideal = double(tone[size_t(i)]) * c.count;
      if (std::fabs(ideal) < 20000) continue;
      const double gain = out[size_t(2 * i)] / ideal;
      if (lastGain >= 0) worstStep = std::max(worstStep, std::fabs(gain - lastGain));
      lastGain = gain;
    }
    EXPECT_EQ(atRails, 0);
    EXPECT_LE(peak, kCeilingSample);
    EXPECT_GE(peak, kCeilingSample - 300);
    EXPECT_LT(worstStep, 0.02);
    for (SoundBuffer* b : bs) SoundBufferStop(b);
  }
}

// Below the ceiling the limiter does nothing: the output is the plain sum to
// the sample, also after it has just turned a loud passage down and let go.
TEST_F(SoundMixerTest, BelowTheCeilingTheSumPassesUnchanged) {
  const int frames = 4 * 44100;
  std::vector<int16_t> quiet(static_cast<size_t>(frames)), loud(2000);
  for (int i = 0; i < frames; ++i) quiet[size_t(i)] = int16_t(14000 * std::sin(2 * M_PI * i / 100.0));
  for (int i = 0; i < 2000; ++i) loud[size_t(i)] = int16_t(30000 * std::sin(2 * M_PI * i / 100.0));
  SoundBuffer* a = Make(Format(1, 44100), uint32_t(frames) * 2);
  SoundBuffer* b = Make(Format(1, 44100), uint32_t(frames) * 2);
  SoundBuffer* burst = Make(Format(1, 44100), 4000);
  Write(a, 0, quiet);
  Write(b, 0, quiet);
  Write(burst, 0, loud);
  SoundBufferPlay(a, false);
  SoundBufferPlay(b, false);
  auto both = Mix(3000);  // two quiet tones: 28000 at their peaks
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(both[size_t(2 * i)], 2 * quiet[size_t(i)]) << "frame " << i;
  SoundBufferPlay(burst, false);  // 58000 for 2000 frames
  Mix(44100);
  auto after = Mix(frames - 3000 - 44100);
  // The release has ended well before the last second.
  for (size_t i = after.size() / 2 - 44100; i < after.size() / 2; ++i)
    ASSERT_EQ(after[2 * i], 2 * quiet[i + 3000 + 44100]) << "frame " << i;
  // One sound alone just under full scale loses at most 0.1 dB.
  SoundBuffer* full = Tone(32700, 4400);
  SoundBufferPlay(full, true);
  Mix(4400);
  auto alone = Mix(4400);
  int peak = 0;
  for (int16_t v : alone) peak = std::max(peak, std::abs(int(v)));
  EXPECT_GE(20 * std::log10(peak / 32700.0), -0.1);
}

// Volume, pan, group and output gain glide to a new value over
// kSoundRampFrames instead of stepping; a sound that starts is at its volume
// from its first frame.
TEST_F(SoundMixerTest, GainChangesGlideOverARamp) {
  const double half = std::pow(10.0, -600 / 2000.0);
  const struct {
    const char* what;
    void (*change)(SoundBuffer*);
    double left, right;  // the gains the change leads to
  } cases[] = {
      {"volume", [](SoundBuffer* b) { SoundBufferSetVolume(b, -600); }, half, half},
      {"pan", [](SoundBuffer* b) { SoundBufferSetPan(b, 600); }, half, 1},
      {"music group gain",
       [](SoundBuffer* b) {
         SoundBufferSetGroup(b, SOUND_GROUP_MUSIC);
         SoundDeviceSetGroupGain(SOUND_GROUP_MUSIC, 0.25f);
       },
       0.25, 0.25},
      {"output gain", [](SoundBuffer*) { SoundDeviceSetOutputGain(0); }, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(SoundDeviceOpen(true));
    SoundBuffer* b = Make(Format(1, 44100), 2000);
    Write(b, 0, std::vector<int16_t>(1000, 16000));
    SoundBufferPlay(b, true);
    auto before = Mix(100);
    EXPECT_EQ(before[0], 16000);
    c.change(b);
    auto glide = Mix(kSoundRampFrames + 200);
    for (int side = 0; side < 2; ++side) {
      const double target = 16000 * (side ? c.right : c.left);
      double last = 16000;
      for (int i = 0; i < kSoundRampFrames + 200; ++i) {
        const double v = glide[size_t(2 * i + side)];
        ASSERT_LE(v, last) << "frame " << i;                                            // only down
        ASSERT_LE(last - v, (16000 - target) / kSoundRampFrames + 2) << "frame " << i;  // no step
        if (i >= kSoundRampFrames) {
          ASSERT_NEAR(v, target, 1) << "frame " << i;
        }
        last = v;
      }
    }
    // Started again, the sound is at its new level at once.
    SoundBufferStop(b);
    SoundBufferPlay(b, true);
    auto again = Mix(10);
    EXPECT_NEAR(again[0], 16000 * c.left, 1);
    EXPECT_NEAR(again[1], 16000 * c.right, 1);
    // A volume set right after the start, before anything was mixed, holds
    // from the first frame (the score screen starts its music that way).
    SoundBufferStop(b);
    SoundBufferSetVolume(b, 0);
    SoundBufferSetPan(b, 0);
    SoundBufferPlay(b, true);
    SoundBufferSetVolume(b, -10000);
    EXPECT_TRUE(Mix(10) == std::vector<int16_t>(20, 0));
    SoundBufferRelease(b);
    made_.pop_back();
    SoundDeviceClose();
  }
}

// A group's gain leaves the other group alone; the output gain silences the
// mix without stopping anything.
TEST_F(SoundMixerTest, GroupAndOutputGainsScaleTheirShare) {
  SoundBuffer* effect = Make(Format(1, 44100), 2000);
  SoundBuffer* music = Make(Format(1, 44100), 2000);
  Write(effect, 0, std::vector<int16_t>(1000, 1000));
  Write(music, 0, std::vector<int16_t>(1000, 8000));
  ASSERT_EQ(SoundBufferSetGroup(music, SOUND_GROUP_MUSIC), Result::kOk);
  EXPECT_NE(SoundBufferSetGroup(music, SOUND_GROUP_COUNT), Result::kOk);
  SoundDeviceSetGroupGain(SOUND_GROUP_MUSIC, 0.5f);
  SoundBufferPlay(effect, true);
  SoundBufferPlay(music, true);
  auto out = Mix(100);
  EXPECT_EQ(out[0], 1000 + 4000);
  SoundDeviceSetOutputGain(0);
  Mix(kSoundRampFrames);
  auto muted = Mix(500);
  EXPECT_TRUE(muted == std::vector<int16_t>(1000, 0));
  uint32_t status = 0;
  SoundBufferGetStatus(music, &status);
  EXPECT_TRUE(status & SOUND_STATUS_PLAYING);
  SoundDeviceSetOutputGain(1);
  Mix(kSoundRampFrames);
  EXPECT_EQ(Mix(10)[0], 1000 + 4000);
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
