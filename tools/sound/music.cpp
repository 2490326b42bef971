/*
 * Turns a score written in beats into stereo samples by driving a FluidSynth synthesiser block by
 * block. Text helpers turn note names, chord names and melody strings into MIDI keys and notes.
 * The two public renders work out the length in frames and hand over to RenderPasses, which
 * expands notes and controls into one sorted event list, repeated per pass. The score's length and
 * the event times are snapped to whole blocks, so both passes of a loop start on a block boundary.
 */
#include "music.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// FluidSynth works in blocks of 64 frames; events placed on block boundaries
// fall at the same place in every repetition of a loop.
constexpr size_t kBlock = 64;

// Rounds to the nearest multiple of 64: 22050 frames are 344.53 blocks, which gives 345 blocks or
// 22080 frames.
size_t SnapToBlock(double frames) { return static_cast<size_t>(std::llround(frames / kBlock)) * kBlock; }

struct Event {
  size_t frame;
  int order;  // note-offs before controls before note-ons at the same frame
  int kind;   // 0 off, 1 control, 2 on
  // a and b are key and velocity for a note, controller and value for a control.
  int channel, a, b;
};

void Quiet(int, const char*, void*) {}

}  // namespace

// Counts semitones from C and adds twelve per octave: Bb3 is 11 - 1 + 4 * 12 = 58. Text left after
// the octave number, or no octave at all, gives -1.
int KeyOf(const std::string& name) {
  if (name.size() < 2) return -1;
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int pc = kSteps[letter - 'A'];
  size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) pc += name[i++] == '#' ? 1 : -1;
  if (i >= name.size()) return -1;
  char* end = nullptr;
  const long octave = std::strtol(name.c_str() + i, &end, 10);
  if (*end != '\0') return -1;
  return static_cast<int>((octave + 1) * 12 + pc);
}

Chord ChordOf(const std::string& name) {
  Chord c;
  // KeyOf needs an octave, so a 0 is appended and the remainder by 12 drops it again: G0 is key
  // 19, root 7. The name must not be empty.
  const int key = KeyOf(name.substr(0, name[1] == '#' || name[1] == 'b' ? 2 : 1) + "0");
  c.root = ((key % 12) + 12) % 12;
  const std::string kind = name.substr(name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1);
  if (kind == "m")
    c.intervals = {0, 3, 7};
  else if (kind == "7")
    c.intervals = {0, 4, 7, 10};
  else if (kind == "m7")
    c.intervals = {0, 3, 7, 10};
  else if (kind == "maj7")
    c.intervals = {0, 4, 7, 11};
  else if (kind == "dim")
    c.intervals = {0, 3, 6};
  else
    c.intervals = {0, 4, 7};
  return c;
}

// The division rounds down so that negative degrees reach into lower octaves. For a C triad on 60,
// degree 4 is octave 1, index 1, key 76; degree -1 is octave -1, index 2, key 55.
int Chord::Tone(int degree, int octaveBase) const {
  const int n = static_cast<int>(intervals.size());
  const int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
  const int idx = degree - oct * n;
  return octaveBase + root + intervals[idx] + 12 * oct;
}

double Score::Melody(double beat, int channel, const std::string& text, int velocity, double gate, int transpose) {
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    const size_t colon = token.find(':');
    const double len = colon == std::string::npos ? 1.0 : std::atof(token.c_str() + colon + 1);
    const std::string pitch = token.substr(0, colon);
    if (pitch != "r") {
      const int key = KeyOf(pitch);
      // Notes on the beat lean in a little, the ones between lean back.
      const bool onBeat = std::fabs(beat - std::round(beat)) < 0.01;
      const int accent = onBeat ? 6 : -6;
      // An unreadable pitch adds no note, yet its length still counts, so the rest of the melody
      // stays in time. The lower bound is 1 because MIDI reads a note-on with velocity 0 as a
      // note-off.
      if (key >= 0) Note(beat, len * gate, channel, key + transpose, std::clamp(velocity + accent, 1, 127));
    }
    beat += len;
  }
  return beat;
}

bool Studio::Render(const Score& score, double tailSeconds, Sound* out, std::string* error) const {
  const double framesPerBeat = kRate * 60.0 / score.bpm;
  const size_t length = SnapToBlock(score.lengthBeats * framesPerBeat);
  return RenderPasses(score, 1, length, length + Frames(tailSeconds), out, error);
}

