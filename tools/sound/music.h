// Music with FluidSynth: a small score format (notes in beats), a renderer
// that plays a score through a General MIDI sound font, and helpers to write
// melodies and chords as text.
#pragma once

#include <string>
#include <vector>

#include "dsp.h"

// General MIDI programs used by the tunes and jingles (0-based).
namespace gm {
constexpr int kGlockenspiel = 9, kMusicBox = 10, kVibraphone = 11, kMarimba = 12, kXylophone = 13;
constexpr int kTubularBells = 14, kAccordion = 21, kSteelGuitar = 25, kAcousticBass = 32;
constexpr int kPizzicato = 45, kTrumpet = 56, kTrombone = 57, kTuba = 58, kBrass = 61;
constexpr int kClarinet = 71, kFlute = 73, kWhistle = 78, kBanjo = 105, kFiddle = 110;
constexpr int kCelesta = 8;
constexpr int kDrums = 9;  // the percussion channel
}  // namespace gm

struct ScoreNote {
  double beat;    // start
  double length;  // in beats
  int channel;
  int key;
  int velocity;
};

struct ScoreControl {
  double beat;
  int channel;
  int controller;  // MIDI controller number, or kPitchBend
  int value;       // 0 … 127, or 0 … 16383 for the bend
};
constexpr int kPitchBend = -1;

struct ChannelSetup {
  int channel;
  int program;
  int volume;  // controller 7
  int pan;     // controller 10, 64 = centre
  int reverb;  // controller 91
};

struct Score {
  double bpm = 120;
  double lengthBeats = 0;  // the piece's length, and the loop length of a loop
  std::vector<ChannelSetup> channels;
  std::vector<ScoreNote> notes;
  std::vector<ScoreControl> controls;

  // Adds a melody written as "D5:0.5 B4:0.5 G4:1 r:1 ..." (pitch or r for a
  // rest, then its length in beats) from a beat on; returns the beat after it.
  // gate shortens each note to that share of its length; notes on the beat
  // are played a little stronger than those between.
  double Melody(double beat, int channel, const std::string& text, int velocity, double gate = 0.9, int transpose = 0);
  void Note(double beat, double length, int channel, int key, int velocity) {
    notes.push_back({beat, length, channel, key, velocity});
  }
};

// MIDI key of a note name such as "C4", "F#5", "Bb3" (C4 = 60); -1 if invalid.
int KeyOf(const std::string& name);

// A chord from a name such as "G", "Em", "D7", "Bb", "C#m7": the root's pitch
// class (0 = C) and the intervals above it.
struct Chord {
  int root = 0;
  std::vector<int> intervals;
  int Tone(int degree, int octaveBase) const;  // degree 0,1,2,… wraps up octaves
};
Chord ChordOf(const std::string& name);

// Renders scores through FluidSynth with the given sound font. Chorus is off
// (its sweeping delay would not repeat with the loop); reverb is on.
class Studio {
 public:
  explicit Studio(std::string soundfont) : soundfont_(std::move(soundfont)) {}
  const std::string& Soundfont() const { return soundfont_; }

  // The score played once, followed by tailSeconds of ringing out. Stereo.
  bool Render(const Score& score, double tailSeconds, Sound* out, std::string* error) const;
  // A seamless loop of exactly the score's length: the score is played twice
  // and the second pass is kept, so the first pass's tails ring into its start
  // just as the end of the loop rings into its start when it repeats.
  bool RenderLoop(const Score& score, Sound* out, std::string* error) const;

 private:
  bool RenderPasses(const Score& score, int passes, size_t loopFrames, size_t totalFrames, Sound* out,
                    std::string* error) const;
  std::string soundfont_;
};
