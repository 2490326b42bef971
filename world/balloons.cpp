/*
 * Runs a fixed pool of balloon records, each going from inactive to rising, to burst if it is
 * shot, and back to inactive. The launch functions fill free records, BalloonsUpdate moves them by
 * the frame's milliseconds, and BalloonsTryHit bursts the balloon that BalloonsTest finds. World
 * balloons use layer coordinates and decorations use screen coordinates, so screenMode picks the
 * drawing routine and keeps decorations out of the hit test. A shared hit counter decides when the
 * bonus is due. BalloonsInit has to run before the first update or draw.
 */
#include "world/balloons.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/round_state.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "gfx/pictures.h"
#include "platform/random.h"
#include "world/big_chicken.h"

BalloonsState Balloons[kBalloonCount];

namespace {
constexpr int kLayer = 2;
constexpr int kCellW = 22;
constexpr int kCellH = 42;
constexpr int kPoints[kBalloonKinds] = {1, 2, 3, 4, 100};
constexpr int kPopupLife = 100;
constexpr double kPopupRise = 2.0;
// A burst special balloon's feathers show this long.
constexpr int kParticleShowLife = 120;
// Where a balloon leaves: above the sky, or its string below the screen.
constexpr double kSkyTop = -20;
constexpr double kGround = 500;

Picture pictures[] = {{"BALOONS", PictureKind::kBitmap}};
// [0] a hit, [1] a launch.
SoundPlayer* sounds[2] = {};
const SoundSlot soundSlots[] = {{&sounds[0], "sfx_balloon_shot.mp3"}, {&sounds[1], "sfx_magic_balloons_appear.mp3"}};
int balloonsHit = 0;

Surface* Sheet() { return pictures[0].surface; }

// Position, kind and speeds keep their old values here; the next launch overwrites them.
void Inactivate(BalloonsState& b) {
  b.phase = BalloonPhase::kInactive;
  b.screenMode = 0;
  b.hasParticles = 0;
  PopupClear(b.popup);
}

// Somewhere in the current view, yBase to yBase + yRange - 1 down.
void Launch(BalloonsState& b, int yBase, int yRange) {
  b.x = Rand() % ScreenWidth + LayerScrollX[kLayer];
  b.y = yBase + Rand() % yRange;
  // One draw in 100 gives the special balloon; the other 99 pick one of the four plain colours.
  b.kind = Rand() % 100 >= 1 ? Rand() % 4 : kBalloonSpecial;
  b.phase = BalloonPhase::kRising;
  b.screenMode = 0;
  // Gives 1.0 to 2.9 pixels per 40 ms in steps of 0.1.
  b.speedY = 1 + (Rand() % 20) / 10.0;
  // Gives -0.75 to 0.735, so a balloon can lean either way.
  b.driftX = (Rand() % 100) * 1.5 / 100 - 0.75;
}

void BurstIntoFeathers(BalloonsState& b) {
  // The feathers' speed follows the frame of the hit (1.5 at 40 ms, never
  // below 0.5); they then fly a whole speed per update.
  const double scaled = FrameDelta / 40.0 * 1.5;
  const double speed = scaled > 0.5 ? scaled : 0.5;
  for (ParticleState& p : b.particles) {
    const double angle = (Rand() % 400) * 3.141592 * 2 / 400;
    // Feathers start within 3 pixels of a point in the upper part of the cell: x + 8 to x + 14, y
    // + 7 to y + 13.
    const double x = b.x + kCellW / 2 - 3 + Rand() % 7;
    const double y = b.y + kCellH / 4 - 3 + Rand() % 7;
    ParticleThrow(p, angle, x, y, speed, speed);
  }
  b.hasParticles = 1;
}

void Hit(BalloonsState& b) {
  if (sounds[0]) SoundPlayerPlay(sounds[0], 0);
  // Three digit places: 1 to 4 points show one digit at the right, 100 all three.
  ScoreHit(b.popup, int(b.x), int(b.y), kPoints[b.kind], 3, kScorePlain);
  b.phase = BalloonPhase::kBurst;
  if (b.kind == kBalloonSpecial) BurstIntoFeathers(b);
  balloonsHit += 1;
  // The equality pays the bonus once: the 26th hit no longer matches.
  if (balloonsHit == kBalloonHeroCount) {
    ScoreAdd(100);
    TextSpawnBonus("BALLOON HERO +100", -1);
    BigChickenBurst(4 + Rand() % 4);
  }
}

void UpdateOne(BalloonsState& b) {
  if (b.phase == BalloonPhase::kRising) {
    // Speeds are per 40 ms: at speed 2.0 a 20 ms frame climbs 1 pixel.
    b.y -= FrameDelta * b.speedY / 40;
    if (b.y < kSkyTop) {
      b.y = kGround;
      b.phase = BalloonPhase::kInactive;
    } else {
      b.x += FrameDelta * b.driftX / 40;
    }
  } else if (b.phase == BalloonPhase::kBurst) {
    // A burst balloon falls at the speed it rose with. Its number and feathers advance only on the
    // way down, so landing ends both.
    b.y += FrameDelta * b.speedY / 40;
    if (b.y < kGround) {
      if (b.hasParticles)
        for (ParticleState& p : b.particles) ParticleUpdate(p);
      PopupUpdate(b.popup, kLayer, kPopupLife, kPopupRise);
    } else {
      b.hasParticles = 0;
      b.phase = BalloonPhase::kInactive;
    }
  }
}

// A balloon of the world, cut at the left and right screen edges and at the
// top, never at the bottom.
Result DrawInWorld(const BalloonsState& b) {
  const int X = int(b.x);
  const int S = int(LayerScrollX[kLayer]);
  const int c = b.kind * kCellW;
  const int row = b.phase == BalloonPhase::kBurst ? kCellH : 0;
  Rect src;
  // A balloon 5 pixels left of the view loses its first 5 source columns and is drawn at screen x
  // 0.
  src.left = c + (X <= S ? S - X : 0);
  src.right = c + (X + kCellW > S + ScreenWidth ? S + ScreenWidth - X : kCellW);
  src.top = int(row + (b.y < 0 ? -b.y : 0));
  src.bottom = row + kCellH;
  const int dstX = X < S ? 0 : X - S;
  const int dstY = int(LayerShakeY[kLayer] + (b.y > 0 ? b.y : 0));
  // Wholly out of view, the cut edges cross: 30 pixels to the left gives c + 30 for the left edge
  // and c + 22 for the right.
  if (src.left >= src.right || src.top >= src.bottom) return Result::kInvalidRect;
  return BlitToBackBuffer(dstX, dstY, Sheet(), src);
}

// A decoration balloon, in screen coordinates, cut at every screen edge.
void DrawOnScreen(const BalloonsState& b) {
  const double x = b.x;
  const double y = b.y;
  const int c = b.kind * kCellW;
  Rect src;
  src.left = int(c + (x <= 0 ? -x : 0));
  src.right = int(c + (x + kCellW > ScreenWidth ? ScreenWidth - x : kCellW));
  src.top = int(y < 0 ? -y : 0);
  // Decorations start below the screen, so the rows past its edge are dropped: with y at
  // ScreenHeight - 20, 42 - 22 leaves the top 20 rows.
  src.bottom = int(kCellH - (y + kCellH >= ScreenHeight ? y + kCellH - ScreenHeight : 0));
  if (src.left >= src.right || src.top >= src.bottom) return;
  BlitToBackBuffer(int(x > 0 ? x : 0), int(y > 0 ? y : 0), Sheet(), src);
}
}  // namespace

