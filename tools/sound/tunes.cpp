// The two tunes and the melodic jingles, written as scores and played by
// FluidSynth through the General MIDI sound font.
#include <sstream>

#include "sounds.h"

namespace {

// Chords written bar by bar: "G | G | C | G D" (two chords in a bar split it).
std::vector<std::vector<std::string>> Bars(const std::string& text) {
  std::vector<std::vector<std::string>> bars(1);
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    if (token == "|")
      bars.emplace_back();
    else
      bars.back().push_back(token);
  }
  return bars;
}

// Calls f(beat, beatsOfChord, chord) for every chord of every bar.
template <typename F>
void ForEachChord(double startBeat, int beatsPerBar, const std::string& chords, F f) {
  const auto bars = Bars(chords);
  for (size_t b = 0; b < bars.size(); ++b) {
    const double span = static_cast<double>(beatsPerBar) / bars[b].size();
    for (size_t c = 0; c < bars[b].size(); ++c) f(startBeat + b * beatsPerBar + c * span, span, ChordOf(bars[b][c]));
  }
}

// --- Title: a bouncy country hoedown in G, 132 beats a minute. -------------

constexpr int kFiddle = 0, kBanjo = 1, kGuitar = 2, kBass = 3, kAccordion = 4, kWhistle = 5;

const char* const kTitleA =
    "D5:0.5 E5:0.5 D5:0.5 B4:0.5 G4:1 B4:1 "
    "D5:1 G5:1 F#5:0.5 G5:0.5 A5:1 "
    "G5:0.5 E5:0.5 C5:1 E5:0.5 G5:0.5 E5:1 "
    "D5:0.5 B4:0.5 G4:1 A4:0.5 B4:0.5 D5:1 "
    "D5:0.5 E5:0.5 D5:0.5 B4:0.5 G4:1 B4:1 "
    "A4:0.5 B4:0.5 C5:0.5 D5:0.5 F#5:1 A5:1 "
    "G5:1 B5:1 A5:0.5 F#5:0.5 D5:1 "
    "G5:2 r:1 D5:0.5 D5:0.5";
const char* const kTitleChordsA = "G | G | C | G | G | D | G D | G";

const char* const kTitleB =
    "E5:0.5 G5:0.5 C6:0.5 G5:0.5 E5:0.5 G5:0.5 C6:1 "
    "B5:0.5 A5:0.5 G5:0.5 E5:0.5 C5:1 E5:1 "
    "D5:0.5 G5:0.5 B5:0.5 G5:0.5 D5:0.5 G5:0.5 B5:1 "
    "A5:0.5 G5:0.5 F#5:0.5 G5:0.5 D5:2 "
    "F#5:0.5 A5:0.5 D6:0.5 A5:0.5 F#5:0.5 A5:0.5 D6:1 "
    "C6:0.5 B5:0.5 A5:0.5 F#5:0.5 D5:1 F#5:1 "
    "G5:0.5 F#5:0.5 G5:0.5 A5:0.5 B5:1 G5:1 "
    "A5:1 F#5:1 D5:1 r:1";
const char* const kTitleChordsB = "C | C | G | G | D | D | G | D";

const char* const kTitleC =
    "B4:1.5 G4:0.5 E4:1 G4:1 "
    "C5:1.5 B4:0.5 A4:1 G4:1 "
    "B4:1 D5:1 G5:1 D5:1 "
    "F#5:1.5 E5:0.5 D5:2 "
    "E5:1 G5:1 E5:1 B4:1 "
    "C5:1 E5:1 G5:1 E5:1 "
    "D5:0.5 E5:0.5 F#5:0.5 G5:0.5 A5:1 F#5:1 "
    "A5:1 F#5:1 D5:1 r:1";
const char* const kTitleChordsC = "Em | C | G | D | Em | C | D | D7";

