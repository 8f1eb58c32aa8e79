// Levels of companions and hunters, the kept experience, growth by stage and
// facing, the host's hidden man, the copy doll and the random teleport.
// Every draw is scripted and the script must be used up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/effect_rows_first.h"
#include "monsters/monster_levels.h"
#include "monsters/monster_lines.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "monsters/ability_world.h"

namespace {

using namespace ability_test;

// The four experience stores, the growth marker and the hidden man's facing are global, so a value
// left by one test could decide the next. They are zeroed after the arena's own set-up, which
// gives these zeros the last word. Tests that loop over rows call ResetWorld() themselves where
// needed, because SetUp() runs once per test.
class Levels : public AbilityArena {
 protected:
  void SetUp() override {
    AbilityArena::SetUp();
    gMonsterState.allyExpA = gMonsterState.allyExpB = gMonsterState.allyExpC = gMonsterState.allyExpD = 0;
    gHeroState.growthOverride = 0;
    gFloorState.spawnReqHeirFacing = 0;
  }
};

// Each level adds a tenth of the kind's maxHp to a base of ten tenths: level 3 gives 13/10 of it
// and level 10 twice. The product is taken before the division, so only the end result is cut to a
// whole number. The cap of 999 is not applied here.
int LevelHp(int level, int kind) { return (level + 10) * gCatalogueState.monsterKinds[kind].maxHp / 10; }

// ---- Companion levels -----------------------------------------------------

struct AllyRow {
  const char* what;
  int kind;
  int level;
  int32_t exp;
  int levelAfter;  // the same level: no level-up
  int32_t expAfter;
  // Points at the one store this kind writes. The test fills all four with -1 first, a value no
  // row expects, so a match proves that this check wrote it, also in the rows that gain no level.
  int32_t* store;
};

TEST_F(Levels, CompanionLevelsOnePerCheck) {
  // Level 0 passes straight to 2 at 50, since levels 0 and 1 share that threshold, while 5000 at
  // level 2 still gives just level 3. The top level gains nothing more, but its experience is cut
  // from 2000000 to 999999 in the record and in the store.
  const std::vector<AllyRow> rows = {
      {"level 0 at exactly 50 reaches 2", 36, 0, 50, 2, 50, &gMonsterState.allyExpA},
      {"level 1 at 49 stays", 36, 1, 49, 1, 49, &gMonsterState.allyExpA},
      {"one level per check even far past", 105, 2, 5000, 3, 5000, &gMonsterState.allyExpB},
      {"the grown form keeps the young form's store", 107, 9, 40000, 10, 40000, &gMonsterState.allyExpC},
      {"level 10 is the top; experience capped", 108, 10, 2000000, 10, 999999, &gMonsterState.allyExpD},
  };
  for (const AllyRow& r : rows) {
    SCOPED_TRACE(r.what);
    ResetWorld();
    gMonsterState.allyExpA = gMonsterState.allyExpB = gMonsterState.allyExpC = gMonsterState.allyExpD = -1;
    const int slot = PutMonster(r.kind, 16, 15);
    gFloorState.monsters[slot].level = r.level;
    gFloorState.monsters[slot].exp = r.exp;
    // One hit point makes the refill visible: a gained level must raise it to the full amount for
    // the new level, and a check without one must leave it at 1.
    gFloorState.monsters[slot].hp = 1;
    gFloorState.currentMonster = slot;
    KitScriptRand({});
    CheckAllyLevelUp();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFloorState.monsters[slot].level, r.levelAfter);
    EXPECT_EQ(gFloorState.monsters[slot].exp, r.expAfter);
    EXPECT_EQ(*r.store, r.expAfter);
    const bool rose = r.levelAfter != r.level;
    EXPECT_EQ(gFloorState.monsters[slot].hp, rose ? LevelHp(r.levelAfter, r.kind) : 1);
    EXPECT_EQ(Logged("レベルが上がった！"), rose);
  }
}

TEST_F(Levels, CompanionHpStopsAt999) {
  // Twice 600 at level 10 would be 1200, so the cap of 999 must cut in.
  gCatalogueState.monsterKinds[108].maxHp = 600;
  const int slot = PutMonster(108, 16, 15);
  gFloorState.monsters[slot].level = 9;
  gFloorState.monsters[slot].exp = 40000;
  gFloorState.currentMonster = slot;
  CheckAllyLevelUp();
  EXPECT_EQ(gFloorState.monsters[slot].level, 10);
  EXPECT_EQ(gFloorState.monsters[slot].hp, 999);
}

