// Random floors of every dungeon's floor bands, populated as the floor entry
// does and then spawned into over many turns: the monster table and the
// grid must always agree, and every monster must stand where it may.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "floors/floor_builder.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_fixture.h"
#include "floors/monster_kind_tables.h"
#include "floors/monster_population.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "kit/kit.h"

namespace {

// The bands add up to 340 floors, counting the one past each dungeon's last, so two seeds each
// give 680 sweeps.
constexpr int kSeedsPerFloor = 2;

// Reads the area, floor and event from the globals, so it describes the right floor only once
// SweepOneFloor has set them.
std::string Where(unsigned seed) {
  return "seed " + std::to_string(seed) + " D" + std::to_string(gHeroState.area) + " F" + std::to_string(gHeroState.floor) + " event " +
         std::to_string(gFloorState.floorEventState);
}

// Puts the hero on a random plain-room cell (as the floor entry would).
void PlaceSweepHero() {
  // Gives up silently after 5000 misses; the heroCellMark assertion in SweepOneFloor guards
  // against a floor without a placed hero.
  for (int i = 0; i < 5000; ++i) {
    const int x = GetRand(55), y = GetRand(36);
    const uint8_t t = gFloorState.tileMap[GridIndex(x, y)];
    // The range test on t must come first, because t then indexes roomCellKind.
    if (t >= 1 && t <= 12 && gFloorState.roomCellKind[t] == 1 && gFloorState.roomMarks[GridIndex(x, y)] == 0) {
      PutHero(x, y);
      return;
    }
  }
}

// The bounds are exclusive: a hero at (20, 10) gives x 13 to 27 and y 3 to 17, seven cells each
// way. With heroX at 3, lowX clamps to 0, so column 0 counts as outside.
bool InHeroBox(int x, int y) {
  const int lowX = std::max(gHeroState.heroX - 8, 0), highX = std::min(gHeroState.heroX + 8, 56);
  const int lowY = std::max(gHeroState.heroY - 8, 0), highY = std::min(gHeroState.heroY + 8, 37);
  return lowX < x && x < highX && lowY < y && y < highY;
}

// Fields every freshly made monster must have.
std::string CheckFreshMonsters(int from) {
  // Slots count from 1 and monsterCount is itself a valid slot, hence the inclusive end.
  for (int s = from; s <= gFloorState.monsterCount; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind == 0) continue;
    const std::string who = "slot " + std::to_string(s) + " kind " + std::to_string(m.kind);
    // The range is tested before kind indexes the catalogue.
    if (m.kind < 1 || m.kind > kLastFilledMonsterKind || gCatalogueState.monsterKinds[m.kind].maxHp <= 0)
      return who + ": not a catalogue kind";
    if (m.hp < 1) return who + ": no HP";
    if (m.room != gFloorState.tileMap[GridIndex(m.x, m.y)]) return who + ": room differs from its cell";
    if (m.facing < 1 || m.facing > 9 || m.facing == 5) return who + ": facing " + std::to_string(m.facing);
    if (m.sleep != 0 && m.sleep != 99) return who + ": sleep " + std::to_string(m.sleep);
    // Holds only because nothing in this sweep moves a monster after it is made.
    if (m.homeX != m.x || m.homeY != m.y) return who + ": home is not its cell";
  }
  return "";
}

