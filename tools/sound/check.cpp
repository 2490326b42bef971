/*
 * Decodes an MP3 held in memory back to 16-bit samples, measures how smoothly such samples would
 * loop, and saves samples as a WAV file. Mp3Decode fills the Decoded that LoopJoinRatio reads;
 * WriteWav takes bare samples and depends on neither.
 */
#include "check.h"

#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

bool Mp3Decode(const std::vector<uint8_t>& mp3, Decoded* out, std::string* error) {
  // The game decodes from a file, so do the same.
  char path[] = "/tmp/talmirex-sound-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    *error = "cannot create a temporary file";
    return false;
  }
  const bool written = write(fd, mp3.data(), mp3.size()) == static_cast<ssize_t>(mp3.size());
  close(fd);
  bool ok = false;
  // A failed write leaves mh null, which skips the decoder but still reaches the shared clean-up,
  // so the temporary file is removed in that case too.
  mpg123_handle* mh = written ? mpg123_new(nullptr, nullptr) : nullptr;
  if (mh && mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK && mpg123_open(mh, path) == MPG123_OK) {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK && encoding == MPG123_ENC_SIGNED_16) {
      out->rate = rate;
      out->channels = channels;
      out->reportedFrames = static_cast<long>(mpg123_length(mh));
      out->pcm.clear();
      std::vector<unsigned char> buf(65536);
      size_t got = 0;
      int rc;
      do {
        rc = mpg123_read(mh, buf.data(), buf.size(), &got);
        const auto* s = reinterpret_cast<const int16_t*>(buf.data());
        // The call that returns MPG123_DONE can still deliver data, so the samples are appended
        // before rc is tested. got counts bytes, hence got / 2 samples.
        out->pcm.insert(out->pcm.end(), s, s + got / 2);
      } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
      ok = rc == MPG123_DONE;
      if (!ok) *error = std::string("decoding stopped: ") + mpg123_strerror(mh);
    } else {
      *error = "unexpected decoded format";
    }
  } else {
    *error = "the decoder cannot open the stream";
  }
  if (mh) {
    mpg123_close(mh);
    mpg123_delete(mh);
  }
  std::remove(path);
  return ok;
}

double LoopJoinRatio(const Decoded& d) {
  const size_t n = d.Frames();
  if (n < 2) return 0;
  double worst = 0;
  for (int c = 0; c < d.channels; ++c) {
    std::vector<int> steps;
    steps.reserve(n);
    for (size_t i = 1; i < n; ++i)
      steps.push_back(std::abs(d.pcm[i * d.channels + c] - d.pcm[(i - 1) * d.channels + c]));
    // Index of the 99.9th percentile: 44100 steps give k = 44055, with 44 steps ranked above it.
    // nth_element puts just that value in place without a full sort.
    const size_t k = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + k, steps.end());
    // At least 1, so a silent channel does not divide by zero.
    const double typical = std::max(1, steps[k]);
    const double join = std::abs(d.pcm[c] - d.pcm[(n - 1) * d.channels + c]);
    worst = std::max(worst, join / typical);
  }
  return worst;
}

namespace {
// Low byte first, as WAV requires, whatever the machine's own byte order.
void Put16(FILE* f, uint16_t v) { std::fputc(v & 0xFF, f), std::fputc(v >> 8, f); }
void Put32(FILE* f, uint32_t v) { Put16(f, v & 0xFFFF), Put16(f, v >> 16); }
}  // namespace

bool WriteWav(const std::string& path, int channels, const std::vector<int16_t>& pcm) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
  // The RIFF size leaves out the file's first 8 bytes: a 44-byte header counts as 36.
  std::fputs("RIFF", f), Put32(f, 36 + bytes), std::fputs("WAVEfmt ", f), Put32(f, 16), Put16(f, 1), Put16(f, channels);
  // The rate is fixed, so pcm must be at 44100 Hz. Stereo gives 176400 bytes a second.
  Put32(f, 44100), Put32(f, 44100 * channels * 2), Put16(f, channels * 2), Put16(f, 16), std::fputs("data", f);
  Put32(f, bytes);
  for (int16_t s : pcm) Put16(f, static_cast<uint16_t>(s));
  return std::fclose(f) == 0;
}
