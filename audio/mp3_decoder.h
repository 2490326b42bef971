// MP3 decoding: the glue that builds a decoder (libmpg123) the way a
// command-line player would, with its "XAUDIO: " lines on stderr, and the
// Mp3Source, the decoded form of one MP3 file: 16-bit interleaved PCM in one
// fixed block of memory, decoded one MPEG frame per call.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/sound.h"

// One decoder instance over one input.
struct Mp3Decoder;

// A decoded frame, in the decoder's own buffer (valid until the next call).
struct Mp3Frame {
  const uint8_t* data = nullptr;
  int samples = 0;  // per channel
  int bytesPerSample = 2;
  int channels = 0;
  long rate = 0;
};

// Builds a decoder from an argument vector: argv[0] is the program name, then
// the options -output=NAME, -port=..., -volume=N, then the input file ("-" or
// nothing: standard input). None when the instance or its output cannot be
// made or an option is wrong (the reason goes to stderr).
Mp3Decoder* Mp3DecoderCreate(int argc, const char* const argv[]);
// True when the input file was opened.
bool Mp3DecoderInputOpen(const Mp3Decoder* d);
// Decodes the next frame: 0 and *frame set, or non-zero at the end of the
// stream or on an error.
int Mp3DecoderDecodeFrame(Mp3Decoder* d, Mp3Frame* frame);
// The stream's duration in milliseconds as reported after the input opened;
// 0 when unknown.
uint32_t Mp3DecoderDuration(const Mp3Decoder* d);
// Shuts the output, closes the input and frees the instance.
void Mp3DecoderRelease(Mp3Decoder* d);
// The decoder library's version: major, minor and revision in the three low bytes.
uint32_t Mp3DecoderLibraryVersion();

// Decoded PCM. Invariant: readPos <= size <= capacity; the block never grows.
struct PcmBuffer {
  std::unique_ptr<uint8_t[]> data;
  uint32_t capacity = 0;
  uint32_t size = 0;     // bytes decoded so far
  uint32_t readPos = 0;  // next byte to hand out
};

struct Mp3Source {
  Mp3Decoder* decoder = nullptr;  // open while frames remain to be decoded
  bool ended = false;             // the stream has ended (or failed)
  uint32_t blockAlign = 0;
  uint32_t bytesPerSecond = 0;
  // Bytes handed out since the last rewind; modulo the ring size it is where
  // the player writes next. Atomic because the sound timers advance it.
  std::atomic<uint32_t> bytesRead{0};
  PcmFormat format;
  std::unique_ptr<PcmBuffer> pcm;

  Mp3Source() = default;
  Mp3Source(const Mp3Source&) = delete;
  Mp3Source& operator=(const Mp3Source&) = delete;
  ~Mp3Source();
};

// Opens the file, decodes its first frame, takes the format from it and makes
// the PCM block: room for the reported duration (whole seconds) plus 5 s.
int Mp3SourceOpen(Mp3Source* s, const char* path);
// Decodes one more frame and appends it: 1, or 0 once the stream has ended
// (the decoder is then released; the PCM stays).
int Mp3SourceDecodeFrame(Mp3Source* s);
// Hands out the next n bytes of PCM; returns how many were copied (n unless
// fewer are decoded).
uint32_t Mp3SourceRead(Mp3Source* s, void* dest, uint32_t n);
// Back to the first byte; decoded PCM is kept.
void Mp3SourceRewind(Mp3Source* s);
// Frees the PCM and releases the decoder if it is still open.
void Mp3SourceClose(Mp3Source* s);
// Makes s a copy of what `other` has decoded so far, without a decoder: the
// copy never grows. 1, or 0 when its memory cannot be had.
int Mp3SourceCopy(Mp3Source* s, const Mp3Source& other);
// The byte value of silent PCM (0 for 16-bit).
inline uint8_t Mp3SourceSilence(const Mp3Source* s) { return s->format.bitsPerSample == 8 ? 0x80 : 0; }
