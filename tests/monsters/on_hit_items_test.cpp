// The special touches that take or change the hero's things: the thief and
// its flight, the stolen bomb, the pullers, the curser and the dark aura,
// the burners, the gold thief, the relic thief, the changers, and the loot
// guard of the monsters whose loot record would lie past the floor's table.
// Every draw is scripted and used up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "run/hub_state.h"
#include "items/bag.h"
#include "monsters/on_hit_world.h"
#include "monsters/on_hit_lines.h"

namespace {

using namespace onhit_test;

// Fixture for the touches that act on the bag, the gold and the attacker itself. A test fills the
// bag with Carry, puts the attacker in place with Striker and hands Strike the list of draws that
// the touch must use up. Results are then read from the global records, since what a monster takes
// goes to floorItems at 200 plus its own slot. Each draw is a pair of the value returned and its
// highest possible value, so {2, 2} is the top of a roll from 0 to 2.
class ItemTouch : public OnHitArena {
 public:
  void SetUp() override {
    OnHitArena::SetUp();
    ClearItemPlaces();
    gItemState.gold = 0;
    // Flags 40 and 35 are later expected to be 1, so one left by an earlier test would hide a
    // touch that failed to set it.
    std::memset(gHubState.eventFlags, 0, sizeof gHubState.eventFlags);
    // The shop test marks the hero's cell here. A leftover mark would stop the pullers in the
    // other tests.
    std::memset(gFloorState.roomMarks, 0, sizeof gFloorState.roomMarks);
    // The theft test looks for the catalogue name of kind 600 in the log, so the kind is marked as
    // known beforehand.
    gItemState.kindKnown[105] = gItemState.kindKnown[600] = gItemState.kindKnown[710] = 1;
  }
  // The bag item in `slot` worn in the role of `mask`.
  static void Wear(int slot, int32_t& mask, int32_t& kind) {
    // The mask is replaced, not added to, so one slot at a time fills a role. The kind is read
    // from the bag, so Carry must come first. Bonuses and curse flags are left alone, and a test
    // that needs them sets them by hand.
    mask = static_cast<int32_t>(BagSlotBit(slot));
    kind = gItemState.inventory[slot].kind;
  }
};

// ---- The thief ---------------------------------------------------------------

TEST_F(ItemTouch, TheThiefTakesAFreeItemAndRunsOff) {
  // The thief stands at (16, 15), beside the hero at (15, 15). The grid checks below rely on that
  // cell.
  const int thief = Striker(26);
  Carry(105);
  const int food = Carry(600);
  Wear(1, gItemState.equippedAttackSlotMask, gItemState.equippedAttackKind);
  // The first pick hits the worn DISC, the second the food; the theft; the
  // first hideout drawn is the hero's own room, the second a free cell of
  // another room.
  MakeRoom(2, 40, 10, 50, 20);
  // Through the attack phase: after its flight no further blow of this turn
  // reaches the hero from across the floor (the thief is fast once it holds
  // its loot).
  KitScriptRand({{0, 1}, {1, 1}, {1, 2}, {20, 55}, {15, 36}, {45, 55}, {12, 36}});
  // The phase is run directly instead of through Strike, so the draws are scripted and checked for
  // leftovers by hand.
  RunMonsterAttackPhase();
  EXPECT_TRUE(DrawsUsedUp());
  (void)food;
  // With an empty name the search below would shrink to the bare suffix and match a theft of
  // anything.
  ASSERT_GT(std::strlen(ItemKindAt(600).name), 0u);
  EXPECT_TRUE(Logged(std::string(ItemKindAt(600).name) + "を盗まれた！"));
  EXPECT_EQ(gItemState.inventoryCount, 1);
  // The worn DISC keeps slot 1, because the item taken stood behind it in slot 2.
  EXPECT_EQ(gItemState.inventory[1].kind, 105);
  // The loot waits in the thief's own record, at 200 plus its slot, and holdsLoot says that the
  // record is in use.
  EXPECT_EQ(gFloorState.floorItems[200 + thief].kind, 600);
  EXPECT_EQ(gFloorState.monsters[thief].holdsLoot, 1);
  // The first hideout, (20, 15), is refused and the second, (45, 12), is taken. Position, room
  // number and both grid cells must change together, or the monster could be found at a cell it
  // has left.
  EXPECT_EQ(gFloorState.monsters[thief].x, 45);
  EXPECT_EQ(gFloorState.monsters[thief].y, 12);
  EXPECT_EQ(gFloorState.monsters[thief].room, 2);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(16, 15)], 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(45, 12)], thief);
  // The theft takes the place of the blow, so no HP is lost.
  EXPECT_EQ(gHeroState.heroHp, 100);
  EXPECT_TRUE(Played(216));
}

