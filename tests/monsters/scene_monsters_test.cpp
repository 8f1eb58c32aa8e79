// Monsters appended by scenes and catches: the record written, and the
// refusal that keeps the panels' scratch record 299 untouched.
#include <gtest/gtest.h>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "monsters/scene_monsters.h"
#include "support/fight_world.h"

namespace {

using fight_test::Arena;

class SceneMonsters : public Arena {};

TEST_F(SceneMonsters, AnAppendedMonsterTakesTheNextSlotAndItsCell) {
  gFloorState.monsterCount = 296;
  gFloorState.tileMap[GridIndex(7, 9)] = 4;
  gFloorState.monsters[297].stunTurns = 9;  // left over from an earlier monster
  EXPECT_EQ(AppendSceneMonster(123, 7, 9, 2, 60, 0x4008, 5), 297);
  const MonsterRecord& m = gFloorState.monsters[297];
  EXPECT_EQ(m.kind, 123);
  EXPECT_EQ(m.x, 7);
  EXPECT_EQ(m.y, 9);
  EXPECT_EQ(m.facing, 2);
  EXPECT_EQ(m.hp, 60);
  EXPECT_EQ(m.flags, 0x4008u);
  EXPECT_EQ(m.walkPhase, 5);
  EXPECT_EQ(m.room, 4);
  EXPECT_EQ(m.stunTurns, 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(7, 9)], 297);
  EXPECT_EQ(gFloorState.monsterCount, 297);
  // Slot 298 is the last one a scene may take.
  EXPECT_EQ(AppendSceneMonster(123, 8, 9, 2, 60, 0, 0), 298);
}

TEST_F(SceneMonsters, AFullTableABadKindOrAnOffGridCellIsRefused) {
  struct Case {
    int count, kind, x, y;
  } cases[] = {{298, 123, 7, 9}, {299, 123, 7, 9}, {10, 0, 7, 9}, {10, 250, 7, 9}, {10, 123, -1, 9}, {10, 123, 7, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count * 1000 + c.kind);
    ClearFloorState();
    gFloorState.monsterCount = c.count;
    gFloorState.monsters[299].kind = 49;
    EXPECT_EQ(AppendSceneMonster(c.kind, c.x, c.y, 2, 60, 0, 0), 0);
    EXPECT_EQ(gFloorState.monsterCount, c.count);
    EXPECT_EQ(gFloorState.monsters[299].kind, 49);
    EXPECT_EQ(gFloorState.monsters[c.count < 299 ? c.count + 1 : 299].hp, 0);
    EXPECT_EQ(MonsterSlotAt(7, 9), 0);
  }
}

}  // namespace
