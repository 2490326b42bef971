// talmirex-sound: makes every sound of the game, encodes each to MP3 and packs
// them into data.dat.
//
//   talmirex-sound --out resources/data.dat [--soundfont FILE] [--check]
//                  [--wav-dir DIR] [--only NAME,NAME...]
//
// Every MP3 is decoded again with libmpg123 to keep it clear of full scale.
// --check also fails on a wrong decoded length, clipping, a one-shot longer
// than the player's ring, a loop shorter than it or a loop whose end does not
// join its start. --wav-dir writes the decoded sounds
// as WAV files for listening. --only makes just the named sounds (no archive).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "archive_writer.h"
#include "catalogue.h"
#include "check.h"
#include "mp3_encoder.h"

namespace {

constexpr const char* kDefaultSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr double kPeakDb = -2.0;

struct Options {
  std::string out, soundfont = kDefaultSoundfont, wavDir;
  std::vector<std::string> only;
  bool check = false;
};

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string* v) {
      if (i + 1 >= argc) return false;
      *v = argv[++i];
      return true;
    };
    if (a == "--out") {
      if (!value(&o->out)) return false;
    } else if (a == "--soundfont") {
      if (!value(&o->soundfont)) return false;
    } else if (a == "--wav-dir") {
      if (!value(&o->wavDir)) return false;
    } else if (a == "--only") {
      std::string list;
      if (!value(&list)) return false;
      std::istringstream in(list);
      for (std::string name; std::getline(in, name, ',');) o->only.push_back(name);
    } else if (a == "--check") {
      o->check = true;
    } else {
      return false;
    }
  }
  return !o->out.empty() || !o->only.empty();
}

bool Wanted(const Options& o, const char* name) {
  if (o.only.empty()) return true;
  for (const std::string& n : o.only)
    if (n == name) return true;
  return false;
}

// Makes one sound in its final form: mono effect or stereo loop, at its level.
bool MakeEntry(const CatalogueEntry& e, const Studio& studio, Sound* s, std::string* error) {
  if (e.synth) {
    *s = e.synth();
  } else if (!e.music(studio, s, error)) {
    return false;
  }
  // Loops (music and ambience) are stereo, effects mono.
  *s = e.loop ? ToStereo(*s) : ToMono(*s);
  Normalise(*s, e.loudnessDb, kPeakDb);
  const size_t pcmBytes = s->samples.size() * 2;
  if (!e.loop && pcmBytes > kPlayerRingBytes) {
    *error = "one-shot sound longer than the player's ring (" + std::to_string(pcmBytes) + " bytes)";
    return false;
  }
  if (e.loop && pcmBytes < kPlayerRingBytes) {
    *error = "loop shorter than the player's ring (" + std::to_string(pcmBytes) + " bytes)";
    return false;
  }
  return true;
}

// Encodes the sound; if the decoded stream comes too close to full scale (the
// encoder can overshoot sharp transients by a decibel or more), the sound is
// turned down a little and encoded again.
bool EncodeWithHeadroom(Sound* s, int kbps, std::vector<uint8_t>* mp3, std::string* error) {
  constexpr double kDecodedPeakDb = -0.5;
  for (int attempt = 0; attempt < 6; ++attempt) {
    if (!Mp3Encode(*s, kbps, mp3, error)) return false;
    Decoded d;
    if (!Mp3Decode(*mp3, &d, error)) return false;
    int peak = 0;
    for (int16_t v : d.pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
    const double over = GainToDb(peak / 32768.0) - kDecodedPeakDb;
    if (over < 0) return true;
    const double gain = DbToGain(-over - 0.3);
    for (float& v : s->samples) v = static_cast<float>(v * gain);
  }
  *error = "cannot keep the decoded sound below full scale";
  return false;
}

// Decodes the MP3 and checks what the game will get; prints one line.
bool CheckEntry(const CatalogueEntry& e, const Sound& source, const std::vector<uint8_t>& mp3, const Options& o) {
  Decoded d;
  std::string error;
  if (!Mp3Decode(mp3, &d, &error)) {
    std::fprintf(stderr, "%s: %s\n", e.name, error.c_str());
    return false;
  }
  bool ok = true;
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", e.name, why.c_str());
    ok = false;
  };
  if (d.rate != kRate || d.channels != source.channels) fail("decoded format differs");
  if (d.Frames() != source.Frames() || d.reportedFrames != static_cast<long>(source.Frames()))
    fail("decoded length " + std::to_string(d.Frames()) + " (announced " + std::to_string(d.reportedFrames) +
         ") differs from " + std::to_string(source.Frames()));
  int peak = 0;
  size_t clipped = 0;
  for (int16_t v : d.pcm) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    if (v >= 32767 || v <= -32767) ++clipped;
  }
  if (clipped) fail(std::to_string(clipped) + " samples clipped");
  const double join = e.loop ? LoopJoinRatio(d) : 0.0;
  if (join > 1.0) fail("the loop's end does not join its start (step ratio " + std::to_string(join) + ")");
  std::printf("%-40s %s %6.2f s %8zu B pcm %7zu B mp3  loud %6.1f dB  peak %6.1f dB%s\n", e.name,
              e.loop ? "loop" : "once", source.Seconds(), source.samples.size() * 2, mp3.size(),
              LoudestWindowDb(source), GainToDb(peak / 32768.0),
              e.loop ? ("  join " + std::to_string(join).substr(0, 4)).c_str() : "");
  if (!o.wavDir.empty())
    WriteWav(o.wavDir + "/" + std::string(e.name).substr(0, std::strlen(e.name) - 4) + ".wav", d.channels, d.pcm);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    std::fprintf(stderr,
                 "usage: talmirex-sound --out data.dat [--soundfont FILE] [--check] [--wav-dir DIR] [--only NAMES]\n");
    return 2;
  }
  const Studio studio(o.soundfont);
  std::vector<ArchiveEntry> entries;
  bool ok = true;
  for (const CatalogueEntry& e : Catalogue()) {
    if (!Wanted(o, e.name)) continue;
    Sound s;
    std::string error;
    ArchiveEntry entry{e.name, {}};
    if (!MakeEntry(e, studio, &s, &error) || !EncodeWithHeadroom(&s, e.kbps, &entry.data, &error)) {
      std::fprintf(stderr, "%s: %s\n", e.name, error.c_str());
      return 1;
    }
    if ((o.check || !o.wavDir.empty()) && !CheckEntry(e, s, entry.data, o)) ok = false;
    entries.push_back(std::move(entry));
  }
  if (!ok) return 1;
  if (!o.only.empty()) return 0;

  std::string error;
  if (!ArchiveWrite(o.out, entries, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  size_t total = 2;
  for (const ArchiveEntry& e : entries) total += e.data.size() + e.name.size() + 4;
  std::printf("wrote %s: %zu entries, about %zu bytes\n", o.out.c_str(), entries.size(), total);
  return 0;
}
