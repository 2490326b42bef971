// Loading the game's pictures, records and sounds in 21 groups, one group per
// frame of the loading screen, so the loading picture keeps filling up.
#pragma once

constexpr int kResourceGroups = 21;
// Per group: 0 = not loaded, 1 = loading, 2 = loaded.
extern int GroupLoaded[kResourceGroups];

// Every group not loaded yet (start-up).
void ResourceGroupsReset();
// One step of the loading screen: loads the current group, or moves on to the
// next one. 1 once the last group is done (the title screen comes next).
int LoadStep();
// Loads group n. 0 when the sounds (group 19) must be tried again next frame;
// a picture that cannot be loaded ends the program (and the group stays
// unfinished).
int LoadResourceGroup(int n);
