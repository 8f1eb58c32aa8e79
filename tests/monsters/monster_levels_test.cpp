// Levels of companions and hunters, the kept experience, growth by stage and
// facing, the host's hidden man, the copy doll and the random teleport.
// Every draw is scripted and the script must be used up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/effect_rows_first.h"
#include "monsters/monster_levels.h"
#include "monsters/monster_lines.h"
#include "resources/resources.h"
#include "monsters/ability_world.h"

namespace {

using namespace ability_test;

class Levels : public AbilityArena {
 protected:
  void SetUp() override {
    AbilityArena::SetUp();
    gAllyExpA = gAllyExpB = gAllyExpC = gAllyExpD = 0;
    gGrowthOverride = 0;
    gSpawnReqHeirFacing = 0;
  }
};

int LevelHp(int level, int kind) { return (level + 10) * gMonsterKinds[kind].maxHp / 10; }

// ---- Companion levels -----------------------------------------------------

struct AllyRow {
  const char* what;
  int kind;
  int level;
  int32_t exp;
  int levelAfter;  // the same level: no level-up
  int32_t expAfter;
  int32_t* store;
};

TEST_F(Levels, CompanionLevelsOnePerCheck) {
  const std::vector<AllyRow> rows = {
      {"level 0 at exactly 50 reaches 2", 36, 0, 50, 2, 50, &gAllyExpA},
      {"level 1 at 49 stays", 36, 1, 49, 1, 49, &gAllyExpA},
      {"one level per check even far past", 105, 2, 5000, 3, 5000, &gAllyExpB},
      {"the grown form keeps the young form's store", 107, 9, 40000, 10, 40000, &gAllyExpC},
      {"level 10 is the top; experience capped", 108, 10, 2000000, 10, 999999, &gAllyExpD},
  };
  for (const AllyRow& r : rows) {
    SCOPED_TRACE(r.what);
    ResetWorld();
    gAllyExpA = gAllyExpB = gAllyExpC = gAllyExpD = -1;
    const int slot = PutMonster(r.kind, 16, 15);
    gMonsters[slot].level = r.level;
    gMonsters[slot].exp = r.exp;
    gMonsters[slot].hp = 1;
    gCurrentMonster = slot;
    KitScriptRand({});
    CheckAllyLevelUp();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gMonsters[slot].level, r.levelAfter);
    EXPECT_EQ(gMonsters[slot].exp, r.expAfter);
    EXPECT_EQ(*r.store, r.expAfter);
    const bool rose = r.levelAfter != r.level;
    EXPECT_EQ(gMonsters[slot].hp, rose ? LevelHp(r.levelAfter, r.kind) : 1);
    EXPECT_EQ(Logged("レベルが上がった！"), rose);
  }
}

TEST_F(Levels, CompanionHpStopsAt999) {
  gMonsterKinds[108].maxHp = 600;
  const int slot = PutMonster(108, 16, 15);
  gMonsters[slot].level = 9;
  gMonsters[slot].exp = 40000;
  gCurrentMonster = slot;
  CheckAllyLevelUp();
  EXPECT_EQ(gMonsters[slot].level, 10);
  EXPECT_EQ(gMonsters[slot].hp, 999);
}

TEST_F(Levels, ExperienceToNextLevel) {
  struct Row {
    int level;
    int32_t exp;
    int32_t needed;
  };
  const std::vector<Row> rows = {{0, 0, 50},      {1, 30, 20},       {2, 0, 200},    {5, 1500, 500},
                                 {9, 39999, 1},   {10, 5, 999999},   {11, 0, 0},     {2, 300, 0}};
  const int slot = PutMonster(36, 16, 15);
  for (const Row& r : rows) {
    gMonsters[slot].level = r.level;
    gMonsters[slot].exp = r.exp;
    EXPECT_EQ(GetMonsterExpToNextLevel(slot), r.needed) << "level " << r.level << " exp " << r.exp;
  }
  EXPECT_EQ(GetMonsterExpToNextLevel(0), 0);
  EXPECT_EQ(GetMonsterExpToNextLevel(kMaxMonsters), 0);
}

