// The loading screen: a small picture in the middle of a black screen, over
// which its filled twin rises from the bottom as the resource groups load.
#pragma once

// Resource groups loaded while the picture fills.
constexpr int kLoadingGroupCount = 21;
// The loading pictures' size and place (the middle of the screen).
constexpr int kSplashWidth = 267;
constexpr int kSplashHeight = 200;

// Index of the group being loaded = number of groups finished.
extern int LoadingProgress;

// Start-up: loads the empty and the filled picture and sets LoadingProgress
// to 0. 1, or the result of FailDisplayInit (0) when a picture is missing.
int IntroScreensLoadSheets();
void IntroScreensRestoreSheets();
// Once the title picture has arrived over them.
void IntroScreensReleaseSheets();
// 1 while the pictures are loaded.
int IntroScreensLoaded();
// The loading screen on the back buffer (while the game is active).
void IntroScreensDraw();
// The first row of the filled picture shown at a progress: the filled part
// covers the lower progress / 21 of the picture.
int IntroFilledTop(int progress);
