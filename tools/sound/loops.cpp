// The looping sounds: bird ambience and the plane's engine. They are built on
// a circular timeline (events that pass the end continue at the start, filters
// run round twice) so the last sample leads straight into the first.
#include <algorithm>
#include <functional>

#include "sounds.h"

namespace {

// Noise filtered round the loop: the filter runs over the loop twice and the
// second pass is kept, so its state at the end matches the start.
std::vector<double> CircularNoise(size_t frames, uint64_t seed, const std::function<double(double)>& filter) {
  Noise noise(seed);
  std::vector<double> white(frames), out(frames);
  for (double& v : white) v = noise.White();
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < frames; ++i) out[i] = filter(white[i]);
  return out;
}

// A mono room applied round the loop in the same way.
void CircularReverb(Sound& loop, double seconds, double mix) {
  for (int ch = 0; ch < loop.channels; ++ch) {
    Sound twice = MakeSound(1, 0);
    twice.samples.resize(loop.Frames() * 2);
    for (size_t i = 0; i < twice.Frames(); ++i) twice.samples[i] = loop.At(i % loop.Frames(), ch);
    const Sound wet = Reverb(twice, seconds, mix, 0.4);
    for (size_t i = 0; i < loop.Frames(); ++i) loop.At(i, ch) = wet.samples[loop.Frames() + i];
  }
}

// Phase (in cycles) of a tone whose frequency follows freq(t), scaled so that
// it makes an even number of cycles over the loop: every harmonic, and the
// blade throb at half the rate, then meets its own start at the loop point.
std::vector<double> LoopPhase(size_t frames, const std::function<double(double)>& freq) {
  std::vector<double> phase(frames + 1, 0.0);
  for (size_t i = 0; i < frames; ++i) phase[i + 1] = phase[i] + freq(static_cast<double>(i) / kRate) / kRate;
  const double scale = 2 * std::round(phase[frames] / 2) / phase[frames];
  for (double& p : phase) p *= scale;
  return phase;
}

Sound Mono(double seconds, const std::function<double(double)>& f) {
  Sound s = MakeSound(1, seconds);
  for (size_t i = 0; i < s.Frames(); ++i) s.At(i, 0) = static_cast<float>(f(static_cast<double>(i) / kRate));
  return s;
}

// Bird calls.
Sound Tweets(Noise& rnd) {
  // A few quick rising chirps.
  const int count = 2 + rnd.Int(4);
  const double base = rnd.Range(2800, 4200), len = rnd.Range(0.04, 0.08), gap = rnd.Range(0.05, 0.12);
  Sound s = MakeSound(1, count * (len + gap) + 0.05);
  for (int k = 0; k < count; ++k) {
    Osc osc;
    const double f0 = base * rnd.Range(0.95, 1.05), rise = rnd.Range(1.2, 1.6);
    MixInto(s,
            Mono(len,
                 [&](double t) {
                   const double u = t / len;
                   return osc.Sine(f0 * (1 + (rise - 1) * u)) * std::sin(kPi * u);
                 }),
            Frames(k * (len + gap)), rnd.Range(0.6, 1.0));
  }
  return s;
}

Sound Warble(Noise& rnd) {
  // A trilling song phrase.
  const double len = rnd.Range(0.35, 0.8), carrier = rnd.Range(2200, 3600), rate = rnd.Range(18, 32),
               depth = rnd.Range(300, 700), glide = rnd.Range(-0.25, 0.25);
  Osc osc, trill;
  return Mono(len, [&](double t) {
    const double u = t / len;
    const double f = carrier * (1 + glide * u) + depth * trill.Sine(rate);
    return osc.Sine(f) * std::pow(std::sin(kPi * u), 0.6) * (0.7 + 0.3 * std::sin(2 * kPi * rate * 0.5 * t));
  });
}

Sound Whistle(Noise& rnd) {
  // Two clear notes falling, like a blackbird's call.
  const double f0 = rnd.Range(1500, 2300), len = rnd.Range(0.18, 0.28);
  Sound s = MakeSound(1, 2 * len + 0.15);
  for (int k = 0; k < 2; ++k) {
    Osc osc;
    const double f = k == 0 ? f0 : f0 * 0.8;
    MixInto(s,
            Mono(len,
                 [&](double t) {
                   const double u = t / len;
                   return (osc.Sine(f * (1 + 0.04 * std::sin(kPi * u)))) * std::pow(std::sin(kPi * u), 0.5);
                 }),
            Frames(k * (len + 0.08)), 1.0);
  }
  return s;
}

