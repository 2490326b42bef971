#include "platform/ending.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <initializer_list>

namespace {
volatile sig_atomic_t requested = 0;
void (*teardown)() = nullptr;

void OnClosingSignal(int) { requested = 1; }

void AtExit() {
  if (teardown) teardown();
}
}  // namespace

void EndingInstall(void (*atExit)()) {
  static std::atomic<bool> installed{false};
  if (installed.exchange(true)) return;
  teardown = atExit;
  std::atexit(AtExit);
  // A second signal of the same kind ends the program at once, should the
  // teardown ever hang.
  struct sigaction action = {};
  action.sa_handler = OnClosingSignal;
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGHUP, SIGQUIT}) {
    struct sigaction old = {};
    // Only where nobody chose otherwise (a run under nohup ignores SIGHUP).
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) sigaction(sig, &action, nullptr);
  }
}

bool EndingRequested() {
  if (!requested) return false;
  requested = 0;
  return true;
}
