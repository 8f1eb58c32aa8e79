// The hotel room, its characters and the terminal in the real window, played
// through the play loop's own frames with the window's own key presses: the
// hero inspects the globe, the bed's book and the wall; refuses the quest
// giver's request twice, is asked again and accepts; opens the soul
// collector's roster; hears the informant name the next floor's monsters in
// a dungeon; and, with a goal cleared, deposits, withdraws and orders from
// the terminal's list. Read-backs are written to the build tree's
// test_output/xvfb as "rooms_<scene>.png".
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_kind_tables.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/conversation_lines.h"
#include "hub/conversations.h"
#include "hub/hub_state.h"
#include "hub/room_lines.h"
#include "hub/terminal.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "menus/menus_state.h"
#include "render/render_state.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "support/fight_world.h"
#include "support/play_window.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

using fight_test::Logged;

using xvfb::Answer;

class RoomsWindow : public xvfb::PlayWindow {
 protected:
  void Begin() {
    std::memset(gMessageLog, 0, sizeof gMessageLog);
    for (int k = 1; k <= 6; ++k) gMessageColors[k] = GetColor(255, 255, 255);
    StartPlaying();
  }

  // The hub with the hero on (x, y) facing `facing`, no monster on the
  // cells the scenes use.
  void SetUpHub(int x, int y, int facing) {
    xvfb::SetUpHubForPlay(x, y);
    gHeroFacing = static_cast<uint8_t>(facing);
    ClearCell(x, y);
  }
  static void ClearCell(int x, int y) {
    const int slot = MonsterSlotAt(x, y);
    if (slot == 0) return;
    gMonsters[slot] = MonsterRecord{};
    gMonsterGrid[GridIndex(x, y)] = 0;
  }

  // The act key, then the answers in order, played until all were given and
  // `done` holds.
  void Act(std::vector<Answer> answers, const std::function<bool()>& done) {
    PlayAnswers(std::move(answers), [&done](bool) { return done(); });
  }

  // Captures `name` the first time `shown` holds on a presented frame.
  void CaptureWhen(const std::string& name, std::function<bool()> shown) {
    onFrame_ = [this, name, shown] {
      if (!Captured(name) && shown()) Capture(name);
    };
  }

  static bool Shows(int line, const char* text) { return std::strcmp(gMessageLines[line], text) == 0; }
  static bool Idle() { return gMessageVisible == 0 && gChoicePrompt == 0 && gTerminalMenu == 0; }
  static bool Prompt(int cursor) { return gChoicePrompt == 1 && gChoiceCursor == cursor; }
};

TEST_F(RoomsWindow, TheHeroInspectsTheGlobeTheBedsBookAndTheWall) {
  struct Scene {
    int x, y, facing;
    const char* line;
    const char* shot;
  } scenes[] = {
      {16, 7, 8, "地球儀が置いてある。", "rooms_1_globe.png"},
      {15, 7, 4, "ベッドの上に本が置いてある。", "rooms_2_book.png"},
      {15, 6, 8, "壁に写真や資料が貼り付いている。", "rooms_3_wall.png"},
  };
  SetUpHub(scenes[0].x, scenes[0].y, scenes[0].facing);
  Begin();
  for (const Scene& s : scenes) {
    ClearCell(s.x, s.y);
    gMonsterGrid[GridIndex(gHeroX, gHeroY)] = 0;
    gHeroX = static_cast<uint8_t>(s.x);
    gHeroY = static_cast<uint8_t>(s.y);
    gHeroFacing = static_cast<uint8_t>(s.facing);
    for (int f = 0; f < 4; ++f) Play();
    CaptureWhen(s.shot, [&s] { return Shows(0, s.line) && gWaitKeyMark == 1; });
    Act({}, [] { return Idle(); });
    onFrame_ = nullptr;
    EXPECT_TRUE(Captured(s.shot)) << s.line;
    EXPECT_TRUE(Logged(s.line));
  }
}

