// Sound players heard through the mixer (a manual device, no SDL output):
// short effects, restarts, volume, clones, and music streamed through the
// 300000-byte ring, checked sample for sample at the ring's wrap and at the
// loop point.
#include "audio/sound_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/audio/audio_support.h"

namespace {

using namespace audio_test;

// A 44.1 kHz source through the 44.1 kHz mix at full volume and centre pan
// comes out sample for sample: that lets the tests compare exactly.
class SoundPlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SoundDeviceOpen(true));
    ASSERT_EQ(SoundDeviceCreate(), 1);
  }
  void TearDown() override { SoundDeviceRelease(); }

  // Mixes `frames` stereo frames; appends them to heard_.
  std::vector<int16_t> Mix(int frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    SoundDeviceMix(out.data(), frames);
    return out;
  }
  static int16_t Sample(const Mp3Source& s, size_t i) {
    int16_t v = 0;
    Mp3SourcePeek(&s, uint32_t(2 * i), &v, 2);
    return v;
  }
  static bool Playing(SoundPlayer& p) {
    uint32_t status = 0;
    SoundBufferGetStatus(p.buffer, &status);
    return (status & SOUND_STATUS_PLAYING) != 0;
  }
  // The mixed frames [0, frames) of a mono source played from `start`, on
  // both sides (or on one, scaled by gain 0 on the other).
  static void ExpectMono(const std::vector<int16_t>& out, const Mp3Source& s, size_t start, bool left, bool right,
                         const char* what) {
    size_t samples = s.size / 2;
    for (size_t i = 0; i < out.size() / 2; ++i) {
      int16_t want = start + i < samples ? Sample(s, start + i) : int16_t(0);
      if (out[2 * i] != (left ? want : 0) || out[2 * i + 1] != (right ? want : 0)) {
        ADD_FAILURE() << what << ": frame " << i << " is " << out[2 * i] << "/" << out[2 * i + 1] << ", wanted "
                      << want;
        return;
      }
    }
  }
};

using SoundPlayerTest = SoundPlayerFixture;

TEST_F(SoundPlayerTest, ShortEffectPlaysWithoutTimersFromTheStartEveryTime) {
  SoundPlayer p;
  ASSERT_EQ(SoundPlayerOpen(&p, FixturePath("short_mono44k.mp3").c_str()), 1);
  // Wholly decoded at open.
  EXPECT_EQ(p.source->decoder, nullptr);
  EXPECT_EQ(p.bufferBytes, kSoundRingBytes);
  EXPECT_LT(p.source->size, kSoundRingBytes);
  EXPECT_TRUE(Mix(500) == std::vector<int16_t>(1000, 0)) << "an opened player is silent until played";

  SoundPlayerPlay(&p, 0);
  EXPECT_FALSE(SoundPlayerStreaming(&p));
  ExpectMono(Mix(3000), *p.source, 0, true, true, "first play");
  SoundPlayerPlay(&p, 0);  // again while playing: from the start
  ExpectMono(Mix(3000), *p.source, 0, true, true, "second play");

  // Once lasts one pass through the ring: the sound, then the silent rest.
  int ringFrames = int(kSoundRingBytes / 2);
  ExpectMono(Mix(ringFrames - 3000), *p.source, 3000, true, true, "rest of the pass");
  EXPECT_TRUE(Mix(500) == std::vector<int16_t>(1000, 0));
  EXPECT_FALSE(Playing(p));

  SoundPlayerPlay(&p, 0);  // and after it ended, again from the start
  ExpectMono(Mix(3000), *p.source, 0, true, true, "third play");
  EXPECT_FALSE(SoundPlayerStreaming(&p));
}

