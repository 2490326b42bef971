// The pace of the frames: when the last frame ran. The round runs a frame
// whenever the tick has moved on; every other screen waits 30 ms between
// frames.
#pragma once

#include <cstdint>

// When the last gated frame ran; shared by all frame functions.
extern uint32_t LastFrameTick;