// Four ways for a theft to fail, all with the same outcome: the bag is unchanged, no loot is held,
// no HP is lost and the watching line is shown. The scripts differ, which fixes where each refusal
// happens. An empty bag and a crowded floor are refused before any draw, while a failed roll comes
// after the pick.
TEST_F(ItemTouch, TheThiefOnlyWatchesWithNothingItMayTake) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as none of the lambdas captures anything. They work on
    // the global state alone.
    void (*bag)();
    std::vector<KitDraw> draws;
  } cases[] = {
      {"worn and unpaid only",
       [] {
         // All twenty picks return 0, which is the worn DISC in slot 1. The thief then stops
         // picking, yet the theft roll is still drawn, so the script needs the final {1, 2}.
         Carry(105);
         Carry(600, 1);
         Wear(1, gItemState.equippedDefenceSlotMask, gItemState.equippedDefenceKind);
       },
       Then(std::vector<KitDraw>(20, KitDraw{0, 1}), {{1, 2}})},
      {"an empty bag: no draw", [] {}, {}},
      {"the crowded floor: no draw", [] { Carry(600); gFloorState.floorItemCount = 91; }, {}},
      {"a free item, the wrong roll", [] { Carry(600); }, {{0, 0}, {0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearItemPlaces();
    gItemState.inventoryCount = 0;
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    // The crowded case raises this to 91. Without the reset the next case would be refused before
    // its draws.
    gFloorState.floorItemCount = 0;
    c.bag();
    // Counted after the bag is filled, so the same check serves bags of zero, one and two items.
    const int count = gItemState.inventoryCount;
    const int thief = Striker(26);
    EXPECT_TRUE(Strike(c.draws));
    EXPECT_EQ(gItemState.inventoryCount, count);
    EXPECT_EQ(gFloorState.monsters[thief].holdsLoot, 0);
    EXPECT_EQ(gHeroState.heroHp, 100);  // the blow is spent
    EXPECT_EQ(Line(0), onhitlines::kThiefWatching);
    // Record, grid cell and count are cleared by hand so that the next case can put its thief at
    // (16, 15) again.
    gFloorState.monsters[thief] = MonsterRecord{};
    gFloorState.monsterGrid[GridIndex(16, 15)] = 0;
    gFloorState.monsterCount = 0;
  }
}

TEST_F(ItemTouch, AStolenBombGoesOffInTheThiefsHands) {
  const int thief = Striker(26);
  const int bomb = Carry(600);
  // A special value of 2 marks the item as a bomb. It is the same value the bomber writes in the
  // last test.
  gItemState.inventory[bomb].special = 2;
  // The pick {0, 0} can only be the single item, and 2 on the roll of 0 to 2 succeeds as 1 does.
  // Any hideout draw would overrun the script.
  EXPECT_TRUE(Strike({{0, 0}, {2, 2}}));  // no flight draws
  EXPECT_EQ(gHubState.eventFlags[40], 1);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  // The mark is gone from the loot record after the blast, so the same item can't go off again.
  EXPECT_EQ(gFloorState.floorItems[200 + thief].special, 0);
  EXPECT_TRUE(Logged("爆弾だった！"));
  // It stood its ground: the blast took it where it stood.
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(16, 15)] == thief || gFloorState.monsters[thief].kind == 0, true);
}

