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
#include "hero/world_turn.h"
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
    gTurnTaken = 0;
    gHeroSpirit = gHeroMaxSpirit = 8;
    gHeroFullness = 40;
    gHeroMaxFullness = 150;
    gHeldBy = 0;
    gWishMenuOpen = 0;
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
    if (gWishMenuOpen == 1 && (rows.empty() || rows.back() != gMenuCursorY)) rows.push_back(gMenuCursorY);
  });
  gWishPending = 1;
  KitScriptRand({});
  // Up from the first row, down from the last, a cancel, down, confirm:
  // the second wish.
  Play(MenuKeys({kKeyUp, kKeyDown, kKeyX, kKeyDown, kKeyZ}), RunWishMenu);
  KitRemovePresentHook(hook);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(rows, (std::vector<int>{45, 135, 45, 63}));
  EXPECT_EQ(gWishPending, 0);
  EXPECT_EQ(gWishMenuOpen, 0);
  EXPECT_EQ(gWishCursor, 2);
  // Fullness to its maximum, not to 100.
  EXPECT_EQ(gHeroFullness, 150);
  EXPECT_EQ(gHungerTicks, 0);
  EXPECT_TRUE(Logged("「願い事を ひとつ言え！」"));
  EXPECT_TRUE(Logged("　　（君に幸あれ！）"));
  EXPECT_TRUE(Logged("お腹が一杯になった！"));
  EXPECT_EQ(gWishFxStep, 0);
  EXPECT_EQ(gOverlaySelector, 0);
  EXPECT_EQ(gTurnTaken, 1);
}

TEST_F(WishGranter, GreedIsPunishedDownToOneHpOrDeath) {
  struct Case {
    int hp, after, cause;
  };
  for (const Case& c : {Case{50, 1, 0}, Case{1, 0, 250}}) {
    gHeroHp = c.hp;
    gDeathCause = 0;
    gTurnTaken = 0;
    fight_test::QueueConfirms();
    KitScriptRand({});
    PunishGreedyWish();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroHp, c.after) << c.hp;
    EXPECT_EQ(gDeathCause, c.cause) << c.hp;
    EXPECT_EQ(gHeroFacing, 8);
    EXPECT_TRUE(Logged("「そういう冗談は・・・！」"));
    EXPECT_EQ(gHitFxOnHero, 0);
    EXPECT_EQ(gOverlaySelector, 0);
    EXPECT_EQ(gTurnTaken, 1);
  }
}

TEST_F(WishGranter, TheSixthRowIsTheGreedyWish) {
  gHeroHp = 20;
  Play(MenuKeys({kKeyUp, kKeyZ}), RunWishMenu);
  EXPECT_EQ(gHeroHp, 1);
  EXPECT_FALSE(Logged("　　（君に幸あれ！）"));
}

TEST_F(WishGranter, StoppingTheNeighboursFreesAHeldHeroEvenWithNoneAround) {
  const int below = PutMonster(24, gHeroX, gHeroY + 1);
  const int ally = PutMonster(24, gHeroX - 1, gHeroY - 1);
  gMonsters[ally].flags |= 0x10;
  const int far = PutMonster(24, gHeroX + 2, gHeroY);
  gMonsters[below].sleep = 99;
  gHeldBy = far;
  gHolderX = gHeroX + 2;
  gHeldAtX = gHeroX;
  StopAdjacentUnits();
  for (int m : {below, ally}) {
    EXPECT_EQ(gMonsters[m].sleep, 0) << m;
    EXPECT_EQ(gMonsters[m].stunTurns, 99) << m;
  }
  EXPECT_EQ(gMonsters[far].stunTurns, 0);
  EXPECT_EQ(Count(126), 1);
  EXPECT_EQ(gHeldBy, 0);
  // No neighbour: silent, but the hold is released all the same.
  gMonsters[below].x = gMonsters[ally].x = 0;
  gMonsters[below].kind = gMonsters[ally].kind = 0;
  gHeldBy = far;
  gHolderX = gHeroX + 2;
  gTurnTaken = 0;
  Sounds().clear();
  StopAdjacentUnits();
  EXPECT_EQ(Count(126), 0);
  EXPECT_EQ(gHeldBy, 0);
  EXPECT_EQ(gHolderX, 0);
  EXPECT_EQ(gHeldAtX, 0);
  EXPECT_EQ(gTurnTaken, 1);
}

