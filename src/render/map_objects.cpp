/*
 * Draws the layer above the terrain by turning map cells into screen positions relative to the
 * hero, then copying picture cells from sheets. A grid entry for an item or trap is an index into
 * a record array. The record's kind is then looked up in the constant tables or number ranges
 * below to find a sheet and corner. DrawTileObjects drives the map drawing, while the icon and
 * large-picture lookups also serve callers outside the map. The drawing library keeps its blend
 * and scaling modes between calls, so routines that change them put them back before they return.
 */
#include "render/map_objects.h"

#include <cstdint>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/enemy_sprites.h"
#include "render/hero_marks.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

// gResourceState.images slots of the pictures drawn here.
constexpr int kCharacterSheet = 3;
constexpr int kItemIconSheet = 9;
constexpr int kDiscSheet = 11;
constexpr int kMapObjectSheet = 14;
constexpr int kSecondIconSheet = 23;
constexpr int kFurtherSheet = 34;

// A corner no sheet has a pixel at: drawing a 40 by 40 cell there shows nothing.
constexpr int kNoPictureCorner = -4000;

// The screen offset of the walk slide for the floor's cells.
void CellSlide(int* dx, int* dy) {
  // The hero's map position is already the new one while a step is shown, so the cells are pushed
  // back in the facing direction and settle as the slide falls to 0. A hero who stayed in place
  // gets no slide, whatever stepSlidePx holds.
  const int slide = gHeroState.heroStayed == 1 ? 0 : gRenderState.stepSlidePx;
  FacingOffset(gHeroState.heroFacing, slide, dx, dy);
}

// Top-left screen point of map cell (x, y) at rest.
int CellScreenX(int x) { return 40 * (x - gHeroState.heroX + 4); }
int CellScreenY(int y) { return 40 * (y - gHeroState.heroY + 4); }

// ---- Item icons ------------------------------------------------------------

struct KindCell {
  int16_t kind;
  int16_t x;
  int16_t y;
};

// Single kinds of the item-icon sheet (slot 9) between 629 and 733.
constexpr KindCell kGoodsIcons[] = {
    {629, 440, 80},  {630, 0, 200},   {631, 40, 200},  {632, 160, 200}, {633, 80, 200},
    {634, 120, 200}, {635, 200, 240}, {636, 240, 240}, {637, 400, 200}, {639, 0, 240},
    {640, 200, 240}, {641, 120, 120}, {644, 240, 160}, {645, 280, 160}, {646, 320, 160},
    {647, 360, 240}, {648, 80, 240},  {649, 480, 80},  {650, 120, 40},  {651, 120, 40},
    {652, 80, 40},   {653, 120, 40},  {655, 320, 200}, {700, 0, 80},    {711, 360, 160},
    {712, 40, 40},   {713, 200, 40},  {714, 80, 120},  {715, 160, 120}, {716, 320, 120},
    {717, 120, 80},  {718, 160, 80},  {719, 160, 80},  {720, 120, 160}, {721, 240, 80},
    {722, 320, 40},  {723, 200, 160}, {724, 0, 120},   {725, 160, 40},  {726, 360, 80},
    {727, 280, 120}, {728, 40, 120},  {729, 360, 120}, {730, 400, 120}, {731, 440, 120},
    {732, 400, 80},  {733, 400, 160},
};

// Containers that have an icon of their own (slot 9).
constexpr KindCell kContainerIcons[] = {
    {800, 760, 280}, {801, 520, 280}, {802, 600, 280}, {803, 640, 280}, {804, 560, 280},
    {805, 120, 280}, {806, 200, 280}, {807, 160, 280}, {808, 80, 280},  {809, 0, 280},
    {810, 520, 160}, {815, 40, 280},  {816, 240, 280}, {817, 440, 280}, {818, 480, 280},
    {850, 280, 280}, {851, 320, 280}, {852, 400, 280}, {853, 680, 280}, {854, 720, 280},
    {855, 480, 280},
};

// Takes the table by reference so its length N comes from the type and tables of different sizes
// share the search. On a miss it returns false and leaves *out as it was, so callers must test the
// result.
template <size_t N>
bool FindKind(const KindCell (&table)[N], int kind, int slot, ItemIconCell* out) {
  for (const KindCell& c : table) {
    if (c.kind == kind) {
      *out = {slot, c.x, c.y};
      return true;
    }
  }
  return false;
}

// ---- DISC and charge pictures ---------------------------------------------

