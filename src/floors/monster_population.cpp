/*
 * Puts the monsters on a floor: the random starting population, monsters at marked cells, bosses
 * tied to a floor or an event, and monsters that hatch from items. Starting monsters are built
 * here directly from a picked kind and a random free cell. The others go through SpawnMonster,
 * steered by request fields in gFloorState that are set just before the call and reset to 0 right
 * after it, so that a later spawn does not inherit them.
 */
#include "floors/monster_population.h"

#include <cstring>

#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_kind_tables.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/render_state.h"

namespace {

// Slots a starting monster may take: room for a two-by-two boss below the
// scratch record.
constexpr int kHighestPopulationSlot = kMaxMonsters - 1 - 4;

// PopulateFloor adds a draw of 0 to 2, so floors 1 to 5 get 4 to 6 attempts and floors from 30 on
// get 8 to 10.
int FloorPopulationBonus(int floor) {
  if (floor < 1) return 0;
  if (floor <= 5) return 4;
  if (floor <= 12) return 5;
  if (floor <= 19) return 6;
  if (floor <= 29) return 7;
  return 8;
}

uint8_t StartingDormancy(int kind) {
  // Three results, 0 to 2, mean asleep: 3 of 9 normally, and 3 of 18 with the ability active. The
  // rules by kind below then override the roll, and the floor 99 rule comes last so that it wins
  // over all of them.
  const int s = gItemState.abilityActive[357] != 0 ? GetRand(17) : GetRand(8);
  uint8_t sleep = s <= 2 ? 99 : 0;
  if (kind == 19 || kind == 90 || kind == 62) {
    sleep = 0;
  } else {
    if (kind == 79 || kind == 183) sleep = 0;
    if (kind == 40 || kind == 41 || kind == 42 || kind == 54) sleep = 0;
    if (kind >= 101 && kind <= 104) sleep = 99;
  }
  if (gHeroState.area == 3 && gHeroState.floor == 99) sleep = 0;
  return sleep;
}

// One starting monster; when no cell is found the slot stays free.
void PlaceStartingMonster() {
  if (gFloorState.monsterCount >= kHighestPopulationSlot) return;
  // The slot is only claimed when monsterCount is raised further down. Until then a failed attempt
  // leaves the count alone, and the next one reuses the same slot.
  const int slot = gFloorState.monsterCount + 1;
  gFloorState.currentMonster = slot;
  int x = 0, y = 0;
  bool found = false;
  for (int i = 0; i < 500 && !found; ++i) {
    x = GetRand(55);
    y = GetRand(36);
    found = IsFreePlainRoomCell(x, y);
  }
  if (!found) return;

  PickSpawnKind();
  const int kind = gFloorState.spawnKind;
  // Has to precede the lookup below, where the kind is used as an index.
  if (!IsSpawnableKind(kind)) return;
  const MonsterKindRecord& row = gCatalogueState.monsterKinds[kind];
  gFloorState.monsterCount = slot;
  const uint8_t sleep = StartingDormancy(kind);

  FillNewMonsterRecord({.slot = slot,
                        .kind = kind,
                        .x = x,
                        .y = y,
                        .hp = row.maxHp,
                        .facing = kind == 101 ? std::optional<uint8_t>(3) : std::nullopt,
                        .room = gFloorState.tileMap[GridIndex(x, y)],
                        .sleep = sleep,
                        .drawsKind156Param = true,
                        .halfHpRoll = 5});
  if (gHeroState.area == 4 && gHeroState.floor >= 10) ScaleMonsterStrength();
  if (kind == 101) {
    // The search tested a single cell, but kind 101 needs more. If the others are not free, the
    // finished record is removed and no new place is tried.
    if (BossPartCellsFree(x, y)) {
      PlaceBossParts(x, y);
    } else {
      RemoveSpawnedMonster(slot);
    }
  }
}

// One boss through the boss request code.
void SpawnBoss(int code, int mode, int x, int y) {
  gFloorState.spawnReqBoss = static_cast<uint8_t>(code);
  SpawnMonster(mode, x, y);
  gFloorState.spawnReqBoss = 0;
}

}  // namespace

void PopulateFloor() {
  int count = GetRand(2) + FloorPopulationBonus(gHeroState.floor);
  // SpawnFloorBosses sets bossFloorActive to 1 on this same floor, so whether it runs before or
  // after this function decides if the count drops to 0.
  if (gHeroState.area == 1 && gHeroState.floor == 12 && gFloorState.floorEventState == 0 && gFloorState.bossFloorActive == 0) count = 0;
  if (gFloorState.floorEventState == 9) count = 0;
  if (gHeroState.area == 6 && gHeroState.floor == 30) count = 0;
  // Comes after the rules that zero the count, so an emptied floor stays empty. On floor 5 the 4
  // to 6 attempts become 14 to 16.
  if (gFloorState.floorEventState == 7 && count > 0) count += 10;
  for (int i = 0; i < count; ++i) PlaceStartingMonster();
}

