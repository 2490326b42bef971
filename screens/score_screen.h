// The score screen after a round: its picture wipes in over the frozen
// landscape in 24 horizontal stripes, alternately from the left and the right
// edge, then the highscore rows slide in and the name is typed or the round's
// score blinks. On the title it leaves again, falling in 20 vertical stripes
// one after the other. An ending scene may play on it, by the round's ending.
#pragma once

#include "gfx/pictures.h"

constexpr int kIncomingStripes = 24;  // 20 rows each
constexpr int kFallingStripes = 20;   // 32 columns each
// Where the round's score blinks when it did not enter the table.
constexpr int kRoundScoreX = 320;
constexpr int kRoundScoreY = 419;

// 1 once the current stripes transition has finished (and before the first).
extern int StripesDone;

// The picture "SCORESCREEN".
extern const PictureList ScoreScreenPictures;
// Loading: no score screen on its way in or out yet.
void ScoreScreenCreate();

// Starts the stripes: falling when the title is entered from the score
// screen, else coming in.
void StripesStart();
// One frame of the transition (and of the table and the texts): 1 while it
// runs, 0 when it is over.
int StripesStep();
// The stripes of the current transition, then the table (and the texts).
void StripesDraw();
// 1 while the current stripes are the falling ones.
int StripesFalling();

// The ending scene of the round: 0 the pumpkin rain (1500 points or more),
// 1 the balloons (a new best score), -1 none. One frame of it, its drawing,
// and its end when the screen is left.
void ScoreScreenSceneUpdate(int endingType);
void ScoreScreenSceneDraw(int endingType);
void ScoreScreenSceneEnd(int endingType);
