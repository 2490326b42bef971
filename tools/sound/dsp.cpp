/*
 * Creates, filters, mixes, shapes and measures float sample buffers at kRate. Biquad's factories
 * only compute coefficients; each filter's memory starts at zero. MixInto and the shaping
 * functions change the buffer they are given, while Reverb and the channel converters return a new
 * one. Normalise relies on Peak and LoudestWindowDb, and a level change made after it moves the
 * sound off its target again.
 */
#include "dsp.h"

#include <algorithm>

Sound MakeSound(int channels, double seconds) {
  Sound s;
  s.channels = channels;
  s.samples.assign(Frames(seconds) * channels, 0.0f);
  return s;
}

namespace {

struct Coeffs {
  double w, cosw, alpha;
};
// Terms shared by the filter designs. w is the angle the tone turns per sample; a larger q gives a
// smaller alpha and so a sharper resonance or narrower band. q must not be 0.
Coeffs Prepare(double freq, double q) {
  const double w = 2.0 * kPi * freq / kRate;
  return {w, std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

Biquad Biquad::FromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad f;
  f.b0_ = b0 / a0, f.b1_ = b1 / a0, f.b2_ = b2 / a0, f.a1_ = a1 / a0, f.a2_ = a2 / a0;
  return f;
}

Biquad Biquad::LowPass(double freq, double q) {
  const Coeffs c = Prepare(freq, q);
  return FromCoefficients((1 - c.cosw) / 2, 1 - c.cosw, (1 - c.cosw) / 2, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha);
}
Biquad Biquad::HighPass(double freq, double q) {
  const Coeffs c = Prepare(freq, q);
  return FromCoefficients((1 + c.cosw) / 2, -(1 + c.cosw), (1 + c.cosw) / 2, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha);
}
Biquad Biquad::BandPass(double freq, double q) {
  const Coeffs c = Prepare(freq, q);
  return FromCoefficients(c.alpha, 0, -c.alpha, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha);
}
Biquad Biquad::Peak(double freq, double q, double gainDb) {
  const Coeffs c = Prepare(freq, q);
  // The numerator and the denominator each supply half the gain, hence 40 and not 20: 6 dB gives a
  // = 1.41, and a * a = 2.0 at the centre. At 0 dB both are equal and the signal passes unchanged.
  const double a = std::pow(10.0, gainDb / 40.0);
  return FromCoefficients(1 + c.alpha * a, -2 * c.cosw, 1 - c.alpha * a, 1 + c.alpha / a, -2 * c.cosw, 1 - c.alpha / a);
}

void MixInto(Sound& dst, const Sound& src, size_t atFrame, double gain, double pan, bool wrap) {
  const size_t dstFrames = dst.Frames();
  if (dstFrames == 0) return;
  // Pan becomes an angle within a quarter circle. The sqrt(2) makes the centre unity: pan 0 gives
  // 1 and 1, pan -1 gives 1.41 and 0.
  const double angle = (Clamp(pan, -1, 1) + 1) * kPi / 4;
  const double gl = std::cos(angle) * std::sqrt(2.0), gr = std::sin(angle) * std::sqrt(2.0);
  for (size_t i = 0; i < src.Frames(); ++i) {
    size_t f = atFrame + i;
    if (f >= dstFrames) {
      if (!wrap) break;
      // Modulo rather than one subtraction, so a source longer than the loop can go round several
      // times.
      f %= dstFrames;
    }
    if (dst.channels == 1) {
      double v = src.At(i, 0);
      if (src.channels == 2) v = 0.5 * (v + src.At(i, 1));
      dst.At(f, 0) += static_cast<float>(gain * v);
    } else if (src.channels == 1) {
      const double v = src.At(i, 0);
      dst.At(f, 0) += static_cast<float>(gain * gl * v);
      dst.At(f, 1) += static_cast<float>(gain * gr * v);
    } else {
      dst.At(f, 0) += static_cast<float>(gain * src.At(i, 0));
      dst.At(f, 1) += static_cast<float>(gain * src.At(i, 1));
    }
  }
}

void FadeEdges(Sound& s, double inSeconds, double outSeconds) {
  const size_t n = s.Frames();
  // Capped at the sound's length, so in a short sound the two fades may overlap and multiply. A
  // zero time skips its loop, and with it the division.
  const size_t fi = std::min(n, Frames(inSeconds)), fo = std::min(n, Frames(outSeconds));
  for (size_t i = 0; i < fi; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kPi * i / fi);
    for (int c = 0; c < s.channels; ++c) s.At(i, c) *= static_cast<float>(g);
  }
  for (size_t i = 0; i < fo; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kPi * i / fo);
    for (int c = 0; c < s.channels; ++c) s.At(n - 1 - i, c) *= static_cast<float>(g);
  }
}

void SoftClip(Sound& s, double drive) {
  // Keeps full scale at full scale while quieter samples rise: with drive 2, 0.5 becomes 0.79.
  // drive must not be 0.
  const double norm = 1.0 / std::tanh(drive);
  for (float& v : s.samples) v = static_cast<float>(std::tanh(drive * v) * norm);
}

