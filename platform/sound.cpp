// Sound buffers and the mixer. Every playing buffer is resampled (linear
// interpolation) to the device rate, scaled by its volume, pan and group gain
// and summed in floating point into one stereo stream. A look-ahead limiter
// turns the sum down where it would pass full scale, then the output gain (the
// player's master volume and mute) scales it and it becomes 16-bit.
//
// The limiter sees the future without delaying the sound: the buffers hold
// what they will play, so after mixing a chunk the mixer mixes the next
// kLookAhead frames once more into scratch (without advancing anything) and
// plans the gain with them. The gain is the smallest need in a window that
// reaches kLookAhead frames ahead and kHoldFrames back, recovers with an
// exponential release, and is smoothed by two moving averages that together
// span kLookAhead + 1 frames, so it has reached every peak's need when the peak
// comes and never steps. A sound started between two chunks was not in that
// look-ahead: the smoothing's history is then lowered to what the new frames
// need, so the guarantee holds from the chunk's first frame. Below the ceiling
// the gain is exactly 1 (the arithmetic is in whole numbers) and the stream is
// bit for bit what the plain sum gives.
//
// Volume, pan, group and output gains glide to a new value over
// kSoundRampFrames frames instead of stepping; a buffer that starts takes its
// gains at once, also those set after the start before it was first mixed.
//
// The mixer runs on SDL's audio thread while the game and the sound timers
// write into buffers, so a Lock on a playing buffer hands out a shadow copy of
// the ring and Unlock copies it in under the mixer's lock: no thread ever
// reads half-written data. A stopped buffer is not read by the mixer, so a
// Lock on it hands out the ring itself.
//
// A ring costs memory only where it has been written: its pages are taken
// from the system when first written, and the rest reads as silence. A
// short effect in a 300000-byte ring holds little more than the effect.
#include "platform/sound.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/debug.h"
#include "platform/host.h"

namespace {
// Zeroed bytes whose pages are taken only when first written (reading an
// untouched page costs nothing). Zero is the silence of 16-bit PCM.
class LazyBytes {
 public:
  LazyBytes() = default;
  LazyBytes(const LazyBytes&) = delete;
  LazyBytes& operator=(const LazyBytes&) = delete;
  ~LazyBytes() { Release(); }
  bool Allocate(size_t n) {
    Release();
    void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return false;
    data_ = static_cast<uint8_t*>(p);
    size_ = n;
    return true;
  }
  uint8_t* data() const { return data_; }

