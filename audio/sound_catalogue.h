// The core's nine sound players, their loading and release, and the two
// helpers every module opens and closes its own players with. The game's
// module table walks every module's sound loaders (app/modules).
#pragma once

#include <cstddef>

#include "audio/sound_player.h"

// Entry names in data.dat, written as the game asks for them.
constexpr char kBirdsLoopEntry[] = "sfx_background_birds_STEREO_LOOP.mp3";
constexpr char kTitleMusicEntry[] = "Fasolbex2_Title_Music.mp3";
constexpr char kHighscoreMusicEntry[] = "Fasolbex2_Highscore_Music.mp3";
constexpr char kGameOverEntry[] = "sfx_game_over.mp3";
constexpr char kGetReadyEntry[] = "sfx_get_ready_after_typing_name.mp3";
constexpr char kShotgunEntry[] = "sfx_shotgun_blast.mp3";
constexpr char kTimeRunningOutEntry[] = "sfx_time_running_out.mp3";
constexpr char kFiftyPointEntry[] = "sfx_50_point_score.mp3";
constexpr char kEmptyMagazineEntry[] = "sfx_empty_magazine.mp3";

// The core's players; none until created. BirdsLoop, TitleMusic (empty: it is
// opened on every entry to the title and closed on leaving it) and
// HighscoreMusic are made at start-up, the others by LoadAllSounds.
extern SoundPlayer* BirdsLoop;
extern SoundPlayer* TitleMusic;
extern SoundPlayer* HighscoreMusic;
extern SoundPlayer* GameOverSound;
extern SoundPlayer* GetReadySound;
extern SoundPlayer* ShotgunSound;
extern SoundPlayer* TimeRunningOutSound;
extern SoundPlayer* FiftyPointSound;
extern SoundPlayer* EmptyMagazineSound;

// The music fades in and out by 2 dB per frame.
constexpr int kMusicFadeStep = 200;

// Makes a new player and opens it on the archive entry. 1 when it opened;
// otherwise the player is none and the sound stays silent (every call on
// none does nothing).
int SoundLoad(SoundPlayer*& player, const char* entry);
// Makes `player` a new, independent copy of the opened player `source`, so
// that both can sound at once. 1 on success; none when it cannot be made.
int SoundClone(SoundPlayer*& player, SoundPlayer* source);
// Closes and deletes the player; the pointer becomes none.
void SoundRelease(SoundPlayer*& player);
// One sound of a module: its player and the archive entry it plays.
struct SoundSlot {
  SoundPlayer** player;
  const char* entry;
};
// A module's sounds, opened with all sounds and closed at teardown. A module
// whose sounds belong together (a croak and its cry) has all or none: when
// one does not open, every one of them stays silent.
struct SoundList {
  const SoundSlot* slots = nullptr;
  size_t count = 0;
  bool allOrNone = false;
  constexpr SoundList() = default;
  template <size_t N>
  constexpr SoundList(const SoundSlot (&list)[N], bool together = false) : slots(list), count(N), allOrNone(together) {}
};
// Opens every sound of the list. 1 when all opened.
int SoundsLoad(SoundList sounds);
// Closes and deletes every player of the list.
void SoundsRelease(SoundList sounds);

// Changes the player's volume by `step` hundredths of a decibel, kept
// between silent (-10000) and full (0).
void SoundFade(SoundPlayer* player, int step);

// Start-up: creates and opens BirdsLoop and HighscoreMusic, creates TitleMusic.
// A sound that does not open stays silent.
void LoadStartupSounds();
// Index 0 to 4: creates GameOverSound, GetReadySound, ShotgunSound,
// TimeRunningOutSound or FiftyPointSound and opens it. Any other index does
// nothing. Returns 1.
int LoadCoreSound(int index);
// The core's players not loaded at start-up, in the game's order.
void LoadCoreSounds();
// Closes and deletes the core's players. The sound device and the archive
// are released after every player.
void ReleaseCoreSounds();
