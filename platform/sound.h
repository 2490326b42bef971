// The sound device and its buffers. A buffer holds PCM in any format (8 or 16
// bit, mono or stereo, any rate); every playing buffer is mixed by our code
// into one SDL audio stream at the device rate, with volume in hundredths of a
// decibel (0 full, -10000 silent) and pan (-10000 left only … 10000 right only).
// A buffer plays once (and stops by itself after one pass) or loops.
//
// The sum goes through a limiter that keeps it under full scale without
// delaying it (below full scale it passes unchanged), then through the output
// gain. Changes of volume, pan and the gains glide over kSoundRampFrames.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct SoundBuffer;

struct PcmFormat {
  uint16_t formatTag = 1;  // PCM
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

constexpr int kVolumeMax = 0;
constexpr int kVolumeMin = -10000;
constexpr int kPanLeft = -10000;
constexpr int kPanRight = 10000;

enum : uint32_t {
  SOUND_STATUS_PLAYING = 1,
  SOUND_STATUS_LOOPING = 4,
};

// Every buffer belongs to a group whose gain scales it on top of its volume.
enum : int {
  SOUND_GROUP_EFFECTS = 0,
  SOUND_GROUP_MUSIC = 1,
  SOUND_GROUP_COUNT = 2,
};

// A change of volume, pan or gain reaches its new value over this many frames
// (23 ms, one mixing chunk of the audio stream) instead of in one step.
constexpr int kSoundRampFrames = 1024;

// Opens the audio output. With `manual` no SDL device is opened: the mix is
// only produced by SoundDeviceMix (tests). False when there is no audio device.
bool SoundDeviceOpen(bool manual = false);
void SoundDeviceClose();
bool SoundDeviceIsOpen();
int SoundDeviceRate();  // frames per second of the mix (44100)
// The gain (0 … 1) of every buffer of a group; 1 when the device opens.
void SoundDeviceSetGroupGain(int group, float gain);
// The gain (0 … 1) of the whole output after the limiter; 1 when the device opens.
void SoundDeviceSetOutputGain(float gain);

// A buffer of `bytes` bytes (whole blocks); none on a bad format or size.
SoundBuffer* SoundBufferCreate(const PcmFormat& format, uint32_t bytes);
void SoundBufferRelease(SoundBuffer* b);
Result SoundBufferPlay(SoundBuffer* b, bool loop);
Result SoundBufferStop(SoundBuffer* b);
Result SoundBufferGetStatus(SoundBuffer* b, uint32_t* status);
// play: the byte being played; write: where it is safe to write (a little ahead).
Result SoundBufferGetCurrentPosition(SoundBuffer* b, uint32_t* play, uint32_t* write);
Result SoundBufferSetCurrentPosition(SoundBuffer* b, uint32_t play);
// Frames played since the position was last set, every pass over the ring
// counted (a stream's writer measures how far ahead it is by it).
uint64_t SoundBufferPlayedFrames(SoundBuffer* b);
// A buffer that streams: the mixer plays at most `frames` frames from the
// position last set, every pass counted; reaching them before more is
// written, the buffer waits there, silent, still playing. So a writer that
// falls behind makes a pause, never a ring read again. kSoundNoPlayLimit
// (as made) plays on whatever the ring holds.
constexpr uint64_t kSoundNoPlayLimit = UINT64_MAX;
Result SoundBufferSetPlayLimit(SoundBuffer* b, uint64_t frames);
// Locks `bytes` bytes from `offset`; a region that wraps past the end of the
// buffer comes in two pieces (the second at the start). Writes become audible
// at Unlock, which takes the pointers and counts Lock gave.
Result SoundBufferLock(SoundBuffer* b, uint32_t offset, uint32_t bytes, void** p1, uint32_t* n1, void** p2,
                       uint32_t* n2);
Result SoundBufferUnlock(SoundBuffer* b, void* p1, uint32_t n1, void* p2, uint32_t n2);
Result SoundBufferSetVolume(SoundBuffer* b, int volume);
Result SoundBufferGetVolume(SoundBuffer* b, int* volume);
Result SoundBufferSetPan(SoundBuffer* b, int pan);
Result SoundBufferGetPan(SoundBuffer* b, int* pan);
Result SoundBufferSetGroup(SoundBuffer* b, int group);        // SOUND_GROUP_EFFECTS until set
Result SoundBufferSetFrequency(SoundBuffer* b, uint32_t hz);  // 0 = the format's rate
uint32_t SoundBufferSize(const SoundBuffer* b);
const PcmFormat* SoundBufferFormat(const SoundBuffer* b);

// Mixes `frames` stereo 16-bit frames of every playing buffer into out and
// advances them, as the audio stream does. For tests and benchmarks (with a
// manual device).
void SoundDeviceMix(int16_t* out, int frames);
