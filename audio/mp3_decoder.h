// MP3 decoding: the glue that builds a decoder (libmpg123) the way a
// command-line player would, with its "XAUDIO: " lines on stderr, and the
// Mp3Source, the decoded form of one MP3 file: 16-bit interleaved PCM in
// blocks of memory taken as it is decoded, one MPEG frame per call.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

// Decoded PCM. It grows as it is decoded, one block of kPcmBlockBytes at a
// time: nothing is reserved from the duration a stream's header claims.
// Blocks never move once written, so the bytes decoded so far can be shared:
// a copy of a source reads the same blocks. The lock guards the list of
// blocks, which the decoding source extends while a copy may be reading.
constexpr uint32_t kPcmBlockBytes = 64 * 1024;

struct PcmBuffer {
  std::mutex lock;
  std::vector<std::unique_ptr<uint8_t[]>> blocks;
  uint32_t size = 0;  // bytes decoded so far
  ~PcmBuffer();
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
  std::shared_ptr<PcmBuffer> pcm;  // shared with the copies made of it
  uint32_t size = 0;               // bytes this source hands out: what it decoded, or what was there when it was copied
  uint32_t readPos = 0;            // next byte to hand out; readPos <= size
  std::string name;                // what a message about this sound calls it

  Mp3Source() = default;
  Mp3Source(const Mp3Source&) = delete;
  Mp3Source& operator=(const Mp3Source&) = delete;
  ~Mp3Source();
};

// Opens the file, decodes its first frame and takes the format from it.
// `name` is what a message about the sound calls it (the path if none).
int Mp3SourceOpen(Mp3Source* s, const char* path, const char* name = nullptr);
// Decodes one more frame and appends it: 1, or 0 once the stream has ended
// (the decoder is then released; the PCM stays). A sound whose next block of
// memory cannot be had ends there and says so once on stderr.
int Mp3SourceDecodeFrame(Mp3Source* s);
// Hands out the next n bytes of PCM; returns how many were copied (n unless
// fewer are decoded).
uint32_t Mp3SourceRead(Mp3Source* s, void* dest, uint32_t n);
// Copies n bytes of the decoded PCM from `offset` without handing them out;
// returns how many there were.
uint32_t Mp3SourcePeek(const Mp3Source* s, uint32_t offset, void* dest, uint32_t n);
// Back to the first byte; decoded PCM is kept.
void Mp3SourceRewind(Mp3Source* s);
// Lets go of the PCM and releases the decoder if it is still open.
void Mp3SourceClose(Mp3Source* s);
// Makes s a copy of what `other` has decoded so far, without a decoder: the
// copy shares those bytes (it takes no memory of its own for them) and never
// grows. Returns 1.
int Mp3SourceCopy(Mp3Source* s, const Mp3Source& other);
// The bytes of PCM blocks held by every source of the process.
uint64_t Mp3PcmBytesHeld();
// Test hook: PCM blocks are refused once this many bytes are held (0: no
// limit), as when the system has no memory left.
void Mp3PcmLimitBytes(uint64_t bytes);
// The byte value of silent PCM (0 for 16-bit).
inline uint8_t Mp3SourceSilence(const Mp3Source* s) { return s->format.bitsPerSample == 8 ? 0x80 : 0; }