TEST_F(Levels, ExperienceToNextLevel) {
  struct Row {
    int level;
    int32_t exp;
    int32_t needed;
  };
  // Levels 0 and 1 count towards the same 50, so 30 at level 1 leaves 20. At level 2, 300 is past
  // the 200 needed and gives 0, not -100. Level 10 holding 5 answers the full 999999, not 999994,
  // and a level above the top gives 0.
  const std::vector<Row> rows = {{0, 0, 50},      {1, 30, 20},       {2, 0, 200},    {5, 1500, 500},
                                 {9, 39999, 1},   {10, 5, 999999},   {11, 0, 0},     {2, 300, 0}};
  const int slot = PutMonster(36, 16, 15);
  for (const Row& r : rows) {
    gFloorState.monsters[slot].level = r.level;
    gFloorState.monsters[slot].exp = r.exp;
    EXPECT_EQ(GetMonsterExpToNextLevel(slot), r.needed) << "level " << r.level << " exp " << r.exp;
  }
  EXPECT_EQ(GetMonsterExpToNextLevel(0), 0);
  EXPECT_EQ(GetMonsterExpToNextLevel(kMaxMonsters), 0);
}

TEST_F(Levels, HunterTakesKind180sHpAndOnlyItKeepsItsExperience) {
  const int hunter = PutMonster(180, 16, 15);
  gFloorState.monsters[hunter].level = 0;
  gFloorState.monsters[hunter].exp = 7;
  gFloorState.currentMonster = hunter;
  CheckHunterLevelUp();
  EXPECT_EQ(gFloorState.monsters[hunter].level, 0) << "7 experience is not enough";
  // The step from 7 to 8 fixes the threshold from both sides, and level 0 again lands on 2. Kind
  // 180 writes its experience to allyExpA, the store that kind 36 also uses.
  gFloorState.monsters[hunter].exp = 8;
  CheckHunterLevelUp();
  EXPECT_EQ(gFloorState.monsters[hunter].level, 2);
  EXPECT_EQ(gFloorState.monsters[hunter].hp, LevelHp(2, 180));
  EXPECT_EQ(gMonsterState.allyExpA, 8);
  EXPECT_EQ(gHeroState.levelUpPending, 0);

  // A recruit of another kind: HP from kind 180's row; kind 36's store stays.
  gMonsterState.allyExpA = 123;
  const int recruit = PutMonster(2, 17, 15);
  gFloorState.monsters[recruit].flags |= 0x1000000;
  gFloorState.monsters[recruit].level = 2;
  // The table is read at the current level: entry 2 is enough to go from 2 to 3. The HP expected
  // below is 13/10 of kind 180's maxHp although the record is of kind 2.
  gFloorState.monsters[recruit].exp = gResourceState.expTable[2];
  gFloorState.currentMonster = recruit;
  CheckHunterLevelUp();
  EXPECT_EQ(gFloorState.monsters[recruit].level, 3);
  EXPECT_EQ(gFloorState.monsters[recruit].hp, LevelHp(3, 180));
  EXPECT_EQ(gMonsterState.allyExpA, 123);

  gFloorState.monsters[recruit].level = 99;
  gFloorState.monsters[recruit].exp = 999999;
  CheckHunterLevelUp();
  EXPECT_EQ(gFloorState.monsters[recruit].level, 99);
}

TEST_F(Levels, RestoreClimbsAllTheWay) {
  // Only the store is filled; the call must copy it into the record and climb from 0 to 10 in one
  // go, where CheckAllyLevelUp() gives one level per call.
  gMonsterState.allyExpB = 40000;
  const int slot = PutMonster(105, 16, 15);
  gFloorState.monsters[slot].level = 0;
  gFloorState.currentMonster = slot;
  RestoreAllyProgress();
  EXPECT_EQ(gFloorState.monsters[slot].level, 10);
  EXPECT_EQ(gFloorState.monsters[slot].exp, 40000);
  // This comes to three times maxHp: the doubled amount of level 10 and half of that again, so
  // LevelHp() does not fit here.
  EXPECT_EQ(gFloorState.monsters[slot].hp, 15 * gCatalogueState.monsterKinds[105].maxHp * 2 / 10);

  gMonsterState.allyExpA = 49;
  // With 49 in the store the climb ends at level 1, and the HP is the plain maxHp, without the
  // extra tenth LevelHp() would add.
  const int low = PutMonster(36, 17, 15);
  gFloorState.currentMonster = low;
  RestoreAllyProgress();
  EXPECT_EQ(gFloorState.monsters[low].level, 1);
  EXPECT_EQ(gFloorState.monsters[low].hp, gCatalogueState.monsterKinds[36].maxHp);
}

// ---- Growth ---------------------------------------------------------------

struct GrowthRow {
  const char* what;
  int stage;
  int eggFacing;
  // 0 leaves the choice to the stage's own rule, 1 makes a young form grow without a draw and 2
  // stops a form that would otherwise grow. An invalid stage is refused even with 1.
  int override;
  int area;
  std::vector<KitDraw> decision;  // the draw of the decision (young forms)
  int grownKind;                   // 0: stays dead
  const char* line;
};

