#include "app/recording.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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
constexpr size_t kRecordReserve = 1 << 16;  // inputs noted without allocating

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

}  // namespace

// --- The format ---------------------------------------------------------------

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
  if (scores.empty() || !FileReadRegular(scores, kRecordingMaxScoreFileBytes, &r.scoreFile, &err)) r.scoreFile.clear();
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
  const uint32_t start = RealClockNow();
  while (RecordingStep()) {
    // At real speed: the game's clock never runs ahead of the real one.
    const int32_t ahead = int32_t(start + p.t - RealClockNow());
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
