// The special touches that play a scene or strike from afar: the sniper's
// barrage and its burn-out, the iron ball by floor and its two throws, the
// warden's lock and meteor, the tower turned into frogs, the rival's
// challenge, the memory writer and the mirror man. Every draw is scripted and
// used up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "run/hub_state.h"
#include "stage/menus_state.h"
#include "monsters/on_hit_world.h"
#include "monsters/on_hit_lines.h"
#include "support/scene_input.h"

namespace {

using namespace onhit_test;

// True when some line of the window or its log mentions damage.
bool DamageShown() {
  // The window's six lines count from 0, but the log counts from 1 up to and including
  // kMessageLogEntries.
  for (int i = 0; i < 6; ++i)
    if (std::string(gFrameState.messageLines[i]).find("ダメージ") != std::string::npos) return true;
  for (int i = 1; i <= kMessageLogEntries; ++i)
    if (std::string(gFrameState.messageLog[i]).find("ダメージ") != std::string::npos) return true;
  return false;
}

// Fixture for touches that depend on the hero's state and the floor more than on the bag. Many
// tests strike twice or more with one monster, because the first strike leaves something behind,
// such as a hold, a throw count or a captor, that changes the next. Strike again checks that the
// scripted draws are used up, so an empty list means that the touch rolls nothing.
class SceneTouch : public OnHitArena {
 public:
  void SetUp() override {
    OnHitArena::SetUp();
    ClearItemPlaces();
    // Each of these values steers or records a touch tested below. A captor left set, for one,
    // would turn the mirror man's capture into an ordinary blow.
    gHeroState.heroParalysedTurns = 0;
    gHeroState.inTower = 0;
    gMonsterState.mirrorCaptor = 0;
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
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
    std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
    // Log and window are both wiped, because DamageShown searches both and would find the damage
    // of the case before.
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    gHeroState.heroHp = 100;
    gHeroState.deathCause = 0;
    if (c.ability != 0) gItemState.abilityActive[c.ability] = 1;
    gHeroState.heroFrozenTurns = static_cast<uint8_t>(c.frozen);
    const int slot = Striker(126);
    gFloorState.monsters[slot].level = c.level;
    EXPECT_TRUE(Strike(c.draws));
    EXPECT_EQ(gHeroState.heroHp, c.hp);
    // A burnt-out barrage must not mention damage at all, not even a damage of zero.
    EXPECT_EQ(DamageShown(), c.hp != 100);
    // The barrage ends the freeze as well as being made stronger by it.
    EXPECT_EQ(gHeroState.heroFrozenTurns, 0);
    if (c.hp == 0) {
      // Death by the barrage has a cause of its own, 274, and not the sniper's kind, 126.
      EXPECT_EQ(gHeroState.deathCause, 274);
    }
    // The scene must leave no overlay on, even when it burns out or kills the hero.
    EXPECT_EQ(gEffectState.overlaySelector, 0);
    gFloorState.monsters[slot] = MonsterRecord{};
    gFloorState.monsterGrid[GridIndex(16, 15)] = 0;
    gFloorState.monsterCount = 0;
  }
}

TEST_F(SceneTouch, TheBarrageThrownBackHurtsTheSniper) {
  const int slot = Striker(126);
  // Enough HP to live through its own barrage: 500 - 80 = 420.
  gFloorState.monsters[slot].hp = 500;
  gItemState.abilityActive[134] = 1;
  EXPECT_TRUE(Strike({{0, 4}}));
  EXPECT_EQ(gHeroState.heroHp, 100);
  EXPECT_EQ(gFloorState.monsters[slot].hp, 420);
  // The sniper is the one hurt here, yet it must still be the current monster when the touch ends.
  EXPECT_EQ(gFloorState.currentMonster, slot);
}

// ---- The iron ball ------------------------------------------------------------

TEST_F(SceneTouch, TheIronBallByFloorAndTwoThrowsALife) {
  const int slot = Striker(135);
  // Floors 49 and 50 lie on either side of the change in damage: the ball costs 50 HP on the first
  // and 49 on the second.
  gHeroState.floor = 49;
  EXPECT_TRUE(Strike({{0, 1}}));
  EXPECT_EQ(gHeroState.heroHp, 50);
  EXPECT_EQ(gHeroState.heroParalysedTurns, 7);
  EXPECT_TRUE(Logged("鉄球が直撃した！"));
  EXPECT_EQ(Line(3), "ビリっときたあああああ！！");

  gHeroState.floor = 50;
  gHeroState.heroHp = 100;
  gHeroState.heroParalysedTurns = 0;
  EXPECT_TRUE(Strike({{0, 1}}));
  EXPECT_EQ(gHeroState.heroHp, 51);  // 100 / 2 - 1 = 49
  // kindParam counts the balls thrown by this monster. Both strikes use the same one, so it stands
  // at 2 here and rules out a third ball.
  EXPECT_EQ(gFloorState.monsters[slot].kindParam, 2);

  // The third throw is an ordinary blow (with the electric touch's roll).
  gHeroState.heroHp = 100;
  gHeroState.heroParalysedTurns = 0;
  // The opening roll of {0, 1} is still drawn, and only then does the spent count turn the attack
  // into a blow.
  EXPECT_TRUE(Strike({{0, 1}, {16, 32}, {3, 7}, {1, 4}}));
  EXPECT_LT(gHeroState.heroHp, 100);
  // The loss must be under 49, which tells the blow from another ball.
  EXPECT_GT(gHeroState.heroHp, 51);
  EXPECT_EQ(gFloorState.monsters[slot].kindParam, 2);
}

TEST_F(SceneTouch, TheIronBallShavedAwayInTheAir) {
  Striker(135);
  gItemState.abilityActive[127] = 1;
  // The roll for the throw is still made. The ability acts on the ball in flight, so it removes
  // the damage but not the draw.
  EXPECT_TRUE(Strike({{0, 1}}));
  EXPECT_EQ(gHeroState.heroHp, 100);
  EXPECT_EQ(Line(1), "削り取られたッ！！");
}

// ---- The warden -----------------------------------------------------------------

TEST_F(SceneTouch, TheWardenLocksThenDropsItsMeteor) {
  const int slot = Striker(160);
  // The first strike only holds the hero and notes the column he is held at. No HP is lost.
  EXPECT_TRUE(Strike({{6, 8}}));
  EXPECT_EQ(gHeroState.heldBy, slot);
  EXPECT_EQ(gHeroState.heldAtX, 15);
  EXPECT_EQ(gHeroState.heroHp, 100);
  EXPECT_EQ(Line(0), onhitlines::kWardenLock);

  // The meteor needs the hold made above, so the order of the two strikes matters. Its script has
  // three draws and no draw for the lock.
  EXPECT_TRUE(Strike({{2, 4}, {0, 9}, {1, 1}}));
  EXPECT_EQ(gHeroState.heroHp, 50);
  EXPECT_EQ(Line(0), "隕石が直撃した！");
  EXPECT_TRUE(Logged(onhitlines::kMeteorRare));
}

TEST_F(SceneTouch, TheWardenStandsBackWhileAnotherHoldsTheHero) {
  const int other = PutMonster(94, 14, 15);
  const int slot = Striker(160);
  // The hold belongs to the other monster, so the warden may neither lock nor use its meteor. It
  // must also leave heldBy as it is, or the first holder would lose the hero.
  gHeroState.heldBy = other;
  // The blow with the warden's critical roll (no critical).
  EXPECT_TRUE(Strike({{16, 32}, {3, 7}, {0, 3}}));
  EXPECT_EQ(gHeroState.heldBy, other);
  EXPECT_LT(gHeroState.heroHp, 100);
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
    gHeroState.heroHp = c.hp;
    gHeroState.deathCause = 0;
    const int slot = Striker(192);
    EXPECT_TRUE(Strike({}));
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter);
    EXPECT_EQ(gHeroState.deathCause, c.cause);
    EXPECT_TRUE(RemovedFromFloor(slot, 16, 15));
    gFloorState.monsterCount = 0;
  }
}

