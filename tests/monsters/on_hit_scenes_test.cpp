// The special touches that play a scene or strike from afar: the sniper's
// barrage and its burn-out, the iron ball by floor and its two throws, the
// warden's lock and meteor, the tower turned into frogs, the rival's
// challenge, the memory writer and the mirror man. Every draw is scripted and
// used up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hub/hub_state.h"
#include "menus/menus_state.h"
#include "monsters/on_hit_world.h"
#include "monsters/on_hit_lines.h"
#include "support/scene_input.h"

namespace {

using namespace onhit_test;

// True when some line of the window or its log mentions damage.
bool DamageShown() {
  for (int i = 0; i < 6; ++i)
    if (std::string(gMessageLines[i]).find("ダメージ") != std::string::npos) return true;
  for (int i = 1; i <= kMessageLogEntries; ++i)
    if (std::string(gMessageLog[i]).find("ダメージ") != std::string::npos) return true;
  return false;
}

class SceneTouch : public OnHitArena {
 public:
  void SetUp() override {
    OnHitArena::SetUp();
    ClearItemPlaces();
    gHeroParalysedTurns = 0;
    gInTower = 0;
    gMirrorCaptor = 0;
    std::memset(gMessageLog, 0, sizeof gMessageLog);
  }
};

// ---- The sniper -------------------------------------------------------------

TEST_F(SceneTouch, TheSnipersBarrage) {
  struct Case {
    const char* what;
    int level, ability, frozen;
    std::vector<KitDraw> draws;
    int hp;
  } cases[] = {
      {"80 at level 1", 1, 0, 0, {}, 20},
      {"5L + 75 at level 3", 3, 0, 0, {}, 10},
      {"a frozen hero takes half again", 1, 0, 1, {}, 0},
      {"ability 205 cuts it to 2/3", 1, 205, 0, {}, 47},
      {"burnt out (397)", 1, 397, 0, {{0, 1}}, 100},
      {"burnt out (304)", 1, 304, 0, {{0, 3}}, 100},
      {"not burnt out (397)", 1, 397, 0, {{1, 1}}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(gAbilityActive, 0, sizeof gAbilityActive);
    std::memset(gMessageLog, 0, sizeof gMessageLog);
    std::memset(gMessageLines, 0, sizeof gMessageLines);
    gHeroHp = 100;
    gDeathCause = 0;
    if (c.ability != 0) gAbilityActive[c.ability] = 1;
    gHeroFrozenTurns = static_cast<uint8_t>(c.frozen);
    const int slot = Striker(126);
    gMonsters[slot].level = c.level;
    EXPECT_TRUE(Strike(c.draws));
    EXPECT_EQ(gHeroHp, c.hp);
    EXPECT_EQ(DamageShown(), c.hp != 100);
    EXPECT_EQ(gHeroFrozenTurns, 0);
    if (c.hp == 0) {
      EXPECT_EQ(gDeathCause, 274);
    }
    EXPECT_EQ(gOverlaySelector, 0);
    gMonsters[slot] = MonsterRecord{};
    gMonsterGrid[GridIndex(16, 15)] = 0;
    gMonsterCount = 0;
  }
}

TEST_F(SceneTouch, TheBarrageThrownBackHurtsTheSniper) {
  const int slot = Striker(126);
  gMonsters[slot].hp = 500;
  gAbilityActive[134] = 1;
  EXPECT_TRUE(Strike({{0, 4}}));
  EXPECT_EQ(gHeroHp, 100);
  EXPECT_EQ(gMonsters[slot].hp, 420);
  EXPECT_EQ(gCurrentMonster, slot);
}

// ---- The iron ball ------------------------------------------------------------

TEST_F(SceneTouch, TheIronBallByFloorAndTwoThrowsALife) {
  const int slot = Striker(135);
  gFloor = 49;
  EXPECT_TRUE(Strike({{0, 1}}));
  EXPECT_EQ(gHeroHp, 50);
  EXPECT_EQ(gHeroParalysedTurns, 7);
  EXPECT_TRUE(Logged("鉄球が直撃した！"));
  EXPECT_EQ(Line(3), "ビリっときたあああああ！！");

  gFloor = 50;
  gHeroHp = 100;
  gHeroParalysedTurns = 0;
  EXPECT_TRUE(Strike({{0, 1}}));
  EXPECT_EQ(gHeroHp, 51);  // 100 / 2 - 1 = 49
  EXPECT_EQ(gMonsters[slot].kindParam, 2);

  // The third throw is an ordinary blow (with the electric touch's roll).
  gHeroHp = 100;
  gHeroParalysedTurns = 0;
  EXPECT_TRUE(Strike({{0, 1}, {16, 32}, {3, 7}, {1, 4}}));
  EXPECT_LT(gHeroHp, 100);
  EXPECT_GT(gHeroHp, 51);
  EXPECT_EQ(gMonsters[slot].kindParam, 2);
}

TEST_F(SceneTouch, TheIronBallShavedAwayInTheAir) {
  Striker(135);
  gAbilityActive[127] = 1;
  EXPECT_TRUE(Strike({{0, 1}}));
  EXPECT_EQ(gHeroHp, 100);
  EXPECT_EQ(Line(1), "削り取られたッ！！");
}

// ---- The warden -----------------------------------------------------------------

TEST_F(SceneTouch, TheWardenLocksThenDropsItsMeteor) {
  const int slot = Striker(160);
  EXPECT_TRUE(Strike({{6, 8}}));
  EXPECT_EQ(gHeldBy, slot);
  EXPECT_EQ(gHeldAtX, 15);
  EXPECT_EQ(gHeroHp, 100);
  EXPECT_EQ(Line(0), onhitlines::kWardenLock);

  EXPECT_TRUE(Strike({{2, 4}, {0, 9}, {1, 1}}));
  EXPECT_EQ(gHeroHp, 50);
  EXPECT_EQ(Line(0), "隕石が直撃した！");
  EXPECT_TRUE(Logged(onhitlines::kMeteorRare));
}

TEST_F(SceneTouch, TheWardenStandsBackWhileAnotherHoldsTheHero) {
  const int other = PutMonster(94, 14, 15);
  const int slot = Striker(160);
  gHeldBy = other;
  // The blow with the warden's critical roll (no critical).
  EXPECT_TRUE(Strike({{16, 32}, {3, 7}, {0, 3}}));
  EXPECT_EQ(gHeldBy, other);
  EXPECT_LT(gHeroHp, 100);
  EXPECT_FALSE(Logged(onhitlines::kMeteorUsual));
  (void)slot;
}

// ---- The memory writer ----------------------------------------------------------

TEST_F(SceneTouch, TheMemoryWriter) {
  struct Case {
    const char* what;
    int hp;
    int hpAfter, cause;
  } cases[] = {{"HP 5 becomes 1", 5, 1, 0}, {"HP 1 dies", 1, 0, 192}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHeroHp = c.hp;
    gDeathCause = 0;
    const int slot = Striker(192);
    EXPECT_TRUE(Strike({}));
    EXPECT_EQ(gHeroHp, c.hpAfter);
    EXPECT_EQ(gDeathCause, c.cause);
    EXPECT_TRUE(RemovedFromFloor(slot, 16, 15));
    gMonsterCount = 0;
  }
}

TEST_F(SceneTouch, TheMemoryDiscAtTheHubStopsTheWriter) {
  gArea = 0;
  gKindKnown[580] = 1;
  Carry(580);
  const int slot = Striker(192);
  gHeroHp = 5;
  // The writer stays and its blow follows.
  EXPECT_TRUE(Strike({{16, 32}, {3, 7}}));
  EXPECT_EQ(gInventoryCount, 0);
  EXPECT_EQ(gMonsters[slot].kind, 192);
  EXPECT_EQ(gAltPersonaCounter, 0);
}

TEST_F(SceneTouch, TheMemoryDiscInADungeonCallsTheOtherPersona) {
  gKindKnown[580] = 1;
  Carry(580);
  const int slot = Striker(192);
  gHeroHp = 5;
  gHeldBy = 7;
  gHeroFacing = 9;
  EXPECT_TRUE(Strike({}));
  EXPECT_EQ(gHeroHp, 5);
  EXPECT_EQ(gAltPersonaCounter, 1);
  EXPECT_EQ(gHeldBy, 0);
  EXPECT_EQ(gHeroFacing, 6);
  EXPECT_TRUE(RemovedFromFloor(slot, 16, 15));
}

// ---- The mirror man and the rival -------------------------------------------------

TEST_F(SceneTouch, TheMirrorMan) {
  const int slot = Striker(198);
  EXPECT_TRUE(Strike({}));
  EXPECT_EQ(gMirrorCaptor, slot);
  EXPECT_EQ(gMonsters[slot].moveMode, 6);
  EXPECT_EQ(gHeroHp, 100);
  // A captor already set: the blow follows.
  EXPECT_TRUE(Strike({{16, 32}, {3, 7}}));
  EXPECT_LT(gHeroHp, 100);
}

TEST_F(SceneTouch, TheRivalChallengesAndLeavesNoPromptOpen) {
  const int slot = Striker(187);
  {
    AutoConfirm player;  // rock, against the rival's rock: a draw
    EXPECT_TRUE(Strike({{0, 2}, {1, 2}, {0, 2}}));
  }
  EXPECT_EQ(gChoicePrompt, 0);
  EXPECT_EQ(gHeroStayed, 1);
  EXPECT_EQ(gHeroHp, 100);
  EXPECT_TRUE(Logged("「ジャアァ―――ンケン」"));
  EXPECT_EQ(gMonsters[slot].kindParam, 0);
  EXPECT_EQ(gMonsters[slot].kindCounter, 0);
  // Three wins: no more challenges.
  gMonsters[slot].kindCounter = 3;
  EXPECT_TRUE(Strike({{0, 2}, {16, 32}, {3, 7}}));
  EXPECT_LT(gHeroHp, 100);
}

// ---- The tower changer -------------------------------------------------------------

TEST_F(SceneTouch, TheTowerBecomesFiveFrogs) {
  Striker(132);
  gInTower = 3;
  gTowerX = 15;
  gTowerY = 15;
  EXPECT_TRUE(Strike({}));
  EXPECT_EQ(gInTower, 0);
  int frogs = 0;
  for (int i = 1; i < 200; ++i) frogs += gFloorItems[i].kind == 650 ? 1 : 0;
  EXPECT_EQ(frogs, 5);
  EXPECT_EQ(gFloorItems[1].seen, 1);
  EXPECT_EQ(Line(3), "鉄塔がカエルに変化した！");
}

TEST_F(SceneTouch, AFullFloorTableMakesFewerFrogs) {
  Striker(132);
  gInTower = 1;
  gTowerX = 15;
  gTowerY = 15;
  for (int i = 1; i <= 197; ++i) gFloorItems[i].kind = 610;  // off the grid: no cell taken
  gFloorItemCount = 197;
  const ItemRecord before = gFloorItems[200];
  EXPECT_TRUE(Strike({}));
  EXPECT_EQ(gFloorItems[198].kind, 650);
  EXPECT_EQ(gFloorItems[199].kind, 650);
  EXPECT_EQ(std::memcmp(&before, &gFloorItems[200], sizeof before), 0);
  EXPECT_EQ(gInTower, 0);
}

TEST_F(SceneTouch, NoTowerNoFrogs) {
  Striker(132);
  gInTower = 1;
  gTowerX = 20;
  gTowerY = 15;
  EXPECT_TRUE(Strike({{16, 32}, {3, 7}}));
  EXPECT_LT(gHeroHp, 100);
  EXPECT_EQ(gInTower, 1);
}

}  // namespace
