// The one-shot effects, all synthesised: mono, 44.1 kHz. Each effect seeds its
// own noise so that it comes out the same on every run.
#include <algorithm>
#include <functional>

#include "sounds.h"

namespace {

// A mono sound of the given length whose samples come from f(t) (t in seconds).
Sound Generate(double seconds, const std::function<double(double)>& f) {
  Sound s = MakeSound(1, seconds);
  for (size_t i = 0; i < s.Frames(); ++i) s.At(i, 0) = static_cast<float>(f(static_cast<double>(i) / kRate));
  return s;
}

// Every part of an effect ends with a fade, so none stops with a click while
// it can still be heard.
constexpr double kPartFade = 0.012;

void Add(Sound& dst, const Sound& src, double atSeconds, double gain = 1.0) {
  Sound part = src;
  FadeEdges(part, 0, kPartFade);
  MixInto(dst, part, Frames(atSeconds), gain);
}

// Noise through a band of resonators: the ring of a struck object. Each mode
// is {frequency, decay time, gain}.
struct Mode {
  double freq, tau, gain;
};
Sound Struck(const std::vector<Mode>& modes, double seconds, double exciteSeconds, uint64_t seed, double q = 30) {
  Noise noise(seed);
  std::vector<Biquad> filters;
  for (const Mode& m : modes) filters.push_back(Biquad::BandPass(m.freq, q));
  return Generate(seconds, [&](double t) {
    const double excite = noise.White() * ExpDecay(t, exciteSeconds);
    double y = 0;
    for (size_t k = 0; k < modes.size(); ++k) y += filters[k].Run(excite) * modes[k].gain * ExpDecay(t, modes[k].tau);
    return y;
  });
}

// A dry wooden knock around freq.
Sound WoodKnock(double freq, uint64_t seed, double tau = 0.05) {
  return Struck({{freq, tau, 1.0}, {freq * 2.31, tau * 0.6, 0.6}, {freq * 3.87, tau * 0.4, 0.35}}, tau * 6 + 0.05,
                0.003, seed, 12);
}

// A metallic click: short, bright, a few inharmonic modes.
Sound MetalClick(double freq, uint64_t seed, double tau = 0.035) {
  return Struck(
      {{freq, tau, 1.0}, {freq * 1.73, tau * 0.8, 0.8}, {freq * 2.69, tau * 0.6, 0.6}, {freq * 3.91, tau * 0.4, 0.4}},
      tau * 6 + 0.03, 0.0015, seed, 40);
}

// A low thump whose pitch drops, for impacts on the ground.
Sound Thud(double fromHz, double toHz, double tau, uint64_t seed) {
  Noise noise(seed);
  OnePole low(300);
  Osc osc;
  return Generate(tau * 7, [&](double t) {
    const double f = toHz + (fromHz - toHz) * ExpDecay(t, tau * 0.4);
    return (osc.Sine(f) * 0.9 + low.LowPass(noise.White()) * 0.8) * AttackDecay(t, 0.002, tau);
  });
}

// Shaped noise: a band that may sweep, with an envelope.
Sound NoiseBand(double seconds, uint64_t seed, const std::function<double(double)>& freq, double q,
                const std::function<double(double)>& env) {
  Noise noise(seed);
  Biquad f = Biquad::BandPass(freq(0), q);
  return Generate(seconds, [&](double t) {
    f.Retune(Biquad::BandPass(freq(t), q));
    return f.Run(noise.White()) * env(t);
  });
}

// Sparse crackle: random clicks through a band, density and level falling.
Sound Crackle(double seconds, uint64_t seed, double rate, double freq, double tau) {
  Noise noise(seed);
  Biquad band = Biquad::BandPass(freq, 2.0);
  double spark = 0;
  return Generate(seconds, [&](double t) {
    if (noise.Uniform() < rate * ExpDecay(t, tau) / kRate) spark = noise.Range(0.4, 1.0) * (noise.Int(2) ? 1 : -1);
    const double y = band.Run(spark);
    spark *= 0.6;
    return y * 3.0 * ExpDecay(t, tau * 1.5);
  });
}

// Leaves rustling: many small grains of soft, bright noise, thinning out.
Sound Rustle(double seconds, uint64_t seed, double grainsPerSecond, double tau) {
  Noise noise(seed);
  Biquad band = Biquad::BandPass(3500, 0.6), soft = Biquad::LowPass(8000, 0.7);
  double grain = 0, grainDecay = 0;
  return Generate(seconds, [&](double t) {
    if (noise.Uniform() < grainsPerSecond * ExpDecay(t, tau) / kRate) {
      grain = noise.Range(0.3, 1.0);
      grainDecay = std::exp(-1.0 / (kRate * noise.Range(0.004, 0.02)));
    }
    grain *= grainDecay;
    return soft.Run(band.Run(noise.White())) * grain;
  });
}

// Water bubbles: short rising chirps.
Sound Bubbles(double seconds, uint64_t seed, double perSecond, double lo, double hi, double tau) {
  Noise noise(seed);
  Sound s = MakeSound(1, seconds);
  const int count = static_cast<int>(perSecond * seconds);
  for (int k = 0; k < count; ++k) {
    const double at = noise.Uniform() * seconds * (1 - 0.4 * noise.Uniform());
    const double f0 = noise.Range(lo, hi), len = noise.Range(0.02, 0.06);
    Osc osc;
    Sound b = Generate(len + 0.02, [&](double t) {
      return osc.Sine(f0 * (1 + 1.2 * t / len)) * SoftAttack(t, 0.012) * ExpDecay(t, len * 0.5) *
             (1 - t / (len + 0.02));
    });
    Add(s, b, at, noise.Range(0.3, 1.0) * ExpDecay(at, tau));
  }
  return s;
}

// One syllable of a chicken's voice: a raspy pulse train (with jitter and
// alternating pulse strength, which makes it rough) through beak-like formants
// that open as the syllable goes on.
struct Syllable {
  double at, length;
  double pitchStart, pitchPeak, pitchEnd;  // multiples of the bird's pitch
  double gain;
};

Sound Voice(double pitch, const std::vector<Syllable>& syllables, double seconds, uint64_t seed, double brightness) {
  Noise noise(seed);
  Sound s = MakeSound(1, seconds);
  for (const Syllable& syl : syllables) {
    Osc osc, flutter;
    Biquad f1 = Biquad::BandPass(800 * brightness, 2.5), f2 = Biquad::BandPass(1700 * brightness, 3.5),
           f3 = Biquad::BandPass(3000 * brightness, 4.0), breath = Biquad::BandPass(2600 * brightness, 1.5);
    double drift = 0;
    int pulse = 0;
    double lastPhase = 0;
    const Sound one = [&] {
      Sound v = MakeSound(1, syl.length);
      for (size_t i = 0; i < v.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate, u = t / syl.length;
        // Up fast to the peak, then sliding down.
        const double contour = u < 0.18 ? syl.pitchStart + (syl.pitchPeak - syl.pitchStart) * (u / 0.18)
                                        : syl.pitchPeak + (syl.pitchEnd - syl.pitchPeak) * ((u - 0.18) / 0.82);
        drift = 0.995 * drift + 0.004 * noise.White();
        const double f = pitch * contour * (1 + drift + 0.04 * flutter.Sine(33));
        const double phase = osc.Saw(f) * 0.5 + 0.5;
        if (phase < lastPhase) ++pulse;
        lastPhase = phase;
        const double strength = pulse % 2 ? 0.55 : 1.0;
        const double glottal = (phase < 0.3 ? std::sin(kPi * phase / 0.3) : 0.0) * strength;
        // The beak opens: formants rise a little through the syllable.
        const double open = 0.85 + 0.3 * std::sin(kPi * std::min(1.0, u * 1.4));
        f1.Retune(Biquad::BandPass(800 * brightness * open, 2.5));
        f2.Retune(Biquad::BandPass(1700 * brightness * open, 3.5));
        const double air = breath.Run(noise.White()) * 0.35;
        const double y = f1.Run(glottal) * 1.0 + f2.Run(glottal) * 0.9 + f3.Run(glottal) * 0.5 + air;
        const double env = Attack(t, 0.008) * (u < 0.75 ? 1.0 : std::max(0.0, 1 - (u - 0.75) / 0.25));
        v.At(i, 0) = static_cast<float>(y * env);
      }
      return v;
    }();
    MixInto(s, one, Frames(syl.at), syl.gain);
  }
  return s;
}

// The comic squawk of a hit chicken: a loud "BRAAWK", a couple of clucks and a
// last indignant "bawk".
Sound Squawk(double pitch, double seconds, uint64_t seed, double brightness) {
  const double k = seconds / 0.6;  // shorter birds squawk faster
  return Voice(pitch,
               {{0.0, 0.26 * k, 1.0, 1.55, 1.1, 1.0},
                {0.30 * k, 0.05 * k, 1.25, 1.3, 0.95, 0.55},
                {0.38 * k, 0.05 * k, 1.2, 1.25, 0.9, 0.5},
                {0.45 * k, 0.13 * k, 1.1, 1.4, 0.85, 0.7}},
               seconds, seed, brightness);
}

// A curious cluck: the big chicken looks round.
Sound Cluck(double pitch, uint64_t seed) {
  return Voice(pitch, {{0.0, 0.06, 1.0, 1.15, 0.9, 0.8}, {0.1, 0.14, 0.9, 1.3, 1.2, 1.0}}, 0.28, seed, 0.9);
}

// A puff of feathers: soft, airy noise.
Sound FeatherPuff(double seconds, uint64_t seed) {
  return NoiseBand(
      seconds, seed, [](double t) { return 2500 + 3000 * t; }, 0.8,
      [&](double t) { return AttackDecay(t, 0.01, seconds * 0.3) * 0.35; });
}

// A church bell: the hum, prime, minor-third tierce, quint and nominal of a
// tuned bell plus upper partials, each a slightly detuned pair that beats.
Sound Bell(double prime, double seconds, uint64_t seed) {
  // {ratio to the prime, decay time, gain}
  static const Mode kPartials[] = {{0.5, 2.6, 0.45},  {1.0, 1.9, 0.6},  {1.19, 1.5, 0.45}, {1.5, 1.0, 0.25},
                                   {2.0, 1.3, 0.55},  {2.5, 0.7, 0.22}, {2.66, 0.6, 0.2},  {3.01, 0.45, 0.18},
                                   {4.02, 0.3, 0.12}, {5.4, 0.2, 0.08}};
  Noise noise(seed);
  std::vector<Osc> oscs(20);
  for (Osc& o : oscs) o = Osc(noise.Uniform());
  Biquad clang = Biquad::BandPass(prime * 6.1, 3);
  Sound s = Generate(seconds, [&](double t) {
    double y = 0;
    for (int k = 0; k < 10; ++k) {
      const Mode& m = kPartials[k];
      const double f = prime * m.freq;
      const double env = AttackDecay(t, 0.002, m.tau);
      y += m.gain * env * (oscs[2 * k].Sine(f) + 0.7 * oscs[2 * k + 1].Sine(f * 1.0017 + 0.6));
    }
    return y * 0.5 + clang.Run(noise.White()) * ExpDecay(t, 0.012) * 1.5;
  });
  Sound wet = Reverb(s, 1.6, 0.18, 0.4);
  FadeEdges(wet, 0, 0.5);
  return wet;
}

}  // namespace

