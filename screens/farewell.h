// The farewell: leaving the game, the title picture breaks into 768 tiles
// that fly up and fall off a black screen.
#pragma once

// The farewell's tiles: 24 rows of 32, each 20 × 20.
constexpr int kFarewellRows = 24;
constexpr int kFarewellColumns = 32;
constexpr int kFarewellTileSize = 20;

// The farewell: tiles made at loading, started when the player leaves.
void FarewellCreate();
void FarewellStart();
// One frame: 1 while a moving tile is still near the screen, 0 when the
// farewell is over.
int FarewellStep();
void FarewellDraw();
