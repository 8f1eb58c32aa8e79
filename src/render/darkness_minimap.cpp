#include "render/darkness_minimap.h"

#include <array>
#include <cstring>

#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monster_strikes.h"
#include "monsters/monsters_state.h"
#include "run/netchat_state.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"

namespace {

// ---- The darkness ----------------------------------------------------------

// Image slots drawn here.
constexpr int kSlotMarkerImage = 4;   // the mini-map's markers, made from slot 26
constexpr int kSlotSystemSheet = 8;   // black 340 by 340 area at (400, 350)
constexpr int kSlotMainSheet = 17;    // the two blocked-map pictures
constexpr int kSlotTint = 19;         // the tint picture
constexpr int kSlotMarkerSoft = 26;   // ARGB soft image the markers are drawn on
constexpr int kSlotTerrainShot = 36;  // the terrain as the terrain layer left it

// The mask buffer of a dark room: one byte a pixel (0 dark, 255 lit) over the
// view with a 40-pixel margin on each side, so view pixel (x, y) is byte
// (x + 40, y + 40) and the partly visible cells round the view fit too.
constexpr int kBufferSide = 440;
constexpr int kMargin = 40;
constexpr int kView = 340;
constexpr int kCell = 40;
uint8_t gMaskBuffer[kBufferSide * kBufferSide];
uint8_t gMaskWindow[kView * kView];

// Lit pixels of each row of the corner pattern, from the top row down.
constexpr int kCornerLitCounts[kCornerSide] = {4,  8,  11, 14, 16, 18, 20, 21, 23, 24, 25, 26, 27, 28,
                                               29, 30, 31, 32, 32, 33, 34, 34, 35, 35, 36, 36, 37, 37,
                                               37, 38, 38, 38, 39, 39, 39, 39, 40, 40, 40, 40};

constexpr std::array<uint8_t, kCornerSide * kCornerSide> MakeCornerPattern() {
  std::array<uint8_t, kCornerSide * kCornerSide> p{};
  for (int r = 0; r < kCornerSide; ++r)
    for (int c = kCornerSide - kCornerLitCounts[r]; c < kCornerSide; ++c) p[r * kCornerSide + c] = 255;
  return p;
}

// How the corner pattern is laid into a cell.
enum class CornerTurn { kNone, kMirrorLeftRight, kHalfTurn, kMirrorTopBottom };

uint8_t CornerByte(CornerTurn turn, int r, int c) {
  const int last = kCornerSide - 1;
  switch (turn) {
    case CornerTurn::kMirrorLeftRight: c = last - c; break;
    case CornerTurn::kHalfTurn:
      r = last - r;
      c = last - c;
      break;
    case CornerTurn::kMirrorTopBottom: r = last - r; break;
    case CornerTurn::kNone: break;
  }
  return kDarkCornerPattern[r * kCornerSide + c];
}

// Writes a 40 by 40 block into the buffer at buffer position (bx, by): all lit,
// or the corner pattern turned as given. Rows outside the buffer are dropped;
// a block starting left of the buffer lies wholly outside the view and is
// skipped.
void StampBlock(int bx, int by, bool corner, CornerTurn turn) {
  if (bx < 0 || bx >= kBufferSide) return;
  const int width = bx + kCell > kBufferSide ? kBufferSide - bx : kCell;
  for (int r = 0; r < kCell; ++r) {
    const int row = by + r;
    if (row < 0 || row >= kBufferSide) continue;
    uint8_t* out = &gMaskBuffer[row * kBufferSide + bx];
    if (!corner) {
      std::memset(out, 255, static_cast<size_t>(width));
    } else {
      for (int c = 0; c < width; ++c) out[c] = CornerByte(turn, r, c);
    }
  }
}

// Terrain of a cell; cells off the grid are wall.
int TerrainAt(int x, int y) {
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return kTileWall;
  return gFloorState.tileMap[GridIndex(x, y)];
}

// The walk slide of the map layers: against the last step, by the hero's
// facing.
void SlideOffset(int* dx, int* dy) {
  const int s = gRenderState.stepSlidePx;
  *dx = 0;
  *dy = 0;
  switch (gHeroState.heroFacing) {
    case 1: *dx = -s; *dy = s; break;
    case 2: *dy = s; break;
    case 3: *dx = s; *dy = s; break;
    case 4: *dx = -s; break;
    case 6: *dx = s; break;
    case 7: *dx = -s; *dy = -s; break;
    case 8: *dy = -s; break;
    case 9: *dx = s; *dy = -s; break;
    default: break;
  }
}

// The lit area of the hero's room: the room and a one-cell border round it,
// with rounded outer corners.
void BuildRoomMask() {
  std::memset(gMaskBuffer, 0, sizeof gMaskBuffer);
  const int room = gHeroState.heroRoom;
  auto in = [room](int x, int y) { return TerrainAt(x, y) == room; };
  int slideX = 0;
  int slideY = 0;
  SlideOffset(&slideX, &slideY);
  for (int y = gHeroState.heroY - 5; y <= gHeroState.heroY + 5; ++y) {
    for (int x = gHeroState.heroX - 5; x <= gHeroState.heroX + 5; ++x) {
      const int bx = kCell * (x - gHeroState.heroX + 4) + slideX + kMargin;
      const int by = kCell * (y - gHeroState.heroY + 4) + slideY + kMargin;
      const bool self = in(x, y);
      const bool u = in(x, y - 1), d = in(x, y + 1), l = in(x - 1, y), r = in(x + 1, y);
      if (self || l || r || d || u) {
        // A cell that touches the room only from above is lit 10 pixels
        // higher, so its lowest 10 pixels stay dark.
        const bool onlyAbove = u && !self && !l && !r && !d;
        StampBlock(bx, onlyAbove ? by - 10 : by, false, CornerTurn::kNone);
      }
      if (self) continue;
      const bool ul = in(x - 1, y - 1), ur = in(x + 1, y - 1), dl = in(x - 1, y + 1), dr = in(x + 1, y + 1);
      // The pattern's bytes, dark and lit alike, replace whatever lies there.
      if (dr && !r && !d && !dl && !ur) {
        StampBlock(bx, by, true, CornerTurn::kNone);
      } else if (dl && !l && !d && !dr && !ul) {
        StampBlock(bx, by, true, CornerTurn::kMirrorLeftRight);
      } else if (ul && !l && !u && !dl && !ur) {
        StampBlock(bx, by - 10, true, CornerTurn::kHalfTurn);
      } else if (ur && !r && !u && !dr && !ul) {
        StampBlock(bx, by - 10, true, CornerTurn::kMirrorTopBottom);
      }
    }
  }
}

// Darkens the terrain snapshot in place: the black area of the system sheet
// over it at alpha 150. The target is `target` afterwards.
void DimTerrainShot(int target) {
  SetDrawScreen(gResourceState.images[kSlotTerrainShot]);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
  DrawRectGraph(0, 0, 400, 350, kView, kView, gResourceState.images[kSlotSystemSheet], 0, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawScreen(target);
}

// Draws the dimmed terrain wherever the mask screen holds 0. The snapshot is
// drawn opaque: a translucent copy would let the monsters and items outside
// show through.
void DrawDimmedTerrain() {
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetUseMaskScreenFlag(1);
  DrawGraph(0, 0, gResourceState.images[kSlotTerrainShot], 1);
  SetUseMaskScreenFlag(0);
}

// ---- The mini-map ------------------------------------------------------------

constexpr int kMapColumns = 57;  // columns 0..56
constexpr int kMapRows = 39;     // rows 0..38
constexpr int kMapCell = 6;

struct Rgb {
  int r, g, b;
};
constexpr Rgb kMarkBlue = {34, 145, 255};
constexpr Rgb kMarkRed = {255, 0, 0};
constexpr Rgb kMarkWhite = {255, 255, 255};
constexpr Rgb kMarkYellow = {255, 255, 0};

// Digits of the neighbour string.
constexpr int kDigitWall = 0;
constexpr int kDigitFloor = 1;
constexpr int kDigitTrap = 2;
constexpr int kDigitItem = 3;
constexpr int kDigitMonster = 4;
constexpr int kDigitStairs = 5;
constexpr int kDigitHero = 6;
constexpr int kDigitCompanion = 8;
constexpr int kDigitHeroTrap = 9;

// Lines are drawn from the first point up to, not including, the second.
void Line(int ox, int oy, int x1, int y1, int x2, int y2, Rgb c) {
  DrawLineSoftImage(gResourceState.images[kSlotMarkerSoft], ox + x1, oy + y1, ox + x2, oy + y2, c.r, c.g, c.b, 255);
}

// A 5 by 5 block in the cell's top-left corner.
void MarkBlock(int ox, int oy, Rgb c) {
  for (int y = 0; y <= 4; ++y) Line(ox, oy, 0, y, 5, y, c);
}

void MarkCross(int ox, int oy, Rgb c) {
  Line(ox, oy, 0, 1, 5, 6, c);
  Line(ox, oy, 0, 5, 5, 0, c);
}

bool Ability(int kind) { return IsAbilityActive(kind); }

bool HeroNotBlind() { return gHeroState.heroBlind == 0 && gHeroState.heroBlindSensing == 0; }

bool IsCompanion(const MonsterRecord& m) {
  return (m.flags & kCompanionFlags) != 0 && m.kind != 33 && m.kind != 61 && m.kind != 130;
}

// Whether the hero can perceive the monster at all; the rules are tested in
// this order and a later one wins.
bool Perceivable(const MonsterRecord& m) {
  bool seen = true;
  if (m.invisible == 1) {
    seen = gHeroState.heroSeeInvisible == 1 || gHeroState.heroBlindSensing >= 1;
    if (m.kind == 85 && (gHeroState.magnetLevel > 0 || Ability(320) || Ability(127))) seen = true;
    if (Ability(312)) seen = true;
  }
  if (Ability(133) && (m.sleep != 0 || m.stunTurns != 0)) seen = false;
  if (gDiscState.resonanceKind == 166) seen = true;
  if (gHeroState.heroBlind == 1 && gHeroState.heroSeeInvisible != 1) seen = false;
  if (gHeroState.heroBlindSensing >= 1) seen = true;
  if (gMonsterState.scentTarget != 0 && m.kind == gMonsterState.scentTarget) seen = true;
  return seen;
}

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Whether a perceivable monster at (x, y) is close enough to the hero, or
// revealed, to be shown.
bool MonsterShown(const MonsterRecord& m, int x, int y) {
  const int room = gHeroState.heroRoom;
  if (m.room == room && room != kTileCorridor) return true;
  if (gRenderState.monstersRevealed != 0 || Ability(312) || gHeroState.heroBlindSensing != 0 || gRenderState.showAllMonstersOnce != 0 ||
      (gMonsterState.scentTarget != 0 && m.kind == gMonsterState.scentTarget)) {
    return true;
  }
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const int nx = ClampInt(x + dx, 0, kMapColumns - 1);
      const int ny = ClampInt(y + dy, 0, kMapRows - 2);
      if (room >= 1 && room <= 12 && gFloorState.tileMap[GridIndex(nx, ny)] == room) return true;
      if (nx == gHeroState.heroX && ny == gHeroState.heroY) return true;
    }
  }
  return false;
}