Sound MakeShotgunBlast() {
  // A sharp crack, a heavy low thump and a rumbling tail that dies in half a
  // second. The blast's body sits between 300 Hz and 2 kHz and the thump has
  // its overtones, so a small speaker that drops the lowest notes still
  // sounds the blast.
  Noise noise(101);
  Biquad crackBand = Biquad::LowPass(5000, 0.7);
  Biquad body = Biquad::LowPass(1200, 0.9);
  Biquad mid = Biquad::BandPass(750, 0.6);
  Biquad tailLow = Biquad::LowPass(450, 0.7);
  Osc thump, second, third;
  Sound s = Generate(0.75, [&](double t) {
    const double n = noise.White();
    const double crack = crackBand.Run(n) * AttackDecay(t, 0.0005, 0.012) * 1.3;
    const double blast = body.Run(n) * AttackDecay(t, 0.001, 0.06) * 1.3;
    const double punch = mid.Run(n) * AttackDecay(t, 0.001, 0.08) * 2.2;
    const double f = 45 + 70 * ExpDecay(t, 0.025);
    const double low = thump.Sine(f) * AttackDecay(t, 0.002, 0.12) * 0.75;
    const double overtones = (second.Sine(2 * f) * 0.5 + third.Sine(3 * f) * 0.35) * AttackDecay(t, 0.002, 0.08);
    const double tail = tailLow.Run(n) * AttackDecay(t, 0.02, 0.2) * 0.9;
    return crack + blast + punch + low + overtones + tail;
  });
  SoftClip(s, 2.2);
  // The hills answer: a soft, dull echo a quarter of a second later.
  Sound echo = s;
  Biquad dull = Biquad::LowPass(1200, 0.7);
  for (float& v : echo.samples) v = static_cast<float>(dull.Run(v));
  Add(s, echo, 0.24, 0.16);
  Sound wet = Reverb(s, 0.9, 0.15, 0.5);
  FadeEdges(wet, 0, 0.1);
  return wet;
}

