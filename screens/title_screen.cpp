#include "screens/title_screen.h"

#include <cmath>

#include "audio/sound_catalogue.h"
#include "common/round_state.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "screens/highscore_table.h"
#include "screens/intro_screens.h"
#include "screens/score_screen.h"

Rect AdvertButton = kAdvertButton;
int TitleArriving = 0;

namespace {
Picture pictures[] = {{"MAINSCREEN", PictureKind::kJpeg}};

constexpr int kStripHeight = ScreenHeight / kTitleStrips;
constexpr double kAcceleration = 5.0;
constexpr double kTopSpeed = 20.0;
constexpr double kMinReturnSpeed = 5.0;

struct TitleStrip {
  int offset;     // pixels right (+) or left (-) of its place
  int direction;  // -1 sliding left, +1 returning right
  double speed;   // pixels per frame
};
TitleStrip strips[kTitleStrips];

void StepStrip(TitleStrip& s, int i) {
  if (s.direction == -1) {
    if (s.speed <= 0) {
      s.direction = 1;
    } else if (s.offset + kStripHeight * i + 80 > 50) {
      // Lower strips keep accelerating longer, so they overshoot further.
      s.speed = std::fmin(s.speed + kAcceleration, kTopSpeed);
    } else {
      s.speed -= kAcceleration;
    }
    s.offset = int(s.offset + s.direction * s.speed);
  } else if (s.offset != 0) {
    if (s.offset < -50) {
      s.speed = std::fmin(s.speed + kAcceleration, kTopSpeed);
    } else {
      s.speed -= kAcceleration;
      if (s.speed < kMinReturnSpeed) s.speed = kMinReturnSpeed;
    }
    s.offset = int(s.offset + s.direction * s.speed);
    if (s.offset > 0) s.offset = 0;
  }
}
}  // namespace

int AdvertButtonContains(int x, int y) {
  return x > AdvertButton.left && x < AdvertButton.right && y > AdvertButton.top && y < AdvertButton.bottom;
}

const PictureList TitleScreenPictures = pictures;

void TitleScreenCreate() {
  TitleArriving = 0;
  AdvertButton = kAdvertButton;
}

void TitleArrivalStart() {
  // Each lower strip waits 10 pixels further right.
  for (int i = 0; i < kTitleStrips; ++i) strips[i] = {ScreenWidth + 10 * i, -1, 2.0};
  TitleArriving = 1;
}

int TitleArrivalStep() {
  SoundFade(TitleMusic, kMusicFadeStep);
  if (!TitleArriving) return 0;
  const TitleStrip& last = strips[kTitleStrips - 1];
  if (last.direction == 1 && last.offset == 0) {
    TitleArriving = 0;
    PicturesRelease(IntroScreensPictures);
    return 0;
  }
  for (int i = 0; i < kTitleStrips; ++i) StepStrip(strips[i], i);
  return 1;
}

int TitleStripOffset(int strip) { return strip >= 0 && strip < kTitleStrips ? strips[strip].offset : 0; }

void TitleScreenDraw() {
  Surface* picture = pictures[0].surface;
  if (!AppActive || !picture) return;
  if (PreviousState != STATE_LOADING || !TitleArriving) {
    BlitToBackBuffer(0, 0, picture, Rect{0, 0, ScreenWidth, ScreenHeight});
    return;
  }
  for (int i = 0; i < kTitleStrips; ++i) {
    int offset = strips[i].offset;
    // The parts pushed past the left or right edge are cut off.
    Rect src{offset < 0 ? -offset : 0, kStripHeight * i, offset > 0 ? ScreenWidth - offset : ScreenWidth,
             kStripHeight * (i + 1)};
    if (src.left >= src.right) continue;
    if (BlitToBackBuffer(offset > 0 ? offset : 0, kStripHeight * i, picture, src) == Result::kLost) return;
  }
}

TitleClick TitleScreenClick(int x, int y) {
  if (TitleArriving) {
    // The picture now shows whole; the loading pictures stay loaded.
    TitleArriving = 0;
    return TitleClick::kNothing;
  }
  if (!StripesDone) {
    // The last round's score screen is still falling away: remove it at once.
    SoundPlayerStop(HighscoreMusic);
    StripesDone = 1;
    HighscoreTableSkipSlide();
    return TitleClick::kNothing;
  }
  return AdvertButtonContains(x, y) ? TitleClick::kAdvert : TitleClick::kHunt;
}