Sound ChipChip(Noise& rnd) {
  // Short falling chips, a sparrow in the hedge.
  const int count = 3 + rnd.Int(4);
  const double f0 = rnd.Range(4000, 5500), len = 0.025, gap = rnd.Range(0.07, 0.11);
  Sound s = MakeSound(1, count * (len + gap) + 0.05);
  for (int k = 0; k < count; ++k) {
    Osc osc;
    MixInto(s, Mono(len, [&](double t) { return osc.Sine(f0 * (1 - 0.35 * t / len)) * std::sin(kPi * t / len); }),
            Frames(k * (len + gap)), 0.9);
  }
  return s;
}

Sound Cuckoo(Noise& rnd) {
  // The cuckoo far off across the fields: two soft falling notes, twice.
  const double f0 = rnd.Range(640, 720);
  Sound s = MakeSound(1, 1.6);
  for (int call = 0; call < 2; ++call) {
    for (int k = 0; k < 2; ++k) {
      Osc osc, second;
      const double len = k == 0 ? 0.16 : 0.3, f = k == 0 ? f0 : f0 * 0.82;
      MixInto(s,
              Mono(len,
                   [&](double t) {
                     const double u = t / len;
                     const double env = std::pow(std::sin(kPi * std::min(1.0, u)), 0.7);
                     const double glide = 1 - 0.03 * u;
                     return (osc.Sine(f * glide) + 0.15 * second.Sine(2 * f * glide)) * env;
                   }),
              Frames(call * 0.8 + k * 0.24), 1.0);
    }
  }
  return s;
}

}  // namespace

Sound MakeBirdsLoop() {
  constexpr double kSeconds = 24.0;
  Sound loop = MakeSound(2, kSeconds);
  const size_t n = loop.Frames();

  // A soft bed of air and leaves, different in each ear.
  for (int ch = 0; ch < 2; ++ch) {
    Biquad low = Biquad::LowPass(700, 0.7);
    Biquad rustleBand = Biquad::BandPass(4500, 0.8);
    const std::vector<double> air = CircularNoise(n, 3000 + ch, [&](double x) { return low.Run(x); });
    const std::vector<double> rustle = CircularNoise(n, 3010 + ch, [&](double x) { return rustleBand.Run(x); });
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      // Gusts that repeat a whole number of times per loop.
      const double gust =
          0.6 + 0.25 * std::sin(2 * kPi * 2 * t / kSeconds + ch) + 0.15 * std::sin(2 * kPi * 5 * t / kSeconds);
      loop.At(i, ch) = static_cast<float>(air[i] * 0.10 * gust + rustle[i] * 0.018 * gust * gust);
    }
  }

  // Birds all around at different distances.
  Noise rnd(3100);
  double at = 0.3;
  while (at < kSeconds - 0.2) {
    Sound call;
    switch (rnd.Int(4)) {
      case 0:
        call = Tweets(rnd);
        break;
      case 1:
        call = Warble(rnd);
        break;
      case 2:
        call = Whistle(rnd);
        break;
      default:
        call = ChipChip(rnd);
        break;
    }
    const double distance = rnd.Range(0.0, 1.0);
    Biquad air = Biquad::LowPass(9000 - 5000 * distance, 0.7);
    for (float& v : call.samples) v = static_cast<float>(air.Run(v));
    MixInto(loop, call, Frames(at), 0.22 * (1 - 0.7 * distance), rnd.Range(-0.9, 0.9), true);
    at += rnd.Range(0.25, 1.1);
  }
  // The cuckoo calls twice a loop, far away.
  for (double when : {5.5, 17.0}) {
    Sound call = Cuckoo(rnd);
    Biquad air = Biquad::LowPass(2500, 0.7);
    for (float& v : call.samples) v = static_cast<float>(air.Run(v));
    MixInto(loop, call, Frames(when), 0.07, when < 10 ? -0.6 : 0.5, true);
  }
  CircularReverb(loop, 1.2, 0.15);
  return loop;
}

