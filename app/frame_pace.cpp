/*
 * Defines the tick against which the round and its opening measure frames.
 */
#include "app/frame_pace.h"

uint32_t LastFrameTick = 0;
