#include "platform/flip_pace.h"

#include <algorithm>

void FlipPaceStart(FlipPace* p, double periodMs, bool flipsWaitForRefresh) {
  *p = FlipPace{};
  p->periodMs = periodMs > 0 ? periodMs : 1000.0 / 60;
  p->flipsWaitForRefresh = flipsWaitForRefresh;
}

void FlipPaceFlipped(FlipPace* p, double startMs, double flipMs, double shownMs) {
  const double period = p->periodMs;
  if (startMs > 0 && flipMs >= startMs) {
    // A frame longer than half a period cannot be helped by starting it
    // earlier: it would read input older than the frame before it drew.
    const double took = std::min(flipMs - startMs, period / 2);
    p->frameMs = std::max(took, p->frameMs - (p->frameMs - took) / 16);
  }
  if (p->flipsWaitForRefresh) {
    // The display's own refresh, as the flips returned: the period follows
    // the intervals that look like one refresh.
    const double interval = shownMs - p->lastShownMs;
    if (p->lastShownMs > 0 && interval > 0.8 * period && interval < 1.25 * period)
      p->periodMs += (interval - period) / 16;
    p->nextDueMs = shownMs + p->periodMs;
  } else if (p->nextDueMs > 0 && shownMs < p->nextDueMs - period / 2) {
    // A second picture within one refresh: it replaces the first, the flip
    // due stays where it was.
  } else if (p->nextDueMs > 0 && shownMs <= p->nextDueMs + period / 2) {
    // Flips come at the pace the frames set themselves: keep the cadence, a
    // little early or late as a frame may be.
    p->nextDueMs += period;
  } else {
    // The first flip, or the first after a pause: the cadence starts here.
    p->nextDueMs = shownMs + period;
  }
  p->lastShownMs = shownMs;
}

double FlipPaceStartAt(const FlipPace* p) {
  if (p->nextDueMs <= 0) return 0;
  return p->nextDueMs - p->frameMs - kFlipMarginMs;
}