TEST_F(SoundPlayerTest, StopRewindsAndNeverPlayedStopOnlyRewinds) {
  SoundPlayer p;
  ASSERT_EQ(SoundPlayerOpen(&p, FixturePath("short_mono44k.mp3").c_str()), 1);
  SoundPlayerStop(&p);
  EXPECT_FALSE(Playing(p));
  EXPECT_EQ(p.source->bytesRead.load(), p.source->size);
  SoundPlayerPlay(&p, 1);
  Mix(4000);
  SoundPlayerStop(&p);
  EXPECT_FALSE(Playing(p));
  EXPECT_TRUE(Mix(100) == std::vector<int16_t>(200, 0));
  SoundPlayerPlay(&p, 1);
  ExpectMono(Mix(2000), *p.source, 0, true, true, "after stop");
}

TEST_F(SoundPlayerTest, VolumeDownToSilenceDoesNotStop) {
  SoundPlayer p;
  ASSERT_EQ(SoundPlayerOpen(&p, FixturePath("short_mono44k.mp3").c_str()), 1);
  SoundPlayerPlay(&p, 1);
  ExpectMono(Mix(1000), *p.source, 0, true, true, "full volume");
  SoundPlayerSetVolume(&p, -10000);
  EXPECT_EQ(SoundPlayerGetVolume(&p), -10000);
  Mix(kSoundRampFrames);  // the volume glides down
  EXPECT_TRUE(Mix(1000) == std::vector<int16_t>(2000, 0));
  EXPECT_TRUE(Playing(p));
  SoundPlayerSetVolume(&p, 0);
  EXPECT_EQ(SoundPlayerGetVolume(&p), 0);
  Mix(kSoundRampFrames);
  // It went on playing while silent.
  ExpectMono(Mix(1000), *p.source, 2000 + 2 * kSoundRampFrames, true, true, "back to full volume");
}

TEST_F(SoundPlayerTest, CloneSoundsIndependentlyWithItsOwnPan) {
  SoundPlayer original;
  ASSERT_EQ(SoundPlayerOpen(&original, FixturePath("short_mono44k.mp3").c_str()), 1);
  SoundPlayer clone;
  EXPECT_EQ(SoundPlayerClone(&clone, &original), 1);
  ASSERT_NE(clone.buffer, nullptr);
  EXPECT_NE(clone.buffer, original.buffer);
  EXPECT_NE(clone.source.get(), original.source.get());
  EXPECT_EQ(clone.bufferBytes, kSoundRingBytes);

  SoundPlayerSetPan(&original, kPanLeft);
  SoundPlayerSetPan(&clone, kPanRight);
  SoundPlayerPlay(&original, 0);
  ExpectMono(Mix(1500), *original.source, 0, true, false, "original alone, on the left");
  SoundPlayerPlay(&clone, 0);
  std::vector<int16_t> both = Mix(2000);
  std::vector<int16_t> left(both.size(), 0), right(both.size(), 0);
  for (size_t i = 0; i < both.size(); i += 2) {
    left[i] = both[i];
    right[i + 1] = both[i + 1];
  }
  ExpectMono(left, *original.source, 1500, true, false, "original, on the left");
  ExpectMono(right, *clone.source, 0, false, true, "clone from its start, on the right");

  SoundPlayerStop(&original);
  ExpectMono(Mix(1000), *clone.source, 2000, false, true, "clone goes on alone");
}

TEST_F(SoundPlayerTest, PlayerWithoutSoundIgnoresEveryCall) {
  const char* missing[] = {nullptr, "/nonexistent/sfx_missing.mp3"};
  for (const char* path : missing) {
    SoundPlayer p;
    EXPECT_EQ(SoundPlayerOpen(&p, path), 0);
    SoundPlayerPlay(&p, 1);
    SoundPlayerSetVolume(&p, -300);
    SoundPlayerSetPan(&p, 500);
    EXPECT_EQ(SoundPlayerGetVolume(&p), 0);
    SoundPlayerStop(&p);
    EXPECT_FALSE(SoundPlayerStreaming(&p));
    SoundPlayer clone;
    EXPECT_EQ(SoundPlayerClone(&clone, &p), 1);
    SoundPlayerPlay(&clone, 0);
    SoundPlayerClose(&p);
  }
  EXPECT_TRUE(Mix(200) == std::vector<int16_t>(400, 0));
  // The calls take no player at all, too (a global that is still none).
  SoundPlayerPlay(nullptr, 0);
  SoundPlayerStop(nullptr);
  EXPECT_EQ(SoundPlayerGetVolume(nullptr), 0);
  SoundPlayerClose(nullptr);
}

