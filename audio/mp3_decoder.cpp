/*
 * Turns an MP3 input into 16-bit PCM in two layers. The lower one wraps an mpg123 handle: it opens
 * the input, notes the stream's format and hands out one decoded frame at a time. The upper one,
 * Mp3Source, appends those frames to a list of blocks that several sources can share, each reading
 * at its own position. Opening a source decodes its first frame, because the sound's format is
 * taken from it, and later frames must match. The count of PCM bytes held and its limit belong to
 * the whole process.
 */
#include "audio/mp3_decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/debug.h"
#include "platform/files.h"

// An input given by the name of an open descriptor (the sound archive's
// extracted entries) is read through that descriptor at this decoder's own
// position, so any number of decoders share one file.
struct DescriptorInput {
  int fd = -1;
  int64_t pos = 0;
};

struct Mp3Decoder {
  mpg123_handle* handle = nullptr;
  // mpg123 keeps a pointer to this member after OpenByDescriptor, so the decoder must stay at its
  // address while the handle lives.
  DescriptorInput descriptor;
  bool inputOpen = false;
  bool haveFormat = false;  // rate and channels known from the first frame
  long rate = 0;
  int channels = 0;
  // Stays 0 when the length is unknown.
  uint32_t durationMs = 0;
  // Options as a command-line player takes them.
  int channelSelection = 0;
  long volume = -1;  // none
  std::string outputName;
};

namespace {

// Where a diagnostic comes from, as the error and debug lines number it.
enum : int { kSourceDecoder = 0, kSourceInput = 1, kSourceCodec = 2 };

// The decoder's duration printed last, for the whole process.
long lastPrintedDuration = 0;

void PrintError(int source, int code, const char* message, const char* reason) {
  DebugPrint("XAUDIO: error, source=%d, code=%d, %s", source, code, message ? message : "");
  if (reason && *reason) DebugPrint("(%s)", reason);
  DebugPrint("\n");
}

void PrintUsage() {
  uint32_t v = Mp3DecoderLibraryVersion();
  DebugPrint("xaudio version 1.0a [decoder library %ld.%ld.%ld]\n", long((v >> 16) & 0xFF), long((v >> 8) & 0xFF),
             long(v & 0xFF));
  DebugPrint("use 'xaudio -h' for a list of options\n");
}

void PrintStreamDescription(Mp3Decoder* d) {
  mpg123_frameinfo info;
  if (mpg123_info(d->handle, &info) != MPG123_OK) return;
  static const char* const kLayers[] = {"invalid", "I", "II", "III"};
  static const char* const kModes[] = {"stereo", "joint-stereo", "dual-channel", "single-channel"};
  // MPEG 1, 2 and 2.5 are levels 1, 2 and 3.
  long level = info.version == MPG123_1_0 ? 1 : info.version == MPG123_2_0 ? 2 : 3;
  int layer = info.layer >= 0 && info.layer <= 3 ? info.layer : 0;
  int mode = int(info.mode) >= 0 && int(info.mode) <= 3 ? int(info.mode) : 0;
  DebugPrint("XAUDIO: stream type = MPEG %ld, layer %s, %s, %ld kbps, %ld hz\n", level, kLayers[layer], kModes[mode],
             long(info.bitrate), long(info.rate));
  DebugPrint("XAUDIO: stream properties:\n");
  DebugPrint("    %s = %ld\n", "mpeg/level", level);
  DebugPrint("    %s = %ld\n", "mpeg/layer", long(layer));
  DebugPrint("    %s = %ld\n", "mpeg/mode", long(mode));
}

void PrintDuration(uint32_t ms) {
  if (long(ms) == lastPrintedDuration) return;
  lastPrintedDuration = long(ms);
  DebugPrint("XAUDIO: input duration = ");
  if (ms == 0)
    DebugPrint("unknown\n");
  else
    DebugPrint("%ld seconds\n", long(ms / 1000));
}

bool LibraryReady() {
  // Initialised once, at the first call; a failure is remembered and not tried again.
  static const bool ready = mpg123_init() == MPG123_OK;
  return ready;
}

// Only 16-bit signed PCM, mono or stereo, at the stream's own rate.
void AskForPcm16(mpg123_handle* h) {
  // A new handle accepts many formats and mpg123_format only adds to them, so the list has to be
  // emptied first.
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
}

mpg123_ssize_t DescriptorRead(void* handle, void* dest, size_t n) {
  auto* in = static_cast<DescriptorInput*>(handle);
  const long got = DescriptorReadAt(in->fd, dest, n, in->pos);
  // The position moves by the bytes that really arrived; after an end or an error it stays where
  // it was.
  if (got > 0) in->pos += got;
  return mpg123_ssize_t(got);
}

// Only the stored number moves, never the descriptor's own offset. SEEK_SET keeps the base at 0;
// with SEEK_END, a size of 1000 and an offset of -128 the new position is 872. A target before the
// start is refused and the position kept.
off_t DescriptorSeek(void* handle, off_t offset, int whence) {
  auto* in = static_cast<DescriptorInput*>(handle);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = in->pos;
  if (whence == SEEK_END) base = DescriptorSize(in->fd);
  if (base < 0 || base + int64_t(offset) < 0) return off_t(-1);
  in->pos = base + int64_t(offset);
  return off_t(in->pos);
}

int OpenByDescriptor(Mp3Decoder* d, int fd) {
  // Set before the open call, since mpg123 may read through the callbacks while it opens.
  d->descriptor = DescriptorInput{fd, 0};
  if (mpg123_replace_reader_handle(d->handle, DescriptorRead, DescriptorSeek, nullptr) != MPG123_OK) return MPG123_ERR;
  return mpg123_open_handle(d->handle, &d->descriptor);
}

// Opens the input and reads what the first frame header tells.
void OpenInput(Mp3Decoder* d, const char* input) {
  // The input is one of three things: "-" for standard input, the name of an open descriptor, or
  // an ordinary path that mpg123 opens itself.
  const int fd = DescriptorFromPath(input);
  int r = std::strcmp(input, "-") == 0 ? mpg123_open_fd(d->handle, 0)
          : fd >= 0                    ? OpenByDescriptor(d, fd)
                                       : mpg123_open(d->handle, input);
  // A failed open leaves the decoder alive with inputOpen false, so whoever creates one must ask
  // Mp3DecoderInputOpen before relying on it.
  if (r != MPG123_OK) {
    PrintError(kSourceInput, mpg123_errcode(d->handle), mpg123_strerror(d->handle), input);
    return;
  }
  d->inputOpen = true;
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(d->handle, &rate, &channels, &encoding) == MPG123_OK) {
    // What is noted here is the format that Mp3DecoderDecodeFrame holds later format changes
    // against.
    if (encoding == MPG123_ENC_SIGNED_16 && (channels == 1 || channels == 2) && rate > 0) {
      d->haveFormat = true;
      d->rate = rate;
      d->channels = channels;
    }
    PrintStreamDescription(d);
    off_t samples = mpg123_length(d->handle);
    if (samples > 0 && rate > 0) {
      // The length counts samples per channel, so the channels do not enter: 441000 samples at
      // 44100 Hz give 10000 ms. The product is made in 64 bits, as a long stream times 1000 would
      // not fit in 32.
      long long ms = (long long)samples * 1000 / rate;
      d->durationMs = uint32_t(std::min<long long>(ms, 0x7FFFFFFF));
    }
  }
  PrintDuration(d->durationMs);
}

}  // namespace

