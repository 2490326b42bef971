#include "audio/sound_catalogue.h"

#include <new>

#include "app/shells.h"
#include "audio/sound_archive.h"
#include "targets/chicken.h"

SoundPlayer* BirdsLoop = nullptr;
SoundPlayer* TitleMusic = nullptr;
SoundPlayer* HighscoreMusic = nullptr;
SoundPlayer* GameOverSound = nullptr;
SoundPlayer* GetReadySound = nullptr;
SoundPlayer* ShotgunSound = nullptr;
SoundPlayer* TimeRunningOutSound = nullptr;
SoundPlayer* FiftyPointSound = nullptr;
SoundPlayer* EmptyMagazineSound = nullptr;

namespace {

// A new player opened on an archive entry (silent when that fails).
SoundPlayer* CreateOpened(const char* entry) {
  auto* p = new (std::nothrow) SoundPlayer;
  if (p) SoundPlayerOpen(p, SoundArchiveFind(entry));
  return p;
}

void Delete(SoundPlayer*& p) {
  delete p;  // closes it
  p = nullptr;
}

}  // namespace

void LoadStartupSounds() {
  Delete(BirdsLoop);
  Delete(TitleMusic);
  Delete(HighscoreMusic);
  BirdsLoop = CreateOpened(kBirdsLoopEntry);
  TitleMusic = new (std::nothrow) SoundPlayer;
  HighscoreMusic = CreateOpened(kHighscoreMusicEntry);
}

int LoadCoreSound(int index) {
  static SoundPlayer** const kPlayers[] = {&GameOverSound, &GetReadySound, &ShotgunSound, &TimeRunningOutSound,
                                           &FiftyPointSound};
  static const char* const kEntries[] = {kGameOverEntry, kGetReadyEntry, kShotgunEntry, kTimeRunningOutEntry,
                                         kFiftyPointEntry};
  if (index < 0 || index > 4) return 1;
  Delete(*kPlayers[index]);
  *kPlayers[index] = CreateOpened(kEntries[index]);
  return 1;
}

int LoadAllSounds() {
  Delete(EmptyMagazineSound);
  EmptyMagazineSound = CreateOpened(kEmptyMagazineEntry);
  // TODO(balloons): BalloonsLoadSounds();
  LoadCoreSound(0);
  // TODO(boat): BoatLoadSounds();
  // TODO(plane): PlaneLoadSounds();
  LoadCoreSound(2);
  LoadCoreSound(1);
  LoadCoreSound(3);
  LoadCoreSound(4);
  // TODO(big chicken): BigChickenLoadSounds();
  ShellsLoadSounds();
  ChickenLoadSounds();
  // TODO(church): ChurchLoadSounds();
  // TODO(frog): FrogLoadSounds();
  // TODO(house): HouseLoadSounds();
  // TODO(hiding chicken): HidingChickenLoadSounds();
  // TODO(spider): SpiderLoadSounds();
  // TODO(stone): StoneLoadSounds();
  // TODO(guard tower): GuardTowerLoadSounds();
  // TODO(trees): TreesLoadSounds();
  // TODO(zeppelin): ZeppelinLoadSounds();
  return 1;
}

void ReleaseAllSounds() {
  Delete(TitleMusic);
  Delete(HighscoreMusic);
  Delete(EmptyMagazineSound);
  Delete(ShotgunSound);
  Delete(GetReadySound);
  Delete(BirdsLoop);
  Delete(TimeRunningOutSound);
  Delete(FiftyPointSound);
  Delete(GameOverSound);
  ShellsReleaseSounds();
  ChickenReleaseSounds();
  // TODO(modules): the ReleaseSounds of Balloons, Boat, Plane, BigChicken,
  // Church, Frog, House, HidingChicken, Spider, Stone, GuardTower, Trees and
  // Zeppelin, once those modules exist.
}