struct KindPicture {
  int16_t kind;
  int16_t sheet;
  int16_t x;
  int16_t y;
};

// Searched from the front by LookUpItemSprite, so the rows need not be in order of kind: 413
// stands before 400, and 408 and 412 come last. Two kinds may share a picture, as 400 and 407 do.
// The sheet column is a gResourceState.images slot.
constexpr KindPicture kItemPictures[] = {
    {100, 11, 80, 200},    {101, 11, 80, 160},    {102, 11, 80, 120},    {103, 11, 80, 80},
    {104, 11, 80, 240},    {105, 11, 80, 360},    {106, 11, 80, 320},    {107, 11, 80, 280},
    {108, 11, 80, 440},    {109, 11, 80, 480},    {110, 11, 80, 440},    {111, 11, 80, 520},
    {112, 11, 80, 560},    {113, 11, 80, 600},    {114, 11, 80, 640},    {115, 11, 80, 680},
    {116, 11, 560, 720},   {117, 11, 80, 880},    {118, 11, 80, 920},    {119, 11, 80, 1000},
    {120, 11, 80, 1040},   {121, 11, 80, 1080},   {122, 11, 1040, 120},  {123, 11, 40, 1280},
    {124, 11, 80, 1320},   {125, 11, 80, 2240},   {126, 11, 80, 2280},   {127, 11, 80, 2680},
    {128, 11, 1000, 2360}, {129, 11, 1040, 280},  {130, 11, 1080, 280},  {131, 11, 80, 2440},
    {132, 11, 80, 2400},   {133, 11, 1120, 280},  {134, 11, 1200, 280},  {135, 11, 1160, 280},
    {136, 11, 1240, 280},  {137, 11, 1200, 320},  {138, 11, 1240, 320},  {139, 11, 1200, 240},
    {140, 11, 1120, 200},  {141, 11, 80, 2560},   {142, 11, 80, 2600},   {200, 11, 1040, 80},
    {201, 11, 1000, 1360}, {202, 11, 1240, 120},  {203, 11, 80, 1440},   {204, 11, 480, 2000},
    {205, 11, 80, 1200},   {206, 11, 1160, 120},  {207, 11, 80, 1240},   {208, 11, 1040, 320},
    {300, 11, 1040, 160},  {301, 11, 0, 1920},    {302, 11, 1120, 160},  {303, 11, 1160, 160},
    {304, 11, 80, 1400},   {305, 11, 80, 2160},   {306, 11, 1040, 200},  {307, 11, 80, 1520},
    {308, 11, 0, 1880},    {309, 11, 80, 2040},   {310, 11, 1200, 200},  {311, 11, 1120, 80},
    {312, 11, 480, 1960},  {313, 11, 80, 1560},   {314, 11, 1120, 120},  {315, 11, 1160, 240},
    {316, 11, 1080, 160},  {317, 11, 80, 1640},   {318, 11, 80, 1680},   {319, 11, 80, 1720},
    {320, 11, 1080, 200},  {321, 11, 1080, 240},  {393, 11, 1200, 120},  {394, 11, 80, 760},
    {395, 11, 1120, 240},  {396, 11, 1080, 120},  {397, 11, 80, 1840},   {398, 11, 80, 1600},
    {399, 11, 80, 1480},   {413, 11, 1040, 240},  {400, 34, 40, 400},    {401, 34, 640, 200},
    {402, 34, 640, 0},     {403, 34, 480, 560},   {404, 34, 160, 520},   {405, 34, 680, 40},
    {406, 34, 720, 40},    {407, 34, 40, 400},    {409, 34, 760, 40},    {410, 34, 0, 1200},
    {411, 34, 320, 1120},  {414, 34, 1480, 1240}, {415, 34, 1480, 1200}, {416, 34, 1480, 1280},
    {417, 34, 680, 0},     {408, 3, 1000, 440},   {412, 3, 720, 520},
};

// ---- Traps -----------------------------------------------------------------

// One cell of the map-object sheet with its alpha (255 opaque).
struct TrapCell {
  int16_t kind;
  int16_t x;
  int16_t y;
  // Below 255 DrawSheetCell blends the cell with this alpha; at 255 it leaves the blend mode
  // alone.
  int16_t alpha;
};

