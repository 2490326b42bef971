#include "platform/debug.h"

#include <cstdio>
#include <cstdlib>

bool DebugEnabled() {
  static const bool enabled = std::getenv("TALMIREX_DEBUG") != nullptr;
  return enabled;
}

void DebugOutput(const char* text) {
  if (text && DebugEnabled()) std::fputs(text, stderr);
}
