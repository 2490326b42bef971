// Building blocks of the sound generator: a sound buffer, a seeded noise
// source, filters, envelopes and level measurement. Everything runs at 44.1 kHz.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Float samples in -1 … 1, interleaved when stereo.
struct Sound {
  int channels = 1;
  std::vector<float> samples;

  size_t Frames() const { return samples.size() / channels; }
  double Seconds() const { return static_cast<double>(Frames()) / kRate; }
  float& At(size_t frame, int ch) { return samples[frame * channels + ch]; }
  float At(size_t frame, int ch) const { return samples[frame * channels + ch]; }
};

Sound MakeSound(int channels, double seconds);
inline size_t Frames(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// Deterministic noise: every sound seeds its own generator, so regenerating
// gives the same bytes.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  double Uniform() { return (Next() >> 11) * (1.0 / 9007199254740992.0); }  // 0 … 1
  double White() { return Uniform() * 2.0 - 1.0; }                          // -1 … 1
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  int Int(int n) { return static_cast<int>(Uniform() * n); }

 private:
  uint64_t state_;
};

// Second-order filter (the familiar cookbook designs).
class Biquad {
 public:
  static Biquad LowPass(double freq, double q);
  static Biquad HighPass(double freq, double q);
  static Biquad BandPass(double freq, double q);  // 0 dB peak gain
  static Biquad Peak(double freq, double q, double gainDb);
  void Retune(const Biquad& other) {
    b0_ = other.b0_, b1_ = other.b1_, b2_ = other.b2_, a1_ = other.a1_, a2_ = other.a2_;
  }
  double Run(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  static Biquad FromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
 public:
  explicit OnePole(double freq) { SetFreq(freq); }
  void SetFreq(double freq) { a_ = std::exp(-2.0 * kPi * freq / kRate); }
  double LowPass(double x) { return y_ = (1.0 - a_) * x + a_ * y_; }
  double HighPass(double x) { return x - LowPass(x); }

 private:
  double a_ = 0, y_ = 0;
};

// A tone whose frequency may change every sample.
class Osc {
 public:
  explicit Osc(double phase = 0) : phase_(phase) {}
  double Sine(double freq) { return std::sin(2.0 * kPi * Advance(freq)); }
  double Saw(double freq) { return 2.0 * Advance(freq) - 1.0; }
  double Square(double freq, double duty = 0.5) { return Advance(freq) < duty ? 1.0 : -1.0; }
  double Triangle(double freq) {
    const double p = Advance(freq);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
  }
  double Phase() const { return phase_; }

 private:
  double Advance(double freq) {
    const double p = phase_;
    phase_ += freq / kRate;
    phase_ -= std::floor(phase_);
    return p;
  }
  double phase_;
};

// Envelope shapes over time t in seconds.
inline double ExpDecay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }
inline double Attack(double t, double rise) { return t <= 0 ? 0 : (t >= rise ? 1 : t / rise); }
// A linear rise over `rise` seconds, then an exponential decay.
inline double AttackDecay(double t, double rise, double tau) {
  return t < rise ? Attack(t, rise) : ExpDecay(t - rise, tau);
}
// A raised-cosine rise over `rise` seconds: no corner at the start.
inline double SoftAttack(double t, double rise) {
  return t <= 0 ? 0 : (t >= rise ? 1 : 0.5 - 0.5 * std::cos(kPi * t / rise));
}
inline double Clamp(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double GainToDb(double g) { return g > 1e-12 ? 20.0 * std::log10(g) : -240.0; }
inline double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Adds src (mono or matching channels) into dst starting at a frame, with a
// gain and, for a mono source in a stereo target, an equal-power pan -1 … 1.
// With wrap the frames that pass the end continue at the start (loops).
void MixInto(Sound& dst, const Sound& src, size_t atFrame, double gain = 1.0, double pan = 0.0, bool wrap = false);

// A short raised-cosine fade at the start and end (no click at either edge).
void FadeEdges(Sound& s, double inSeconds, double outSeconds);
// Gentle saturation for punch without hard clipping.
void SoftClip(Sound& s, double drive);
// Simple mono room: a few feedback combs and allpasses (Schroeder).
Sound Reverb(const Sound& dry, double seconds, double mix, double damp = 0.3, double tail = 0.0);
Sound ToMono(const Sound& s);
Sound ToStereo(const Sound& s, double width = 0.0);

double Peak(const Sound& s);
// Loudness: the RMS of the loudest 400 ms window, in dBFS (sine at full scale = -3).
double LoudestWindowDb(const Sound& s);
double RmsDb(const Sound& s);

// Scales a sound so that its loudest 400 ms window reaches targetDb, with a
// soft limiter that keeps every peak under peakDb.
void Normalise(Sound& s, double targetDb, double peakDb);
