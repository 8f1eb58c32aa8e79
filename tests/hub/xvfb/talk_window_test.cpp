// The shop counter and the companions in the real window, played through the
// play loop's own frames with the window's own key presses: the hero pays the
// bill for a ware he carries; he leaves one of his own items on a shop cell
// and the keeper first buys it, then bills the ware he cannot pay for; a
// companion joins and follows; a recruited monster takes an order from the
// order menu; a fisher reels in a monster from the next room. Read-backs are
// written to the build tree's test_output/xvfb as "shop_<scene>.png",
// "companion_<scene>.png" and "fishing_<scene>.png".
#include <gtest/gtest.h>

#include <cstring>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "effects/effect_rows_middle.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "catalogues/monster_kinds.h"
#include "hub/companions.h"
#include "run/hub_state.h"
#include "items/floor_moves.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "support/fight_world.h"
#include "support/play_window.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

using fight_test::Logged;

using xvfb::Answer;

class TalkWindow : public xvfb::PlayWindow {
 protected:
  void Begin() {
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    StartPlaying();
  }

  // A shop of columns 20..24, rows 14..22 in a wide lit room, its keeper
  // held on his post (22, 16) and the hero below him on (22, 17), facing him.
  void SetUpShop() {
    xvfb::SetUpLitRoom(2, 3, 4, 5, 5, 50, 30, 22, 17, 8);
    gHeroState.heroLevel = 3;
    gHeroState.heroHp = gHeroState.heroMaxHp = 80;
    gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
    gFloorState.roomCellKind[1] = 1;
    for (int y = 14; y <= 22; ++y)
      for (int x = 20; x <= 24; ++x) gFloorState.roomMarks[GridIndex(x, y)] = kMarkShop;
    gFloorState.roomMarks[GridIndex(22, 16)] = kMarkKeeperHome;
    keeper_ = PutMonster(33, 22, 16, 2);
    gFloorState.monsters[keeper_].rooted = 1;
    gHeroState.shopWelcomed = 1;
    for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
  }

  // Puts `kind` into the bag, unpaid or the hero's own.
  static void Carry(int kind, int unpaid) {
    ItemRecord& item = gItemState.inventory[++gItemState.inventoryCount];
    item = ItemRecord{};
    item.kind = kind;
    item.count = 1;
    item.identified = 1;
    item.unpaid = unpaid;
  }

  // The act key on what the hero faces, then the answers in order; plays
  // until every answer was given and the talk used the turn (or, given
  // `done`, until it holds). A loop still waiting long after the answers
  // fails the test and is unwound instead of hanging it. True when a turn
  // was taken.
  bool Talk(std::vector<Answer> answers, const std::function<bool()>& done = nullptr) {
    return PlayAnswers(std::move(answers), [&done](bool acted) { return done ? done() : acted; });
  }

  // One press of a key, played until the turn it takes has passed.
  void TakeTurn(int key) {
    xvfb::PressKey(key);
    bool acted = false;
    for (int frame = 0; frame < 60 && !acted; ++frame) acted = Play();
    EXPECT_TRUE(acted) << "no turn taken";
    for (int frame = 0; frame < 8; ++frame) Play();
  }

  static bool PromptOpen(int mode) { return gMenuState.sellBuyPromptOpen == 1 && gMenuState.sellBuyMode == mode; }

  int keeper_ = 0;
};

TEST_F(TalkWindow, TheHeroPaysTheBillForAWareHeCarries) {
  SetUpShop();
  Carry(600, 1);
  const int32_t bill = ItemValue(gItemState.inventory[1], false, true);
  gItemState.gold = bill + 100;
  Begin();
  EXPECT_TRUE(Talk({{[] { return PromptOpen(2); }, {SDL_SCANCODE_Z}, [&] { Capture("shop_1_bill.png"); }}}));
  EXPECT_TRUE(Logged("お買い物金額の合計は"));
  EXPECT_TRUE(Logged(std::to_string(bill) + "G になりマス"));
  EXPECT_TRUE(Logged("ありがとうございました"));
  EXPECT_EQ(gItemState.gold, 100);
  EXPECT_EQ(gItemState.inventory[1].unpaid, 0);
  EXPECT_EQ(gMenuState.sellBuyPromptOpen, 0);
  Capture("shop_2_paid.png");
}

