/*
 * Turns the text of a recording into a Recording and back, and guards the text with an MD5 digest
 * on its last line. RecordingLoad reads a file and checks how it begins, then RecordingParse
 * checks version and digest before it reads a single command. RecordingFormat writes the lines in
 * the other direction and leaves the digest to RecordingSeal. Both directions work from the same
 * tables of words, so a word or range changed there changes for reader and writer alike.
 */
#include "app/recording_format.h"

#include <md5.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "app/outside_text.h"
#include "platform/files.h"
#include "platform/types.h"

namespace {
constexpr const char* kHeader = "talmirex-recording";
// Format 2 ends with the digest line; format 1 had none.
constexpr int kFormatVersion = 2;
constexpr const char* kDigestWord = "digest";
constexpr size_t kDigestHexDigits = 2 * MD5_DIGEST_LENGTH;
constexpr uint32_t kDefaultTail = 1000;  // ms after the last input
// The limit is also spelled out in the text of the "step" entry of kValueLines, as the frame size
// below is in ReadOperands; change both together.
constexpr uint32_t kMaxStep = 1000;
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

struct KeyName {
  int code;
  const char* name;
};
constexpr KeyName kKeyNames[] = {
    {kKeyEscape, "ESCAPE"}, {kKeyF12, "F12"},       {kKeyLeft, "LEFT"},      {kKeyRight, "RIGHT"}, {kKeyUp, "UP"},
    {kKeyDown, "DOWN"},     {kKeyReturn, "RETURN"}, {kKeyBackspace, "BACK"}, {kKeySpace, "SPACE"},
};
// Single-character names: the capital letters and the digits.
char oneCharNames[256][2];

// Accepts a word only if the whole of it is a number from lo to hi: "12x", an empty word and a
// value too big for long long all fail. On failure *out keeps its old value.
bool Number(const std::string& word, long long lo, long long hi, long long* out, int base = 10) {
  long long v = 0;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, v, base);
  if (word.empty() || ec != std::errc() || p != end || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Takes both cases, so a scores line may use capitals; the digest line may not, as CheckEnd
// compares it as text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A file name the player gave, as a message shows it: whole, but without
// the control bytes it may hold.
std::string FileName(const std::string& path) { return OutsideText(path, kOutsidePathBytes); }

// A byte-order mark an editor may have put before the first line.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkLength = sizeof kByteOrderMark - 1;

size_t MarkLength(const std::string& text) {
  // A text shorter than the mark compares unequal, so it needs no length check of its own.
  return text.compare(0, kByteOrderMarkLength, kByteOrderMark) == 0 ? kByteOrderMarkLength : 0;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The text as the digest counts it: as the game wrote it, one LF at the end
// of every line. What an editor or a mail client makes of that (a
// byte-order mark before the first line, CR LF at the ends of the lines)
// does not count.
std::string Counted(const char* data, size_t size) {
  std::string out;
  out.reserve(size);
  // Only a CR directly before an LF is dropped: "a\r\nb\r" counts as "a\nb\r".
  for (size_t i = 0; i < size; ++i)
    if (!(data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')) out += data[i];
  return out;
}

// The digest of what counts of the text, in hex.
std::string DigestHex(const std::string& counted) {
  static constexpr char kDigits[] = "0123456789abcdef";
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const uint8_t*>(counted.data()), counted.size());
  unsigned char digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  std::string hex;
  for (unsigned char c : digest) {
    // High half first, so the byte 0x3f becomes "3f". The bytes must be unsigned for the shift to
    // give an index from 0 to 15.
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// Checks the end line (blank space after it does not count) of a text
// without its byte-order mark: the text before it, as it counts, in *body;
// or false with *error.
bool CheckEnd(const std::string& text, std::string* body, std::string* error) {
  // The last line that is not blank, without the space after it.
  size_t end = text.size();
  while (end > 0 && IsSpace(text[end - 1])) --end;
  // For "a\ndigest x\n\n" end is 10 and start is 2, so last is "digest x" and the body is "a\n".
  // The body stops right after an LF, so no CR LF pair is split.
  const size_t start = end == 0 ? 0 : text.rfind('\n', end - 1) + 1;  // npos + 1: the first line
  const std::string last = text.substr(start, end - start);
  // The space is part of the match. A file cut right after "digest " has lost that space to the
  // trimming above and is told that it has no end line.
  const std::string word = std::string(kDigestWord) + ' ';
  if (last.compare(0, word.size(), word) != 0) {
    *error = "cut short: it has no end line";
    return false;
  }
  const std::string hex = last.substr(word.size());
  // Space after the digest shows that the line was finished. So a short digest at the very end of
  // the text means a cut file, while a short one with a line end behind it is reported as damaged.
  const bool closed = end < text.size();
  if (!closed && hex.size() < kDigestHexDigits && hex.find_first_not_of("0123456789abcdef") == std::string::npos) {
    *error = "cut short: its end line is not whole";
    return false;
  }
  *body = Counted(text.data(), start);
  // An exact comparison: capitals or further words after the digest make it fail too.
  if (hex != DigestHex(*body)) {
    *error = "damaged: its digest does not match its content";
    return false;
  }
  return true;
}

// --- The words of the format ---------------------------------------------------
// Each line the format knows, once: the parser finds a line's words here and
// the writer writes them from here.

// The lines before the inputs: a number each, written when present.
struct ValueLine {
  const char* words;  // "seed", "expect score"
  long long lo, hi;
  int base;          // 16: written as eight hex digits
  const char* need;  // what a line without a fitting number is told
  bool (*present)(const Recording&);
  long long (*get)(const Recording&);
  void (*set)(Recording*, long long);
};
constexpr ValueLine kValueLines[] = {
    {"seed", 0, UINT32_MAX, 10, "seed needs a number", [](const Recording&) { return true; },
     [](const Recording& r) { return (long long)r.seed; }, [](Recording* r, long long v) { r->seed = uint32_t(v); }},
    {"step", 1, kMaxStep, 10, "step needs a number from 1 to 1000", [](const Recording&) { return true; },
     [](const Recording& r) { return (long long)r.stepMs; },
     [](Recording* r, long long v) { r->stepMs = uint32_t(v); }},
    {"end", 0, kRecordingMaxMs, 10, "end needs a time of at most a day", [](const Recording&) { return true; },
     [](const Recording& r) { return (long long)r.endMs; }, [](Recording* r, long long v) { r->endMs = uint32_t(v); }},
    {"expect score", INT32_MIN, INT32_MAX, 10, "expect score needs a number",
     [](const Recording& r) { return r.hasScore; }, [](const Recording& r) { return (long long)r.expectScore; },
     [](Recording* r, long long v) {
       // The flag tells an expected score of 0 from no expectation at all, and it decides whether
       // the writer puts the line out again.
       r->hasScore = true;
       r->expectScore = int(v);
     }},
    {"expect checksum", 0, UINT32_MAX, 16, "expect checksum needs a hex number",
     [](const Recording& r) { return r.hasChecksum; }, [](const Recording& r) { return (long long)r.expectChecksum; },
     [](Recording* r, long long v) {
       r->hasChecksum = true;
       r->expectChecksum = uint32_t(v);
     }},
};
// Must stay equal to the word in the table above: the parser compares with it to learn whether the
// recording gives its own end.
constexpr const char* kEndWord = "end";
constexpr const char* kScoresWord = "scores";

// What follows an input's word.
enum class Operands { kPoint, kKey, kChar, kFlag, kNone };
struct InputWord {
  InputType kind;
  const char* word;
  Operands operands;
};
constexpr InputWord kInputWords[] = {
    {InputType::kMove, "move", Operands::kPoint},     {InputType::kClick, "click", Operands::kPoint},
    {InputType::kRclick, "rclick", Operands::kPoint}, {InputType::kKey, "key", Operands::kKey},
    {InputType::kHold, "hold", Operands::kKey},       {InputType::kRelease, "release", Operands::kKey},
    {InputType::kChar, "char", Operands::kChar},      {InputType::kActivate, "activate", Operands::kFlag},
    {InputType::kClose, "close", Operands::kNone},
};

// Null for a kind the table does not have; RecordingFormat leaves such an input out.
const InputWord* InputWordOf(InputType kind) {
  for (const InputWord& w : kInputWords)
    if (w.kind == kind) return &w;
  return nullptr;
}

// Reads what follows an input's word into *e; the reason when it does not fit.
std::string ReadOperands(Operands operands, std::istringstream& words, RecordedInput* e) {
  std::string word, wx, wy;
  long long v = 0, x = 0, y = 0;
  switch (operands) {
    case Operands::kPoint:
      // The numbers are read in the full int range first, so that "700 5" is told it lies outside
      // the frame and not that x and y are missing.
      if (!(words >> wx >> wy) || !Number(wx, INT32_MIN, INT32_MAX, &x) || !Number(wy, INT32_MIN, INT32_MAX, &y))
        return "needs x and y";
      if (x < 0 || x >= kFrameWidth || y < 0 || y >= kFrameHeight) return "a point outside the 640 x 480 frame";
      e->a = int(x);
      e->b = int(y);
      return "";
    case Operands::kKey:
      // With no word left, word stays empty, which RecordingKeyCode does not know either, so a
      // missing name is refused as an unknown key.
      words >> word;
      e->a = RecordingKeyCode(word);
      return e->a < 0 ? "unknown key '" + OutsideText(word) + "'" : "";
    case Operands::kChar:
      if (!(words >> word) || !Number(word, 0, 255, &v)) return "char needs a code from 0 to 255";
      e->a = int(v);
      return "";
    case Operands::kFlag:
      if (!(words >> word) || !Number(word, 0, 1, &v)) return "activate needs 0 or 1";
      e->a = int(v);
      return "";
    case Operands::kNone:
      return "";
  }
  return "";
}

// The counterpart of ReadOperands: a change to what one writes or reads has to be made in the
// other.
void WriteOperands(Operands operands, const RecordedInput& e, std::ostringstream& o) {
  switch (operands) {
    case Operands::kPoint:
      o << ' ' << e.a << ' ' << e.b;
      break;
    case Operands::kKey: {
      const char* name = RecordingKeyName(e.a);
      o << ' ' << (name ? name : "?");
      break;
    }
    case Operands::kChar:
    case Operands::kFlag:
      o << ' ' << e.a;
      break;
    case Operands::kNone:
      break;
  }
}
}  // namespace

// --- The format ---------------------------------------------------------------

int RecordingKeyCode(const std::string& name) {
  for (const KeyName& k : kKeyNames)
    if (name == k.name) return k.code;
  // For these the code is the character itself, "A" being 65. Small letters are unknown.
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) return name[0];
  return -1;
}

const char* RecordingKeyName(int key) {
  for (const KeyName& k : kKeyNames)
    if (key == k.code) return k.name;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    // Each key has its own slot in static storage, so a returned name stays valid when the name of
    // another key is asked for.
    oneCharNames[key][0] = char(key);
    oneCharNames[key][1] = '\0';
    return oneCharNames[key];
  }
  return nullptr;
}

// Clears *out first and fills it line by line. After a failure it may hold the lines before the
// bad one, so it is of use only when 1 is returned.
int RecordingParse(const std::string& file, Recording* out, std::string* error) {
  *out = Recording();
  const std::string text = file.substr(MarkLength(file));
  // A recording of another version says so before its end line is looked at:
  // an older one has none.
  {
    // Without a line end find gives npos and the whole text is taken as the first line.
    std::istringstream first(text.substr(0, text.find('\n')));
    std::string word, version;
    long long v = 0;
    // A header without a fitting number passes here; the loop below refuses it with its line
    // number, once the digest has been checked.
    if (first >> word && word == kHeader && first >> version && Number(version, 1, 1000000, &v)) {
      if (v > kFormatVersion) {
        *error = "damaged: line 1: made by a newer version of the game (format " + version + ")";
        return 0;
      }
      if (v < kFormatVersion) {
        *error = "of an older version of the game (format " + version + "), which wrote no digest to check it by";
        return 0;
      }
    }
  }
  std::string body;
  if (!CheckEnd(text, &body, error)) return 0;
  std::istringstream in(body);
  std::string line;
  int lineNo = 0;
  bool endGiven = false;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in a message is the one an editor shows.
    ++lineNo;
    auto fail = [&](const std::string& why) {
      *error = "damaged: line " + std::to_string(lineNo) + ": " + why;
      return 0;
    };
    // Cutting at any '#' loses nothing, since no word of the format holds one: a typed '#' is
    // recorded as "char 35".
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string first, word;
    if (!(words >> first)) continue;
    long long v = 0;
    // "expect" takes its second word along: the lines are named by both.
    std::string name = first;
    if (first == "expect") {
      words >> word;
      name += ' ' + word;
    }
    const ValueLine* value = nullptr;
    // A line given twice is no error; the later value replaces the earlier one.
    for (const ValueLine& l : kValueLines)
      if (name == l.words) value = &l;
    if (first == kHeader) {
      if (!(words >> word) || !Number(word, 1, 1000000, &v)) return fail("the format needs a number");
      if (v > kFormatVersion) return fail("made by a newer version of the game (format " + word + ")");
    } else if (value) {
      if (!(words >> word) || !Number(word, value->lo, value->hi, &v, value->base)) return fail(value->need);
      value->set(out, v);
      if (name == kEndWord) endGiven = true;
    } else if (first == "expect") {
      return fail("expect what?");
    } else if (first == kScoresWord) {
      // At most 8192 digits, two for each of the 4096 bytes.
      if (!(words >> word) || word.size() % 2 != 0 || word.size() > 2 * kRecordingMaxScoreFileBytes)
        return fail("scores needs the bytes of a score file in hex");
      // A second scores line replaces the first instead of adding to it.
      out->scoreFile.clear();
      for (size_t i = 0; i < word.size(); i += 2) {
        const int hi = HexDigit(word[i]), lo = HexDigit(word[i + 1]);
        if (hi < 0 || lo < 0) return fail("scores needs the bytes of a score file in hex");
        out->scoreFile.push_back(char(hi * 16 + lo));
      }
    } else {
      RecordedInput e;
      // Whatever is no known word must be an input, so a misspelt "sede 5" ends here too.
      if (!Number(first, 0, kRecordingMaxMs, &v)) return fail("an input starts with its time in ms");
      e.at = uint32_t(v);
      std::string kind;
      words >> kind;
      const InputWord* input = nullptr;
      for (const InputWord& w : kInputWords)
        if (kind == w.word) input = &w;
      if (!input) return fail(kind.empty() ? "an input needs a kind" : "unknown input '" + OutsideText(kind) + "'");
      e.kind = input->kind;
      const std::string why = ReadOperands(input->operands, words, &e);
      if (!why.empty()) return fail(why);
      // Equal times are allowed, and such inputs keep their order in the file.
      if (!out->inputs.empty() && e.at < out->inputs.back().at) return fail("inputs out of order");
      if (out->inputs.size() >= kRecordingMaxInputs) return fail("more inputs than a recording holds");
      out->inputs.push_back(e);
    }
    // By now each kind of line has read the words it needs, so "500 close 5" fails on its last 5.
    if (words >> word) return fail("unexpected '" + OutsideText(word) + "'");
  }
  // A last input at 86399500 would end at 86400500 and is held to 86400000. With neither an end
  // line nor inputs endMs stays 0.
  if (!endGiven && !out->inputs.empty()) {
    const uint64_t end = uint64_t(out->inputs.back().at) + kDefaultTail;
    out->endMs = uint32_t(end > kRecordingMaxMs ? kRecordingMaxMs : end);
  }
  return 1;
}

std::string RecordingFormat(const Recording& r, const std::string& comment) {
  std::ostringstream o;
  o << kHeader << ' ' << kFormatVersion << '\n';
  // The comment must not hold a line break: what follows it would be read as a command.
  if (!comment.empty()) o << "# " << comment << '\n';
  for (const ValueLine& l : kValueLines) {
    if (!l.present(r)) continue;
    o << l.words << ' ';
    if (l.base == 16) {
      char hex[20];
      // Zeros fill up to eight digits: 0xbeef is written as 0000beef.
      std::snprintf(hex, sizeof hex, "%08llx", l.get(r));
      o << hex;
    } else {
      o << l.get(r);
    }
    o << '\n';
  }
  // An empty score file gets no line, as the parser refuses "scores" without digits.
  if (!r.scoreFile.empty()) {
    static constexpr char kDigits[] = "0123456789abcdef";
    o << kScoresWord << ' ';
    for (unsigned char c : r.scoreFile) o << kDigits[c >> 4] << kDigits[c & 15];
    o << '\n';
  }
  // Written in the order they are held. They must already be sorted by time, or the parser refuses
  // the result.
  for (const RecordedInput& e : r.inputs) {
    const InputWord* w = InputWordOf(e.kind);
    if (!w) continue;
    o << e.at << ' ' << w->word;
    WriteOperands(w->operands, e, o);
    o << '\n';
  }
  return RecordingSeal(o.str());
}

// The text has to end in a line end, so that the digest starts a line of its own; that LF is
// counted. A byte-order mark stays in the text but is not counted.
std::string RecordingSeal(const std::string& text) {
  const size_t mark = MarkLength(text);
  return text + kDigestWord + ' ' + DigestHex(Counted(text.data() + mark, text.size() - mark)) + '\n';
}

int RecordingLoad(const char* path, Recording* out, std::string* error) {
  std::string text;
  int err = 0;
  if (!FileReadRegular(path, kRecordingMaxBytes, &text, &err)) {
    if (err == kFileTooLarge)
      *error = "the recording " + FileName(path) + " is larger than any game makes (more than " +
               std::to_string(kRecordingMaxBytes >> 20) + " MiB)";
    else
      *error = "cannot read the recording " + FileName(path) + ": " + FileErrorText(err);
    return 0;
  }
  // Checked before parsing, so that some other file is called no recording rather than one cut
  // short.
  const size_t mark = MarkLength(text);
  const size_t headerLength = std::strlen(kHeader);
  if (text.compare(mark, headerLength, kHeader) != 0 ||
      (text.size() > mark + headerLength && text[mark + headerLength] != ' ')) {
    *error = FileName(path) + " is not a TALMIREX recording";
    return 0;
  }
  // The reason completes the sentence "the recording X is ...", so the messages of RecordingParse
  // have to begin with words like "damaged" or "cut short".
  std::string why;
  if (!RecordingParse(text, out, &why)) {
    *error = "the recording " + FileName(path) + " is " + why;
    return 0;
  }
  return 1;
}
