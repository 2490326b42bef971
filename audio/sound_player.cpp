#include "audio/sound_player.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "audio/sound_archive.h"
#include "platform/debug.h"
#include "platform/timer.h"

namespace {

bool deviceCreated = false;

// --- timers -----------------------------------------------------------------

void TimerHandler(void* user) {
  auto* t = static_cast<SoundTimer*>(user);
  t->callback(t->user);
}

bool SoundTimerStart(SoundTimer* t, void (*callback)(SoundPlayer*), SoundPlayer* user, uint32_t period,
                     uint32_t resolution) {
  t->callback = callback;
  t->user = user;
  t->period = period;
  t->resolution = resolution;  // the platform's timers keep their own resolution
  t->id = TimerStart(period, TimerHandler, t);
  return t->id != 0;
}

// Returns only when no callback of the timer is running.
void SoundTimerDestroy(SoundTimer* t) {
  if (t->id != 0) TimerKill(t->id);
  t->id = 0;
}

// --- writing the ring ---------------------------------------------------------

uint32_t WriteOffset(const SoundPlayer* p) { return uint32_t(p->written % p->bufferBytes); }

// A stream's ring may be played up to what was written into it, never past.
void LimitPlay(SoundPlayer* p) {
  if (p->buffer && p->limited) SoundBufferSetPlayLimit(p->buffer, p->written / p->bufferFormat.blockAlign);
}

int SoundPlayerWriteData(SoundPlayer* p, uint32_t n) {
  if (!p->buffer || n == 0) return 1;
  void *p1 = nullptr, *p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  if (Failed(SoundBufferLock(p->buffer, WriteOffset(p), n, &p1, &n1, &p2, &n2))) return 0;
  int ok = 1;
  uint32_t w1 = Mp3SourceRead(p->source.get(), p1, n1);
  if (w1 < n1) ok = 0;
  uint32_t w2 = 0;
  if (p2 && n2) {
    w2 = Mp3SourceRead(p->source.get(), p2, n2);
    if (w2 < n2) ok = 0;
  }
  SoundBufferUnlock(p->buffer, p1, w1, p2, w2);
  p->written += w1 + w2;
  LimitPlay(p);
  return ok;
}

// Silence behind the last byte written; the write offset stays, so the next
// data write goes over it.
int SoundPlayerWriteSilence(SoundPlayer* p, uint32_t n) {
  if (!p->buffer || n == 0) return 1;
  void *p1 = nullptr, *p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  if (Failed(SoundBufferLock(p->buffer, WriteOffset(p), n, &p1, &n1, &p2, &n2))) return 0;
  uint8_t silence = Mp3SourceSilence(p->source.get());
  std::memset(p1, silence, n1);
  if (p2 && n2) std::memset(p2, silence, n2);
  SoundBufferUnlock(p->buffer, p1, n1, p2, n2);
  return 1;
}

// The part of the ring played since the last write. Counted from what was
// written and what was played since the rewind, not from the two places in
// the ring, which look the same for a ring just filled and one played up
// to its last written byte.
uint32_t SoundPlayerFreeSpace(SoundPlayer* p) {
  if (!p->buffer) return 0;
  const uint64_t played = SoundBufferPlayedFrames(p->buffer) * p->bufferFormat.blockAlign;
  const uint64_t ahead = p->written > played ? p->written - played : 0;
  return ahead >= p->bufferBytes ? 0 : uint32_t(p->bufferBytes - ahead);
}

void SoundPlayerInitialFill(SoundPlayer* p) {
  Mp3SourceRewind(p->source.get());
  p->written = 0;
  SoundPlayerWriteData(p, std::min(p->bufferBytes, p->source->size));
}

void SoundPlayerRewind(SoundPlayer* p) {
  p->limited = false;
  SoundBufferSetPlayLimit(p->buffer, kSoundNoPlayLimit);
  SoundBufferSetCurrentPosition(p->buffer, 0);
  SoundPlayerInitialFill(p);
}

// Fills the played part of the ring with what follows. What the decode timer
// has not decoded yet (it fell behind: a busy machine) is decoded here first.
// When the sound runs out, silence goes behind it until the next refill.
void FillPlayedPart(SoundPlayer* p) {
  Mp3Source* source = p->source.get();
  uint32_t free = SoundPlayerFreeSpace(p);
  if (free == 0) return;
  while (source->size - source->readPos < free && Mp3SourceDecodeFrame(source)) {
  }
  uint32_t remaining = source->size - source->readPos;
  if (remaining >= free) {
    SoundPlayerWriteData(p, free);
  } else if (SoundPlayerWriteData(p, remaining)) {
    // A sound that ends: what is left of the ring plays out as silence.
    if (!(p->loop == 1 && source->size > 0)) {
      p->limited = false;
      SoundBufferSetPlayLimit(p->buffer, kSoundNoPlayLimit);
    }
    SoundPlayerWriteSilence(p, free - remaining);
  }
}

// --- timer callbacks (timer thread) ---------------------------------------------

void SoundPlayerRefill(SoundPlayer* p) {
  if (p->busy.exchange(1) == 1) return;
  {
    std::lock_guard<std::mutex> lock(p->sourceLock);
    Mp3Source* source = p->source.get();
    // More to write: decoded, or still to decode (FillPlayedPart decodes it).
    if (source->readPos < source->size || source->decoder) {
      FillPlayedPart(p);
    } else if (p->loop == 1 && !source->decoder && source->size > 0) {
      // The whole sound is written: it starts over right behind its last byte.
      // (Only once nothing more can be decoded, or a slow decode would cut it short.)
      source->readPos = 0;
      FillPlayedPart(p);
    }
  }
  p->busy.exchange(0);
}

void SoundPlayerDecodeTick(SoundPlayer* p) {
  std::lock_guard<std::mutex> lock(p->sourceLock);
  Mp3SourceDecodeFrame(p->source.get());
  Mp3SourceDecodeFrame(p->source.get());
}

void StopTimers(SoundPlayer* p) {
  SoundTimerDestroy(&p->decodeTimer);
  SoundTimerDestroy(&p->refillTimer);
}

}  // namespace

