// Sound buffers and the mixer. Every playing buffer is resampled (linear
// interpolation) to the device rate, scaled by its volume and pan and summed
// into one stereo 16-bit stream; the sum saturates instead of wrapping.
//
// The mixer runs on SDL's audio thread while the game and the sound timers
// write into buffers, so a Lock hands out a shadow copy of the ring and Unlock
// copies it in under the mixer's lock: no thread ever reads half-written data.
#include "platform/sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

struct SoundBuffer {
  PcmFormat format;
  uint32_t size = 0;  // bytes, whole blocks
  uint32_t frames = 0;
  std::vector<uint8_t> ring;    // what the mixer plays
  std::vector<uint8_t> shadow;  // what Lock hands out
  bool locked = false;
  // Mixer state, guarded by the mixer lock.
  bool playing = false;
  bool looping = false;
  double position = 0;  // in frames
  uint32_t frequency = 0;
  int volume = 0;
  int pan = 0;
  float gainLeft = 1;
  float gainRight = 1;
};

namespace {
constexpr int kDeviceRate = 44100;
constexpr int kChunkFrames = 1024;

struct Mixer {
  std::mutex mutex;
  std::vector<SoundBuffer*> buffers;
  bool open = false;
  SDL_AudioDeviceID device = 0;
  std::vector<float> sum;
} mixer;

float DecibelGain(int hundredths) {
  if (hundredths <= kVolumeMin) return 0.0f;
  if (hundredths >= 0) return 1.0f;
  return float(std::pow(10.0, hundredths / 2000.0));
}

void UpdateGains(SoundBuffer* b) {
  float v = DecibelGain(b->volume);
  // A pan to one side attenuates the other side only.
  b->gainLeft = v * (b->pan > 0 ? DecibelGain(-b->pan) : 1.0f);
  b->gainRight = v * (b->pan < 0 ? DecibelGain(b->pan) : 1.0f);
}

// One frame of a buffer as float samples (-1 … 1), left and right.
inline void FrameAt(const SoundBuffer* b, uint32_t f, float* l, float* r) {
  const uint8_t* p = b->ring.data() + size_t(f) * b->format.blockAlign;
  if (b->format.bitsPerSample == 16) {
    int16_t s0, s1;
    std::memcpy(&s0, p, 2);
    s1 = s0;
    if (b->format.channels == 2) std::memcpy(&s1, p + 2, 2);
    *l = s0 / 32768.0f;
    *r = s1 / 32768.0f;
  } else {
    *l = (int(p[0]) - 128) / 128.0f;
    *r = b->format.channels == 2 ? (int(p[1]) - 128) / 128.0f : *l;
  }
}

void MixBuffer(SoundBuffer* b, float* out, int frames) {
  double rate = b->frequency ? b->frequency : b->format.samplesPerSec;
  double step = rate / kDeviceRate;
  for (int i = 0; i < frames; ++i) {
    if (b->position >= b->frames) {
      if (!b->looping) {
        // A buffer played once stops by itself after one pass.
        b->playing = false;
        b->position = 0;
        return;
      }
      b->position = std::fmod(b->position, double(b->frames));
    }
    uint32_t f0 = uint32_t(b->position);
    uint32_t f1 = f0 + 1;
    if (f1 >= b->frames) f1 = b->looping ? 0 : f0;
    float frac = float(b->position - f0);
    float l0, r0, l1, r1;
    FrameAt(b, f0, &l0, &r0);
    FrameAt(b, f1, &l1, &r1);
    out[2 * i] += (l0 + (l1 - l0) * frac) * b->gainLeft;
    out[2 * i + 1] += (r0 + (r1 - r0) * frac) * b->gainRight;
    b->position += step;
  }
}

void MixLocked(int16_t* out, int frames) {
  if (mixer.sum.size() < size_t(frames) * 2) mixer.sum.resize(size_t(frames) * 2);
  std::fill_n(mixer.sum.begin(), size_t(frames) * 2, 0.0f);
  for (SoundBuffer* b : mixer.buffers)
    if (b->playing) MixBuffer(b, mixer.sum.data(), frames);
  for (int i = 0; i < frames * 2; ++i) {
    float v = mixer.sum[size_t(i)] * 32768.0f;
    out[i] = int16_t(std::clamp(v, -32768.0f, 32767.0f));
  }
}

void AudioCallback(void*, Uint8* stream, int len) {
  std::lock_guard<std::mutex> lock(mixer.mutex);
  MixLocked(reinterpret_cast<int16_t*>(stream), len / 4);
}
}  // namespace

bool SoundDeviceOpen(bool manual) {
  if (mixer.open) return true;
  {
    std::lock_guard<std::mutex> lock(mixer.mutex);
    mixer.sum.assign(size_t(kChunkFrames) * 2 * 4, 0.0f);
  }
  if (!manual) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kChunkFrames;
    want.callback = AudioCallback;
    mixer.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mixer.device == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(mixer.device, 0);
  }
  mixer.open = true;
  return true;
}

