#include "app/recording.h"

#include <md5.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "app/outside_text.h"
#include "app/pointer_hold.h"
#include "app/program.h"
#include "app/score.h"
#include "app/settings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/window.h"
#include "screens/highscore_table.h"

namespace {
constexpr const char* kHeader = "talmirex-recording";
// Format 2 ends with the digest line; format 1 had none.
constexpr int kFormatVersion = 2;
constexpr const char* kDigestWord = "digest";
constexpr size_t kDigestHexDigits = 2 * MD5_DIGEST_LENGTH;
constexpr uint32_t kDefaultTail = 1000;  // ms after the last input
constexpr size_t kScoreFileMaxBytes = 4096;
constexpr uint32_t kMaxStep = 1000;
constexpr size_t kRecordReserve = 1 << 16;  // inputs noted without allocating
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

bool Number(const std::string& word, long long lo, long long hi, long long* out, int base = 10) {
  long long v = 0;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, v, base);
  if (word.empty() || ec != std::errc() || p != end || v < lo || v > hi) return false;
  *out = v;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsArrow(int key) {
  return key == int(kKeyLeft) || key == int(kKeyRight) || key == int(kKeyUp) || key == int(kKeyDown);
}

// --- The program's recording or playback -------------------------------------

enum Mode { kNone, kRecord, kReplay };
struct Session {
  Mode mode = kNone;
  std::string path;  // the recording file
  Recording recording;
  Playback playback;
  int ran = 0;           // the loop ran
  int playerClosed = 0;  // replay: the player closed the window before the end
  // record: the recording is full; the game goes on unrecorded, and the
  // recording ends after the step before, with the score then.
  bool full = false;
  uint32_t fullEndMs = 0;
  int fullScore = 0;
} session;

void Say(const std::string& text) { std::fprintf(stderr, "talmirex: %s\n", text.c_str()); }

// A file name the player gave, as a message shows it: whole, but without
// the control bytes it may hold.
std::string FileName(const std::string& path) { return OutsideText(path, kOutsidePathBytes); }

// The recording holds no more: it ends with the last whole step.
void RecordingFull(const char* why) {
  if (session.full) return;
  session.full = true;
  const uint32_t step = session.recording.stepMs;
  session.fullEndMs = session.playback.t >= step ? session.playback.t - step : 0;
  session.fullScore = Score;
  Say(std::string("the recording is full (") + why + "); the game goes on, and the recording ends here");
}

// The window's inputs, noted at the step they arrive in.
void NoteInput(const InputEvent& e) {
  if (session.full) return;
  RecordedInput in;
  in.at = session.playback.t;
  switch (e.kind) {
    case InputKind::kMouseMove:
    case InputKind::kLeftClick:
    case InputKind::kRightClick:
      in.kind = e.kind == InputKind::kMouseMove   ? InputType::kMove
                : e.kind == InputKind::kLeftClick ? InputType::kClick
                                                  : InputType::kRclick;
      in.a = e.point.x;
      in.b = e.point.y;
      break;
    case InputKind::kKeyDown:
      if (!RecordingKeyName(int(e.key))) return;
      in.kind = IsArrow(int(e.key)) ? InputType::kHold : InputType::kKey;
      in.a = int(e.key);
      break;
    case InputKind::kKeyUp:
      // Only the arrows are read while held.
      if (!IsArrow(int(e.key))) return;
      in.kind = InputType::kRelease;
      in.a = int(e.key);
      break;
    case InputKind::kChar:
      in.kind = InputType::kChar;
      in.a = int(e.key & 0xFF);
      break;
    case InputKind::kActivate:
      in.kind = InputType::kActivate;
      in.a = e.active ? 1 : 0;
      break;
    case InputKind::kClose:
      in.kind = InputType::kClose;
      break;
    default:
      return;
  }
  std::vector<RecordedInput>& inputs = session.recording.inputs;
  // A move after a move of the same step: a replay gives both at once, and
  // the window's queue keeps only the later, so only the later is noted.
  if (in.kind == InputType::kMove && !inputs.empty() && inputs.back().kind == InputType::kMove &&
      inputs.back().at == in.at) {
    inputs.back() = in;
    return;
  }
  if (inputs.size() >= kRecordingMaxInputs) {
    RecordingFull("a million inputs");
    return;
  }
  inputs.push_back(in);
}

// During a replay only closing the window comes from the player.
void NotePlayerClose(const InputEvent& e) {
  if (e.kind == InputKind::kClose) session.playerClosed = 1;
}

// A byte-order mark an editor may have put before the first line.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkLength = sizeof kByteOrderMark - 1;

size_t MarkLength(const std::string& text) {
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
  const size_t start = end == 0 ? 0 : text.rfind('\n', end - 1) + 1;  // npos + 1: the first line
  const std::string last = text.substr(start, end - start);
  const std::string word = std::string(kDigestWord) + ' ';
  if (last.compare(0, word.size(), word) != 0) {
    *error = "cut short: it has no end line";
    return false;
  }
  const std::string hex = last.substr(word.size());
  const bool closed = end < text.size();
  if (!closed && hex.size() < kDigestHexDigits && hex.find_first_not_of("0123456789abcdef") == std::string::npos) {
    *error = "cut short: its end line is not whole";
    return false;
  }
  *body = Counted(text.data(), start);
  if (hex != DigestHex(*body)) {
    *error = "damaged: its digest does not match its content";
    return false;
  }
  return true;
}
}  // namespace