TEST_F(SceneTouch, TheMemoryDiscAtTheHubStopsTheWriter) {
  // Area 0 is the hub. The DISC is used up there, but no other persona comes, the writer stays and
  // an ordinary blow follows.
  gHeroState.area = 0;
  gItemState.kindKnown[580] = 1;
  Carry(580);
  const int slot = Striker(192);
  gHeroState.heroHp = 5;
  // The writer stays and its blow follows.
  EXPECT_TRUE(Strike({{16, 32}, {3, 7}}));
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(gFloorState.monsters[slot].kind, 192);
  EXPECT_EQ(gHeroState.altPersonaCounter, 0);
}

TEST_F(SceneTouch, TheMemoryDiscInADungeonCallsTheOtherPersona) {
  gItemState.kindKnown[580] = 1;
  Carry(580);
  const int slot = Striker(192);
  gHeroState.heroHp = 5;
  // A hold and a different facing are set first, so that the scene has something to undo.
  gHeroState.heldBy = 7;
  gHeroState.heroFacing = 9;
  EXPECT_TRUE(Strike({}));
  // The DISC keeps the HP at 5, where the touch without it would leave 1.
  EXPECT_EQ(gHeroState.heroHp, 5);
  EXPECT_EQ(gHeroState.altPersonaCounter, 1);
  EXPECT_EQ(gHeroState.heldBy, 0);
  // The hero ends up turned from 9 to 6, with the writer one column to his right.
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_TRUE(RemovedFromFloor(slot, 16, 15));
}

