/*
 * Holds the fixed table that ties each archive entry name to its loop flag, MP3 bit rate, loudness
 * target and the function that makes the sound. Each row fills exactly one of the last two
 * columns: a synth function takes no input, while a music function is handed the Studio, a Sound
 * pointer and an error string. Code walking the table must therefore test which pointer is set
 * before calling it. Building the table makes no sound; it only stores the functions.
 */
#include "catalogue.h"

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Fields are positional: {"sfx_airplane_loop.mp3", true, 96, -21, MakeAirplaneLoop,
// nullptr} means looped, 96 kbit/s, -21 dB, synthesised. A new row needs a name that differs from
// the others even ignoring case, and the total must stay at 99 or fewer, or ArchiveBuild would
// refuse an archive made with these names.
const std::vector<CatalogueEntry>& Catalogue() {
  // Music sits well below the effects; the bird ambience lies under everything.
  static const std::vector<CatalogueEntry> kEntries = {
      // The core's players.
      {"sfx_background_birds_STEREO_LOOP.mp3", true, 128, -27, MakeBirdsLoop, nullptr},
      {"Fasolbex2_Title_Music.mp3", true, 128, -19, nullptr, MakeTitleMusic},
      {"Fasolbex2_Highscore_Music.mp3", true, 128, -19, nullptr, MakeHighscoreMusic},
      {"sfx_game_over.mp3", false, 96, -14, nullptr, MakeGameOver},
      {"sfx_get_ready_after_typing_name.mp3", false, 96, -14, nullptr, MakeGetReady},
      {"sfx_shotgun_blast.mp3", false, 96, -9, MakeShotgunBlast, nullptr},
      {"sfx_time_running_out.mp3", false, 96, -18, MakeTimeRunningOut, nullptr},
      {"sfx_50_point_score.mp3", false, 96, -15, nullptr, MakeFiftyPoints},
      {"sfx_empty_magazine.mp3", false, 96, -20, MakeEmptyMagazine, nullptr},
      // The modules' players.
      {"sfx_gun_reload.mp3", false, 96, -17, MakeGunReload, nullptr},
      {"sfx_chicken_shot_FAR.mp3", false, 96, -19, MakeChickenShotFar, nullptr},
      {"sfx_chicken_shot_MID.mp3", false, 96, -16, MakeChickenShotMid, nullptr},
      {"sfx_chicken_shot_CLOSE.mp3", false, 96, -13, MakeChickenShotClose, nullptr},
      {"sfx_churchbell.mp3", false, 96, -15, MakeChurchBell, nullptr},
      {"sfx_churchbell_2.mp3", false, 96, -16, MakeChurchBell2, nullptr},
      {"sfx_spider_swings.mp3", false, 96, -16, MakeSpiderSwings, nullptr},
      {"sfx_big_chicken_pops_up.mp3", false, 96, -15, MakeBigChickenPopsUp, nullptr},
      {"sfx_big_chicken_shot.mp3", false, 96, -13, MakeBigChickenShot, nullptr},
      {"sfx_guardhouse_ladder_shot.mp3", false, 96, -15, MakeLadderShot, nullptr},
      {"sfx_guardhouse_breaks_down.mp3", false, 96, -13, MakeGuardhouseBreaksDown, nullptr},
      {"sfx_treebranch_shot.mp3", false, 96, -15, MakeTreeBranchShot, nullptr},
      {"sfx_treebranch_hits_ground.mp3", false, 96, -16, MakeTreeBranchHitsGround, nullptr},
      {"sfx_tree_breaks_down.mp3", false, 96, -13, MakeTreeBreaksDown, nullptr},
      {"sfx_airplane_loop.mp3", true, 96, -21, MakeAirplaneLoop, nullptr},
      {"sfx_airplane_shot.mp3", false, 96, -15, MakeAirplaneShot, nullptr},
      {"sfx_airplane_motor_failure_loop.mp3", true, 96, -19, MakeMotorFailureLoop, nullptr},
      {"sfx_airplane_crash.mp3", false, 96, -16, MakeAirplaneCrash, nullptr},
      {"sfx_house_shot.mp3", false, 96, -15, MakeHouseShot, nullptr},
      {"sfx_boat_sinking.mp3", false, 96, -15, MakeBoatSinking, nullptr},
      {"sfx_stone_shot.mp3", false, 96, -16, MakeStoneShot, nullptr},
      {"sfx_balloon_shot.mp3", false, 96, -16, MakeBalloonShot, nullptr},
      {"sfx_magic_balloons_appear.mp3", false, 96, -17, nullptr, MakeMagicBalloons},
      {"sfx_frog.mp3", false, 96, -17, MakeFrogCroak, nullptr},
      {"sfx_frog_shot.mp3", false, 96, -15, MakeFrogShot, nullptr},
      {"sfx_zeppelin_shot.mp3", false, 96, -15, MakeZeppelinShot, nullptr},
  };
  return kEntries;
}
