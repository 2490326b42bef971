// Debug output: silent unless the environment variable TALMIREX_DEBUG is set,
// then each text goes to stderr.
#pragma once

void DebugOutput(const char* text);
bool DebugEnabled();

#include "platform/types.h"

// printf-style debug output, at most 500 characters.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Names a surface or sound result on the debug output ("error = DDERR_...\n").
void LogDirectDrawError(HResult code);
// The name LogDirectDrawError writes, or "default".
const char* DirectDrawErrorName(HResult code);
