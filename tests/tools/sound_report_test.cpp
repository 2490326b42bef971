// The sound report: its measures on signals whose answer is known, and the
// built data.dat against the goals the sounds and the mixer are held to.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "sound_measure.h"

namespace {

constexpr double kRate = 44100;

// A mono sound of `seconds` whose samples come from f(t) (-1 … 1).
Pcm Mono(double seconds, const std::function<double(double)>& f) {
  Pcm p;
  p.channels = 1;
  p.samples.resize(size_t(seconds * kRate));
  for (size_t i = 0; i < p.samples.size(); ++i) p.samples[i] = int16_t(std::lround(32767 * f(double(i) / kRate)));
  return p;
}

// Deterministic noise, -1 … 1.
double Noise(double t) {
  uint32_t x = uint32_t(t * kRate) * 2654435761u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return double(x) / 2147483648.0 - 1.0;
}

double Fade(double t, double end, double length) {
  if (t >= end) return 0;
  if (t <= end - length) return 1;
  return 0.5 - 0.5 * std::cos(M_PI * (end - t) / length);
}

TEST(SoundMeasureTest, LoudnessAndTheSmallSpeaker) {
  // A full-scale 997 Hz tone on both speakers is 0 LUFS by the standard's
  // calibration; a mono sound is heard on both.
  const Pcm tone = Mono(1.0, [](double t) { return std::sin(2 * M_PI * 997 * t); });
  EXPECT_NEAR(MomentaryLoudness(tone, false), 0.0, 0.1);
  EXPECT_NEAR(MomentaryLoudness(tone, true), 0.0, 0.1);
  // 100 Hz is an octave under the high-pass: fourth order takes 24 dB.
  const Pcm bass = Mono(1.0, [](double t) { return 0.5 * std::sin(2 * M_PI * 100 * t); });
  EXPECT_NEAR(MomentaryLoudness(bass, false) - MomentaryLoudness(bass, true), 24, 1.5);
  // A sound shorter than the window counts with the silence after it.
  const Pcm blip = Mono(0.1, [](double t) { return std::sin(2 * M_PI * 997 * t); });
  EXPECT_NEAR(MomentaryLoudness(blip, false), 10 * std::log10(0.1 / 0.4), 0.2);
}

TEST(SoundMeasureTest, CutsAreStopsWithoutAFade) {
  const struct {
    const char* what;
    std::function<double(double)> f;
    int cuts;
  } cases[] = {
      {"noise cut off", [](double t) { return t < 0.3 ? 0.3 * Noise(t) : 0; }, 1},
      {"noise cut off while a faint hiss goes on", [](double t) { return (t < 0.3 ? 0.3 : 0.0002) * Noise(t); }, 1},
      {"noise faded over 12 ms", [](double t) { return 0.3 * Noise(t) * Fade(t, 0.3, 0.012); }, 0},
      {"noise faded over 5 ms", [](double t) { return 0.3 * Noise(t) * Fade(t, 0.3, 0.005); }, 1},
      {"a tone faded linearly over 30 ms",
       [](double t) { return 0.3 * std::sin(2 * M_PI * 440 * t) * std::clamp((0.3 - t) / 0.03, 0.0, 1.0); }, 0},
      {"a knock ringing out",
       [](double t) { return 0.8 * std::sin(2 * M_PI * 700 * t) * std::exp(-t / 0.004) * (t < 0.1); }, 0},
      {"sparse sparks", [](double t) { return std::fmod(t, 0.013) < 0.0005 ? 0.6 * Noise(t) : 0; }, 0},
      {"very quiet noise cut off", [](double t) { return t < 0.3 ? 0.0005 * Noise(t) : 0; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MeasureSound(Mono(0.8, c.f), false).cuts, c.cuts);
  }
}

TEST(SoundMeasureTest, AttackIsTheFastestOnsetOutOfSilence) {
  const struct {
    const char* what;
    std::function<double(double)> f;
    double low, high;  // ms
  } cases[] = {
      {"a step", [](double t) { return t > 0.1 ? 0.5 * Noise(t) : 0; }, 0, 0.5},
      {"a 20 ms raised-cosine swell", [](double t) { return 0.5 * Noise(t) * (1 - Fade(t, 0.12, 0.02)) * (t > 0.1); },
       8, 11},
      {"a soft chirp, then a hard one",
       [](double t) {
         return (t < 0.2 ? std::sin(2 * M_PI * 800 * t) * (1 - Fade(t, 0.02, 0.02)) * Fade(t, 0.2, 0.02) : 0) +
                (t > 0.4 ? 0.5 * Noise(t) : 0);
       },
       0, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SoundFigures f = MeasureSound(Mono(0.6, c.f), false);
    EXPECT_GE(f.attackMs, c.low);
    EXPECT_LE(f.attackMs, c.high);
  }
}

// What the game's mixer makes of the built archive, measured as a player
// hears it.
TEST(ArchiveSoundGoalsTest, TheBuiltArchiveMeetsEveryGoal) {
  const std::string dataDat = (std::filesystem::path(TALMIREX_BINARY).parent_path() / "data.dat").string();
  SoundReport report;
  ASSERT_TRUE(BuildSoundReport(dataDat, &report)) << dataDat;
  const std::vector<Goal> goals = SoundGoals(report);
  ASSERT_FALSE(goals.empty());
  for (const Goal& g : goals) EXPECT_TRUE(g.met) << g.what << ": " << g.figure;
  // The mixer takes the shot and the near chicken below the rails where a
  // sum cut at 16 bits distorts.
  for (size_t i = 0; i < report.hits.size(); ++i)
    if (HitSounds()[i] == std::vector<std::string>{kNearChickenEntry}) {
      EXPECT_GT(report.hits[i].sumOverFullScale, 0) << "the pair passes full scale before the limiter";
      EXPECT_GT(report.hits[i].distortionDb, report.hits[i].cutDistortionDb + 20);
    }
}

}  // namespace