int SoundDeviceCreate() {
  if (deviceCreated) return 1;
  if (!SoundDeviceOpen()) return 0;
  deviceCreated = true;
  return 1;
}

void SoundDeviceRelease() {
  if (!deviceCreated) return;
  SoundDeviceClose();
  deviceCreated = false;
}

namespace {
float PercentGain(int percent) {
  const float f = float(std::clamp(percent, 0, 100)) / 100.0f;
  return f * f;
}
}  // namespace

void SoundDeviceSetVolume(int master, int music, int muted) {
  SoundDeviceSetOutputGain(muted ? 0.0f : PercentGain(master));
  SoundDeviceSetGroupGain(SOUND_GROUP_MUSIC, PercentGain(music));
}

namespace {
std::atomic<int> livePlayers{0};
}  // namespace

SoundPlayer::SoundPlayer() { livePlayers.fetch_add(1); }

SoundPlayer::~SoundPlayer() {
  SoundPlayerClose(this);
  livePlayers.fetch_sub(1);
}

int SoundPlayerLiveCount() { return livePlayers.load(); }

int SoundPlayerOpen(SoundPlayer* p, const char* path) {
  if (!p) return 0;
  SoundPlayerClose(p);
  if (!path || !deviceCreated) return 0;
  p->source.reset(new (std::nothrow) Mp3Source);
  if (!p->source || !Mp3SourceOpen(p->source.get(), path, SoundArchiveNameOf(path))) {
    p->source.reset();
    return 0;
  }
  // What fills the ring is decoded now; the rest of a longer sound while it
  // plays, so a tune waiting for its screen holds one ring of PCM, not all of it.
  for (int i = 0; i < kSoundDecodeAhead && p->source->size < kSoundRingBytes && Mp3SourceDecodeFrame(p->source.get());
       ++i) {
  }
  p->bufferBytes = kSoundRingBytes;
  p->bufferFormat = p->source->format;
  p->buffer = SoundBufferCreate(p->bufferFormat, p->bufferBytes);
  if (!p->buffer) {
    LogDirectDrawError(Result::kFailed);
    return 0;
  }
  if (p->music) SoundBufferSetGroup(p->buffer, SOUND_GROUP_MUSIC);
  // The ring is written when the sound first plays (every play starts with a
  // rewind that fills it): a sound that never plays takes no ring memory.
  return 1;
}

