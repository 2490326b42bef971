// MP3 encoding with LAME: 44.1 kHz, constant bit rate, with the "Info" frame
// that tells decoders the exact length (so the game's decoder reports an
// accurate duration and can drop the encoder's delay and padding, which keeps
// loops seamless).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dsp.h"

// Converts the sound to 16-bit PCM (rounded; it must already be within -1 … 1)
// and encodes it. Mono sounds become mono MP3s, stereo sounds joint stereo.
bool Mp3Encode(const Sound& sound, int kbps, std::vector<uint8_t>* out, std::string* error);
