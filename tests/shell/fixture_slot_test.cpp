// A slot the game wrote in play (dungeon 1, floor 4, after a seeded soak:
// tests/shell/fixtures/slot_dungeon1_floor4.tar.gz, unpacked into the build
// folder): it loads with the values it was written with, and saving it again
// gives the same bytes. It guards the slot's layout against changes to how the
// game holds its state.
#include <gtest/gtest.h>

#include <string>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "run/run_state.h"
#include "shell/save_slot.h"
#include "support/shell_fixture.h"

namespace {

class FixtureSlotTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    slot_ = ReadFile(std::string(GARNEO_SLOT_FIXTURE) + "/01.dat");
    names_ = ReadFile(std::string(GARNEO_SLOT_FIXTURE) + "/01n.dat");
    ASSERT_EQ(slot_.size(), kSaveFileBytes);
    ASSERT_EQ(names_.size(), kNamesFileBytes);
    WriteFile("01.dat", slot_);
    WriteFile("01n.dat", names_);
    gRunState.saveSlot = 1;
  }
  std::string slot_;
  std::string names_;
};

TEST_F(FixtureSlotTest, LoadsWithTheValuesItWasWrittenWith) {
  ASSERT_TRUE(LoadGameSlot());
  struct Value {
    const char* name;
    long long got;
    long long want;
  } values[] = {
      {"floor", gHeroState.floor, 4},
      {"deepest floor", gFloorState.runDeepestFloor, 4},
      {"area", gHeroState.area, 1},
      {"hero hp", gHeroState.heroHp, 11},
      {"hero max hp", gHeroState.heroMaxHp, 21},
      {"hero level", gHeroState.heroLevel, 2},
      {"hero exp", gHeroState.heroExp, 15},
      {"hero fullness", gHeroState.heroFullness, 74},
      {"hero x", gHeroState.heroX, 14},
      {"hero y", gHeroState.heroY, 20},
      {"gold", gItemState.gold, 0},
      {"run turns", gHeroState.runTurns, 264},
      {"floor turns", gHeroState.floorTurns, 22},
      {"kills this run", gHeroState.killsThisRun, 5},
      {"deaths", gHeroState.deathCount, 5},
      {"bag count", gItemState.inventoryCount, 4},
      {"first bag item", gItemState.inventory[1].kind, 602},
      {"last bag item", gItemState.inventory[4].kind, 577},
      {"floor items", gFloorState.floorItemCount, 5},
      {"monsters", gFloorState.monsterCount, 6},
      {"first monster", gFloorState.monsters[1].kind, 93},
      {"first monster hp", gFloorState.monsters[1].hp, 7},
      {"traps", gFloorState.trapCount, 3},
      {"tile under the hero", TileAt(gHeroState.heroX, gHeroState.heroY), 5},
  };
  for (const Value& v : values) EXPECT_EQ(v.got, v.want) << v.name;
}

TEST_F(FixtureSlotTest, SavingItAgainWritesTheSameBytes) {
  ASSERT_TRUE(LoadGameSlot());
  SaveGameSlot();
  EXPECT_TRUE(ReadFile("01.dat") == slot_);
  EXPECT_TRUE(ReadFile("01n.dat") == names_);
}

}  // namespace