uint32_t Mp3DecoderLibraryVersion() {
  // libmpg123 names its interface version only; report it as 1.<api>.0.
  return (1u << 16) | (uint32_t(MPG123_API_VERSION & 0xFF) << 8);
}

Mp3Decoder* Mp3DecoderCreate(int argc, const char* const argv[]) {
  int error = MPG123_OK;
  mpg123_handle* h = LibraryReady() ? mpg123_new(nullptr, &error) : nullptr;
  if (!h) {
    // Without a decoder the sound stays silent; the game goes on.
    PrintError(kSourceDecoder, error, mpg123_plain_strerror(error), "");
    return nullptr;
  }
  // Keeps mpg123 from printing messages of its own; errors are reported through PrintError.
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  AskForPcm16(h);

  auto* d = new (std::nothrow) Mp3Decoder;
  if (!d) {
    // No decoder owns the handle yet, so it is deleted directly.
    mpg123_delete(h);
    return nullptr;
  }
  // From here on Mp3DecoderRelease frees the handle too, and the early returns below go through
  // it.
  d->handle = h;

  const char* input = nullptr;
  // argv[0] is skipped as a program name. Options must come before the input, because the first
  // word without a dash ends the scan.
  for (int i = 1; i < argc && argv[i]; ++i) {
    const char* arg = argv[i];
    if (std::strncmp(arg, "-output=", 8) == 0) {
      d->outputName = arg + 8;
      if (d->outputName.empty()) {
        DebugPrint("xaudio: invalid output filename\n");
        PrintUsage();
        Mp3DecoderRelease(d);
        return nullptr;
      }
    } else if (std::strncmp(arg, "-port=", 6) == 0) {
      // Accepted for the command line's sake; there is no port to choose.
    } else if (std::strncmp(arg, "-volume=", 8) == 0) {
      d->volume = std::strtol(arg + 8, nullptr, 0);
    } else if (arg[0] == '-') {
      DebugPrint("xaudio: invalid otpion %s\n", arg);
      PrintUsage();
      Mp3DecoderRelease(d);
      return nullptr;
    } else {
      input = arg;
      break;
    }
  }
  if (!input) {
    input = "-";
    DebugPrint("XAUDIO: playing from stdin\n");
  }
  if (d->channelSelection == 0) d->channelSelection = 3;

  // Frames are taken straight from the decoder, so the output is never
  // written; the only output there is, is standard output.
  if (d->outputName != "-") {
    DebugPrint("XAUDIO: cannot instanciate  output (%s)\n", "no such output");
    Mp3DecoderRelease(d);
    return nullptr;
  }
  OpenInput(d, input);
  return d;
}