bool Studio::RenderLoop(const Score& score, Sound* out, std::string* error) const {
  const double framesPerBeat = kRate * 60.0 / score.bpm;
  const size_t length = SnapToBlock(score.lengthBeats * framesPerBeat);
  Sound both;
  if (!RenderPasses(score, 2, length, 2 * length, &both, error)) return false;
  out->channels = 2;
  // There are two floats per frame, so 2 * length is where the second pass begins.
  out->samples.assign(both.samples.begin() + 2 * length, both.samples.end());
  return true;
}

bool Studio::RenderPasses(const Score& score, int passes, size_t loopFrames, size_t totalFrames, Sound* out,
                          std::string* error) const {
  fluid_set_log_function(FLUID_WARN, Quiet, nullptr);
  fluid_set_log_function(FLUID_INFO, Quiet, nullptr);
  fluid_set_log_function(FLUID_DBG, Quiet, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", kRate);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_settings_setint(settings, "synth.reverb.active", 1);
  fluid_settings_setnum(settings, "synth.reverb.room-size", 0.45);
  fluid_settings_setnum(settings, "synth.reverb.damp", 0.4);
  fluid_settings_setnum(settings, "synth.reverb.width", 0.8);
  fluid_settings_setnum(settings, "synth.reverb.level", 0.5);
  fluid_settings_setnum(settings, "synth.gain", 0.3);
  fluid_settings_setint(settings, "synth.polyphony", 512);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_synth_t* synth = new_fluid_synth(settings);
  bool ok = synth != nullptr && fluid_synth_sfload(synth, soundfont_.c_str(), 1) != FLUID_FAILED;
  if (!ok) {
    *error = "cannot load the sound font " + soundfont_;
  } else {
    for (const ChannelSetup& c : score.channels) {
      if (c.channel != gm::kDrums) fluid_synth_program_change(synth, c.channel, c.program);
      fluid_synth_cc(synth, c.channel, 7, c.volume);
      fluid_synth_cc(synth, c.channel, 10, c.pan);
      fluid_synth_cc(synth, c.channel, 91, c.reverb);
      fluid_synth_cc(synth, c.channel, 93, 0);
    }
    // Derived from the snapped length rather than the tempo, so the last beat ends exactly on the
    // loop point. Four beats at 130 bpm are 81415.4 frames, snapped to 81408, which makes a beat
    // 20352 frames.
    const double framesPerBeat = static_cast<double>(loopFrames) / std::max(1e-9, score.lengthBeats);
    std::vector<Event> events;
    for (int pass = 0; pass < passes; ++pass) {
      const size_t offset = pass * loopFrames;
      for (const ScoreNote& n : score.notes) {
        const size_t on = offset + SnapToBlock(n.beat * framesPerBeat);
        // At least one block long: an off on the same frame as its own on would sort before it and
        // leave the note sounding.
        const size_t off = std::max(on + kBlock, offset + SnapToBlock((n.beat + n.length) * framesPerBeat));
        events.push_back({on, 2, 2, n.channel, n.key, n.velocity});
        events.push_back({off, 0, 0, n.channel, n.key, 0});
      }
      for (const ScoreControl& c : score.controls)
        events.push_back({offset + SnapToBlock(c.beat * framesPerBeat), 1, 1, c.channel, c.controller, c.value});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
      return x.frame != y.frame ? x.frame < y.frame : x.order < y.order;
    });

    out->channels = 2;
    out->samples.assign(totalFrames * 2, 0.0f);
    std::vector<float> left(kBlock), right(kBlock);
    size_t next = 0;
    for (size_t at = 0; at < totalFrames; at += kBlock) {
      // Events due at this block go in before it is rendered, so they take effect from its first
      // frame.
      for (; next < events.size() && events[next].frame <= at; ++next) {
        const Event& e = events[next];
        if (e.kind == 2)
          fluid_synth_noteon(synth, e.channel, e.a, e.b);
        else if (e.kind == 0)
          fluid_synth_noteoff(synth, e.channel, e.a);
        else if (e.a == kPitchBend)
          fluid_synth_pitch_bend(synth, e.channel, e.b);
        else
          fluid_synth_cc(synth, e.channel, e.a, e.b);
      }
      const size_t n = std::min(kBlock, totalFrames - at);
      fluid_synth_write_float(synth, static_cast<int>(n), left.data(), 0, 1, right.data(), 0, 1);
      for (size_t i = 0; i < n; ++i) {
        out->samples[(at + i) * 2] = left[i];
        out->samples[(at + i) * 2 + 1] = right[i];
      }
    }
  }
  // The synth uses the settings, so it has to go first.
  if (synth) delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return ok;
}