// Draws the markers of one cell at its origin and returns the cell's digit.
int MarkCell(int x, int y) {
  const int ox = kMapCell * x;
  const int oy = kMapCell * y;
  const int cell = GridIndex(x, y);
  const int terrain = gFloorState.tileMap[cell];
  int digit = terrain != kTileWall && terrain != kTileWater ? kDigitFloor : kDigitWall;
  const bool notBlind = HeroNotBlind();

  const int stairs = gFloorState.stairsGrid[cell];
  if (stairs == 1 && notBlind && (gRenderState.floorMapRevealed != 0 || gFloorState.stairsKnown != 0 || Ability(365))) {
    // A 5 by 5 outline.
    Line(ox, oy, 0, 0, 5, 0, kMarkBlue);
    Line(ox, oy, 0, 4, 5, 4, kMarkBlue);
    Line(ox, oy, 4, 0, 4, 5, kMarkBlue);
    Line(ox, oy, 0, 0, 0, 5, kMarkBlue);
    digit = kDigitStairs;
  }
  if (stairs == 2 && notBlind && (gRenderState.floorMapRevealed != 0 || gFloorState.feature2Known != 0 || Ability(365))) {
    // The whole 6 by 6 outline of the cell.
    Line(ox, oy, 0, 0, 5, 0, kMarkBlue);
    Line(ox, oy, 0, 5, 5, 5, kMarkBlue);
    Line(ox, oy, 5, 0, 5, 6, kMarkBlue);
    Line(ox, oy, 0, 0, 0, 5, kMarkBlue);
    digit = kDigitStairs;
  }

  const int item = gFloorState.floorItemGrid[cell];
  if (item >= 1 && item < kMaxFloorItems && notBlind &&
      (gRenderState.allItemsShown != 0 || Ability(301) || gFloorState.floorItems[item].seen != 0)) {
    MarkBlock(ox, oy, kMarkBlue);
    digit = kDigitItem;
  }

  const int trap = gFloorState.trapGrid[cell];
  if (trap >= 1 && trap < kMaxTraps && notBlind &&
      (gFloorState.traps[trap].revealed != 0 || gRenderState.trapsSniffed != 0 || gHeroState.heroSeesTraps != 0 || Ability(303))) {
    const int kind = gFloorState.traps[trap].kind;
    digit = kDigitTrap;
    if (kind == 50) {
      // Left unmarked, though the digit still tells of it.
    } else if (kind >= 77 && kind <= 100 && kind != 95 && kind != 98) {
      MarkCross(ox, oy, kMarkBlue);
      digit = kDigitHeroTrap;
    } else {
      MarkCross(ox, oy, kMarkRed);
    }
  }

  if (gFloorState.heroCellMark[cell] != 0) {
    // A rounded 5 by 5 blob.
    Line(ox, oy, 1, 0, 4, 0, kMarkWhite);
    for (int r = 1; r <= 3; ++r) Line(ox, oy, 0, r, 5, r, kMarkWhite);
    Line(ox, oy, 1, 4, 4, 4, kMarkWhite);
    digit = kDigitHero;
  }

  const int slot = gFloorState.monsterGrid[cell];
  if (slot >= 1 && slot < kMaxMonsters) {
    const MonsterRecord& m = gFloorState.monsters[slot];
    if (m.kind != 50 && (Perceivable(m) || gRenderState.showAllMonstersOnce == 1) && MonsterShown(m, x, y)) {
      const bool companion = IsCompanion(m);
      MarkBlock(ox, oy, companion ? kMarkYellow : kMarkRed);
      digit = companion ? kDigitCompanion : kDigitMonster;
    }
  }
  return digit;
}

}  // namespace

