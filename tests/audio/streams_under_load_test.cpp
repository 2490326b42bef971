// The long sounds under load: the bird loop and the two tunes stream through
// the game's whole sound path (the players, their timers, the mixer and
// SDL's disk audio driver, which writes what it is given into a file) while
// a load generator that the test starts and stops keeps both cores busy.
// What the file holds is then compared with each sound's own PCM, frame by
// frame: the birds play alone on the left, the tunes on the right (a pan to
// one side leaves the other side silent and this one untouched, and the
// three stay far below the limiter's ceiling), so every output frame is
// exactly a frame of its sound. A frame out of order is a block played
// twice (the ring read again before it was written) or left out; silence
// where the sound should go on is a wait. The comparison is with the PCM
// itself, not with a run that may have been loaded too, so it holds however
// busy the machine already is.
//
// The second case also holds the timer thread for three seconds in each phase,
// longer than the ring lasts: what a far slower machine does to the timers.
// The sound may then wait, but never repeat or skip.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio/mp3_decoder.h"
#include "audio/sound_archive.h"
#include "audio/sound_catalogue.h"
#include "audio/sound_player.h"
#include "platform/timer.h"
#include "tests/audio/audio_support.h"
#include "tests/support/fixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace audio_test;

constexpr int kPhaseMs = 8000;
constexpr int kTimerHoldMs = 3000;
// Frames that must agree before a place in a sound counts as found.
constexpr size_t kMatchFrames = 256;
// More events than this: the output is broken, the rest is not searched.
constexpr int kMostEvents = 40;

// One channel of a sound's PCM.
struct Channel {
  const char* name;
  std::vector<int16_t> samples;
};

Channel Decode(const char* entry, int channel) {
  Channel c{entry, {}};
  Mp3Source s;
  if (!Mp3SourceOpen(&s, SoundArchiveFind(entry), entry)) return c;
  while (Mp3SourceDecodeFrame(&s)) {
  }
  std::vector<int16_t> all(s.size / 2);
  Mp3SourcePeek(&s, 0, all.data(), s.size);
  const int channels = s.format.channels;
  for (size_t i = size_t(channel % channels); i < all.size(); i += size_t(channels)) c.samples.push_back(all[i]);
  Mp3SourceClose(&s);
  return c;
}

// What one output channel turned out to be.
struct Heard {
  int starts = 0;   // a sound begun from its first frame
  int repeats = 0;  // blocks heard a second time
  long repeatedFrames = 0;
  int skips = 0;  // blocks left out
  long missingFrames = 0;
  int waits = 0;  // silence, then the sound where it had stopped
  long waitFrames = 0;
  int foreign = 0;  // frames of no sound at all
  long frames = 0;  // frames of the sounds heard in order
};

// Follows the output channel through the sounds (each looping): in step
// while every frame is the next one of the sound; where it is not, finds
// where in which sound the output goes on.
Heard Follow(const std::vector<int16_t>& out, const std::vector<const Channel*>& sounds) {
  Heard h;
  const Channel* sound = nullptr;
  size_t pos = 0;
  size_t silentSince = 0;
  bool silent = false;
  auto matches = [&](const Channel* c, size_t at, size_t t) {
    const size_t n = c->samples.size();
    for (size_t k = 0; k < kMatchFrames && t + k < out.size(); ++k)
      if (out[t + k] != c->samples[(at + k) % n]) return false;
    return true;
  };
  int events = 0;
  for (size_t t = 0; t < out.size() && events < kMostEvents; ++t) {
    if (sound && out[t] == sound->samples[pos]) {
      // Back in step after silence where the sound should have gone on: it waited.
      if (silent) {
        ++h.waits;
        h.waitFrames += long(t - silentSince);
        silent = false;
      }
      pos = (pos + 1) % sound->samples.size();
      ++h.frames;
      continue;
    }
    if (out[t] == 0) {
      if (!silent) {
        silent = true;
        silentSince = t;
      }
      continue;
    }
    // Not the next frame: where does it go on?
    if (sound && matches(sound, pos, t)) {
      ++h.waits;
      h.waitFrames += long(t - silentSince);
      silent = false;
      continue;
    }
    const Channel* found = nullptr;
    size_t at = 0;
    for (const Channel* c : sounds) {
      for (size_t q = 0; q < c->samples.size() && !found; ++q)
        if (c->samples[q] == out[t] && matches(c, q, t)) {
          found = c;
          at = q;
        }
      if (found) break;
    }
    ++events;
    silent = false;
    if (!found) {
      ++h.foreign;
      continue;
    }
    if (found != sound || at == 0) {
      ++h.starts;
    } else {
      const size_t n = sound->samples.size();
      const size_t ahead = (at + n - pos) % n;
      if (ahead < n / 2) {
        ++h.skips;
        h.missingFrames += long(ahead);
      } else {
        ++h.repeats;
        h.repeatedFrames += long(n - ahead);
      }
    }
    sound = found;
    pos = at;
    --t;  // this frame again, now in step
  }
  return h;
}