bool Mp3DecoderInputOpen(const Mp3Decoder* d) { return d && d->inputOpen; }

uint32_t Mp3DecoderDuration(const Mp3Decoder* d) { return d ? d->durationMs : 0; }

// Returns 0 with a filled frame, or a nonzero mpg123 code at the end or on an error. The frame's
// data points into mpg123's own buffer and holds only until the next decode or the release, so a
// caller must copy it first.
int Mp3DecoderDecodeFrame(Mp3Decoder* d, Mp3Frame* frame) {
  if (!d || !d->inputOpen || !frame) return MPG123_ERR;
  for (;;) {
    off_t num = 0;
    unsigned char* audio = nullptr;
    size_t bytes = 0;
    int r = mpg123_decode_frame(d->handle, &num, &audio, &bytes);
    if (r == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      if (mpg123_getformat(d->handle, &rate, &channels, &encoding) != MPG123_OK || encoding != MPG123_ENC_SIGNED_16 ||
          (channels != 1 && channels != 2) || rate <= 0)
        return MPG123_ERR;
      // A stream that changes its format half-way ends there: the PCM block
      // has one format.
      if (d->haveFormat && (rate != d->rate || channels != d->channels)) {
        PrintError(kSourceCodec, MPG123_ERR, "stream format changed", "");
        return MPG123_ERR;
      }
      d->haveFormat = true;
      d->rate = rate;
      d->channels = channels;
      // This result announced a format and brought no sound; the next turn fetches the frame
      // itself.
      continue;
    }
    if (r == MPG123_OK) {
      if (!d->haveFormat) return MPG123_ERR;
      if (bytes == 0) continue;  // a frame wholly taken by the encoder's delay
      frame->data = audio;
      frame->bytesPerSample = 2;
      frame->channels = d->channels;
      frame->rate = d->rate;
      // Samples are counted per channel: 4608 bytes of stereo are 4608 / 4 = 1152 samples.
      frame->samples = int(bytes / size_t(2 * d->channels));
      return 0;
    }
    // MPG123_DONE is the normal end of the stream and prints nothing, though the caller gets it as
    // a nonzero result too.
    if (r != MPG123_DONE) PrintError(kSourceCodec, r, mpg123_plain_strerror(r), "");
    return r == 0 ? MPG123_ERR : r;
  }
}

void Mp3DecoderRelease(Mp3Decoder* d) {
  if (!d) return;
  if (d->handle) {
    if (d->inputOpen) mpg123_close(d->handle);
    mpg123_delete(d->handle);
  }
  delete d;
}

// --- Mp3Source -------------------------------------------------------------