const std::array<uint8_t, kCornerSide * kCornerSide> kDarkCornerPattern = MakeCornerPattern();

void CopyMaskBuffer(uint8_t* destination, const uint8_t* source) {
  for (int row = 0; row < kView; ++row) {
    std::memcpy(destination + row * kView, source + row * kBufferSide, kView);
  }
}

void DrawDarknessMask() {
  const int target = GetDrawScreen();
  // The tint over the whole view; a monster's room-wide gas pulses like the
  // first.
  if (gRenderState.screenTintOn == 1 || gRenderState.screenTintOn == 2 || gMonsterState.gasCloud == 1) {
    static constexpr int kPulse[6] = {10, 30, 60, 90, 120, 60};
    static constexpr int kFlash[6] = {120, 0, 120, 0, 120, 0};
    const int phase = gRenderState.objectAnimPhase >= 0 && gRenderState.objectAnimPhase < 6 ? gRenderState.objectAnimPhase : 0;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, gRenderState.screenTintOn == 2 ? kFlash[phase] : kPulse[phase]);
    DrawGraph(0, 0, gResourceState.images[kSlotTint], 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  }
  if (gHeroState.heroBlind == 1 || gHeroState.heroBlindSensing >= 1) return;
  if (gFloorState.floorLit == 1 || gFloorState.inHub == 1) {
    SetDrawScreen(target);
    return;
  }

  const int room = gHeroState.heroRoom;
  if (room == kTileCorridor || room == kTileWater || room == kTileWall) {
    // A fixed circle round the hero's cell stays lit.
    const bool stamped = DrawMask(0, 0, gResourceState.maskImage, 2) == 0;
    DimTerrainShot(target);
    if (stamped) DrawDimmedTerrain();
    return;
  }
  if (room < 1 || room > 12) return;

  BuildRoomMask();
  DimTerrainShot(target);
  CopyMaskBuffer(gMaskWindow, &gMaskBuffer[kMargin * kBufferSide + kMargin]);
  // The stamp replaces the mask screen's bytes wholesale, so nothing of the
  // last frame's lit area survives.
  SetDataToMask(kView, kView, gMaskWindow, gResourceState.darkMask);
  if (DrawMask(0, 0, gResourceState.darkMask, 2) != 0) return;
  DrawDimmedTerrain();
}

