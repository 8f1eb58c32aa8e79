// The wish granter and retiring: the menu's cursor wrapping both ways
// without a cancel, each wish's effect (gold piles and dug-up dolls with
// their scripted draws, fullness to its maximum, HP with the cure only when
// a bad state holds, the neighbours stopped and the hold released, the greedy
// wish's blow), and retiring: the cause by area, the recruits filed in slot
// order while the roster has room, the bag and gold kept for the next run.
#include <cstring>
#include <string>
#include <vector>

#include "effects/effect_rows_last.h"
#include "floors/item_generation.h"
#include "floors/monster_spawn.h"
#include "turn/world_turn.h"
#include "items/item_screen_fixture.h"
#include "items/wish_granter.h"
#include "menus/run_records.h"
#include "run/run_state.h"
#include "shell/save_slot.h"
#include "support/temp_folder.h"

namespace item_screen_test {
namespace {

using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::Logged;
using fight_test::PutMonster;

class WishGranter : public ItemScreen {
 protected:
  void SetUp() override {
    ItemScreen::SetUp();
    EmptyBag();
    gRunState.turnTaken = 0;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
    gHeroState.heroFullness = 40;
    gHeroState.heroMaxFullness = 150;
    gHeroState.heldBy = 0;
    gMenuState.wishMenuOpen = 0;
    fight_test::QueueConfirms();
  }
  static int Count(int sound) {
    int n = 0;
    for (int s : Sounds()) n += s == sound ? 1 : 0;
    return n;
  }
};

// Keys for the menu: the question confirmed, then each key of `moves` with
// idle frames for the cursor's wait, then the wishes' own waits confirmed.
std::vector<int> MenuKeys(const std::vector<int>& moves) {
  std::vector<int> keys(20, kIdle);
  keys.push_back(kKeyZ);
  for (int key : moves) {
    for (int i = 0; i < 5; ++i) keys.push_back(kIdle);
    keys.push_back(key);
  }
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 30; ++j) keys.push_back(kIdle);
    keys.push_back(kKeyZ);
  }
  return keys;
}