TEST_F(Levels, GrowthByStageAndFacing) {
  const std::vector<GrowthRow> rows = {
      {"an egg facing down hatches", 1, 2, 0, 2, {}, 77, monsterlines::kEggHatched},
      {"an egg facing up stays dead", 1, 8, 0, 2, {}, 0, nullptr},
      {"an egg facing left stays dead", 1, 4, 0, 2, {}, 0, nullptr},
      {"the first chrysalis always grows", 2, 0, 0, 2, {}, 76, monsterlines::kGrewToStage2},
      {"the second chrysalis always grows", 3, 0, 0, 2, {}, 12, monsterlines::kGrewToStage3},
      {"a young form grows 1 in 8", 4, 0, 0, 2, {{0, 7}}, 91, monsterlines::kBecameChrysalis},
      {"a young form mostly stays dead", 4, 0, 0, 2, {{3, 7}}, 0, nullptr},
      {"the second young form", 5, 0, 0, 2, {{0, 7}}, 92, monsterlines::kBecameChrysalis},
      {"a young form in the puzzle never grows", 5, 0, 0, 99, {}, 0, nullptr},
      {"the puzzle's marker makes it grow", 4, 0, 1, 99, {}, 91, monsterlines::kBecameChrysalis},
      {"the puzzle's marker stops a chrysalis", 2, 0, 2, 99, {}, 0, nullptr},
      {"stage 0 is refused", 0, 2, 0, 2, {}, 0, nullptr},
      {"stage 6 is refused", 6, 2, 1, 2, {}, 0, nullptr},
  };
  for (const GrowthRow& r : rows) {
    SCOPED_TRACE(r.what);
    ResetWorld();
    gFloorState.roomCellKind[1] = 1;
    gHeroState.area = r.area;
    const int actor = PutMonster(2, 20, 20);
    gFloorState.currentMonster = actor;
    gHeroState.growthStage = r.stage;
    gHeroState.growthEggFacing = static_cast<uint8_t>(r.eggFacing);
    gHeroState.growthOverride = r.override;
    std::vector<KitDraw> draws = r.decision;
    // The decision is drawn before the spawn, so its draw stands first in the script. Rows that
    // stay dead get no spawn draws: the 1 in 8 rule draws 0 to 7 and grows on 0, so a 3 must end
    // the matter there.
    if (r.grownKind != 0) Add(draws, SpawnTail());
    KitScriptRand(draws);
    const int before = gFloorState.monsterCount;
    GrowMonsterStage(18, 16);
    EXPECT_TRUE(DrawsUsedUp());
    // Stage and marker are spent whatever the outcome, also for refused stages, so these checks
    // stand before the branch for forms that stay dead.
    EXPECT_EQ(gHeroState.growthStage, 0);
    EXPECT_EQ(gHeroState.growthOverride, 0);
    EXPECT_EQ(gFloorState.currentMonster, actor);
    EXPECT_EQ(gFloorState.spawnReqGrowth, 0);
    if (r.grownKind == 0) {
      EXPECT_EQ(gFloorState.monsterCount, before);
      continue;
    }
    ASSERT_EQ(gFloorState.monsterCount, before + 1);
    EXPECT_EQ(gFloorState.monsters[gFloorState.monsterCount].kind, r.grownKind);
    EXPECT_EQ(gFloorState.monsterGrid[GridIndex(18, 16)], gFloorState.monsterCount);
    EXPECT_EQ(Line(4), r.line);
  }
}

TEST_F(Levels, GrowthLineShowsWhenTheCellIsTaken) {
  // The occupied cell stops the spawn, not the message: the line still appears, no monster is
  // added and no spawn draw is made.
  PutMonster(2, 18, 16);
  gHeroState.growthStage = 2;
  KitScriptRand({});
  const int before = gFloorState.monsterCount;
  GrowMonsterStage(18, 16);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsterCount, before);
  EXPECT_EQ(Line(4), monsterlines::kGrewToStage2);
}

TEST_F(Levels, HiddenManComesOutOfTheHost) {
  const int actor = PutMonster(2, 20, 20);
  gFloorState.currentMonster = actor;
  // The request field carries the facing into the spawn and must be 0 afterwards, or a later spawn
  // could take it over.
  gFloorState.spawnReqHeirFacing = 4;
  KitScriptRand(SpawnTail());
  ReleaseMonsterFromContainer(18, 16);
  EXPECT_TRUE(DrawsUsedUp());
  const MonsterRecord& man = gFloorState.monsters[gFloorState.monsterCount];
  EXPECT_EQ(man.kind, 123);
  EXPECT_EQ(man.facing, 4);
  EXPECT_EQ(gFloorState.spawnReqHeirFacing, 0);
  EXPECT_EQ(gFloorState.currentMonster, actor);
  EXPECT_EQ(Line(3), monsterlines::kHiddenManOut);
}

