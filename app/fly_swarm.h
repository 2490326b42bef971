// Thirty flies circling over the lake in layer 2; they cannot be shot.
#pragma once

// Loading: every fly on a circle of its own, drawn at random.
void FlySwarmCreate();
// Program start: no flies yet.
void FlySwarmInit();
void FlySwarmUpdate();
void FlySwarmDraw();
// Where fly `fly` is on its circle, in degrees (what a test needs to see).
double FlySwarmAngle(int fly);