TEST_F(RoomsWindow, TheQuestGiverIsRefusedTwiceAsksAgainAndIsAccepted) {
  SetUpHub(12, 8, 6);
  ClearCell(13, 8);
  const int giver = PutMonster(142, 13, 8, 4);
  gHubKind142Slot = giver;
  gFetchRequestAccepted = 0;
  gInventoryCount = 0;
  Begin();
  // The quest giver's roll (no chef); the world turns after it draw freely.
  KitScriptRand({{0, 7}}, KitAfterScript::kGenerator);
  int asked = 0;
  std::vector<Answer> answers;
  for (int refusal = 0; refusal < 2; ++refusal) {
    answers.push_back({[] { return Prompt(1); }, {SDL_SCANCODE_DOWN}, [&asked, this] {
                         if (++asked == 2) Capture("rooms_4_asked_again.png");
                       }});
    answers.push_back({[] { return Prompt(0); }, {SDL_SCANCODE_Z}, nullptr});
  }
  answers.push_back({[] { return Prompt(1); }, {SDL_SCANCODE_Z}, [&asked] { ++asked; }});
  CaptureWhen("rooms_5_insists.png", [] { return Shows(3, roomlines::kFetchInsist[4].line0); });
  Act(answers, [] { return gFetchRequestAccepted == 1 && Idle(); });
  onFrame_ = nullptr;
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(gFetchRequestAccepted, 1);
  EXPECT_TRUE(Logged(talklines::kGiverRequest[8].line0));
  EXPECT_TRUE(Logged(roomlines::kFetchThanks[1].line0));
  EXPECT_TRUE(Captured("rooms_4_asked_again.png"));
  EXPECT_TRUE(Captured("rooms_5_insists.png"));
  Capture("rooms_6_accepted.png");
}

TEST_F(RoomsWindow, TheSoulCollectorShowsHisRoster) {
  SetUpHub(12, 8, 6);
  ClearCell(13, 8);
  PutMonster(70, 13, 8, 4);
  const int kinds[3] = {36, 12, 2};
  for (int i = 0; i < 3; ++i) gCompanions[i] = {kinds[i], 3 + i, 0, static_cast<uint8_t>(i == 1 ? 2 : 1), {}};
  gRosterCount = 3;
  Begin();
  Act({{[] { return gTerminalMenu == 2; }, {SDL_SCANCODE_Z}, [this] { Capture("rooms_7_collector_menu.png"); }},
       {[] { return gTerminalMenu == 3; }, {SDL_SCANCODE_X}, [this] {
          for (int f = 0; f < 3; ++f) PresentFrame();
          Capture("rooms_8_roster.png");
        }},
       // His question after the menu: no, and the hero stays in the hub.
       {[] { return Prompt(1); }, {SDL_SCANCODE_DOWN}, nullptr},
       {[] { return Prompt(0); }, {SDL_SCANCODE_Z}, nullptr}},
      [] { return Idle(); });
  EXPECT_TRUE(Captured("rooms_8_roster.png"));
  EXPECT_EQ(gRosterCount, 3);
  EXPECT_EQ(gArea, 0);
  EXPECT_EQ(gInHub, 1);
}

TEST_F(RoomsWindow, TheInformantNamesTheNextFloorsMonsters) {
  xvfb::SetUpFightRoom();
  PutMonster(57, 19, 18, 4);
  BuildFloorKindList(gFloor + 1);
  ASSERT_NE(gFloorKinds[0], 0);
  const std::string first = gMonsterKinds[gFloorKinds[0]].name;
  Begin();
  CaptureWhen("rooms_9_informant.png",
              [&first] { return first == gMessageLines[3] && gMessageScroll == kMessageScrollSteps; });
  Act({}, [] { return Idle(); });
  onFrame_ = nullptr;
  EXPECT_TRUE(Captured("rooms_9_informant.png"));
  EXPECT_TRUE(Logged(first));
  EXPECT_TRUE(Logged("が出現するようです。"));
}