TEST_F(ItemTouch, AThiefWithNowhereToRunStays) {
  const int thief = Striker(26);
  Carry(600);
  std::vector<KitDraw> draws = {{0, 0}, {1, 2}};
  // Each try draws a column and a row, so 500 tries use 1000 draws after the pick and the roll. As
  // Strike wants the script used up exactly, this also fixes the number of tries.
  for (int i = 0; i < 500; ++i) {
    draws.push_back({15, 55});  // the hero's own cell every time
    draws.push_back({15, 36});
  }
  EXPECT_TRUE(Strike(draws));
  EXPECT_EQ(gFloorState.monsters[thief].x, 16);
  // A failed flight doesn't undo the theft: the thief keeps the loot at its old cell.
  EXPECT_EQ(gFloorState.monsters[thief].holdsLoot, 1);
  EXPECT_EQ(gFloorState.monsters[thief].blinkState, 0);
}

TEST_F(ItemTouch, TheSafeAbilityKeepsTheThiefEmptyHanded) {
  const int thief = Striker(26);
  Carry(600);
  gItemState.abilityActive[362] = 1;
  // Pick and roll are both drawn, and the roll of 1 would succeed. The ability is therefore
  // applied after the draws, and the script is the same with or without it.
  EXPECT_TRUE(Strike({{0, 0}, {1, 2}}));
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gFloorState.monsters[thief].holdsLoot, 0);
  EXPECT_EQ(Line(0), "装備DISCの効果で盗まれなかった。");
}

// ---- The gold thief ------------------------------------------------------------

TEST_F(ItemTouch, TheGoldThiefTakesHalfRoundedDown) {
  const int thief = Striker(144);
  gItemState.gold = 101;
  EXPECT_TRUE(Strike({{0, 1}}));
  // Half of 101 is 50 in whole numbers. The thief takes the 50 and the hero keeps the odd coin, 51
  // in all.
  EXPECT_EQ(gItemState.gold, 51);
  // Stolen gold is stored as an item of kind 1 with the amount in its star field.
  EXPECT_EQ(gFloorState.floorItems[200 + thief].kind, 1);
  EXPECT_EQ(gFloorState.floorItems[200 + thief].star, 50);
  EXPECT_EQ(gFloorState.monsters[thief].holdsLoot, 1);
  EXPECT_EQ(Line(1), "50 Gを盗まれた！");
}

TEST_F(ItemTouch, TheGoldThiefOfAPoorHeroThreatensOrStrikes) {
  Striker(144);
  gItemState.gold = 9;
  // With 9 gold a roll of 1 starts a bomb countdown of 10 turns and leaves the gold alone.
  EXPECT_TRUE(Strike({{1, 1}}));
  EXPECT_EQ(gHeroState.heroBombTurns, 10);
  EXPECT_EQ(gItemState.gold, 9);
  gHeroState.heroBombTurns = 0;
  gFloorState.monsters[gFloorState.currentMonster].turnAction = 1;
  // A roll of 0 took half of the 101 gold in the test above. With 9 gold it leads to an ordinary
  // blow instead, so the blow's draws follow it.
  EXPECT_TRUE(Strike(Then({{0, 1}}, kBlow)));
  EXPECT_LT(gHeroState.heroHp, 100);
  EXPECT_EQ(gItemState.gold, 9);
}

// ---- The loot guard ----------------------------------------------------------

