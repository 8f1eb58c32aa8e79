// Every dungeon entered from the hub and walked down by its stairs to its
// last floor, over several seed offsets: each floor keeps the invariants of
// the builder (every room and corridor cell reachable from the hero), the
// monster table, the items and traps, and the arrival.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogues/monster_kinds.h"
#include "floors/entry_fixture.h"
#include "floors/floor_entry.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/monster_fixture.h"
#include "floors/stairs.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "stage/menus_state.h"

namespace {

// The sweep over a seed offset: the floors' invariants hold for every kind
// of floor the draws bring (ordinary room grids, special floors, the maze
// without any room).
class FloorEntrySweep : public EntryTest, public ::testing::WithParamInterface<unsigned> {};

std::string Where() {
  return "D" + std::to_string(gHeroState.area) + " F" + std::to_string(gHeroState.floor) + " event " + std::to_string(gFloorState.floorEventState);
}

// A companion on a free neighbour of the hero (so that it follows him).
bool PutCompanionBesideHero(int kind) {
  static const int dx[8] = {0, -1, 1, 0, -1, 1, -1, 1}, dy[8] = {-1, 0, 0, 1, -1, -1, 1, 1};
  for (int d = 0; d < 8; ++d) {
    const int x = gHeroState.heroX + dx[d], y = gHeroState.heroY + dy[d];
    const int i = GridIndex(x, y);
    const int t = gFloorState.tileMap[i];
    if (t == kTileWall || t == kTileWater || gFloorState.monsterGrid[i] != 0) continue;
    const int slot = gFloorState.monsterCount + 1;
    MonsterRecord& m = gFloorState.monsters[slot];
    m = MonsterRecord{};
    m.kind = static_cast<int16_t>(kind);
    m.x = static_cast<int8_t>(x);
    m.y = static_cast<int8_t>(y);
    m.hp = 12;
    m.level = 3;
    m.flags = MONSTER_FLAG_COMPANION;
    m.room = static_cast<uint8_t>(t);
    gFloorState.monsterGrid[i] = slot;
    gFloorState.monsterCount = slot;
    return true;
  }
  return false;
}

int CountKind(int kind) {
  int n = 0;
  for (int s = 1; s <= gFloorState.monsterCount; ++s) n += gFloorState.monsters[s].kind == kind;
  return n;
}

::testing::AssertionResult FloorIsSound() {
  auto fail = [](const std::string& what) {
    return ::testing::AssertionFailure() << Where() << ": " << what << "\n" << DumpFloor();
  };
  std::string why = CheckFloorReachable();
  if (!why.empty()) return fail(why);
  why = CheckMonsterTable();
  if (!why.empty()) return fail(why);
  why = CheckItemAndTrapGrids();
  if (!why.empty()) return fail(why);
  why = CheckArrival();
  if (!why.empty()) return fail(why);
  if (gHeroState.hasCarriedMonster != 0 || gHeroState.followerCount != 0) return fail("arrival state left behind");
  if (gFloorState.floorItemCount < 4 || gFloorState.floorItemCount > 200) return fail("floor item count " + std::to_string(gFloorState.floorItemCount));
  return ::testing::AssertionSuccess();
}

TEST_P(FloorEntrySweep, EveryDungeonFromItsEntryToItsLastFloor) {
  // Dungeon 4 has no last floor: it is walked 40 floors deep.
  const int kDeepest[8] = {0, 12, 30, 99, 40, 50, 30, 99};
  int followed = 0, carried = 0;
  for (int area = 1; area <= 7; ++area) {
    SCOPED_TRACE("dungeon " + std::to_string(area));
    KitSeedRand(GetParam() + area);
    gItemState.inventoryCount = 0;
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    EnterDungeonNumber(area);
    ASSERT_EQ(gHeroState.area, area);
    ASSERT_EQ(gHeroState.floor, 1);
    ASSERT_TRUE(FloorIsSound());
    for (int floor = 2; floor <= kDeepest[area]; ++floor) {
      // Dungeon 1's last floor in each of its variants over the dungeons.
      if (area == 1 && floor == 12) gFloorState.floor12Variant = 2;
      const bool bringCompanion = floor % 3 == 0 && PutCompanionBesideHero(105);
      if (floor % 4 == 0) {
        gHeroState.carriedMonster = MonsterRecord{};
        gHeroState.carriedMonster.kind = 20;
        gHeroState.carriedMonster.hp = 7;
        gHeroState.carriedMonster.facing = 2;
        gHeroState.hasCarriedMonster = 1;
      }
      const bool carries = gHeroState.hasCarriedMonster != 0;
      const int before105 = bringCompanion ? 1 : 0;
      // Nothing may hold the stairs back: undead past the gatekeeper, the
      // ability DISC that walks past the reversed stairs.
      gHeroState.heroUndead = 1;
      gItemState.equippedAbilityKind = 100;
      gHeroState.heldBy = 0;
      gMenuState.stairsPromptOpen = 1;
      gFloorState.stairsChoice = 1;
      ScriptKeys({{}, {kKeyZ}});
      if (area == 5 && floor == 20) KitHeadlessSetFrameSource(ReadOnAndRefuse);
      TakeStairs();
      KitHeadlessSetFrameSource(nullptr);
      ASSERT_EQ(gHeroState.floor, floor) << Where();
      ASSERT_EQ(gMenuState.stairsPromptOpen, 0);
      ASSERT_TRUE(FloorIsSound());
      if (before105 > 0) {
        EXPECT_GE(CountKind(105), 1) << Where();
        followed += CountKind(105) >= 1;
      }
      if (carries) carried += CountKind(20) >= 1;
    }
  }
  // The arrival paths were taken along the way.
  EXPECT_GT(followed, 20);
  EXPECT_GT(carried, 20);
}

INSTANTIATE_TEST_SUITE_P(SeedOffsets, FloorEntrySweep, ::testing::Values(100u, 300u, 400u));

}  // namespace
