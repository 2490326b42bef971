/*
 * Measures the sounds of an archive and judges them against a list of goals. BuildSoundReport
 * reads the entry names, opens the archive and the sound device, decodes and measures each sound,
 * plays it alone through the mixer, then mixes the shot with each group of hit sounds. SoundGoals
 * and FormatSoundReport work purely on the finished report. The report's vectors are matched by
 * index, and its hits follow the order of HitSounds. The mixer is global state, so it is restarted
 * before each measurement.
 */
#include "sound_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "audio/mp3_decoder.h"
#include "audio/sound_archive.h"
#include "audio/sound_player.h"
#include "platform/files.h"
#include "platform/sound.h"

namespace {

constexpr double kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Silence has no logarithm; -240 stands for it and lies far below the thresholds used here.
double Db(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -240; }

// A second-order section, direct form I.
struct Biquad {
  // The coefficients are already divided by a0. The defaults pass the signal through unchanged.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  // The last two inputs and outputs. Because Run keeps this state, every channel needs its own
  // section and every measurement a new one.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The b coefficients add up to zero, so a constant offset is removed completely, while the gain at
// the top of the band is 1.
Biquad HighPass(double freq, double q) {
  const double w = 2 * kPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  Biquad f;
  f.b0 = (1 + c) / 2 / a0, f.b1 = -(1 + c) / a0, f.b2 = (1 + c) / 2 / a0;
  f.a1 = -2 * c / a0, f.a2 = (1 - alpha) / a0;
  return f;
}

// The K-weighting of BS.1770 at 44.1 kHz: the head's high shelf, then the
// revised low-frequency B-curve high-pass.
Biquad KShelf() {
  // Prewarps the corner with the tangent, as the bilinear transform needs. The result has gain 1
  // at 0 Hz and vh, about 1.585 or 4 dB, at the top of the band.
  const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / kRate), vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + k / q + k * k;
  Biquad f;
  f.b0 = (vh + vb * k / q + k * k) / a0, f.b1 = 2 * (k * k - vh) / a0, f.b2 = (vh - vb * k / q + k * k) / a0;
  f.a1 = 2 * (k * k - 1) / a0, f.a2 = (1 - k / q + k * k) / a0;
  return f;
}
Biquad KHighPass() {
  const double f0 = 38.13547087602444, q = 0.5003270373238773, k = std::tan(kPi * f0 / kRate);
  const double a0 = 1 + k / q + k * k;
  Biquad f;
  // The numerator is left undivided by a0, so the gain well above the corner is a0, about 1.005,
  // instead of exactly 1.
  f.b0 = 1, f.b1 = -2, f.b2 = 1;
  f.a1 = 2 * (k * k - 1) / a0, f.a2 = (1 - k / q + k * k) / a0;
  return f;
}

// One channel's path to the loudness meter.
struct Channel {
  explicit Channel(bool highPass) : small(highPass) {
    // A fourth-order Butterworth high-pass at 200 Hz: two sections.
    hp1 = HighPass(200, 0.5411961001461971);
    // At the corner a section's gain equals its q, so the pair gives 0.541 * 1.307 = 0.707, the 3
    // dB drop of a Butterworth filter.
    hp2 = HighPass(200, 1.3065629648763766);
  }
  double Run(double x) {
    // The small-speaker filter comes before the weighting and is skipped for the normal reading,
    // so both readings share the same meter.
    if (small) x = hp2.Run(hp1.Run(x));
    return k2.Run(k1.Run(x));
  }
  bool small;
  Biquad hp1, hp2, k1 = KShelf(), k2 = KHighPass();
};

// The largest sample (of any channel) in frames [from, to), dBFS; frames
// past the end are silent.
double PeakDb(const Pcm& pcm, long from, long to) {
  // Samples are widened to int before abs, so -32768 counts as 32768, exactly 0 dBFS. A range
  // without frames keeps the peak at 0 and returns -240.
  int peak = 0;
  const long frames = long(pcm.Frames());
  for (long f = std::max(0L, from); f < std::min(to, frames); ++f)
    for (int c = 0; c < pcm.channels; ++c)
      peak = std::max(peak, std::abs(int(pcm.samples[size_t(f) * size_t(pcm.channels) + size_t(c)])));
  return Db(peak / 32768.0);
}

// How far the peak of frames [from, to) stands over their RMS, in dB: about
// 3 for a tone, 11 for noise, more for sparse clicks.
double CrestDb(const Pcm& pcm, long from, long to) {
  double sum = 0;
  long n = 0;
  for (long f = std::max(0L, from); f < std::min(to, long(pcm.Frames())); ++f, ++n)
    for (int c = 0; c < pcm.channels; ++c) {
      const double v = pcm.samples[size_t(f) * size_t(pcm.channels) + size_t(c)] / 32768.0;
      // Dividing by the channel count makes the sum a mean over channels, so a stereo sound with
      // equal sides gets the same RMS as its mono version.
      sum += v * v / pcm.channels;
    }
  if (n == 0 || sum <= 0) return 0;
  // A full-scale sine has a mean square of 0.5: 0 - (-3.01) gives a crest of 3 dB.
  return PeakDb(pcm, from, to) - 10 * std::log10(sum / double(n));
}

// Stops into silence without a fade. A stop: the 2 ms before a point can be
// heard (-60 dBFS), the 5 ms after it are silent and 20 dB lower. It is a cut
// when the sound went on without a gap from 20 to 5 ms before (no 1 ms in
// them 12 dB under their ends), at about the same level (the last 2 ms less
// than 6 dB over the first) and the last 2 ms are not yet 10 dB under the
// first: a raised-cosine fade of 10 ms has fallen 14 dB by then and a linear
// one 10 dB, one of 5 ms only 4 dB. A knock ringing out, sparks (a crest of
// 14 dB or more over the 20 ms) or a loop's end (that is its seam) are no cut.
void FindCuts(const Pcm& pcm, bool loop, SoundFigures* f) {
  // A millisecond is 44 frames here. A one-shot is searched 15 ms past its end, where PeakDb
  // reports silence, so a file that simply breaks off is found too. A loop is searched only up to
  // 5 ms before its end, so the window after a point never reaches that silence.
  const long ms = long(kRate / 1000), end = long(pcm.Frames()) + (loop ? -5 * ms : 15 * ms);
  auto before = [&](long t) { return PeakDb(pcm, t - 2 * ms, t); };
  for (long t = 10 * ms; t < end; t += ms) {
    const double level = before(t), after = PeakDb(pcm, t, t + 5 * ms);
    // Both conditions on the silence in one bound: a level of -30 dB needs -60 or less afterwards,
    // a level of -50 dB needs -70 or less.
    if (level < -60 || after > std::min(level - 20, -60.0)) continue;
    // The last window ends 1 ms before the point. The true stop can lie up to one step earlier
    // than the point, and a window reaching across it would hold part of the silence. Near the
    // start the earlier window falls before frame 0, reads -240 and rules the point out.
    const double earlier = before(t - 18 * ms), last = before(t - ms);
    if (earlier < -60 || last - earlier <= -10 || last - earlier >= 6) continue;
    bool gap = false;
    // Looks at single milliseconds between the two end windows. One that is 12 dB under the louder
    // end means separate knocks rather than a sound that went on.
    for (long u = t - 18 * ms; u < t - 5 * ms; u += ms)
      gap = gap || PeakDb(pcm, u, u + ms) < std::max(earlier, last) - 12;
    if (!gap && CrestDb(pcm, t - 20 * ms, t) < 14) {
      if (f->cuts++ == 0) f->firstCutMs = double(t / ms);
      // Jumps past the silence just found, so that one stop is not counted again at the following
      // points.
      t += 10 * ms;
    }
  }
}

// The peak envelope in dBFS: the largest sample in windows of `hop` frames.
std::vector<double> Envelope(const Pcm& pcm, long hop) {
  // The last window may reach past the end; PeakDb then uses the frames that exist.
  std::vector<double> peaks;
  for (long start = 0; start < long(pcm.Frames()); start += hop) peaks.push_back(PeakDb(pcm, start, start + hop));
  return peaks;
}

// Onsets out of near silence (-50 dBFS) that reach -30 dBFS within 50 ms: the
// time from 40 dB under the onset's peak to 6 dB under it.
void FindAttack(const Pcm& pcm, SoundFigures* f) {
  // A window is 22 frames, about half a millisecond, which is where the factors of 0.5 below come
  // from.
  const std::vector<double> e = Envelope(pcm, long(kRate / 2000));
  for (size_t k = 0; k < e.size(); ++k) {
    // An onset is a window at -50 dB or more whose predecessor was below that, or the very first
    // window if it is already loud.
    if (e[k] < -50 || (k > 0 && e[k - 1] >= -50)) continue;
    // A hundred windows are the 50 ms in which the onset has to reach its peak.
    const size_t end = std::min(e.size(), k + 100);
    const double peak = *std::max_element(e.begin() + long(k), e.begin() + long(end));
    if (peak < -30) continue;
    // Starts one window early, since for a quiet onset the point 40 dB under the peak can lie
    // below -50 dB: a peak of -30 puts it at -70.
    size_t low = k > 0 ? k - 1 : 0;
    while (low < end && e[low] < peak - 40) ++low;
    size_t high = low;
    while (high < end && e[high] < peak - 6) ++high;
    // With low at window 10 and high at window 18 the attack is 4 ms. A result of 0 means the rise
    // fits into one window. The fastest onset of the sound is kept, and a negative attackMs means
    // none has been found yet.
    const double attack = double(high - low) * 0.5;
    if (f->attackMs < 0 || attack < f->attackMs) {
      f->attackMs = attack;
      f->attackAtMs = double(k) * 0.5;
    }
  }
}

// Compares the step from the last sample back to the first with the steps inside the sound. The
// measure is the 99.9th percentile step, so a few sharp transients do not hide a click. Channels
// are judged separately and the worst one counts.
double Seam(const Pcm& pcm) {
  const size_t n = pcm.Frames();
  if (n < 2) return 0;
  double worst = 0;
  for (int c = 0; c < pcm.channels; ++c) {
    auto at = [&](size_t i) { return int(pcm.samples[i * size_t(pcm.channels) + size_t(c)]); };
    std::vector<int> steps;
    steps.reserve(n);
    for (size_t i = 1; i < n; ++i) steps.push_back(std::abs(at(i) - at(i - 1)));
    // With 10000 steps this is index 9990, leaving nine steps ranked above it. nth_element puts
    // just that rank in place, which is cheaper than a full sort and enough here.
    const size_t k = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + long(k), steps.end());
    // At least 1, so a silent or constant sound does not divide by zero.
    const double typical = std::max(1, steps[k]);
    worst = std::max(worst, std::abs(at(0) - at(n - 1)) / typical);
  }
  return worst;
}