TEST_F(WishGranter, TheCursorWrapsBothWaysAndTheMenuHasNoCancel) {
  std::vector<int> rows;
  const int hook = KitAddPresentHook([&] {
    if (gMenuState.wishMenuOpen == 1 && (rows.empty() || rows.back() != gMenuState.menuCursorY)) rows.push_back(gMenuState.menuCursorY);
  });
  gDiscState.wishPending = 1;
  KitScriptRand({});
  // Up from the first row, down from the last, a cancel, down, confirm:
  // the second wish.
  Play(MenuKeys({kKeyUp, kKeyDown, kKeyX, kKeyDown, kKeyZ}), RunWishMenu);
  KitRemovePresentHook(hook);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(rows, (std::vector<int>{45, 135, 45, 63}));
  EXPECT_EQ(gDiscState.wishPending, 0);
  EXPECT_EQ(gMenuState.wishMenuOpen, 0);
  EXPECT_EQ(gItemState.wishCursor, 2);
  // Fullness to its maximum, not to 100.
  EXPECT_EQ(gHeroState.heroFullness, 150);
  EXPECT_EQ(gHeroState.hungerTicks, 0);
  EXPECT_TRUE(Logged("「願い事を ひとつ言え！」"));
  EXPECT_TRUE(Logged("　　（君に幸あれ！）"));
  EXPECT_TRUE(Logged("お腹が一杯になった！"));
  EXPECT_EQ(gEffectState.wishFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(WishGranter, GreedIsPunishedDownToOneHpOrDeath) {
  struct Case {
    int hp, after, cause;
  };
  for (const Case& c : {Case{50, 1, 0}, Case{1, 0, 250}}) {
    gHeroState.heroHp = c.hp;
    gHeroState.deathCause = 0;
    gRunState.turnTaken = 0;
    fight_test::QueueConfirms();
    KitScriptRand({});
    PunishGreedyWish();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroHp, c.after) << c.hp;
    EXPECT_EQ(gHeroState.deathCause, c.cause) << c.hp;
    EXPECT_EQ(gHeroState.heroFacing, 8);
    EXPECT_TRUE(Logged("「そういう冗談は・・・！」"));
    EXPECT_EQ(gRenderState.hitFxOnHero, 0);
    EXPECT_EQ(gEffectState.overlaySelector, 0);
    EXPECT_EQ(gRunState.turnTaken, 1);
  }
}

TEST_F(WishGranter, TheSixthRowIsTheGreedyWish) {
  gHeroState.heroHp = 20;
  Play(MenuKeys({kKeyUp, kKeyZ}), RunWishMenu);
  EXPECT_EQ(gHeroState.heroHp, 1);
  EXPECT_FALSE(Logged("　　（君に幸あれ！）"));
}

TEST_F(WishGranter, StoppingTheNeighboursFreesAHeldHeroEvenWithNoneAround) {
  const int below = PutMonster(24, gHeroState.heroX, gHeroState.heroY + 1);
  const int ally = PutMonster(24, gHeroState.heroX - 1, gHeroState.heroY - 1);
  gFloorState.monsters[ally].flags |= 0x10;
  const int far = PutMonster(24, gHeroState.heroX + 2, gHeroState.heroY);
  gFloorState.monsters[below].sleep = 99;
  gHeroState.heldBy = far;
  gHeroState.holderX = gHeroState.heroX + 2;
  gHeroState.heldAtX = gHeroState.heroX;
  StopAdjacentUnits();
  for (int m : {below, ally}) {
    EXPECT_EQ(gFloorState.monsters[m].sleep, 0) << m;
    EXPECT_EQ(gFloorState.monsters[m].stunTurns, 99) << m;
  }
  EXPECT_EQ(gFloorState.monsters[far].stunTurns, 0);
  EXPECT_EQ(Count(126), 1);
  EXPECT_EQ(gHeroState.heldBy, 0);
  // No neighbour: silent, but the hold is released all the same.
  gFloorState.monsters[below].x = gFloorState.monsters[ally].x = 0;
  gFloorState.monsters[below].kind = gFloorState.monsters[ally].kind = 0;
  gHeroState.heldBy = far;
  gHeroState.holderX = gHeroState.heroX + 2;
  gRunState.turnTaken = 0;
  Sounds().clear();
  StopAdjacentUnits();
  EXPECT_EQ(Count(126), 0);
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(gHeroState.holderX, 0);
  EXPECT_EQ(gHeroState.heldAtX, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(WishGranter, HealingCuresOnlyWhenABadStateHolds) {
  gHeroState.heroHp = 3;
  HealHpFully();
  EXPECT_EQ(gHeroState.heroHp, gHeroState.heroMaxHp);
  EXPECT_EQ(Line(3), "体力が回復した！");
  EXPECT_FALSE(Logged("状態異常が治った！"));
  gHeroState.heroBlind = 1;
  gHeroState.heroSpirit = 2;
  HealHpFully();
  EXPECT_EQ(Line(3), "状態異常が治った！");
  EXPECT_EQ(gHeroState.heroBlind, 0);
  EXPECT_EQ(gHeroState.heroSpirit, gHeroState.heroMaxSpirit);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(WishGranter, DiggingLaysTenGoldPilesOrTenDolls) {
  // Each pile: its cell, the class draw, the amount (100).
  std::vector<KitDraw> draws;
  for (int i = 0; i < 10; ++i) {
    for (KitDraw d : {KitDraw(11 + i, 55), KitDraw(12, 36), KitDraw(50, 99), KitDraw(0, 199), KitDraw(0, 9),
                      KitDraw(0, 9), KitDraw(0, 9)})
      draws.push_back(d);
  }
  KitScriptRand(draws);
  DigUpMoney();
  EXPECT_TRUE(DrawsUsedUp());
  for (int i = 0; i < 10; ++i) {
    const int r = gFloorState.floorItemGrid[GridIndex(11 + i, 12)];
    ASSERT_NE(r, 0) << i;
    EXPECT_EQ(gFloorState.floorItems[r].kind, 1);
    EXPECT_EQ(gFloorState.floorItems[r].star, 100);
  }
  EXPECT_EQ(gFloorState.itemReqGold, 0);
  EXPECT_EQ(gFloorState.itemPlaceSingle, 0);
  EXPECT_TRUE(Logged("このフロアにお金が出現した！"));

  // Ten dolls away from the hero, the tenth of the rarer kind.
  draws.clear();
  for (int i = 0; i < 10; ++i) {
    for (KitDraw d : {KitDraw(26 + i % 5, 55), KitDraw(20 + i / 5, 36), KitDraw(0, 3), KitDraw(i == 9 ? 0 : 4, 9),
                      KitDraw(5, 8), KitDraw(0, 7), KitDraw(0, 11), KitDraw(0, 3)})
      draws.push_back(d);
  }
  const int before = gFloorState.monsterCount;
  gFloorState.roomCellKind[1] = 1;  // a plain room, where monsters appear
  gRunState.turnTaken = 0;
  KitScriptRand(draws);
  DigUpMonsters();
  EXPECT_TRUE(DrawsUsedUp());
  ASSERT_EQ(gFloorState.monsterCount, before + 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(gFloorState.monsters[before + 1 + i].kind, i == 9 ? 78 : 22) << i;
  EXPECT_EQ(gFloorState.spawnReqDig, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

class Retiring : public WishGranter {
 protected:
  void SetUp() override {
    WishGranter::SetUp();
    ASSERT_NO_FATAL_FAILURE(folder_.Enter("retire_"));
    gRunState.saveSlot = 1;
    gRunState.programState = kStatePlay;
    gRunState.titleActive = 0;
    std::memset(gItemState.companions, 0, sizeof gItemState.companions);
    gItemState.rosterCount = 0;
  }
  void TearDown() override {
    folder_.Leave();
    WishGranter::TearDown();
  }
  void Retire() {
    gFrameState.runEnded = 0;
    gDiscState.retireRequest = 1;
    fight_test::QueueConfirms();
    RetireRun();
    gFrameState.runEnded = 0;
  }
  // The cause of the one run recorded in table `table` (0 for none).
  static int RecordedCause(int table) {
    for (const RunRecord& r : gMenuState.runRecords[table])
      if (r.deathCause != 0) return r.deathCause;
    return 0;
  }
  TempWorkFolder folder_;
};

TEST_F(Retiring, TheCauseFollowsTheAreaAndTheBagAndGoldStay) {
  const int causes[8] = {306, 307, 308, 309, 310, 313, 330, 331};
  for (int area = 0; area <= 7; ++area) {
    EmptyBag();
    Carry(600);
    ItemRecord& disc = Carry(100);
    disc.identified = 0;
    gItemState.gold = 500 + area;
    gHeroState.area = area;
    gFloorState.inHub = area == 0 ? 1 : 0;
    gHeroState.floor = area == 0 ? 0 : 3;
    std::memset(gMenuState.runRecords, 0, sizeof gMenuState.runRecords);
    Retire();
    EXPECT_EQ(gDiscState.retireRequest, 0);
    EXPECT_EQ(RecordedCause(RecordsTableOfArea(area)), causes[area]) << area;
    EXPECT_EQ(gItemState.inventoryCount, 2) << area;
    EXPECT_EQ(gItemState.inventory[2].kind, 100);
    EXPECT_EQ(gItemState.inventory[2].identified, 1) << "kept items are identified";
    EXPECT_EQ(gItemState.gold, 500 + area);
    EXPECT_EQ(gRunState.keepBagOnReset, 0) << "used by the run reset";
  }
  // A puzzle keeps its cause (and records nothing).
  gHeroState.area = 99;
  gHeroState.deathCause = 123;
  std::memset(gMenuState.runRecords, 0, sizeof gMenuState.runRecords);
  Retire();
  for (const auto& table : gMenuState.runRecords)
    for (const RunRecord& r : table) EXPECT_EQ(r.deathCause, 0);
}

TEST_F(Retiring, RecruitsAreFiledInSlotOrderWhileTheRosterHasRoom) {
  gHeroState.area = 2;
  gItemState.rosterCount = 1;
  gItemState.companions[0].kind = 5;
  gItemState.companions[0].state = 2;
  // Slots 1..10: recruits of kinds 20..29 on the even slots and on 9; the
  // odd others are plain companions.
  for (int s = 1; s <= 10; ++s) {
    const int m = PutMonster(20 + s, 11 + s, 20);
    gFloorState.monsters[m].level = s;
    gFloorState.monsters[m].exp = 100 * s;
    gFloorState.monsters[m].flags |= 0x10;
    if (s % 2 == 0 || s == 9) gFloorState.monsters[m].flags |= 0x1000000;
  }
  gFloorState.monsters[4].kind = 0;  // a recruit that left the floor
  gHeroState.recruitCount = 3;
  Retire();
  // Slots 2, 6, 8, 9 and 10 (4 is gone), in that order.
  ASSERT_EQ(gItemState.rosterCount, 6);
  const int kinds[5] = {22, 26, 28, 29, 30};
  for (int i = 0; i < 5; ++i) {
    const CompanionRecord& c = gItemState.companions[1 + i];
    EXPECT_EQ(c.kind, kinds[i]) << i;
    EXPECT_EQ(c.level, kinds[i] - 20);
    EXPECT_EQ(c.exp, 100 * (kinds[i] - 20));
    EXPECT_EQ(c.state, 1);
  }
  EXPECT_EQ(gItemState.companions[0].kind, 5);
  EXPECT_EQ(gHeroState.recruitCount, 0);
}

TEST_F(Retiring, RecruitsBeyondTheEighthEntryAreNotFiled) {
  gHeroState.area = 3;
  gItemState.rosterCount = 6;
  for (int r = 0; r < 6; ++r) gItemState.companions[r].kind = 5;
  for (int s = 1; s <= 4; ++s) {
    const int m = PutMonster(30 + s, 11 + s, 20);
    gFloorState.monsters[m].flags |= 0x1000000;
  }
  Retire();
  EXPECT_EQ(gItemState.rosterCount, 8);
  EXPECT_EQ(gItemState.companions[6].kind, 31);
  EXPECT_EQ(gItemState.companions[7].kind, 32);
}

}  // namespace
}  // namespace item_screen_test