Sound MakeEmptyMagazine() {
  // The dry double click of a trigger on an empty chamber.
  Sound s = MakeSound(1, 0.16);
  Add(s, MetalClick(2600, 201, 0.012), 0.0, 1.0);
  Add(s, MetalClick(3900, 202, 0.010), 0.045, 0.6);
  Add(s, WoodKnock(700, 203, 0.015), 0.0, 0.5);
  FadeEdges(s, 0, 0.02);
  return s;
}

Sound MakeGunReload() {
  // Pump action: slide back (click), a short rasp, slide forward (clack).
  Sound s = MakeSound(1, 0.62);
  Add(s, MetalClick(2100, 301, 0.03), 0.02, 0.9);
  Add(s, WoodKnock(420, 302, 0.03), 0.02, 0.5);
  Add(s,
      NoiseBand(
          0.16, 303, [](double t) { return 3000 + 4000 * t; }, 2.0,
          [](double t) { return 0.12 * std::sin(kPi * std::min(1.0, t / 0.16)); }),
      0.07, 1.0);
  Add(s, MetalClick(1700, 304, 0.045), 0.27, 1.0);
  Add(s, MetalClick(3100, 305, 0.02), 0.275, 0.6);
  Add(s, WoodKnock(300, 306, 0.04), 0.27, 0.6);
  FadeEdges(s, 0, 0.05);
  return s;
}