// How far what is left of `out` lies under it, in dB, once `sum` turned up or
// down by its best gain in each 256-frame Hann window (at half overlap, so the
// windows add up to one) is taken away. Both are stereo.
double DistortionDb(const std::vector<double>& sum, const std::vector<double>& out) {
  constexpr long kWindow = 256, kHop = kWindow / 2;
  const long frames = long(out.size() / 2);
  auto weight = [&](long i, long start) { return 0.5 - 0.5 * std::cos(2 * kPi * double(i - start) / kWindow); };
  std::vector<double> rest(out.size(), 0.0);
  // Starts half a window before the first frame. Otherwise the first 128 frames would lie under
  // one rising window alone and their weights would not add up to one.
  for (long start = -kHop; start < frames; start += kHop) {
    const long from = std::max(0L, start), to = std::min(frames, start + kWindow);
    double xy = 0, xx = 0;
    for (long i = from; i < to; ++i)
      for (size_t c = 0; c < 2; ++c) {
        const double w = weight(i, start), x = w * sum[2 * size_t(i) + c], y = w * out[2 * size_t(i) + c];
        xy += x * y;
        xx += x * x;
      }
    // The least-squares gain: of all factors it leaves the smallest y - g * x. Slow level changes
    // by a limiter are absorbed by it, so what remains is distortion. Where the sum is silent the
    // gain is 0 and the whole output counts as remainder.
    const double g = xx > 0 ? xy / xx : 0;
    for (long i = from; i < to; ++i)
      for (size_t c = 0; c < 2; ++c)
        rest[2 * size_t(i) + c] += weight(i, start) * (out[2 * size_t(i) + c] - g * sum[2 * size_t(i) + c]);
  }
  double signal = 0, noise = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    signal += out[i] * out[i];
    noise += rest[i] * rest[i];
  }
  // Capped at 200 dB, which also stands for no remainder at all, so the figure stays finite.
  return noise > 0 ? std::min(200.0, 10 * std::log10(signal / noise)) : 200.0;
}