void SoundPlayerPlay(SoundPlayer* p, int loop) {
  if (!p || !p->buffer) return;
  SoundPlayerStop(p);
  p->loop = loop;
  if (Failed(SoundBufferPlay(p->buffer, loop == 1))) return;
  const Mp3Source* source = p->source.get();
  // Streams when decoded PCM did not fit the ring, or more is still to come:
  // then the ring plays only as far as it was written.
  if (source->size > source->readPos || source->decoder) {
    p->limited = true;
    LimitPlay(p);
    if (p->refillTimer.id == 0)
      SoundTimerStart(&p->refillTimer, SoundPlayerRefill, p, uint32_t(p->refillPeriod), uint32_t(p->refillPeriod));
    if (p->decodeTimer.id == 0)
      SoundTimerStart(&p->decodeTimer, SoundPlayerDecodeTick, p, kSoundDecodePeriod, uint32_t(p->refillPeriod));
  }
}

void SoundPlayerStop(SoundPlayer* p) {
  if (!p || !p->buffer) return;
  SoundBufferStop(p->buffer);
  StopTimers(p);
  SoundPlayerRewind(p);
}

void SoundPlayerSetVolume(SoundPlayer* p, int volume) {
  if (p && p->buffer) SoundBufferSetVolume(p->buffer, volume);
}

int SoundPlayerGetVolume(SoundPlayer* p) {
  int volume = 0;
  if (!p || !p->buffer || Failed(SoundBufferGetVolume(p->buffer, &volume))) return 0;
  return volume;
}

void SoundPlayerSetPan(SoundPlayer* p, int pan) {
  if (p && p->buffer) SoundBufferSetPan(p->buffer, pan);
}

int SoundPlayerClone(SoundPlayer* p, SoundPlayer* other) {
  if (!p || !other || p == other || !other->source) return 1;
  SoundPlayerClose(p);
  p->bufferBytes = other->bufferBytes;
  p->source.reset(new (std::nothrow) Mp3Source);
  if (!p->source) return 1;
  int copied;
  {
    std::lock_guard<std::mutex> lock(other->sourceLock);
    copied = Mp3SourceCopy(p->source.get(), *other->source);
  }
  if (!copied || !p->source->pcm) {
    p->source.reset();
    return 1;
  }
  p->bufferFormat = p->source->format;
  p->buffer = SoundBufferCreate(p->bufferFormat, p->bufferBytes);
  p->music = other->music;
  if (!p->buffer) {
    LogDirectDrawError(Result::kFailed);
  } else {
    if (p->music) SoundBufferSetGroup(p->buffer, SOUND_GROUP_MUSIC);
  }
  p->loop = other->loop;
  p->refillPeriod = other->refillPeriod;
  return 1;
}

void SoundPlayerClose(SoundPlayer* p) {
  if (!p) return;
  StopTimers(p);
  if (p->buffer) {
    SoundBufferStop(p->buffer);
    SoundBufferRelease(p->buffer);
    p->buffer = nullptr;
  }
  if (p->source) {
    Mp3SourceClose(p->source.get());
    p->source.reset();
  }
  p->bufferBytes = 0;
}

void SoundPlayerSetMusic(SoundPlayer* p, int music) {
  if (!p) return;
  p->music = music ? 1 : 0;
  if (p->buffer) SoundBufferSetGroup(p->buffer, p->music ? SOUND_GROUP_MUSIC : SOUND_GROUP_EFFECTS);
}

bool SoundPlayerStreaming(const SoundPlayer* p) { return p && p->refillTimer.id != 0; }