// Trap kinds drawn as one still cell of slot 14, whatever their state.
constexpr TrapCell kStillTraps[] = {
    {1, 0, 0, 255},      {3, 0, 80, 255},     {4, 0, 120, 255},    {5, 0, 160, 255},
    {7, 160, 40, 255},   {8, 120, 120, 255},  {9, 0, 240, 200},    {10, 0, 280, 255},
    {11, 0, 320, 255},   {12, 0, 360, 255},   {13, 40, 240, 255},  {14, 40, 280, 180},
    {15, 120, 280, 255}, {16, 40, 320, 255},  {17, 80, 280, 255},  {18, 80, 360, 255},
    {19, 440, 440, 255}, {20, 160, 400, 255}, {21, 40, 120, 255},  {22, 80, 120, 255},
    {23, 120, 40, 255},  {24, 80, 440, 255},  {25, 400, 440, 255}, {26, 400, 360, 255},
    {27, 440, 360, 255}, {28, 440, 400, 255}, {29, 240, 400, 255}, {30, 560, 400, 255},
    {31, 360, 640, 255}, {32, 520, 80, 255},  {78, 440, 80, 255},  {80, 440, 120, 255},
    {81, 480, 400, 255}, {82, 400, 320, 255}, {83, 360, 40, 255},  {84, 600, 0, 255},
    {85, 640, 0, 255},   {86, 320, 440, 100}, {88, 240, 440, 255}, {89, 200, 440, 255},
    {90, 160, 440, 180}, {91, 120, 440, 255}, {92, 0, 440, 255},   {93, 40, 440, 255},
    {97, 80, 40, 255},   {98, 240, 400, 255}, {100, 160, 0, 255},
};

// An opaque cell is drawn in whatever blend mode is current, so a caller that has set alpha
// blending must reset it first. A translucent cell sets its own mode and ends with no blending,
// not with the mode that was there before.
void DrawSheetCell(int x, int y, int sx, int sy, int slot, int alpha) {
  if (alpha < 255) SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawRectGraph(x, y, sx, sy, 40, 40, gResourceState.images[slot], 1, 0);
  if (alpha < 255) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// The firing pictures of the traps that have them; true when the kind was
// handled here (drawn or deliberately left out).
bool DrawFiringTrap(const TrapRecord& trap, int x, int y, int cellX, int cellY) {
  // A negative step counts as 0, which keeps the index into kAlpha below from going under the
  // array.
  const int step = gFloorState.trapAnimStep < 0 ? 0 : gFloorState.trapAnimStep;
  switch (trap.kind) {
    case 2: {
      // The blast stands over its cell, fixed to the map whatever the slide.
      static constexpr int kAlpha[] = {10, 50, 80, 120};
      // The blast grows denser with the steps: alpha 10, 50, 80, 120, then 150 from step 4 on. The
      // 80 by 80 picture is centred across the cell and its lower edge meets the cell's. Alpha
      // blending stays on at return; DrawFloorObject switches it off.
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, step <= 3 ? kAlpha[step] : 150);
      DrawRectGraph(cellX - 20, cellY - 40, 240, 80, 80, 80, gResourceState.images[kMapObjectSheet], 1, 0);
      return true;
    }
    // Step 0 draws nothing yet still returns true, so the resting picture is hidden as well. Steps
    // 1 and 2 use sheet columns 40 and 120, later steps 200. The picture is 80 wide, so x - 20
    // centres it on the 40-pixel cell.
    case 6: {
      const int sx = step == 1 ? 40 : step == 2 ? 120 : 200;
      if (step >= 1) DrawRectGraph(x - 20, y, sx, 200, 80, 40, gResourceState.images[kMapObjectSheet], 1, 0);
      return true;
    }
    // Returning true without drawing makes this trap vanish while it fires, since the caller then
    // skips its resting cell.
    case 94:
      return true;
    case 95: {
      static constexpr int kPose[3][2] = {{160, 80}, {360, 0}, {360, 40}};
      // The pose comes from thornPose, not from the trap step. A pose above 2 lies past the end of
      // kPose, so it shows nothing.
      if (gRenderState.thornPose <= 2) DrawSheetCell(x, y, kPose[gRenderState.thornPose][0], kPose[gRenderState.thornPose][1], kMapObjectSheet, 255);
      return true;
    }
    case 99: {
      const int sx = step == 1 ? 40 : step == 2 ? 80 : 120;
      if (step >= 1) DrawSheetCell(x, y, sx, 400, kMapObjectSheet, 255);
      return true;
    }
    // False sends DrawFloorObject on to the still picture, so a firing trap without pictures of
    // its own looks the same as at rest.
    default:
      return false;
  }
}

}  // namespace

