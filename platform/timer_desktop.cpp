// One timer thread runs the callbacks of every timer in turn. Killing a timer
// waits for a running callback of it to end, unless the kill comes from that
// callback itself.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/timer.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Timer {
  uint32_t id;
  uint32_t period;
  TimerCallback callback;
  void* user;
  Clock::time_point due;
};

struct TimerThread {
  std::mutex mutex;
  std::condition_variable wake;  // the thread: a timer was added or killed
  std::condition_variable idle;  // killers: the running callback ended
  std::vector<Timer> timers;
  uint32_t nextId = 1;
  uint32_t running = 0;  // id of the callback running now, 0 = none
  std::thread thread;
  std::thread::id threadId;
  bool started = false;

  ~TimerThread() {
    // Timers left running at exit are abandoned with the process; the thread
    // is detached so destruction never blocks.
    if (thread.joinable()) thread.detach();
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      if (timers.empty()) {
        wake.wait(lock);
        continue;
      }
      auto soonest = timers.begin();
      for (auto it = timers.begin(); it != timers.end(); ++it)
        if (it->due < soonest->due) soonest = it;
      auto now = Clock::now();
      if (soonest->due > now) {
        // Wait on a copy: the vector may grow while the lock is released.
        const Clock::time_point due = soonest->due;
        wake.wait_until(lock, due);
        continue;
      }
      Timer t = *soonest;
      soonest->due += std::chrono::milliseconds(t.period);
      if (soonest->due < now) soonest->due = now + std::chrono::milliseconds(t.period);
      running = t.id;
      lock.unlock();
      t.callback(t.user);
      lock.lock();
      running = 0;
      idle.notify_all();
    }
  }
};

TimerThread& TT() {
  static TimerThread* tt = new TimerThread;  // lives until the process ends
  return *tt;
}
}  // namespace

uint32_t TimerStart(uint32_t periodMs, TimerCallback callback, void* user) {
  if (!callback || periodMs == 0) return 0;
  TimerThread& tt = TT();
  std::lock_guard<std::mutex> lock(tt.mutex);
  if (!tt.started) {
    tt.started = true;
    tt.timers.reserve(64);  // starting a timer during a round does not allocate
    tt.thread = std::thread([&tt] { tt.Run(); });
    tt.threadId = tt.thread.get_id();
  }
  uint32_t id = tt.nextId++;
  if (tt.nextId == 0) tt.nextId = 1;
  tt.timers.push_back(Timer{id, periodMs, callback, user, Clock::now() + std::chrono::milliseconds(periodMs)});
  tt.wake.notify_all();
  return id;
}

void TimerKill(uint32_t id) {
  if (id == 0) return;
  TimerThread& tt = TT();
  std::unique_lock<std::mutex> lock(tt.mutex);
  for (auto it = tt.timers.begin(); it != tt.timers.end(); ++it) {
    if (it->id == id) {
      tt.timers.erase(it);
      break;
    }
  }
  tt.wake.notify_all();
  if (std::this_thread::get_id() == tt.threadId) return;
  tt.idle.wait(lock, [&] { return tt.running != id; });
}

bool TimerOnTimerThread() {
  TimerThread& tt = TT();
  std::lock_guard<std::mutex> lock(tt.mutex);
  return tt.started && std::this_thread::get_id() == tt.threadId;
}