// The samples a source has decoded so far.
std::vector<int16_t> DecodedSamples(const Mp3Source& s) {
  // The size is in bytes, two for each sample.
  std::vector<int16_t> samples(s.size / 2);
  Mp3SourcePeek(&s, 0, samples.data(), uint32_t(samples.size() * 2));
  return samples;
}

// A mono or stereo player's PCM, as the mixer puts it on the two sides.
void AddPlayer(const SoundPlayer& p, std::vector<double>* sum) {
  if (!p.source || !p.source->pcm) return;
  const std::vector<int16_t> pcm = DecodedSamples(*p.source);
  const int channels = p.source->format.channels;
  const size_t frames = pcm.size() / size_t(channels);
  // Stops at the shorter of sound and mix, so a long sound adds just the part that is rendered.
  for (size_t f = 0; f < frames && 2 * f + 1 < sum->size(); ++f) {
    for (int side = 0; side < 2; ++side) {
      // A mono sound goes to both sides at full level, with no reduction for the doubling.
      const int16_t v = pcm[f * size_t(channels) + size_t(channels == 2 ? side : 0)];
      (*sum)[2 * f + size_t(side)] += v / 32768.0;
    }
  }
}

// A fresh mixer for every measurement: the limiter starts at rest.
void RestartDevice() {
  SoundDeviceRelease();
  SoundDeviceOpen(true);
  SoundDeviceCreate();
}

}  // namespace