Sound Reverb(const Sound& dry, double seconds, double mix, double damp, double tail) {
  const Sound mono = ToMono(dry);
  Sound out = MakeSound(1, mono.Seconds() + tail);
  static const int kComb[] = {1557, 1617, 1491, 1422, 1277, 1356};
  static const int kAllpass[] = {556, 441, 341};
  // Makes the longest comb fall by 60 dB in `seconds`, before damping: for 1 s that is about 0.78
  // per pass. The shorter combs share the factor and die away sooner.
  const double feedback = std::pow(10.0, -3.0 * (1617.0 / kRate) / std::max(0.05, seconds));
  std::vector<std::vector<double>> comb;
  std::vector<double> combLow(6, 0.0);
  for (int len : kComb) comb.emplace_back(len, 0.0);
  std::vector<std::vector<double>> ap;
  for (int len : kAllpass) ap.emplace_back(len, 0.0);
  std::vector<size_t> ci(6, 0), ai(3, 0);
  for (size_t i = 0; i < out.Frames(); ++i) {
    const double x = i < mono.Frames() ? mono.At(i, 0) : 0.0;
    double wet = 0;
    for (int k = 0; k < 6; ++k) {
      double& cell = comb[k][ci[k]];
      // The oldest value is read before its cell is overwritten, which makes the delay exactly the
      // buffer's length. The smoothing inside the loop takes away more treble with each pass.
      const double y = cell;
      combLow[k] = y * (1 - damp) + combLow[k] * damp;
      cell = x * 0.2 + combLow[k] * feedback;
      ci[k] = (ci[k] + 1) % comb[k].size();
      wet += y;
    }
    for (int k = 0; k < 3; ++k) {
      double& cell = ap[k][ai[k]];
      const double b = cell;
      cell = wet + b * 0.5;
      wet = b - wet * 0.5;
      ai[k] = (ai[k] + 1) % ap[k].size();
    }
    out.At(i, 0) = static_cast<float>(x * (1 - mix) + wet * mix);
  }
  return out;
}

Sound ToMono(const Sound& s) {
  if (s.channels == 1) return s;
  Sound m;
  m.channels = 1;
  m.samples.resize(s.Frames());
  for (size_t i = 0; i < s.Frames(); ++i) m.samples[i] = 0.5f * (s.At(i, 0) + s.At(i, 1));
  return m;
}

Sound ToStereo(const Sound& s, double width) {
  if (s.channels == 2) return s;
  Sound st;
  st.channels = 2;
  st.samples.resize(s.Frames() * 2);
  // Width 1 delays the right channel by 18 frames; width 0 leaves both channels identical.
  const size_t delay = Frames(0.0004 * width);
  for (size_t i = 0; i < s.Frames(); ++i) {
    st.At(i, 0) = s.At(i, 0);
    st.At(i, 1) = i >= delay ? s.At(i - delay, 0) : 0.0f;
  }
  return st;
}

double Peak(const Sound& s) {
  double p = 0;
  for (float v : s.samples) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

double LoudestWindowDb(const Sound& s) {
  const size_t n = s.Frames(), w = std::min<size_t>(n, Frames(0.4));
  if (w == 0) return -240;
  std::vector<double> power(n, 0.0);
  for (size_t i = 0; i < n; ++i)
    for (int c = 0; c < s.channels; ++c) power[i] += static_cast<double>(s.At(i, c)) * s.At(i, c) / s.channels;
  double sum = 0, best = 0;
  for (size_t i = 0; i < n; ++i) {
    sum += power[i];
    // Slides the window by dropping the frame that leaves it, so nothing is summed afresh. A sound
    // shorter than 0.4 s is measured as one window of its full length.
    if (i >= w) sum -= power[i - w];
    if (i + 1 >= w) best = std::max(best, sum);
  }
  return 10.0 * std::log10(std::max(best / w, 1e-24));
}

double RmsDb(const Sound& s) {
  double sum = 0;
  for (float v : s.samples) sum += static_cast<double>(v) * v;
  return 10.0 * std::log10(std::max(sum / std::max<size_t>(1, s.samples.size()), 1e-24));
}

void Normalise(Sound& s, double targetDb, double peakDb) {
  const double peak = Peak(s);
  if (peak <= 0) return;
  const double ceiling = DbToGain(peakDb);
  // Sharp transients may stand up to 6 dB above the ceiling before the gain;
  // a soft limiter rounds them off so the body of the sound reaches its level.
  const double gain = std::min(DbToGain(targetDb - LoudestWindowDb(s)), 2.0 * ceiling / peak);
  // Samples up to the knee are only scaled; tanh squeezes the rest into the space below the
  // ceiling. With a ceiling of 1, 1.3 becomes 0.7 + 0.3 * tanh(2) = 0.989. The level was measured
  // before this, so a limited sound can end a little under its target.
  const double knee = 0.7 * ceiling;
  for (float& v : s.samples) {
    const double x = v * gain, a = std::fabs(x);
    const double y = a <= knee ? a : knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    v = static_cast<float>(std::copysign(y, x));
  }
}