TEST_F(Levels, HunterTakesKind180sHpAndOnlyItKeepsItsExperience) {
  const int hunter = PutMonster(180, 16, 15);
  gMonsters[hunter].level = 0;
  gMonsters[hunter].exp = 7;
  gCurrentMonster = hunter;
  CheckHunterLevelUp();
  EXPECT_EQ(gMonsters[hunter].level, 0) << "7 experience is not enough";
  gMonsters[hunter].exp = 8;
  CheckHunterLevelUp();
  EXPECT_EQ(gMonsters[hunter].level, 2);
  EXPECT_EQ(gMonsters[hunter].hp, LevelHp(2, 180));
  EXPECT_EQ(gAllyExpA, 8);
  EXPECT_EQ(gLevelUpPending, 0);

  // A recruit of another kind: HP from kind 180's row; kind 36's store stays.
  gAllyExpA = 123;
  const int recruit = PutMonster(2, 17, 15);
  gMonsters[recruit].flags |= 0x1000000;
  gMonsters[recruit].level = 2;
  gMonsters[recruit].exp = gExpTable[2];
  gCurrentMonster = recruit;
  CheckHunterLevelUp();
  EXPECT_EQ(gMonsters[recruit].level, 3);
  EXPECT_EQ(gMonsters[recruit].hp, LevelHp(3, 180));
  EXPECT_EQ(gAllyExpA, 123);

  gMonsters[recruit].level = 99;
  gMonsters[recruit].exp = 999999;
  CheckHunterLevelUp();
  EXPECT_EQ(gMonsters[recruit].level, 99);
}

TEST_F(Levels, RestoreClimbsAllTheWay) {
  gAllyExpB = 40000;
  const int slot = PutMonster(105, 16, 15);
  gMonsters[slot].level = 0;
  gCurrentMonster = slot;
  RestoreAllyProgress();
  EXPECT_EQ(gMonsters[slot].level, 10);
  EXPECT_EQ(gMonsters[slot].exp, 40000);
  EXPECT_EQ(gMonsters[slot].hp, 15 * gMonsterKinds[105].maxHp * 2 / 10);

  gAllyExpA = 49;
  const int low = PutMonster(36, 17, 15);
  gCurrentMonster = low;
  RestoreAllyProgress();
  EXPECT_EQ(gMonsters[low].level, 1);
  EXPECT_EQ(gMonsters[low].hp, gMonsterKinds[36].maxHp);
}

// ---- Growth ---------------------------------------------------------------

struct GrowthRow {
  const char* what;
  int stage;
  int eggFacing;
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
    gRoomCellKind[1] = 1;
    gArea = r.area;
    const int actor = PutMonster(2, 20, 20);
    gCurrentMonster = actor;
    gGrowthStage = r.stage;
    gGrowthEggFacing = static_cast<uint8_t>(r.eggFacing);
    gGrowthOverride = r.override;
    std::vector<KitDraw> draws = r.decision;
    if (r.grownKind != 0) Add(draws, SpawnTail());
    KitScriptRand(draws);
    const int before = gMonsterCount;
    GrowMonsterStage(18, 16);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gGrowthStage, 0);
    EXPECT_EQ(gGrowthOverride, 0);
    EXPECT_EQ(gCurrentMonster, actor);
    EXPECT_EQ(gSpawnReqGrowth, 0);
    if (r.grownKind == 0) {
      EXPECT_EQ(gMonsterCount, before);
      continue;
    }
    ASSERT_EQ(gMonsterCount, before + 1);
    EXPECT_EQ(gMonsters[gMonsterCount].kind, r.grownKind);
    EXPECT_EQ(gMonsterGrid[GridIndex(18, 16)], gMonsterCount);
    EXPECT_EQ(Line(4), r.line);
  }
}

TEST_F(Levels, GrowthLineShowsWhenTheCellIsTaken) {
  PutMonster(2, 18, 16);
  gGrowthStage = 2;
  KitScriptRand({});
  const int before = gMonsterCount;
  GrowMonsterStage(18, 16);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterCount, before);
  EXPECT_EQ(Line(4), monsterlines::kGrewToStage2);
}