// Each inner list is played together with the shot. The report stores its mixes in this order and
// the goals and the table look names up by the same index, so a report must be read with the list
// it was built with. Inner lists must not be empty, as the goals name a mix by its last entry.
std::vector<std::vector<std::string>> HitSounds() {
  return {{"sfx_chicken_shot_FAR.mp3"},
          {"sfx_chicken_shot_MID.mp3"},
          {"sfx_chicken_shot_CLOSE.mp3"},
          {"sfx_churchbell.mp3"},
          {"sfx_churchbell_2.mp3"},
          {"sfx_spider_swings.mp3"},
          {"sfx_big_chicken_shot.mp3"},
          {"sfx_guardhouse_ladder_shot.mp3"},
          {"sfx_guardhouse_breaks_down.mp3"},
          {"sfx_treebranch_shot.mp3"},
          {"sfx_tree_breaks_down.mp3"},
          {"sfx_airplane_shot.mp3"},
          {"sfx_house_shot.mp3"},
          {"sfx_house_shot.mp3", "sfx_churchbell.mp3"},
          {"sfx_boat_sinking.mp3"},
          {"sfx_stone_shot.mp3"},
          {"sfx_balloon_shot.mp3"},
          {"sfx_frog_shot.mp3"},
          {"sfx_zeppelin_shot.mp3"}};
}

// These are compared with each other on the small-speaker reading. A name absent from the archive
// makes that goal fail instead of being passed over.
std::vector<std::string> MainEffects() {
  return {kShotEntry,
          kNearChickenEntry,
          "sfx_big_chicken_shot.mp3",
          "sfx_house_shot.mp3",
          "sfx_airplane_crash.mp3",
          "sfx_guardhouse_ladder_shot.mp3",
          "sfx_guardhouse_breaks_down.mp3",
          kStoneEntry,
          "sfx_treebranch_shot.mp3",
          "sfx_tree_breaks_down.mp3",
          "sfx_airplane_shot.mp3",
          "sfx_zeppelin_shot.mp3",
          "sfx_frog_shot.mp3",
          "sfx_churchbell.mp3",
          "sfx_boat_sinking.mp3"};
}

std::vector<std::string> SoftStartSounds() { return {"sfx_frog.mp3", "sfx_frog_shot.mp3"}; }