 private:
  void Release() {
    if (data_) munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
  }
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// What the mixer changes while a buffer plays: copied to look ahead.
struct Voice {
  bool playing = false;
  bool heard = false;   // mixed since it was started
  double position = 0;  // in frames
  double played = 0;    // frames since the position was set, every pass counted
  float gainLeft = 1;   // as applied now
  float gainRight = 1;
  float stepLeft = 0;  // per frame while gliding
  float stepRight = 0;
  int rampFrames = 0;  // frames left of the glide
};
}  // namespace

struct SoundBuffer {
  PcmFormat format;
  uint32_t size = 0;  // bytes, whole blocks
  uint32_t frames = 0;
  LazyBytes ring;                 // what the mixer plays
  LazyBytes shadow;               // what Lock hands out while the buffer plays
  uint8_t* lockedBase = nullptr;  // the ring or the shadow while locked
  // Mixer state, guarded by the mixer lock.
  bool looping = false;
  uint32_t frequency = 0;
  int volume = 0;
  int pan = 0;
  int group = SOUND_GROUP_EFFECTS;
  float targetLeft = 1;  // the gains the voice glides to
  float targetRight = 1;
  // A stream's writer says how far it has written: the voice never plays
  // further (it waits, silent, where it is).
  uint64_t playLimit = kSoundNoPlayLimit;
  Voice voice;
};

namespace {
constexpr int kDeviceRate = 44100;
constexpr int kChunkFrames = 1024;  // SDL's block, and the most mixed in one go

// The limiter.
constexpr int kSmoothFrames1 = 331;  // the two moving averages of the gain
constexpr int kSmoothFrames2 = 331;
constexpr int kLookAhead = kSmoothFrames1 + kSmoothFrames2;  // 15 ms: how long the gain takes to fall
constexpr int kHoldFrames = 441;                             // 10 ms: held before it recovers
constexpr double kReleaseSeconds = 0.15;                     // time constant of the recovery
constexpr float kCeiling = 0.98855309f;                      // -0.1 dBFS: nothing louder leaves the mixer
constexpr int32_t kUnity = 1 << 30;                          // gain 1 in the limiter's whole numbers

struct Limiter {
  // Needs of the last kHoldFrames frames played, oldest first.
  std::vector<int32_t> pastNeed;
  // Planned gains (before smoothing) of the last kLookAhead frames played.
  std::vector<int32_t> pastPlan;
  int64_t release = 0;  // per frame, in kUnity
  // Scratch for one chunk.
  std::vector<int32_t> need;    // kHoldFrames past + the chunk + kLookAhead ahead
  std::vector<int32_t> plan;    // kLookAhead past + the chunk
  std::vector<int32_t> first;   // first average: kSmoothFrames2 past + the chunk
  std::vector<int32_t> gain;    // the chunk
  std::vector<int32_t> window;  // indices of the running minimum
};

struct Mixer {
  std::mutex mutex;
  std::vector<SoundBuffer*> buffers;
  bool open = false;
  SDL_AudioDeviceID device = 0;
  std::vector<float> sum;  // the chunk and the look-ahead, stereo
  Limiter limiter;
  float groupGain[SOUND_GROUP_COUNT] = {1, 1};
  // The output gain after the limiter, gliding like a voice's.
  float outputGain = 1;
  float outputTarget = 1;
  float outputStep = 0;
  int outputRamp = 0;
} mixer;

float DecibelGain(int hundredths) {
  if (hundredths <= kVolumeMin) return 0.0f;
  if (hundredths >= 0) return 1.0f;
  return float(std::pow(10.0, hundredths / 2000.0));
}

// A new target: a voice that is being heard glides to it; one that is silent
// or only just started (a volume set right after the start) takes it at once.
void SetTargets(SoundBuffer* b) {
  float v = DecibelGain(b->volume) * mixer.groupGain[b->group];
  // A pan to one side attenuates the other side only.
  b->targetLeft = v * (b->pan > 0 ? DecibelGain(-b->pan) : 1.0f);
  b->targetRight = v * (b->pan < 0 ? DecibelGain(b->pan) : 1.0f);
  Voice& s = b->voice;
  if (!s.playing || !s.heard) {
    s.gainLeft = b->targetLeft;
    s.gainRight = b->targetRight;
    s.rampFrames = 0;
    return;
  }
  s.rampFrames = kSoundRampFrames;
  s.stepLeft = (b->targetLeft - s.gainLeft) / kSoundRampFrames;
  s.stepRight = (b->targetRight - s.gainRight) / kSoundRampFrames;
}

inline float Sample16(const uint8_t* p) {
  int16_t s;
  std::memcpy(&s, p, 2);
  return s / 32768.0f;
}

// One frame of a buffer as float samples (-1 … 1), left and right.
inline void FrameAt(const SoundBuffer* b, uint32_t f, float* l, float* r) {
  const uint8_t* p = b->ring.data() + size_t(f) * b->format.blockAlign;
  if (b->format.bitsPerSample == 16) {
    *l = Sample16(p);
    *r = b->format.channels == 2 ? Sample16(p + 2) : *l;
  } else {
    *l = (int(p[0]) - 128) / 128.0f;
    *r = b->format.channels == 2 ? (int(p[1]) - 128) / 128.0f : *l;
  }
}

// One frame's gains; a glide moves on by a frame and ends on the target.
inline void NextGains(const SoundBuffer* b, Voice& v) {
  if (v.rampFrames == 0) return;
  if (--v.rampFrames == 0) {
    v.gainLeft = b->targetLeft;
    v.gainRight = b->targetRight;
  } else {
    v.gainLeft += v.stepLeft;
    v.gainRight += v.stepRight;
  }
}

// 16-bit PCM at the device rate: whole frames, no interpolation.
template <int kChannels, bool kGliding>
void MixRun(const SoundBuffer* b, Voice& v, uint32_t pos, float* out, int n) {
  const uint8_t* p = b->ring.data() + size_t(pos) * kChannels * 2;
  for (int i = 0; i < n; ++i, p += kChannels * 2) {
    const float l = Sample16(p);
    const float r = kChannels == 2 ? Sample16(p + 2) : l;
    out[2 * i] += l * v.gainLeft;
    out[2 * i + 1] += r * v.gainRight;
    if (kGliding) NextGains(b, v);
  }
}

// Frames the voice may still play before it reaches what was written.
inline uint64_t Allowed(const SoundBuffer* b, const Voice& v) {
  if (b->playLimit == kSoundNoPlayLimit) return kSoundNoPlayLimit;
  const uint64_t played = uint64_t(v.played);
  return b->playLimit > played ? b->playLimit - played : 0;
}

template <int kChannels>
void MixWhole(const SoundBuffer* b, Voice& v, float* out, int frames) {
  int i = 0;
  while (i < frames) {
    uint32_t pos = uint32_t(v.position);
    if (pos >= b->frames) {
      if (!b->looping) {
        // A buffer played once stops by itself after one pass.
        v.playing = false;
        v.position = 0;
        return;
      }
      pos = 0;
    }
    int n = int(std::min<uint32_t>(uint32_t(frames - i), b->frames - pos));
    // Nothing written there yet: the voice waits.
    n = int(std::min<uint64_t>(uint64_t(n), Allowed(b, v)));
    if (n == 0) return;
    if (v.rampFrames > 0) {
      n = std::min(n, v.rampFrames);
      MixRun<kChannels, true>(b, v, pos, out + 2 * i, n);
    } else {
      MixRun<kChannels, false>(b, v, pos, out + 2 * i, n);
    }
    v.position = double(pos + uint32_t(n));
    v.played += n;
    i += n;
  }
}

// Any other format or rate: linear interpolation between frames.
void MixResampled(const SoundBuffer* b, Voice& v, float* out, int frames) {
  double rate = b->frequency ? b->frequency : b->format.samplesPerSec;
  double step = rate / kDeviceRate;
  for (int i = 0; i < frames; ++i) {
    if (v.position >= b->frames) {
      if (!b->looping) {
        v.playing = false;
        v.position = 0;
        return;
      }
      v.position = std::fmod(v.position, double(b->frames));
    }
    // Both frames it reads between must have been written.
    if (Allowed(b, v) < 2) return;
    uint32_t f0 = uint32_t(v.position);
    uint32_t f1 = f0 + 1;
    if (f1 >= b->frames) f1 = b->looping ? 0 : f0;
    float frac = float(v.position - f0);
    float l0, r0, l1, r1;
    FrameAt(b, f0, &l0, &r0);
    FrameAt(b, f1, &l1, &r1);
    out[2 * i] += (l0 + (l1 - l0) * frac) * v.gainLeft;
    out[2 * i + 1] += (r0 + (r1 - r0) * frac) * v.gainRight;
    NextGains(b, v);
    v.position += step;
    v.played += step;
  }
}

void MixVoice(const SoundBuffer* b, Voice& v, float* out, int frames) {
  const uint32_t rate = b->frequency ? b->frequency : b->format.samplesPerSec;
  const bool whole =
      b->format.bitsPerSample == 16 && rate == uint32_t(kDeviceRate) && v.position == std::floor(v.position);
  if (!whole)
    MixResampled(b, v, out, frames);
  else if (b->format.channels == 2)
    MixWhole<2>(b, v, out, frames);
  else
    MixWhole<1>(b, v, out, frames);
}

// What the frame at this peak level needs as gain, in kUnity.
inline int32_t Need(float peak) {
  if (peak <= kCeiling) return kUnity;
  return int32_t(double(kCeiling) / peak * kUnity);  // truncated: never above the need
}

// Plans the gains of `frames` frames from the sum of those frames and the
// kLookAhead frames after them (mixer.sum); fills limiter.gain.
void PlanGains(int frames) {
  Limiter& m = mixer.limiter;
  const float* sum = mixer.sum.data();
  const int ahead = frames + kLookAhead;
  // Needs: the held past, then the chunk and the look-ahead.
  std::copy(m.pastNeed.begin(), m.pastNeed.end(), m.need.begin());
  bool quiet = true;
  for (int i = 0; i < ahead; ++i) {
    const int32_t n = Need(std::max(std::fabs(sum[2 * i]), std::fabs(sum[2 * i + 1])));
    m.need[size_t(kHoldFrames + i)] = n;
    if (n != kUnity) quiet = false;
  }
  // The smoothing's history was planned before a sound that has just started
  // was known: lower it to what the new frames need. The frame kLookAhead - j
  // frames ago looked ahead to frame j - 1 of this chunk.
  int32_t lowest = kUnity;
  for (int j = 0; j < kLookAhead; ++j) {
    lowest = std::min(lowest, m.need[size_t(kHoldFrames + j)]);
    m.pastPlan[size_t(j)] = std::min(m.pastPlan[size_t(j)], lowest);
  }
  if (quiet) {
    bool pastQuiet = true;
    for (int32_t n : m.pastNeed) pastQuiet = pastQuiet && n == kUnity;
    for (int32_t p : m.pastPlan) pastQuiet = pastQuiet && p == kUnity;
    if (pastQuiet) {
      // Nothing near full scale: the gain is 1 throughout.
      std::fill_n(m.gain.begin(), frames, kUnity);
      std::copy(m.need.begin() + frames, m.need.begin() + frames + kHoldFrames, m.pastNeed.begin());
      return;
    }
  }
  // The plan: the lowest need from kHoldFrames back to kLookAhead ahead, and
  // an exponential recovery from the plan before.
  std::copy(m.pastPlan.begin(), m.pastPlan.end(), m.plan.begin());
  int32_t previous = m.pastPlan.back();
  int head = 0, tail = 0;  // the running minimum's window (indices into need)
  const int span = kHoldFrames + kLookAhead;
  for (int i = 0; i < frames + span; ++i) {
    while (tail > head && m.need[size_t(m.window[size_t(tail - 1)])] >= m.need[size_t(i)]) --tail;
    m.window[size_t(tail++)] = i;
    const int start = i - span;  // the frame whose window ends here
    if (start < 0) continue;
    if (m.window[size_t(head)] < start) ++head;
    const int32_t lowest = m.need[size_t(m.window[size_t(head)])];
    const int32_t recovered = kUnity - int32_t((int64_t(kUnity - previous) * m.release) >> 30);
    previous = std::min(lowest, recovered);
    m.plan[size_t(kLookAhead + start)] = previous;
  }
  // Two moving averages: the first over kSmoothFrames1 + 1 plans, the second
  // over kSmoothFrames2 + 1 of the first's values.
  int64_t total = 0;
  for (int k = 0; k < kSmoothFrames1; ++k) total += m.plan[size_t(k)];
  for (int j = 0; j < kSmoothFrames2 + frames; ++j) {
    total += m.plan[size_t(j + kSmoothFrames1)];
    m.first[size_t(j)] = int32_t(total / (kSmoothFrames1 + 1));
    total -= m.plan[size_t(j)];
  }
  total = 0;
  for (int k = 0; k < kSmoothFrames2; ++k) total += m.first[size_t(k)];
  for (int j = 0; j < frames; ++j) {
    total += m.first[size_t(j + kSmoothFrames2)];
    m.gain[size_t(j)] = int32_t(total / (kSmoothFrames2 + 1));
    total -= m.first[size_t(j)];
  }
  // What this chunk leaves for the next.
  std::copy(m.need.begin() + frames, m.need.begin() + frames + kHoldFrames, m.pastNeed.begin());
  std::copy(m.plan.begin() + frames, m.plan.begin() + frames + kLookAhead, m.pastPlan.begin());
}

void MixChunk(int16_t* out, int frames) {
  float* sum = mixer.sum.data();
  std::fill_n(sum, size_t(frames + kLookAhead) * 2, 0.0f);
  for (SoundBuffer* b : mixer.buffers) {
    if (!b->voice.playing) continue;
    MixVoice(b, b->voice, sum, frames);
    b->voice.heard = true;
    // What comes next, for the limiter only: a copy plays on.
    Voice next = b->voice;
    if (next.playing) MixVoice(b, next, sum + 2 * frames, kLookAhead);
  }
  PlanGains(frames);
  const Limiter& m = mixer.limiter;
  for (int i = 0; i < frames; ++i) {
    const float g = float(m.gain[size_t(i)]) * (1.0f / kUnity) * mixer.outputGain;
    if (mixer.outputRamp > 0) {
      if (--mixer.outputRamp == 0)
        mixer.outputGain = mixer.outputTarget;
      else
        mixer.outputGain += mixer.outputStep;
    }
    for (int c = 0; c < 2; ++c) {
      float v = sum[2 * i + c] * g * 32768.0f;
      out[2 * i + c] = int16_t(std::clamp(v, -32768.0f, 32767.0f));
    }
  }
}

void MixLocked(int16_t* out, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kChunkFrames);
    MixChunk(out, n);
    out += size_t(n) * 2;
    frames -= n;
  }
}