Sound MakeChickenShotFar() {
  Sound s = Squawk(820, 0.42, 401, 1.25);
  Add(s, FeatherPuff(0.3, 402), 0.02, 0.4);
  FadeEdges(s, 0, 0.04);
  return s;
}

Sound MakeChickenShotMid() {
  Sound s = Squawk(650, 0.5, 411, 1.1);
  Add(s, FeatherPuff(0.35, 412), 0.02, 0.5);
  FadeEdges(s, 0, 0.04);
  return s;
}

Sound MakeChickenShotClose() {
  Sound s = Squawk(520, 0.6, 421, 1.0);
  Add(s, FeatherPuff(0.4, 422), 0.02, 0.6);
  FadeEdges(s, 0, 0.04);
  return s;
}

Sound MakeChurchBell() { return Bell(311.1, 3.3, 501); }   // E flat
Sound MakeChurchBell2() { return Bell(392.0, 3.0, 502); }  // G, the smaller steeple

Sound MakeSpiderSwings() {
  // A springy "boing" on the thread and a swish as the spider swings.
  Osc osc, upper;
  Sound s = Generate(1.1, [&](double t) {
    const double f = 180 * (1 + 0.35 * std::sin(2 * kPi * 7 * t) * ExpDecay(t, 0.35)) * (1 + 0.6 * ExpDecay(t, 0.02));
    return (osc.Sine(f) + 0.25 * upper.Triangle(f * 2)) * AttackDecay(t, 0.003, 0.3);
  });
  Add(s,
      NoiseBand(
          0.9, 601, [](double t) { return 600 + 1800 * std::sin(kPi * std::min(1.0, t / 0.9)); }, 1.5,
          [](double t) { return 0.45 * std::sin(kPi * std::min(1.0, t / 0.9)); }),
      0.05);
  FadeEdges(s, 0, 0.08);
  return s;
}

