// Platform hot paths: presenting a frame and mixing playing sounds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace {

// Convert, scale and present one frame on the headless display.
void BM_PresentFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  PlatformInit();
  WindowCreate("TALMIREX", nullptr);
  DisplayOpen();
  for (auto _ : state) {
    SurfaceBlt(DisplayBackBuffer(), nullptr, nullptr, nullptr, BLT_COLORFILL, 0x5555);
    benchmark::DoNotOptimize(DisplayFlip());
  }
  PlatformShutdown();
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMicrosecond);

// Mixing 16 playing buffers: one second of sound per iteration, so the time
// per iteration divided by one second is the share of one core.
void BM_Mix16Buffers(benchmark::State& state) {
  SoundDeviceOpen(true);
  std::vector<SoundBuffer*> buffers;
  for (int i = 0; i < 16; ++i) {
    PcmFormat f;
    f.channels = uint16_t(1 + i % 2);
    f.samplesPerSec = i % 3 ? 44100 : 22050;
    f.bitsPerSample = 16;
    f.blockAlign = uint16_t(f.channels * 2);
    f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
    SoundBuffer* b = SoundBufferCreate(f, 300000);
    void *p1, *p2;
    uint32_t n1, n2;
    SoundBufferLock(b, 0, 300000, &p1, &n1, &p2, &n2);
    auto* s = static_cast<int16_t*>(p1);
    for (uint32_t k = 0; k < n1 / 2; ++k) s[k] = int16_t(3000 * std::sin(k * 0.05 * (i + 1)));
    SoundBufferUnlock(b, p1, n1, p2, n2);
    SoundBufferSetVolume(b, -300 * (i % 4));
    SoundBufferSetPan(b, (i - 8) * 1000);
    SoundBufferPlay(b, true);
    buffers.push_back(b);
  }
  std::vector<int16_t> out(1024 * 2);
  for (auto _ : state) {
    for (int chunk = 0; chunk < 44100 / 1024 + 1; ++chunk) SoundDeviceMix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  for (SoundBuffer* b : buffers) SoundBufferRelease(b);
  SoundDeviceClose();
}
BENCHMARK(BM_Mix16Buffers)->Unit(benchmark::kMillisecond);

}  // namespace
