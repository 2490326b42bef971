// Recorded games. All chance in the game comes from its own generator and
// all time from the platform tick, so a seed plus every input with the tick
// it came at plays a game again exactly. One file format and one playback
// serve the player (talmirex --record FILE, talmirex --replay FILE) and the
// tests, which play recorded rounds headless as regression tests.
//
// A recording is text, one command a line; '#' starts a comment:
//   talmirex-recording 2   what the file is: the first line of every file the
//                          game writes, and required by --replay
//   seed N                 the random generator's seed, set before the first step
//   step MS                game milliseconds per step (default 10)
//   end MS                 when the recording stops (default: a second after
//                          the last input)
//   expect score N         the score the game ended with
//   expect checksum X      the combined checksum of the game's state (tests)
//   scores HEX             the score file the game started with, byte for byte
//   MS move X Y            the mouse moves (game coordinates, 640 × 480)
//   MS click X Y           the left button at X Y
//   MS rclick X Y          the right button at X Y
//   MS key NAME            a key: a capital letter or digit, ESCAPE, F12,
//                          LEFT, RIGHT, UP, DOWN, RETURN, BACK or SPACE
//   MS hold NAME           a key held down (the arrows) ... MS release NAME
//   MS char C              a typed character by its code (0 to 255)
//   MS activate 0|1        the game goes to the background, or comes back
//   MS close               the player closes the window
//   digest HEX             the end line: the MD5 digest of the text before
//                          it, in 32 hex digits; only blank space may follow
// Inputs come in the order of their times. The digest counts the text as the
// game writes it, every line ending in one LF: a CR before an LF and a
// byte-order mark before the first line (what editors and mail clients add)
// do not count, so such a copy still plays. A recording whose digest does
// not match is damaged; one without the end line was cut short. Either is
// refused whole, before anything of it is played.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class InputType {
  kMove,
  kClick,
  kRclick,
  kKey,
  kHold,
  kRelease,
  kChar,
  kActivate,
  kClose,
};

struct RecordedInput {
  uint32_t at = 0;  // game milliseconds since the first step
  InputType kind = InputType::kMove;
  int a = 0;  // x, the virtual key, the character or the activation
  int b = 0;  // y
};

struct Recording {
  uint32_t seed = 1;
  uint32_t stepMs = 10;
  uint32_t endMs = 0;
  bool hasScore = false;
  int expectScore = 0;
  bool hasChecksum = false;
  uint32_t expectChecksum = 0;
  std::string scoreFile;  // the bytes of score.sav at the start; empty = none
  std::vector<RecordedInput> inputs;
};

// The tick the game's clock starts from in a recorded game.
constexpr uint32_t kRecordingClockStart = 100000;
// The longest recording: a day.
constexpr uint32_t kRecordingMaxMs = 24u * 60 * 60 * 1000;
// The most inputs a recording holds. The recorder notes at most one pointer
// move per 10 ms step (moves in between are what a replay merges anyway)
// besides the clicks, keys and characters, so a 90-second round of the
// busiest play makes well under 20000 inputs: a million is more than 50 such
// rounds without a pause. The recorder stops there (the game goes on).
constexpr size_t kRecordingMaxInputs = 1000000;
// The largest recording file: a million inputs of the longest line
// ("86400000 rclick 639 479", 24 bytes with its end), the score table of at
// most 4 KiB in hex and the few lines around them fit in 25 MiB. Anything
// larger is refused before it is read.
constexpr size_t kRecordingMaxBytes = 25u << 20;
// The largest score table a recording carries.
constexpr size_t kRecordingMaxScoreFileBytes = 4096;

// Reads a recording's text: it must end with its digest line, which must
// match. 1 on success; 0 with *error saying what the recording is
// ("damaged: line N: why", "damaged: its digest does not match its
// content", "cut short: it has no end line").
int RecordingParse(const std::string& text, Recording* out, std::string* error);
// The text of a recording; `comment` (one line) follows the first line. It
// ends with the digest line.
std::string RecordingFormat(const Recording& r, const std::string& comment);
// The text with its end line, the digest of it all, after it.
std::string RecordingSeal(const std::string& text);
// Reads a recording file, which must begin with "talmirex-recording 2".
// 1 on success; 0 with *error naming the file and what is wrong with it.
int RecordingLoad(const char* path, Recording* out, std::string* error);
// Key names of the format: the virtual key of a name (-1 when unknown), and
// the name of a key (none for a key the format has no name for).
int RecordingKeyCode(const std::string& name);
const char* RecordingKeyName(int key);
