/*
 * Serves the millisecond tick from the steady clock, or from a counter moved by hand while the
 * test clock is on; sleeping and seeding use real time either way.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<bool> useTest{false};
std::atomic<uint32_t> testNow{0};
const auto start = std::chrono::steady_clock::now();
}  // namespace

uint32_t ClockNow() {
  if (useTest.load(std::memory_order_acquire)) return testNow.load(std::memory_order_acquire);
  return RealClockNow();
}

uint32_t RealClockNow() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // Keeps the low 32 bits: after 4294967295 ms, about 49.7 days, the tick starts again at 0.
  return uint32_t(uint64_t(ms.count()));
}

void ClockUseTest(uint32_t startTick) {
  // The tick is stored before the switch, so a thread that sees the test clock on also sees its
  // start value.
  testNow.store(startTick);
  useTest.store(true);
}

void ClockAdvance(uint32_t ms) { testNow.fetch_add(ms); }

void ClockUseReal() { useTest.store(false); }

bool ClockIsTest() { return useTest.load(); }

uint32_t ClockSeed() {
  const uint64_t ns = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  return uint32_t(ns ^ (ns >> 32));
}

void ClockSleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
