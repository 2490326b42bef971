/*
 * Turns tallies raised elsewhere into two mode flags, exposed as read-only references; a set flag
 * stays on until the reset.
 */
#include "common/hidden_modes.h"

#include "common/round_state.h"

namespace {
int comboMode = 0;
int seekMode = 0;
}  // namespace

const int& ComboMode = comboMode;
const int& SeekMode = seekMode;
ComboTallyRecord ComboTally = {};
SeekTallyRecord SeekTally = {};

void ComboCheck() {
  // A score jumping from 77 to 79 misses the target of 78.
  if (comboMode != 0 || Score != ComboTargetScore) return;
  const ComboTallyRecord& t = ComboTally;
  const ComboTallyRecord& p = ComboPattern;
  if (t.houseHit && t.towerChickenHit && t.roseHit && t.chickensDepth1 == p.chickensDepth1 &&
      t.chickensDepth2 == p.chickensDepth2 && t.chickensDepth3 == p.chickensDepth3 && t.treeParts == p.treeParts &&
      t.leaves == p.leaves)
    comboMode = 1;
}

void SeekCheck() {
  // Spiders must equal 3: a fourth hit before the fifth leaf blocks the mode until the reset.
  if (seekMode == 1 ||
      (SeekTally.leaves > SeekLeafThreshold && SeekTally.spiders == SeekSpiderCount && SeekTally.specialLeaf == 1))
    seekMode = 1;
}

void HiddenModesReset() {
  comboMode = 0;
  ComboTally = {};
  seekMode = 0;
  SeekTally = {};
}
