#include "screens/highscore_table.h"

#include <md5.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"

HighscoreTableState HighscoreTable;
int SlideDone = 1;

namespace {
constexpr const char* kScoreFile = "score.sav";
// A table that could not be read is kept beside the new one under this name.
constexpr const char* kDamagedSuffix = ".damaged";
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

struct ParsedRow {
  char name[kNameMaxLength + 1] = {};
  char score[kScoreMaxDigits + 1] = {};
  int value = 0;  // the score as a number
};

// The rows as the file stores them, the digest after them: name length, name,
// score length, score.
std::string EncodeRows(const ParsedRow* rows) {
  std::string out;
  for (int r = 0; r < kHighscoreRows; ++r) {
    const size_t nameLength = std::strlen(rows[r].name);
    const size_t scoreLength = std::strlen(rows[r].score);
    out += char('0' + nameLength);
    out.append(rows[r].name, nameLength);
    out += char('0' + scoreLength);
    out.append(rows[r].score, scoreLength);
  }
  unsigned char digest[kDigestSize];
  Digest(reinterpret_cast<const unsigned char*>(out.data()), out.size(), digest);
  out.append(reinterpret_cast<const char*>(digest), kDigestSize);
  return out;
}

// A row of the table in memory as the file keeps it.
ParsedRow RowOf(const HighscoreRow& row) {
  ParsedRow p;
  int nameLength = row.nameText.length > 0 ? row.nameText.length : 0;
  if (nameLength > kNameMaxLength) nameLength = kNameMaxLength;
  std::memcpy(p.name, row.nameText.characters, size_t(nameLength));
  p.name[nameLength] = 0;
  p.value = row.score < 0 ? 0 : row.score > kScoreMax ? kScoreMax : row.score;
  std::snprintf(p.score, sizeof p.score, "%d", p.value);
  return p;
}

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
    int value = 0;
    for (int i = 0; i < scoreLength; ++i) {
      unsigned char c = data[pos + i];
      if (c < '0' || c > '9') return 0;
      rows[r].score[i] = char(c);
      value = value * 10 + (c - '0');
    }
    rows[r].score[scoreLength] = 0;
    rows[r].value = value;
    pos += scoreLength;
  }
  // The digest follows the rows and ends the file.
  if (pos + kDigestSize != size) return 0;
  unsigned char digest[kDigestSize];
  Digest(data, size_t(pos), digest);
  return std::memcmp(digest, data + pos, kDigestSize) == 0;
}

// Ranks an entry into the rows as a round's score is ranked: above the
// first row it is not below; the lowest row drops out.
void RankInto(ParsedRow* rows, const ParsedRow& entry) {
  int i = 0;
  while (i < kHighscoreRows && rows[i].value > entry.value) ++i;
  if (i == kHighscoreRows) return;
  for (int r = kHighscoreRows - 1; r > i; --r) rows[r] = rows[r - 1];
  rows[i] = entry;
}

// The rows show `rows`; a row on the screen stays on it.
void ShowRows(const ParsedRow* rows) {
  for (int r = 0; r < kHighscoreRows; ++r) {
    HighscoreRow& row = HighscoreTable.rows[r];
    const bool nameShown = row.nameText.age != -1, scoreShown = row.scoreText.age != -1;
    SetRowName(&row, rows[r].name);
    SetRowScore(&row, rows[r].score);
    if (nameShown) TextActivate(&row.nameText);
    if (scoreShown) TextActivate(&row.scoreText);
    row.fresh = false;
  }
}

bool playFrom = false;  // a recorded game's table: read from playBytes, never saved
std::string playBytes;

// A save that another game's lock held up: the new entries stay in the rows
// (fresh) and the title tries again every kSaveRetryMs. After
// kSaveLockPatienceMs the player is told once, and the tries go on.
constexpr uint32_t kSaveRetryMs = 250;
constexpr uint32_t kSaveLockPatienceMs = 30000;
// What the end of the game waits for a lock still held, at most.
constexpr int kSaveAtExitWaitMs = 3000;
struct WaitingSave {
  bool waiting = false;
  uint32_t since = 0;  // tick of the first try
  uint32_t next = 0;   // tick of the next try
  bool told = false;
} waitingSave;

// The last failure said, so the same one is said once, not after every
// round; 0 after a save that worked.
int saidError = 0;

void SayCannotSave(const std::string& path, int error) {
  if (error == saidError) return;
  saidError = error;
  std::fprintf(stderr, "talmirex: cannot save the highscores in %s: %s\n", path.c_str(), FileErrorText(error).c_str());
}

// Why a table on the disk that cannot be used would be lost by a save over
// it, or "" when nothing would be: a missing file, an empty one (what a first
// start of earlier versions left), or something that is not a regular file
// (which no save replaces).
std::string WhyLost(const std::string* current, int readError) {
  if (current) return current->empty() ? "" : "damaged";
  if (readError == ENOENT || readError == ENOTDIR || readError == kFileNotRegular) return "";
  return FileErrorText(readError);
}

