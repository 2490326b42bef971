/*
 * Works the hold out afresh at each update, so PointerHoldAllow acts from the next.
 */
#include "app/pointer_hold.h"

#include "common/round_state.h"
#include "platform/window.h"

namespace {
int holdAllowed = 1;
}  // namespace

void PointerHoldUpdate() { WindowHoldPointer(holdAllowed && GameState == STATE_HUNT && AppActive); }

void PointerHoldAllow(int allow) { holdAllowed = allow; }