TEST_F(RoomsWindow, WithAGoalClearedTheHeroBanksAndOrders) {
  SetUpHub(17, 7, 8);
  gClearFlags = 1;
  gGold = 5000;
  gBankBalance = 0;
  gOrderIntroDone = 0;
  gOrderPriceFactor = 2;
  gCatalogueCount = 3;
  const int wares[3] = {601, 640, 560};
  for (int i = 1; i <= 3; ++i) {
    gCatalogueItems[i] = ItemRecord{};
    gCatalogueItems[i].kind = wares[i - 1];
    gCatalogueItems[i].count = 1;
    gCatalogueItems[i].unpaid = 1;
  }
  gOrderCount = 0;
  Begin();
  // The deposit: the first row, the hundreds digit turned to 3.
  Act({{[] { return gTerminalMenu == 1; }, {SDL_SCANCODE_Z}, [this] { Capture("rooms_10_terminal.png"); }},
       {[] { return gAmountEntryOpen == 1; }, {SDL_SCANCODE_LEFT}, nullptr},
       {[] { return gAmountCursorX == 80; }, {SDL_SCANCODE_LEFT}, nullptr},
       {[] { return gAmountCursorX == 65; }, {SDL_SCANCODE_UP}, nullptr},
       {[] { return gAmountDigit4 == 1; }, {SDL_SCANCODE_UP}, nullptr},
       {[] { return gAmountDigit4 == 2; }, {SDL_SCANCODE_UP}, nullptr},
       {[] { return gAmountDigit4 == 3; }, {SDL_SCANCODE_Z}, [this] { Capture("rooms_11_deposit.png"); }}},
      [] { return Idle() && gAmountEntryOpen == 0; });
  EXPECT_EQ(gBankBalance, 300);
  EXPECT_EQ(gGold, 4700);
  EXPECT_TRUE(Logged("300G 口座に入れた。"));
  // The withdrawal: the second row, 100.
  Act({{[] { return gTerminalMenu == 1; }, {SDL_SCANCODE_DOWN}, nullptr},
       {[] { return gTerminalMenuRow == 1; }, {SDL_SCANCODE_Z}, nullptr},
       {[] { return gAmountEntryOpen == 2; }, {SDL_SCANCODE_LEFT}, nullptr},
       {[] { return gAmountCursorX == 80; }, {SDL_SCANCODE_LEFT}, nullptr},
       {[] { return gAmountCursorX == 65; }, {SDL_SCANCODE_UP}, nullptr},
       {[] { return gAmountDigit4 == 1; }, {SDL_SCANCODE_Z}, nullptr}},
      [] { return Idle() && gAmountEntryOpen == 0; });
  EXPECT_EQ(gBankBalance, 200);
  EXPECT_EQ(gGold, 4800);
  EXPECT_TRUE(Logged("100G 口座から出した。"));
  // The order: the procurement contact, the second ware, "買う".
  const int price = 2 * (gItemKinds[640].price + 50);
  CaptureWhen("rooms_12_contact.png", [] { return gTerminalSceneStep == 9 && gWaitKeyMark == 1; });
  Act({{[] { return gTerminalMenu == 1; }, {SDL_SCANCODE_DOWN}, nullptr},
       {[] { return gTerminalMenuRow == 1; }, {SDL_SCANCODE_DOWN}, nullptr},
       {[] { return gTerminalMenuRow == 2; }, {SDL_SCANCODE_Z}, nullptr},
       {[] { return gShopListOpen == 1; }, {SDL_SCANCODE_DOWN}, nullptr},
       {[] { return gShopListOpen == 1 && gSelItemSlot == 2; }, {SDL_SCANCODE_Z},
        [this] { Capture("rooms_13_order_list.png"); }},
       {[] { return Prompt(1); }, {SDL_SCANCODE_Z}, [this] { Capture("rooms_14_price.png"); }}},
      [] { return Idle() && gTerminalSceneStep == 0 && gOrderCount == 1; });
  onFrame_ = nullptr;
  EXPECT_TRUE(Captured("rooms_12_contact.png"));
  ASSERT_EQ(gOrderCount, 1);
  EXPECT_EQ(gOrders[1].kind, 640);
  EXPECT_EQ(gCatalogueCount, 2);
  EXPECT_EQ(gGold, 4800 - price);
  Capture("rooms_15_ordered.png");
}

}  // namespace