// --- The format ---------------------------------------------------------------

int RecordingKeyCode(const std::string& name) {
  for (const KeyName& k : kKeyNames)
    if (name == k.name) return k.code;
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) return name[0];
  return -1;
}

const char* RecordingKeyName(int key) {
  for (const KeyName& k : kKeyNames)
    if (key == k.code) return k.name;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    oneCharNames[key][0] = char(key);
    oneCharNames[key][1] = '\0';
    return oneCharNames[key];
  }
  return nullptr;
}

int RecordingParse(const std::string& file, Recording* out, std::string* error) {
  *out = Recording();
  const std::string text = file.substr(MarkLength(file));
  // A recording of another version says so before its end line is looked at:
  // an older one has none.
  {
    std::istringstream first(text.substr(0, text.find('\n')));
    std::string word, version;
    long long v = 0;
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
    ++lineNo;
    auto fail = [&](const std::string& why) {
      *error = "damaged: line " + std::to_string(lineNo) + ": " + why;
      return 0;
    };
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string first, word;
    if (!(words >> first)) continue;
    long long v = 0, x = 0, y = 0;
    if (first == kHeader) {
      if (!(words >> word) || !Number(word, 1, 1000000, &v)) return fail("the format needs a number");
      if (v > kFormatVersion) return fail("made by a newer version of the game (format " + word + ")");
    } else if (first == "seed") {
      if (!(words >> word) || !Number(word, 0, UINT32_MAX, &v)) return fail("seed needs a number");
      out->seed = uint32_t(v);
    } else if (first == "step") {
      if (!(words >> word) || !Number(word, 1, kMaxStep, &v)) return fail("step needs a number from 1 to 1000");
      out->stepMs = uint32_t(v);
    } else if (first == "end") {
      if (!(words >> word) || !Number(word, 0, kRecordingMaxMs, &v)) return fail("end needs a time of at most a day");
      out->endMs = uint32_t(v);
      endGiven = true;
    } else if (first == "expect") {
      std::string what;
      words >> what;
      if (what == "score") {
        if (!(words >> word) || !Number(word, INT32_MIN, INT32_MAX, &v)) return fail("expect score needs a number");
        out->hasScore = 1;
        out->expectScore = int(v);
      } else if (what == "checksum") {
        if (!(words >> word) || !Number(word, 0, UINT32_MAX, &v, 16)) return fail("expect checksum needs a hex number");
        out->hasChecksum = 1;
        out->expectChecksum = uint32_t(v);
      } else {
        return fail("expect what?");
      }
    } else if (first == "scores") {
      if (!(words >> word) || word.size() % 2 != 0 || word.size() > 2 * kScoreFileMaxBytes)
        return fail("scores needs the bytes of a score file in hex");
      out->scoreFile.clear();
      for (size_t i = 0; i < word.size(); i += 2) {
        const int hi = HexDigit(word[i]), lo = HexDigit(word[i + 1]);
        if (hi < 0 || lo < 0) return fail("scores needs the bytes of a score file in hex");
        out->scoreFile.push_back(char(hi * 16 + lo));
      }
    } else {
      RecordedInput e;
      if (!Number(first, 0, kRecordingMaxMs, &v)) return fail("an input starts with its time in ms");
      e.at = uint32_t(v);
      std::string kind;
      words >> kind;
      if (kind == "move" || kind == "click" || kind == "rclick") {
        e.kind = kind == "move" ? InputType::kMove : kind == "click" ? InputType::kClick : InputType::kRclick;
        std::string wx, wy;
        if (!(words >> wx >> wy) || !Number(wx, INT32_MIN, INT32_MAX, &x) || !Number(wy, INT32_MIN, INT32_MAX, &y))
          return fail("needs x and y");
        if (x < 0 || x >= kFrameWidth || y < 0 || y >= kFrameHeight) return fail("a point outside the 640 x 480 frame");
        e.a = int(x);
        e.b = int(y);
      } else if (kind == "key" || kind == "hold" || kind == "release") {
        e.kind = kind == "key" ? InputType::kKey : kind == "hold" ? InputType::kHold : InputType::kRelease;
        words >> word;
        e.a = RecordingKeyCode(word);
        if (e.a < 0) return fail("unknown key '" + OutsideText(word) + "'");
      } else if (kind == "char") {
        e.kind = InputType::kChar;
        if (!(words >> word) || !Number(word, 0, 255, &v)) return fail("char needs a code from 0 to 255");
        e.a = int(v);
      } else if (kind == "activate") {
        e.kind = InputType::kActivate;
        if (!(words >> word) || !Number(word, 0, 1, &v)) return fail("activate needs 0 or 1");
        e.a = int(v);
      } else if (kind == "close") {
        e.kind = InputType::kClose;
      } else {
        return fail(kind.empty() ? "an input needs a kind" : "unknown input '" + OutsideText(kind) + "'");
      }
      if (!out->inputs.empty() && e.at < out->inputs.back().at) return fail("inputs out of order");
      if (out->inputs.size() >= kRecordingMaxInputs) return fail("more inputs than a recording holds");
      out->inputs.push_back(e);
    }
    if (words >> word) return fail("unexpected '" + OutsideText(word) + "'");
  }
  if (!endGiven && !out->inputs.empty()) {
    const uint64_t end = uint64_t(out->inputs.back().at) + kDefaultTail;
    out->endMs = uint32_t(end > kRecordingMaxMs ? kRecordingMaxMs : end);
  }
  return 1;
}

