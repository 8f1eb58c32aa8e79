// Pressing the pressable containers: the refusals that take no turn, the
// press spent and billed, the ripple pot on a living and an undead hero, the
// bottle letting its monsters out first in, first out and keeping them in
// against a wall, the copy doll in front, beside or nowhere, the spine in the
// hub and the dumpling on a full stomach.
#include <cstring>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "floors/monster_spawn.h"
#include "items/item_screen_fixture.h"
#include "items/wish_granter.h"

namespace item_screen_test {
namespace {

using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::Logged;
using fight_test::PutMonster;

class Pressables : public ItemScreen {
 protected:
  void SetUp() override {
    ItemScreen::SetUp();
    EmptyBag();
    gTurnTaken = 0;
    gHeroStayed = 0;
    gBottleUsesKept = 0;
    gInHub = 0;
    gHeroUndead = 0;
    gHeroFullness = gHeroMaxFullness = 100;
    gHeroSpirit = gHeroMaxSpirit = 8;
    fight_test::QueueConfirms();
  }
  // A pressable of `kind` with `presses` presses left in the next bag slot,
  // selected.
  static ItemRecord& Pressable(int kind, int presses) {
    ItemRecord& r = Carry(kind);
    r.containerIndex = gInventoryCount;
    r.containerFree = presses;
    gContainerInUse[gInventoryCount] = 1;
    gKindKnown[kind] = 1;
    gSelItemSlot = gInventoryCount;
    gSelItemSource = 0;
    return r;
  }
  // A bottle holding the monsters `caught` (kind, level), first caught first.
  static ItemRecord& Bottle(const std::vector<std::pair<int, int>>& caught, int free) {
    ItemRecord& b = Pressable(851, free);
    b.containerFill = static_cast<int32_t>(caught.size());
    for (size_t i = 0; i < caught.size(); ++i) {
      gContainers[b.containerIndex][i + 1].special = caught[i].first;
      gContainers[b.containerIndex][i + 1].wear = caught[i].second;
    }
    return b;
  }
  static void Wall(int x, int y) { gTileMap[GridIndex(x, y)] = kTileWall; }
  // The draws of one monster made on this floor: the floor's kind (the
  // request overrides it), awake, facing down, walk phase, wander direction.
  static std::vector<KitDraw> SpawnDraws() { return {{0, 3}, {5, 8}, {0, 7}, {0, 11}, {0, 3}}; }
};

TEST_F(Pressables, NothingToPressTakesNoTurn) {
  Pressable(850, 0);
  KitScriptRand({});
  PressSelectedItem();
  EXPECT_EQ(Line(0), "これ以上押せないようだ。");
  EXPECT_EQ(gTurnTaken, 0);
  Bottle({}, 3);
  PressSelectedItem();
  EXPECT_EQ(Line(0), "何も入っていないようだ。");
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gInventory[2].containerFree, 3);
  EXPECT_TRUE(DrawsUsedUp());
}

TEST_F(Pressables, TheRipplePotHealsCuresAndChargesALivingHero) {
  ItemRecord& pot = Pressable(850, 2);
  pot.unpaid = 1;
  gHeroHp = 10;
  gHeroConfused = 1;
  gHeroFacing = 6;
  KitScriptRand({});
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroHp, gHeroMaxHp);
  EXPECT_EQ(gHeroConfused, 0);
  EXPECT_EQ(gHeroChargedAttack, 1);
  EXPECT_EQ(gHeroFacing, 6);
  EXPECT_TRUE(Logged("パウッ！"));
  EXPECT_TRUE(Logged("ＨＰが回復した！"));
  EXPECT_TRUE(Logged("状態異常が治った！"));
  EXPECT_EQ(Line(3), "吸血鬼に強くなった！");
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gHeroStayed, 1);
  // Each press of unpaid goods costs 100; the last press empties it.
  EXPECT_EQ(gInventory[1].containerFree, 1);
  EXPECT_EQ(gShopBill, 100);
  PressSelectedItem();
  EXPECT_EQ(gShopBill, 200);
  EXPECT_EQ(gInventory[1].containerFree, 0);
  gTurnTaken = 0;
  PressSelectedItem();
  EXPECT_EQ(Line(0), "これ以上押せないようだ。");
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gShopBill, 200);
}