Sound MakeAirplaneLoop() {
  // A distant single-engine plane: a buzzing propeller drone with a slow swell.
  constexpr double kSeconds = 4.0;
  Sound loop = MakeSound(2, kSeconds);
  const size_t n = loop.Frames();
  const std::vector<double> phase = LoopPhase(n, [](double t) {
    return 92 + 1.2 * std::sin(2 * kPi * t / kSeconds) + 0.6 * std::sin(2 * kPi * 3 * t / kSeconds);
  });
  for (int ch = 0; ch < 2; ++ch) {
    Biquad body = Biquad::LowPass(1400, 0.8);
    Biquad wind = Biquad::BandPass(900, 0.6);
    const std::vector<double> air = CircularNoise(n, 3200 + ch, [&](double x) { return wind.Run(x); });
    std::vector<double> buzz(n);
    for (size_t i = 0; i < n; ++i) {
      const double p = phase[i];
      double y = 0;
      for (int k = 1; k <= 24; ++k)
        y += std::sin(2 * kPi * (k * p + 0.13 * k * ch)) / std::pow(k, 0.9) * (k % 2 ? 1.0 : 0.7);
      // The blades: a throb at half the firing rate.
      y *= 0.75 + 0.25 * std::sin(2 * kPi * p * 0.5);
      buzz[i] = y;
    }
    // Run the body filter round the loop twice, like the noise.
    std::vector<double> shaped(n);
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < n; ++i) shaped[i] = body.Run(buzz[i]);
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double swell = 0.85 + 0.15 * std::sin(2 * kPi * 2 * t / kSeconds + 0.5 * ch);
      loop.At(i, ch) = static_cast<float>((shaped[i] * 0.25 + air[i] * 0.35) * swell);
    }
  }
  return loop;
}

Sound MakeMotorFailureLoop() {
  // The hit engine: it coughs, catches and drops out again, with backfires.
  constexpr double kSeconds = 4.0;
  Sound loop = MakeSound(2, kSeconds);
  const size_t n = loop.Frames();

  // The on/off pattern round the loop, stretched to fill it exactly.
  Noise rnd(3300);
  std::vector<std::pair<double, bool>> spans;
  double total = 0;
  bool on = true;
  while (total < kSeconds) {
    const double len = on ? rnd.Range(0.12, 0.45) : rnd.Range(0.05, 0.22);
    spans.push_back({len, on});
    total += len;
    on = !on;
  }
  std::vector<double> gate(n);
  std::vector<size_t> backfires;
  {
    double t0 = 0;
    for (const auto& [len, isOn] : spans) {
      const size_t a = Frames(t0 * kSeconds / total), b = Frames((t0 + len) * kSeconds / total);
      for (size_t i = a; i < std::min(b, n); ++i) gate[i] = isOn ? 1.0 : 0.08;
      if (!isOn && rnd.Uniform() < 0.6) backfires.push_back(a % n);
      t0 += len;
    }
  }
  // Smooth the gate round the loop.
  {
    double g = gate.back();
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < n; ++i) {
        const double coeff = gate[i] > g ? 0.004 : 0.0015;
        g += (gate[i] - g) * coeff;
        if (pass == 1) gate[i] = g;
      }
  }
  const std::vector<double> phase = LoopPhase(n, [&](double t) {
    return 74 + 6 * std::sin(2 * kPi * 3 * t / kSeconds) + 3 * std::sin(2 * kPi * 7 * t / kSeconds);
  });
  for (int ch = 0; ch < 2; ++ch) {
    Biquad body = Biquad::LowPass(1100, 0.9);
    Biquad wind = Biquad::BandPass(700, 0.6);
    const std::vector<double> air = CircularNoise(n, 3310 + ch, [&](double x) { return wind.Run(x); });
    std::vector<double> buzz(n), shaped(n);
    for (size_t i = 0; i < n; ++i) {
      double y = 0;
      for (int k = 1; k <= 20; ++k) y += std::sin(2 * kPi * (k * phase[i] + 0.11 * k * ch)) / std::pow(k, 0.8);
      buzz[i] = y * gate[i];
    }
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < n; ++i) shaped[i] = body.Run(buzz[i]);
    for (size_t i = 0; i < n; ++i) loop.At(i, ch) = static_cast<float>(shaped[i] * 0.25 + air[i] * 0.3);
  }
  Noise pop(3320);
  for (size_t at : backfires) {
    // A backfire: a dull bang rather than a click.
    Biquad low = Biquad::LowPass(650, 0.8);
    Osc thump;
    const Sound bang = Mono(0.15, [&](double t) {
      return (low.Run(pop.White()) * 3.0 + thump.Sine(70 + 60 * ExpDecay(t, 0.01)) * 0.8) * AttackDecay(t, 0.002, 0.03);
    });
    MixInto(loop, bang, at, 0.8, pop.Range(-0.3, 0.3), true);
  }
  return loop;
}