std::string RecordingFormat(const Recording& r, const std::string& comment) {
  std::ostringstream o;
  o << kHeader << ' ' << kFormatVersion << '\n';
  if (!comment.empty()) o << "# " << comment << '\n';
  o << "seed " << r.seed << "\nstep " << r.stepMs << "\nend " << r.endMs << '\n';
  if (r.hasScore) o << "expect score " << r.expectScore << '\n';
  if (r.hasChecksum) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", r.expectChecksum);
    o << "expect checksum " << hex << '\n';
  }
  if (!r.scoreFile.empty()) {
    static constexpr char kDigits[] = "0123456789abcdef";
    o << "scores ";
    for (unsigned char c : r.scoreFile) o << kDigits[c >> 4] << kDigits[c & 15];
    o << '\n';
  }
  for (const RecordedInput& e : r.inputs) {
    o << e.at << ' ';
    switch (e.kind) {
      case InputType::kMove:
        o << "move " << e.a << ' ' << e.b;
        break;
      case InputType::kClick:
        o << "click " << e.a << ' ' << e.b;
        break;
      case InputType::kRclick:
        o << "rclick " << e.a << ' ' << e.b;
        break;
      case InputType::kKey:
      case InputType::kHold:
      case InputType::kRelease: {
        const char* name = RecordingKeyName(e.a);
        o << (e.kind == InputType::kKey    ? "key "
              : e.kind == InputType::kHold ? "hold "
                                           : "release ")
          << (name ? name : "?");
        break;
      }
      case InputType::kChar:
        o << "char " << e.a;
        break;
      case InputType::kActivate:
        o << "activate " << e.a;
        break;
      case InputType::kClose:
        o << "close";
        break;
      default:
        break;
    }
    o << '\n';
  }
  return RecordingSeal(o.str());
}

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
  const size_t mark = MarkLength(text);
  const size_t headerLength = std::strlen(kHeader);
  if (text.compare(mark, headerLength, kHeader) != 0 ||
      (text.size() > mark + headerLength && text[mark + headerLength] != ' ')) {
    *error = FileName(path) + " is not a TALMIREX recording";
    return 0;
  }
  std::string why;
  if (!RecordingParse(text, out, &why)) {
    *error = "the recording " + FileName(path) + " is " + why;
    return 0;
  }
  return 1;
}

