// Recorded games, played and made: the program's --record and --replay, and
// the playback the tests drive step by step. The file format:
// app/recording_format.h.
#pragma once

#include <cstdint>
#include <string>

#include "app/recording_format.h"

// Gives one input to the game as the window would deliver it.
void RecordingInject(const RecordedInput& in);

// Playing a recording, one step at a time:
//   PlaybackStart; while (!PlaybackDone) { PlaybackGiveInputs; PlaybackStep; }
// Each step gives the inputs due, moves the game clock on by the step, lets
// the game handle every waiting message and runs one frame.
struct Playback {
  Recording* recording = nullptr;
  size_t next = 0;  // the first input not yet given
  uint32_t t = 0;   // game milliseconds since the first step
  int quit = 0;     // the game has ended (the quit event)
  int exitCode = 0;
};
void PlaybackStart(Playback* p, Recording* r);
int PlaybackDone(const Playback* p);
void PlaybackGiveInputs(Playback* p);
void PlaybackStep(Playback* p);

// The program's side. RecordingStartRecord makes sure `path` can be written
// (a regular file or none, in a folder the game may write in) and prepares
// to write every input of the coming game into it; RecordingStartReplay
// reads a recording to play back in the window at real speed, from the score
// table the recording carries and saving none (the player's is never
// touched, and nothing of the replay is kept in a file however it ends).
// Both say what is wrong in one line on stderr and return 0 when they
// cannot. Called before the display opens.
int RecordingStartRecord(const char* path);
int RecordingStartReplay(const char* path);
int RecordingActive();
// The program's loop while recording or playing back, at real speed; the
// exit code.
int RecordingRunLoop();
// One step of that loop without waiting for the real clock (tests drive
// the program so): 0 once the game has ended or the replay reached its end.
int RecordingStep();
// After the loop: writes the recording, or says how the replay ended
// (status 1 when its score differs from the recording's, or when it was
// stopped before its end: the window closed, a signal). Returns the
// program's exit status.
int RecordingFinish(int exitCode);
