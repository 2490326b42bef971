#include "screens/highscore_table.h"

#include <md5.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"

HighscoreTableState HighscoreTable;
int SlideDone = 1;

namespace {
constexpr const char* kScoreFile = "score.sav";
// The next table is written beside the file as score.sav.QXV and random
// characters, then renamed over it.
constexpr int kDigestSize = MD5_DIGEST_LENGTH;
// A score is kept as at most 9 decimal digits (its length is one digit);
// anything higher is kept as the highest such score.
constexpr int kScoreMaxDigits = 9;
constexpr int kScoreMax = 999999999;
// The longest possible file: five rows of the longest name and score, and
// the digest. Anything longer cannot be ours.
constexpr int kRowMaxBytes = 1 + kNameMaxLength + 1 + kScoreMaxDigits;
constexpr int kFileMaxBytes = kHighscoreRows * kRowMaxBytes + kDigestSize;

// Rows rest at x = 100 after sliding in; the score stands 450 to the right.
constexpr int kRowRestX = 100;
constexpr int kRowStartX = 800;
constexpr int kScoreOffsetX = 450;
constexpr int kRowTopY = 180;
constexpr int kRowSpacingY = 40;
constexpr int kSlideSpeed = -20;
constexpr int kLeftBeyondX = -600;

struct DefaultRow {
  const char* name;
  const char* score;
};
constexpr DefaultRow kDefaultRows[kHighscoreRows] = {
    {"Quar", "250"}, {"Blip", "200"}, {"Tomsil", "150"}, {"Ferul", "100"}, {"MOSKAT", "50"},
};

// In the player's folder; an old score.sav beside the program carries over.
std::string ScoreFilePath() { return PlayerFile(kScoreFile); }

void PlaceRow(HighscoreRow* row, int x, int y) {
  row->x = x;
  row->y = y;
  TextPlace(&row->nameText, x, y, TextAlign::kLeft);
  TextPlace(&row->scoreText, x + kScoreOffsetX, y, TextAlign::kRight);
}

void SetRowName(HighscoreRow* row, const char* name) {
  row->nameText = TextObject();
  TextSet(&row->nameText, name);
  TextPlace(&row->nameText, row->x, row->y, TextAlign::kLeft);
}

// The score text holds exactly the given digits; the value is their number.
void SetRowScore(HighscoreRow* row, const char* digits) {
  row->scoreText = TextObject();
  TextSet(&row->scoreText, digits);
  TextPlace(&row->scoreText, row->x + kScoreOffsetX, row->y, TextAlign::kRight);
  int value = 0;
  for (const char* p = digits; *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
  row->score = value;
}

void Digest(const unsigned char* data, size_t size, unsigned char out[kDigestSize]) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, data, size);
  MD5Final(out, &context);
}

// The rows as the file stores them: name length, name, score length, score.
int EncodeRows(unsigned char* out) {
  int n = 0;
  for (const HighscoreRow& row : HighscoreTable.rows) {
    int nameLength = row.nameText.length > 0 ? row.nameText.length : 0;
    if (nameLength > kNameMaxLength) nameLength = kNameMaxLength;
    out[n++] = static_cast<unsigned char>('0' + nameLength);
    std::memcpy(out + n, row.nameText.characters, size_t(nameLength));
    n += nameLength;
    char digits[16];
    int scoreLength = std::snprintf(digits, sizeof digits, "%d", row.score > 0 ? row.score : 0);
    out[n++] = static_cast<unsigned char>('0' + scoreLength);
    std::memcpy(out + n, digits, size_t(scoreLength));
    n += scoreLength;
  }
  return n;
}

struct ParsedRow {
  char name[kNameMaxLength + 1];
  char score[kScoreMaxDigits + 1];
};

// Reads the rows from the file's bytes into `rows`; 0 when any field is
// damaged or the digest does not match.
int ParseFile(const unsigned char* data, int size, ParsedRow* rows) {
  if (size < kDigestSize) return 0;
  int pos = 0;
  for (int r = 0; r < kHighscoreRows; ++r) {
    if (pos >= size) return 0;
    int nameLength = data[pos++] - '0';
    if (nameLength < 0 || nameLength > kNameMaxLength || pos + nameLength > size) return 0;
    for (int i = 0; i < nameLength; ++i) {
      unsigned char c = data[pos + i];
      if (c < 0x20 || c == 0x7F) return 0;
      rows[r].name[i] = char(c);
    }
    rows[r].name[nameLength] = 0;
    pos += nameLength;
    if (pos >= size) return 0;
    int scoreLength = data[pos++] - '0';
    if (scoreLength < 1 || scoreLength > kScoreMaxDigits || pos + scoreLength > size) return 0;
    for (int i = 0; i < scoreLength; ++i) {
      unsigned char c = data[pos + i];
      if (c < '0' || c > '9') return 0;
      rows[r].score[i] = char(c);
    }
    rows[r].score[scoreLength] = 0;
    pos += scoreLength;
  }
  // The digest follows the rows and ends the file.
  if (pos + kDigestSize != size) return 0;
  unsigned char digest[kDigestSize];
  Digest(data, size_t(pos), digest);
  return std::memcmp(digest, data + pos, kDigestSize) == 0;
}
}  // namespace

