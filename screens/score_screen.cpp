#include "screens/score_screen.h"

#include <cstdio>

#include "audio/sound_catalogue.h"
#include "common/round_state.h"
#include "common/text_objects.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "platform/random.h"
#include "screens/highscore_table.h"
#include "world/balloons.h"
#include "world/scarecrow.h"

int StripesDone = 1;

namespace {
Picture pictures[] = {{"SCORESCREEN", PictureKind::kJpeg}};

constexpr int kIncomingHeight = ScreenHeight / kIncomingStripes;
constexpr int kFallingWidth = ScreenWidth / kFallingStripes;
// An incoming stripe grows by an eighth of the screen per frame.
constexpr int kWipeStep = ScreenWidth / 8;

struct IncomingStripe {
  int left;
  int right;
};

int falling = 0;
int started = 0;
IncomingStripe incoming[kIncomingStripes];
int drop[kFallingStripes];
// Paces the start of the falling stripes: one every third frame. Never reset.
int thirdFrame = 0;

void ShowRoundScore() {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", Score);
  TextObject* t = TextSpawn(digits, ScreenWidth / 2, ScreenHeight * 4 / 5 + 35, TextAlign::kCentre);
  if (!t) return;
  t->blink = 1;
  t->persistent = 1;
  t->vx = 0;
  t->vy = 0;
  TextActivate(t);
}

int StepIncoming() {
  SoundFade(HighscoreMusic, kMusicFadeStep);
  const IncomingStripe& last = incoming[kIncomingStripes - 1];
  if (started == kIncomingStripes && last.left == 0 && last.right == ScreenWidth) {
    StripesDone = 1;
    HighscoreTableStartSlide(0);
    // A name to type, or the round's score to show.
    if (!HighscoreTableEditedRow()) ShowRoundScore();
    return 1;
  }
  for (int i = 0; i < kIncomingStripes; ++i) {
    if (i >= started) {
      ++started;
      return 1;
    }
    IncomingStripe& s = incoming[i];
    if (i % 2 == 1 && s.left > 0) s.left -= kWipeStep;
    if (i % 2 == 0 && s.right < ScreenWidth) s.right += kWipeStep;
  }
  return 1;
}

int StepFalling() {
  if (drop[kFallingStripes - 1] >= ScreenHeight) {
    StripesDone = 1;
    SoundPlayerStop(HighscoreMusic);
    return 0;
  }
  SoundFade(HighscoreMusic, -kMusicFadeStep);
  for (int i = 0; i < kFallingStripes; ++i) {
    if (i >= started) {
      if (thirdFrame < 2) {
        ++thirdFrame;
      } else {
        thirdFrame = 0;
        ++started;
      }
      return 1;
    }
    // Slow at first, fast in the middle of the screen, slow again at the bottom.
    int d = drop[i];
    d += d < 50 ? 5 : d < 100 ? 10 : d < 200 ? 20 : d < 400 ? 40 : 10;
    drop[i] = d > ScreenHeight ? ScreenHeight : d;
  }
  return 1;
}

void RestoreScreenPictures() {
  if (SurfaceIsLost(DisplayBackBuffer())) SurfaceRestore(DisplayBackBuffer());
  PicturesRestore(pictures);
}
}  // namespace

const PictureList ScoreScreenPictures = pictures;

void ScoreScreenCreate() {
  // No score screen is on its way in or out yet.
  StripesDone = 1;
  falling = 0;
  started = 0;
}

void StripesStart() {
  started = 0;
  falling = PreviousState == STATE_ROUND_OVER ? 1 : 0;
  if (falling) {
    for (int& d : drop) d = 0;
  } else {
    // Odd stripes come in from the right edge, even ones from the left.
    for (int i = 0; i < kIncomingStripes; ++i) {
      int edge = i % 2 == 1 ? ScreenWidth : 0;
      incoming[i] = {edge, edge};
    }
  }
  StripesDone = 0;
}

int StripesStep() {
  HighscoreTableUpdate();
  TextPoolUpdate();
  TextCursorUpdate();
  if (StripesDone) return 0;
  return falling ? StepFalling() : StepIncoming();
}

int StripesFalling() { return falling; }

void StripesDraw() {
  Surface* picture = pictures[0].surface;
  if (!AppActive) return;
  if (falling) {
    for (int i = 0; i < kFallingStripes; ++i) {
      if (drop[i] >= ScreenHeight) continue;
      Rect src{kFallingWidth * i, 0, kFallingWidth * (i + 1), ScreenHeight - drop[i]};
      if (BlitToBackBuffer(kFallingWidth * i, drop[i], picture, src) == Result::kLost) return;
    }
    HighscoreTableDraw();
    return;
  }
  for (int i = 0; i < kIncomingStripes; ++i) {
    const IncomingStripe& s = incoming[i];
    if (s.left >= s.right) continue;
    Rect src{s.left, kIncomingHeight * i, s.right, kIncomingHeight * (i + 1)};
    if (BlitPictureToBackBuffer(s.left, kIncomingHeight * i, picture, src, RestoreScreenPictures) == Result::kLost)
      return;
  }
  HighscoreTableDraw();
  TextPoolDraw();
}

void ScoreScreenSceneUpdate(int endingType) {
  if (endingType == 0) {
    // One more pumpkin head now and then.
    if (Rand() % 20 == 0) PumpkinRainStart(1);
    PumpkinRainUpdate();
  } else if (endingType == 1) {
    // One more decoration balloon now and then.
    if (Rand() % 10 == 0) BalloonsLaunchEnding(1);
    BalloonsUpdate();
  }
}

void ScoreScreenSceneDraw(int endingType) {
  if (endingType == 0) PumpkinRainDraw();
  if (endingType == 1) BalloonsDraw();
}

void ScoreScreenSceneEnd(int endingType) {
  if (endingType == 0) PumpkinRainClear();
  if (endingType == 1) BalloonsHideAll();
}
