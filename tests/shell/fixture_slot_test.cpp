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
    gSaveSlot = 1;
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
      {"floor", gFloor, 4},
      {"deepest floor", gRunDeepestFloor, 4},
      {"area", gArea, 1},
      {"hero hp", gHeroHp, 11},
      {"hero max hp", gHeroMaxHp, 21},
      {"hero level", gHeroLevel, 2},
      {"hero exp", gHeroExp, 15},
      {"hero fullness", gHeroFullness, 74},
      {"hero x", gHeroX, 14},
      {"hero y", gHeroY, 20},
      {"gold", gGold, 0},
      {"run turns", gRunTurns, 264},
      {"floor turns", gFloorTurns, 22},
      {"kills this run", gKillsThisRun, 5},
      {"deaths", gDeathCount, 5},
      {"bag count", gInventoryCount, 4},
      {"first bag item", gInventory[1].kind, 602},
      {"last bag item", gInventory[4].kind, 577},
      {"floor items", gFloorItemCount, 5},
      {"monsters", gMonsterCount, 6},
      {"first monster", gMonsters[1].kind, 93},
      {"first monster hp", gMonsters[1].hp, 7},
      {"traps", gTrapCount, 3},
      {"tile under the hero", TileAt(gHeroX, gHeroY), 5},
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