TEST_F(Levels, CopyDollComesAliveWhereItBroke) {
  gHeroState.flightPrevX = 18;
  gHeroState.flightPrevY = 15;
  RecordOverlayFrames({fx::Trigger(gEffectState.monsterChangeFxStep)});
  KitScriptRand(SpawnTail());
  SpawnMonsterWithAppearAnimation();
  EXPECT_TRUE(DrawsUsedUp());
  const int doll = gFloorState.monsterGrid[GridIndex(18, 15)];
  ASSERT_NE(doll, 0);
  EXPECT_EQ(gFloorState.monsters[doll].kind, 49);
  EXPECT_NE(gFloorState.monsters[doll].flags & 0x10, 0u);
  EXPECT_EQ(gFloorState.monsters[doll].facing, 2);
  EXPECT_EQ(gFloorState.monsters[doll].blinkState, 0);
  EXPECT_EQ(gHeroState.turnLoopMonster, doll);
  // The hero stands at x 15, so the effect's column is the distance from him plus 4: 3 + 4 = 7.
  EXPECT_EQ(gHeroState.hitFxX, 18 - 15 + 4);
  std::vector<int> steps;
  for (int v = 1; v <= 25; ++v) steps.push_back(v);
  std::vector<OverlayFrame> expected = Frames(0, {0, 0});
  for (const OverlayFrame& f : Frames(1, steps)) expected.push_back(f);
  for (const OverlayFrame& f : Frames(0, std::vector<int>(10, 0))) expected.push_back(f);
  EXPECT_EQ(RecordedFrames(), expected);
}

// ---- Teleport ---------------------------------------------------------------

TEST_F(Levels, TeleportLandsOnAValidCellAndWakes) {
  const int slot = PutMonster(2, 16, 15);
  MonsterRecord& m = gFloorState.monsters[slot];
  m.sleep = 99;
  m.stunTurns = 5;
  m.exp = 30;
  m.turnAction = 1;
  gHeroState.heldBy = slot;
  PutMonster(2, 22, 12);
  gFloorState.tileMap[GridIndex(21, 12)] = kTileWater;
  gHeroState.targetMonster = slot;
  // A wall, water, the hero's cell and a monster's cell are passed over.
  KitScriptRand({{0, 55}, {0, 36}, {21, 55}, {12, 36}, {15, 55}, {15, 36}, {22, 55}, {12, 36}, {23, 55}, {12, 36}});
  // Draws come in pairs, x from 0 to 55 and then y from 0 to 36: (0, 0) is wall, (21, 12) water,
  // (15, 15) the hero, (22, 12) the other monster, and (23, 12) is accepted.
  TeleportMonsterRandomly();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(m.x, 23);
  EXPECT_EQ(m.y, 12);
  EXPECT_EQ(m.room, 1);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(16, 15)], 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(23, 12)], slot);
  EXPECT_EQ(m.sleep, 0);
  EXPECT_EQ(m.stunTurns, 0);
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(m.exp, 0);
  EXPECT_EQ(m.turnAction, 0);
  EXPECT_EQ(m.blinkState, 0);
  EXPECT_EQ(FramesPresented(), 10 + 5);
  EXPECT_TRUE(Played(216));
}

TEST_F(Levels, TeleportGivesUpAfter500Draws) {
  const int slot = PutMonster(2, 16, 15);
  gFloorState.monsters[slot].exp = 30;
  gHeroState.targetMonster = slot;
  std::vector<KitDraw> walls;
  // A draw here means a whole cell: 500 times (0, 0), which is 1000 numbers. After the last one
  // the monster is where it was and keeps its 30 experience, though a teleport that succeeds sets
  // it to 0.
  for (int i = 0; i < 500; ++i) Add(walls, {{0, 55}, {0, 36}});
  KitScriptRand(walls);
  TeleportMonsterRandomly();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[slot].x, 16);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(16, 15)], slot);
  EXPECT_EQ(gFloorState.monsters[slot].exp, 30);
}

TEST_F(Levels, TeleportRefusesEmptyOrDeadSlots) {
  const int dead = PutMonster(2, 16, 15);
  gFloorState.monsters[dead].hp = 0;
  // No monster, one without HP, a slot that was not filled, kMaxMonsters itself and a negative
  // number: each must be turned away before a draw or a frame.
  for (int slot : {0, dead, dead + 1, kMaxMonsters, -3}) {
    gHeroState.targetMonster = slot;
    KitScriptRand({});
    TeleportMonsterRandomly();
    EXPECT_TRUE(DrawsUsedUp()) << slot;
    EXPECT_EQ(FramesPresented(), 0) << slot;
  }
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(16, 15)], dead);
}

}  // namespace