// ---- The mirror man and the rival -------------------------------------------------

TEST_F(SceneTouch, TheMirrorMan) {
  const int slot = Striker(198);
  EXPECT_TRUE(Strike({}));
  // The capture costs no HP. It stores the slot as captor, and any captor already set sends the
  // next strike to an ordinary blow.
  EXPECT_EQ(gMonsterState.mirrorCaptor, slot);
  EXPECT_EQ(gFloorState.monsters[slot].moveMode, 6);
  EXPECT_EQ(gHeroState.heroHp, 100);
  // A captor already set: the blow follows.
  EXPECT_TRUE(Strike({{16, 32}, {3, 7}}));
  EXPECT_LT(gHeroState.heroHp, 100);
}

TEST_F(SceneTouch, TheRivalChallengesAndLeavesNoPromptOpen) {
  const int slot = Striker(187);
  {
    // The inner block ends the automatic player before the checks, so the prompt must have been
    // closed by the scene itself.
    AutoConfirm player;  // rock, against the rival's rock: a draw
    EXPECT_TRUE(Strike({{0, 2}, {1, 2}, {0, 2}}));
  }
  EXPECT_EQ(gMenuState.choicePrompt, 0);
  EXPECT_EQ(gHeroState.heroStayed, 1);
  EXPECT_EQ(gHeroState.heroHp, 100);
  EXPECT_TRUE(Logged("「ジャアァ―――ンケン」"));
  EXPECT_EQ(gFloorState.monsters[slot].kindParam, 0);
  // A draw counts as no win, so the counter stays at 0 and the rival may challenge again.
  EXPECT_EQ(gFloorState.monsters[slot].kindCounter, 0);
  // Three wins: no more challenges.
  gFloorState.monsters[slot].kindCounter = 3;
  // The first draw is the same 0 that opened the challenge above. With three wins it is still
  // drawn but leads to the blow.
  EXPECT_TRUE(Strike({{0, 2}, {16, 32}, {3, 7}}));
  EXPECT_LT(gHeroState.heroHp, 100);
}

// ---- The tower changer -------------------------------------------------------------

TEST_F(SceneTouch, TheTowerBecomesFiveFrogs) {
  Striker(132);
  gHeroState.inTower = 3;
  // The tower must stand on the hero's own cell for the change to happen. The last test moves it
  // away.
  gHeroState.towerX = 15;
  gHeroState.towerY = 15;
  EXPECT_TRUE(Strike({}));
  EXPECT_EQ(gHeroState.inTower, 0);
  int frogs = 0;
  // The count stops below 200, where the monsters' loot records begin.
  for (int i = 1; i < 200; ++i) frogs += gFloorState.floorItems[i].kind == 650 ? 1 : 0;
  EXPECT_EQ(frogs, 5);
  EXPECT_EQ(gFloorState.floorItems[1].seen, 1);
  EXPECT_EQ(Line(3), "鉄塔がカエルに変化した！");
}

TEST_F(SceneTouch, AFullFloorTableMakesFewerFrogs) {
  Striker(132);
  gHeroState.inTower = 1;
  gHeroState.towerX = 15;
  gHeroState.towerY = 15;
  // Records 1 to 197 are taken, so only 198 and 199 are left for the five frogs.
  for (int i = 1; i <= 197; ++i) gFloorState.floorItems[i].kind = 610;  // off the grid: no cell taken
  gFloorState.floorItemCount = 197;
  const ItemRecord before = gFloorState.floorItems[200];
  EXPECT_TRUE(Strike({}));
  EXPECT_EQ(gFloorState.floorItems[198].kind, 650);
  EXPECT_EQ(gFloorState.floorItems[199].kind, 650);
  // Record 200 must stay the same byte for byte, as the search for a free record may not run on
  // into the loot range. The tower is used up even though only two frogs found room.
  EXPECT_EQ(std::memcmp(&before, &gFloorState.floorItems[200], sizeof before), 0);
  EXPECT_EQ(gHeroState.inTower, 0);
}

TEST_F(SceneTouch, NoTowerNoFrogs) {
  Striker(132);
  gHeroState.inTower = 1;
  // inTower is set, but the tower stands five columns from the hero. The touch goes by the place
  // as well as the flag, so the tower stays and the blow lands.
  gHeroState.towerX = 20;
  gHeroState.towerY = 15;
  EXPECT_TRUE(Strike({{16, 32}, {3, 7}}));
  EXPECT_LT(gHeroState.heroHp, 100);
  EXPECT_EQ(gHeroState.inTower, 1);
}

}  // namespace
