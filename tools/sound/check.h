// Decodes a finished MP3 with libmpg123, the decoder the game uses, to check
// what the game will hear: length, channels, level and the loop join.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Decoded {
  int channels = 0;
  long rate = 0;
  long reportedFrames = 0;   // the length the decoder announces before decoding
  std::vector<int16_t> pcm;  // interleaved
  size_t Frames() const { return channels ? pcm.size() / channels : 0; }
};

bool Mp3Decode(const std::vector<uint8_t>& mp3, Decoded* out, std::string* error);

// How large the step from the last sample to the first is, compared with the
// 99.9th percentile of all sample-to-sample steps (below 1: no click).
double LoopJoinRatio(const Decoded& d);

bool WriteWav(const std::string& path, int channels, const std::vector<int16_t>& pcm);