// Walks the archive without loading sounds. After a two-digit count, an entry is one digit giving
// the width of the name's length, that length, the name, then the same pair for the data and the
// data itself. In 0115a.mp313xyz the count is 1, the name has 5 characters and the data 3.
// Truncated input ends the walk and keeps the names read so far; an unreadable file gives none.
std::vector<std::string> ArchiveEntryNames(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> names;
  auto number = [&](size_t at, size_t width) { return std::atol(d.substr(at, width).c_str()); };
  if (d.size() < 2) return names;
  size_t p = 2;
  for (long i = 0, count = number(0, 2); i < count && p < d.size(); ++i) {
    const size_t a = size_t(d[p++] - '0');
    const size_t n = size_t(number(p, a));
    p += a;
    if (p + n > d.size()) break;
    names.push_back(d.substr(p, n));
    p += n;
    if (p >= d.size()) break;
    const size_t b = size_t(d[p++] - '0');
    // The length is read at the old position; the jump then covers both its digits and the data.
    p += b + size_t(number(p, b));
  }
  return names;
}

bool SoundReportOpen(const std::string& path) {
  const size_t slash = path.rfind('/');
  // Just the folder is handed on, with its final slash: a/b/data.dat gives a/b/ and a bare
  // data.dat gives ./ instead.
  ProgramFolderOverride(slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1));
  if (!SoundArchiveOpen()) return false;
  SoundDeviceOpen(true);
  return SoundDeviceCreate() == 1;
}

void SoundReportClose() {
  SoundDeviceRelease();
  SoundArchiveRelease();
  ProgramFolderOverride("");
}

bool DecodeEntry(const std::string& name, Pcm* out) {
  const char* path = SoundArchiveFind(name.c_str());
  if (!path) return false;
  Mp3Source s;
  if (!Mp3SourceOpen(&s, path)) return false;
  // The call does the work and the body stays empty: it decodes a frame at a time until there is
  // nothing more, and only then are the samples copied out.
  while (Mp3SourceDecodeFrame(&s)) {
  }
  out->channels = s.format.channels;
  out->samples = DecodedSamples(s);
  return out->channels == 1 || out->channels == 2;
}

// Slides a 400 ms window, 17640 frames, over the weighted power of both sides and keeps the
// loudest position. Mono is fed to both sides, as it is played, which reads 3 dB more than one
// side alone. A shorter sound is still divided by the full window: 100 ms of a steady tone reads
// about 6 dB below a long one.
double MomentaryLoudness(const Pcm& pcm, bool highPass) {
  const size_t frames = pcm.Frames(), window = size_t(0.4 * kRate);
  Channel left(highPass), right(highPass);
  // The sound and a window of silence after it, as it is heard.
  std::vector<double> power(frames + window, 0.0);
  for (size_t f = 0; f < power.size(); ++f) {
    double l = 0, r = 0;
    if (f < frames) {
      l = pcm.samples[f * size_t(pcm.channels)] / 32768.0;
      r = pcm.channels == 2 ? pcm.samples[f * 2 + 1] / 32768.0 : l;
    }
    const double kl = left.Run(l), kr = right.Run(r);
    power[f] = kl * kl + kr * kr;
  }
  double sum = 0, best = 0;
  for (size_t f = 0; f < power.size(); ++f) {
    sum += power[f];
    // Dropping the frame that leaves the window keeps the cost at one addition and one subtraction
    // per frame, whatever the window length.
    if (f >= window) sum -= power[f - window];
    best = std::max(best, sum);
  }
  // The offset is the one BS.1770 adds to the weighted power.
  return best > 0 ? -0.691 + 10 * std::log10(best / double(window)) : -240;
}

SoundFigures MeasureSound(const Pcm& pcm, bool loop) {
  SoundFigures f;
  f.channels = pcm.channels;
  f.seconds = double(pcm.Frames()) / kRate;
  int peak = 0;
  for (int16_t v : pcm.samples) {
    peak = std::max(peak, std::abs(int(v)));
    if (v == 32767 || v == -32768) ++f.fullScale;
  }
  f.peakDb = Db(peak / 32768.0);
  f.loudness = MomentaryLoudness(pcm, false);
  f.smallSpeaker = MomentaryLoudness(pcm, true);
  // Only a loop is played from its end into its start, so a one-shot gets no seam figure.
  if (loop) f.seam = Seam(pcm);
  FindCuts(pcm, loop, &f);
  FindAttack(pcm, &f);
  return f;
}

