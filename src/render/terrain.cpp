#include "render/terrain.h"

#include <cstdint>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "kit/kit.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

// Roles of the 42 pictures of a tile set.
constexpr int kRoomFloor = 0;        // 0..2 by variant
constexpr int kCorridorFloor = 3;    // 3..5 by variant
constexpr int kWallBase = 6;         // 6..8 by variant
constexpr int kWallFront = 9;        // 9..11 by variant
constexpr int kAnimatedFront = 31;   // 31..34
constexpr int kBankHorizontal = 35;  // top and bottom 4-pixel rows
constexpr int kBankVertical = 36;    // left and right 4-pixel columns
constexpr int kOpenWater = 38;       // 38..40, one per animation frame

// Animated wall front by gRenderState.tileAnimTick: two frames a picture, then one.
constexpr int kAnimatedFrontByTick[12] = {31, 31, 32, 32, 33, 33, 34, 34, 31, 32, 33, 34};

// Image i of the current tile set; 0 (draws nothing) for a set outside the table.
int TileImage(int i) {
  if (gFloorState.tileset < 0 || gFloorState.tileset >= kTileSets) return 0;
  return gResourceState.mapTileImages[gFloorState.tileset * kTilesPerSet + i];
}

// Water end piece p of the current tile set (set t uses the pieces of set
// t - 1); 0 for tile set 0, which has none.
int WaterPiece(int p) {
  const int set = gFloorState.tileset - 1;
  if (set < 0 || set >= kTileSets) return 0;
  return gResourceState.waterImages[set * kWaterPiecesPerSet + p];
}

// Terrain of a cell; a cell outside the grid reads as wall (the view reaches
// past the grid's edges near the border of the map).
int TerrainAt(int x, int y) {
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return kTileWall;
  return gFloorState.tileMap[GridIndex(x, y)];
}

// Picture variant of a cell; cells outside the grid have none of their own.
int VariantAt(int x, int y) {
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return 0;
  return gFloorState.tileVariantGrid[GridIndex(x, y)];
}

bool IsOpen(int terrain) { return terrain >= 1 && terrain <= kTileCorridor; }

// The picture of a floor, corridor or wall base by variant bands.
int FloorImage(int first, int variant) { return first + (variant <= 4 ? 0 : variant <= 7 ? 1 : 2); }
int WallBaseImage(int variant) { return kWallBase + (variant <= 5 ? 0 : variant <= 7 ? 1 : 2); }

int WaterFrame() {
  const int frame = gRenderState.tileAnimTick / 4;
  return frame > 2 ? 2 : frame;
}

// The screen offset of the walk slide for the hero's facing, `amount` pixels
// against the last step.
void SlideOffset(int amount, int* dx, int* dy) {
  *dx = 0;
  *dy = 0;
  switch (gHeroState.heroFacing) {
    case 1: *dx = -amount; *dy = amount; break;
    case 2: *dy = amount; break;
    case 3: *dx = amount; *dy = amount; break;
    case 4: *dx = -amount; break;
    case 6: *dx = amount; break;
    case 7: *dx = -amount; *dy = -amount; break;
    case 8: *dy = -amount; break;
    case 9: *dx = amount; *dy = -amount; break;
    default: break;
  }
}

// The overlays of a wall cell by its neighbours, in drawing order.
void DrawWallOverlays(int x, int y, int px, int py) {
  const bool u = IsOpen(TerrainAt(x, y - 1));
  const bool d = IsOpen(TerrainAt(x, y + 1));
  const bool l = IsOpen(TerrainAt(x - 1, y));
  const bool r = IsOpen(TerrainAt(x + 1, y));
  const bool ul = IsOpen(TerrainAt(x - 1, y - 1));
  const bool ur = IsOpen(TerrainAt(x + 1, y - 1));
  const bool dl = IsOpen(TerrainAt(x - 1, y + 1));
  const bool dr = IsOpen(TerrainAt(x + 1, y + 1));
  auto draw = [&](int image) { DrawGraph(px, py, TileImage(image), 1); };

  if (ul && !u && !l) draw(19);
  if (ur && !u && !r) draw(20);
  if (dl && !d && !l) draw(21);
  if (dr && !d && !r) draw(22);
  if (l && !u && !d) draw(13);
  if (r && !u && !d) draw(14);
  if (u && !l && !r) draw(12);
  if (d && !l && !r) {
    const int variant = VariantAt(x, y);
    if (variant <= 3) draw(kWallFront);
    else if (variant <= 5) draw(kWallFront + 1);
    else if (variant <= 7) draw(kWallFront + 2);
    else draw(kAnimatedFrontByTick[gRenderState.tileAnimTick % 12]);
  }
  if (l && u && !d && !r) draw(15);
  if (r && u && !d && !l) draw(16);
  if (d && l && !u && !r) draw(17);
  if (d && r && !u && !l) draw(18);
  if (l && u && r && !d) draw(25);
  if (l && d && r) draw(26);
  if (d && l && u && !r) draw(27);
  if (d && r && u && !l) draw(28);
  if (u && d && l && r) draw(29);
}

