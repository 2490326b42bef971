// Every sound of the game. Effects and loops are synthesised here; the tunes
// and melodic jingles are played by FluidSynth (see music.h).
#pragma once

#include <string>

#include "dsp.h"
#include "music.h"

// Effects (mono, one-shot).
Sound MakeShotgunBlast();
Sound MakeEmptyMagazine();
Sound MakeGunReload();
Sound MakeChickenShotFar();
Sound MakeChickenShotMid();
Sound MakeChickenShotClose();
Sound MakeChurchBell();
Sound MakeChurchBell2();
Sound MakeSpiderSwings();
Sound MakeBigChickenPopsUp();
Sound MakeBigChickenShot();
Sound MakeLadderShot();
Sound MakeGuardhouseBreaksDown();
Sound MakeTreeBranchShot();
Sound MakeTreeBranchHitsGround();
Sound MakeTreeBreaksDown();
Sound MakeAirplaneShot();
Sound MakeAirplaneCrash();
Sound MakeHouseShot();
Sound MakeBoatSinking();
Sound MakeStoneShot();
Sound MakeBalloonShot();
Sound MakeFrogCroak();
Sound MakeFrogShot();
Sound MakeZeppelinShot();
Sound MakeTimeRunningOut();

// Loops (stereo, seamless).
Sound MakeBirdsLoop();
Sound MakeAirplaneLoop();
Sound MakeMotorFailureLoop();

// Music and jingles through the sound font.
bool MakeTitleMusic(const Studio& studio, Sound* out, std::string* error);
bool MakeHighscoreMusic(const Studio& studio, Sound* out, std::string* error);
bool MakeGetReady(const Studio& studio, Sound* out, std::string* error);
bool MakeFiftyPoints(const Studio& studio, Sound* out, std::string* error);
bool MakeGameOver(const Studio& studio, Sound* out, std::string* error);
bool MakeMagicBalloons(const Studio& studio, Sound* out, std::string* error);