void ResetMixer() {
  Limiter& m = mixer.limiter;
  m.pastNeed.assign(kHoldFrames, kUnity);
  m.pastPlan.assign(kLookAhead, kUnity);
  m.release = int64_t(std::llround(std::exp(-1.0 / (kReleaseSeconds * kDeviceRate)) * kUnity));
  m.need.assign(size_t(kHoldFrames + kChunkFrames + kLookAhead), kUnity);
  m.plan.assign(size_t(kLookAhead + kChunkFrames), kUnity);
  m.first.assign(size_t(kSmoothFrames2 + kChunkFrames), kUnity);
  m.gain.assign(kChunkFrames, kUnity);
  m.window.assign(m.need.size(), 0);
  mixer.sum.assign(size_t(kChunkFrames + kLookAhead) * 2, 0.0f);
  for (float& g : mixer.groupGain) g = 1;
  mixer.outputGain = mixer.outputTarget = 1;
  mixer.outputRamp = 0;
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
    ResetMixer();
  }
  if (!manual) {
    HostRouteSoundLibraryLines();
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

void SoundDeviceSetGroupGain(int group, float gain) {
  if (group < 0 || group >= SOUND_GROUP_COUNT) return;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  gain = std::clamp(gain, 0.0f, 1.0f);
  if (mixer.groupGain[group] == gain) return;
  mixer.groupGain[group] = gain;
  for (SoundBuffer* b : mixer.buffers)
    if (b->group == group) SetTargets(b);
}

void SoundDeviceSetOutputGain(float gain) {
  std::lock_guard<std::mutex> lock(mixer.mutex);
  gain = std::clamp(gain, 0.0f, 1.0f);
  if (mixer.outputTarget == gain) return;
  mixer.outputTarget = gain;
  mixer.outputRamp = kSoundRampFrames;
  mixer.outputStep = (gain - mixer.outputGain) / kSoundRampFrames;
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
  if (!b->ring.Allocate(b->size) || !b->shadow.Allocate(b->size)) {
    delete b;
    return nullptr;
  }
  // 8-bit silence is not zero: such a ring is written whole at once.
  if (f.bitsPerSample == 8) std::memset(b->ring.data(), 128, b->size);
  std::lock_guard<std::mutex> lock(mixer.mutex);
  SetTargets(b);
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
  if (!b->voice.playing) {
    // A sound that starts is at its volume from its first frame.
    b->voice.gainLeft = b->targetLeft;
    b->voice.gainRight = b->targetRight;
    b->voice.rampFrames = 0;
    b->voice.heard = false;
  }
  b->voice.playing = true;
  b->looping = loop;
  return Result::kOk;
}

Result SoundBufferStop(SoundBuffer* b) {
  if (!b) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  b->voice.playing = false;
  return Result::kOk;
}

Result SoundBufferGetStatus(SoundBuffer* b, uint32_t* status) {
  if (!b || !status) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  *status = (b->voice.playing ? uint32_t(SOUND_STATUS_PLAYING) : 0u) |
            (b->voice.playing && b->looping ? uint32_t(SOUND_STATUS_LOOPING) : 0u);
  return Result::kOk;
}

Result SoundBufferGetCurrentPosition(SoundBuffer* b, uint32_t* play, uint32_t* write) {
  if (!b) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  uint32_t p = uint32_t(b->voice.position) % b->frames * b->format.blockAlign;
  if (play) *play = p;
  if (write) {
    // The write cursor runs about one mixing chunk ahead while playing.
    uint32_t ahead = b->voice.playing ? uint32_t(double(kChunkFrames) * b->format.samplesPerSec / kDeviceRate) : 0;
    *write = (p + ahead * b->format.blockAlign) % b->size;
  }
  return Result::kOk;
}

Result SoundBufferSetCurrentPosition(SoundBuffer* b, uint32_t play) {
  if (!b || play >= b->size) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  b->voice.position = play / b->format.blockAlign;
  b->voice.played = 0;
  return Result::kOk;
}

uint64_t SoundBufferPlayedFrames(SoundBuffer* b) {
  if (!b) return 0;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  return uint64_t(b->voice.played);
}

Result SoundBufferSetPlayLimit(SoundBuffer* b, uint64_t frames) {
  if (!b) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  b->playLimit = frames;
  return Result::kOk;
}

Result SoundBufferLock(SoundBuffer* b, uint32_t offset, uint32_t bytes, void** p1, uint32_t* n1, void** p2,
                       uint32_t* n2) {
  if (!b || !p1 || !n1 || offset >= b->size || bytes == 0 || bytes > b->size) return Result::kInvalidParams;
  uint32_t first = std::min(bytes, b->size - offset);
  uint32_t second = bytes - first;
  uint8_t* base;
  {
    std::lock_guard<std::mutex> lock(mixer.mutex);
    if (b->voice.playing) {
      base = b->shadow.data();
      std::memcpy(base + offset, b->ring.data() + offset, first);
      if (second) std::memcpy(base, b->ring.data(), second);
    } else {
      base = b->ring.data();  // not mixed: written in place
    }
    b->lockedBase = base;
  }
  *p1 = base + offset;
  *n1 = first;
  if (p2) *p2 = second ? base : nullptr;
  if (n2) *n2 = second;
  return Result::kOk;
}

Result SoundBufferUnlock(SoundBuffer* b, void* p1, uint32_t n1, void* p2, uint32_t n2) {
  if (!b) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  uint8_t* base = b->lockedBase;
  auto inLocked = [&](void* p, uint32_t n) {
    auto* q = static_cast<uint8_t*>(p);
    return base && q >= base && n <= b->size && size_t(q - base) + n <= b->size;
  };
  if ((p1 && !inLocked(p1, n1)) || (p2 && !inLocked(p2, n2))) return Result::kInvalidParams;
  if (base != b->ring.data()) {
    if (p1 && n1) std::memcpy(b->ring.data() + (static_cast<uint8_t*>(p1) - base), p1, n1);
    if (p2 && n2) std::memcpy(b->ring.data() + (static_cast<uint8_t*>(p2) - base), p2, n2);
  }
  b->lockedBase = nullptr;
  return Result::kOk;
}

Result SoundBufferSetVolume(SoundBuffer* b, int volume) {
  if (!b || volume > kVolumeMax || volume < kVolumeMin) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  if (b->volume == volume) return Result::kOk;
  b->volume = volume;
  SetTargets(b);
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
  if (b->pan == pan) return Result::kOk;
  b->pan = pan;
  SetTargets(b);
  return Result::kOk;
}

Result SoundBufferGetPan(SoundBuffer* b, int* pan) {
  if (!b || !pan) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  *pan = b->pan;
  return Result::kOk;
}

Result SoundBufferSetGroup(SoundBuffer* b, int group) {
  if (!b || group < 0 || group >= SOUND_GROUP_COUNT) return Result::kInvalidParams;
  std::lock_guard<std::mutex> lock(mixer.mutex);
  if (b->group == group) return Result::kOk;
  b->group = group;
  SetTargets(b);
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