namespace {
// A damaged or endless stream ends after this much sound; no sound of the
// game is near it.
constexpr uint32_t kLongestSeconds = 600;

// Whole blocks are counted, not the bytes used in them; NewBlock adds and ~PcmBuffer takes away,
// so a buffer shared by several sources counts once.
std::atomic<uint64_t> pcmBytesHeld{0};
// 0 means no limit.
std::atomic<uint64_t> pcmLimit{0};

// The sounds that have said they could not get memory: each says so once.
std::mutex saidLock;
std::vector<std::string> saidNoMemory;

void SayNoMemory(const Mp3Source* s, bool atOpen) {
  {
    // Look-up and insertion happen under one lock, so two threads cannot both find the name
    // missing; the printing is left outside it.
    std::lock_guard<std::mutex> lock(saidLock);
    for (const std::string& name : saidNoMemory)
      if (name == s->name) return;
    saidNoMemory.push_back(s->name);
  }
  if (atOpen)
    std::fprintf(stderr, "talmirex: not enough memory for the sound %s: it stays silent\n", s->name.c_str());
  else
    std::fprintf(stderr, "talmirex: not enough memory for the sound %s: it stops after %.1f seconds\n", s->name.c_str(),
                 s->bytesPerSecond ? double(s->size) / s->bytesPerSecond : 0.0);
}

uint8_t* NewBlock() {
  const uint64_t limit = pcmLimit.load();
  // The new block must fit under the limit as a whole, however little of it the frame would fill.
  if (limit != 0 && pcmBytesHeld.load() + kPcmBlockBytes > limit) return nullptr;
  auto* block = new (std::nothrow) uint8_t[kPcmBlockBytes];
  if (block) pcmBytesHeld += kPcmBlockBytes;
  return block;
}

enum class Appended { kAll, kTooLong, kNoMemory };

// Appends a whole frame, taking blocks as it needs them.
Appended Append(Mp3Source* s, const uint8_t* data, uint32_t bytes) {
  // Needs bytesPerSecond to be set already. At 44100 Hz stereo, 176400 bytes a second, the limit
  // is 105840000 bytes. The sum is made in 64 bits so that it cannot wrap.
  if (uint64_t(s->size) + bytes > uint64_t(kLongestSeconds) * s->bytesPerSecond) return Appended::kTooLong;
  PcmBuffer* pcm = s->pcm.get();
  // Sources made by Mp3SourceCopy share this block list, and growing it may move its entries while
  // another one reads.
  std::lock_guard<std::mutex> lock(pcm->lock);
  // Rounds up to whole blocks: if the sound is one byte short of a full block, a frame of two
  // bytes needs a second one.
  const size_t needed = (size_t(s->size) + bytes + kPcmBlockBytes - 1) / kPcmBlockBytes;
  while (pcm->blocks.size() < needed) {
    uint8_t* block = NewBlock();
    // Nothing of the frame has been copied and the sizes are unchanged, so the sound still ends on
    // a whole frame. Blocks already added stay in the list and are freed with the buffer.
    if (!block) return Appended::kNoMemory;
    pcm->blocks.emplace_back(block);
  }
  uint32_t at = s->size;
  while (bytes > 0) {
    const uint32_t within = at % kPcmBlockBytes;
    // Takes what is left of the frame or of this block, whichever is less, so a frame may span
    // several blocks.
    const uint32_t n = std::min(bytes, kPcmBlockBytes - within);
    std::memcpy(pcm->blocks[at / kPcmBlockBytes].get() + within, data, n);
    data += n;
    at += n;
    bytes -= n;
  }
  s->size = at;
  pcm->size = at;
  return Appended::kAll;
}

// Frees the decoder as soon as no more frames will come; the PCM gathered so far stays readable.
void EndStream(Mp3Source* s) {
  Mp3DecoderRelease(s->decoder);
  s->decoder = nullptr;
  s->ended = 1;
}

uint32_t FrameBytes(const Mp3Frame& f) {
  return uint32_t(f.samples) * uint32_t(f.bytesPerSample) * uint32_t(f.channels);
}
}  // namespace

// Runs when the last source sharing the buffer lets go of it.
PcmBuffer::~PcmBuffer() { pcmBytesHeld -= uint64_t(blocks.size()) * kPcmBlockBytes; }

Mp3Source::~Mp3Source() { Mp3SourceClose(this); }

uint64_t Mp3PcmBytesHeld() { return pcmBytesHeld.load(); }
// A lower limit frees nothing already held; it only decides about blocks asked for later.
void Mp3PcmLimitBytes(uint64_t bytes) { pcmLimit.store(bytes); }