void HighscoreTableCreate() {
  HighscoreTable = HighscoreTableState();
  for (HighscoreRow& row : HighscoreTable.rows) row = HighscoreRow();
  SlideDone = 1;
  if (!HighscoreTableLoad()) HighscoreTableSetDefaults();
}

int HighscoreTableLoad() {
  std::string path = ScoreFilePath();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    // A first start leaves an empty file, which reads as damaged next time too.
    if (errno == ENOENT) {
      FILE* created = std::fopen(path.c_str(), "ab");
      if (created) std::fclose(created);
    }
    return 0;
  }
  unsigned char data[kFileMaxBytes + 1];
  size_t size = std::fread(data, 1, sizeof data, f);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed || size > size_t(kFileMaxBytes)) return 0;

  ParsedRow rows[kHighscoreRows];
  if (!ParseFile(data, int(size), rows)) return 0;
  for (int r = 0; r < kHighscoreRows; ++r) {
    HighscoreRow& row = HighscoreTable.rows[r];
    row.x = kRowStartX;
    row.y = kRowTopY + kRowSpacingY * r;
    SetRowName(&row, rows[r].name);
    SetRowScore(&row, rows[r].score);
  }
  return 1;
}

int HighscoreTableSave() {
  unsigned char data[kFileMaxBytes];
  int size = EncodeRows(data);
  Digest(data, size_t(size), data + size);
  size += kDigestSize;

  // The new table replaces the old one only once it is complete and on the
  // disk.
  const std::string path = ScoreFilePath();
  int error = 0;
  if (FileSaveAtomically(path, data, size_t(size), &error)) return 1;
  std::fprintf(stderr, "talmirex: cannot save the highscores in %s: %s\n", path.c_str(), std::strerror(error));
  return 0;
}

void HighscoreTableSetDefaults() {
  for (int r = 0; r < kHighscoreRows; ++r) {
    HighscoreRow& row = HighscoreTable.rows[r];
    row.x = kRowStartX;
    row.y = kRowTopY + kRowSpacingY * r;
    SetRowName(&row, kDefaultRows[r].name);
    SetRowScore(&row, kDefaultRows[r].score);
  }
}

int HighscoreTableInsert(int score) {
  HighscoreRow* rows = HighscoreTable.rows;
  int i = 0;
  while (i < kHighscoreRows && rows[i].score > score) ++i;
  if (i == kHighscoreRows) return -1;
  for (int r = kHighscoreRows - 1; r > i; --r) {
    rows[r].nameText = rows[r - 1].nameText;
    rows[r].scoreText = rows[r - 1].scoreText;
    rows[r].score = rows[r - 1].score;
  }
  for (HighscoreRow& row : HighscoreTable.rows) row.nameText.cursorAttached = 0;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", score < kScoreMax ? score : kScoreMax);
  SetRowScore(&rows[i], digits);
  SetRowName(&rows[i], "");
  TextAttachCursor(&rows[i].nameText, 1);
  return i;
}

HighscoreRow* HighscoreTableEditedRow() {
  for (HighscoreRow& row : HighscoreTable.rows)
    if (row.nameText.cursorAttached) return &row;
  return nullptr;
}

void HighscoreTableStartSlide(int mode) {
  SlideDone = 0;
  HighscoreTable.leaving = mode;
  for (int r = 0; r < kHighscoreRows; ++r) {
    HighscoreRow& row = HighscoreTable.rows[r];
    if (mode == 0) {
      // The lower rows start further right, so the table arrives as a wave.
      if (r == 0)
        PlaceRow(&row, ScreenWidth + 40, kRowTopY);
      else
        PlaceRow(&row, ScreenWidth + 60 + 20 * (r - 1), kRowTopY + kRowSpacingY * r);
    }
    TextActivate(&row.nameText);
    TextActivate(&row.scoreText);
    row.vx = kSlideSpeed;
    row.vy = 0;
  }
}

void HighscoreTableSkipSlide() {
  for (int r = 0; r < kHighscoreRows; ++r)
    PlaceRow(&HighscoreTable.rows[r], ScreenWidth + 200, kRowTopY + kRowSpacingY * r);
  SlideDone = 1;
}

void HighscoreTableUpdate() {
  if (SlideDone) return;
  int finished = 0;
  for (HighscoreRow& row : HighscoreTable.rows) {
    int x = row.x + row.vx;
    int y = row.y + row.vy;
    if (HighscoreTable.leaving) {
      if (x < kLeftBeyondX) {
        TextDeactivate(&row.nameText);
        TextDeactivate(&row.scoreText);
        ++finished;
      }
    } else if (x < kRowRestX) {
      x = kRowRestX;
      ++finished;
    }
    PlaceRow(&row, x, y);
  }
  if (finished == kHighscoreRows) SlideDone = 1;
}

void HighscoreTableDraw() {
  if (!AppActive) return;
  for (const HighscoreRow& row : HighscoreTable.rows) {
    TextDraw(&row.nameText);
    TextDraw(&row.scoreText);
  }
}
