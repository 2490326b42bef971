// Periodic timers in the browser, where the program has one thread: the
// callbacks run on it, one after another, from an interval the page keeps,
// whenever the game's loop gives the browser its turn (at every frame). They
// never run while another callback or the game's own code runs, which is all
// the native timer thread promises.

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <vector>

#include "platform/timer.h"

namespace {
// How often the page looks for due timers: finer than any sound timer.
constexpr double kPollMs = 5;

struct Timer {
  uint32_t id;
  uint32_t period;
  TimerCallback callback;
  void* user;
  double due;
};

struct Timers {
  std::vector<Timer> timers;
  uint32_t nextId = 1;
  uint32_t running = 0;  // id of the callback running now, 0 = none
  long interval = 0;     // the page's interval, while any timer runs
} tt;

void RunDue(void*) {
  if (tt.running) return;
  const double now = emscripten_get_now();
  // By index: a callback may start or kill timers.
  for (size_t i = 0; i < tt.timers.size(); ++i) {
    if (tt.timers[i].due > now) continue;
    Timer t = tt.timers[i];
    tt.timers[i].due += t.period;
    if (tt.timers[i].due < now) tt.timers[i].due = now + t.period;
    tt.running = t.id;
    t.callback(t.user);
    tt.running = 0;
  }
}
}  // namespace

uint32_t TimerStart(uint32_t periodMs, TimerCallback callback, void* user) {
  if (!callback || periodMs == 0) return 0;
  if (tt.timers.capacity() == 0) tt.timers.reserve(64);  // starting a timer in a round does not allocate
  uint32_t id = tt.nextId++;
  if (tt.nextId == 0) tt.nextId = 1;
  tt.timers.push_back(Timer{id, periodMs, callback, user, emscripten_get_now() + periodMs});
  if (!tt.interval) tt.interval = emscripten_set_interval(RunDue, kPollMs, nullptr);
  return id;
}

void TimerKill(uint32_t id) {
  if (id == 0) return;
  for (auto it = tt.timers.begin(); it != tt.timers.end(); ++it) {
    if (it->id == id) {
      tt.timers.erase(it);
      break;
    }
  }
  if (tt.timers.empty() && tt.interval) {
    emscripten_clear_interval(tt.interval);
    tt.interval = 0;
  }
}

bool TimerOnTimerThread() { return tt.running != 0; }
