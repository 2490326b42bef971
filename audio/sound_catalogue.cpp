/*
 * Fills the core's global player pointers, and the slots of any module's list, with players opened
 * from archive entries. SoundLoad looks the entry up with SoundArchiveFind, so the archive and the
 * sound device must be ready first, or the slot ends up null. Null is the normal state of a silent
 * sound. Each load or clone releases the slot's old player first, so repeating it does not leak.
 */
#include "audio/sound_catalogue.h"

#include <new>

#include "audio/sound_archive.h"

SoundPlayer* BirdsLoop = nullptr;
SoundPlayer* TitleMusic = nullptr;
SoundPlayer* HighscoreMusic = nullptr;
SoundPlayer* GameOverSound = nullptr;
SoundPlayer* GetReadySound = nullptr;
SoundPlayer* ShotgunSound = nullptr;
SoundPlayer* TimeRunningOutSound = nullptr;
SoundPlayer* FiftyPointSound = nullptr;
SoundPlayer* EmptyMagazineSound = nullptr;

int SoundLoad(SoundPlayer*& player, const char* entry) {
  SoundRelease(player);
  player = new (std::nothrow) SoundPlayer;
  if (player && SoundPlayerOpen(player, SoundArchiveFind(entry))) return 1;
  SoundRelease(player);
  return 0;
}

int SoundsLoad(SoundList sounds) {
  int all = 1;
  // The &= does not short-circuit: later slots are still tried after one fails.
  for (size_t i = 0; i < sounds.count; ++i) all &= SoundLoad(*sounds.slots[i].player, sounds.slots[i].entry);
  if (!all && sounds.allOrNone) SoundsRelease(sounds);
  return all;
}

void SoundsRelease(SoundList sounds) {
  for (size_t i = 0; i < sounds.count; ++i) SoundRelease(*sounds.slots[i].player);
}

int SoundClone(SoundPlayer*& player, SoundPlayer* source) {
  SoundRelease(player);
  player = new (std::nothrow) SoundPlayer;
  return player && SoundPlayerClone(player, source) ? 1 : 0;
}

void SoundRelease(SoundPlayer*& p) {
  delete p;  // deleting a player closes it
  p = nullptr;
}

void SoundFade(SoundPlayer* player, int step) {
  // A null player reads as volume 0. At -9900, a step of -200 gives -10100, which is clamped to
  // -10000.
  int volume = SoundPlayerGetVolume(player) + step;
  if (volume > 0) volume = 0;
  if (volume < -10000) volume = -10000;
  SoundPlayerSetVolume(player, volume);
}

void LoadStartupSounds() {
  SoundLoad(BirdsLoop, kBirdsLoopEntry);
  // The title music is opened anew on every entry to the title. Both tunes
  // play at the player's music volume.
  SoundRelease(TitleMusic);
  TitleMusic = new (std::nothrow) SoundPlayer;
  // No buffer exists yet, so only the flag is stored; SoundPlayerOpen applies it once it creates
  // one.
  SoundPlayerSetMusic(TitleMusic, 1);
  SoundLoad(HighscoreMusic, kHighscoreMusicEntry);
  // Here the buffer already exists and changes group at once; a failed load left null, which is
  // ignored.
  SoundPlayerSetMusic(HighscoreMusic, 1);
}

int LoadCoreSound(int index) {
  static SoundPlayer** const kPlayers[] = {&GameOverSound, &GetReadySound, &ShotgunSound, &TimeRunningOutSound,
                                           &FiftyPointSound};
  static const char* const kEntries[] = {kGameOverEntry, kGetReadyEntry, kShotgunEntry, kTimeRunningOutEntry,
                                         kFiftyPointEntry};
  if (index < 0 || index > 4) return 1;
  // The result is dropped, so a failed load leaves null and still returns 1.
  SoundLoad(*kPlayers[index], kEntries[index]);
  return 1;
}

void LoadCoreSounds() {
  SoundLoad(EmptyMagazineSound, kEmptyMagazineEntry);
  LoadCoreSound(0);
  LoadCoreSound(2);
  LoadCoreSound(1);
  LoadCoreSound(3);
  LoadCoreSound(4);
}

void ReleaseCoreSounds() {
  SoundRelease(TitleMusic);
  SoundRelease(HighscoreMusic);
  SoundRelease(EmptyMagazineSound);
  SoundRelease(ShotgunSound);
  SoundRelease(GetReadySound);
  SoundRelease(BirdsLoop);
  SoundRelease(TimeRunningOutSound);
  SoundRelease(FiftyPointSound);
  SoundRelease(GameOverSound);
}
