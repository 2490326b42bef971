// Debug output: silent unless the environment variable TALMIREX_DEBUG is set,
// then each text goes to stderr.
#pragma once

void DebugOutput(const char* text);
bool DebugEnabled();
