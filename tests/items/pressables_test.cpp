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

// Sets up a hero with a pressable container in the bag, calls PressSelectedItem and reads the
// outcome from the shared game globals. Pressable fills a bag slot and makes it the selection that
// the press acts on, and Bottle builds on it by adding caught monsters to the container block.
// Where a press draws random numbers, the script must be queued before the press, and DrawsUsedUp
// then checks that the press used exactly those draws. Presses made in a row within one test act
// on the same records, so free places, contents and the shop bill carry over from one step to the
// next.
class Pressables : public ItemScreen {
 protected:
  // The globals outlive a single test, so whatever a press reads or writes is put to a known value
  // here. bottleUsesKept starts at 0, so a bottle gets no place back unless a test asks for it,
  // and fullness starts at its maximum.
  void SetUp() override {
    ItemScreen::SetUp();
    EmptyBag();
    gRunState.turnTaken = 0;
    gHeroState.heroStayed = 0;
    gDiscState.bottleUsesKept = 0;
    gFloorState.inHub = 0;
    gHeroState.heroUndead = 0;
    gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
    fight_test::QueueConfirms();
  }
  // A pressable of `kind` with `presses` presses left in the next bag slot,
  // selected.
  static ItemRecord& Pressable(int kind, int presses) {
    // Carry comes first because inventoryCount then names the slot just filled. That number also
    // serves as the container block, so the pot in slot 1 uses block 1 and a bottle added after it
    // uses slot 2 and block 2.
    ItemRecord& r = Carry(kind);
    r.containerIndex = gItemState.inventoryCount;
    r.containerFree = presses;
    gItemState.containerInUse[gItemState.inventoryCount] = 1;
    gItemState.kindKnown[kind] = 1;
    gItemState.selItemSlot = gItemState.inventoryCount;
    gItemState.selItemSource = 0;
    return r;
  }
  // A bottle holding the monsters `caught` (kind, level), first caught first.
  static ItemRecord& Bottle(const std::vector<std::pair<int, int>>& caught, int free) {
    // `free` is independent of the number caught: a bottle may be empty and still have three
    // places, which is how the refusal of an empty bottle is told apart from that of a spent pot.
    ItemRecord& b = Pressable(851, free);
    b.containerFill = static_cast<int32_t>(caught.size());
    for (size_t i = 0; i < caught.size(); ++i) {
      // Contents start at record 1 of the block, hence i + 1. A caught monster is kept as its kind
      // in `special` and its level in `wear`, so {37, 3} as the first catch becomes special 37 and
      // wear 3 in record 1.
      gItemState.containers[b.containerIndex][i + 1].special = caught[i].first;
      gItemState.containers[b.containerIndex][i + 1].wear = caught[i].second;
    }
    return b;
  }
  static void Wall(int x, int y) { gFloorState.tileMap[GridIndex(x, y)] = kTileWall; }
  // The draws of one monster made on this floor: the floor's kind (the
  // request overrides it), awake, facing down, walk phase, wander direction.
  static std::vector<KitDraw> SpawnDraws() { return {{0, 3}, {5, 8}, {0, 7}, {0, 11}, {0, 3}}; }
};

TEST_F(Pressables, NothingToPressTakesNoTurn) {
  Pressable(850, 0);
  KitScriptRand({});
  PressSelectedItem();
  EXPECT_EQ(Line(0), "これ以上押せないようだ。");
  EXPECT_EQ(gRunState.turnTaken, 0);
  // The bottle still has three places, so this refusal must come from its contents and not from
  // the count that stopped the pot. It lies in slot 2 because the pot keeps slot 1.
  Bottle({}, 3);
  PressSelectedItem();
  EXPECT_EQ(Line(0), "何も入っていないようだ。");
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gItemState.inventory[2].containerFree, 3);
  EXPECT_TRUE(DrawsUsedUp());
}

