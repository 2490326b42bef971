/*
 * Turns float samples into a finished MP3 in memory. The samples are rounded to 16 bits and fed to
 * LAME in chunks whose output is appended; then the encoder is flushed and the frame reserved at
 * the start is overwritten with the Info frame. A failure sets the error text and returns false,
 * possibly with a partial stream left in out.
 */
#include "mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct LameDeleter {
  void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

// Full scale maps to 32767, so 1.0 gives 32767 and -1.0 gives -32767. The clamp keeps a stray 1.2,
// which rounds to 39320, from wrapping in the cast.
int16_t ToPcm16(float v) {
  const long x = std::lround(static_cast<double>(v) * 32767.0);
  return static_cast<int16_t>(std::clamp<long>(x, -32768, 32767));
}

}  // namespace

bool Mp3Encode(const Sound& sound, int kbps, std::vector<uint8_t>* out, std::string* error) {
  std::unique_ptr<lame_global_flags, LameDeleter> gf(lame_init());
  if (!gf) {
    *error = "lame_init failed";
    return false;
  }
  const bool stereo = sound.channels == 2;
  lame_set_in_samplerate(gf.get(), kRate);
  lame_set_out_samplerate(gf.get(), kRate);
  lame_set_num_channels(gf.get(), sound.channels);
  lame_set_mode(gf.get(), stereo ? JOINT_STEREO : MONO);
  lame_set_VBR(gf.get(), vbr_off);
  lame_set_brate(gf.get(), kbps);
  lame_set_quality(gf.get(), 2);
  lame_set_bWriteVbrTag(gf.get(), 1);
  // An ID3 tag in front would shift the reserved frame, and the final copy relies on that frame
  // starting at the first byte.
  lame_set_write_id3tag_automatic(gf.get(), 0);
  if (lame_init_params(gf.get()) < 0) {
    *error = "lame_init_params failed";
    return false;
  }

  const size_t frames = sound.Frames();
  std::vector<int16_t> pcm(sound.samples.size());
  std::transform(sound.samples.begin(), sound.samples.end(), pcm.begin(), ToPcm16);

  out->clear();
  // Worst case of LAME's buffer rule: 1.25 × samples + 7200.
  constexpr size_t kChunk = 8192;
  std::vector<unsigned char> buf(kChunk * 5 / 4 + 7200);
  for (size_t at = 0; at < frames; at += kChunk) {
    const int n = static_cast<int>(std::min(kChunk, frames - at));
    int got;
    if (stereo) {
      // The position counts frames, so interleaved stereo starts at twice that index.
      got = lame_encode_buffer_interleaved(gf.get(), pcm.data() + at * 2, n, buf.data(), static_cast<int>(buf.size()));
    } else {
      got = lame_encode_buffer(gf.get(), pcm.data() + at, pcm.data() + at, n, buf.data(), static_cast<int>(buf.size()));
    }
    if (got < 0) {
      *error = "lame_encode_buffer failed with " + std::to_string(got);
      return false;
    }
    out->insert(out->end(), buf.begin(), buf.begin() + got);
  }
  const int tail = lame_encode_flush(gf.get(), buf.data(), static_cast<int>(buf.size()));
  if (tail < 0) {
    *error = "lame_encode_flush failed";
    return false;
  }
  out->insert(out->end(), buf.begin(), buf.begin() + tail);

  // LAME left room for the Info frame at the start; fill it in now that the
  // length is known.
  const size_t tagBytes = lame_get_lametag_frame(gf.get(), buf.data(), buf.size());
  if (tagBytes == 0 || tagBytes > out->size()) {
    *error = "no Info frame from LAME";
    return false;
  }
  std::copy(buf.begin(), buf.begin() + tagBytes, out->begin());
  return true;
}