// Plays the entries at once through a fresh mixer and compares the output with the plain sum of
// their decoded samples. The sum is built from the same players that are then started, so copies
// count in both.
MixFigures MixThroughGame(const std::vector<std::string>& entries, double seconds, int copies) {
  MixFigures m;
  RestartDevice();
  std::vector<std::unique_ptr<SoundPlayer>> players;
  {
    for (const std::string& e : entries) {
      auto first = std::make_unique<SoundPlayer>();
      if (!SoundPlayerOpen(first.get(), SoundArchiveFind(e.c_str()))) return m;
      // The count includes the original: 7 copies are six clones and the first player.
      for (int k = 1; k < copies; ++k) {
        auto clone = std::make_unique<SoundPlayer>();
        SoundPlayerClone(clone.get(), first.get());
        players.push_back(std::move(clone));
      }
      players.push_back(std::move(first));
    }
  }
  const size_t frames = size_t(seconds * kRate);
  std::vector<double> sum(frames * 2, 0.0);
  for (auto& p : players) {
    AddPlayer(*p, &sum);
    SoundPlayerPlay(p.get(), 0);
  }
  std::vector<int16_t> out(frames * 2);
  SoundDeviceMix(out.data(), int(frames));
  players.clear();

  double sumPeak = 0, signal = 0, difference = 0;
  int outPeak = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    sumPeak = std::max(sumPeak, std::fabs(sum[i]));
    // Tested in 16-bit units before any rounding: two sounds at 0.7 add up to 45875 and count as
    // over.
    if (sum[i] * 32768 > 32767 || sum[i] * 32768 < -32768) ++m.sumOverFullScale;
    outPeak = std::max(outPeak, std::abs(int(out[i])));
    if (out[i] == 32767 || out[i] == -32768) ++m.atRails;
    const double y = out[i] / 32768.0;
    signal += y * y;
    // Unlike the distortion figure, this takes a change of level as an error. An output at exactly
    // half the sum gives a difference of 0 dB but no distortion.
    difference += (y - sum[i]) * (y - sum[i]);
  }
  m.sumPeakDb = Db(sumPeak);
  m.outputPeakDb = Db(outPeak / 32768.0);
  std::vector<double> output(out.size()), cut(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    output[i] = out[i] / 32768.0;
    // What a mixer that cuts the sum at 16 bits lets out.
    cut[i] = std::clamp(std::trunc(sum[i] * 32768), -32768.0, 32767.0) / 32768.0;
  }
  m.distortionDb = DistortionDb(sum, output);
  m.cutDistortionDb = DistortionDb(sum, cut);
  m.differenceDb = difference > 0 ? std::min(200.0, 10 * std::log10(signal / difference)) : 200.0;
  return m;
}

// Returns the largest deviation in 16-bit steps between a sound and what the mixer makes of it: 0
// means bit-exact on both sides, -1 that the sound could not be opened.
int ChangeAlone(const std::string& entry) {
  RestartDevice();
  SoundPlayer p;
  {
    if (!SoundPlayerOpen(&p, SoundArchiveFind(entry.c_str()))) return -1;
  }
  const int channels = p.source->format.channels;
  // A sound longer than the player's ring streams: its first second will do.
  const std::vector<int16_t> pcm = DecodedSamples(*p.source);
  size_t frames = pcm.size() / size_t(channels);
  if (p.source->size > p.bufferBytes) frames = size_t(kRate);
  std::vector<int16_t> out(frames * 2);
  SoundPlayerPlay(&p, 0);
  SoundDeviceMix(out.data(), int(frames));
  int worst = 0;
  for (size_t f = 0; f < frames; ++f) {
    for (int side = 0; side < 2; ++side) {
      const int16_t v = pcm[f * size_t(channels) + size_t(channels == 2 ? side : 0)];
      // Widened to int because the difference of two 16-bit samples can reach 65535.
      worst = std::max(worst, std::abs(int(out[2 * f + size_t(side)]) - int(v)));
    }
  }
  return worst;
}