TEST_F(Pressables, TheRipplePotHealsCuresAndChargesALivingHero) {
  ItemRecord& pot = Pressable(850, 2);
  pot.unpaid = 1;
  gHeroState.heroHp = 10;
  gHeroState.heroConfused = 1;
  gHeroState.heroFacing = 6;
  // An empty script states that the press draws nothing at all, which DrawsUsedUp confirms
  // afterwards.
  KitScriptRand({});
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, gHeroState.heroMaxHp);
  EXPECT_EQ(gHeroState.heroConfused, 0);
  EXPECT_EQ(gHeroState.heroChargedAttack, 1);
  // The facing is compared because the press must hand back the direction the hero had before it,
  // here 6.
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_TRUE(Logged("パウッ！"));
  EXPECT_TRUE(Logged("ＨＰが回復した！"));
  EXPECT_TRUE(Logged("状態異常が治った！"));
  EXPECT_EQ(Line(3), "吸血鬼に強くなった！");
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroStayed, 1);
  // Each press of unpaid goods costs 100; the last press empties it.
  EXPECT_EQ(gItemState.inventory[1].containerFree, 1);
  EXPECT_EQ(gMonsterState.shopBill, 100);
  PressSelectedItem();
  EXPECT_EQ(gMonsterState.shopBill, 200);
  EXPECT_EQ(gItemState.inventory[1].containerFree, 0);
  // The two presses before this one took turns and left the flag at 1. It is cleared so that the
  // refused third press can be seen to leave it at 0, with the bill staying at 200.
  gRunState.turnTaken = 0;
  PressSelectedItem();
  EXPECT_EQ(Line(0), "これ以上押せないようだ。");
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gMonsterState.shopBill, 200);
}

