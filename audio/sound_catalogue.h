// The core's nine sound players and the loading and release of every sound.
// The object modules open and play their own players; LoadAllSounds calls
// their loaders in a fixed order and ReleaseAllSounds their releases.
#pragma once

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

// Start-up: creates and opens BirdsLoop and HighscoreMusic, creates TitleMusic.
// A sound that does not open stays silent.
void LoadStartupSounds();
// Index 0 to 4: creates GameOverSound, GetReadySound, ShotgunSound,
// TimeRunningOutSound or FiftyPointSound and opens it. Any other index does
// nothing. Returns 1.
int LoadCoreSound(int index);
// One loading step: every sound not loaded at start-up, core and modules, in
// the game's order. Returns 1.
int LoadAllSounds();
// Closes and deletes every player, the core's and the modules'. The sound
// device and the archive are released after it.
void ReleaseAllSounds();