void FacingOffset(int facing, int amount, int* dx, int* dy) {
  *dx = DirDx(facing) * amount;
  *dy = DirDy(facing) * amount;
}

bool FindContainerIcon(int kind, ItemIconCell* out) { return FindKind(kContainerIcons, kind, kItemIconSheet, out); }

// The order of the tests matters: 638 and 654 lie inside the range 629 to 733 and must be caught
// before the table search, which has no rows for them. Kinds in no range, such as 620 or 889, and
// kinds missing from a table, such as 642, return false with *out unchanged.
bool FindItemIcon(int kind, ItemIconCell* out) {
  if (kind == 1) {
    *out = {kItemIconSheet, 0, 0};
  } else if (kind >= 100 && kind <= 399) {
    *out = {kItemIconSheet, 40, 0};
  } else if (kind >= 400 && kind <= 449) {
    *out = {kItemIconSheet, 240, 0};
  } else if (kind >= 500 && kind <= 599) {
    *out = {kItemIconSheet, 280, 0};
  } else if (kind >= 600 && kind <= 609) {
    *out = {kItemIconSheet, 0, 40};
  } else if (kind == 638) {
    // Each of the three frames lasts four ticks: tick 0 to 3 gives frame 0, 4 to 7 frame 1, 8 to
    // 11 frame 2. Tick 9 therefore reads the cell at x 480. The clamp below holds any other tick
    // value to these three cells.
    const int frame = gRenderState.heroAnimTick / 4;
    *out = {kItemIconSheet, 400 + 40 * (frame < 0 ? 0 : frame > 2 ? 2 : frame), 40};
  } else if (kind == 654) {
    *out = {kMapObjectSheet, 160, 0};
  } else if (kind >= 629 && kind <= 733) {
    return FindKind(kGoodsIcons, kind, kItemIconSheet, out);
  } else if (kind >= 800 && kind <= 887) {
    // An unidentified container shows one common icon, but only from area 2 on and outside the
    // hub. Kinds 801 to 804 are exempt: an unknown 802 still shows its own cell at (600, 280),
    // while an unknown 805 shows (360, 280).
    const bool hidden = gItemState.kindKnown[kind] == 0 && gHeroState.area >= 2 && gFloorState.inHub == 0 && (kind < 801 || kind > 804);
    if (hidden) {
      *out = {kItemIconSheet, 360, 280};
      return true;
    }
    return FindContainerIcon(kind, out);
  } else if (kind == 888) {
    *out = {kSecondIconSheet, 120, 480};
  } else if (kind >= 890 && kind <= 899) {
    *out = {kSecondIconSheet, 40 * (kind - 890), 0};
  } else if (kind == 900) {
    *out = {kSecondIconSheet, 320, 480};
  } else if (kind >= 901 && kind <= 1004) {
    *out = {kSecondIconSheet, 40 * ((kind - 901) % 10), 40 * ((kind - 901) / 10 + 1)};
  } else {
    // The last range above is a grid ten cells wide that starts on the sheet's second row, because
    // 890 to 899 fill the first. Kind 925 is offset 24, so column 4 and row 2 + 1, which is the
    // corner (160, 120).
    return false;
  }
  return true;
}

void DrawItemIcon(int kind, int x, int y) {
  ItemIconCell cell;
  if (FindItemIcon(kind, &cell)) DrawRectGraph(x, y, cell.x, cell.y, 40, 40, gResourceState.images[cell.slot], 1, 0);
}

// For marks other than 0 to 3 the answer is what the latest LookUpItemSprite call left behind, so
// that lookup has to come first and be for the same item.
int DiscPictureSheetForStar(int star) {
  if (star == 1) return 1;
  if (star == 0 || star == 2 || star == 3) return 11;
  return gRenderState.discPictureSheet;
}

// The result is shared state that the next lookup overwrites, so use or copy it before looking up
// another kind.
bool LookUpItemSprite(int kind) {
  gRenderState.discPictureSheet = kDiscSheet;
  for (const KindPicture& p : kItemPictures) {
    if (p.kind == kind) {
      gRenderState.discPictureSheet = p.sheet;
      gRenderState.discPictureX = p.x;
      gRenderState.discPictureY = p.y;
      return true;
    }
  }
  // No picture: a caller that draws anyway must not show the previous one.
  gRenderState.discPictureX = kNoPictureCorner;
  gRenderState.discPictureY = kNoPictureCorner;
  return false;
}

