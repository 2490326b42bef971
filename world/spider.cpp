#include "world/spider.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/hidden_modes.h"
#include "common/round_state.h"
#include "common/shells.h"
#include "common/text_objects.h"
#include "gfx/pictures.h"
#include "world/balloons.h"

SpiderState Spider;

namespace {
constexpr int kLayer = 3;
constexpr int kHangX = 1233;
constexpr int kClimbX = 1232;
constexpr int kHangY = 97;
constexpr int kClimbY = 9;
constexpr int kFrames = 25;
constexpr double kFrameRate = 0.66;
// At a round start the spider waits on the last frames of its climb, so
// that it lets itself down when it comes in.
constexpr int kDescentFrame = 20;
constexpr int kPopupLife = 120;
constexpr double kPopupRise = 2.0;
constexpr int kHeroHit = 25;
constexpr double kHeroTextRise = -2;

struct SheetSize {
  int w, h;
};
// The cells lie side by side; both sheets end where the spider hangs.
constexpr SheetSize kSheets[2] = {{20, 90}, {23, 178}};
Picture pictures[] = {{"SPIDER1", PictureKind::kBitmap, nullptr, kSheets[0].w* kFrames, kSheets[0].h},
                      {"SPIDER2", PictureKind::kBitmap, nullptr, kSheets[1].w* kFrames, kSheets[1].h}};
SoundPlayer* sound = nullptr;
const SoundSlot soundSlots[] = {{&sound, "sfx_spider_swings.mp3"}};

SheetCells CellsOf(int sheet) { return {pictures[sheet].surface, kSheets[sheet].w, kSheets[sheet].h}; }

// What a hit earns: its points (0 = none), whether the hidden combination is
// checked, the balloons it lets loose.
struct Reward {
  int points;
  int comboCheck;
  int balloons;
};
Reward RewardFor(int hits, int golden) {
  if (golden) {
    if (hits <= 2) return {100, 1, 0};
    if (hits < kHeroHit) return {200, 1, 0};
    return {400, 0, 0};
  }
  switch (hits) {
    case 1:
      return {50, 1, 0};
    case 3:
      return {100, 1, 16};
    case kHeroHit:
      return {300, 1, 20};
    default:
      return {0, 0, 0};
  }
}

void Hit(SpiderState& s) {
  // Every hit counts towards the hidden seeking mode.
  SeekTally.spiders += 1;
  SeekCheck();
  s.hits += 1;
  if (sound) SoundPlayerPlay(sound, 0);
  // It scurries up its thread.
  s.sheet = kSpiderClimbing;
  s.frame = 0;
  s.frameTime = 0;
  const int golden = ShellsGolden();
  const Reward r = RewardFor(s.hits, golden);
  if (r.points == 0) return;
  ScoreHit(s.popup, s.hangX, s.hangY + kSheets[0].h, r.points, 3, r.comboCheck ? kScoreComboCheck : kScorePlain);
  if (golden) {
    // Driven away for the rest of the round.
    s.active = 0;
    s.drivenAway = 1;
    return;
  }
  if (r.balloons) BalloonsLaunch(r.balloons);
  if (s.hits == kHeroHit) TextSpawnBonus("SPIDER HERO +150", kHeroTextRise);
}
}  // namespace

const PictureList SpiderPictures = pictures;
const SoundList SpiderSounds = {soundSlots};

void SpiderInit() {
  Spider = SpiderState{};
  SpiderReset();
}

void SpiderReset() {
  SpiderState& s = Spider;
  s.hangX = kHangX;
  s.climbX = kClimbX;
  s.hangY = kHangY;
  s.climbY = kClimbY;
  s.layer = kLayer;
  s.sheet = kSpiderClimbing;
  s.frame = kDescentFrame;
  s.frameTime = FrameTimeFor(kDescentFrame, kFrameRate);
  s.hits = 0;
  s.active = 0;
  s.drivenAway = 0;
  PopupClear(s.popup);
}

void SpiderSetActive(int value) {
  // The round asks all through its third second; a spider that leaves then
  // must not come back.
  if (value && Spider.drivenAway) return;
  Spider.active = value;
}
int SpiderIsActive() { return Spider.active; }

void SpiderUpdate() {
  if (!AppActive) return;
  SpiderState& s = Spider;
  PopupUpdate(s.popup, kLayer, kPopupLife, kPopupRise);
  if (!s.active) return;
  // The frame follows the time, and may jump by more than one.
  s.frameTime += FrameDelta;
  s.frame = int(s.frameTime * kFrameRate / 40);
  if (s.frame >= kFrames) {
    s.frame = 0;
    s.frameTime = 0;
    s.sheet = kSpiderHanging;  // a climb ends hanging; hanging loops
  }
}

void SpiderDraw() {
  if (!AppActive) return;
  const SpiderState& s = Spider;
  PopupDraw(s.popup, kPopupLife);
  if (!s.active) return;
  const bool hanging = s.sheet == kSpiderHanging;
  // Cell `frame` lies `frame` cell widths along the sheet's one row.
  WorldBlit(CellsOf(s.sheet), 0, s.frame, hanging ? s.hangX : s.climbX, hanging ? s.hangY : s.climbY, kLayer);
}

ShotTest SpiderTest(int x, int y) {
  const SpiderState& s = Spider;
  if (s.sheet != kSpiderHanging) return {};
  // The frame shown is tested.
  if (!PixelHit(CellsOf(kSpiderHanging), s.frame, s.hangX, s.hangY, kLayer, x, y)) return {};
  return ShotTaking(0);
}

ShotTaken SpiderTryHit(int x, int y) {
  const ShotTest shot = SpiderTest(x, y);
  if (shot.taken == kShotHits) Hit(Spider);
  return shot.taken;
}

void SpiderEndRound() {
  // The swinging sound plays out.
  Spider.sheet = kSpiderClimbing;
  Spider.active = 0;
  PopupClear(Spider.popup);
}

void SpiderDigest(uint32_t& h) {
  const SpiderState& s = Spider;
  DigestMix(h, uint32_t(s.active));
  DigestMix(h, uint32_t(s.drivenAway));
  DigestMix(h, uint32_t(s.sheet));
  DigestMix(h, uint32_t(s.frame));
  DigestMix(h, uint32_t(s.frameTime));
  DigestMix(h, uint32_t(s.hits));
  DigestMix(h, uint32_t(s.popup.popupAge));
}
