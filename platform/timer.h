// Periodic timers. All callbacks of all timers run on one timer thread, one
// after another, never at the same time.
#pragma once

#include <cstdint>

using TimerCallback = void (*)(void* user);

// Starts a timer that calls callback(user) every periodMs milliseconds (first
// after one period). Returns its id, 0 on failure.
uint32_t TimerStart(uint32_t periodMs, TimerCallback callback, void* user);
// Stops the timer. Returns only when no callback of it is running; called from
// a timer callback it does not wait for that callback itself.
void TimerKill(uint32_t id);
// True when called on the timer thread.
bool TimerOnTimerThread();