TEST_F(Pressables, TheRipplePotBurnsAnUndeadHeroAndCuresNothing) {
  Pressable(850, 1);
  gHeroUndead = 1;
  gHeroHp = 25;
  gHeroConfused = 1;
  gHeroChargedAttack = 0;
  PressSelectedItem();
  EXPECT_EQ(gHeroHp, 1);
  EXPECT_EQ(gHeroNoRegen, 1);
  EXPECT_EQ(gHeroConfused, 1);
  EXPECT_EQ(gHeroChargedAttack, 0);
  EXPECT_TRUE(Logged("吸血鬼体質で波紋呼吸をしてしまった！"));
  EXPECT_EQ(Line(3), "酷いダメージを受けて回復しない！");
  EXPECT_EQ(gHitFxOnHero, 0);
  EXPECT_EQ(gTurnTaken, 1);
}

TEST_F(Pressables, TheBottleLetsItsMonstersOutFirstInFirstOut) {
  ItemRecord& bottle = Bottle({{37, 3}, {48, 5}}, 1);
  bottle.unpaid = 1;
  gHeroFacing = 6;
  const int block = bottle.containerIndex;
  KitScriptRand(SpawnDraws());
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  const int first = gMonsterGrid[GridIndex(gHeroX + 1, gHeroY)];
  ASSERT_NE(first, 0);
  EXPECT_EQ(gMonsters[first].kind, 37);
  EXPECT_EQ(gMonsters[first].level, 3);
  EXPECT_EQ(gMonsters[first].confusedTurns, 1);
  EXPECT_EQ(gContainers[block][1].special, 48);
  EXPECT_EQ(gContainers[block][1].wear, 5);
  EXPECT_EQ(gContainers[block][2].special, 0);
  EXPECT_EQ(gInventory[1].containerFill, 1);
  EXPECT_EQ(gInventory[1].containerFree, 1);
  EXPECT_EQ(gShopBill, 100);
  EXPECT_EQ(gTurnTaken, 1);
  // The second comes out where the hero now faces.
  gHeroFacing = 2;
  KitScriptRand(SpawnDraws());
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  const int second = gMonsterGrid[GridIndex(gHeroX, gHeroY + 1)];
  ASSERT_NE(second, 0);
  EXPECT_EQ(gMonsters[second].kind, 48);
  EXPECT_EQ(gMonsters[second].level, 5);
  EXPECT_EQ(gInventory[1].containerFill, 0);
  EXPECT_EQ(gContainers[block][1].special, 0);
  gTurnTaken = 0;
  PressSelectedItem();
  EXPECT_EQ(Line(0), "何も入っていないようだ。");
  EXPECT_EQ(gTurnTaken, 0);
}

TEST_F(Pressables, AgainstAWallTheMonsterStaysInAndTheRefillIsTakenBack) {
  Bottle({{37, 3}}, 2);
  gBottleUsesKept = 1;
  gHeroFacing = 6;
  Wall(gHeroX + 1, gHeroY);
  const int monsters = gMonsterCount;
  KitScriptRand({});
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterCount, monsters);
  EXPECT_EQ(gInventory[1].containerFree, 2);
  EXPECT_EQ(gInventory[1].containerFill, 1);
  EXPECT_TRUE(Logged("何かが飛び出そうになったが"));
  EXPECT_EQ(Line(4), "出てこなかった。");
  EXPECT_EQ(gTurnTaken, 1);
  // Out in the open the refill gives the place back.
  gHeroFacing = 4;
  PressSelectedItem();
  EXPECT_NE(gMonsterGrid[GridIndex(gHeroX - 1, gHeroY)], 0);
  EXPECT_EQ(gInventory[1].containerFree, 3);
  EXPECT_EQ(gInventory[1].containerFill, 0);
}

TEST_F(Pressables, TheBottlesMonstersMoveUpWithinItsOwnBlock) {
  // Places counted past the block's twenty records (a damaged record): the
  // records after the block are never touched.
  ItemRecord& bottle = Bottle({{37, 3}, {48, 5}}, 40);
  gHeroFacing = 6;
  const int next = bottle.containerIndex + 1;
  gContainers[next][0].special = 77;
  gContainers[next][1].special = 66;
  gContainers[next][1].wear = 9;
  KitScriptRand(SpawnDraws());
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gContainers[bottle.containerIndex][1].special, 48);
  EXPECT_EQ(gContainers[next][0].special, 77);
  EXPECT_EQ(gContainers[next][1].special, 66);
  EXPECT_EQ(gContainers[next][1].wear, 9);
}