Sound MakeBigChickenPopsUp() {
  // A cartoon pop with a rising slide and a curious cluck.
  Osc osc;
  Sound s = Generate(0.75, [&](double t) {
    const double f = 140 + 700 * std::min(1.0, t / 0.22);
    return osc.Sine(f) * AttackDecay(t, 0.004, 0.25) * (t < 0.3 ? 1 : ExpDecay(t - 0.3, 0.05));
  });
  Add(s,
      NoiseBand(
          0.05, 701, [](double) { return 1200; }, 1.0, [](double t) { return ExpDecay(t, 0.01); }),
      0, 0.8);
  Add(s, Cluck(430, 702), 0.33, 0.7);
  FadeEdges(s, 0, 0.04);
  return s;
}

Sound MakeBigChickenShot() {
  // A big, low, outraged squawk in a burst of feathers.
  Sound s = Squawk(360, 0.8, 711, 0.85);
  Add(s, FeatherPuff(0.6, 713), 0.0, 0.7);
  Add(s, Thud(160, 70, 0.05, 714), 0.0, 0.5);
  FadeEdges(s, 0, 0.06);
  return s;
}

Sound MakeLadderShot() {
  // A crack, then the rungs knock against the tower as the ladder falls.
  Sound s = MakeSound(1, 1.6);
  // The rungs knock from 450 Hz up and the landing is more clatter than
  // thump, so a small speaker plays the whole fall.
  Add(s, Crackle(0.25, 801, 900, 2400, 0.06), 0.0, 1.0);
  Add(s, WoodKnock(650, 802, 0.04), 0.0, 1.0);
  Noise noise(803);
  double at = 0.25, step = 0.17;
  for (int k = 0; k < 7; ++k) {
    Add(s, WoodKnock(noise.Range(450, 850), 810 + k, 0.05), at, noise.Range(0.9, 1.5));
    at += step;
    step *= 0.86;
  }
  Add(s, Thud(110, 55, 0.07, 820), at, 0.2);
  Add(s, WoodKnock(480, 821, 0.08), at, 1.6);
  Add(s, WoodKnock(760, 822, 0.05), at + 0.01, 1.0);
  FadeEdges(s, 0, 0.1);
  return s;
}

Sound MakeGuardhouseBreaksDown() {
  // Splintering, planks clattering down and a dull crash with dust.
  Sound s = MakeSound(1, 2.9);
  Add(s, Crackle(0.8, 901, 1400, 1800, 0.3), 0.0, 1.0);
  Add(s, WoodKnock(520, 902, 0.06), 0.0, 1.0);
  Noise noise(903);
  for (int k = 0; k < 26; ++k) {
    const double at = 0.2 + 1.9 * std::pow(noise.Uniform(), 1.4);
    Add(s, WoodKnock(noise.Range(250, 900), 910 + k, noise.Range(0.03, 0.08)), at, noise.Range(0.25, 0.7));
  }
  Add(s, Thud(120, 45, 0.14, 940), 0.55, 0.6);
  Add(s, Thud(100, 40, 0.18, 941), 1.2, 0.5);
  Noise dust(942);
  OnePole dustLow(500);
  Add(s, Generate(2.4, [&](double t) { return dustLow.LowPass(dust.White()) * AttackDecay(t, 0.1, 0.6) * 0.9; }), 0.5);
  Sound wet = Reverb(s, 1.0, 0.2, 0.5);
  FadeEdges(wet, 0, 0.4);
  return wet;
}

Sound MakeTreeBranchShot() {
  // A sharp snap with splinters; it is often replayed in quick succession.
  Sound s = MakeSound(1, 0.5);
  Add(s,
      NoiseBand(
          0.06, 1001, [](double) { return 2200; }, 1.2, [](double t) { return ExpDecay(t, 0.008) * 1.5; }),
      0);
  Add(s, WoodKnock(900, 1002, 0.03), 0.0, 0.9);
  Add(s, Crackle(0.35, 1003, 700, 3000, 0.08), 0.01, 0.8);
  Add(s,
      NoiseBand(
          0.4, 1004, [](double) { return 5000; }, 0.7, [](double t) { return 0.15 * AttackDecay(t, 0.03, 0.1); }),
      0.03);
  FadeEdges(s, 0, 0.05);
  return s;
}

