// Periodic timers: callbacks run one at a time on one thread, and killing a
// timer waits for a running callback of it.
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/clock.h"

namespace {

// Written by the callbacks and read by the test on its own thread, hence the atomics.
struct Overlap {
  std::atomic<int> inside{0};
  std::atomic<int> maxInside{0};
  std::atomic<int> calls{0};
};

void Busy(void* user) {
  auto* o = static_cast<Overlap*>(user);
  int now = ++o->inside;
  int seen = o->maxInside.load();
  // Raises the maximum without losing a concurrent one: a failed exchange reloads seen, so with
  // now at 2 the loop ends once 2 or more is stored.
  while (now > seen && !o->maxInside.compare_exchange_weak(seen, now)) {
  }
  // Longer than the 1 ms periods, so other timers fall due while this callback is still inside.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  --o->inside;
  ++o->calls;
}

TEST(TimerTest, CallbacksOfAllTimersNeverOverlap) {
  Overlap o;
  uint32_t a = TimerStart(1, Busy, &o);
  uint32_t b = TimerStart(1, Busy, &o);
  uint32_t c = TimerStart(2, Busy, &o);
  ASSERT_TRUE(a && b && c);
  while (o.calls < 30) ClockSleep(1);
  // The kills come before o goes out of scope, as each waits for a callback still using it.
  TimerKill(a);
  TimerKill(b);
  TimerKill(c);
  EXPECT_EQ(o.maxInside.load(), 1);
}

struct Slow {
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
};

void SlowCallback(void* user) {
  auto* s = static_cast<Slow*>(user);
  s->started = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  s->finished = true;
}

TEST(TimerTest, KillWaitsForTheRunningCallback) {
  Slow s;
  uint32_t id = TimerStart(1, SlowCallback, &s);
  while (!s.started) ClockSleep(1);
  TimerKill(id);
  // Checked with no wait of its own, so it holds only if the kill outlasted the 50 ms sleep.
  EXPECT_TRUE(s.finished);
  s.started = false;
  ClockSleep(20);
  EXPECT_FALSE(s.started) << "a killed timer fired again";
}

struct SelfKill {
  // Zero can mark an id not stored yet, since a started timer has a nonzero one.
  std::atomic<uint32_t> id{0};
  std::atomic<int> calls{0};
};

void KillMyself(void* user) {
  auto* k = static_cast<SelfKill*>(user);
  while (k->id == 0) std::this_thread::yield();  // TimerStart has not returned yet
  ++k->calls;
  TimerKill(k->id);  // must not wait for itself
}

TEST(TimerTest, KillFromItsOwnCallbackDoesNotDeadlock) {
  SelfKill k;
  k.id = TimerStart(1, KillMyself, &k);
  while (k.calls == 0) ClockSleep(1);
  // Ten periods in which a timer still alive would be called again.
  ClockSleep(10);
  EXPECT_EQ(k.calls.load(), 1);
}

TEST(TimerTest, BadArgumentsGiveNoTimer) {
  EXPECT_EQ(TimerStart(0, Busy, nullptr), 0u);
  EXPECT_EQ(TimerStart(10, nullptr, nullptr), 0u);
  TimerKill(0);
  TimerKill(123456);  // unknown ids are ignored
}

}  // namespace