TEST_F(ItemTouch, NoLootIsTakenInASlotPastTheTable) {
  for (int kind : {59, 144, 205}) {
    SCOPED_TRACE(kind);
    ResetWorld();
    ClearItemPlaces();
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
    gHeroState.heroHp = gHeroState.heroMaxHp = 100;
    // The gold and the worn DISC give each of the three kinds something to take, so a refusal
    // can't be put down to an empty purse or bag.
    gItemState.gold = 500;
    const int disc = Carry(105);
    Wear(disc, gItemState.equippedAttackSlotMask, gItemState.equippedAttackKind);
    // With 99 monsters counted, the next one gets slot 100. The assertion below stops the test if
    // that ever changes, as nothing after it would then test the guard.
    gFloorState.monsterCount = 99;
    const int slot = Striker(kind);
    ASSERT_EQ(slot, 100);
    QueueConfirms();
    EXPECT_TRUE(Strike(kBlow));
    EXPECT_LT(gHeroState.heroHp, 100);
    EXPECT_EQ(gItemState.gold, 500);
    EXPECT_EQ(gItemState.inventoryCount, 1);
    EXPECT_EQ(gFloorState.monsters[slot].holdsLoot, 0);
  }
}

// ---- The pullers --------------------------------------------------------------

TEST_F(ItemTouch, ThePullerTakesAWornDisc) {
  const int puller = Striker(59);
  Carry(600);
  const int attack = Carry(105);
  const int defence = Carry(205);
  gItemState.inventory[attack].plus = 3;
  Wear(attack, gItemState.equippedAttackSlotMask, gItemState.equippedAttackKind);
  Wear(defence, gItemState.equippedDefenceSlotMask, gItemState.equippedDefenceKind);
  // Wear doesn't work out bonuses, so they are set to match the DISC's plus of 3. Losing the DISC
  // must bring attackBonus back to 3 - 3 = 0.
  gItemState.attackDiscBonus = 3;
  gItemState.attackBonus = 3;
  EXPECT_TRUE(Strike({{0, 2}, {0, 1}}));  // of the two worn, the attack DISC
  EXPECT_EQ(gFloorState.floorItems[200 + puller].kind, 105);
  EXPECT_EQ(gFloorState.monsters[puller].holdsLoot, 1);
  EXPECT_EQ(gItemState.inventoryCount, 2);
  EXPECT_EQ(gItemState.equippedAttackKind, 0);
  EXPECT_EQ(gItemState.attackBonus, 0);
  // The other worn DISC stays in its role. The food in slot 1 is no candidate, since the second
  // draw runs over the two worn items only.
  EXPECT_EQ(gItemState.equippedDefenceKind, 205);
  EXPECT_EQ(Line(1), "抜き取られてしまった！");
}

TEST_F(ItemTouch, ThePullersNeverPullInTheShop) {
  for (int kind : {59, 205}) {
    SCOPED_TRACE(kind);
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
    gHeroState.heroHp = 100;
    const int disc = Carry(105);
    Wear(disc, gItemState.equippedAttackSlotMask, gItemState.equippedAttackKind);
    // The mark on the hero's own cell makes it shop ground. The script holds only the blow, so the
    // pull is ruled out before its roll.
    gFloorState.roomMarks[GridIndex(15, 15)] = 1;
    const int slot = Striker(kind);
    EXPECT_TRUE(Strike(kBlow));
    EXPECT_EQ(gItemState.inventoryCount, 1);
    EXPECT_LT(gHeroState.heroHp, 100);
    gFloorState.monsters[slot] = MonsterRecord{};
    gFloorState.monsterCount = 0;
  }
}

TEST_F(ItemTouch, TheBoilerBoilsTheWaterCharges) {
  Striker(205);
  const int water = Carry(401);
  gItemState.inventory[water].count = 5;
  EXPECT_TRUE(Strike({{1, 1}}));
  // The charges drop from 5 to 1, not to 0, and the item itself stays in the bag.
  EXPECT_EQ(gItemState.inventory[water].count, 1);
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_TRUE(Logged("お前が触れた水はお前の能力で"));
}

// ---- The curser ---------------------------------------------------------------

