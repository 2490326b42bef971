// The loading screen: a small picture in the middle of a black screen, over
// which its filled twin rises from the bottom as the resource groups load.
#pragma once

#include "gfx/pictures.h"

// Resource groups loaded while the picture fills.
constexpr int kLoadingGroupCount = 21;
// The loading pictures' size and place (the middle of the screen).
constexpr int kSplashWidth = 267;
constexpr int kSplashHeight = 200;

// Index of the group being loaded = number of groups finished.
extern int LoadingProgress;

// The empty and the filled picture: loaded at start-up, before the first
// group, and released once the title picture has arrived over them.
extern const PictureList IntroScreensPictures;
// Start-up: the loading begins with the first group.
void IntroScreensCreate();
// 1 while the pictures are loaded.
int IntroScreensLoaded();
// The loading screen on the back buffer (while the game is active).
void IntroScreensDraw();
// The first row of the filled picture shown at a progress: the filled part
// covers the lower progress / 21 of the picture.
int IntroFilledTop(int progress);
