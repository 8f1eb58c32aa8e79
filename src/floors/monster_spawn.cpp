#include "floors/monster_spawn.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/monster_images.h"
#include "floors/monster_kind_tables.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monster_levels.h"
#include "monsters/monsters_state.h"

int32_t gCurrentMonster = 0;
int32_t gSpawnKind = 0;
uint8_t gSpawnSucceeded = 0;
int32_t gSpawnRoom = 0;
int32_t gSpawnPointX = 0;
int32_t gSpawnPointY = 0;
int32_t gSpawnTargetRoom = 0;
uint8_t gSpawnDirFromHero = 0;
uint8_t gCellFound = 0;
int32_t gMonsterHouseSpawn = 0;
int32_t gSpawnFromLayout = 0;
uint8_t gLayoutSpawnKind = 0;
uint8_t gLayoutSpawnParam = 0;

uint8_t gSpawnReqCorpses = 0;
uint8_t gSpawnReqNewLife = 0;
uint8_t gSpawnReqBombTank = 0;
uint8_t gSpawnReqClayDoll = 0;
uint8_t gSpawnReqMapItem = 0;
uint8_t gSpawnReqHatch = 0;
uint8_t gSpawnReqAbilityA = 0;
uint8_t gSpawnReqCopy = 0;
int32_t gSpawnReqSplitKind = 0;
uint8_t gSpawnReqSplitFacing = 0;
uint8_t gSpawnReqFollower = 0;
uint8_t gSpawnReqGuardian = 0;
uint8_t gSpawnReqHeroDouble = 0;
uint8_t gSpawnReqGhost = 0;
int32_t gSpawnReqGhostKind = 0;
uint8_t gSpawnReqPlacedDoll = 0;
uint8_t gSpawnReqHomingBomb = 0;
uint8_t gSpawnReqGrowth = 0;
uint8_t gSpawnReqAbilityB = 0;
int32_t gSpawnReqAbilityKind = 0;
uint8_t gSpawnReqTimeErase = 0;
uint8_t gSpawnReqReinforcement = 0;
uint8_t gSpawnReqCatBag = 0;
uint8_t gSpawnReqLanding = 0;
uint8_t gSpawnReqSwordDouble = 0;
uint8_t gSpawnReqAbilityC = 0;
uint8_t gSpawnReqShopGuard = 0;
uint8_t gSpawnReqGraffiti = 0;
int32_t gSpawnReqInvisibleKind = 0;
uint8_t gSpawnReqHeirFacing = 0;
uint8_t gSpawnReqEmerge = 0;
int32_t gSpawnReqReleasedKind = 0;
int32_t gSpawnReqReleasedLevel = 0;
uint8_t gSpawnReqAbilityD = 0;
uint8_t gSpawnReqShopkeeper = 0;
uint8_t gSpawnReqBoss = 0;
int32_t gSpawnReqBandKind = 0;
uint8_t gSpawnReqDig = 0;
uint8_t gSpawnReqLurker = 0;
uint8_t gSpawnReqInvisible = 0;

int32_t gMonsterImagesA[kMonsterImageKinds] = {};
int32_t gMonsterImagesB[kMonsterImageKinds] = {};

