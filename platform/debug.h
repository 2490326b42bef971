// Debug output, the game's lines for a developer: the surface results, the
// sound decoder's reports. Silent unless --verbose or the environment
// variable TALMIREX_DEBUG switches it on; then each text goes to stderr.
#pragma once

void DebugOutput(const char* text);
bool DebugEnabled();
void DebugSetEnabled(bool on);

#include "platform/types.h"

// printf-style debug output, at most 500 characters.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Names a surface or sound result on the debug output ("error = DDERR_...\n").
void LogDirectDrawError(Result code);
// The name LogDirectDrawError writes, or "default".
const char* DirectDrawErrorName(Result code);