TEST_F(Pressables, ACopyDollComesOutInFrontBesideOrNowhere) {
  Pressable(853, 3);
  gHeroFacing = 6;
  KitScriptRand(SpawnDraws());
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  const int front = gMonsterGrid[GridIndex(gHeroX + 1, gHeroY)];
  ASSERT_NE(front, 0);
  EXPECT_EQ(gMonsters[front].kind, 49);
  EXPECT_NE(gMonsters[front].flags & 0x10, 0) << "on the hero's side";
  EXPECT_EQ(gMonsters[front].facing, 2);
  EXPECT_EQ(Line(3), "ｺﾋﾟｰ人形が現れた。");
  EXPECT_EQ(gTurnLoopMonster, 0);
  // The front taken: beside the hero (the neighbour drawn: below), who
  // turns to it.
  std::vector<KitDraw> draws{{3, 7}};  // the neighbour below
  for (const KitDraw& d : SpawnDraws()) draws.push_back(d);
  KitScriptRand(draws);
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterCount, 2);
  const MonsterRecord& beside = gMonsters[2];
  EXPECT_EQ(beside.kind, 49);
  EXPECT_EQ(beside.x, gHeroX + DirDx(gHeroFacing));
  EXPECT_EQ(beside.y, gHeroY + DirDy(gHeroFacing));
  EXPECT_EQ(gHeroFacing, 2);
  // Walled in: no doll, the turn still passes.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) Wall(gHeroX + dx, gHeroY + dy);
  gTurnTaken = 0;
  KitScriptRand(std::vector<KitDraw>(100, KitDraw(0, 7)));  // a hundred neighbours tried
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterCount, 2);
  EXPECT_TRUE(Logged("十分なスペースがないため"));
  EXPECT_EQ(Line(4), "うまくいかなかった。");
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gInventory[1].containerFree, 0);
}

TEST_F(Pressables, TheSpineDoesNothingInTheHub) {
  Pressable(854, 2);
  gInHub = 1;
  const int x = gHeroX;
  KitScriptRand({});
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroX, x);
  EXPECT_EQ(Line(3), "ここでは何も起こらなかった。");
  EXPECT_EQ(gInventory[1].containerFree, 1);
  EXPECT_EQ(gTurnTaken, 1);
}

TEST_F(Pressables, TheDumplingBlindsTheFacedMonsterAndFillsTheStomach) {
  struct Case {
    int fullness, after;
    const char* line;
  };
  const Case cases[] = {{100, 100, nullptr}, {95, 100, "お腹がいっぱいになった。"}, {50, 60, "お腹が少し膨らんだ。"}};
  for (const Case& c : cases) {
    EmptyBag();
    gMonsterCount = 0;
    std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
    std::memset(gMessageLog, 0, sizeof gMessageLog);
    Pressable(855, 1);
    const int m = PutMonster(24, gHeroX + 1, gHeroY);
    gMonsters[m].sleep = 99;
    gMonsters[m].stunTurns = 5;
    gHeroFacing = 6;
    gHeroFullness = c.fullness;
    KitScriptRand({});
    PressSelectedItem();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroFullness, c.after) << c.fullness;
    EXPECT_EQ(gMonsters[m].sleep, 0);
    EXPECT_EQ(gMonsters[m].stunTurns, 0);
    EXPECT_EQ(gMonsters[m].blindTurns, 1);
    EXPECT_EQ(gHeroFacing, 6);
    EXPECT_EQ(gHeroItemFxKind, 0);
    EXPECT_TRUE(Logged("ンマイなぁぁあぁぁ――――ッ"));
    if (c.line == nullptr) {
      EXPECT_FALSE(Logged("お腹がいっぱいになった。"));
      EXPECT_FALSE(Logged("お腹が少し膨らんだ。"));
    } else {
      EXPECT_TRUE(Logged(c.line)) << c.fullness;
    }
  }
}

TEST_F(Pressables, ThePressUnderfootIsKeptOnTheFloorRecord) {
  const int r = LayUnderfoot(850);
  gFloorItems[r].containerFree = 2;
  gKindKnown[850] = 1;
  LoadItemUnderfootToWorkSlot();
  gSelItemSlot = 0;
  gSelFromFloor = 1;
  gPutInFromUnderfoot = 1;
  PressSelectedItem();
  EXPECT_EQ(gFloorItems[r].containerFree, 1);
  EXPECT_EQ(gSelFromFloor, 0);
  EXPECT_EQ(gPutInFromUnderfoot, 0);
  EXPECT_EQ(gTurnTaken, 1);
}

}  // namespace
}  // namespace item_screen_test
