// What the targets ask of the set pieces, which stand above them: whether a
// steeple has been shot, a church bell, whether the trees are bare, a burst
// of big chickens. The program connects these at start-up, so that no target
// includes a set piece; unconnected they answer no and do nothing.
#pragma once

struct SceneryCallTable {
  int (*churchIsShot)(int steeple);
  void (*churchRingBell)(int steeple);
  int (*treesAllBranchesDown)();
  void (*bigChickenBurst)(int limit);
};

// The connected calls.
const SceneryCallTable& SceneryCalls();
void SceneryCallsConnect(const SceneryCallTable& calls);