// Boom-chick: bass on 1 and 3 (root, then fifth), guitar chord on 2 and 4.
void TitleBackbeat(Score& s, double start, const std::string& chords) {
  ForEachChord(start, 4, chords, [&](double beat, double span, const Chord& c) {
    for (double b = 0; b < span - 0.01; b += 1) {
      const bool down = static_cast<int>(beat + b) % 2 == 0;
      if (down) {
        const int root = c.Tone(0, 36);
        const int key = static_cast<int>(beat + b) % 4 == 0 ? root : c.Tone(2, 36) - 12;
        s.Note(beat + b, 0.8, kBass, key, 100);
      } else {
        for (int d = 0; d < 3; ++d) s.Note(beat + b + d * 0.02, 0.45, kGuitar, c.Tone(d + 1, 48), 70);
      }
    }
  });
}

// The banjo's rolling eighths over the chords.
void BanjoRoll(Score& s, double start, const std::string& chords, int velocity) {
  static const int kRoll[] = {0, 2, 4, 3, 1, 4, 2, 5};
  ForEachChord(start, 4, chords, [&](double beat, double span, const Chord& c) {
    for (int e = 0; e < static_cast<int>(span * 2 + 0.01); ++e)
      s.Note(beat + e * 0.5, 0.45, kBanjo, c.Tone(kRoll[e % 8], 55), velocity - (e % 2) * 12);
  });
}

void TitleDrums(Score& s, double start, int bars, bool crash) {
  for (int b = 0; b < bars; ++b) {
    const double bar = start + b * 4;
    for (int beat = 0; beat < 4; ++beat) {
      s.Note(bar + beat, 0.2, gm::kDrums, beat % 2 == 0 ? 36 : 38, beat % 2 == 0 ? 90 : 55);
      s.Note(bar + beat, 0.1, gm::kDrums, 42, 50);
      s.Note(bar + beat + 0.5, 0.1, gm::kDrums, 42, 32);
    }
  }
  if (crash) s.Note(start, 1, gm::kDrums, 49, 60);
}

Score TitleScore() {
  Score s;
  s.bpm = 132;
  s.lengthBeats = 128;
  s.channels = {{kFiddle, gm::kFiddle, 100, 50, 40},
                {kBanjo, gm::kBanjo, 120, 80, 30},
                {kGuitar, gm::kSteelGuitar, 90, 40, 35},
                {kBass, gm::kAcousticBass, 72, 64, 10},
                {kAccordion, gm::kAccordion, 107, 70, 45},
                {kWhistle, gm::kWhistle, 75, 60, 50},
                {gm::kDrums, 0, 100, 64, 25}};
  // A: fiddle tune with the band.
  s.Melody(0, kFiddle, kTitleA, 100, 0.92);
  TitleBackbeat(s, 0, kTitleChordsA);
  TitleDrums(s, 0, 8, true);
  // B: the banjo takes the tune.
  s.Melody(32, kBanjo, kTitleB, 105, 0.8);
  TitleBackbeat(s, 32, kTitleChordsB);
  TitleDrums(s, 32, 8, false);
  // A again: fiddle with banjo rolls and a whistle an octave up.
  s.Melody(64, kFiddle, kTitleA, 100, 0.92);
  s.Melody(64, kWhistle, kTitleA, 60, 0.9, 12);
  BanjoRoll(s, 64, kTitleChordsA, 70);
  TitleBackbeat(s, 64, kTitleChordsA);
  TitleDrums(s, 64, 8, true);
  // C: the accordion sings over a lighter band, then leads back to the top.
  s.Melody(96, kAccordion, kTitleC, 95, 0.95);
  BanjoRoll(s, 96, kTitleChordsC, 55);
  TitleBackbeat(s, 96, kTitleChordsC);
  TitleDrums(s, 96, 7, false);
  // The last bar: a snare fill that runs back into the top of the tune.
  for (int beat = 0; beat < 2; ++beat) {
    s.Note(124 + beat, 0.2, gm::kDrums, beat == 0 ? 36 : 38, 90);
    s.Note(124 + beat, 0.1, gm::kDrums, 42, 45);
  }
  static const int kFill[] = {38, 38, 38, 38, 48, 47, 45, 43};  // snare, then the toms down
  for (int k = 0; k < 8; ++k) s.Note(126 + k * 0.25, 0.2, gm::kDrums, kFill[k], 50 + k * 7);
  return s;
}