// Returns 1 once the first frame has given the format, and 0 when there is nothing to play.
// Whatever the source held before is dropped first, even if the new input then fails.
int Mp3SourceOpen(Mp3Source* s, const char* path, const char* name) {
  if (!s || !path) return 0;
  Mp3SourceClose(s);
  const char* argv[] = {"", "-output=-", path};
  s->decoder = Mp3DecoderCreate(3, argv);
  s->ended = 0;
  s->name = name ? name : path;
  if (!s->decoder) return 0;

  Mp3Frame frame;
  if (!Mp3DecoderInputOpen(s->decoder) || Mp3DecoderDecodeFrame(s->decoder, &frame) != 0) {
    EndStream(s);
    return 0;
  }
  PcmFormat& f = s->format;
  f.formatTag = 1;
  f.channels = uint16_t(frame.channels);
  f.samplesPerSec = uint32_t(frame.rate);
  // Two bytes for each channel: stereo gives 4 bytes per sample step, and at 44100 Hz 176400 bytes
  // a second.
  f.blockAlign = uint16_t(frame.channels * 2);
  f.avgBytesPerSec = f.blockAlign * f.samplesPerSec;
  f.bitsPerSample = 16;
  s->blockAlign = f.blockAlign;
  // Must come before the first Append, which derives its length limit from it; with 0 here every
  // frame would be too long.
  s->bytesPerSecond = f.avgBytesPerSec;
  s->bytesRead = 0;

  s->pcm.reset(new (std::nothrow) PcmBuffer);
  const Appended first = s->pcm ? Append(s, frame.data, FrameBytes(frame)) : Appended::kNoMemory;
  if (first == Appended::kNoMemory) {
    SayNoMemory(s, true);
    Mp3SourceClose(s);
    return 0;
  }
  if (first != Appended::kAll) EndStream(s);
  return 1;
}

// Adds one frame to the PCM and returns 1. A 0 is final until the source is opened again: the
// failures below end the stream, and a source without a decoder gets 0 at once.
int Mp3SourceDecodeFrame(Mp3Source* s) {
  if (s->ended || !s->decoder || !s->pcm) return 0;
  Mp3Frame frame;
  if (Mp3DecoderDecodeFrame(s->decoder, &frame) != 0) {
    EndStream(s);
    return 0;
  }
  // A frame of another format, one past the longest sound, or one that gets
  // no memory ends the sound there.
  if (uint32_t(frame.channels) != s->format.channels || uint32_t(frame.rate) != s->format.samplesPerSec) {
    EndStream(s);
    return 0;
  }
  const Appended appended = Append(s, frame.data, FrameBytes(frame));
  if (appended != Appended::kAll) {
    if (appended == Appended::kNoMemory) SayNoMemory(s, false);
    EndStream(s);
    return 0;
  }
  return 1;
}

// Copies decoded bytes without moving the read position and returns how many there were: with 1000
// bytes decoded, asking for 200 at offset 900 gives 100. The offset is tested first, so the
// subtraction below cannot wrap.
uint32_t Mp3SourcePeek(const Mp3Source* s, uint32_t offset, void* dest, uint32_t n) {
  if (!s->pcm || offset >= s->size) return 0;
  n = std::min(n, s->size - offset);
  PcmBuffer* pcm = s->pcm.get();
  // Keeps the block list still while another source that shares it appends.
  std::lock_guard<std::mutex> lock(pcm->lock);
  auto* d = static_cast<uint8_t*>(dest);
  for (uint32_t left = n, at = offset; left > 0;) {
    const uint32_t within = at % kPcmBlockBytes;
    const uint32_t chunk = std::min(left, kPcmBlockBytes - within);
    std::memcpy(d, pcm->blocks[at / kPcmBlockBytes].get() + within, chunk);
    d += chunk;
    at += chunk;
    left -= chunk;
  }
  return n;
}

// A result of 0 for a nonzero request means the reader has caught up with the decoded bytes, not
// that the stream has ended.
uint32_t Mp3SourceRead(Mp3Source* s, void* dest, uint32_t n) {
  n = Mp3SourcePeek(s, s->readPos, dest, n);
  s->readPos += n;
  s->bytesRead += n;
  return n;
}

// Only the reading starts over. The decoded PCM is kept and the decoder goes on from where it was,
// so nothing is decoded twice.
void Mp3SourceRewind(Mp3Source* s) {
  s->bytesRead = 0;
  s->readPos = 0;
}

void Mp3SourceClose(Mp3Source* s) {
  // Gives up this source's share only; the blocks live on while a copy holds them.
  s->pcm.reset();
  s->size = 0;
  s->readPos = 0;
  if (s->decoder) {
    Mp3DecoderRelease(s->decoder);
    s->decoder = nullptr;
  }
}

// The copy gets no decoder, so Mp3SourceDecodeFrame adds nothing to it, and it keeps the size the
// other source had at this moment even if that one decodes further.
int Mp3SourceCopy(Mp3Source* s, const Mp3Source& other) {
  Mp3SourceClose(s);
  s->ended = other.ended;
  s->blockAlign = other.blockAlign;
  s->bytesPerSecond = other.bytesPerSecond;
  s->bytesRead = other.bytesRead.load();
  s->format = other.format;
  s->name = other.name;
  // The bytes decoded so far never change: the copy reads them where they are.
  s->pcm = other.pcm;
  s->size = other.size;
  s->readPos = 0;
  return 1;
}