TEST_F(Levels, HiddenManComesOutOfTheHost) {
  const int actor = PutMonster(2, 20, 20);
  gCurrentMonster = actor;
  gSpawnReqHeirFacing = 4;
  KitScriptRand(SpawnTail());
  ReleaseMonsterFromContainer(18, 16);
  EXPECT_TRUE(DrawsUsedUp());
  const MonsterRecord& man = gMonsters[gMonsterCount];
  EXPECT_EQ(man.kind, 123);
  EXPECT_EQ(man.facing, 4);
  EXPECT_EQ(gSpawnReqHeirFacing, 0);
  EXPECT_EQ(gCurrentMonster, actor);
  EXPECT_EQ(Line(3), monsterlines::kHiddenManOut);
}

TEST_F(Levels, CopyDollComesAliveWhereItBroke) {
  gFlightPrevX = 18;
  gFlightPrevY = 15;
  RecordOverlayFrames({fx::Trigger(gMonsterChangeFxStep)});
  KitScriptRand(SpawnTail());
  SpawnMonsterWithAppearAnimation();
  EXPECT_TRUE(DrawsUsedUp());
  const int doll = gMonsterGrid[GridIndex(18, 15)];
  ASSERT_NE(doll, 0);
  EXPECT_EQ(gMonsters[doll].kind, 49);
  EXPECT_NE(gMonsters[doll].flags & 0x10, 0u);
  EXPECT_EQ(gMonsters[doll].facing, 2);
  EXPECT_EQ(gMonsters[doll].blinkState, 0);
  EXPECT_EQ(gTurnLoopMonster, doll);
  EXPECT_EQ(gHitFxX, 18 - 15 + 4);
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
  MonsterRecord& m = gMonsters[slot];
  m.sleep = 99;
  m.stunTurns = 5;
  m.exp = 30;
  m.turnAction = 1;
  gHeldBy = slot;
  PutMonster(2, 22, 12);
  gTileMap[GridIndex(21, 12)] = kTileWater;
  gTargetMonster = slot;
  // A wall, water, the hero's cell and a monster's cell are passed over.
  KitScriptRand({{0, 55}, {0, 36}, {21, 55}, {12, 36}, {15, 55}, {15, 36}, {22, 55}, {12, 36}, {23, 55}, {12, 36}});
  TeleportMonsterRandomly();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(m.x, 23);
  EXPECT_EQ(m.y, 12);
  EXPECT_EQ(m.room, 1);
  EXPECT_EQ(gMonsterGrid[GridIndex(16, 15)], 0);
  EXPECT_EQ(gMonsterGrid[GridIndex(23, 12)], slot);
  EXPECT_EQ(m.sleep, 0);
  EXPECT_EQ(m.stunTurns, 0);
  EXPECT_EQ(gHeldBy, 0);
  EXPECT_EQ(m.exp, 0);
  EXPECT_EQ(m.turnAction, 0);
  EXPECT_EQ(m.blinkState, 0);
  EXPECT_EQ(FramesPresented(), 10 + 5);
  EXPECT_TRUE(Played(216));
}

TEST_F(Levels, TeleportGivesUpAfter500Draws) {
  const int slot = PutMonster(2, 16, 15);
  gMonsters[slot].exp = 30;
  gTargetMonster = slot;
  std::vector<KitDraw> walls;
  for (int i = 0; i < 500; ++i) Add(walls, {{0, 55}, {0, 36}});
  KitScriptRand(walls);
  TeleportMonsterRandomly();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[slot].x, 16);
  EXPECT_EQ(gMonsterGrid[GridIndex(16, 15)], slot);
  EXPECT_EQ(gMonsters[slot].exp, 30);
}

TEST_F(Levels, TeleportRefusesEmptyOrDeadSlots) {
  const int dead = PutMonster(2, 16, 15);
  gMonsters[dead].hp = 0;
  for (int slot : {0, dead, dead + 1, kMaxMonsters, -3}) {
    gTargetMonster = slot;
    KitScriptRand({});
    TeleportMonsterRandomly();
    EXPECT_TRUE(DrawsUsedUp()) << slot;
    EXPECT_EQ(FramesPresented(), 0) << slot;
  }
  EXPECT_EQ(gMonsterGrid[GridIndex(16, 15)], dead);
}

}  // namespace