int BuildMiniMap() {
  std::memset(gRenderState.neighbourDigits, 0, sizeof gRenderState.neighbourDigits);
  if (gRenderState.miniMapBlocked2 >= 1 || gRenderState.miniMapBlocked1 >= 1) return 1;
  FillSoftImage(gResourceState.images[kSlotMarkerSoft], 0, 0, 0, 0);

  static uint8_t digits[kMapColumns][kMapRows];
  for (int x = 0; x < kMapColumns; ++x)
    for (int y = 0; y < kMapRows; ++y) digits[x][y] = static_cast<uint8_t>(MarkCell(x, y));

  if (gChatState.netMode >= 1) {
    // Column by column from the left, each top to bottom; cells off the map
    // count as wall, so the string always holds 81 digits.
    int n = 0;
    for (int x = gHeroState.heroX - 4; x <= gHeroState.heroX + 4; ++x) {
      for (int y = gHeroState.heroY - 4; y <= gHeroState.heroY + 4; ++y) {
        const bool onMap = x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows;
        gRenderState.neighbourDigits[n++] = static_cast<char>('0' + (onMap ? digits[x][y] : kDigitWall));
      }
    }
  }
  ReCreateGraphFromSoftImage(gResourceState.images[kSlotMarkerSoft], gResourceState.images[kSlotMarkerImage]);
  return 0;
}

