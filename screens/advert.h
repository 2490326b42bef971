// The advert opened from the title: a poster for a made-up product. Its
// picture is loaded when the screen is entered and released when it is left.
#pragma once

#include "gfx/pictures.h"

// Entering the advert screen: the picture "COMMERCIAL".
extern const PictureList AdvertScreenPictures;
void AdvertScreenDraw();
int AdvertScreenLoaded();
