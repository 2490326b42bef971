// The two pictures that interrupt the game: the boss-key cover (a dull office
// spreadsheet over the paused round) and the advert opened from the title.
// Each picture is loaded when its screen is entered and released when it is
// left, so its memory is held only while it shows.
#pragma once

#include "gfx/pictures.h"

// Entering the boss-key screen: the picture "BOSSSCREEN". 1, or the result of
// FailDisplayInit (0).
extern const PictureList BossScreenPictures;
// The cover over the whole back buffer (while the game is active).
void BossScreenDraw();
int BossScreenLoaded();

// Entering the advert screen: the picture "COMMERCIAL".
extern const PictureList AdvertScreenPictures;
void AdvertScreenDraw();
int AdvertScreenLoaded();