TEST_F(ItemTouch, TheCurserAndTheShieldOfItem405) {
  struct Case {
    const char* what;
    bool worn, shot405;
    int curse;
    int curseAfter, flagAfter;
    std::vector<KitDraw> extra;
  } cases[] = {
      {"an unworn DISC", false, false, 0, 1, 0, {}},
      {"a worn DISC", true, false, 0, 1, 1, {}},
      {"405 shields the worn DISC", true, true, 0, 0, 0, {{1, 3}}},
      {"405 leaves the unworn one", false, true, 0, 1, 0, {}},
      {"the dark aura", true, false, 2, 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearItemPlaces();
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
    gItemState.equippedAttackCursed = 0;
    // The log is searched in each case, so lines of the case before must not be found.
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    const int disc = Carry(105);
    gItemState.inventory[disc].curse = c.curse;
    if (c.worn) Wear(disc, gItemState.equippedAttackSlotMask, gItemState.equippedAttackKind);
    gItemState.equippedShotKind = c.shot405 ? 405 : 0;
    const int slot = Striker(158);
    EXPECT_TRUE(Strike(Then({{0, 3}, {0, 0}}, c.extra)));
    EXPECT_EQ(gItemState.inventory[disc].curse, c.curseAfter);
    EXPECT_EQ(gItemState.equippedAttackCursed, c.flagAfter);
    EXPECT_TRUE(Logged("呪われた！"));
    // The cursed line appears in every case. A second line takes it back when the curse didn't
    // settle at 1, as with the shield (0) and the aura (2).
    EXPECT_EQ(Logged("･･･と思ったが、"), c.curseAfter != 1);
    gFloorState.monsters[slot] = MonsterRecord{};
    gFloorState.monsterCount = 0;
  }
}

// ---- Burning and weakening ------------------------------------------------------

TEST_F(ItemTouch, TheFireMageBurnsAnItemToCharcoal) {
  Striker(78);
  const int food = Carry(600);
  // The roll decides between two touches of this kind: 1 burns an item here, and 0 binds the hero
  // in the next test. Only burning needs a second draw to pick the item.
  EXPECT_TRUE(Strike({{1, 3}, {0, 0}}));
  EXPECT_EQ(gItemState.inventory[food].kind, 641);
  EXPECT_EQ(gItemState.inventory[food].count, 0);
  EXPECT_EQ(Line(1), "消し炭になった！");
}

TEST_F(ItemTouch, TheFireBindWeakensAWornDiscButNotOneInTheAura) {
  for (int curse : {0, 2}) {
    SCOPED_TRACE(curse);
    ClearItemPlaces();
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
    // A hold left from the first round could hide a missing one in the second.
    gHeroState.heldBy = 0;
    const int disc = Carry(205);
    gItemState.inventory[disc].plus = 2;
    gItemState.inventory[disc].curse = curse;
    Wear(disc, gItemState.equippedDefenceSlotMask, gItemState.equippedDefenceKind);
    gItemState.defenceBonus = gItemState.defenceDiscBonus = 2;
    const int slot = Striker(78);
    EXPECT_TRUE(Strike({{0, 3}}));
    EXPECT_EQ(gHeroState.heldBy, slot);
    // The hold works in both rounds, but the weakening doesn't. Without the aura both the plus and
    // the derived bonus drop from 2 to 1, and they must move together; with it both stay at 2.
    EXPECT_EQ(gItemState.inventory[disc].plus, curse == 2 ? 2 : 1);
    EXPECT_EQ(gItemState.defenceBonus, curse == 2 ? 2 : 1);
    gFloorState.monsters[slot] = MonsterRecord{};
    gFloorState.monsterCount = 0;
  }
}

// ---- The changers -------------------------------------------------------------

TEST_F(ItemTouch, TheRelicThiefBecomesTheUltimateFormEvenAtLevelZero) {
  const int slot = Striker(110);
  // Level 0 shows that the change goes by the relic, kind 728, and not by the attacker's level.
  gFloorState.monsters[slot].level = 0;
  Carry(600);
  Carry(728);
  EXPECT_TRUE(Strike({}));
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gFloorState.monsters[slot].kind, 111);
  // HP and flags come from the catalogue entry of the new kind, so nothing of the old form's
  // values is kept.
  EXPECT_EQ(gFloorState.monsters[slot].hp, gCatalogueState.monsterKinds[111].maxHp);
  EXPECT_EQ(gFloorState.monsters[slot].flags, gCatalogueState.monsterKinds[111].flags);
  EXPECT_EQ(gHubState.eventFlags[35], 1);
}