Sound MakeTreeBranchHitsGround() {
  // A dull thud and the leaves rustling as the branch settles.
  Sound s = MakeSound(1, 0.8);
  Add(s, Thud(140, 60, 0.06, 1101), 0.0, 1.0);
  Add(s, WoodKnock(260, 1102, 0.05), 0.0, 0.6);
  Add(s, Rustle(0.7, 1103, 400, 0.15), 0.01, 1.2);
  FadeEdges(s, 0, 0.08);
  return s;
}

Sound MakeTreeBreaksDown() {
  // A long creak, a loud crack and the crown crashing down through the leaves.
  Sound s = MakeSound(1, 3.1);
  Noise noise(1201);
  Osc creak;
  Biquad creakBody = Biquad::BandPass(700, 4), creakHigh = Biquad::BandPass(1500, 6);
  Add(s,
      Generate(0.9,
               [&](double t) {
                 const double f = 38 + 14 * std::sin(2 * kPi * 1.3 * t) + 4 * noise.White();
                 const double pulses = std::pow(std::max(0.0, creak.Saw(f)), 8);
                 return (creakBody.Run(pulses) + 0.5 * creakHigh.Run(pulses)) * 3.0 * Attack(t, 0.3) *
                        (t < 0.8 ? 1 : 0.3 + 0.7 * ExpDecay(t - 0.8, 0.01));
               }),
      0.0, 0.8);
  Add(s,
      NoiseBand(
          0.08, 1202, [](double) { return 1800; }, 1.0, [](double t) { return ExpDecay(t, 0.012) * 1.6; }),
      0.85);
  Add(s, Crackle(0.7, 1203, 1200, 2500, 0.2), 0.85, 1.0);
  Add(s, Rustle(1.8, 1204, 500, 0.5), 1.0, 1.2);
  Add(s, Thud(110, 40, 0.2, 1205), 1.7, 1.2);
  Add(s, WoodKnock(230, 1206, 0.1), 1.7, 0.7);
  Add(s, WoodKnock(340, 1207, 0.06), 1.9, 0.4);
  Sound wet = Reverb(s, 1.0, 0.15, 0.5);
  FadeEdges(wet, 0, 0.4);
  return wet;
}

Sound MakeAirplaneShot() {
  // A bullet striking sheet metal: a ringing clank and a short rattle.
  Sound s = MakeSound(1, 0.7);
  Add(s, Struck({{870, 0.2, 1.0}, {1460, 0.15, 0.8}, {2330, 0.11, 0.6}, {3710, 0.07, 0.4}}, 0.65, 0.015, 1301, 12), 0,
      1.6);
  Add(s,
      NoiseBand(
          0.1, 1302, [](double) { return 3000; }, 1.0, [](double t) { return ExpDecay(t, 0.008) * 0.3; }),
      0);
  Add(s, Thud(220, 120, 0.04, 1305), 0, 0.12);
  Add(s, MetalClick(2900, 1303, 0.03), 0.09, 1.8);
  Add(s, MetalClick(2500, 1304, 0.03), 0.16, 1.3);
  Add(s, MetalClick(2700, 1306, 0.025), 0.22, 0.8);
  FadeEdges(s, 0, 0.08);
  return s;
}

Sound MakeAirplaneCrash() {
  // Impact, an explosion rumbling away and bits of metal raining down. The
  // explosion roars between 400 Hz and 2 kHz too, so it is no mere rumble on
  // a small speaker.
  Sound s = MakeSound(1, 3.3);
  Noise noise(1401);
  Biquad boomLow = Biquad::LowPass(700, 0.7), rumble = Biquad::LowPass(180, 0.7), roar = Biquad::BandPass(900, 0.7);
  Osc osc;
  Add(s,
      Generate(3.2,
               [&](double t) {
                 const double n = noise.White();
                 return boomLow.Run(n) * AttackDecay(t, 0.003, 0.25) * 1.5 +
                        roar.Run(n) * AttackDecay(t, 0.004, 0.3) * 3.0 +
                        rumble.Run(n) * AttackDecay(t, 0.05, 0.9) * 1.0 +
                        osc.Sine(38 + 40 * ExpDecay(t, 0.1)) * AttackDecay(t, 0.004, 0.35) * 0.5;
               }),
      0.0);
  Add(s, Struck({{690, 0.3, 1.0}, {1130, 0.25, 0.7}, {1790, 0.2, 0.5}, {2650, 0.15, 0.4}}, 0.9, 0.003, 1402, 20), 0,
      1.0);
  Noise bits(1403);
  for (int k = 0; k < 14; ++k) {
    const double at = 0.4 + 2.0 * bits.Uniform();
    Add(s, MetalClick(bits.Range(1500, 4200), 1410 + k, bits.Range(0.02, 0.06)), at, 0.5 * ExpDecay(at - 0.4, 1.2));
  }
  SoftClip(s, 1.5);
  Sound wet = Reverb(s, 1.4, 0.2, 0.5);
  FadeEdges(wet, 0, 0.6);
  return wet;
}