// --- Highscore: a jaunty musette waltz in F, 144 beats a minute. -----------

constexpr int kClarinet = 0, kFlute = 1, kSqueezebox = 2, kPizz = 3, kTuba = 4, kGlock = 5;

const char* const kWaltzA =
    "A4:1 C5:1 F5:1 E5:2 D5:1 C5:1 Bb4:1 G4:1 A4:3 "
    "A4:1 C5:1 F5:1 F5:1 D5:1 Bb4:1 G4:1 Bb4:1 E5:1 F5:2 r:1";
const char* const kWaltzChordsA = "F | C7 | C7 | F | F | Bb | C7 | F";

const char* const kWaltzB =
    "D5:1.5 C5:0.5 Bb4:1 A4:1 C5:1 F5:1 G5:1.5 F5:0.5 E5:1 F5:2 C5:1 "
    "D5:1 F5:1 Bb5:1 A5:1.5 G5:0.5 F5:1 B4:1 D5:1 F5:1 E5:2 C5:1";
const char* const kWaltzChordsB = "Bb | F | C7 | F | Bb | F | G7 | C7";

const char* const kWaltzC =
    "F5:1 E5:1 D5:1 C#5:2 E5:1 A5:1 F5:1 D5:1 D5:3 "
    "Bb4:1 D5:1 G5:1 C5:1 E5:1 G5:1 A5:1.5 G5:0.5 F5:1 E5:1 D5:1 C5:1";
const char* const kWaltzChordsC = "Dm | A7 | Dm | Dm | Gm | C7 | F | C7";

// Oom-pah-pah: tuba on one, pizzicato chords on two and three.
void WaltzBand(Score& s, double start, const std::string& chords, int velocity) {
  ForEachChord(start, 3, chords, [&](double beat, double, const Chord& c) {
    const int bar = static_cast<int>(beat / 3);
    s.Note(beat, 0.9, kTuba, bar % 2 ? c.Tone(2, 36) - 12 : c.Tone(0, 36), velocity + 10);
    for (int b = 1; b < 3; ++b)
      for (int d = 0; d < 3; ++d) s.Note(beat + b, 0.4, kPizz, c.Tone(d + 1, 48), velocity - 10);
  });
}

Score HighscoreScore() {
  Score s;
  s.bpm = 144;
  s.lengthBeats = 144;  // 48 bars of three
  s.channels = {{kClarinet, gm::kClarinet, 100, 54, 45},
                {kFlute, gm::kFlute, 95, 74, 50},
                {kSqueezebox, gm::kAccordion, 127, 64, 45},
                {kPizz, gm::kPizzicato, 90, 44, 40},
                {kTuba, gm::kTuba, 80, 64, 20},
                {kGlock, gm::kGlockenspiel, 100, 84, 50}};
  double at = 0;
  auto section = [&](const char* tune, const char* chords, int lead, int second, int vel) {
    s.Melody(at, lead, tune, vel, 0.9);
    if (second >= 0) s.Melody(at, second, tune, vel - 20, 0.5, 12);
    WaltzBand(s, at, chords, 80);
    at += 24;
  };
  section(kWaltzA, kWaltzChordsA, kClarinet, -1, 95);
  section(kWaltzB, kWaltzChordsB, kFlute, kGlock, 95);
  section(kWaltzA, kWaltzChordsA, kSqueezebox, -1, 95);
  section(kWaltzC, kWaltzChordsC, kClarinet, -1, 95);
  section(kWaltzB, kWaltzChordsB, kSqueezebox, kGlock, 95);
  section(kWaltzA, kWaltzChordsA, kFlute, kClarinet, 100);
  return s;
}

// Renders a jingle and folds it to mono for an effect.
bool Jingle(const Studio& studio, const Score& score, double tail, Sound* out, std::string* error) {
  Sound stereo;
  if (!studio.Render(score, tail, &stereo, error)) return false;
  *out = ToMono(stereo);
  FadeEdges(*out, 0, 0.15);
  return true;
}

}  // namespace

bool MakeTitleMusic(const Studio& studio, Sound* out, std::string* error) {
  return studio.RenderLoop(TitleScore(), out, error);
}

