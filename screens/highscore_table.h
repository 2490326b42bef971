// The five best scores with the players' names: kept in score.sav in the
// player's folder (guarded by an MD5 digest), ranked after every round, and
// shown on the score screen as rows that slide in from the right and out to
// the left. Several games may share the file: each saves its new entries
// into the table on the disk, and none ever stops its frames for another's
// save.
#pragma once

#include <string>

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
  bool fresh = false;  // entered since the table was last saved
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
// changed only then. Nothing is made: a missing file stays missing until the
// first save. Something in its place that is not a regular file is left
// alone, with a line on stderr.
int HighscoreTableLoad();
// Saves the table's new entries (the rows entered since the last save) into
// score.sav: under the file's lock it reads the table on the disk, which
// another game may have changed since, ranks every new entry into it as a
// round's score is ranked, and writes the result beside the old file and
// renames it over, so a failed save leaves the previous file as it was. The
// rows then show the table as saved. A table on the disk that cannot be read
// is kept beside as score.sav.damaged (the newest only) before it is
// replaced, with a line on stderr. The data folder is made here, when first
// needed. 1 on success; 0 on failure (with a line on stderr, said once for
// the same failure); kHighscoreSaveLater when another game holds the lock:
// the game never waits for it, the entries stay in the rows and
// HighscoreTableRetrySave tries again. Without a player's folder, or in one
// the start said cannot be written in, nothing is written (0, no line).
constexpr int kHighscoreSaveLater = 2;
int HighscoreTableSave();
// Called every title frame: while a save waits for another game's lock, tries
// it again (a few times a second, never waiting), and says once when that has
// gone on for half a minute.
void HighscoreTableRetrySave();
// 1 while a save waits for another game's lock.
int HighscoreTableSaveWaiting();
// At the end of the game: a save still waiting gets a few seconds more, then
// its names are given up with a line on stderr.
void HighscoreTableSaveAtExit();
// A recorded game plays from the table its recording carries: with bytes,
// the table loads from them instead of score.sav and saves nothing; with
// none, score.sav again.
void HighscoreTablePlayFrom(const std::string* bytes);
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
