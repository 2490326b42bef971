/*
 * Breaks the title picture into a grid of tiles and throws them off a black screen. FarewellStart
 * lays the tiles out as the whole picture with random speeds; each FarewellStep moves the rows
 * released so far, and FarewellDraw paints every tile where it now stands.
 */
#include "screens/farewell.h"

#include "gfx/display.h"
#include "platform/random.h"
#include "screens/title_screen.h"

namespace {
struct FarewellTile {
  int srcX, srcY;  // corner of the tile's piece of the title picture
  int x, y;        // where it is now
  double vx, vy;   // pixels per frame
};
FarewellTile tiles[kFarewellRows][kFarewellColumns];
int farewellSteps = 0;
int movingRows = 1;
constexpr double kGravity = 1.0;
constexpr double kFallSpeed = 6.0;
}  // namespace

void FarewellCreate() {
  for (auto& row : tiles)
    for (FarewellTile& t : row) t = FarewellTile{};
  farewellSteps = 0;
  movingRows = 1;
}

void FarewellStart() {
  for (int i = 0; i < kFarewellRows; ++i) {
    for (int j = 0; j < kFarewellColumns; ++j) {
      FarewellTile& t = tiles[i][j];
      // Each tile starts where its piece lies: column 3 gives 3 * 640 / 32 = 60.
      t.srcX = t.x = j * ScreenWidth / kFarewellColumns;
      t.srcY = t.y = i * ScreenHeight / kFarewellRows;
      // Upward, faster for the lower rows, and a little sideways.
      t.vx = Rand() % 13 - 6;
      // In row 23 a remainder of 4 gives -27, which gravity brings to 0 after 27 frames.
      t.vy = -i - (Rand() % 7);
    }
  }
  farewellSteps = 0;
  movingRows = 1;
}

int FarewellStep() {
  ++farewellSteps;
  int near = 0;
  // Rows are released from the top: row 1 joins on step 4, and all 24 move from step 70.
  for (int i = 0; i < movingRows; ++i) {
    for (FarewellTile& t : tiles[i]) {
      t.x = int(t.x + t.vx);
      t.y = int(t.y + t.vy);
      t.vy += kGravity;
      if (t.vy > kFallSpeed) t.vy = kFallSpeed;
      if (t.x >= -kFarewellTileSize && t.x <= ScreenWidth + kFarewellTileSize && t.y >= -kFarewellTileSize &&
          t.y <= ScreenHeight + kFarewellTileSize)
        near = 1;
    }
  }
  // One more row starts moving every third frame.
  if (farewellSteps % 3 == 0 && movingRows < kFarewellRows) ++movingRows;
  return near;
}

void FarewellDraw() {
  if (!AppActive) return;
  Surface* back = DisplayBackBuffer();
  if (DeviceContext* dc = SurfaceGetDC(back)) {
    DcFillRect(dc, Rect{0, 0, ScreenWidth, ScreenHeight}, Rgb(0, 0, 0));
    SurfaceReleaseDC(back, dc);
  }
  // Without the title picture the screen stays black.
  Surface* picture = TitleScreenPictures.items[0].surface;
  if (!picture) return;
  for (const auto& row : tiles) {
    for (const FarewellTile& t : row) {
      // Only the part of the tile that lies on the screen.
      Rect src{t.x < 0 ? t.srcX - t.x : t.srcX, t.y < 0 ? t.srcY - t.y : t.srcY,
               t.x + kFarewellTileSize < ScreenWidth ? t.srcX + kFarewellTileSize : t.srcX + ScreenWidth - t.x,
               t.y + kFarewellTileSize < ScreenHeight ? t.srcY + kFarewellTileSize : t.srcY + ScreenHeight - t.y};
      // A tile wholly outside has an empty piece: at x = -25 its left edge, srcX + 25, lies past
      // its right, srcX + 20.
      if (src.left >= src.right || src.top >= src.bottom) continue;
      BlitPictureToBackBuffer(t.x > 0 ? t.x : 0, t.y > 0 ? t.y : 0, picture, src,
                              [] { PicturesRestore(TitleScreenPictures); });
    }
  }
}
