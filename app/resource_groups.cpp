#include "app/resource_groups.h"

#include "app/modules.h"
#include "screens/intro_screens.h"

int GroupLoaded[kResourceGroups] = {};

void ResourceGroupsReset() {
  for (int& g : GroupLoaded) g = 0;
}

int LoadStep() {
  const int s = GroupLoaded[LoadingProgress];
  if (s == 0) {
    LoadResourceGroup(LoadingProgress);
  } else if (s == 2) {
    LoadingProgress += 1;
    if (LoadingProgress >= kResourceGroups) return 1;
  }
  return 0;
}

int LoadResourceGroup(int n) {
  if (n < 0 || n >= kResourceGroups) return 1;
  GroupLoaded[n] = 1;
  // The sounds have a group of their own; every other group loads the
  // pictures and records of the modules the module table gives it.
  if (ResourceGroup(n) == ResourceGroup::kSounds) {
    if (LoadAllSounds() != 1) {
      GroupLoaded[n] = 0;
      return 0;
    }
  } else if (!ModulesLoadGroup(ResourceGroup(n))) {
    // A picture failed: the program ends, and the group stays unfinished.
    return 1;
  }
  GroupLoaded[n] = 2;
  return 1;
}