TEST_F(ItemTouch, TheRelicThiefFindsItInAContainer) {
  const int slot = Striker(110);
  const int box = Carry(800);
  // The bag item only points to its contents: containerIndex picks the row and containerFill
  // counts what is in it.
  gItemState.inventory[box].containerIndex = 5;
  gItemState.inventory[box].containerFill = 2;
  gItemState.containers[5][1].kind = 600;
  gItemState.containers[5][2].kind = 728;
  EXPECT_TRUE(Strike({}));
  // Only the relic's entry is emptied, and the fill count drops from 2 to 1 with it. The item in
  // front of it is untouched.
  EXPECT_EQ(gItemState.containers[5][2].kind, 0);
  EXPECT_EQ(gItemState.containers[5][1].kind, 600);
  EXPECT_EQ(gItemState.inventory[box].containerFill, 1);
  EXPECT_EQ(gFloorState.monsters[slot].kind, 111);
}

// Each of these kinds picks an item first and rolls second, the reverse of the curser and the fire
// mage. A changed item stays in slot 1 under a new kind, while a destroyed one leaves slot 1 empty
// with kind 0.
TEST_F(ItemTouch, TheChangersOfItems) {
  struct Case {
    const char* what;
    int kind;
    std::vector<KitDraw> draws;
    int countAfter;
    int kindAfter;
  } cases[] = {
      {"life-giver", 131, {{0, 0}, {0, 4}}, 1, 650},
      {"melter", 162, {{0, 0}, {0, 2}}, 0, 0},
      {"dismantler", 157, {{0, 0}, {0, 2}}, 0, 0},
      {"flame warrior", 87, {{0, 0}, {0, 2}}, 1, 641},
      {"soul cleaner", 189, Then({{0, 0}, {0, 2}}, BesideHero(3)), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearItemPlaces();
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
    // The dismantler is given kind 801 with a container row, and the others get the plain item
    // 600.
    const int item = Carry(c.kind == 157 ? 801 : 600);
    if (c.kind == 157) gItemState.inventory[item].containerIndex = 0;
    const int slot = Striker(c.kind);
    EXPECT_TRUE(Strike(c.draws));
    EXPECT_EQ(gItemState.inventoryCount, c.countAfter);
    EXPECT_EQ(gItemState.inventory[1].kind, c.kindAfter);
    // The soul cleaner adds a monster during its own attack, so the current monster must still be
    // the attacker afterwards.
    EXPECT_EQ(gFloorState.currentMonster, slot);
    if (c.kind == 189) {
      // The newcomer takes the last slot in use, which is why monsterCount finds it.
      EXPECT_EQ(gFloorState.monsters[gFloorState.monsterCount].kind, 199);
    }
    gFloorState.monsters[slot] = MonsterRecord{};
    gFloorState.monsterCount = 0;
  }
}

TEST_F(ItemTouch, TheBomberMakesABomb) {
  Striker(32);
  const int food = Carry(600);
  EXPECT_TRUE(Strike({{0, 5}, {0, 0}}));
  // The item stays in the bag and only gains the bomb mark, 2.
  EXPECT_EQ(gItemState.inventory[food].special, 2);
  EXPECT_EQ(Line(0), "何かが爆弾にされた！");
}

}  // namespace
