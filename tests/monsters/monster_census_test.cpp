// The census of kinds: the decision phase reads the cat and the copy doll
// from it in slot order, and every path that changes a monster's kind keeps
// it in step with the table.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "monsters/monster_turn.h"
#include "monsters/monsters_state.h"
#include "monsters/scene_monsters.h"
#include "support/world_checks.h"
#include "turn_fixture.h"

namespace {

using CensusTest = MonsterTurnTest;

// A monster with a cat beside it strikes the cat, unless a copy doll sits in
// an earlier slot than the cat: the doll then ends the search and holds every
// monster back from the hero and from the cat alike.
TEST_F(CensusTest, ACatBesideCountsOnlyWhenNoCopyDollComesBeforeItInSlotOrder) {
  struct Case {
    const char* what;
    bool dollFirst;   // the doll's slot before the cat's
    bool withDoll;
    int catX;         // the monster stands on (14, 15)
    int deciderKind;
    bool strikesCat;
  } cases[] = {
      {"a cat beside, no doll", false, false, 15, 2, true},
      {"a cat beside, the doll after it", false, true, 15, 2, true},
      {"a cat beside, the doll before it", true, true, 15, 2, false},
      {"a cat two cells away", false, false, 16, 2, false},
      {"a cat beside a cat", false, false, 15, kMonsterCat, false},
  };
  for (const Case& c : cases) {
    SetUp();
    FillRoom(10, 10, 30, 20, 1);
    PutHeroAt(28, 19);
    const int decider = PlaceMonster(c.deciderKind, 14, 15);
    gFloorState.monsters[decider].flags = 0;
    int doll = 0;
    if (c.withDoll && c.dollFirst) doll = PlaceMonster(kMonsterCopyDoll, 22, 12);
    const int cat = PlaceMonster(kMonsterCat, c.catX, 15);
    if (c.withDoll && !c.dollFirst) doll = PlaceMonster(kMonsterCopyDoll, 22, 12);
    gFloorState.monsters[cat].stunTurns = 9;
    if (doll != 0) gFloorState.monsters[doll].stunTurns = 9;
    // The phase counts the census afresh: the table written by hand is read right.
    std::memset(&gFloorState.monsterCensus, 0, sizeof gFloorState.monsterCensus);
    DecideMonsterTurns();
    const MonsterRecord& m = gFloorState.monsters[decider];
    EXPECT_EQ(m.turnAction == 1 && m.meleeTarget == cat, c.strikesCat) << c.what;
    // The last slot decided (the cat or the doll) finds the doll.
    EXPECT_EQ(gMonsterState.copyDollOnFloor, c.withDoll ? 1 : 0) << c.what;
    EXPECT_EQ(CheckMonsterCensus(), "") << c.what;
  }
}

// Every path that writes a kind or a whole record of the table leaves the
// census in step; each case checks the kind really changed.
TEST_F(CensusTest, EveryPathThatChangesAKindKeepsTheCensusInStep) {
  struct Case {
    const char* what;
    std::function<void(int cat, int doll)> change;
    std::function<bool(int cat, int doll)> changed;
  } cases[] = {
      {"emptied", [](int cat, int) { EmptyMonsterRecord(gFloorState.monsters[cat]); },
       [](int cat, int) { return gFloorState.monsters[cat].kind == 0; }},
      {"a spawn over a slot", [](int cat, int) {
         gFloorState.monsterGrid[GridIndex(14, 15)] = 0;
         FillNewMonsterRecord({.slot = cat, .kind = kMonsterCopyDoll, .x = 18, .y = 16, .hp = 5});
       },
       [](int cat, int) { return gFloorState.monsters[cat].kind == kMonsterCopyDoll; }},
      {"a spawn taken back", [](int, int doll) { RemoveSpawnedMonster(doll); },
       [](int, int doll) { return gFloorState.monsters[doll].kind == 0; }},
      {"turned by an effect (119 into 147)",
       [](int cat, int) {
         SetMonsterKind(gFloorState.monsters[cat], 119);
         TransformMonsterByEffect(cat);
       },
       [](int cat, int) { return gFloorState.monsters[cat].kind == 147; }},
      {"turned by an effect (135 into 119)",
       [](int cat, int) {
         SetMonsterKind(gFloorState.monsters[cat], 135);
         TransformMonsterByEffect(cat);
       },
       [](int cat, int) { return gFloorState.monsters[cat].kind == 119; }},
      {"a scene's actor", [](int, int) { AppendSceneMonster(kMonsterCat, 20, 12, 2, 5, 0, 0); },
       [](int, int doll) { return gFloorState.monsters[doll + 1].kind == kMonsterCat; }},
      {"the floor cleared", [](int, int) { ClearFloorState(); },
       [](int cat, int doll) { return gFloorState.monsters[cat].kind == 0 && gFloorState.monsters[doll].kind == 0; }},
  };
  for (const Case& c : cases) {
    SetUp();
    FillRoom(10, 10, 30, 20, 1);
    PutHeroAt(25, 18);
    const int cat = PlaceMonster(kMonsterCat, 14, 15);
    const int doll = PlaceMonster(kMonsterCopyDoll, 16, 15);
    ASSERT_EQ(CheckMonsterCensus(), "") << c.what;
    c.change(cat, doll);
    EXPECT_TRUE(c.changed(cat, doll)) << c.what;
    EXPECT_EQ(CheckMonsterCensus(), "") << c.what;
  }
}

// The check itself: a kind written past the census is reported.
TEST_F(CensusTest, AKindWrittenPastTheCensusIsReported) {
  const int slot = PlaceMonster(2, 14, 15);
  EXPECT_EQ(CheckMonsterCensus(), "");
  gFloorState.monsters[slot].kind = kMonsterCopyDoll;
  EXPECT_NE(CheckMonsterCensus(), "");
  NoteMonsterKind(slot);
  EXPECT_EQ(CheckMonsterCensus(), "");
  gFloorState.monsters[slot] = MonsterRecord{};
  EXPECT_NE(CheckMonsterCensus(), "");
  RecountMonsterCensus();
  EXPECT_EQ(CheckMonsterCensus(), "");
}

}  // namespace
