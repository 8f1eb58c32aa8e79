/*
 * Creates single monsters on the running floor. SpawnMonster reserves the next slot, FindSpawnCell
 * settles the cell, the request and house-theme steps settle the kind, and FillSpawnedRecord
 * writes the record through FillNewMonsterRecord before adjusting level and HP. Nearly all input
 * and output travels through gFloorState: requests are read from its globals, and spawnRoom,
 * spawnKind and currentMonster carry results from one step to the next. Steps that overrule each
 * other are written as plain successive assignments, so their order is their priority. Kind 101 is
 * followed by three more monsters that complete its two-by-two body.
 */
#include "floors/monster_spawn.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "catalogues/catalogue_state.h"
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
// The three arrays are read with one index and must stay aligned: index 4 is the offset (-1, -1),
// which is up-left and so keypad direction 7.
constexpr uint8_t kNeighbourDir[8] = {8, 4, 6, 2, 7, 9, 1, 3};

// Does no range check, so a caller has to test InGrid first or draw its coordinates within the
// map.
uint8_t Terrain(int x, int y) { return gFloorState.tileMap[GridIndex(x, y)]; }

// Not wall or water, and free.
bool IsOpenFreeCell(int x, int y) {
  // Tested before Terrain reads the map, because a neighbour drawn at the map's edge may lie
  // outside it.
  if (!InGrid(x, y)) return false;
  const uint8_t t = Terrain(x, y);
  return t != kTileWall && t != kTileWater && IsFreeMonsterCell(x, y);
}

// A cell given by the caller (modes 2 and 4, the copy request, the layout):
// on the map, not in a wall and not on another monster. The hero's cell is
// allowed: a creature hatching under the hero comes out there.
bool IsPlaceableGivenCell(int x, int y) {
  return InGrid(x, y) && Terrain(x, y) != kTileWall && gFloorState.monsterGrid[GridIndex(x, y)] == 0;
}

// Both bounds are exclusive, so the box reaches seven cells each way: with the hero at x = 20, the
// columns 13 to 27 are inside. The limits are clamped at the map's edge, and the clamped low bound
// is exclusive too, so column 0 and row 0 never count as inside.
bool InBoxAroundHero(int x, int y) {
  const int hx = gHeroState.heroX, hy = gHeroState.heroY;
  const int lowX = hx - 8 > 0 ? hx - 8 : 0;
  const int highX = hx + 8 < 56 ? hx + 8 : 56;
  const int lowY = hy - 8 > 0 ? hy - 8 : 0;
  const int highY = hy + 8 < 37 ? hy + 8 : 37;
  return lowX < x && x < highX && lowY < y && y < highY;
}