// He puts an own item down on his shop cell (the bag, the item, its third
// command "置く") and talks again: the keeper first offers to buy it, and
// after the sale bills the ware, which the purse cannot pay for.
TEST_F(TalkWindow, TheKeeperBuysWhatTheHeroLeftOnAShelfThenFindsHimShortOfMoney) {
  SetUpShop();
  Carry(600, 0);
  Carry(560, 1);
  const int32_t sale = ItemValue(gItemState.inventory[1], true, true);
  const int32_t bill = ItemValue(gItemState.inventory[2], false, true);
  gItemState.gold = 0;
  ASSERT_LT(sale, bill);
  Begin();
  PutDownFirstItem();
  ASSERT_EQ(gItemState.inventoryCount, 1);
  const int left = FloorItemAt(22, 17);
  ASSERT_NE(left, 0);
  ASSERT_EQ(gFloorState.floorItems[left].kind, 600);
  EXPECT_TRUE(Logged("ピザ を置いた"));
  ASSERT_EQ(gFloorState.floorItems[left].unpaid, 0);
  gHeroState.heroFacing = 8;
  std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
  bool saleFirst = false;
  EXPECT_TRUE(Talk({{[] { return PromptOpen(1); }, {SDL_SCANCODE_Z},
                     [&] {
                       saleFirst = !Logged("お買い物金額の合計は");
                       Capture("shop_3_sale_offer.png");
                     }},
                    {[] { return PromptOpen(2); }, {SDL_SCANCODE_Z}, [&] { Capture("shop_4_bill_after_sale.png"); }},
                    {[] { return gMenuState.sellBuyPromptOpen == 0 && Logged("お金が足りませんヨ！"); }, {},
                     [&] { Capture("shop_5_short.png"); }}}));
  EXPECT_TRUE(saleFirst) << "the sale offer comes before the bill";
  EXPECT_TRUE(Logged("店内に置いたアイテムを"));
  EXPECT_TRUE(Logged(std::to_string(sale) + "G で引き取りマス"));
  EXPECT_TRUE(Logged(std::to_string(bill) + "G になりマス"));
  EXPECT_TRUE(Logged("お金が足りませんヨ！"));
  EXPECT_EQ(gItemState.gold, sale) << "paid for the item, and nothing taken for the ware";
  EXPECT_EQ(gFloorState.floorItems[left].unpaid, 1) << "the sold item is a ware now";
  EXPECT_EQ(gItemState.inventory[1].unpaid, 1) << "the ware stays unpaid";
}

// Companion A offers to come along (two pages, each waited on), the hero
// answers yes, and the companion follows him down the room.
TEST_F(TalkWindow, ACompanionJoinsAndFollows) {
  xvfb::SetUpFightRoom();
  const int slot = PutMonster(36, 19, 18, 4);
  const std::string joined = std::string(gCatalogueState.monsterKinds[36].name) + "が仲間になった！";
  Begin();
  KitSeedRand(3);
  // The join line as the window first shows it.
  onFrame_ = [&] {
    if (!Captured("companion_2_joined.png") && joined == gFrameState.messageLines[0]) Capture("companion_2_joined.png");
  };
  EXPECT_FALSE(Talk({{[] { return gMenuState.choicePrompt != 0; }, {SDL_SCANCODE_Z}, [&] { Capture("companion_1_offer.png"); }}},
                    [] { return gHubState.companionJoined == 1 && gFrameState.waitKeyMark == 0 && gMenuState.choicePrompt == 0; }))
      << "a join uses no turn";
  onFrame_ = nullptr;
  EXPECT_TRUE(Captured("companion_2_joined.png"));
  EXPECT_TRUE(Logged(joined));
  EXPECT_EQ(gFloorState.monsters[slot].flags, 0x11u);
  EXPECT_EQ(gHubState.companionJoined, 1);
  // He walks three cells down; the companion keeps beside him.
  for (int step = 0; step < 3; ++step) TakeTurn(SDL_SCANCODE_DOWN);
  ASSERT_EQ(gHeroState.heroY, 21);
  EXPECT_LE(std::abs(gFloorState.monsters[slot].x - gHeroState.heroX), 1);
  EXPECT_LE(std::abs(gFloorState.monsters[slot].y - gHeroState.heroY), 1);
  EXPECT_GT(gFloorState.monsters[slot].y, 18) << "it came along";
  Capture("companion_3_follows.png");
}

