/*
 * Answers 0 on every call, so the branches never count as down.
 */
#include "scenery/trees.h"
int TreesAllBranchesDown() { return 0; }