void DrawWaterCell(int x, int y, int px, int py) {
  auto water = [](int t) { return t == kTileWater; };
  const int shape = (water(TerrainAt(x, y - 1)) ? 8 : 0) | (water(TerrainAt(x, y + 1)) ? 4 : 0) |
                    (water(TerrainAt(x - 1, y)) ? 2 : 0) | (water(TerrainAt(x + 1, y)) ? 1 : 0);
  const int frame = WaterFrame();
  if (shape == 15) {
    DrawGraph(px, py, TileImage(kOpenWater + frame), 1);
  } else {
    DrawGraph(px, py, gResourceState.cellScreens[3 * shape + frame], 1);
  }
}

// A hub object at map cell (cx, cy): w by h pixels of `slot` from (sx, sy).
void DrawHubObject(int cx, int cy, int sx, int sy, int w, int h, int slot, int slideX, int slideY) {
  const int px = 40 * (cx - gHeroState.heroX + 4) + slideX;
  const int py = 40 * (cy - gHeroState.heroY + 4) + slideY;
  DrawRectGraph(px, py, sx, sy, w, h, gResourceState.images[slot], 1, 0);
}

}  // namespace

void ComposeTilesetImages() {
  const int previous = GetDrawScreen();
  // Top or bottom 4 rows of the horizontal bank, left or right 4 columns of
  // the vertical bank, each at its own place in the cell.
  auto top = [] { DrawRectGraph(0, 0, 0, 0, 40, 4, TileImage(kBankHorizontal), 1, 0); };
  auto bottom = [] { DrawRectGraph(0, 36, 0, 36, 40, 4, TileImage(kBankHorizontal), 1, 0); };
  auto left = [] { DrawRectGraph(0, 0, 0, 0, 4, 40, TileImage(kBankVertical), 1, 0); };
  auto right = [] { DrawRectGraph(36, 0, 36, 0, 4, 40, TileImage(kBankVertical), 1, 0); };
  auto piece = [](int p) { DrawGraph(0, 0, WaterPiece(p), 1); };
  for (int frame = 0; frame < 3; ++frame) {
    for (int shape = 0; shape < 15; ++shape) {
      SetDrawScreen(gResourceState.cellScreens[3 * shape + frame]);
      // Nothing of the previous tile set may show through the new pictures.
      DrawBox(0, 0, 40, 40, 0, 1);
      DrawGraph(0, 0, TileImage(kOpenWater + frame), 1);
      switch (shape) {
        case 0: piece(0); break;
        case 1: piece(4); break;
        case 2: piece(2); break;
        case 3: DrawGraph(0, 0, TileImage(kBankHorizontal), 1); break;
        case 4: piece(1); break;
        case 5: top(); left(); break;
        case 6: top(); right(); break;
        case 7: top(); break;
        case 8: piece(3); break;
        case 9: bottom(); left(); break;
        case 10: bottom(); right(); break;
        case 11: bottom(); break;
        case 12: DrawGraph(0, 0, TileImage(kBankVertical), 1); break;
        case 13: left(); break;
        case 14: right(); break;
        default: break;
      }
    }
  }
  SetDrawScreen(previous);
}

void DrawFloorTiles() {
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  switch (gRenderState.shakeLevel) {
    case 1: gRenderState.shakeOffset = 2; break;
    case 2: gRenderState.shakeOffset = 5; break;
    case 3: gRenderState.shakeOffset = 10; break;
    default: gRenderState.shakeOffset = 0; break;
  }
  gRenderState.stepSlidePx = (gHeroState.stepScroll >= 1 && gHeroState.stepScroll <= 4 && gHeroState.heroStayed != 1) ? 10 * gHeroState.stepScroll : 0;
  int slideX = 0;
  int slideY = 0;
  SlideOffset(gRenderState.stepSlidePx, &slideX, &slideY);

  for (int y = gHeroState.heroY - 5; y <= gHeroState.heroY + 5; ++y) {
    for (int x = gHeroState.heroX - 5; x <= gHeroState.heroX + 5; ++x) {
      const int px = 40 * (x - gHeroState.heroX + 4) + slideX;
      const int py = 40 * (y - gHeroState.heroY + 4) + slideY + gRenderState.shakeOffset;
      const int terrain = TerrainAt(x, y);
      if (terrain == kTileWater) {
        DrawWaterCell(x, y, px, py);
      } else if (terrain == kTileCorridor) {
        DrawGraph(px, py, TileImage(FloorImage(kCorridorFloor, VariantAt(x, y))), 1);
      } else if (terrain >= 1 && terrain <= 12) {
        DrawGraph(px, py, TileImage(FloorImage(kRoomFloor, VariantAt(x, y))), 1);
      } else if (terrain == kTileWall) {
        DrawGraph(px, py, TileImage(WallBaseImage(VariantAt(x, y))), 1);
        DrawWallOverlays(x, y, px, py);
      }
    }
  }

  if (gRenderState.salonPicture == 1) {
    DrawSalonPicture();
  } else if (gFloorState.inHub == 1) {
    DrawMapLayer();
  }
  if (gFloorState.floorEventState == 9) DrawFloorBackground();

  // The snapshot the darkness mask reads: the frame's target as it stands now.
  const int target = GetDrawScreen();
  SetDrawScreen(gResourceState.images[36]);
  DrawGraph(0, 0, target, 0);
  SetDrawScreen(target);
}