void SoundDeviceClose() {
  if (!mixer.open) return;
  if (mixer.device) {
    SDL_CloseAudioDevice(mixer.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer.device = 0;
  }
  mixer.open = false;
}

bool SoundDeviceIsOpen() { return mixer.open; }
int SoundDeviceRate() { return kDeviceRate; }

void SoundDeviceMix(int16_t* out, int frames) {
  std::lock_guard<std::mutex> lock(mixer.mutex);
  MixLocked(out, frames);
}

SoundBuffer* SoundBufferCreate(const PcmFormat& f, uint32_t bytes) {
  if (!mixer.open) return nullptr;
  if (f.formatTag != 1 || (f.channels != 1 && f.channels != 2) || (f.bitsPerSample != 8 && f.bitsPerSample != 16))
    return nullptr;
  if (f.samplesPerSec < 100 || f.samplesPerSec > 200000) return nullptr;
  uint32_t block = uint32_t(f.channels) * f.bitsPerSample / 8;
  if (f.blockAlign != block || bytes < block || bytes > (64u << 20)) return nullptr;
  auto* b = new SoundBuffer;
  b->format = f;
  b->frames = bytes / block;
  b->size = b->frames * block;
  uint8_t silence = f.bitsPerSample == 8 ? 128 : 0;
  b->ring.assign(b->size, silence);
  b->shadow.assign(b->size, silence);
  std::lock_guard<std::mutex> lock(mixer.mutex);
  mixer.buffers.push_back(b);
  return b;
}

void SoundBufferRelease(SoundBuffer* b) {
  if (!b) return;
  {
    std::lock_guard<std::mutex> lock(mixer.mutex);
    auto it = std::find(mixer.buffers.begin(), mixer.buffers.end(), b);
    if (it != mixer.buffers.end()) mixer.buffers.erase(it);
  }
  delete b;
}

Result SoundBufferPlay(SoundBuffer* b, bool loop) {
  if (!b) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  b->playing = true;
  b->looping = loop;
  return Result::kOk;
}

Result SoundBufferStop(SoundBuffer* b) {
  if (!b) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  b->playing = false;
  return Result::kOk;
}

Result SoundBufferGetStatus(SoundBuffer* b, uint32_t* status) {
  if (!b || !status) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  *status = (b->playing ? uint32_t(SOUND_STATUS_PLAYING) : 0u) |
            (b->playing && b->looping ? uint32_t(SOUND_STATUS_LOOPING) : 0u);
  return Result::kOk;
}

Result SoundBufferGetCurrentPosition(SoundBuffer* b, uint32_t* play, uint32_t* write) {
  if (!b) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  uint32_t p = uint32_t(b->position) % b->frames * b->format.blockAlign;
  if (play) *play = p;
  if (write) {
    // The write cursor runs about one mixing chunk ahead while playing.
    uint32_t ahead = b->playing ? uint32_t(double(kChunkFrames) * b->format.samplesPerSec / kDeviceRate) : 0;
    *write = (p + ahead * b->format.blockAlign) % b->size;
  }
  return Result::kOk;
}

Result SoundBufferSetCurrentPosition(SoundBuffer* b, uint32_t play) {
  if (!b || play >= b->size) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  b->position = play / b->format.blockAlign;
  return Result::kOk;
}

Result SoundBufferLock(SoundBuffer* b, uint32_t offset, uint32_t bytes, void** p1, uint32_t* n1, void** p2,
                       uint32_t* n2) {
  if (!b || !p1 || !n1 || offset >= b->size || bytes == 0 || bytes > b->size) return Result::kInvalidParams;
  uint32_t first = std::min(bytes, b->size - offset);
  uint32_t second = bytes - first;
  {
    std::lock_guard<std::mutex> lock(mixer.mutex);
    std::memcpy(b->shadow.data() + offset, b->ring.data() + offset, first);
    if (second) std::memcpy(b->shadow.data(), b->ring.data(), second);
    b->locked = true;
  }
  *p1 = b->shadow.data() + offset;
  *n1 = first;
  if (p2) *p2 = second ? b->shadow.data() : nullptr;
  if (n2) *n2 = second;
  return Result::kOk;
}

Result SoundBufferUnlock(SoundBuffer* b, void* p1, uint32_t n1, void* p2, uint32_t n2) {
  if (!b) return Result::kInvalidParams;
  uint8_t* base = b->shadow.data();
  auto inShadow = [&](void* p, uint32_t n) {
    auto* q = static_cast<uint8_t*>(p);
    return q >= base && n <= b->size && size_t(q - base) + n <= b->size;
  };
  if ((p1 && !inShadow(p1, n1)) || (p2 && !inShadow(p2, n2))) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  if (p1 && n1) std::memcpy(b->ring.data() + (static_cast<uint8_t*>(p1) - base), p1, n1);
  if (p2 && n2) std::memcpy(b->ring.data() + (static_cast<uint8_t*>(p2) - base), p2, n2);
  b->locked = false;
  return Result::kOk;
}

Result SoundBufferSetVolume(SoundBuffer* b, int volume) {
  if (!b || volume > kVolumeMax || volume < kVolumeMin) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  b->volume = volume;
  UpdateGains(b);
  return Result::kOk;
}

Result SoundBufferGetVolume(SoundBuffer* b, int* volume) {
  if (!b || !volume) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  *volume = b->volume;
  return Result::kOk;
}

Result SoundBufferSetPan(SoundBuffer* b, int pan) {
  if (!b || pan < kPanLeft || pan > kPanRight) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  b->pan = pan;
  UpdateGains(b);
  return Result::kOk;
}

Result SoundBufferGetPan(SoundBuffer* b, int* pan) {
  if (!b || !pan) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  *pan = b->pan;
  return Result::kOk;
}

Result SoundBufferSetFrequency(SoundBuffer* b, uint32_t hz) {
  if (!b || (hz != 0 && (hz < 100 || hz > 200000))) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  b->frequency = hz;
  return Result::kOk;
}

uint32_t SoundBufferSize(const SoundBuffer* b) { return b ? b->size : 0; }
const PcmFormat* SoundBufferFormat(const SoundBuffer* b) { return b ? &b->format : nullptr; }