TEST_F(Pressables, TheRipplePotBurnsAnUndeadHeroAndCuresNothing) {
  Pressable(850, 1);
  gHeroState.heroUndead = 1;
  gHeroState.heroHp = 25;
  gHeroState.heroConfused = 1;
  gHeroState.heroChargedAttack = 0;
  PressSelectedItem();
  // The burn takes an undead hero from 25 HP down to 1 and not to 0, so it does not kill. The
  // confusion set above stays, since this branch skips the cure as well as the charged attack.
  EXPECT_EQ(gHeroState.heroHp, 1);
  EXPECT_EQ(gHeroState.heroNoRegen, 1);
  EXPECT_EQ(gHeroState.heroConfused, 1);
  EXPECT_EQ(gHeroState.heroChargedAttack, 0);
  EXPECT_TRUE(Logged("吸血鬼体質で波紋呼吸をしてしまった！"));
  EXPECT_EQ(Line(3), "酷いダメージを受けて回復しない！");
  EXPECT_EQ(gRenderState.hitFxOnHero, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(Pressables, TheBottleLetsItsMonstersOutFirstInFirstOut) {
  ItemRecord& bottle = Bottle({{37, 3}, {48, 5}}, 1);
  bottle.unpaid = 1;
  gHeroState.heroFacing = 6;
  // The block number is noted before the presses because the contents are checked through the
  // block, while fill and free places are checked through the bag record.
  const int block = bottle.containerIndex;
  KitScriptRand(SpawnDraws());
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  // Facing 6 is towards x + 1. The grid holds monster slots and 0 means an empty cell, so the
  // assertion stops the test before slot 0 is read as a monster.
  const int first = gFloorState.monsterGrid[GridIndex(gHeroState.heroX + 1, gHeroState.heroY)];
  ASSERT_NE(first, 0);
  EXPECT_EQ(gFloorState.monsters[first].kind, 37);
  EXPECT_EQ(gFloorState.monsters[first].level, 3);
  EXPECT_EQ(gFloorState.monsters[first].confusedTurns, 1);
  // Letting the first monster out moves the next one from record 2 to record 1 and clears record
  // 2. This shift is what keeps the order first in, first out: the next press reads record 1
  // again.
  EXPECT_EQ(gItemState.containers[block][1].special, 48);
  EXPECT_EQ(gItemState.containers[block][1].wear, 5);
  EXPECT_EQ(gItemState.containers[block][2].special, 0);
  EXPECT_EQ(gItemState.inventory[1].containerFill, 1);
  // With bottleUsesKept at 0, the place of the released monster is not given back: fill goes from
  // 2 to 1 while free stays at 1.
  EXPECT_EQ(gItemState.inventory[1].containerFree, 1);
  EXPECT_EQ(gMonsterState.shopBill, 100);
  EXPECT_EQ(gRunState.turnTaken, 1);
  // The second comes out where the hero now faces.
  gHeroState.heroFacing = 2;
  KitScriptRand(SpawnDraws());
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  const int second = gFloorState.monsterGrid[GridIndex(gHeroState.heroX, gHeroState.heroY + 1)];
  ASSERT_NE(second, 0);
  EXPECT_EQ(gFloorState.monsters[second].kind, 48);
  EXPECT_EQ(gFloorState.monsters[second].level, 5);
  EXPECT_EQ(gItemState.inventory[1].containerFill, 0);
  EXPECT_EQ(gItemState.containers[block][1].special, 0);
  gRunState.turnTaken = 0;
  PressSelectedItem();
  EXPECT_EQ(Line(0), "何も入っていないようだ。");
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(Pressables, AgainstAWallTheMonsterStaysInAndTheRefillIsTakenBack) {
  Bottle({{37, 3}}, 2);
  // With the refill on, a release adds one free place. A blocked release must end with the count
  // where it began, at 2 free and 1 inside, or pressing against a wall would gain places for
  // nothing.
  gDiscState.bottleUsesKept = 1;
  gHeroState.heroFacing = 6;
  Wall(gHeroState.heroX + 1, gHeroState.heroY);
  const int monsters = gFloorState.monsterCount;
  KitScriptRand({});
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsterCount, monsters);
  EXPECT_EQ(gItemState.inventory[1].containerFree, 2);
  EXPECT_EQ(gItemState.inventory[1].containerFill, 1);
  EXPECT_TRUE(Logged("何かが飛び出そうになったが"));
  EXPECT_EQ(Line(4), "出てこなかった。");
  EXPECT_EQ(gRunState.turnTaken, 1);
  // Out in the open the refill gives the place back.
  gHeroState.heroFacing = 4;
  // Facing 4 is towards x - 1, where nothing blocks. The same monster now comes out, so free rises
  // from 2 to 3 and fill drops from 1 to 0.
  PressSelectedItem();
  EXPECT_NE(gFloorState.monsterGrid[GridIndex(gHeroState.heroX - 1, gHeroState.heroY)], 0);
  EXPECT_EQ(gItemState.inventory[1].containerFree, 3);
  EXPECT_EQ(gItemState.inventory[1].containerFill, 0);
}

TEST_F(Pressables, TheBottlesMonstersMoveUpWithinItsOwnBlock) {
  // Places counted past the block's twenty records (a damaged record): the
  // records after the block are never touched.
  ItemRecord& bottle = Bottle({{37, 3}, {48, 5}}, 40);
  gHeroState.heroFacing = 6;
  // The bottle claims 2 + 40 = 42 records, so a shift that trusted the counts would run on into
  // this neighbouring block. The marks 77, 66 and 9 placed there would then be moved or
  // overwritten.
  const int next = bottle.containerIndex + 1;
  gItemState.containers[next][0].special = 77;
  gItemState.containers[next][1].special = 66;
  gItemState.containers[next][1].wear = 9;
  KitScriptRand(SpawnDraws());
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.containers[bottle.containerIndex][1].special, 48);
  EXPECT_EQ(gItemState.containers[next][0].special, 77);
  EXPECT_EQ(gItemState.containers[next][1].special, 66);
  EXPECT_EQ(gItemState.containers[next][1].wear, 9);
}

TEST_F(Pressables, ACopyDollComesOutInFrontBesideOrNowhere) {
  // Three presses serve the three outcomes below: a doll in front, one beside, and none. The count
  // ends at 0, which shows that the failed attempt spends a press too.
  Pressable(853, 3);
  gHeroState.heroFacing = 6;
  KitScriptRand(SpawnDraws());
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  const int front = gFloorState.monsterGrid[GridIndex(gHeroState.heroX + 1, gHeroState.heroY)];
  ASSERT_NE(front, 0);
  EXPECT_EQ(gFloorState.monsters[front].kind, 49);
  EXPECT_NE(gFloorState.monsters[front].flags & 0x10, 0) << "on the hero's side";
  EXPECT_EQ(gFloorState.monsters[front].facing, 2);
  EXPECT_EQ(Line(3), "ｺﾋﾟｰ人形が現れた。");
  EXPECT_EQ(gHeroState.turnLoopMonster, 0);
  // The front taken: beside the hero (the neighbour drawn: below), who
  // turns to it.
  std::vector<KitDraw> draws{{3, 7}};  // the neighbour below
  // The choice of a neighbour is drawn before the monster is made, so its single draw precedes the
  // five spawn draws.
  for (const KitDraw& d : SpawnDraws()) draws.push_back(d);
  KitScriptRand(draws);
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsterCount, 2);
  const MonsterRecord& beside = gFloorState.monsters[2];
  EXPECT_EQ(beside.kind, 49);
  // The place is worked out from the facing after the press, so this check holds only if the hero
  // has turned to the new doll. The facing itself is then pinned to 2, which is below.
  EXPECT_EQ(beside.x, gHeroState.heroX + DirDx(gHeroState.heroFacing));
  EXPECT_EQ(beside.y, gHeroState.heroY + DirDy(gHeroState.heroFacing));
  EXPECT_EQ(gHeroState.heroFacing, 2);
  // Walled in: no doll, the turn still passes.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) Wall(gHeroState.heroX + dx, gHeroState.heroY + dy);
  gRunState.turnTaken = 0;
  // Each try draws one of eight neighbours, and here each draw yields the same walled one. Exactly
  // a hundred draws must be used, which fixes the limit on the search and shows that no spawn
  // draws follow a failure.
  KitScriptRand(std::vector<KitDraw>(100, KitDraw(0, 7)));  // a hundred neighbours tried
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsterCount, 2);
  EXPECT_TRUE(Logged("十分なスペースがないため"));
  EXPECT_EQ(Line(4), "うまくいかなかった。");
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gItemState.inventory[1].containerFree, 0);
}