void DrawMiniMap() {
  if (gRenderState.mapHeld == 1) DrawBox(0, 0, kView, kView, gResourceState.colorNearBlack, 1);
  if (gFloorState.inHub == 1) return;
  if (gFloorState.floorEventState == 7 && gHeroState.heroBlindSensing == 0) {
    if (gRenderState.mapHeld == 1) DrawStringToHandle(70, 150, "ここでは地図が役に立たない！", gResourceState.colorWhite, gResourceState.fontP16);
    return;
  }
  if (gRenderState.miniMapSwitch != 0 && gRenderState.mapHeld != 1) return;

  if (gRenderState.mapHeld == 1) {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  } else {
    int alpha = 2 * gRunState.mapAlpha;
    if (gFloorState.tileset == 7 || gFloorState.tileset == 13 || gFloorState.tileset == 19 || gFloorState.tileset == 24) alpha += 20;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha > 255 ? 255 : alpha);
  }
  if (gRenderState.miniMapBlocked2 >= 1 || gRenderState.miniMapBlocked1 >= 1) {
    DrawRectGraph(110, 90, gRenderState.miniMapBlocked2 >= 1 ? 160 : 0, 360, 160, 180, gResourceState.images[kSlotMainSheet], 1, 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    return;
  }
  for (int x = 0; x < kMapColumns; ++x) {
    for (int y = 0; y < kMapRows; ++y) {
      const int cell = GridIndex(x, y);
      const int terrain = gFloorState.tileMap[cell];
      if (terrain == kTileWall || terrain == kTileWater) continue;
      if (gFloorState.automap[cell] == 0 && gRenderState.floorMapRevealed != 1) continue;
      const int color = gFloorState.automap[cell] == 3 ? gRunState.mapTrailColor : gRunState.mapColor;
      DrawBox(kMapCell * x, kMapCell * y, kMapCell * x + kMapCell, kMapCell * y + kMapCell, color, 1);
    }
  }
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawGraph(0, 0, gResourceState.images[kSlotMarkerImage], 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