void DrawStairsTile(int x, int y) {
  // Unlike the item and trap drawers, this one takes the column first.
  if (gFloorState.inHub == 1 || !InGrid(x, y)) return;
  const int value = gFloorState.stairsGrid[GridIndex(x, y)];
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  int set = gFloorState.tileset;
  int image = 0;
  if (value == 1) {
    image = 30;
    const bool bossFloor = (gHeroState.area == 1 && gHeroState.floor == 12) || ((gHeroState.area == 2 || gHeroState.area == 6) && gHeroState.floor == 30) ||
                           (gHeroState.area == 3 && gHeroState.floor == 99) || (gHeroState.area == 5 && gHeroState.floor == 50);
    // On these floors stairs of value 1 use tile set 0 instead of the floor's own set. Value 2
    // keeps the floor's set everywhere.
    if (bossFloor) set = 0;
  } else if (value == 2) {
    image = 41;
  } else {
    return;
  }
  // The set number scales the index into mapTileImages, so a value out of range would read outside
  // the loaded sets.
  if (set < 0 || set >= kTileSets) return;
  int dx = 0;
  int dy = 0;
  CellSlide(&dx, &dy);
  DrawGraph(CellScreenX(x) + dx, CellScreenY(y) + dy, gResourceState.mapTileImages[kTilesPerSet * set + image], 1);
}

void DrawFloorItem(int row, int column) {
  if (!InGrid(column, row)) return;
  const int index = gFloorState.floorItemGrid[GridIndex(column, row)];
  // Index 0 means an empty cell, so record 0 is never drawn. The upper bound protects the array
  // read that follows.
  if (index <= 0 || index >= kMaxFloorItems) return;
  const ItemRecord& item = gFloorState.floorItems[index];
  if (gFloorState.floorLit == 0 && item.seen != 1) return;
  int dx = 0;
  int dy = 0;
  CellSlide(&dx, &dy);
  // Not const like y, because the twitch below moves the icon one pixel right on ticks 9 and 11.
  // Tick 10 between them puts it back, which makes two short jerks in each round of the clock.
  int x = CellScreenX(column) + dx;
  const int y = CellScreenY(row) + dy;
  // With the egg-sensing ability an egg or a disguised monster twitches.
  if (gItemState.abilityActive[368] == 1 && item.special == 1 && (gRenderState.tileAnimTick == 9 || gRenderState.tileAnimTick == 11)) ++x;
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawItemIcon(item.kind, x, y);
}