// One try at saving, the lock taken within waitMs: 1, 0 (said), or
// kHighscoreSaveLater while another game holds the lock.
int TrySave(int waitMs) {
  const std::string path = ScoreFilePath();
  if (path.empty()) return 0;
  // A folder the start said cannot be written in is not tried again.
  if (!PlayerFolderProblem().empty()) return 0;
  if (const int error = PlayerFolderMake()) {
    SayCannotSave(path, error);
    return 0;
  }
  ParsedRow mine[kHighscoreRows], saved[kHighscoreRows];
  for (int r = 0; r < kHighscoreRows; ++r) mine[r] = RowOf(HighscoreTable.rows[r]);
  std::string keptAs, keptWhy;
  // Under the lock: the table on the disk with this game's new entries
  // ranked in, from the lowest up, so that of equal scores the later entry
  // stays above as it did here. A table that cannot be read is replaced by
  // this game's, once it is kept beside as score.sav.damaged (the newest only).
  const FileMerge merge = [&](const std::string* current, int readError, std::string* out, int* error) {
    const auto* data = current ? reinterpret_cast<const unsigned char*>(current->data()) : nullptr;
    if (current && ParseFile(data, int(current->size()), saved)) {
      for (int r = kHighscoreRows - 1; r >= 0; --r)
        if (HighscoreTable.rows[r].fresh) RankInto(saved, mine[r]);
    } else {
      const std::string why = WhyLost(current, readError);
      if (!why.empty()) {
        if (!FileKeepAside(path, path + kDamagedSuffix)) {
          *error = errno;
          return false;
        }
        keptAs = path + kDamagedSuffix;
        keptWhy = why;
      }
      std::copy(std::begin(mine), std::end(mine), saved);
    }
    *out = EncodeRows(saved);
    return true;
  };
  int error = 0;
  const bool done = FileSaveMerged(path, kFileMaxBytes, merge, &error, waitMs);
  if (!keptAs.empty())
    std::fprintf(stderr, "talmirex: the highscores in %s could not be read (%s): kept as %s, a new table begins\n",
                 path.c_str(), keptWhy.c_str(), keptAs.c_str());
  if (done) {
    saidError = 0;
    ShowRows(saved);
    return 1;
  }
  if (error == kFileLockTimeout) return kHighscoreSaveLater;
  SayCannotSave(path, error);
  return 0;
}

// Notes a try that met the lock.
int Waiting(int result) {
  const uint32_t now = ClockNow();
  if (result != kHighscoreSaveLater) {
    waitingSave = WaitingSave();
    return result;
  }
  if (!waitingSave.waiting) {
    waitingSave.waiting = true;
    waitingSave.since = now;
  }
  waitingSave.next = now + kSaveRetryMs;
  return result;
}
}  // namespace

void HighscoreTableCreate() {
  HighscoreTable = HighscoreTableState();
  waitingSave = WaitingSave();
  saidError = 0;
  for (HighscoreRow& row : HighscoreTable.rows) row = HighscoreRow();
  SlideDone = 1;
  if (!HighscoreTableLoad()) HighscoreTableSetDefaults();
}

int HighscoreTableLoad() {
  std::string bytes;
  if (playFrom) {
    bytes = playBytes;
  } else {
    const std::string path = ScoreFilePath();
    if (path.empty()) return 0;  // no player's folder: the start said so
    int error = 0;
    // Nothing is made here: a missing table is the defaults until the
    // first save.
    if (!FileReadRegular(path, kFileMaxBytes, &bytes, &error)) {
      if (error == kFileNotRegular)
        std::fprintf(stderr, "talmirex: cannot read the highscores in %s: %s\n", path.c_str(),
                     FileErrorText(error).c_str());
      return 0;
    }
  }
  if (bytes.size() > size_t(kFileMaxBytes)) return 0;

  ParsedRow rows[kHighscoreRows];
  if (!ParseFile(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), rows)) return 0;
  for (int r = 0; r < kHighscoreRows; ++r) {
    HighscoreRow& row = HighscoreTable.rows[r];
    row.x = kRowStartX;
    row.y = kRowTopY + kRowSpacingY * r;
  }
  ShowRows(rows);
  return 1;
}

int HighscoreTableSave() {
  if (playFrom) return 1;
  return Waiting(TrySave(0));
}

void HighscoreTableRetrySave() {
  if (!waitingSave.waiting || playFrom) return;
  const uint32_t now = ClockNow();
  if (!waitingSave.told && now - waitingSave.since >= kSaveLockPatienceMs) {
    waitingSave.told = true;
    std::fprintf(stderr,
                 "talmirex: another game keeps the highscores in %s locked; the new names stay in the table and are "
                 "saved when it lets go\n",
                 ScoreFilePath().c_str());
  }
  if (int32_t(now - waitingSave.next) < 0) return;
  Waiting(TrySave(0));
}

int HighscoreTableSaveWaiting() { return waitingSave.waiting ? 1 : 0; }

void HighscoreTableSaveAtExit() {
  if (!waitingSave.waiting || playFrom) return;
  // The window is gone: the game may wait a little for the other game now.
  if (TrySave(kSaveAtExitWaitMs) == kHighscoreSaveLater)
    std::fprintf(stderr, "talmirex: cannot save the highscores in %s: %s; the new names are lost\n",
                 ScoreFilePath().c_str(), FileErrorText(kFileLockTimeout).c_str());
  waitingSave = WaitingSave();
}

void HighscoreTablePlayFrom(const std::string* bytes) {
  playFrom = bytes != nullptr;
  playBytes = bytes ? *bytes : std::string();
}

void HighscoreTableSetDefaults() {
  for (int r = 0; r < kHighscoreRows; ++r) {
    HighscoreRow& row = HighscoreTable.rows[r];
    row.x = kRowStartX;
    row.y = kRowTopY + kRowSpacingY * r;
    SetRowName(&row, kDefaultRows[r].name);
    SetRowScore(&row, kDefaultRows[r].score);
    row.fresh = false;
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
    rows[r].fresh = rows[r - 1].fresh;
  }
  for (HighscoreRow& row : HighscoreTable.rows) row.nameText.cursorAttached = 0;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", score < kScoreMax ? score : kScoreMax);
  SetRowScore(&rows[i], digits);
  SetRowName(&rows[i], "");
  rows[i].fresh = true;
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