Sound MakeHouseShot() {
  // A shot into the wooden wall: a solid thock and a rattling shutter. The
  // planks ring from 260 Hz up, where a small speaker still plays them.
  Sound s = MakeSound(1, 0.55);
  Add(s, Struck({{260, 0.14, 1.0}, {410, 0.11, 0.9}, {640, 0.08, 0.7}, {1050, 0.05, 0.5}}, 0.5, 0.015, 1501, 6), 0,
      2.5);
  Add(s, Thud(150, 80, 0.05, 1505), 0, 0.1);
  Add(s,
      NoiseBand(
          0.03, 1503, [](double) { return 2000; }, 1.0, [](double t) { return ExpDecay(t, 0.005) * 0.3; }),
      0);
  Noise noise(1504);
  for (int k = 0; k < 6; ++k)
    Add(s, WoodKnock(noise.Range(700, 1100), 1510 + k, 0.03), 0.08 + k * 0.045, 2.0 - 0.25 * k);
  FadeEdges(s, 0, 0.06);
  return s;
}

Sound MakeBoatSinking() {
  // A splash, then the boat gurgles down.
  Sound s = MakeSound(1, 2.6);
  Noise noise(1601);
  Biquad splash = Biquad::LowPass(2500, 0.7);
  Add(s,
      Generate(1.2,
               [&](double t) {
                 splash.Retune(Biquad::LowPass(900 + 3500 * ExpDecay(t, 0.15), 0.7));
                 return splash.Run(noise.White()) * AttackDecay(t, 0.01, 0.3) * 1.2;
               }),
      0.0);
  Add(s, Thud(90, 50, 0.08, 1602), 0.0, 0.6);
  Add(s, Bubbles(2.2, 1603, 45, 250, 700, 0.9), 0.2, 0.8);
  Add(s, Bubbles(1.4, 1604, 25, 120, 260, 1.0), 0.7, 1.0);
  FadeEdges(s, 0, 0.4);
  return s;
}

Sound MakeStoneShot() {
  // A ricochet: crack on the stone, then the whine of the bullet flying off.
  Sound s = MakeSound(1, 0.8);
  Add(s,
      NoiseBand(
          0.05, 1701, [](double) { return 3500; }, 1.0, [](double t) { return ExpDecay(t, 0.006) * 1.4; }),
      0);
  Add(s, Struck({{1900, 0.03, 1.0}, {3300, 0.02, 0.6}}, 0.15, 0.001, 1702, 15), 0, 0.7);
  Osc osc, wobble;
  Add(s,
      Generate(0.7,
               [&](double t) {
                 const double f = 1500 + 2200 * ExpDecay(t, 0.25) + 60 * wobble.Sine(31);
                 return osc.Sine(f) * AttackDecay(t, 0.015, 0.22) * 0.3;
               }),
      0.015);
  FadeEdges(s, 0, 0.08);
  return s;
}

Sound MakeBalloonShot() {
  // Pop.
  Noise noise(1801);
  Biquad bright = Biquad::HighPass(800, 0.7);
  Osc osc;
  Sound s = Generate(0.25, [&](double t) {
    return bright.Run(noise.White()) * AttackDecay(t, 0.001, 0.012) * 1.5 +
           osc.Sine(300 * (1 - 0.5 * t / 0.25)) * AttackDecay(t, 0.001, 0.025) * 0.6;
  });
  Sound wet = Reverb(s, 0.5, 0.12, 0.3);
  FadeEdges(wet, 0, 0.05);
  return wet;
}

