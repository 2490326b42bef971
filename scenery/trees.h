// Stand-in until the trees land: the frog asks whether their branches are down.
#pragma once
int TreesAllBranchesDown();
