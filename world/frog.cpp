/*
 * Drives a single frog through sitting, jumping away and gone. While it sits, its frame runs back
 * and forth; FrogHit then picks the points from the state of the church, the trees and the clock,
 * and starts the jump. The phase doubles as the sheet's row and the frame as its column, so
 * drawing and hit testing follow the animation without a table of their own.
 */
#include "world/frog.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "platform/clock.h"
#include "world/balloons.h"
#include "world/church.h"
#include "world/trees.h"

FrogState Frog;

namespace {
constexpr int kLayer = 3;
constexpr double kStartX = 440;
constexpr double kStartY = 323;
constexpr int kCellW = 120;
constexpr int kCellH = 80;
constexpr int kFrames = 6;
constexpr double kFrameRate = 0.35;
constexpr int kCroakChance = 100;
constexpr double kJumpSpeedX = 3;
constexpr double kJumpSpeedY = 1;
constexpr int kPoints = 5;
constexpr int kSpecialPoints = 150;
// The special hit counts only this early in the round.
constexpr int kSpecialTimeLeft = 80;
constexpr int kSpecialBalloons = 20;
constexpr int kPopupLife = 180;

Picture pictures[] = {{"FROG", PictureKind::kBitmap}};
// [0] the croak, [1] the hit.
SoundPlayer* sounds[2] = {};
const SoundSlot soundSlots[] = {{&sounds[0], "sfx_frog.mp3"}, {&sounds[1], "sfx_frog_shot.mp3"}};

SheetCells Cells() { return {pictures[0].surface, kCellW, kCellH}; }

void Sit() {
  Frog.frameTime += FrameDelta;
  // The throat puffs up and down, one frame per update at most.
  if (Frog.animDir == 1) {
    if (FrameLags(Frog.frame, Frog.frameTime, kFrameRate)) Frog.frame += 1;
    // Frame 6 lies outside the sheet, so it is turned back to 5 in the same update and never drawn
    // while sitting. The time restarts because each direction counts its own steps.
    if (Frog.frame == kFrames) {
      Frog.animDir = -1;
      Frog.frame = kFrames - 1;
      Frog.frameTime = 0;
    }
  } else {
    // Going down, the steps taken since the turn are compared with the time: frame 5 counts as 0
    // steps, frame 3 as 2.
    if (FrameLags(kFrames - 1 - Frog.frame, Frog.frameTime, kFrameRate)) Frog.frame -= 1;
    if (Frog.frame == -1) {
      Frog.animDir = 1;
      Frog.frame = 0;
      Frog.frameTime = 0;
    }
  }
  if (ChanceOneIn(kCroakChance) && sounds[0]) SoundPlayerPlay(sounds[0], 0);
  if (sounds[0]) SoundPlayerSetPan(sounds[0], SoundPan(Frog.x, kLayer));
}

void JumpAway() {
  Frog.frameTime += FrameDelta;
  if (FrameLags(Frog.frame, Frog.frameTime, kFrameRate)) Frog.frame += 1;
  Frog.x += FrameDelta * kJumpSpeedX / 40;
  Frog.y -= FrameDelta * kJumpSpeedY / 40;
  // The phase stays kFrogShot and the frame stays 6. With jumping cleared, FrogUpdate no longer
  // moves the frog, FrogDraw skips its sprite and FrogTest lets shots pass.
  if (Frog.frame == kFrames) Frog.jumping = 0;  // out of the picture
}
}  // namespace

const PictureList FrogPictures = pictures;
const SoundList FrogSounds = {soundSlots, true};

void FrogInit() {
  Frog = FrogState{};
  FrogReset();
}

void FrogReset() {
  Frog.x = kStartX;
  Frog.y = kStartY;
  Frog.layer = kLayer;
  Frog.frame = 0;
  Frog.frameTime = 0;
  Frog.phase = kFrogSitting;
  Frog.jumping = 0;
  Frog.points = kPoints;
  Frog.specialPoints = kSpecialPoints;
  Frog.animDir = 1;
  PopupClear(Frog.popup);
}

void FrogUpdate() {
  if (!AppActive) return;
  if (Frog.phase == kFrogSitting)
    Sit();
  else if (Frog.jumping)
    JumpAway();
  // Runs in every phase, so the points go on after the jump has ended.
  PopupUpdate(Frog.popup, kLayer, kPopupLife);
}

void FrogDraw(Surface* target) {
  if (!AppActive || !Cells().sheet) return;
  const FrogState& f = Frog;
  if (f.phase == kFrogSitting || f.jumping) {
    // Cut at the left and right screen edges, in floating point.
    const double scroll = LayerScrollX[kLayer];
    // With scroll 500, x 440 and frame 2, the first 60 columns are off screen: the source runs
    // from 300 to 360 and is drawn at screen x 0.
    const double left = kCellW * f.frame + (f.x > scroll ? 0 : scroll - f.x);
    const double right =
        kCellW * f.frame + (ScreenWidth + scroll >= f.x + kCellW ? kCellW : ScreenWidth + scroll - f.x);
    const Rect src{int(left), kCellH * f.phase, int(right), kCellH * (f.phase + 1)};
    const int dstX = int(f.x >= scroll ? f.x - scroll : 0);
    const int dstY = int(LayerShakeY[kLayer] + f.y);
    // A frog wholly off screen leaves an empty source. Returning here skips its points as well.
    if (src.left >= src.right || BlitWithRetry(target, dstX, dstY, Cells().sheet, src) != Result::kOk) return;
  }
  if (target == DisplayBackBuffer()) PopupDraw(f.popup, kPopupLife);
}

ShotTest FrogTest(int x, int y) {
  // The frame alone can't decide this, since a sitting frog also passes through frames 1 to 5.
  if (Frog.frame >= 1 && Frog.phase >= 1) return {};
  if (!PixelHit(Cells(), Frog.frame, Frog.x, Frog.y, kLayer, x, y, Frog.phase)) return {};
  return ShotTaking(0, Frog.phase == kFrogSitting ? kShotHits : kShotSwallowed);
}

ShotTaken FrogHit() {
  if (Frog.phase != kFrogSitting) return kShotSwallowed;
  if (sounds[1]) SoundPlayerPlay(sounds[1], 0);
  int points = Frog.points;
  if (ChurchIsShot(0) && TreesAllBranchesDown() && TimeLeft >= kSpecialTimeLeft) {
    points = Frog.specialPoints;
    BalloonsLaunch(kSpecialBalloons);
  }
  ScoreHit(Frog.popup, int(Frog.x), int(Frog.y), points, 3);
  Frog.phase = kFrogShot;
  // The throat may be at a frame up to 5, while JumpAway needs to count from 0 to 6 against a
  // fresh time.
  Frog.frame = 0;
  Frog.frameTime = 0;
  Frog.jumping = 1;
  return kShotHits;
}

// FrogHit reads the phase again, so a shot in the instant after the hit comes back as swallowed
// and scores nothing.
ShotTaken FrogTryHit(int x, int y) { return FrogTest(x, y).taken == kShotPasses ? kShotPasses : FrogHit(); }

int FrogIsShot() { return Frog.phase == kFrogShot ? 1 : 0; }

void FrogDigest(uint32_t& h) {
  DigestMix(h, uint32_t(Frog.phase));
  DigestMix(h, uint32_t(Frog.frame));
  DigestMixDouble(h, Frog.x);
  DigestMix(h, uint32_t(Frog.popup.popupAge));
}
