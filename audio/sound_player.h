// The sound device and the sound players. A player is one MP3 file of the
// archive, decoded into memory and played through one sound buffer, a ring of
// 300000 bytes, with its own volume and pan. A sound that fits the ring is
// written once; a longer one streams: while it plays, one timer copies more
// PCM into the part of the ring already played and another keeps decoding.
//
// Threads: the game's thread opens, plays, stops, clones and closes; the two
// timer callbacks run on the timer thread. Stopping or closing a player ends
// its timers first (waiting for a running callback), so no callback of a
// player runs while the game's thread rewinds or releases it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "audio/mp3_decoder.h"
#include "platform/sound.h"

constexpr uint32_t kSoundRingBytes = 300000;
constexpr int kSoundRefillPeriod = 250;  // ms
constexpr int kSoundDecodePeriod = 25;   // ms
// Frames decoded at open beyond the first, at most: a sound that fits the
// ring is complete before it first plays; a longer one has a ring's worth.
constexpr int kSoundDecodeAhead = 501;

// Opens the audio output all players share. 1, or 0 when there is none (the
// game then runs silently: every SoundPlayerOpen fails).
int SoundDeviceCreate();
void SoundDeviceRelease();
// The player's volume: master and music from 0 to 100 (the gain is the
// square of the fraction, so 50 is about -12 dB) and whether the output is
// muted. Applies to what plays now and later; changes glide, nothing in the
// game notices. Music players are scaled by both.
void SoundDeviceSetVolume(int master, int music, int muted);

struct SoundPlayer;

// A periodic timer of a player; id 0 while it does not run.
struct SoundTimer {
  void (*callback)(SoundPlayer*) = nullptr;
  SoundPlayer* user = nullptr;
  uint32_t period = 0;
  uint32_t resolution = 0;
  uint32_t id = 0;
};

// Created empty (new SoundPlayer, or an array of them); deleting a player
// closes it. Every call on a player whose sound did not open does nothing.
struct SoundPlayer {
  int loop = 0;  // of the last SoundPlayerPlay
  std::unique_ptr<Mp3Source> source;
  SoundBuffer* buffer = nullptr;
  SoundTimer refillTimer;
  SoundTimer decodeTimer;
  PcmFormat bufferFormat;
  std::atomic<int> busy{0};  // 1 while a refill runs
  uint32_t bufferBytes = 0;  // kSoundRingBytes once opened
  // Bytes written into the ring since the last rewind; modulo the ring's
  // size it is where the next write goes.
  uint64_t written = 0;
  bool limited = false;  // streams: the ring plays only as far as it was written
  int refillPeriod = kSoundRefillPeriod;
  int music = 0;  // 1: plays at the player's music volume (kept when reopened)
  // Held by the timer callbacks while they touch the source, so a clone can
  // copy a source that is still decoding.
  std::mutex sourceLock;

  SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;
  ~SoundPlayer();
};

// Players alive now (made and not yet deleted).
int SoundPlayerLiveCount();

// Decodes the start of the file, as much as fills the ring (the rest is
// decoded while it plays); the ring is written when the sound plays. 1/0;
// the path comes from SoundArchiveFind and may be none.
int SoundPlayerOpen(SoundPlayer* p, const char* path);
// Plays from the start, once (0) or looping (1); a playing sound restarts.
void SoundPlayerPlay(SoundPlayer* p, int loop);
// Stops and rewinds: the next play starts from the beginning.
void SoundPlayerStop(SoundPlayer* p);
// Hundredths of a decibel: 0 full, -10000 silent.
void SoundPlayerSetVolume(SoundPlayer* p, int volume);
// The buffer's volume; 0 without a buffer.
int SoundPlayerGetVolume(SoundPlayer* p);
// -10000 left only, 0 centre, 10000 right only.
void SoundPlayerSetPan(SoundPlayer* p, int pan);
// Makes the empty player p an independent copy of the opened player `other`
// (what it has decoded so far), stopped. Returns 1.
int SoundPlayerClone(SoundPlayer* p, SoundPlayer* other);
// Releases the timers, the buffer and the source.
void SoundPlayerClose(SoundPlayer* p);
// Marks the player as music (1) or an effect (0), now and after every reopening.
void SoundPlayerSetMusic(SoundPlayer* p, int music);
// True while the player streams (its timers run).
bool SoundPlayerStreaming(const SoundPlayer* p);