const PictureList BalloonsPictures = pictures;
const SoundList BalloonsSounds = {soundSlots, true};

void BalloonsInit() {
  for (BalloonsState& b : Balloons) {
    b = BalloonsState{};
    b.layer = kLayer;
    // An emptied record has phase 0, which is kRising, so without this step every balloon would
    // start out rising.
    Inactivate(b);
    for (ParticleState& p : b.particles) {
      p.layer = kLayer;
      p.kind = kParticleFeather;
    }
  }
  balloonsHit = 0;
}

void BalloonsReset() {
  balloonsHit = 0;
  for (BalloonsState& b : Balloons) Inactivate(b);
}

void BalloonsLaunch(int count) {
  if (sounds[1]) SoundPlayerPlay(sounds[1], 0);
  for (BalloonsState& b : Balloons) {
    if (count <= 0) break;
    // Busy records are skipped without using up count, so a launch never cuts short a balloon that
    // is still rising or falling.
    if (b.phase != BalloonPhase::kInactive) continue;
    Launch(b, 370, 45);
    --count;
  }
}

void BalloonsLaunchOne() {
  for (BalloonsState& b : Balloons) {
    if (b.phase != BalloonPhase::kInactive) continue;
    Launch(b, 365, 15);
    return;
  }
}

void BalloonsLaunchEnding(int count) {
  for (BalloonsState& b : Balloons) {
    if (count <= 0) break;
    if (b.phase != BalloonPhase::kInactive) continue;
    b.x = Rand() % ScreenWidth;
    b.y = ScreenHeight + Rand() % 50;
    b.kind = Rand() % 4;
    b.phase = BalloonPhase::kRising;
    // Makes x and y screen coordinates, so the balloon ignores scrolling and cannot be shot.
    b.screenMode = 1;
    b.speedY = 2 + Rand() % 2;
    b.driftX = Rand() % 3 - 1;
    --count;
  }
}