void RecordingInject(const RecordedInput& in) {
  switch (in.kind) {
    case InputType::kMove:
      PostEvent(PointEvent(InputKind::kMouseMove, in.a, in.b));
      break;
    case InputType::kClick:
      PostEvent(PointEvent(InputKind::kMouseMove, in.a, in.b));
      PostEvent(PointEvent(InputKind::kLeftClick, in.a, in.b));
      break;
    case InputType::kRclick:
      PostEvent(PointEvent(InputKind::kRightClick, in.a, in.b));
      break;
    case InputType::kKey:
      PostEvent(KeyDownEvent(uint32_t(in.a)));
      break;
    case InputType::kHold:
      InputSetKey(uint32_t(in.a), true);
      PostEvent(KeyDownEvent(uint32_t(in.a)));
      break;
    case InputType::kRelease:
      InputSetKey(uint32_t(in.a), false);
      break;
    case InputType::kChar:
      PostEvent(CharEvent(uint32_t(in.a)));
      break;
    case InputType::kActivate:
      PostEvent(ActivateEvent(in.a != 0));
      break;
    case InputType::kClose:
      PostEvent(KindEvent(InputKind::kClose));
      break;
    default:
      break;
  }
}

// --- Playback -----------------------------------------------------------------

void PlaybackStart(Playback* p, Recording* r) {
  *p = Playback();
  p->recording = r;
  Srand(r->seed);
}

int PlaybackDone(const Playback* p) { return p->quit || p->t > p->recording->endMs; }

void PlaybackGiveInputs(Playback* p) {
  const std::vector<RecordedInput>& inputs = p->recording->inputs;
  for (; p->next < inputs.size() && inputs[p->next].at <= p->t; ++p->next) RecordingInject(inputs[p->next]);
}

void PlaybackStep(Playback* p) {
  ClockAdvance(p->recording->stepMs);
  while (!p->quit && EventWaiting()) {
    if (!MessageLoopStep(&p->exitCode)) p->quit = 1;
  }
  if (!p->quit && !MessageLoopStep(&p->exitCode)) p->quit = 1;
  p->t += p->recording->stepMs;
}

// --- The program --------------------------------------------------------------

int RecordingStartRecord(const char* path) {
  session = Session();
  session.path = path;
  // Checked now, so that a game is never played into a recording that
  // cannot be written at its end: a folder or a pipe in the file's place, a
  // folder that is missing or not the player's to write in.
  const int error = FileCheckSavable(session.path);
  if (error != 0) {
    Say("cannot write the recording " + FileName(session.path) + ": " + FileErrorText(error));
    return 0;
  }
  Recording& r = session.recording;
  r.seed = ClockSeed();  // a new seed for every game
  r.stepMs = 10;
  int err = 0;
  const std::string scores = PlayerFile("score.sav");
  if (scores.empty() || !FileReadRegular(scores, kScoreFileMaxBytes, &r.scoreFile, &err)) r.scoreFile.clear();
  r.inputs.reserve(kRecordReserve);
  session.mode = kRecord;
  ClockUseTest(kRecordingClockStart);
  WindowPumpOnRequest(true);
  WindowObserveInput(NoteInput);
  return 1;
}

