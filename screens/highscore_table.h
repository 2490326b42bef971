// The five best scores with the players' names: kept in score.sav beside the
// program (guarded by an MD5 digest), ranked after every round, and shown on
// the score screen as rows that slide in from the right and out to the left.
#pragma once

#include "common/text_objects.h"

constexpr int kHighscoreRows = 5;

struct HighscoreRow {
  TextObject nameText;   // left-aligned at (x, y)
  TextObject scoreText;  // right-aligned at (x + 450, y)
  int x = 0;
  int y = 0;
  int score = 0;
  int vx = 0;  // pixels per frame while sliding
  int vy = 0;
};

struct HighscoreTableState {
  HighscoreRow rows[kHighscoreRows];  // row 0 is the best score
  bool leaving = false;               // 1 = sliding out to the left, 0 = sliding in
};

extern HighscoreTableState HighscoreTable;
// 1 while no row is sliding.
extern int SlideDone;

// Loading: empty rows, then the file, or the defaults when it cannot be used.
void HighscoreTableCreate();
// 1 when score.sav was read whole and its digest matches; the rows are
// changed only then.
int HighscoreTableLoad();
// Writes score.sav beside the old one and renames it over, so a failed save
// leaves the previous file as it was. 1 on success; 0 (and a line on stderr)
// on failure.
int HighscoreTableSave();
void HighscoreTableSetDefaults();
// Ranks a round's score: the row it now holds (its name waiting to be typed,
// the cursor attached), or -1 when it is too low for the table.
int HighscoreTableInsert(int score);
// The row whose name is being typed, or none.
HighscoreRow* HighscoreTableEditedRow();

// mode 0: the rows slide in from the right; mode 1: they slide out to the left.
void HighscoreTableStartSlide(int mode);
// Puts every row off the screen at once and ends the slide.
void HighscoreTableSkipSlide();
// One frame of the slide.
void HighscoreTableUpdate();
void HighscoreTableDraw();