// Fills the vectors in step, one element per name. A sound that fails to decode still gets its
// entries, which keeps the indices aligned, and is reported through the return value at the end.
bool BuildSoundReport(const std::string& dataDat, SoundReport* r) {
  *r = SoundReport();
  r->names = ArchiveEntryNames(dataDat);
  if (r->names.empty() || !SoundReportOpen(dataDat)) return false;
  bool ok = true;
  for (const std::string& name : r->names) {
    Pcm pcm;
    if (!DecodeEntry(name, &pcm)) ok = false;
    // Loops are the stereo ambience, the engines and the tunes.
    const bool loop = name.find("LOOP") != std::string::npos || name.find("_loop") != std::string::npos ||
                      name.find("Music") != std::string::npos;
    r->loops.push_back(loop);
    r->sounds.push_back(MeasureSound(pcm, loop));
    r->alone.push_back(ChangeAlone(name));
  }
  for (const std::vector<std::string>& hit : HitSounds()) {
    std::vector<std::string> entries = {kShotEntry};
    entries.insert(entries.end(), hit.begin(), hit.end());
    // One second is 44100 frames; later parts of long sounds are not mixed.
    r->hits.push_back(MixThroughGame(entries, 1.0));
  }
  r->bigChickens = MixThroughGame({kBigChickenPopsUpEntry}, 1.0, 7);
  // Has to come after the mixes, since they look up entries in the open archive and use the
  // device.
  SoundReportClose();
  return ok;
}

namespace {
// The pointer refers into the report and is valid only as long as its sounds are not changed. Null
// means the archive has no such name.
const SoundFigures* Find(const SoundReport& r, const std::string& name) {
  for (size_t i = 0; i < r.names.size(); ++i)
    if (r.names[i] == name) return &r.sounds[i];
  return nullptr;
}

std::string Fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}
}  // namespace

std::vector<Goal> SoundGoals(const SoundReport& r) {
  std::vector<Goal> goals;
  // Adds one goal about all sounds. The callback says whether sound i breaks it; the figure lists
  // the offenders, or reads all when there are none.
  auto each = [&](const char* what, auto bad) {
    std::string offenders;
    for (size_t i = 0; i < r.names.size(); ++i)
      if (bad(i)) offenders += (offenders.empty() ? "" : ", ") + r.names[i];
    goals.push_back({what, offenders.empty(), offenders.empty() ? "all" : offenders});
  };
  each("no sound has a sample at full scale", [&](size_t i) { return r.sounds[i].fullScale > 0; });
  each("every sound fades out (10 ms or more) where it stops", [&](size_t i) { return r.sounds[i].cuts > 0; });
  // A ratio of 1 means the join is as large as the loop's own 99.9th percentile step; from there
  // on it counts as a click.
  each("every loop joins its start without a click", [&](size_t i) { return r.loops[i] && r.sounds[i].seam >= 1; });
  each("every sound under -0.1 dBFS passes the mixer alone unchanged",
       [&](size_t i) { return r.sounds[i].peakDb < -0.1 && r.alone[i] != 0; });
  for (const std::string& name : SoftStartSounds()) {
    const SoundFigures* f = Find(r, name);
    // A sound without a measured onset has a negative attack and so misses the goal.
    goals.push_back({name + " starts softly (3 ms or more from -40 dB to -6 dB)", f && f->attackMs >= 3,
                     f ? Fixed(f->attackMs) + " ms" : "missing"});
  }
  const SoundFigures* shot = Find(r, kShotEntry);
  const SoundFigures* stone = Find(r, kStoneEntry);
  goals.push_back({"the stone is no louder than the shot", shot && stone && stone->loudness <= shot->loudness,
                   shot && stone ? Fixed(stone->loudness) + " against " + Fixed(shot->loudness) + " LUFS" : "missing"});
  // The start values are crossed so that the first effect replaces both. Readings of -20 and -26
  // then give a spread of 6 dB. With no effect found the spread would be negative, and the flag
  // below keeps that from passing.
  double low = 0, high = -240;
  bool all = true;
  for (const std::string& name : MainEffects()) {
    const SoundFigures* f = Find(r, name);
    if (!f) {
      all = false;
      continue;
    }
    low = std::min(low, f->smallSpeaker);
    high = std::max(high, f->smallSpeaker);
  }
  goals.push_back({"on a small speaker the main effects lie within 8 dB", all && high - low <= 8,
                   Fixed(high - low) + " dB (" + Fixed(low) + " to " + Fixed(high) + " LUFS)"});
  std::string railed;
  const auto hits = HitSounds();
  for (size_t i = 0; i < r.hits.size(); ++i)
    if (r.hits[i].atRails > 0) railed += (railed.empty() ? "" : ", ") + hits[i].back();
  // A report without mixes must not pass merely because nothing was at the rails.
  goals.push_back({"the shot with any hit sound puts no sample at the rails", railed.empty() && !r.hits.empty(),
                   railed.empty() ? "none" : railed});
  goals.push_back({"seven big chickens at once put no sample at the rails", r.bigChickens.atRails == 0,
                   std::to_string(r.bigChickens.atRails) + " samples"});
  // Stays at 0 if the pair is not among the mixes, which misses the 50 dB.
  double nearChicken = 0;
  for (size_t i = 0; i < r.hits.size(); ++i)
    if (hits[i].size() == 1 && hits[i][0] == kNearChickenEntry) nearChicken = r.hits[i].distortionDb;
  goals.push_back({"the shot and the near chicken: distortion 50 dB or more under the signal", nearChicken >= 50,
                   Fixed(nearChicken) + " dB"});
  return goals;
}