TEST_F(Pressables, TheSpineDoesNothingInTheHub) {
  Pressable(854, 2);
  gFloorState.inHub = 1;
  const int x = gHeroState.heroX;
  KitScriptRand({});
  PressSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroX, x);
  EXPECT_EQ(Line(3), "ここでは何も起こらなかった。");
  // The hub blocks the effect but not the cost: one of the two presses is gone and the turn
  // passes.
  EXPECT_EQ(gItemState.inventory[1].containerFree, 1);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(Pressables, TheDumplingBlindsTheFacedMonsterAndFillsTheStomach) {
  struct Case {
    int fullness, after;
    const char* line;
  };
  // The dumpling adds 10 fullness up to the maximum of 100. From 50 it gives 60, from 95 the sum
  // of 105 is held to 100, and from 100 nothing changes, so neither stomach line may appear.
  const Case cases[] = {{100, 100, nullptr}, {95, 100, "お腹がいっぱいになった。"}, {50, 60, "お腹が少し膨らんだ。"}};
  for (const Case& c : cases) {
    EmptyBag();
    gFloorState.monsterCount = 0;
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    // Logged looks for a line among those already written, so the log is wiped for each row.
    // Otherwise the shout from an earlier row would satisfy the check in a later one.
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    Pressable(855, 1);
    const int m = PutMonster(24, gHeroState.heroX + 1, gHeroState.heroY);
    // Sleep and stun are set so that the press can be seen to clear them both as it blinds the
    // monster for one turn.
    gFloorState.monsters[m].sleep = 99;
    gFloorState.monsters[m].stunTurns = 5;
    gHeroState.heroFacing = 6;
    gHeroState.heroFullness = c.fullness;
    KitScriptRand({});
    PressSelectedItem();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroFullness, c.after) << c.fullness;
    EXPECT_EQ(gFloorState.monsters[m].sleep, 0);
    EXPECT_EQ(gFloorState.monsters[m].stunTurns, 0);
    EXPECT_EQ(gFloorState.monsters[m].blindTurns, 1);
    EXPECT_EQ(gHeroState.heroFacing, 6);
    EXPECT_EQ(gRenderState.heroItemFxKind, 0);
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
  // The places are set on the floor record before it is loaded for use. The press then goes
  // through slot 0 with selFromFloor set, and the count going from 2 to 1 on the floor record
  // shows that the result is written back there.
  gFloorState.floorItems[r].containerFree = 2;
  gItemState.kindKnown[850] = 1;
  LoadItemUnderfootToWorkSlot();
  gItemState.selItemSlot = 0;
  gItemState.selFromFloor = 1;
  gItemState.putInFromUnderfoot = 1;
  PressSelectedItem();
  EXPECT_EQ(gFloorState.floorItems[r].containerFree, 1);
  EXPECT_EQ(gItemState.selFromFloor, 0);
  EXPECT_EQ(gItemState.putInFromUnderfoot, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

}  // namespace
}  // namespace item_screen_test
