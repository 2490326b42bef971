// The test programs' global allocation functions: every request goes on to
// malloc and free (so the sanitizers still see them all), and while
// `counting` is on for a thread, its requests are counted in `allocations`.
// Linking counting_new.cpp into a program replaces its operator new.
#pragma once

#include <atomic>

namespace counting_new {
extern thread_local bool counting;
extern std::atomic<long> allocations;
}  // namespace counting_new