std::string Describe(const char* side, const Heard& h) {
  char text[300];
  std::snprintf(text, sizeof text,
                "%s: %.1f s in order, %d starts, %d repeats (%ld frames), %d skips (%ld frames), %d waits (%.0f ms), "
                "%d foreign",
                side, h.frames / 44100.0, h.starts, h.repeats, h.repeatedFrames, h.skips, h.missingFrames, h.waits,
                h.waitFrames / 44.1, h.foreign);
  return text;
}

// Keeps every core busy until it is stopped: one spinning process per core
// and one more.
class LoadGenerator {
 public:
  LoadGenerator() {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i <= cores; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        volatile unsigned spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) children_.push_back(pid);
    }
  }
  ~LoadGenerator() {
    for (pid_t pid : children_) kill(pid, SIGKILL);
    for (pid_t pid : children_) waitpid(pid, nullptr, 0);
  }

 private:
  std::vector<pid_t> children_;
};

// Holds the timer thread once, for kTimerHoldMs.
void HoldTimerThread(void* done) {
  auto* flag = static_cast<bool*>(done);
  if (*flag) return;
  *flag = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(kTimerHoldMs));
}

void PlayAndCompare(bool holdTimers) {
  AudioFolders folders;
  fs::create_symlink(ResourceFolder() + "data.dat", folders.TempFolderPath().parent_path() / "program" / "data.dat");
  const fs::path output = folders.TempFolderPath().parent_path() / "mixed.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  ASSERT_TRUE(SoundArchiveOpen());
  ASSERT_TRUE(SoundDeviceCreate());

  SoundPlayer birds, title, highscore;
  ASSERT_TRUE(SoundPlayerOpen(&birds, SoundArchiveFind(kBirdsLoopEntry)));
  ASSERT_TRUE(SoundPlayerOpen(&title, SoundArchiveFind(kTitleMusicEntry)));
  ASSERT_TRUE(SoundPlayerOpen(&highscore, SoundArchiveFind(kHighscoreMusicEntry)));
  SoundPlayerSetPan(&birds, kPanLeft);
  SoundPlayerSetPan(&title, kPanRight);
  SoundPlayerSetPan(&highscore, kPanRight);
  {
    LoadGenerator load;
    bool held[2] = {false, false};
    uint32_t hold = 0;
    // The round: the birds, and the title tune; then the score screen's tune.
    SoundPlayerPlay(&birds, 1);
    SoundPlayerPlay(&title, 1);
    if (holdTimers) hold = TimerStart(kPhaseMs / 2, HoldTimerThread, &held[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(kPhaseMs));
    TimerKill(hold);
    SoundPlayerStop(&title);
    SoundPlayerPlay(&highscore, 1);
    if (holdTimers) hold = TimerStart(kPhaseMs / 2, HoldTimerThread, &held[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(kPhaseMs));
    TimerKill(hold);
  }
  SoundPlayerClose(&birds);
  SoundPlayerClose(&title);
  SoundPlayerClose(&highscore);
  SoundDeviceRelease();

  const Bytes mixed = ReadFile(output.string());
  std::vector<int16_t> left, right;
  for (size_t i = 0; i + 4 <= mixed.size(); i += 4) {
    int16_t l, r;
    std::memcpy(&l, mixed.data() + i, 2);
    std::memcpy(&r, mixed.data() + i + 2, 2);
    left.push_back(l);
    right.push_back(r);
  }
  const Channel birdsLeft = Decode(kBirdsLoopEntry, 0);
  const Channel titleRight = Decode(kTitleMusicEntry, 1);
  const Channel highscoreRight = Decode(kHighscoreMusicEntry, 1);
  SoundArchiveRelease();
  ASSERT_FALSE(birdsLeft.samples.empty());
  ASSERT_FALSE(titleRight.samples.empty());
  ASSERT_FALSE(highscoreRight.samples.empty());

  const Heard l = Follow(left, {&birdsLeft});
  const Heard r = Follow(right, {&titleRight, &highscoreRight});
  std::printf("%s\n%s\n", Describe("birds (left)", l).c_str(), Describe("tunes (right)", r).c_str());
  EXPECT_EQ(l.starts, 1);
  EXPECT_EQ(r.starts, 2);
  for (const Heard* h : {&l, &r}) {
    EXPECT_EQ(h->repeats, 0) << "a block was played twice";
    EXPECT_EQ(h->skips, 0) << "a block was left out";
    EXPECT_EQ(h->foreign, 0) << "something that is none of the sounds";
  }
  // Most of the time the sounds played (the disk driver runs about at the pace of a real device).
  EXPECT_GT(l.frames, 44100L * kPhaseMs / 1000);
}

TEST(StreamsUnderLoadTest, TheBirdsAndTheTunesPlayWholeWhileBothCoresAreBusy) { PlayAndCompare(false); }

TEST(StreamsUnderLoadTest, ATimerThreadHeldLongerThanTheRingLastsWaitsButNeverRepeats) { PlayAndCompare(true); }

}  // namespace