void SweepOneFloor(int area, int floor, int eventState, unsigned seed) {
  ResetMonsterWorld();
  KitSeedRand(seed);
  gHeroState.area = area;
  gHeroState.floor = floor;
  gFloorState.floorEventState = eventState;
  BuildRandomFloorAsEntry();
  // Remainders 0 and 1 stay dry, 2 to 5 go to the overlay: seed 7 adds no river, seed 8 passes 2.
  // It runs before the hero is placed, so his cell is chosen from the final terrain.
  const int water = static_cast<int>(seed % 6);
  if (water >= 2) ApplyRiverOverlay(water);
  PlaceSweepHero();
  ASSERT_EQ(gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)], 1) << Where(seed);

  int marks = 0;
  for (int i = 0; i < kGridCells; ++i) marks += gFloorState.shopkeeperSpawnMarks[i] == 1 ? 1 : 0;
  SpawnAtMarkedCells();
  int keepers = 0;
  for (int s = 1; s <= gFloorState.monsterCount; ++s) keepers += gFloorState.monsters[s].kind == 33 ? 1 : 0;
  EXPECT_EQ(keepers, marks) << Where(seed);

  SpawnFloorBosses();
  // Floors without a monster house skip this step.
  if (gFloorState.monsterHouseKind >= 1 && gFloorState.monsterHouseCell >= 1) {
    gFloorState.monsterHouseSpawn = 1;
    const int before = gFloorState.monsterCount;
    for (int i = 0; i < 20; ++i) SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
    gFloorState.monsterHouseSpawn = 0;
    // New monsters are taken to sit above the old count. Fewer than 20 may appear; only those that
    // did are checked.
    for (int s = before + 1; s <= gFloorState.monsterCount; ++s) {
      EXPECT_EQ(gFloorState.monsters[s].room, gFloorState.monsterHouseCell) << Where(seed);
      EXPECT_EQ(gFloorState.monsters[s].sleep, 99) << Where(seed);
    }
  }
  PopulateFloor();
  ASSERT_EQ(CheckMonsterTable(), "") << Where(seed) << "\n" << FloorReport(seed);
  ASSERT_EQ(CheckFreshMonsters(1), "") << Where(seed);

  // Play: the world turn's spawns, summons beside the hero, emergences.
  for (int turn = 0; turn < 40; ++turn) {
    const int before = gFloorState.monsterCount;
    SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
    // A spawn may add nothing, and then there is no new slot to look at.
    if (gFloorState.monsterCount > before) {
      const MonsterRecord& m = gFloorState.monsters[before + 1];
      EXPECT_FALSE(InHeroBox(m.x, m.y)) << Where(seed) << " mode-0 monster at (" << int(m.x) << ", " << int(m.y)
                                        << "), hero at (" << int(gHeroState.heroX) << ", " << int(gHeroState.heroY) << ")";
    }
    // Turns 0, 8, 16, 24 and 32 summon beside the hero; turns 4, 12, 20, 28 and 36 use a drawn
    // cell.
    if (turn % 8 == 0) SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
    if (turn % 8 == 4) SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, GetRand(63), GetRand(49));
    // Starting from before + 1 covers every slot added this turn, whichever spawn mode filled it.
    ASSERT_EQ(CheckFreshMonsters(before + 1), "") << Where(seed);
  }
  ASSERT_EQ(CheckMonsterTable(), "") << Where(seed) << "\n" << FloorReport(seed);
}

TEST(MonsterSweep, EveryDungeonsFloorBands) {
  // Indexed by area, which starts at 1, so entry 0 is filler.
  const int lastFloor[8] = {0, 13, 30, 99, 12, 50, 30, 99};
  unsigned seed = 1;
  for (int area = 1; area <= 7; ++area) {
    // Runs one floor past the last: dungeon 1 covers floors 1 to 14.
    for (int floor = 1; floor <= lastFloor[area] + 1; ++floor) {
      for (int i = 0; i < kSeedsPerFloor; ++i, ++seed) {
        // Most floors plain; some carry an event (state 8 lets monsters
        // into the corridors).
        const int eventState = seed % 17 == 0 ? 8 : seed % 23 == 0 ? static_cast<int>(1 + seed % 7) : 0;
        // Seed 34 gets state 8 and seed 23 gets 1 + 23 % 7 = 3; seed 391 divides by both 17 and 23
        // and gets 8, as 17 is tested first.
        SweepOneFloor(area, floor, eventState, seed);
        // A failed ASSERT leaves only SweepOneFloor, so the loop has to stop here itself.
        if (HasFatalFailure()) return;
      }
    }
  }
}

}  // namespace