// A monster recruited after a fight: "命令" opens the orders, the second
// one is chosen, and cancel closes the menu; the talk uses no turn.
TEST_F(TalkWindow, ARecruitedMonsterTakesAnOrder) {
  xvfb::SetUpFightRoom();
  const int slot = PutMonster(2, 19, 18, 4);
  gFloorState.monsters[slot].flags = 0x10 | 0x01000000 | 0x02000000;
  Begin();
  EXPECT_FALSE(Talk({{[] { return gMenuState.infoPanelMode == 2; }, {SDL_SCANCODE_DOWN}, nullptr},
                     {[] { return gMenuState.menuRow == 2; }, {SDL_SCANCODE_Z}, nullptr},
                     {[] { return gMenuState.menuColumn == 1; }, {SDL_SCANCODE_DOWN}, nullptr},
                     {[] { return gMenuState.subCursorY == 80; }, {SDL_SCANCODE_Z}, [&] { Capture("companion_4_orders.png"); }},
                     {[] { return gMenuState.menuColumn == 0; }, {SDL_SCANCODE_X}, nullptr}},
                    [] { return gMenuState.infoPanelMode == 0; }));
  EXPECT_EQ(gFloorState.monsters[slot].flags & 0x1E000000u, 0x04000000u) << "one order: いっしょにいてね";
  EXPECT_EQ(gFloorState.monsters[slot].facing, 4) << "the order menu leaves the facing alone";
}

// The second fisher, talked to, offers to fish (the first answer of the
// roll); yes casts the line: the float bobs on a sleeping monster of the next
// room, it bites and is reeled in beside the fisher.
TEST_F(TalkWindow, AFisherReelsInAMonsterFromTheNextRoom) {
  xvfb::SetUpFightRoom();
  const int fisher = PutMonster(107, 19, 18, 4);
  gFloorState.monsters[fisher].flags = 0x10;
  const int fish = PutMonster(12, 18, 22, 8);
  gFloorState.monsters[fish].room = 2;
  gFloorState.monsters[fish].sleep = 5;
  gHubState.fishingCooldown = 0;
  Begin();
  // The talk's roll, the fishing's mode (a monster) and the slot hooked; the
  // world turn after it draws as it likes.
  KitScriptRand({{0, 2}, {0, 7}, {fish, gFloorState.monsterCount}}, KitAfterScript::kGenerator);
  onFrame_ = [&] {
    if (gEffectState.fishReelStep == 30 && !Captured("fishing_1_float.png")) Capture("fishing_1_float.png");
    if (gEffectState.fishReelStep == 72 && !Captured("fishing_2_reeled.png")) Capture("fishing_2_reeled.png");
  };
  EXPECT_TRUE(Talk({{[] { return gMenuState.choicePrompt != 0; }, {SDL_SCANCODE_Z}, nullptr}}));
  onFrame_ = nullptr;
  EXPECT_EQ(KitRandScriptLeft(), 0);
  EXPECT_TRUE(Captured("fishing_1_float.png"));
  EXPECT_TRUE(Captured("fishing_2_reeled.png"));
  EXPECT_LE(std::abs(gFloorState.monsters[fish].x - gFloorState.monsters[fisher].x), 1);
  EXPECT_LE(std::abs(gFloorState.monsters[fish].y - gFloorState.monsters[fisher].y), 1);
  EXPECT_EQ(gFloorState.monsters[fish].room, 1);
  EXPECT_EQ(gHubState.fishingCooldown, 2) << "one world turn after the fishing";
  Capture("fishing_3_landed.png");
}

}  // namespace