// Draws up to 100 neighbours of (cx, cy) in the order of mode 1; the first
// open free one is put into *x, *y and its direction into *dir.
bool DrawFreeNeighbour(int cx, int cy, int* x, int* y, uint8_t* dir) {
  // GetRand includes its upper bound, so GetRand(7) yields 0 to 7. Draws may repeat, so a single
  // open cell among the eight can in principle be missed, with a chance of (7/8)^100, about one in
  // 600,000. The retry limit ends the search when the hero or the cell is walled in.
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
  // Apart from the copy request, each successful branch stores the terrain of the chosen cell in
  // spawnRoom, which later becomes the monster's room. Modes 1, 3 and 5 also raise spawnSucceeded
  // here; SpawnMonster takes that back if a later step refuses.
  switch (mode) {
    case SPAWN_MODE_ROOM:
      if (gFloorState.spawnReqCopy != 0) {
        // The copy lands exactly where its caller says; gFloorState.spawnRoom stays as
        // the caller set it.
        *x = givenX;
        *y = givenY;
        return IsPlaceableGivenCell(givenX, givenY);
      }
      gFloorState.cellFound = 0;
      for (int i = 0; i < 500; ++i) {
        // The draws span x 0 to 55 and y 0 to 36, so Terrain can be read without a range check.
        const int cx = GetRand(55), cy = GetRand(36);
        bool take;
        if (gFloorState.monsterHouseSpawn != 0) {
          // Inside a monster house the distance to the hero is not tested, so its monsters may
          // appear right beside him; only his own cell is barred, by IsFreeMonsterCell.
          take = Terrain(cx, cy) == gFloorState.monsterHouseCell && Terrain(cx, cy) != kTileWall && IsFreeMonsterCell(cx, cy);
        } else {
          take = !InBoxAroundHero(cx, cy) && IsFreePlainRoomCell(cx, cy);
        }
        if (take) {
          *x = cx;
          *y = cy;
          gFloorState.spawnRoom = Terrain(cx, cy);
          gFloorState.cellFound = 1;
          return true;
        }
      }
      return false;
    case SPAWN_MODE_BESIDE_HERO: {
      uint8_t dir = 0;
      if (!DrawFreeNeighbour(gHeroState.heroX, gHeroState.heroY, x, y, &dir)) return false;
      gFloorState.spawnDirFromHero = dir;
      gFloorState.spawnRoom = Terrain(*x, *y);
      gFloorState.spawnSucceeded = 1;
      return true;
    }
    case SPAWN_MODE_AT_CELL:
    case SPAWN_MODE_AT_SPAWN_POINT:
      *x = mode == SPAWN_MODE_AT_CELL ? givenX : gFloorState.spawnPointX;
      *y = mode == SPAWN_MODE_AT_CELL ? givenY : gFloorState.spawnPointY;
      // The output cell is already written when this refuses, so *x and *y mean something only
      // after a true result.
      if (!IsPlaceableGivenCell(*x, *y)) return false;
      gFloorState.spawnRoom = Terrain(*x, *y);
      return true;
    case SPAWN_MODE_AT_OR_NEAR_CELL: {
      uint8_t dir = 0;
      if (!InGrid(givenX, givenY)) return false;
      // A given cell that is water, occupied or under the hero is not an error in this mode: it
      // sends the search to the eight cells around it.
      if (IsOpenFreeCell(givenX, givenY)) {
        *x = givenX;
        *y = givenY;
      } else if (!DrawFreeNeighbour(givenX, givenY, x, y, &dir)) {
        return false;
      }
      gFloorState.spawnRoom = Terrain(*x, *y);
      gFloorState.spawnSucceeded = 1;
      return true;
    }
    case SPAWN_MODE_IN_ROOM:
      // Draws over the whole map, not just the room, so small rooms can be missed. With 10 free
      // cells among 2072, all 500 draws fail about 9% of the time, and the caller sees
      // spawnSucceeded at 0.
      for (int i = 0; i < 500; ++i) {
        const int cx = GetRand(55), cy = GetRand(36);
        if (Terrain(cx, cy) == gFloorState.spawnTargetRoom && IsFreePlainRoomCell(cx, cy)) {
          *x = cx;
          *y = cy;
          gFloorState.spawnRoom = Terrain(cx, cy);
          gFloorState.spawnSucceeded = 1;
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
  // Starts from the kind the floor tables gave and returns it unchanged when no request is set.
  // With the thief alarm and the shopkeeper request both on, for example, 67 or 68 is chosen first
  // and then replaced by 33. The result is not range-checked here, since several requests carry a
  // raw kind number; SpawnMonster does that with IsSpawnableKind.
  if (gMonsterState.thiefAlarm == 1) kind = gHeroState.area == 4 ? 168 : (GetRand(1) == 0 ? 68 : 67);
  if (gFloorState.spawnReqCorpses == 1) {
    static constexpr int kCorpses[3] = {8, 24, 25};
    kind = kCorpses[GetRand(2)];
  }
  if (gFloorState.spawnReqNewLife == 1) kind = 53;
  if (gFloorState.spawnReqNewLife == 2) kind = 199;
  if (gFloorState.spawnReqBombTank == 1) kind = 17;
  if (gFloorState.spawnReqClayDoll == 1) kind = 22;
  if (gFloorState.spawnReqMapItem == 1) kind = 18;
  if (gFloorState.spawnReqHatch == 1) kind = 16;
  if (gFloorState.spawnReqHatch == 2) kind = 62;
  if (gFloorState.spawnReqAbilityA == 1) kind = 43;
  if (gFloorState.spawnReqAbilityA == 2) kind = 29;
  if (gFloorState.spawnReqCopy == 1) kind = 13;
  if (gFloorState.spawnReqSplitKind >= 1) kind = gFloorState.spawnReqSplitKind;
  if (gFloorState.spawnReqFollower >= 1) {
    static constexpr int kFollowerKinds[13] = {0, 36, 57, 58, 74, 75, 61, 81, 83, 105, 106, 108, 163};
    // Entry 0 only pads the table so that the request value can index it directly. Values above 12
    // other than 99 leave the kind as it was.
    if (gFloorState.spawnReqFollower <= 12) kind = kFollowerKinds[gFloorState.spawnReqFollower];
    if (gFloorState.spawnReqFollower == 99) kind = 55;
  }
  if (gFloorState.spawnReqGuardian == 1) kind = 180;
  if (gFloorState.spawnReqHeroDouble == 1) kind = 49;
  if (gFloorState.spawnReqGhost == 1) kind = gFloorState.spawnReqGhostKind;
  if (gFloorState.spawnReqPlacedDoll == 1) kind = 6;
  if (gFloorState.spawnReqHomingBomb == 1) kind = 17;
  if (gFloorState.spawnReqGrowth >= 1 && gFloorState.spawnReqGrowth <= 5) {
    static constexpr int kGrowthKinds[6] = {0, 77, 91, 92, 76, 12};
    kind = kGrowthKinds[gFloorState.spawnReqGrowth];
  }
  if (gFloorState.spawnReqAbilityB >= 1 && gFloorState.spawnReqAbilityB <= 3) {
    static constexpr int kActKinds[4] = {0, 77, 76, 12};
    kind = kActKinds[gFloorState.spawnReqAbilityB];
  }
  if (gFloorState.spawnReqAbilityKind >= 1) kind = gFloorState.spawnReqAbilityKind;
  if (gFloorState.spawnReqTimeErase == 1) kind = 50;
  if (gFloorState.spawnReqReinforcement == 1) kind = 54;
  if (gFloorState.spawnReqCatBag == 1) kind = 116;
  if (gFloorState.spawnReqLanding == 1) kind = 10;
  if (gMonsterState.summonKind >= 1) kind = gMonsterState.summonKind;
  if (gFloorState.spawnReqSwordDouble >= 1) kind = 146;
  if (gFloorState.spawnReqAbilityC == 1) kind = 21;
  if (gFloorState.spawnReqAbilityC == 2) kind = 31;
  if (gFloorState.spawnReqShopGuard >= 1) kind = 130;
  if (gFloorState.spawnReqGraffiti == 1) kind = 118;
  if (gFloorState.spawnReqInvisibleKind >= 1) kind = gFloorState.spawnReqInvisibleKind;
  if (gFloorState.spawnReqHeirFacing >= 1) kind = 123;
  if (gFloorState.spawnReqEmerge >= 1) kind = gHeroState.pendingEmergeKind;
  if (gFloorState.spawnReqReleasedKind >= 1) kind = gFloorState.spawnReqReleasedKind;
  if (gFloorState.spawnReqAbilityD == 1) kind = 170;
  if (gFloorState.spawnReqShopkeeper == 1) kind = 33;
  // The cases are not contiguous: 8 and 11, like any other unlisted number, keep the kind chosen
  // so far.
  if (gFloorState.spawnReqBoss != 0) {
    switch (gFloorState.spawnReqBoss) {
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
  if (gFloorState.spawnReqBandKind >= 1) kind = gFloorState.spawnReqBandKind;
  // GetRand(9) has ten outcomes, so kind 78 comes up one time in ten and kind 22 otherwise.
  if (gFloorState.spawnReqDig == 1) kind = GetRand(9) == 0 ? 78 : 22;
  if (gFloorState.spawnReqLurker == 1) {
    // Kind 40 is listed twice to double its weight: two in five, against one in five for each of
    // the others.
    static constexpr int kLurkers[5] = {40, 40, 41, 42, 54};
    kind = kLurkers[GetRand(4)];
  }
  return kind;
}

// The theme of the monster house replaces the kind (houses 1 and 8 keep it).
int ApplyHouseTheme(int kind) {
  // Runs after the requests, so a theme overrules them too. Each GetRand argument must be the
  // table's length minus one; after adding an entry to a table, raise its draw below as well. A
  // repeated kind is a weight: 167 fills two of the eight places in house 11.
  static constexpr int kHouse2[] = {40, 40, 41, 42, 54, 47, 79};
  static constexpr int kHouse4[] = {2, 51, 52, 71, 11, 66, 69, 95};
  static constexpr int kHouse5[] = {3, 13, 4, 12, 115, 28, 18, 10, 29, 17, 48};
  static constexpr int kHouse6[] = {76, 26, 12, 45, 47, 115, 116, 39, 17, 21, 31, 128, 35, 147, 32, 44, 187};
  static constexpr int kHouse7[] = {141, 134, 99, 59, 72, 80, 93, 148, 156, 157, 160, 153};
  static constexpr int kHouse10[] = {10, 18, 43, 63, 64, 84, 123, 125, 131, 179, 181, 175, 198};
  static constexpr int kHouse11[] = {113, 114, 128, 120, 167, 167, 197, 137};
  switch (gFloorState.monsterHouseKind) {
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

// Returns 99 for a sleeping monster and 0 for one that is awake. Three results count as asleep: 3
// of 9, or one in three, normally, and 3 of 18, or one in six, while ability 357 is active.
uint8_t RollDormancy() {
  const int s = gItemState.abilityActive[357] != 0 ? GetRand(17) : GetRand(8);
  return s <= 2 ? 99 : 0;
}

// Each line may overwrite the ones before it, so the last match decides and moving a line changes
// the outcome. A layout puts its monsters to sleep, yet kind 19 from a layout is awake because its
// line comes later; in a monster house the same kind sleeps, since that test comes later still.
// The band request has the final word.
uint8_t SpawnDormancy(int kind, bool layout) {
  uint8_t sleep = RollDormancy();
  if (kind == 8 || kind == 24 || kind == 25 || kind == 22 || kind == 16) sleep = 0;
  if (gFloorState.spawnReqMapItem != 0) sleep = 0;
  if (kind == 33 || gMonsterState.thiefAlarm != 0 || kind == 53 || kind == 199) sleep = 0;
  if (kind == 55 || kind == 62) sleep = 0;
  if (kind == 101) sleep = 99;
  if (gFloorState.spawnReqCopy != 0) sleep = 0;
  if (layout) sleep = 99;
  if (kind == 19 || kind == 90 || kind == 79 || kind == 183) sleep = 0;
  if (gFloorState.spawnReqFollower >= 1) sleep = 0;
  if (kind == 20 || kind == 143 || kind == 100 || kind == 96 || kind == 49) sleep = 0;
  if (gFloorState.spawnReqGhost || gFloorState.spawnReqBombTank || gFloorState.spawnReqAbilityA || gFloorState.spawnReqInvisible || gFloorState.spawnReqLurker ||
      gFloorState.spawnReqGrowth || gFloorState.spawnReqAbilityB || gFloorState.spawnReqAbilityKind || gFloorState.spawnReqTimeErase || gFloorState.spawnReqPlacedDoll ||
      gFloorState.spawnReqHomingBomb || gFloorState.spawnReqBoss || gFloorState.spawnReqReinforcement || gFloorState.spawnReqCatBag || gFloorState.spawnReqLanding ||
      gMonsterState.summonKind || gFloorState.spawnReqSwordDouble || gFloorState.spawnReqAbilityC || gFloorState.spawnReqShopGuard || gFloorState.spawnReqDig ||
      gFloorState.spawnReqGraffiti || gFloorState.spawnReqInvisibleKind || gFloorState.spawnReqHeirFacing || gFloorState.spawnReqReleasedKind ||
      gFloorState.spawnReqEmerge || gFloorState.spawnReqAbilityD)
    sleep = 0;
  if (gFloorState.monsterHouseSpawn != 0) sleep = 99;
  if (gFloorState.spawnReqGuardian != 0) sleep = 0;
  if (gFloorState.spawnReqBandKind != 0) sleep = 99;
  return sleep;
}

// HP for a level: (level + 10) x maxHp / 10, kept within 32 bits.
int32_t LevelHp(int64_t level, int32_t maxHp) {
  // The 64-bit level keeps the product from overflowing before the clamp. Level 0 gives maxHp
  // itself; level 3 with maxHp 25 gives 13 x 25 / 10 = 32, rounded down.
  const int64_t hp = (level + 10) * maxHp / 10;
  return hp > INT32_MAX ? INT32_MAX : static_cast<int32_t>(hp);
}

// Copies the walk phase of the first monster of kind 40 or 54 in slot order.
uint8_t SharedSquadWalkPhase() {
  // The slot just reserved is already counted in monsterCount, so the loop reaches the new monster
  // too if no earlier squad member exists.
  for (int s = 1; s <= gFloorState.monsterCount; ++s)
    if (gFloorState.monsters[s].kind == 40 || gFloorState.monsters[s].kind == 54) return gFloorState.monsters[s].walkPhase;
  return 1;
}

// The facing a spawn takes in place of the drawn one, if any.
std::optional<uint8_t> SpawnFacing(int kind) {
  std::optional<uint8_t> facing;
  // An empty result keeps the random facing. Later lines overrule earlier ones, so an emerging
  // creature takes the hero's facing whatever its kind asked for. In area 99, kind 79 is turned by
  // the layout parameter, and values other than 1 and 2 leave it unset.
  if (gHeroState.area == 99 && kind == 79) {
    if (gFloorState.layoutSpawnParam == 1) facing = 2;
    if (gFloorState.layoutSpawnParam == 2) facing = 8;
  } else {
    if (kind == 33) facing = 2;
    if (kind == 101) facing = 3;
    if (kind == 102) facing = 1;
    if (kind == 103) facing = 9;
    if (kind == 104) facing = 7;
  }
  if (gFloorState.spawnReqSplitKind >= 1) facing = gFloorState.spawnReqSplitFacing;
  if (gFloorState.spawnReqHeirFacing >= 1) facing = gFloorState.spawnReqHeirFacing;
  if (kind == 53 || kind == 199) facing = 2;
  if (gFloorState.spawnReqEmerge >= 1) facing = gHeroState.heroFacing;
  return facing;
}

// Decides what is particular to this spawn, hands it to FillNewMonsterRecord, then changes the
// finished record. The level and HP steps must come after that call because it clears the record
// first. SpawnMonster has to have set currentMonster to this slot, as ScaleMonsterStrength finds
// its target there.
void FillSpawnedRecord(int slot, int kind, int x, int y, int mode, bool layout) {
  const MonsterKindRecord& row = gCatalogueState.monsterKinds[kind];
  NewMonster n{.slot = slot, .kind = kind, .x = x, .y = y, .hp = row.maxHp};
  n.sleep = SpawnDormancy(kind, layout);
  if (kind == 49) {
    n.hp = gHeroState.heroHp;
    // Writes to the catalogue row, not to the record, so the hero's current defence bonus applies
    // to every monster that reads the row of kind 49.
    gCatalogueState.monsterKinds[49].defence = gItemState.defenceBonus;
  }
  if (gFloorState.spawnReqGrowth || gFloorState.spawnReqCopy || gFloorState.spawnReqReinforcement || gFloorState.spawnReqCatBag) n.moveMode = 2;
  n.facing = SpawnFacing(kind);
  n.room = static_cast<uint8_t>(gFloorState.spawnRoom);
  n.rooted = gFloorState.spawnReqFollower >= 1 && gFloorState.spawnReqFollower != 6;
  if (kind == 36) n.exp = gMonsterState.allyExpA;
  if (kind == 105) n.exp = gMonsterState.allyExpB;
  if (kind == 106) n.exp = gMonsterState.allyExpC;
  if (kind == 108) n.exp = gMonsterState.allyExpD;
  if (layout) n.exp = gFloorState.layoutSpawnParam;
  // The offset of 1000 keeps the band's kind recoverable from exp: kind 40 is stored as 1040.
  if (gFloorState.spawnReqBandKind >= 1) n.exp = gFloorState.spawnReqBandKind + 1000;
  n.confusedTurns = gFloorState.spawnReqReleasedKind != 0 ? 1 : 0;
  if (gFloorState.spawnReqReleasedKind != 0 && (kind == 193 || kind == 174)) n.kindParam = 3;
  n.layout = layout;
  n.invisible = gFloorState.spawnReqInvisible != 0 || gFloorState.spawnReqInvisibleKind != 0 || kind == 180;
  if (gFloorState.spawnReqPlacedDoll || gFloorState.spawnReqHomingBomb || gFloorState.spawnReqHeroDouble || gFloorState.spawnReqSwordDouble ||
      gFloorState.spawnReqGuardian)
    n.extraFlags = 0x10;
  n.squadInStep = true;
  n.halfHpRoll = 3;
  FillNewMonsterRecord(n);

  MonsterRecord& m = gFloorState.monsters[slot];
  // Level and HP.
  const int32_t maxHp = row.maxHp;
  // Ability 359 promotes one in five (draws 0 to 19 of 0 to 99) of the sleeping, non-companion
  // monsters placed by mode 0. The factor 12/10 is LevelHp's result for level 2, so maxHp 50
  // becomes 60.
  if (gItemState.abilityActive[359] != 0 && mode == SPAWN_MODE_ROOM && (m.flags & kCompanionFlags) == 0 && m.sleep == 99 &&
      gHeroState.area != 4 && GetRand(99) < 20) {
    m.level = 2;
    m.hp = 12 * maxHp / 10;
  }
  if (gFloorState.spawnReqBandKind != 0) {
    m.level = 5;
    m.hp = 15 * maxHp / 10;
  }
  // Replaces any level set above, while the released level below replaces this one in turn.
  if (gHeroState.area == 4 && gHeroState.floor >= 10) ScaleMonsterStrength();
  if (gFloorState.spawnReqReleasedKind != 0) {
    m.level = gFloorState.spawnReqReleasedLevel;
    m.hp = LevelHp(m.level, maxHp);
  }
  if (kind == 36 || kind == 105 || kind == 106 || kind == 108) RestoreAllyProgress();
  if (gFloorState.spawnReqPlacedDoll != 0) {
    // Integer division: hero level 30 gives level 10 and twice the kind's maxHp, while a hero
    // below level 3 gives level 0 and exactly maxHp. The 999 cap applies to this request only.
    m.level = gHeroState.heroLevel / 3;
    m.hp = LevelHp(m.level, maxHp);
    if (m.hp > 999) m.hp = 999;
  }
  // Only an empty bubble is filled, so an item already inside survives a new spawn of kind 75. The
  // whole record is cleared first so that no field of an earlier item remains.
  if (kind == 75 && gItemState.bubbleItem.kind == 0) {
    std::memset(&gItemState.bubbleItem, 0, sizeof gItemState.bubbleItem);
    gItemState.bubbleItem.kind = 722;
  }
}

}  // namespace

bool IsSpawnableKind(int kind) {
  // The range is tested before the catalogue is indexed, so any integer may be passed. A row
  // without HP counts as unfilled.
  return kind >= 1 && kind < kMonsterKindCount && gCatalogueState.monsterKinds[kind].maxHp > 0;
}

bool IsFreeMonsterCell(int x, int y) {
  if (!InGrid(x, y)) return false;
  const int i = GridIndex(x, y);
  // Monsters and the hero are marked in two separate grids, so both have to be clear.
  return gFloorState.monsterGrid[i] == 0 && gFloorState.heroCellMark[i] == 0;
}

bool IsFreePlainRoomCell(int x, int y) {
  if (!IsFreeMonsterCell(x, y)) return false;
  const int i = GridIndex(x, y);
  const uint8_t t = gFloorState.tileMap[i];
  // Terrain values 1 to 12 are used as room numbers and index roomCellKind; only rooms of kind 1
  // without a mark on the cell qualify.
  if (t >= 1 && t <= 12) return gFloorState.roomCellKind[t] == 1 && gFloorState.roomMarks[i] == 0;
  return gFloorState.floorEventState == 8 && t == kTileCorridor;
}

uint8_t RollSpawnFacing() {
  // The keypad directions without 5, the centre, each equally likely.
  static constexpr uint8_t kFacings[8] = {2, 4, 6, 8, 1, 3, 7, 9};
  return kFacings[GetRand(7)];
}

uint8_t RollWanderDir() {
  static constexpr uint8_t kDirs[4] = {6, 4, 8, 2};
  return kDirs[GetRand(3)];
}

// Expects a freshly cleared record: it resets invisible itself but touches attackBonus only for
// kind 154 on one floor. Kind 109 is invisible half the time, and in area 99 the layout parameter
// 1 or 2 settles it after the draw.
void ApplyKindVisibility(MonsterRecord& m) {
  m.invisible = 0;
  if (m.kind == 85 || m.kind == 118) m.invisible = 1;
  if (m.kind == 154) {
    m.invisible = 1;
    if (gHeroState.area == 5 && gHeroState.floor == 20) m.attackBonus = -5;
  }
  if (m.kind == 109) {
    m.invisible = static_cast<uint8_t>(GetRand(1));
    if (gHeroState.area == 99 && gFloorState.layoutSpawnParam == 1) m.invisible = 1;
    if (gHeroState.area == 99 && gFloorState.layoutSpawnParam == 2) m.invisible = 0;
  }
}

bool BossPartCellsFree(int x, int y) {
  // The boss already holds its own slot when SpawnMonster asks this, so the three counted here are
  // for the parts alone. Checking them together avoids a boss with only some of its parts.
  if (gFloorState.monsterCount + 3 >= kScratchMonsterSlot) return false;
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
  // SpawnBossPart loads no images, so they are fetched here. Each part's cell is passed through
  // spawnPointX and spawnPointY, which therefore end at (x + 1, y + 1), overwriting whatever the
  // caller had there. With the boss in slot 5 the parts take slots 6, 7 and 8.
  LoadMonsterImages(102);
  LoadMonsterImages(103);
  LoadMonsterImages(104);
  gFloorState.spawnPointX = x + 1;
  gFloorState.spawnPointY = y;
  SpawnBossPart(1);
  gFloorState.spawnPointX = x;
  gFloorState.spawnPointY = y + 1;
  SpawnBossPart(2);
  gFloorState.spawnPointX = x + 1;
  gFloorState.spawnPointY = y + 1;
  SpawnBossPart(3);
}

// The caller must have chosen a valid kind and a cell on the map, since neither is checked here.
void FillNewMonsterRecord(const NewMonster& n) {
  MonsterRecord& m = gFloorState.monsters[n.slot];
  const MonsterKindRecord& row = gCatalogueState.monsterKinds[n.kind];
  std::memset(&m, 0, sizeof m);
  gFloorState.monsterGrid[GridIndex(n.x, n.y)] = n.slot;
  SetMonsterKind(m, n.kind);
  LoadMonsterImages(n.kind);
  // Kind 174 needs the sheets of kind 16 besides its own.
  if (n.kind == 174) LoadMonsterImages(16);
  m.x = static_cast<int8_t>(n.x);
  m.y = static_cast<int8_t>(n.y);
  m.hp = n.hp;
  m.moveMode = n.moveMode;
  m.facing = RollSpawnFacing();
  // The draw above is made even when a facing is given, so the number of random draws does not
  // depend on it.
  if (n.facing) m.facing = *n.facing;
  m.room = n.room;
  m.sleep = n.sleep;
  m.rooted = (n.rooted || (row.flags & MONSTER_FLAG_ROOTED) != 0) ? 1 : 0;
  m.fastState = (row.flags & MONSTER_FLAG_FAST) != 0 ? 1 : 0;
  m.exp = n.exp;
  m.confusedTurns = n.confusedTurns;
  m.blindTurns = n.kind == 118 ? 1 : 0;
  m.kindParam = n.kindParam;
  // The layout test stands before GetRand, so a layout placement consumes no draw here. Otherwise
  // the parameter is 1 one time in twenty.
  if (n.kind == 121 && !n.layout && GetRand(19) == 0) m.kindParam = 1;
  if (n.kind == 156 && n.drawsKind156Param && GetRand(3) == 0) m.kindParam = 1;
  ApplyKindVisibility(m);
  // Can only add invisibility, never remove it, because ApplyKindVisibility has already decided
  // the kind's own part.
  if (n.invisible) m.invisible = 1;
  m.flags = row.flags;
  if (n.kind == 97) {
    // For kind 97, kindParam holds the kind it imitates, whose sheets are loaded now along with
    // its own.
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
  if (gItemState.abilityActive[139] != 0 && GetRand(n.halfHpRoll) == 0) {
    m.halfHp = 1;
    m.hp /= 2;
  }
}

// The grid cell is released before the record is cleared, because the position is read from the
// record, and only if the cell still names this slot. The count drops only for the last slot;
// removing a lower one leaves an empty record, so the monsters above keep their slot numbers.
void RemoveSpawnedMonster(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
  std::memset(&m, 0, sizeof m);
  NoteMonsterKind(slot);
  if (gFloorState.monsterCount == slot) --gFloorState.monsterCount;
}

void SpawnMonster(int mode, int x, int y) {
  const bool reportsOutcome =
      mode == SPAWN_MODE_BESIDE_HERO || mode == SPAWN_MODE_AT_OR_NEAR_CELL || mode == SPAWN_MODE_IN_ROOM;
  // Cleared before the first early return, so that a caller of these three modes never reads the
  // success of an earlier spawn. The other modes leave the flag alone.
  if (reportsOutcome) gFloorState.spawnSucceeded = 0;

  // Admission: no monsters on the first dungeon's boss floor outside its
  // fight, and a cap on the slots.
  if (gHeroState.area == 1 && gHeroState.floor == 12 && gFloorState.floorEventState == 0 && gFloorState.bossFloorActive == 0) return;
  // The count is tested before the new monster is added: while timeErased is 0, slot 151 is the
  // last one filled, otherwise slot 201.
  if (gFloorState.monsterCount > 150 && gDiscState.timeErased == 0) return;
  if (gFloorState.monsterCount > 200) return;
  if (mode < SPAWN_MODE_ROOM || mode > SPAWN_MODE_IN_ROOM) return;
  // A released creature's level comes from the item that held it.
  if (gFloorState.spawnReqReleasedKind != 0 && (gFloorState.spawnReqReleasedLevel < 0 || gFloorState.spawnReqReleasedLevel > kMaxReleasedLevel))
    return;

  // The slot is claimed before the cell and kind are known, so each exit up to the filling of the
  // record must go through refuse, which returns it.
  ++gFloorState.monsterCount;
  const int slot = gFloorState.monsterCount;
  gFloorState.currentMonster = slot;
  auto refuse = [&] {
    --gFloorState.monsterCount;
    // FindSpawnCell may already have reported success when the kind turns out not to be spawnable.
    if (reportsOutcome) gFloorState.spawnSucceeded = 0;
  };

  const bool layout = gFloorState.spawnFromLayout == 1;
  int cx = 0, cy = 0;
  if (!layout && !FindSpawnCell(mode, x, y, &cx, &cy)) return refuse();

  int kind;
  if (layout) {
    if (!IsPlaceableGivenCell(x, y)) return refuse();
    cx = x;
    cy = y;
    gFloorState.spawnRoom = Terrain(x, y);
    kind = gFloorState.layoutSpawnKind;
  } else {
    // Leaves its choice in gFloorState.spawnKind. It runs after the cell search, so spawnRoom is
    // already set by then.
    PickSpawnKind();
    kind = ApplySpawnRequests(gFloorState.spawnKind);
    if (gFloorState.monsterHouseSpawn == 1) kind = ApplyHouseTheme(kind);
  }
  // Kinds may come from puzzle files, containers, saves and peers: only a
  // filled catalogue row is made.
  if (!IsSpawnableKind(kind)) return refuse();
  gFloorState.spawnKind = kind;

  FillSpawnedRecord(slot, kind, cx, cy, mode, layout);

  if (kind == 101) {
    // These spawns of kind 101 stay single: no parts are added and the neighbouring cells are not
    // examined.
    const bool exempt = gFloorState.spawnReqGhost || gFloorState.spawnReqSplitKind || gFloorState.spawnReqInvisibleKind || gFloorState.spawnReqInvisible ||
                        gMonsterState.summonKind || layout;
    if (!exempt) {
      if (!BossPartCellsFree(cx, cy)) {
        // By now the record and the grid mark exist, so refuse would not be enough.
        // RemoveSpawnedMonster clears both and lowers the count itself; calling refuse as well
        // would lower it twice.
        RemoveSpawnedMonster(slot);
        if (reportsOutcome) gFloorState.spawnSucceeded = 0;
        return;
      }
      PlaceBossParts(cx, cy);
    }
  }
}

// Writes the record by hand, without FillNewMonsterRecord, because a part has fixed values:
// asleep, fast, and no drawn facing. Each part faces diagonally across the two-by-two block; the
// right-hand upper one, for example, looks down-left, direction 1.
void SpawnBossPart(int part) {
  if (gFloorState.monsterCount + 1 >= kScratchMonsterSlot) return;
  if (!InGrid(gFloorState.spawnPointX, gFloorState.spawnPointY)) return;
  int kind = gFloorState.spawnKind;
  uint8_t facing = 2;
  if (part == 1) kind = 102, facing = 1;
  if (part == 2) kind = 103, facing = 9;
  if (part == 3) kind = 104, facing = 7;
  if (!IsSpawnableKind(kind)) return;

  ++gFloorState.monsterCount;
  gFloorState.currentMonster = gFloorState.monsterCount;
  MonsterRecord& m = gFloorState.monsters[gFloorState.currentMonster];
  std::memset(&m, 0, sizeof m);
  const int x = gFloorState.spawnPointX, y = gFloorState.spawnPointY;
  gFloorState.monsterGrid[GridIndex(x, y)] = gFloorState.currentMonster;
  SetMonsterKind(m, kind);
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.hp = gCatalogueState.monsterKinds[kind].maxHp;
  m.moveMode = 3;
  m.facing = facing;
  m.room = Terrain(x, y);
  m.sleep = 99;
  m.fastState = 1;
  // The flags come from the boss's row, 101, so that the parts behave alike with it, while the HP
  // comes from the part's own row.
  m.flags = gCatalogueState.monsterKinds[101].flags;
  m.walkPhase = static_cast<uint8_t>(GetRand(11));
  m.wanderDir = 6;
  m.prevRoom = 6;
  m.homeX = x;
  m.homeY = y;
  m.prevFacing = facing;
  if (gHeroState.area == 4 && gHeroState.floor >= 10) ScaleMonsterStrength();
}

// Kinds with a weaker attack get a larger bonus, which evens out the monsters of deep floors. On
// floor 15, attack 12 gives 5 + 40 plus a draw of 0 to 2, so level 45 to 47, and at level 45 the
// HP is 5.5 times maxHp. Companions are left alone except kinds 33 and 34. The callers here run it
// from floor 10 on, which keeps floor - 10 from going negative.
void ScaleMonsterStrength() {
  MonsterRecord& m = gFloorState.monsters[gFloorState.currentMonster];
  if ((m.flags & kCompanionFlags) != 0 && m.kind != 33 && m.kind != 34) return;
  const MonsterKindRecord& row = gCatalogueState.monsterKinds[m.kind];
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
  m.level = (gHeroState.floor - 10) + GetRand(2) + bonus;
  m.hp = LevelHp(m.level, row.maxHp);
}

int PickImitatedKind() {
  // Dungeon 2's list for the next floor, whatever dungeon the hero is in;
  // past that list's last floor no entry qualifies and the mimic copies 79.
  int width = 0;
  const int32_t* row = FloorKindRow(2, gHeroState.floor + 1, nullptr, &width);
  for (int i = 0; i < 100; ++i) {
    const int e = GetRand(7);
    // A missing row or a draw beyond its width counts as 0 and is simply drawn again. Kind 97 is
    // rejected so that a mimic does not imitate itself.
    const int candidate = row != nullptr && e < width ? row[e] : 0;
    if (candidate > 10 && candidate != 97) return candidate;
  }
  return 79;
}

// Letter a is the normal sheet and b the attack sheet: kind 40 attacking gives img_enemy_b40.PNG.
std::string MonsterSheetPath(int kind, bool attack) {
  char path[64];
  std::snprintf(path, sizeof path, "data\\enemy_image\\img_enemy_%c%d.PNG", attack ? 'b' : 'a', kind);
  return path;
}

void LoadMonsterImages(int kind) {
  if (kind < 1 || kind >= kMonsterImageKinds) return;
  // The A handle stands for both sheets, so repeated calls for a loaded kind cost nothing.
  // LoadGraph answers -1 on failure, which is not 0 either, so a failed sheet is not requested
  // again until UnloadMonsterImages has run.
  if (gFloorState.monsterImagesA[kind] != 0) return;
  gFloorState.monsterImagesA[kind] = LoadGraph(MonsterSheetPath(kind, false).c_str());
  gFloorState.monsterImagesB[kind] = LoadGraph(MonsterSheetPath(kind, true).c_str());
}

void UnloadMonsterImages() {
  for (int kind = 0; kind < kMonsterImageKinds; ++kind) {
    if (gFloorState.monsterImagesA[kind] == 0) continue;
    DeleteGraph(gFloorState.monsterImagesA[kind]);
    DeleteGraph(gFloorState.monsterImagesB[kind]);
    // Cleared whatever the kit answers, so a sheet that failed to load is
    // tried again next time.
    gFloorState.monsterImagesA[kind] = 0;
    gFloorState.monsterImagesB[kind] = 0;
  }
}