TEST_F(SoundPlayerTest, NoDeviceNoSound) {
  SoundDeviceRelease();
  SoundPlayer p;
  EXPECT_EQ(SoundPlayerOpen(&p, FixturePath("short_mono44k.mp3").c_str()), 0);
  EXPECT_EQ(p.buffer, nullptr);
}

// Streaming: music longer than the ring. The mix is pulled in steps of less
// than a ring; after each step the test waits until the refill timer has
// filled what was played (the ring is then full again: 300000 bytes are
// written ahead of the play cursor), so the mix never runs ahead of the
// writer and the check does not depend on the machine's speed.
class SoundStreamingTest : public SoundPlayerFixture {
 protected:
  // Plays from the start; MixPaced counts from there.
  void Play(SoundPlayer& p, int loop) {
    SoundPlayerPlay(&p, loop);
    played = 0;
  }
  // Mixes `seconds` of sound in steps; returns everything mixed.
  std::vector<int16_t> MixPaced(SoundPlayer& p, double seconds) {
    const int step = 60000;  // frames: 240000 bytes of stereo, under a ring
    std::vector<int16_t> all;
    int left = int(seconds * 44100);
    while (left > 0) {
      int n = std::min(step, left);
      std::vector<int16_t> out = Mix(n);
      all.insert(all.end(), out.begin(), out.end());
      played += uint64_t(n) * 4;
      left -= n;
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (uint32_t(p.source->bytesRead.load() - uint32_t(played)) != kSoundRingBytes) {
        if (std::chrono::steady_clock::now() > deadline) {
          ADD_FAILURE() << "the refill never filled the ring again";
          return all;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    return all;
  }
  uint64_t played = 0;  // bytes of the sound mixed since it was played
  // Frame i of the mix must be frame (start + i) mod size of the stereo PCM.
  static void ExpectStereoLoop(const std::vector<int16_t>& out, const Mp3Source& s, size_t start) {
    size_t frames = s.size / 4;
    ASSERT_GT(frames, 0u);
    for (size_t i = 0; i < out.size() / 2; ++i) {
      size_t f = (start + i) % frames;
      int16_t l = Sample(s, 2 * f), r = Sample(s, 2 * f + 1);
      if (out[2 * i] != l || out[2 * i + 1] != r) {
        ADD_FAILURE() << "mixed frame " << i << " (sound frame " << f << " of " << frames << ") is " << out[2 * i]
                      << "/" << out[2 * i + 1] << ", wanted " << l << "/" << r;
        return;
      }
    }
  }
};

TEST_F(SoundStreamingTest, LongMusicLoopsWithoutGapAtRingWrapAndLoopPoint) {
  SoundPlayer p;
  ASSERT_EQ(SoundPlayerOpen(&p, FixturePath("long_stereo44k.mp3").c_str()), 1);
  // A ring's worth decoded at open; the rest waits for the decode timer.
  EXPECT_NE(p.source->decoder, nullptr);
  EXPECT_GE(p.source->size, kSoundRingBytes);
  EXPECT_LT(p.source->size, kSoundRingBytes + 1152 * 4);

  Play(p, 1);
  EXPECT_TRUE(SoundPlayerStreaming(&p));
  // 14 s of music: play on past its end, far past many ring wraps.
  std::vector<int16_t> heard = MixPaced(p, 20.0);
  SoundPlayerStop(&p);  // the timers are gone: the PCM can be read here
  EXPECT_FALSE(SoundPlayerStreaming(&p));
  EXPECT_EQ(p.source->decoder, nullptr);
  ASSERT_GT(p.source->size, 13u * 176400);
  ASSERT_LT(p.source->size, 20u * 176400);
  ExpectStereoLoop(heard, *p.source, 0);
}

TEST_F(SoundStreamingTest, LongSoundPlayedOnceIsHeardForOneRingOnly) {
  SoundPlayer p;
  ASSERT_EQ(SoundPlayerOpen(&p, FixturePath("long_stereo44k.mp3").c_str()), 1);
  Play(p, 0);
  // One pass through the ring: its first 300000 bytes, then the buffer stops
  // by itself (whatever the refill writes behind the play cursor meanwhile).
  const int ringFrames = int(kSoundRingBytes / 4);
  std::vector<int16_t> heard = Mix(ringFrames + 2000);
  uint32_t status = 0;
  SoundBufferGetStatus(p.buffer, &status);
  EXPECT_EQ(status & SOUND_STATUS_PLAYING, 0u);
  SoundPlayerStop(&p);  // the timers are gone: the PCM can be read here
  std::vector<int16_t> first(heard.begin(), heard.begin() + 2 * ringFrames);
  ExpectStereoLoop(first, *p.source, 0);
  for (size_t i = 2 * size_t(ringFrames); i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << "sample " << i;
}

TEST_F(SoundStreamingTest, PlayAgainRestartsAStreamedSoundFromItsFirstByte) {
  SoundPlayer p;
  ASSERT_EQ(SoundPlayerOpen(&p, FixturePath("long_stereo44k.mp3").c_str()), 1);
  Play(p, 1);
  MixPaced(p, 4.0);
  Play(p, 1);
  std::vector<int16_t> heard = MixPaced(p, 3.0);
  SoundPlayerClose(&p);
  EXPECT_EQ(p.buffer, nullptr);
  SoundPlayer q;  // the same sound, decoded afresh, as the reference
  ASSERT_EQ(SoundPlayerOpen(&q, FixturePath("long_stereo44k.mp3").c_str()), 1);
  while (Mp3SourceDecodeFrame(q.source.get())) {
  }
  ExpectStereoLoop(heard, *q.source, 0);
}

TEST_F(SoundStreamingTest, CloneOfAStreamingSoundHoldsWhatWasDecoded) {
  SoundPlayer p;
  ASSERT_EQ(SoundPlayerOpen(&p, FixturePath("long_stereo44k.mp3").c_str()), 1);
  Play(p, 1);
  MixPaced(p, 0.2);
  SoundPlayer clone;
  SoundPlayerClone(&clone, &p);  // while the decode timer still appends
  uint32_t copied = clone.source->size;
  MixPaced(p, 2.0);
  SoundPlayerStop(&p);
  SoundPlayerPlay(&clone, 1);
  SoundPlayerStop(&clone);
  EXPECT_EQ(clone.source->size, copied);
  EXPECT_EQ(clone.source->decoder, nullptr);
  std::vector<uint8_t> cloned(copied), original(copied);
  ASSERT_EQ(Mp3SourcePeek(clone.source.get(), 0, cloned.data(), copied), copied);
  ASSERT_EQ(Mp3SourcePeek(p.source.get(), 0, original.data(), copied), copied);
  EXPECT_EQ(cloned, original);
}

TEST_F(SoundStreamingTest, ClosingWhileStreamingEndsTheTimersFirst) {
  // Many quick open/play/close rounds: a refill or decode callback still
  // running on a closed player would touch freed memory (the sanitizer
  // builds catch it).
  for (int i = 0; i < 20; ++i) {
    auto* p = new SoundPlayer;
    ASSERT_EQ(SoundPlayerOpen(p, FixturePath("long_stereo44k.mp3").c_str()), 1);
    SoundPlayerPlay(p, 1);
    Mix(20000);
    std::this_thread::sleep_for(std::chrono::milliseconds(i % 4 == 0 ? 30 : 1));
    if (i % 2) SoundPlayerStop(p);
    delete p;
  }
}

}  // namespace