int RecordingStartReplay(const char* path) {
  session = Session();
  session.path = path;
  std::string error;
  if (!RecordingLoad(path, &session.recording, &error)) {
    Say(error);
    return 0;
  }
  // The replay plays from the table the recorded game started with, held in
  // memory, and saves none: the player's table is never touched, and no
  // file of the replay is left anywhere however it ends.
  HighscoreTablePlayFrom(&session.recording.scoreFile);
  session.mode = kReplay;
  ClockUseTest(kRecordingClockStart);
  WindowPumpOnRequest(true);
  WindowIgnorePlayerInput(true);
  WindowObserveInput(NotePlayerClose);
  PointerHoldAllow(0);
  return 1;
}

int RecordingActive() { return session.mode != kNone; }

int RecordingStep() {
  Playback& p = session.playback;
  if (!session.ran) {
    PlaybackStart(&p, &session.recording);
    session.ran = 1;
  }
  if (p.quit || (session.mode == kReplay && PlaybackDone(&p))) return 0;
  // The window's events once per step: the player's inputs are noted (or,
  // in a replay, kept away) before the recorded ones are given.
  WindowPumpEvents();
  if (session.mode == kReplay) PlaybackGiveInputs(&p);
  PlaybackStep(&p);
  if (p.quit) return 0;
  // The last step a recording can hold: it ends here, the game goes on.
  if (session.mode == kRecord && p.t > kRecordingMaxMs) RecordingFull("a day");
  return 1;
}

int RecordingRunLoop() {
  const Playback& p = session.playback;
  const uint32_t start = RealTickCount();
  while (RecordingStep()) {
    // At real speed: the game's clock never runs ahead of the real one.
    const int32_t ahead = int32_t(start + p.t - RealTickCount());
    if (ahead > 0) ClockSleep(uint32_t(ahead));
  }
  // A replay that reached its end closes the program in order.
  if (!p.quit && WindowExists()) ProgramClose();
  return p.quit ? p.exitCode : 0;
}

int RecordingFinish(int exitCode) {
  const Session& s = session;
  int status = exitCode;
  if (s.mode == kRecord) {
    Recording r = s.recording;
    if (s.ran) {
      r.endMs = s.full ? s.fullEndMs : s.playback.t;
      r.hasScore = 1;
      r.expectScore = s.full ? s.fullScore : Score;
      // Inputs of the step the recording filled up in come after its end.
      while (!r.inputs.empty() && r.inputs.back().at > r.endMs) r.inputs.pop_back();
      const std::string text = RecordingFormat(
          r, "Recorded by talmirex: ended with score " + std::to_string(r.expectScore) + (s.full ? ", full." : "."));
      int error = 0;
      if (!FileSaveAtomically(s.path, text.data(), text.size(), &error)) {
        Say("cannot write the recording " + FileName(s.path) + ": " + FileErrorText(error));
        status = 1;
      }
    }
    ClockUseReal();
  } else if (s.mode == kReplay) {
    HighscoreTablePlayFrom(nullptr);
    PointerHoldAllow(1);
    ClockUseReal();
    if (s.ran) {
      const std::string score = std::to_string(Score);
      if (s.playerClosed) {
        // Closed or ended by a signal: its score was never reached.
        Say("the replay was stopped before its end, at score " + score);
        status = 1;
      } else if (!s.recording.hasScore) {
        std::printf("talmirex: the replay ended with score %s\n", score.c_str());
      } else if (s.recording.expectScore == Score) {
        std::printf("talmirex: the replay ended with score %s, as recorded\n", score.c_str());
      } else {
        Say("the replay ended with score " + score + ", but the recording ended with " +
            std::to_string(s.recording.expectScore));
        status = 1;
      }
    }
  }
  session = Session();
  return status;
}