void DrawFloorObject(int row, int column) {
  if (!InGrid(column, row)) return;
  const int index = gFloorState.trapGrid[GridIndex(column, row)];
  if (index <= 0 || index >= kMaxTraps) return;
  const TrapRecord& trap = gFloorState.traps[index];
  if (trap.revealed != 1 && gHeroState.heroSeesTraps != 1) return;
  int dx = 0;
  int dy = 0;
  CellSlide(&dx, &dy);
  // Both the resting and the sliding position are kept, since the blast of trap kind 2 is drawn
  // from the resting one and the other pictures from the sliding one.
  const int cellX = CellScreenX(column);
  const int cellY = CellScreenY(row);
  const int x = cellX + dx;
  const int y = cellY + dy;
  const bool firing = trap.firing != 0;

  if (firing && DrawFiringTrap(trap, x, y, cellX, cellY)) {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    return;
  }
  // Kinds 2, 6, 94, 95 and 99 get here only while not firing, so these are their resting cells.
  switch (trap.kind) {
    case 2: DrawSheetCell(x, y, 0, 40, kMapObjectSheet, 255); break;
    case 6: DrawSheetCell(x, y, 0, 200, kMapObjectSheet, 255); break;
    case 94: DrawSheetCell(x, y, 240, 160, kMapObjectSheet, 255); break;
    case 95: DrawSheetCell(x, y, 160, 80, kMapObjectSheet, 255); break;
    case 99: DrawSheetCell(x, y, 0, 400, kMapObjectSheet, 255); break;
    case 77:
      // The trap shows the monster it holds, squeezed a little.
      if (trap.param >= 1 && trap.param < kMonsterImageKinds) {
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        // The 40 by 40 source cell is drawn 40 wide and 30 high, from y + 5 to y + 35. Smooth
        // scaling is switched on for this call only, as the mode would otherwise affect later
        // drawing.
        DrawRectExtendGraph(x, y + 5, x + 40, y + 35, 40, 0, 40, 40, gFloorState.monsterImagesA[trap.param], 1);
        SetDrawMode(DX_DRAWMODE_NEAREST);
      }
      break;
    case 79: {
      static constexpr int kCells[6][2] = {{480, 200}, {480, 240}, {520, 200}, {520, 240}, {560, 200}, {560, 240}};
      const int phase = gRenderState.objectAnimPhase;
      // The phases go through three columns with two cells each: phase 2 takes (520, 200), phase 3
      // (520, 240). A phase outside 0 to 5 draws nothing.
      if (phase >= 0 && phase <= 5) DrawSheetCell(x, y, kCells[phase][0], kCells[phase][1], kMapObjectSheet, 255);
      break;
    }
    // Handled apart from kStillTraps because its picture is on another sheet, and the table's
    // cells are all read from slot 14.
    case 87: DrawSheetCell(x, y, 320, 640, kFurtherSheet, 255); break;
    default:
      for (const TrapCell& c : kStillTraps) {
        if (c.kind == trap.kind) {
          DrawSheetCell(x, y, c.x, c.y, kMapObjectSheet, c.alpha);
          break;
        }
      }
      break;
  }
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

namespace {

void DrawHeroCellOverlays() {
  if (gHeroState.heroShrunk == 0) {
    DrawHeroOverlays();
  } else {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawHeroOverlaysAlt();
    SetDrawMode(DX_DRAWMODE_NEAREST);
  }
}

// The grid test must come first, as the cell index is valid only inside the grid.
bool HasMonster(int x, int y) { return InGrid(x, y) && gFloorState.monsterGrid[GridIndex(x, y)] >= 1; }

}  // namespace

void DrawTileObjects() {
  // Called once here, before any figure is drawn. DrawHeroFigure itself can run more than once in
  // a frame, because DrawScene calls it again for the time-stop pictures.
  BeginHeroPoseFrame();
  const bool blind = gHeroState.heroBlind != 0 || gHeroState.heroBlindSensing != 0;
  // First pass: what lies on the floor, and the layer under each figure.
  for (int y = gHeroState.heroY - 5; y <= gHeroState.heroY + 5; ++y) {
    // Five cells each way is one more than fits at rest: the outer ring begins at -40 or 360, off
    // the 340-pixel view, and comes into sight only through the walk slide.
    for (int x = gHeroState.heroX - 5; x <= gHeroState.heroX + 5; ++x) {
      if (!InGrid(x, y)) continue;
      const int cell = GridIndex(x, y);
      if (gFloorState.stairsGrid[cell] >= 1) DrawStairsTile(x, y);
      if (blind) continue;
      if (gFloorState.floorItemGrid[cell] != 0) DrawFloorItem(y, x);
      if (gFloorState.trapGrid[cell] != 0) DrawFloorObject(y, x);
      if (x == gHeroState.heroX && y == gHeroState.heroY) DrawHeroCellOverlays();
      if (gFloorState.monsterGrid[cell] >= 1) {
        // The flag tells the enemy drawer to draw only the layer under the monster. It must be
        // back at 0 before the second pass, which calls the same routine for the figure itself.
        gRenderState.enemyFirstPass = 1;
        DrawEnemyAtTile(y, x);
        gRenderState.enemyFirstPass = 0;
      }
    }
  }
  // Second pass: the figures, row by row, so lower ones overlap upper ones.
  for (int y = gHeroState.heroY - 5; y <= gHeroState.heroY + 5; ++y) {
    for (int x = gHeroState.heroX - 5; x <= gHeroState.heroX + 5; ++x) {
      // Outside the blind test, so a blinded hero still sees himself. In a shared cell the monster
      // is drawn after him and lies on top.
      if (x == gHeroState.heroX && y == gHeroState.heroY) DrawHeroFigure();
      if (!blind && HasMonster(x, y)) DrawEnemyAtTile(y, x);
      if (gHeroState.inTower >= 1 && x == gHeroState.towerX && y == gHeroState.towerY) {
        int dx = 0;
        int dy = 0;
        int shake = 0;
        if (gHeroState.heroStayed != 1) {
          FacingOffset(gHeroState.heroFacing, gRenderState.stepSlidePx, &dx, &dy);
          shake = gRenderState.shakeOffset;
        }
        // The tower picture is 80 high, so it starts 40 pixels above its cell and covers the cell
        // behind it too. Slide and shake apply only when the hero did not stay in place.
        DrawRectGraph(CellScreenX(x) + dx, CellScreenY(y) - 40 + dy + shake, 800, 200, 40, 80,
                      gResourceState.images[kCharacterSheet], 1, 0);
      }
    }
  }
}