namespace {

// Slots the spawner may fill: it refuses above 200 (151 while time runs), so
// with the three parts of a boss the highest slot stays far below the
// scratch record.
constexpr int kScratchMonsterSlot = kMaxMonsters - 1;
// Levels above this cannot come from play (dungeon 4's deepest floors stay
// far below it); such a released creature is refused.
constexpr int32_t kMaxReleasedLevel = 9999;

// The hero's neighbours in draw order 0..7 and the keypad direction of each.
constexpr int kNeighbourDx[8] = {0, -1, 1, 0, -1, 1, -1, 1};
constexpr int kNeighbourDy[8] = {-1, 0, 0, 1, -1, -1, 1, 1};
constexpr uint8_t kNeighbourDir[8] = {8, 4, 6, 2, 7, 9, 1, 3};


uint8_t Terrain(int x, int y) { return gTileMap[GridIndex(x, y)]; }

// Not wall or water, and free.
bool IsOpenFreeCell(int x, int y) {
  if (!InGrid(x, y)) return false;
  const uint8_t t = Terrain(x, y);
  return t != kTileWall && t != kTileWater && IsFreeMonsterCell(x, y);
}

// A cell given by the caller (modes 2 and 4, the copy request, the layout):
// on the map, not in a wall and not on another monster. The hero's cell is
// allowed: a creature hatching under the hero comes out there.
bool IsPlaceableGivenCell(int x, int y) {
  return InGrid(x, y) && Terrain(x, y) != kTileWall && gMonsterGrid[GridIndex(x, y)] == 0;
}

bool InBoxAroundHero(int x, int y) {
  const int hx = gHeroX, hy = gHeroY;
  const int lowX = hx - 8 > 0 ? hx - 8 : 0;
  const int highX = hx + 8 < 56 ? hx + 8 : 56;
  const int lowY = hy - 8 > 0 ? hy - 8 : 0;
  const int highY = hy + 8 < 37 ? hy + 8 : 37;
  return lowX < x && x < highX && lowY < y && y < highY;
}

// Draws up to 100 neighbours of (cx, cy) in the order of mode 1; the first
// open free one is put into *x, *y and its direction into *dir.
bool DrawFreeNeighbour(int cx, int cy, int* x, int* y, uint8_t* dir) {
  for (int i = 0; i < 100; ++i) {
    const int d = GetRand(7);
    const int nx = cx + kNeighbourDx[d], ny = cy + kNeighbourDy[d];
    if (IsOpenFreeCell(nx, ny)) {
      *x = nx;
      *y = ny;
      *dir = kNeighbourDir[d];
      return true;
    }
  }
  return false;
}

// The cell of a spawn by its mode; false when none qualifies.
bool FindSpawnCell(int mode, int givenX, int givenY, int* x, int* y) {
  switch (mode) {
    case SPAWN_MODE_ROOM:
      if (gSpawnReqCopy != 0) {
        // The copy lands exactly where its caller says; gSpawnRoom stays as
        // the caller set it.
        *x = givenX;
        *y = givenY;
        return IsPlaceableGivenCell(givenX, givenY);
      }
      gCellFound = 0;
      for (int i = 0; i < 500; ++i) {
        const int cx = GetRand(55), cy = GetRand(36);
        bool take;
        if (gMonsterHouseSpawn != 0) {
          take = Terrain(cx, cy) == gMonsterHouseCell && Terrain(cx, cy) != kTileWall && IsFreeMonsterCell(cx, cy);
        } else {
          take = !InBoxAroundHero(cx, cy) && IsFreePlainRoomCell(cx, cy);
        }
        if (take) {
          *x = cx;
          *y = cy;
          gSpawnRoom = Terrain(cx, cy);
          gCellFound = 1;
          return true;
        }
      }
      return false;
    case SPAWN_MODE_BESIDE_HERO: {
      uint8_t dir = 0;
      if (!DrawFreeNeighbour(gHeroX, gHeroY, x, y, &dir)) return false;
      gSpawnDirFromHero = dir;
      gSpawnRoom = Terrain(*x, *y);
      gSpawnSucceeded = 1;
      return true;
    }
    case SPAWN_MODE_AT_CELL:
    case SPAWN_MODE_AT_SPAWN_POINT:
      *x = mode == SPAWN_MODE_AT_CELL ? givenX : gSpawnPointX;
      *y = mode == SPAWN_MODE_AT_CELL ? givenY : gSpawnPointY;
      if (!IsPlaceableGivenCell(*x, *y)) return false;
      gSpawnRoom = Terrain(*x, *y);
      return true;
    case SPAWN_MODE_AT_OR_NEAR_CELL: {
      uint8_t dir = 0;
      if (!InGrid(givenX, givenY)) return false;
      if (IsOpenFreeCell(givenX, givenY)) {
        *x = givenX;
        *y = givenY;
      } else if (!DrawFreeNeighbour(givenX, givenY, x, y, &dir)) {
        return false;
      }
      gSpawnRoom = Terrain(*x, *y);
      gSpawnSucceeded = 1;
      return true;
    }
    case SPAWN_MODE_IN_ROOM:
      for (int i = 0; i < 500; ++i) {
        const int cx = GetRand(55), cy = GetRand(36);
        if (Terrain(cx, cy) == gSpawnTargetRoom && IsFreePlainRoomCell(cx, cy)) {
          *x = cx;
          *y = cy;
          gSpawnRoom = Terrain(cx, cy);
          gSpawnSucceeded = 1;
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

// The requests in their fixed order, each replacing the kind; the last one
// set wins.
int ApplySpawnRequests(int kind) {
  if (gThiefAlarm == 1) kind = gArea == 4 ? 168 : (GetRand(1) == 0 ? 68 : 67);
  if (gSpawnReqCorpses == 1) {
    static constexpr int kCorpses[3] = {8, 24, 25};
    kind = kCorpses[GetRand(2)];
  }
  if (gSpawnReqNewLife == 1) kind = 53;
  if (gSpawnReqNewLife == 2) kind = 199;
  if (gSpawnReqBombTank == 1) kind = 17;
  if (gSpawnReqClayDoll == 1) kind = 22;
  if (gSpawnReqMapItem == 1) kind = 18;
  if (gSpawnReqHatch == 1) kind = 16;
  if (gSpawnReqHatch == 2) kind = 62;
  if (gSpawnReqAbilityA == 1) kind = 43;
  if (gSpawnReqAbilityA == 2) kind = 29;
  if (gSpawnReqCopy == 1) kind = 13;
  if (gSpawnReqSplitKind >= 1) kind = gSpawnReqSplitKind;
  if (gSpawnReqFollower >= 1) {
    static constexpr int kFollowerKinds[13] = {0, 36, 57, 58, 74, 75, 61, 81, 83, 105, 106, 108, 163};
    if (gSpawnReqFollower <= 12) kind = kFollowerKinds[gSpawnReqFollower];
    if (gSpawnReqFollower == 99) kind = 55;
  }
  if (gSpawnReqGuardian == 1) kind = 180;
  if (gSpawnReqHeroDouble == 1) kind = 49;
  if (gSpawnReqGhost == 1) kind = gSpawnReqGhostKind;
  if (gSpawnReqPlacedDoll == 1) kind = 6;
  if (gSpawnReqHomingBomb == 1) kind = 17;
  if (gSpawnReqGrowth >= 1 && gSpawnReqGrowth <= 5) {
    static constexpr int kGrowthKinds[6] = {0, 77, 91, 92, 76, 12};
    kind = kGrowthKinds[gSpawnReqGrowth];
  }
  if (gSpawnReqAbilityB >= 1 && gSpawnReqAbilityB <= 3) {
    static constexpr int kActKinds[4] = {0, 77, 76, 12};
    kind = kActKinds[gSpawnReqAbilityB];
  }
  if (gSpawnReqAbilityKind >= 1) kind = gSpawnReqAbilityKind;
  if (gSpawnReqTimeErase == 1) kind = 50;
  if (gSpawnReqReinforcement == 1) kind = 54;
  if (gSpawnReqCatBag == 1) kind = 116;
  if (gSpawnReqLanding == 1) kind = 10;
  if (gSummonKind >= 1) kind = gSummonKind;
  if (gSpawnReqSwordDouble >= 1) kind = 146;
  if (gSpawnReqAbilityC == 1) kind = 21;
  if (gSpawnReqAbilityC == 2) kind = 31;
  if (gSpawnReqShopGuard >= 1) kind = 130;
  if (gSpawnReqGraffiti == 1) kind = 118;
  if (gSpawnReqInvisibleKind >= 1) kind = gSpawnReqInvisibleKind;
  if (gSpawnReqHeirFacing >= 1) kind = 123;
  if (gSpawnReqEmerge >= 1) kind = gPendingEmergeKind;
  if (gSpawnReqReleasedKind >= 1) kind = gSpawnReqReleasedKind;
  if (gSpawnReqAbilityD == 1) kind = 170;
  if (gSpawnReqShopkeeper == 1) kind = 33;
  if (gSpawnReqBoss != 0) {
    switch (gSpawnReqBoss) {
      case 1: kind = 20; break;
      case 2: kind = 44; break;
      case 3: kind = 65; break;
      case 4: kind = 32; break;
      case 5: kind = 120; break;
      case 6: kind = 132; break;
      case 7: kind = 143; break;
      case 9: kind = 86; break;
      case 10: kind = 19; break;
      case 12: kind = 96; break;
      case 13: kind = 171; break;
      case 14: kind = 184; break;
      case 15: kind = 189; break;
      default: break;
    }
  }
  if (gSpawnReqBandKind >= 1) kind = gSpawnReqBandKind;
  if (gSpawnReqDig == 1) kind = GetRand(9) == 0 ? 78 : 22;
  if (gSpawnReqLurker == 1) {
    static constexpr int kLurkers[5] = {40, 40, 41, 42, 54};
    kind = kLurkers[GetRand(4)];
  }
  return kind;
}

// The theme of the monster house replaces the kind (houses 1 and 8 keep it).
int ApplyHouseTheme(int kind) {
  static constexpr int kHouse2[] = {40, 40, 41, 42, 54, 47, 79};
  static constexpr int kHouse4[] = {2, 51, 52, 71, 11, 66, 69, 95};
  static constexpr int kHouse5[] = {3, 13, 4, 12, 115, 28, 18, 10, 29, 17, 48};
  static constexpr int kHouse6[] = {76, 26, 12, 45, 47, 115, 116, 39, 17, 21, 31, 128, 35, 147, 32, 44, 187};
  static constexpr int kHouse7[] = {141, 134, 99, 59, 72, 80, 93, 148, 156, 157, 160, 153};
  static constexpr int kHouse10[] = {10, 18, 43, 63, 64, 84, 123, 125, 131, 179, 181, 175, 198};
  static constexpr int kHouse11[] = {113, 114, 128, 120, 167, 167, 197, 137};
  switch (gMonsterHouseKind) {
    case 2: return kHouse2[GetRand(6)];
    case 3: return 39;
    case 4: return kHouse4[GetRand(7)];
    case 5: return kHouse5[GetRand(10)];
    case 6: return kHouse6[GetRand(16)];
    case 7: return kHouse7[GetRand(11)];
    case 9: return 168;
    case 10: return kHouse10[GetRand(12)];
    case 11: return kHouse11[GetRand(7)];
    default: return kind;
  }
}

uint8_t RollDormancy() {
  const int s = gAbilityActive[357] != 0 ? GetRand(17) : GetRand(8);
  return s <= 2 ? 99 : 0;
}

uint8_t SpawnDormancy(int kind, bool layout) {
  uint8_t sleep = RollDormancy();
  if (kind == 8 || kind == 24 || kind == 25 || kind == 22 || kind == 16) sleep = 0;
  if (gSpawnReqMapItem != 0) sleep = 0;
  if (kind == 33 || gThiefAlarm != 0 || kind == 53 || kind == 199) sleep = 0;
  if (kind == 55 || kind == 62) sleep = 0;
  if (kind == 101) sleep = 99;
  if (gSpawnReqCopy != 0) sleep = 0;
  if (layout) sleep = 99;
  if (kind == 19 || kind == 90 || kind == 79 || kind == 183) sleep = 0;
  if (gSpawnReqFollower >= 1) sleep = 0;
  if (kind == 20 || kind == 143 || kind == 100 || kind == 96 || kind == 49) sleep = 0;
  if (gSpawnReqGhost || gSpawnReqBombTank || gSpawnReqAbilityA || gSpawnReqInvisible || gSpawnReqLurker ||
      gSpawnReqGrowth || gSpawnReqAbilityB || gSpawnReqAbilityKind || gSpawnReqTimeErase || gSpawnReqPlacedDoll ||
      gSpawnReqHomingBomb || gSpawnReqBoss || gSpawnReqReinforcement || gSpawnReqCatBag || gSpawnReqLanding ||
      gSummonKind || gSpawnReqSwordDouble || gSpawnReqAbilityC || gSpawnReqShopGuard || gSpawnReqDig ||
      gSpawnReqGraffiti || gSpawnReqInvisibleKind || gSpawnReqHeirFacing || gSpawnReqReleasedKind ||
      gSpawnReqEmerge || gSpawnReqAbilityD)
    sleep = 0;
  if (gMonsterHouseSpawn != 0) sleep = 99;
  if (gSpawnReqGuardian != 0) sleep = 0;
  if (gSpawnReqBandKind != 0) sleep = 99;
  return sleep;
}

// HP for a level: (level + 10) x maxHp / 10, kept within 32 bits.
int32_t LevelHp(int64_t level, int32_t maxHp) {
  const int64_t hp = (level + 10) * maxHp / 10;
  return hp > INT32_MAX ? INT32_MAX : static_cast<int32_t>(hp);
}

// Copies the walk phase of the first monster of kind 40 or 54 in slot order.
uint8_t SharedSquadWalkPhase() {
  for (int s = 1; s <= gMonsterCount; ++s)
    if (gMonsters[s].kind == 40 || gMonsters[s].kind == 54) return gMonsters[s].walkPhase;
  return 1;
}

// The facing a spawn takes in place of the drawn one, if any.
std::optional<uint8_t> SpawnFacing(int kind) {
  std::optional<uint8_t> facing;
  if (gArea == 99 && kind == 79) {
    if (gLayoutSpawnParam == 1) facing = 2;
    if (gLayoutSpawnParam == 2) facing = 8;
  } else {
    if (kind == 33) facing = 2;
    if (kind == 101) facing = 3;
    if (kind == 102) facing = 1;
    if (kind == 103) facing = 9;
    if (kind == 104) facing = 7;
  }
  if (gSpawnReqSplitKind >= 1) facing = gSpawnReqSplitFacing;
  if (gSpawnReqHeirFacing >= 1) facing = gSpawnReqHeirFacing;
  if (kind == 53 || kind == 199) facing = 2;
  if (gSpawnReqEmerge >= 1) facing = gHeroFacing;
  return facing;
}

void FillSpawnedRecord(int slot, int kind, int x, int y, int mode, bool layout) {
  const MonsterKindRecord& row = gMonsterKinds[kind];
  NewMonster n{.slot = slot, .kind = kind, .x = x, .y = y, .hp = row.maxHp};
  n.sleep = SpawnDormancy(kind, layout);
  if (kind == 49) {
    n.hp = gHeroHp;
    gMonsterKinds[49].defence = gDefenceBonus;
  }
  if (gSpawnReqGrowth || gSpawnReqCopy || gSpawnReqReinforcement || gSpawnReqCatBag) n.moveMode = 2;
  n.facing = SpawnFacing(kind);
  n.room = static_cast<uint8_t>(gSpawnRoom);
  n.rooted = gSpawnReqFollower >= 1 && gSpawnReqFollower != 6;
  if (kind == 36) n.exp = gAllyExpA;
  if (kind == 105) n.exp = gAllyExpB;
  if (kind == 106) n.exp = gAllyExpC;
  if (kind == 108) n.exp = gAllyExpD;
  if (layout) n.exp = gLayoutSpawnParam;
  if (gSpawnReqBandKind >= 1) n.exp = gSpawnReqBandKind + 1000;
  n.confusedTurns = gSpawnReqReleasedKind != 0 ? 1 : 0;
  if (gSpawnReqReleasedKind != 0 && (kind == 193 || kind == 174)) n.kindParam = 3;
  n.layout = layout;
  n.invisible = gSpawnReqInvisible != 0 || gSpawnReqInvisibleKind != 0 || kind == 180;
  if (gSpawnReqPlacedDoll || gSpawnReqHomingBomb || gSpawnReqHeroDouble || gSpawnReqSwordDouble ||
      gSpawnReqGuardian)
    n.extraFlags = 0x10;
  n.squadInStep = true;
  n.halfHpRoll = 3;
  FillNewMonsterRecord(n);

  MonsterRecord& m = gMonsters[slot];
  // Level and HP.
  const int32_t maxHp = row.maxHp;
  if (gAbilityActive[359] != 0 && mode == SPAWN_MODE_ROOM && (m.flags & kCompanionFlags) == 0 && m.sleep == 99 &&
      gArea != 4 && GetRand(99) < 20) {
    m.level = 2;
    m.hp = 12 * maxHp / 10;
  }
  if (gSpawnReqBandKind != 0) {
    m.level = 5;
    m.hp = 15 * maxHp / 10;
  }
  if (gArea == 4 && gFloor >= 10) ScaleMonsterStrength();
  if (gSpawnReqReleasedKind != 0) {
    m.level = gSpawnReqReleasedLevel;
    m.hp = LevelHp(m.level, maxHp);
  }
  if (kind == 36 || kind == 105 || kind == 106 || kind == 108) RestoreAllyProgress();
  if (gSpawnReqPlacedDoll != 0) {
    m.level = gHeroLevel / 3;
    m.hp = LevelHp(m.level, maxHp);
    if (m.hp > 999) m.hp = 999;
  }
  if (kind == 75 && gBubbleItem.kind == 0) {
    std::memset(&gBubbleItem, 0, sizeof gBubbleItem);
    gBubbleItem.kind = 722;
  }
}

}  // namespace

bool IsSpawnableKind(int kind) {
  return kind >= 1 && kind < kMonsterKindCount && gMonsterKinds[kind].maxHp > 0;
}

bool IsFreeMonsterCell(int x, int y) {
  if (!InGrid(x, y)) return false;
  const int i = GridIndex(x, y);
  return gMonsterGrid[i] == 0 && gHeroCellMark[i] == 0;
}

bool IsFreePlainRoomCell(int x, int y) {
  if (!IsFreeMonsterCell(x, y)) return false;
  const int i = GridIndex(x, y);
  const uint8_t t = gTileMap[i];
  if (t >= 1 && t <= 12) return gRoomCellKind[t] == 1 && gRoomMarks[i] == 0;
  return gFloorEventState == 8 && t == kTileCorridor;
}

uint8_t RollSpawnFacing() {
  static constexpr uint8_t kFacings[8] = {2, 4, 6, 8, 1, 3, 7, 9};
  return kFacings[GetRand(7)];
}

uint8_t RollWanderDir() {
  static constexpr uint8_t kDirs[4] = {6, 4, 8, 2};
  return kDirs[GetRand(3)];
}

void ApplyKindVisibility(MonsterRecord& m) {
  m.invisible = 0;
  if (m.kind == 85 || m.kind == 118) m.invisible = 1;
  if (m.kind == 154) {
    m.invisible = 1;
    if (gArea == 5 && gFloor == 20) m.attackBonus = -5;
  }
  if (m.kind == 109) {
    m.invisible = static_cast<uint8_t>(GetRand(1));
    if (gArea == 99 && gLayoutSpawnParam == 1) m.invisible = 1;
    if (gArea == 99 && gLayoutSpawnParam == 2) m.invisible = 0;
  }
}

bool BossPartCellsFree(int x, int y) {
  if (gMonsterCount + 3 >= kScratchMonsterSlot) return false;
  static constexpr int kDx[3] = {1, 0, 1};
  static constexpr int kDy[3] = {0, 1, 1};
  for (int i = 0; i < 3; ++i) {
    const int cx = x + kDx[i], cy = y + kDy[i];
    if (!InGrid(cx, cy)) return false;
    const uint8_t t = Terrain(cx, cy);
    if (t == kTileWall || t == kTileWater || t == kTileCorridor || !IsFreeMonsterCell(cx, cy)) return false;
  }
  return true;
}

void PlaceBossParts(int x, int y) {
  LoadMonsterImages(102);
  LoadMonsterImages(103);
  LoadMonsterImages(104);
  gSpawnPointX = x + 1;
  gSpawnPointY = y;
  SpawnBossPart(1);
  gSpawnPointX = x;
  gSpawnPointY = y + 1;
  SpawnBossPart(2);
  gSpawnPointX = x + 1;
  gSpawnPointY = y + 1;
  SpawnBossPart(3);
}

void FillNewMonsterRecord(const NewMonster& n) {
  MonsterRecord& m = gMonsters[n.slot];
  const MonsterKindRecord& row = gMonsterKinds[n.kind];
  std::memset(&m, 0, sizeof m);
  gMonsterGrid[GridIndex(n.x, n.y)] = n.slot;
  m.kind = static_cast<int16_t>(n.kind);
  LoadMonsterImages(n.kind);
  if (n.kind == 174) LoadMonsterImages(16);
  m.x = static_cast<int8_t>(n.x);
  m.y = static_cast<int8_t>(n.y);
  m.hp = n.hp;
  m.moveMode = n.moveMode;
  m.facing = RollSpawnFacing();
  if (n.facing) m.facing = *n.facing;
  m.room = n.room;
  m.sleep = n.sleep;
  m.rooted = (n.rooted || (row.flags & MONSTER_FLAG_ROOTED) != 0) ? 1 : 0;
  m.fastState = (row.flags & MONSTER_FLAG_FAST) != 0 ? 1 : 0;
  m.exp = n.exp;
  m.confusedTurns = n.confusedTurns;
  m.blindTurns = n.kind == 118 ? 1 : 0;
  m.kindParam = n.kindParam;
  if (n.kind == 121 && !n.layout && GetRand(19) == 0) m.kindParam = 1;
  if (n.kind == 156 && n.drawsKind156Param && GetRand(3) == 0) m.kindParam = 1;
  ApplyKindVisibility(m);
  if (n.invisible) m.invisible = 1;
  m.flags = row.flags;
  if (n.kind == 97) {
    m.kindParam = PickImitatedKind();
    LoadMonsterImages(m.kindParam);
  }
  m.flags |= n.extraFlags;
  m.walkPhase = static_cast<uint8_t>(GetRand(11));
  if (n.squadInStep && (n.kind == 40 || n.kind == 54)) {
    // The new one counts among the first of its squad with phase 1.
    m.walkPhase = 1;
    m.walkPhase = SharedSquadWalkPhase();
  }
  m.wanderDir = RollWanderDir();
  m.prevRoom = 6;
  m.homeX = n.x;
  m.homeY = n.y;
  m.prevFacing = m.facing;
  if (gAbilityActive[139] != 0 && GetRand(n.halfHpRoll) == 0) {
    m.halfHp = 1;
    m.hp /= 2;
  }
}

void RemoveSpawnedMonster(int slot) {
  MonsterRecord& m = gMonsters[slot];
  if (InGrid(m.x, m.y) && gMonsterGrid[GridIndex(m.x, m.y)] == slot) gMonsterGrid[GridIndex(m.x, m.y)] = 0;
  std::memset(&m, 0, sizeof m);
  if (gMonsterCount == slot) --gMonsterCount;
}

void SpawnMonster(int mode, int x, int y) {
  const bool reportsOutcome =
      mode == SPAWN_MODE_BESIDE_HERO || mode == SPAWN_MODE_AT_OR_NEAR_CELL || mode == SPAWN_MODE_IN_ROOM;
  if (reportsOutcome) gSpawnSucceeded = 0;

  // Admission: no monsters on the first dungeon's boss floor outside its
  // fight, and a cap on the slots.
  if (gArea == 1 && gFloor == 12 && gFloorEventState == 0 && gBossFloorActive == 0) return;
  if (gMonsterCount > 150 && gTimeErased == 0) return;
  if (gMonsterCount > 200) return;
  if (mode < SPAWN_MODE_ROOM || mode > SPAWN_MODE_IN_ROOM) return;
  // A released creature's level comes from the item that held it.
  if (gSpawnReqReleasedKind != 0 && (gSpawnReqReleasedLevel < 0 || gSpawnReqReleasedLevel > kMaxReleasedLevel))
    return;

  ++gMonsterCount;
  const int slot = gMonsterCount;
  gCurrentMonster = slot;
  auto refuse = [&] {
    --gMonsterCount;
    if (reportsOutcome) gSpawnSucceeded = 0;
  };

  const bool layout = gSpawnFromLayout == 1;
  int cx = 0, cy = 0;
  if (!layout && !FindSpawnCell(mode, x, y, &cx, &cy)) return refuse();

  int kind;
  if (layout) {
    if (!IsPlaceableGivenCell(x, y)) return refuse();
    cx = x;
    cy = y;
    gSpawnRoom = Terrain(x, y);
    kind = gLayoutSpawnKind;
  } else {
    PickSpawnKind();
    kind = ApplySpawnRequests(gSpawnKind);
    if (gMonsterHouseSpawn == 1) kind = ApplyHouseTheme(kind);
  }
  // Kinds may come from puzzle files, containers, saves and peers: only a
  // filled catalogue row is made.
  if (!IsSpawnableKind(kind)) return refuse();
  gSpawnKind = kind;

  FillSpawnedRecord(slot, kind, cx, cy, mode, layout);

  if (kind == 101) {
    const bool exempt = gSpawnReqGhost || gSpawnReqSplitKind || gSpawnReqInvisibleKind || gSpawnReqInvisible ||
                        gSummonKind || layout;
    if (!exempt) {
      if (!BossPartCellsFree(cx, cy)) {
        RemoveSpawnedMonster(slot);
        if (reportsOutcome) gSpawnSucceeded = 0;
        return;
      }
      PlaceBossParts(cx, cy);
    }
  }
}

void SpawnBossPart(int part) {
  if (gMonsterCount + 1 >= kScratchMonsterSlot) return;
  if (!InGrid(gSpawnPointX, gSpawnPointY)) return;
  int kind = gSpawnKind;
  uint8_t facing = 2;
  if (part == 1) kind = 102, facing = 1;
  if (part == 2) kind = 103, facing = 9;
  if (part == 3) kind = 104, facing = 7;
  if (!IsSpawnableKind(kind)) return;

  ++gMonsterCount;
  gCurrentMonster = gMonsterCount;
  MonsterRecord& m = gMonsters[gCurrentMonster];
  std::memset(&m, 0, sizeof m);
  const int x = gSpawnPointX, y = gSpawnPointY;
  gMonsterGrid[GridIndex(x, y)] = gCurrentMonster;
  m.kind = static_cast<int16_t>(kind);
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.hp = gMonsterKinds[kind].maxHp;
  m.moveMode = 3;
  m.facing = facing;
  m.room = Terrain(x, y);
  m.sleep = 99;
  m.fastState = 1;
  m.flags = gMonsterKinds[101].flags;
  m.walkPhase = static_cast<uint8_t>(GetRand(11));
  m.wanderDir = 6;
  m.prevRoom = 6;
  m.homeX = x;
  m.homeY = y;
  m.prevFacing = facing;
  if (gArea == 4 && gFloor >= 10) ScaleMonsterStrength();
}

void ScaleMonsterStrength() {
  MonsterRecord& m = gMonsters[gCurrentMonster];
  if ((m.flags & kCompanionFlags) != 0 && m.kind != 33 && m.kind != 34) return;
  const MonsterKindRecord& row = gMonsterKinds[m.kind];
  const int a = row.attack;
  int bonus;
  if (a < 10) bonus = 50;
  else if (a < 15) bonus = 40;
  else if (a < 20) bonus = 30;
  else if (a < 25) bonus = 20;
  else if (a < 30) bonus = 10;
  else if (a < 40) bonus = 7;
  else if (a < 50) bonus = 5;
  else if (a < 60) bonus = 3;
  else bonus = 1;
  if (m.kind == 161 || m.kind == 153 || m.kind == 124 || m.kind == 127) bonus = 1;
  m.level = (gFloor - 10) + GetRand(2) + bonus;
  m.hp = LevelHp(m.level, row.maxHp);
}

int PickImitatedKind() {
  // Dungeon 2's list for the next floor, whatever dungeon the hero is in;
  // past that list's last floor no entry qualifies and the mimic copies 79.
  int width = 0;
  const int32_t* row = FloorKindRow(2, gFloor + 1, nullptr, &width);
  for (int i = 0; i < 100; ++i) {
    const int e = GetRand(7);
    const int candidate = row != nullptr && e < width ? row[e] : 0;
    if (candidate > 10 && candidate != 97) return candidate;
  }
  return 79;
}

std::string MonsterSheetPath(int kind, bool attack) {
  char path[64];
  std::snprintf(path, sizeof path, "data\\enemy_image\\img_enemy_%c%d.PNG", attack ? 'b' : 'a', kind);
  return path;
}

void LoadMonsterImages(int kind) {
  if (kind < 1 || kind >= kMonsterImageKinds) return;
  if (gMonsterImagesA[kind] != 0) return;
  gMonsterImagesA[kind] = LoadGraph(MonsterSheetPath(kind, false).c_str());
  gMonsterImagesB[kind] = LoadGraph(MonsterSheetPath(kind, true).c_str());
}

void UnloadMonsterImages() {
  for (int kind = 0; kind < kMonsterImageKinds; ++kind) {
    if (gMonsterImagesA[kind] == 0) continue;
    DeleteGraph(gMonsterImagesA[kind]);
    DeleteGraph(gMonsterImagesB[kind]);
    // Cleared whatever the kit answers, so a sheet that failed to load is
    // tried again next time.
    gMonsterImagesA[kind] = 0;
    gMonsterImagesB[kind] = 0;
  }
}