bool MakeHighscoreMusic(const Studio& studio, Sound* out, std::string* error) {
  return studio.RenderLoop(HighscoreScore(), out, error);
}

bool MakeGetReady(const Studio& studio, Sound* out, std::string* error) {
  // A bugle call: "ta-ta-ta-taaa", with a snare roll under it.
  Score s;
  s.bpm = 150;
  s.lengthBeats = 4;
  s.channels = {{0, gm::kTrumpet, 110, 64, 40}, {1, gm::kTrumpet, 90, 64, 40}, {gm::kDrums, 0, 90, 64, 30}};
  s.Melody(0, 0, "G4:0.33 G4:0.33 G4:0.34 C5:0.5 E5:0.5 G5:1.5", 110, 0.85);
  s.Melody(0, 1, "E4:0.33 E4:0.33 E4:0.34 G4:0.5 C5:0.5 E5:1.5", 85, 0.85);
  for (int k = 0; k < 12; ++k) s.Note(k * 0.167, 0.1, gm::kDrums, 38, 40 + k * 4);
  s.Note(2.0, 1, gm::kDrums, 49, 90);
  s.Note(2.0, 0.5, gm::kDrums, 36, 100);
  return Jingle(studio, s, 0.6, out, error);
}

bool MakeFiftyPoints(const Studio& studio, Sound* out, std::string* error) {
  // A quick bright run up to a shining chord.
  Score s;
  s.bpm = 150;
  s.lengthBeats = 2;
  s.channels = {{0, gm::kXylophone, 110, 64, 40}, {1, gm::kGlockenspiel, 100, 64, 50}};
  s.Melody(0, 0, "C6:0.2 E6:0.2 G6:0.2 C7:0.8", 110, 0.9);
  s.Melody(0.6, 1, "C7:1", 100);
  s.Note(0.6, 1, 1, 76 + 12, 90);
  s.Note(0.6, 1, 1, 79 + 12, 85);
  return Jingle(studio, s, 0.5, out, error);
}

bool MakeGameOver(const Studio& studio, Sound* out, std::string* error) {
  // The sad trombone: three falling notes and a long wobbling last one.
  Score s;
  s.bpm = 100;
  s.lengthBeats = 4.6;
  s.channels = {{0, gm::kTrombone, 115, 64, 35}, {1, gm::kTuba, 80, 64, 25}};
  s.Melody(0, 0, "Bb3:0.8 A3:0.8 Ab3:0.8 G3:2.2", 110, 0.92);
  s.Melody(0, 1, "Bb2:0.8 A2:0.8 Ab2:0.8 G2:2.2", 90, 0.92);
  // Wobble on the last note with the pitch wheel.
  for (int k = 0; k <= 36; ++k) {
    const double beat = 2.4 + k * 0.05;
    const int bend = 8192 + static_cast<int>(900 * std::sin(2 * kPi * k / 6.0) * std::min(1.0, k / 8.0));
    s.controls.push_back({beat, 0, kPitchBend, bend});
  }
  s.controls.push_back({4.5, 0, kPitchBend, 8192});
  return Jingle(studio, s, 0.6, out, error);
}

bool MakeMagicBalloons(const Studio& studio, Sound* out, std::string* error) {
  // A twinkling run up the celesta with a glockenspiel sparkle on top.
  Score s;
  s.bpm = 120;
  s.lengthBeats = 3;
  s.channels = {{0, gm::kCelesta, 110, 64, 70}, {1, gm::kGlockenspiel, 85, 64, 80}, {2, gm::kVibraphone, 80, 64, 70}};
  static const int kRun[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26, 28};
  for (int k = 0; k < 13; ++k) s.Note(k * 0.12, 0.6, 0, 72 + kRun[k], 70 + k * 3);
  for (int k = 0; k < 6; ++k) s.Note(1.5 + k * 0.09, 0.5, 1, 96 - (k % 2) * 5 + k, 70);
  for (int d : {0, 4, 7, 11}) s.Note(1.5, 1.5, 2, 72 + d, 75);
  return Jingle(studio, s, 0.8, out, error);
}