TEST_F(WishGranter, HealingCuresOnlyWhenABadStateHolds) {
  gHeroHp = 3;
  HealHpFully();
  EXPECT_EQ(gHeroHp, gHeroMaxHp);
  EXPECT_EQ(Line(3), "体力が回復した！");
  EXPECT_FALSE(Logged("状態異常が治った！"));
  gHeroBlind = 1;
  gHeroSpirit = 2;
  HealHpFully();
  EXPECT_EQ(Line(3), "状態異常が治った！");
  EXPECT_EQ(gHeroBlind, 0);
  EXPECT_EQ(gHeroSpirit, gHeroMaxSpirit);
  EXPECT_EQ(gTurnTaken, 1);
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
    const int r = gFloorItemGrid[GridIndex(11 + i, 12)];
    ASSERT_NE(r, 0) << i;
    EXPECT_EQ(gFloorItems[r].kind, 1);
    EXPECT_EQ(gFloorItems[r].star, 100);
  }
  EXPECT_EQ(gItemReqGold, 0);
  EXPECT_EQ(gItemPlaceSingle, 0);
  EXPECT_TRUE(Logged("このフロアにお金が出現した！"));

  // Ten dolls away from the hero, the tenth of the rarer kind.
  draws.clear();
  for (int i = 0; i < 10; ++i) {
    for (KitDraw d : {KitDraw(26 + i % 5, 55), KitDraw(20 + i / 5, 36), KitDraw(0, 3), KitDraw(i == 9 ? 0 : 4, 9),
                      KitDraw(5, 8), KitDraw(0, 7), KitDraw(0, 11), KitDraw(0, 3)})
      draws.push_back(d);
  }
  const int before = gMonsterCount;
  gRoomCellKind[1] = 1;  // a plain room, where monsters appear
  gTurnTaken = 0;
  KitScriptRand(draws);
  DigUpMonsters();
  EXPECT_TRUE(DrawsUsedUp());
  ASSERT_EQ(gMonsterCount, before + 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(gMonsters[before + 1 + i].kind, i == 9 ? 78 : 22) << i;
  EXPECT_EQ(gSpawnReqDig, 0);
  EXPECT_EQ(gTurnTaken, 1);
}

class Retiring : public WishGranter {
 protected:
  void SetUp() override {
    WishGranter::SetUp();
    ASSERT_NO_FATAL_FAILURE(folder_.Enter("retire_"));
    gSaveSlot = 1;
    gProgramState = kStatePlay;
    gTitleActive = 0;
    std::memset(gCompanions, 0, sizeof gCompanions);
    gRosterCount = 0;
  }
  void TearDown() override {
    folder_.Leave();
    WishGranter::TearDown();
  }
  void Retire() {
    gRunEnded = 0;
    gRetireRequest = 1;
    fight_test::QueueConfirms();
    RetireRun();
    gRunEnded = 0;
  }
  // The cause of the one run recorded in table `table` (0 for none).
  static int RecordedCause(int table) {
    for (const RunRecord& r : gRunRecords[table])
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
    gGold = 500 + area;
    gArea = area;
    gInHub = area == 0 ? 1 : 0;
    gFloor = area == 0 ? 0 : 3;
    std::memset(gRunRecords, 0, sizeof gRunRecords);
    Retire();
    EXPECT_EQ(gRetireRequest, 0);
    EXPECT_EQ(RecordedCause(RecordsTableOfArea(area)), causes[area]) << area;
    EXPECT_EQ(gInventoryCount, 2) << area;
    EXPECT_EQ(gInventory[2].kind, 100);
    EXPECT_EQ(gInventory[2].identified, 1) << "kept items are identified";
    EXPECT_EQ(gGold, 500 + area);
    EXPECT_EQ(gKeepBagOnReset, 0) << "used by the run reset";
  }
  // A puzzle keeps its cause (and records nothing).
  gArea = 99;
  gDeathCause = 123;
  std::memset(gRunRecords, 0, sizeof gRunRecords);
  Retire();
  for (const auto& table : gRunRecords)
    for (const RunRecord& r : table) EXPECT_EQ(r.deathCause, 0);
}

TEST_F(Retiring, RecruitsAreFiledInSlotOrderWhileTheRosterHasRoom) {
  gArea = 2;
  gRosterCount = 1;
  gCompanions[0].kind = 5;
  gCompanions[0].state = 2;
  // Slots 1..10: recruits of kinds 20..29 on the even slots and on 9; the
  // odd others are plain companions.
  for (int s = 1; s <= 10; ++s) {
    const int m = PutMonster(20 + s, 11 + s, 20);
    gMonsters[m].level = s;
    gMonsters[m].exp = 100 * s;
    gMonsters[m].flags |= 0x10;
    if (s % 2 == 0 || s == 9) gMonsters[m].flags |= 0x1000000;
  }
  gMonsters[4].kind = 0;  // a recruit that left the floor
  gRecruitCount = 3;
  Retire();
  // Slots 2, 6, 8, 9 and 10 (4 is gone), in that order.
  ASSERT_EQ(gRosterCount, 6);
  const int kinds[5] = {22, 26, 28, 29, 30};
  for (int i = 0; i < 5; ++i) {
    const CompanionRecord& c = gCompanions[1 + i];
    EXPECT_EQ(c.kind, kinds[i]) << i;
    EXPECT_EQ(c.level, kinds[i] - 20);
    EXPECT_EQ(c.exp, 100 * (kinds[i] - 20));
    EXPECT_EQ(c.state, 1);
  }
  EXPECT_EQ(gCompanions[0].kind, 5);
  EXPECT_EQ(gRecruitCount, 0);
}

TEST_F(Retiring, RecruitsBeyondTheEighthEntryAreNotFiled) {
  gArea = 3;
  gRosterCount = 6;
  for (int r = 0; r < 6; ++r) gCompanions[r].kind = 5;
  for (int s = 1; s <= 4; ++s) {
    const int m = PutMonster(30 + s, 11 + s, 20);
    gMonsters[m].flags |= 0x1000000;
  }
  Retire();
  EXPECT_EQ(gRosterCount, 8);
  EXPECT_EQ(gCompanions[6].kind, 31);
  EXPECT_EQ(gCompanions[7].kind, 32);
}

}  // namespace
}  // namespace item_screen_test