void SpawnAtMarkedCells() {
  for (int y = 0; y <= 37; ++y) {
    for (int x = 0; x <= 55; ++x) {
      if (gFloorState.shopkeeperSpawnMarks[GridIndex(x, y)] != 1) continue;
      gFloorState.spawnPointX = x;
      gFloorState.spawnPointY = y;
      gFloorState.spawnReqShopkeeper = 1;
      SpawnMonster(SPAWN_MODE_AT_SPAWN_POINT, x, y);
      gFloorState.spawnReqShopkeeper = 0;
    }
  }
}

void SpawnFloorBosses() {
  // Both flags are reset on every call, so they describe this floor only.
  gFloorState.eventBossPlaced = 0;
  gFloorState.bossFloorActive = 0;
  if (gHeroState.area == 1 && gHeroState.floor == 12 && gFloorState.floorEventState == 0) {
    gFloorState.bossFloorActive = 1;
    SpawnBoss(1, SPAWN_MODE_ROOM, 0, 0);
  }
  if (gHeroState.area == 2 && gHeroState.floor == 30) SpawnBoss(6, SPAWN_MODE_ROOM, 0, 0);
  // Floor 99 of dungeon 7 is guarded as dungeon 3's is (its notice names the
  // same guardian): its fall is the one way on from there.
  if ((gHeroState.area == 3 || gHeroState.area == 7) && gHeroState.floor == 99) SpawnBoss(7, SPAWN_MODE_ROOM, 0, 0);
  if (gHeroState.area == 5 && gHeroState.floor == 50) SpawnBoss(13, SPAWN_MODE_ROOM, 0, 0);
  if (gHeroState.area == 5 && gHeroState.floor == 20) {
    SpawnBoss(14, SPAWN_MODE_ROOM, 0, 0);
    SpawnBoss(12, SPAWN_MODE_ROOM, 0, 0);
  }
  if (gHeroState.area == 6 && gHeroState.floor == 1) {
    gFloorState.spawnReqGuardian = 1;
    SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
    gFloorState.spawnReqGuardian = 0;
  }
  if (gHeroState.area == 6 && gHeroState.floor == 30)
    for (int i = 0; i < 10; ++i) SpawnBoss(15, SPAWN_MODE_ROOM, 0, 0);

  // Independent of the floor checks above, so a floor can receive its own boss and an event's
  // boss.
  switch (gFloorState.floorEventState) {
    case 1:
      SpawnBoss(3, SPAWN_MODE_ROOM, 0, 0);
      gFloorState.eventBossPlaced = 1;
      break;
    case 2: SpawnBoss(2, SPAWN_MODE_ROOM, 0, 0); break;
    case 3: SpawnBoss(4, SPAWN_MODE_ROOM, 0, 0); break;
    case 4: SpawnBoss(5, SPAWN_MODE_ROOM, 0, 0); break;
    case 6: SpawnBoss(9, SPAWN_MODE_ROOM, 0, 0); break;
    case 7: SpawnBoss(10, SPAWN_MODE_ROOM, 0, 0); break;
    case 9: SpawnBoss(12, SPAWN_MODE_AT_CELL, 18, 16); break;
    default: break;
  }
}

void HatchMonsterFromItem(int32_t index) {
  if (index < 1 || index >= kMaxFloorItems) return;
  ItemRecord& item = gFloorState.floorItems[index];
  if (item.special != 1) return;
  if (item.x < 0 || item.x >= kGridW || item.y < 0 || item.y >= kGridH) return;
  const bool late = gHeroState.floor >= 19;
  gFloorState.spawnReqHatch = late ? 2 : 1;
  SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, item.x, item.y);
  gFloorState.spawnReqHatch = 0;
  // On a failed spawn the item stays on the floor untouched.
  if (gFloorState.spawnSucceeded == 0) return;

  // Must happen before the record is zeroed, as it still needs the item's position. The cell is
  // cleared only if it refers to this item and not to another one.
  if (gFloorState.floorItemGrid[GridIndex(item.x, item.y)] == index)
    gFloorState.floorItemGrid[GridIndex(item.x, item.y)] = 0;
  std::memset(&item, 0, sizeof item);

  MonsterRecord& m = gFloorState.monsters[gFloorState.currentMonster];
  m.attacking = 1;
  static constexpr int kEarlyFrames[6] = {2, 1, 2, 2, 1, 4};
  if (late) {
    for (int f = 1; f <= 8; ++f) {
      gRenderState.monsterAnimFrame = f;
      PresentFrame();
    }
  } else {
    for (int f : kEarlyFrames) {
      gRenderState.monsterAnimFrame = f;
      PresentFrame();
    }
  }
  m.attacking = 0;
}