namespace {

// One croak: glottal pulses through the frog's throat resonances.
Sound Croak(double pitch, double seconds, uint64_t seed, double bend) {
  Noise noise(seed);
  Osc osc;
  Biquad r1 = Biquad::BandPass(420, 5), r2 = Biquad::BandPass(1100, 6), r3 = Biquad::BandPass(2300, 5);
  return Generate(seconds, [&](double t) {
    const double u = t / seconds;
    const double f = pitch * (1 + bend * std::sin(kPi * u)) * (1 + 0.02 * noise.White());
    const double pulse = std::pow(std::max(0.0, osc.Saw(f)), 6) * 2 - 0.3;
    const double amp = std::sin(kPi * std::min(1.0, u)) * (0.75 + 0.25 * std::sin(2 * kPi * 35 * t));
    return (r1.Run(pulse) + 0.8 * r2.Run(pulse) + 0.3 * r3.Run(pulse)) * amp;
  });
}

}  // namespace

Sound MakeFrogCroak() {
  // "Rib-bit": two quick croaks.
  Sound s = MakeSound(1, 0.5);
  Add(s, Croak(95, 0.13, 1901, 0.15), 0.0, 0.9);
  Add(s, Croak(120, 0.19, 1902, 0.25), 0.19, 1.0);
  FadeEdges(s, 0.002, 0.04);
  return s;
}

Sound MakeFrogShot() {
  // A startled, squeaky croak and a plop into the pond.
  Sound s = MakeSound(1, 0.9);
  Add(s, Croak(190, 0.28, 2001, 0.6), 0.0, 1.0);
  Osc osc;
  // The chirp and the plop swell in over 10 ms.
  Add(s,
      Generate(0.2, [&](double t) { return osc.Sine(350 + 900 * t / 0.2) * SoftAttack(t, 0.01) * ExpDecay(t, 0.05); }),
      0.3, 0.8);
  Add(s, Bubbles(0.4, 2002, 20, 400, 900, 0.3), 0.33, 0.6);
  Noise noise(2003);
  OnePole low(1500);
  Add(s,
      Generate(0.3,
               [&](double t) { return low.LowPass(noise.White()) * SoftAttack(t, 0.01) * ExpDecay(t, 0.06) * 1.2; }),
      0.3);
  FadeEdges(s, 0, 0.08);
  return s;
}

Sound MakeZeppelinShot() {
  // A dull hit on the taut skin and the hiss of escaping gas.
  Sound s = MakeSound(1, 1.8);
  Add(s, Thud(160, 80, 0.08, 2101), 0, 1.0);
  Add(s, Struck({{180, 0.25, 1.0}, {270, 0.2, 0.6}, {410, 0.15, 0.4}}, 0.9, 0.004, 2102, 8), 0, 0.8);
  Add(s,
      NoiseBand(
          1.6, 2103, [](double t) { return 5200 - 2200 * t / 1.6; }, 1.2,
          [](double t) { return AttackDecay(t, 0.08, 0.7) * 0.6; }),
      0.04);
  FadeEdges(s, 0, 0.3);
  return s;
}

Sound MakeTimeRunningOut() {
  // The tick of a clock and a short warning beep, well under a second.
  Sound s = MakeSound(1, 0.42);
  Add(s, WoodKnock(1800, 2201, 0.012), 0, 1.0);
  Add(s, WoodKnock(2600, 2202, 0.008), 0, 0.6);
  Osc a, b;
  Add(s,
      Generate(0.2,
               [&](double t) {
                 const double env = Attack(t, 0.005) * (t < 0.15 ? 1 : ExpDecay(t - 0.15, 0.012));
                 return (a.Square(1760, 0.5) * 0.25 + b.Sine(1760) * 0.6) * env * 0.5;
               }),
      0.06);
  Biquad soften = Biquad::LowPass(6000, 0.7);
  for (float& v : s.samples) v = static_cast<float>(soften.Run(v));
  FadeEdges(s, 0, 0.03);
  return s;
}