void DrawMapLayer() {
  const int slide = gHeroState.heroStayed == 1 ? 0 : gRenderState.stepSlidePx;
  int slideX = 0;
  int slideY = 0;
  SlideOffset(slide, &slideX, &slideY);

  // The picture moves with the tiles: its source runs against the slide.
  DrawRectGraph(0, 0, 40 * gHeroState.heroX - 200 - gRenderState.hubMapShift - slideX, 40 * gHeroState.heroY - 200 + gRenderState.hubMapShift - slideY, 340,
                340, gResourceState.images[18], 1, 0);

  if (gHubState.clearFlags == 0) DrawHubObject(17, 5, 1400, 680, 40, 40, 18, slideX, slideY);
  const int terminal = gRenderState.terminalSceneStep;
  if (terminal >= 1 && terminal <= 11) {
    DrawHubObject(17, 5, 1440, 680 + 40 * (terminal - 1), 40, 40, 18, slideX, slideY);
  } else if (terminal >= 12 && terminal <= 15) {
    DrawHubObject(17, 5, 1400, 720 + 40 * (terminal - 12), 40, 40, 18, slideX, slideY);
  }
  if (gHubState.clearFlags >= 1) DrawHubObject(17, 9, 1440, 1120, 40, 40, 18, slideX, slideY);
  if (gHubState.clearStage >= 1) {
    DrawHubObject(15, 5, 1400, 1000, 40, 80, 18, slideX, slideY);
    switch (gRenderState.chaseSceneStage) {
      case 4: DrawHubObject(15, 5, 1360, 1000, 40, 80, 18, slideX, slideY); break;
      case 3: DrawHubObject(15, 5, 0, 240, 40, 40, 18, slideX, slideY); break;
      case 2: DrawHubObject(15, 5, 0, 280, 40, 40, 18, slideX, slideY); break;
      case 1: DrawHubObject(15, 5, 0, 320, 40, 40, 18, slideX, slideY); break;
      default: break;
    }
    if (gHubState.storyStage >= 2) {
      DrawHubObject(12, 4, 80, 1080, 120, 120, 18, slideX, slideY);
      DrawHubObject(12, 6, 1360, 1120, 80, 80, 18, slideX, slideY);
    }
  }
  if (gHubState.endlessUnlocked >= 1) DrawHubObject(16, 5, 0, 40 * (gRenderState.framePhase % 3), 40, 40, 18, slideX, slideY);

  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  const int feed = gRenderState.storageFeedStep;
  int feedX = 0;
  if (feed == 1 || feed == 2 || feed == 11 || feed == 12) feedX = 40;
  else if (feed == 3 || feed == 4 || feed == 9 || feed == 10) feedX = 80;
  else if (feed >= 5 && feed <= 8) feedX = 120;
  DrawHubObject(15, 21, feedX, 400, 40, 40, 14, slideX, slideY);

  if (gHubState.storageLevel < 4) {
    DrawHubObject(gHubState.storageLevel == 3 ? 8 : 9, 19, 80, 360, 120, 360, 18, slideX, slideY);
  }
  if (gHubState.storageLevel < 2) {
    DrawHubObject(11, gHubState.storageLevel == 0 ? 25 : 26, 960, 1040, 360, 160, 18, slideX, slideY);
  }
}

void DrawSalonPicture() {
  // The room stands still on the screen: the scene keeps the hero on one
  // cell while it lasts, so the figures keep their places on the picture.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawRectGraph(0, 0, kSalonPictureX, kSalonPictureY, 340, 340, gResourceState.images[17], 0, 0);
}

void DrawFloorBackground() {
  const int s = 10 * gHeroState.stepScroll;
  gRenderState.stepSlidePx = s;
  int slideX = 0;
  int slideY = 0;
  if (gHeroState.heroStayed != 1) SlideOffset(s, &slideX, &slideY);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawRectGraph(0, 0, 40 * (gHeroState.heroX + 2) - slideX, 40 * (gHeroState.heroY + 1) - slideY, 340, 340, gResourceState.images[18], 1, 0);
}
