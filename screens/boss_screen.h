// The boss-key cover: a dull office spreadsheet over the paused round. Its
// picture is loaded when the screen is entered and released when it is
// left, so its memory is held only while it shows.
#pragma once

#include "gfx/pictures.h"

// Entering the boss-key screen: the picture "BOSSSCREEN".
extern const PictureList BossScreenPictures;
// The cover over the whole back buffer (while the game is active).
void BossScreenDraw();
int BossScreenLoaded();
