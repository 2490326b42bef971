// Measures of the game's sounds as a player hears them: each entry of
// data.dat decoded by the game's own decoder, and shots with their hit sounds
// played through the game's own players and mixer.
//
// Loudness is the momentary loudness of ITU-R BS.1770 (K-weighted, 400 ms
// windows), its loudest window, for the sound as the game plays it: a mono
// effect centred, so on both speakers. The small speaker is the same through
// a 200 Hz high-pass (fourth-order Butterworth), what a laptop leaves of the
// bass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Pcm {
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved, 44.1 kHz
  size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

struct SoundFigures {
  int channels = 0;
  double seconds = 0;
  double peakDb = -240;        // the highest sample, dBFS
  int fullScale = 0;           // samples at 32767 or -32768
  double loudness = -240;      // momentary loudness, loudest window, LUFS
  double smallSpeaker = -240;  // the same through the 200 Hz high-pass
  // Loops: the step from the last frame to the first over the 99.9th
  // percentile of all steps (below 1: the join is no click). -1 otherwise.
  double seam = -1;
  // Places where the sound stops into silence without a fade of about 10 ms
  // or more (its end included; a loop's join is the seam's business).
  int cuts = 0;
  double firstCutMs = -1;
  // The fastest onset out of near silence: ms from 40 dB under its peak to
  // 6 dB under it, and where it is.
  double attackMs = -1;
  double attackAtMs = -1;
};

struct MixFigures {
  double sumPeakDb = -240;     // the plain sum's highest sample, dBFS
  int sumOverFullScale = 0;    // samples of the plain sum beyond 16 bits
  double outputPeakDb = -240;  // what the mixer lets out
  int atRails = 0;             // output samples at 32767 or -32768
  // How far the mixer's distortion lies under the output, in dB: what is
  // left when the plain sum, turned up or down by its best single gain in
  // every 256-frame (5.8 ms) Hann window at half overlap, is taken from the
  // output. A limiter's slow gain is no distortion; cutting at the rails is.
  double distortionDb = 0;
  // The same for a mixer that cuts the sum at 16 bits, as the game's did.
  double cutDistortionDb = 0;
  // The same against the plain sum itself, gain changes counted in.
  double differenceDb = 0;
};

// The sounds the goals speak of.
constexpr char kShotEntry[] = "sfx_shotgun_blast.mp3";
constexpr char kNearChickenEntry[] = "sfx_chicken_shot_CLOSE.mp3";
constexpr char kStoneEntry[] = "sfx_stone_shot.mp3";
constexpr char kBigChickenPopsUpEntry[] = "sfx_big_chicken_pops_up.mp3";
// What a hit plays on the same sample as the shot (the house rings the bell
// on some of its hits).
std::vector<std::vector<std::string>> HitSounds();
// The effects that must carry on a small speaker: the shot and the loud hits,
// each within a few decibels of the others.
std::vector<std::string> MainEffects();
// The sounds that must start softly (the frog's croaks and chirp).
std::vector<std::string> SoftStartSounds();

// The entry names of a data.dat in archive order, read by the format; empty
// when the file cannot be read.
std::vector<std::string> ArchiveEntryNames(const std::string& path);
// Opens the archive at `path` the way the game does (the program's folder is
// the file's folder) and the sound device without an audio stream.
bool SoundReportOpen(const std::string& path);
void SoundReportClose();
// Decodes an entry of the opened archive with the game's decoder.
bool DecodeEntry(const std::string& name, Pcm* out);

SoundFigures MeasureSound(const Pcm& pcm, bool loop);
// Momentary loudness (loudest window) of a stereo or mono signal, the mono
// one as heard centred; with highPass through the 200 Hz high-pass.
double MomentaryLoudness(const Pcm& pcm, bool highPass);

// Starts every entry on the same sample through the game's players (centre
// pan, full volume) and mixes `seconds` of them; `copies` plays each that many
// times at once (clones, as the big chicken's instances are).
MixFigures MixThroughGame(const std::vector<std::string>& entries, double seconds, int copies = 1);
// One sound alone through the mixer: the largest change of any sample, in
// 16-bit steps (0: the mixer passed it unchanged).
int ChangeAlone(const std::string& entry);

// Everything the report shows.
struct SoundReport {
  std::vector<std::string> names;  // in archive order
  std::vector<bool> loops;
  std::vector<SoundFigures> sounds;
  std::vector<int> alone;        // ChangeAlone of each
  std::vector<MixFigures> hits;  // the shot with each of HitSounds()
  MixFigures bigChickens;        // seven big chickens popping up at once
};
// Measures every sound of the data.dat at `dataDat`. False when the file
// cannot be read or an entry cannot be decoded.
bool BuildSoundReport(const std::string& dataDat, SoundReport* r);

struct Goal {
  std::string what;
  bool met = false;
  std::string figure;  // what was measured, or the sounds that fail
};
// The goals the sounds and the mixer are held to.
std::vector<Goal> SoundGoals(const SoundReport& r);
std::string FormatSoundReport(const SoundReport& r, const std::vector<Goal>& goals);