std::string FormatSoundReport(const SoundReport& r, const std::vector<Goal>& goals) {
  std::string text;
  // One buffer serves all rows; snprintf cuts a row that would not fit instead of writing past it.
  char line[256];
  std::snprintf(line, sizeof line, "%-38s %2s %6s %6s %5s %6s %6s %5s %9s %11s %6s\n", "sound", "ch", "secs", "peak",
                "full", "LUFS", "small", "seam", "cuts@ms", "attack@ms", "alone");
  text += line;
  for (size_t i = 0; i < r.names.size(); ++i) {
    const SoundFigures& f = r.sounds[i];
    // Two cuts with the first at 350 ms print as 2@350.
    const std::string cuts = f.cuts ? std::to_string(f.cuts) + "@" + std::to_string(int(f.firstCutMs)) : "0";
    // The temporary strings behind the c_str calls live until the end of this statement, so they
    // have to be built inside the call.
    std::snprintf(line, sizeof line, "%-38s %2d %6.3f %6.1f %5d %6.1f %6.1f %5s %9s %11s %6d\n", r.names[i].c_str(),
                  f.channels, f.seconds, f.peakDb, f.fullScale, f.loudness, f.smallSpeaker,
                  f.seam >= 0 ? Fixed(f.seam).c_str() : "-", cuts.c_str(),
                  f.attackMs >= 0 ? (Fixed(f.attackMs) + "@" + std::to_string(int(f.attackAtMs))).c_str() : "-",
                  r.alone[i]);
    text += line;
  }
  text +=
      "\nch: channels, secs: length, peak: dBFS, full: samples at full scale, LUFS: momentary loudness as heard\n"
      "(loudest 400 ms), small: the same through a 200 Hz high-pass, seam: loop join step over the 99.9th\n"
      "percentile step, cuts: stops without a fade (@ the first, ms), attack: fastest onset out of silence (ms,\n"
      "@ where), alone: largest change the mixer makes to the sound alone (16-bit steps)\n\n";
  std::snprintf(line, sizeof line, "%-50s %8s %6s %8s %6s %11s %11s %11s\n", "the shot with", "sum peak", "over",
                "out peak", "rails", "distortion", "difference", "if cut");
  text += line;
  const auto hits = HitSounds();
  // Shared by the hit rows and the row of big chickens, so their columns stay alike.
  auto mixLine = [&](const std::string& what, const MixFigures& m) {
    std::snprintf(line, sizeof line, "%-50s %8.1f %6d %8.1f %6d %11.1f %11.1f %11.1f\n", what.c_str(), m.sumPeakDb,
                  m.sumOverFullScale, m.outputPeakDb, m.atRails, m.distortionDb, m.differenceDb, m.cutDistortionDb);
    text += line;
  };
  for (size_t i = 0; i < r.hits.size(); ++i) {
    std::string what;
    for (const std::string& e : hits[i]) what += (what.empty() ? "" : " + ") + e;
    mixLine(what, r.hits[i]);
  }
  mixLine(std::string("(no shot) 7 x ") + kBigChickenPopsUpEntry, r.bigChickens);
  text +=
      "\nthe first second through the game's mixer; sum peak: the plain sum, over: its samples beyond 16 bits,\n"
      "rails: output samples at 32767 or -32768, distortion and difference: dB under the output (see "
      "sound_measure.h),\nif cut: the distortion of a mixer that cuts the sum at 16 bits\n\n";
  for (const Goal& g : goals) text += std::string(g.met ? "met     " : "NOT MET ") + g.what + ": " + g.figure + "\n";
  return text;
}
