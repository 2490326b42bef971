// The hidden modes: the combination (an exact score after exactly these
// hits) and the seeking mode (leaves, spiders and the special leaf), with
// the tallies the hit reactions of the modules raise.
#pragma once

// The hidden combination: an exact score after exactly these hits.
struct ComboTallyRecord {
  int houseHit;
  int towerChickenHit;
  int chickensDepth1;
  int chickensDepth2;
  int chickensDepth3;
  int treeParts;
  int leaves;
  int roseHit;
};
struct SeekTallyRecord {
  int leaves;
  int spiders;
  int specialLeaf;
};
extern const int& ComboMode;
// Raised by the hit reactions of the modules, each its own fields.
extern ComboTallyRecord ComboTally;
extern const int& SeekMode;
extern SeekTallyRecord SeekTally;

// The combination that switches ComboMode on: house, tower chicken and rose
// hit, these exact counts of the other hits, and exactly this score.
constexpr int ComboTargetScore = 78;
constexpr ComboTallyRecord ComboPattern = {1, 1, 0, 1, 1, 2, 3, 1};
// SeekMode: more than this many leaves, exactly this many spiders, and the
// special leaf.
constexpr int SeekLeafThreshold = 4;
constexpr int SeekSpiderCount = 3;

// Right after a hit reaction changed Score.
void ComboCheck();
// Right after a leaf or spider hit raised SeekTally.
void SeekCheck();
// Both modes off and their tallies cleared (round start).
void HiddenModesReset();
