/*
 * Keeps two fixed targets that share one picture sheet and scores each once per reset. A shot goes
 * from ChurchTryHit through the pixel test into Hit, which sets the record's shot flag; from then
 * on update and draw handle that record's points instead of its sprite. One number serves as
 * record index, sheet cell and bell index, and ChurchReset assigns it.
 */
#include "world/church.h"

#include "audio/sound_catalogue.h"
#include "common/digest.h"
#include "common/round_state.h"
#include "gfx/backdrop.h"
#include "gfx/pictures.h"

ChurchState Church[kChurchSteeples];

namespace {
constexpr int kLayer = 1;
constexpr int kCellW = 20;
constexpr int kCellH = 40;
constexpr int kPopupLife = 100;
constexpr double kPopupRise = 2.0;
// The flagged steeple gives the round this many more seconds.
constexpr int kExtraSeconds = 10;

struct Place {
  int x, y;
  int points;
};
// The order matters: Hit gives the extra seconds to cell 0, which is the first place here.
constexpr Place kPlaces[kChurchSteeples] = {{740, 157, -25}, {643, 162, 15}};

Picture pictures[] = {{"CHURCH", PictureKind::kBitmap}};
SoundPlayer* bells[kChurchSteeples] = {};
const SoundSlot soundSlots[] = {{&bells[0], "sfx_churchbell.mp3"}, {&bells[1], "sfx_churchbell_2.mp3"}};

SheetCells Cells() { return {pictures[0].surface, kCellW, kCellH}; }

void Hit(ChurchState& c) {
  ChurchRingBell(c.cell);
  // Has to come before the scoring, or a second shot at steeple 0 would cost another 25 points and
  // add ten more seconds.
  if (c.shot) return;
  ScoreHit(c.popup, c.x, c.y, c.points, 2, kScoreComboCheck | kScoreNotBelowZero);
  if (c.cell == 0) RoundLengthAdd(kExtraSeconds);
  c.shot = 1;
}
}  // namespace

const PictureList ChurchPictures = pictures;
const SoundList ChurchSounds = {soundSlots, true};

void ChurchInit() {
  for (ChurchState& c : Church) {
    c = ChurchState{};
    PopupClear(c.popup);
  }
  ChurchReset();
}

// Leaves the popups alone: update and draw use one only while shot is set, and Hit passes it to
// ScoreHit before setting that.
void ChurchReset() {
  for (int i = 0; i < kChurchSteeples; ++i) {
    ChurchState& c = Church[i];
    c.layer = kLayer;
    c.shot = 0;
    c.cell = i;
    c.x = kPlaces[i].x;
    c.y = kPlaces[i].y;
    c.points = kPlaces[i].points;
  }
}

void ChurchUpdate() {
  if (!AppActive) return;
  for (ChurchState& c : Church)
    if (c.shot) PopupUpdate(c.popup, kLayer, kPopupLife, kPopupRise);
}

void ChurchDraw() {
  if (!AppActive) return;
  for (const ChurchState& c : Church) {
    if (!c.shot)
      WorldBlit(Cells(), c.cell, 0, c.x, c.y, kLayer);
    else
      PopupDraw(c.popup, kPopupLife);
  }
}

ShotTest ChurchTest(int x, int y) {
  for (int i = 0; i < kChurchSteeples; ++i)
    if (PixelHit(Cells(), 0, Church[i].x, Church[i].y, kLayer, x, y, Church[i].cell)) return ShotTaking(i);
  return {};
}

ShotTaken ChurchTryHit(int x, int y) {
  const ShotTest shot = ChurchTest(x, y);
  if (shot.taken == kShotHits) Hit(Church[shot.record]);
  return shot.taken;
}

int ChurchIsShot(int index) { return index >= 0 && index < kChurchSteeples && Church[index].shot ? 1 : 0; }

// An index out of range or a bell that is null is silently ignored; the range is checked before
// the array is read.
void ChurchRingBell(int index) {
  if (index >= 0 && index < kChurchSteeples && bells[index]) SoundPlayerPlay(bells[index], 0);
}

void ChurchDigest(uint32_t& h) {
  for (const ChurchState& c : Church) {
    DigestMix(h, uint32_t(c.shot));
    DigestMix(h, uint32_t(c.popup.popupAge));
  }
}
