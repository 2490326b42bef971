// Sound: MP3 decoding against real time, mixing 16 playing players, and the
// time the game's sounds take to load from the committed data.dat.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/modules.h"
#include "audio/mp3_decoder.h"
#include "audio/sound_archive.h"
#include "audio/sound_catalogue.h"
#include "audio/sound_player.h"
#include "platform/files.h"

namespace {

const std::string kResources = std::string(TALMIREX_SOURCE_DIR) + "/resources/";

// The entry names of data.dat, in archive order (read here, by the format).
std::vector<std::string> ArchiveNames() {
  std::ifstream in(kResources + "data.dat", std::ios::binary);
  std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> names;
  if (d.size() < 2) return names;
  size_t p = 2;
  int count = std::atoi(d.substr(0, 2).c_str());
  for (int i = 0; i < count && p < d.size(); ++i) {
    int a = d[p++] - '0';
    int n = std::atoi(d.substr(p, size_t(a)).c_str());
    p += size_t(a);
    names.push_back(d.substr(p, size_t(n)));
    p += size_t(n);
    int b = d[p++] - '0';
    long s = std::atol(d.substr(p, size_t(b)).c_str());
    p += size_t(b) + size_t(s);
  }
  return names;
}

bool OpenGameArchive() {
  ProgramFolderOverride(kResources);
  return SoundArchiveOpen() == 1;
}

// Decoding a whole MP3 frame by frame; "x_realtime" is seconds of sound
// decoded per second of one core.
void DecodeFile(benchmark::State& state, const char* entry) {
  if (!OpenGameArchive() || !SoundArchiveFind(entry)) {
    state.SkipWithError("data.dat or its entry is missing");
    return;
  }
  std::string path = SoundArchiveFind(entry);
  double seconds = 0;
  for (auto _ : state) {
    Mp3Source s;
    Mp3SourceOpen(&s, path.c_str());
    while (Mp3SourceDecodeFrame(&s)) {
    }
    if (s.pcm) seconds += double(s.size) / s.bytesPerSecond;
  }
  state.counters["x_realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
  SoundArchiveRelease();
}
void BM_Mp3DecodeMusic(benchmark::State& state) { DecodeFile(state, kTitleMusicEntry); }
void BM_Mp3DecodeEffect(benchmark::State& state) { DecodeFile(state, kGameOverEntry); }
BENCHMARK(BM_Mp3DecodeMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mp3DecodeEffect)->Unit(benchmark::kMillisecond);

// Sixteen players of the game's sounds playing at once (music and loops
// streaming, effects looping), mixed one second per iteration; "core_share"
// is the processor time per second of sound (shown as a time: 3ms means
// 0.3 % of one core). With the argument 1 every player is at full volume and
// centred, so the sum stays far over full scale and the limiter works on
// every chunk; with 0 the volumes and pans spread as before and it works now
// and then.
void BM_Mix16Players(benchmark::State& state) {
  if (!OpenGameArchive()) {
    state.SkipWithError("data.dat is missing");
    return;
  }
  SoundDeviceOpen(true);
  SoundDeviceCreate();
  std::vector<std::string> names = ArchiveNames();
  std::vector<SoundPlayer> players(16);
  for (size_t i = 0; i < players.size() && i < names.size(); ++i) {
    SoundPlayerOpen(&players[i], SoundArchiveFind(names[i].c_str()));
    if (state.range(0) == 0) {
      SoundPlayerSetPan(&players[i], int(i) * 1000 - 8000);
      SoundPlayerSetVolume(&players[i], -200 * int(i % 4));
    }
    SoundPlayerPlay(&players[i], 1);
  }
  std::vector<int16_t> out(1024 * 2);
  double seconds = 0;
  for (auto _ : state) {
    for (int chunk = 0; chunk < 44100 / 1024 + 1; ++chunk) SoundDeviceMix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
    seconds += (44100 / 1024 + 1) * 1024 / 44100.0;
  }
  state.counters["core_share"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (SoundPlayer& p : players) SoundPlayerClose(&p);
  SoundDeviceRelease();
  SoundArchiveRelease();
}
BENCHMARK(BM_Mix16Players)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Start-up's part of the sounds: extracting data.dat ("data_dat_bytes" is
// its size).
void BM_SoundArchiveOpen(benchmark::State& state) {
  std::ifstream in(kResources + "data.dat", std::ios::binary | std::ios::ate);
  double size = double(in.tellg());
  for (auto _ : state) {
    if (!OpenGameArchive()) {
      state.SkipWithError("data.dat is missing");
      return;
    }
    SoundArchiveRelease();
  }
  state.counters["data_dat_bytes"] = size;
}
BENCHMARK(BM_SoundArchiveOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up's players (bird ambience and highscore music), then the loading
// step of all other sounds, each on its own.
void LoadSounds(benchmark::State& state, bool startup) {
  if (!OpenGameArchive()) {
    state.SkipWithError("data.dat is missing");
    return;
  }
  SoundDeviceOpen(true);
  SoundDeviceCreate();
  for (auto _ : state) {
    if (startup)
      LoadStartupSounds();
    else
      LoadAllSounds();
    state.PauseTiming();
    ReleaseAllSounds();
    state.ResumeTiming();
  }
  SoundDeviceRelease();
  SoundArchiveRelease();
}
void BM_LoadStartupSounds(benchmark::State& state) { LoadSounds(state, true); }
void BM_LoadAllSounds(benchmark::State& state) { LoadSounds(state, false); }
BENCHMARK(BM_LoadStartupSounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllSounds)->Unit(benchmark::kMillisecond);

// Every entry of data.dat opened as a player, as start-up and loading do once
// every module loads its sounds (the hiding chicken's second copy aside).
void BM_OpenEverySound(benchmark::State& state) {
  if (!OpenGameArchive()) {
    state.SkipWithError("data.dat is missing");
    return;
  }
  SoundDeviceOpen(true);
  SoundDeviceCreate();
  std::vector<std::string> names = ArchiveNames();
  for (auto _ : state) {
    std::vector<SoundPlayer> players(names.size());
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] != kTitleMusicEntry) SoundPlayerOpen(&players[i], SoundArchiveFind(names[i].c_str()));
    state.PauseTiming();
    players.clear();
    state.ResumeTiming();
  }
  state.counters["sounds"] = double(names.size());
  SoundDeviceRelease();
  SoundArchiveRelease();
}
BENCHMARK(BM_OpenEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
