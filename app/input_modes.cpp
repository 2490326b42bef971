/*
 * Rebuilds the touch layout from the game state and hands it over whole, so that a finished round
 * leaves no areas behind.
 */
#include "app/input_modes.h"

#include "common/round_state.h"
#include "common/shells.h"
#include "gfx/backdrop.h"
#include "platform/touch.h"
#include "platform/window.h"
#include "screens/highscore_table.h"

namespace {
// A finger is broad: the shells take a tap this far around their row.
constexpr int kShellsReach = 12;

// Cuts the grown area at the screen edges: a left of 5 grown by 12 gives -7 and becomes 0.
Rect Grown(const Rect& r, int by) {
  Rect g{r.left - by, r.top - by, r.right + by, r.bottom + by};
  if (g.left < 0) g.left = 0;
  if (g.top < 0) g.top = 0;
  if (g.right > ScreenWidth) g.right = ScreenWidth;
  if (g.bottom > ScreenHeight) g.bottom = ScreenHeight;
  return g;
}
}  // namespace

void InputModesUpdate() {
  TouchLayout layout;
  if (GameState == STATE_HUNT) {
    layout.reload = Grown(ShellsRowArea(), kShellsReach);
    layout.scrollLeft = kScrollEdgeLeft;
    layout.scrollRight = kScrollEdgeRight;
  }
  TouchSetLayout(layout);
  WindowTextInputWanted(GameState == STATE_ROUND_OVER && HighscoreTableEditedRow() != nullptr);
}