void BalloonsHideAll() {
  for (BalloonsState& b : Balloons) Inactivate(b);
}

void BalloonsUpdate() {
  if (!AppActive) return;
  for (BalloonsState& b : Balloons) UpdateOne(b);
}

void BalloonsDraw() {
  if (!AppActive || !Sheet()) return;
  for (const BalloonsState& b : Balloons) {
    if (b.phase == BalloonPhase::kInactive) continue;
    if (b.screenMode) {
      DrawOnScreen(b);
      continue;
    }
    // A world balloon that is out of view shows neither its feathers nor its number.
    if (DrawInWorld(b) != Result::kOk || b.phase != BalloonPhase::kBurst) continue;
    // The feathers have no clock of their own; the age of the number times them.
    if (b.hasParticles && b.popup.popupAge >= 0 && b.popup.popupAge < kParticleShowLife)
      for (const ParticleState& p : b.particles) ParticleDraw(p);
    PopupDraw(b.popup, kPopupLife);
  }
}

ShotTest BalloonsTest(int x, int y) {
  const SheetCells cells{Sheet(), kCellW, kCellH};
  // BalloonsDraw paints the records upwards, so searching downwards gives the shot to the balloon
  // drawn on top.
  for (int i = kBalloonCount - 1; i >= 0; --i) {
    const BalloonsState& b = Balloons[i];
    if (b.phase != BalloonPhase::kRising || b.screenMode) continue;
    // Every colour shares the outline of the first.
    if (PixelHit(cells, 0, b.x, b.y, kLayer, x, y)) return ShotTaking(i);
  }
  return {};
}

ShotTaken BalloonsTryHit(int x, int y) {
  const ShotTest shot = BalloonsTest(x, y);
  if (shot.taken == kShotHits) Hit(Balloons[shot.record]);
  return shot.taken;
}

void BalloonsEndRound() {
  for (SoundPlayer* s : sounds) SoundPlayerStop(s);
  // The hit counter is left alone, so BalloonsHitCount still answers until the next reset.
  for (BalloonsState& b : Balloons) Inactivate(b);
}

int BalloonsHitCount() { return balloonsHit; }

void BalloonsDigest(uint32_t& h) {
  DigestMix(h, uint32_t(balloonsHit));
  for (const BalloonsState& b : Balloons) {
    DigestMix(h, uint32_t(b.phase));
    // A free record adds only its phase, which keeps leftover positions from changing the digest.
    if (b.phase == BalloonPhase::kInactive) continue;
    DigestMix(h, uint32_t(b.kind));
    DigestMixDouble(h, b.x);
    DigestMixDouble(h, b.y);
    DigestMix(h, uint32_t(b.popup.popupAge));
    if (b.hasParticles)
      for (const ParticleState& p : b.particles) ParticleDigest(h, p);
  }
}
