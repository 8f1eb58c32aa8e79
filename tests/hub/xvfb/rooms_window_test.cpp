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
#include "run/hub_state.h"
#include "hub/room_lines.h"
#include "hub/terminal.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "stage/render_state.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "support/fight_world.h"
#include "support/play_window.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

using fight_test::Logged;

using xvfb::Answer;

// Each test prepares the room first and calls Begin after it. Act then presses the act key and
// gives answers as their conditions come true, while CaptureWhen watches the presented frames for
// the moment to save a picture.
class RoomsWindow : public xvfb::PlayWindow {
 protected:
  void Begin() {
    // The log is emptied so that a line found by Logged comes from the scene just played.
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
    StartPlaying();
  }

  // The hub with the hero on (x, y) facing `facing`, no monster on the
  // cells the scenes use.
  void SetUpHub(int x, int y, int facing) {
    xvfb::SetUpHubForPlay(x, y);
    gHeroState.heroFacing = static_cast<uint8_t>(facing);
    ClearCell(x, y);
  }
  static void ClearCell(int x, int y) {
    // The record and the grid entry are cleared together, since a grid cell naming an emptied
    // record would still count as occupied. Slot 0 means that nobody stands there, so the function
    // leaves without touching record 0.
    const int slot = MonsterSlotAt(x, y);
    if (slot == 0) return;
    gFloorState.monsters[slot] = MonsterRecord{};
    gFloorState.monsterGrid[GridIndex(x, y)] = 0;
  }

  // The act key, then the answers in order, played until all were given and
  // `done` holds.
  void Act(std::vector<Answer> answers, const std::function<bool()>& done) {
    PlayAnswers(std::move(answers), [&done](bool) { return done(); });
  }

  // Captures `name` the first time `shown` holds on a presented frame.
  void CaptureWhen(const std::string& name, std::function<bool()> shown) {
    // There is one frame hook, so a second call replaces the first watch. The name and the
    // condition are copied into it because it runs long after this call has returned.
    onFrame_ = [this, name, shown] {
      if (!Captured(name) && shown()) Capture(name);
    };
  }

  static bool Shows(int line, const char* text) { return std::strcmp(gFrameState.messageLines[line], text) == 0; }
  // The amount entry is not covered here; the bank scenes test amountEntryOpen besides this.
  static bool Idle() { return gFrameState.messageVisible == 0 && gMenuState.choicePrompt == 0 && gMenuState.terminalMenu == 0; }
  // Cursor 1 is yes, where a question starts, and 0 is no. A refusal therefore takes two answers:
  // down on 1, then confirm on 0.
  static bool Prompt(int cursor) { return gMenuState.choicePrompt == 1 && gHubState.choiceCursor == cursor; }
};

TEST_F(RoomsWindow, TheHeroInspectsTheGlobeTheBedsBookAndTheWall) {
  // Facings follow the number pad: 8 looks up, 4 left and 6 right. From (15, 7) facing 4 the hero
  // looks at (14, 7), where the bed is.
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
    // The hero is moved by writing his coordinates, so the cell he leaves is cleared while heroX
    // and heroY still name it.
    gFloorState.monsterGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
    gHeroState.heroX = static_cast<uint8_t>(s.x);
    gHeroState.heroY = static_cast<uint8_t>(s.y);
    gHeroState.heroFacing = static_cast<uint8_t>(s.facing);
    for (int f = 0; f < 4; ++f) Play();
    // Waiting for the key mark as well as the text takes the picture when the message stands ready
    // for the player.
    CaptureWhen(s.shot, [&s] { return Shows(0, s.line) && gFrameState.waitKeyMark == 1; });
    Act({}, [] { return Idle(); });
    // The watch holds a reference to this round's scene and must not outlive it.
    onFrame_ = nullptr;
    EXPECT_TRUE(Captured(s.shot)) << s.line;
    EXPECT_TRUE(Logged(s.line));
  }
}

TEST_F(RoomsWindow, TheQuestGiverIsRefusedTwiceAsksAgainAndIsAccepted) {
  SetUpHub(12, 8, 6);
  ClearCell(13, 8);
  const int giver = PutMonster(142, 13, 8, 4);
  // The hub keeps the slot of its kind-142 character apart from the grid, so it is pointed at the
  // one just placed.
  gFloorState.hubKind142Slot = giver;
  gHubState.fetchRequestAccepted = 0;
  gItemState.inventoryCount = 0;
  Begin();
  // The quest giver's roll (no chef); the world turns after it draw freely.
  KitScriptRand({{0, 7}}, KitAfterScript::kGenerator);
  // Counts the questions: one for each of the two refusals and one for the acceptance, 3 in all.
  // The picture is taken when the count reaches 2, the first time he asks again.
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
  // The flag alone would end the play too early; waiting for the idle state as well lets his
  // thanks run out, which the log is checked for below.
  Act(answers, [] { return gHubState.fetchRequestAccepted == 1 && Idle(); });
  onFrame_ = nullptr;
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(gHubState.fetchRequestAccepted, 1);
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
  // The fourth value is 2 for a companion taken along and 1 for one left waiting, so only the
  // middle one, kind 12, is to go with the hero.
  for (int i = 0; i < 3; ++i) gItemState.companions[i] = {kinds[i], 3 + i, 0, static_cast<uint8_t>(i == 1 ? 2 : 1), {}};
  gItemState.rosterCount = 3;
  Begin();
  // Menu 2 is the collector's own and 3 the roster opened from it. The roster gets three more
  // frames before its picture, and closing it leads on to his question.
  Act({{[] { return gMenuState.terminalMenu == 2; }, {SDL_SCANCODE_Z}, [this] { Capture("rooms_7_collector_menu.png"); }},
       {[] { return gMenuState.terminalMenu == 3; }, {SDL_SCANCODE_X}, [this] {
          for (int f = 0; f < 3; ++f) PresentFrame();
          Capture("rooms_8_roster.png");
        }},
       // His question after the menu: no, and the hero stays in the hub.
       {[] { return Prompt(1); }, {SDL_SCANCODE_DOWN}, nullptr},
       {[] { return Prompt(0); }, {SDL_SCANCODE_Z}, nullptr}},
      [] { return Idle(); });
  EXPECT_TRUE(Captured("rooms_8_roster.png"));
  // The companion marked to go stays in the roster too, as the hero refused to leave.
  EXPECT_EQ(gItemState.rosterCount, 3);
  EXPECT_EQ(gHeroState.area, 0);
  EXPECT_EQ(gFloorState.inHub, 1);
}

TEST_F(RoomsWindow, TheInformantNamesTheNextFloorsMonsters) {
  xvfb::SetUpFightRoom();
  PutMonster(57, 19, 18, 4);
  // The list is built for the floor below the hero's, the one the informant speaks of, and its
  // first entry is the name the test expects to read.
  BuildFloorKindList(gHeroState.floor + 1);
  // An entry of 0 would mean an empty list, and the name looked up next would tell nothing.
  ASSERT_NE(gFloorState.floorKinds[0], 0);
  const std::string first = gCatalogueState.monsterKinds[gFloorState.floorKinds[0]].name;
  Begin();
  // The name stands on the last of the lines by then, and the picture waits until the scroll has
  // run all its steps, so that the text is at rest.
  CaptureWhen("rooms_9_informant.png",
              [&first] { return first == gFrameState.messageLines[3] && gFrameState.messageScroll == kMessageScrollSteps; });
  Act({}, [] { return Idle(); });
  onFrame_ = nullptr;
  EXPECT_TRUE(Captured("rooms_9_informant.png"));
  EXPECT_TRUE(Logged(first));
  EXPECT_TRUE(Logged("が出現するようです。"));
}

TEST_F(RoomsWindow, WithAGoalClearedTheHeroBanksAndOrders) {
  SetUpHub(17, 7, 8);
  gHubState.clearFlags = 1;
  gItemState.gold = 5000;
  gHubState.bankBalance = 0;
  gHubState.orderIntroDone = 0;
  gHubState.orderPriceFactor = 2;
  gHubState.catalogueCount = 3;
  const int wares[3] = {601, 640, 560};
  // The catalogue counts from 1 and the wares from 0, so kind 640 is in slot 2, one step down from
  // where the list opens.
  for (int i = 1; i <= 3; ++i) {
    gCatalogueItems[i] = ItemRecord{};
    gCatalogueItems[i].kind = wares[i - 1];
    gCatalogueItems[i].count = 1;
    gCatalogueItems[i].unpaid = 1;
  }
  gHubState.orderCount = 0;
  Begin();
  // The deposit: the first row, the hundreds digit turned to 3.
  Act({{[] { return gMenuState.terminalMenu == 1; }, {SDL_SCANCODE_Z}, [this] { Capture("rooms_10_terminal.png"); }},
       {[] { return gMenuState.amountEntryOpen == 1; }, {SDL_SCANCODE_LEFT}, nullptr},
       {[] { return gMenuState.amountCursorX == 80; }, {SDL_SCANCODE_LEFT}, nullptr},
       {[] { return gMenuState.amountCursorX == 65; }, {SDL_SCANCODE_UP}, nullptr},
       {[] { return gMenuState.amountDigit4 == 1; }, {SDL_SCANCODE_UP}, nullptr},
       {[] { return gMenuState.amountDigit4 == 2; }, {SDL_SCANCODE_UP}, nullptr},
       {[] { return gMenuState.amountDigit4 == 3; }, {SDL_SCANCODE_Z}, [this] { Capture("rooms_11_deposit.png"); }}},
      [] { return Idle() && gMenuState.amountEntryOpen == 0; });
  // The cursor moves 15 pixels a digit: 80 is the tens, 65 the hundreds, and three turns there
  // make 300. Each answer waits for the state the key before it produced, so a key that comes late
  // cannot set a wrong amount.
  EXPECT_EQ(gHubState.bankBalance, 300);
  EXPECT_EQ(gItemState.gold, 4700);
  EXPECT_TRUE(Logged("300G 口座に入れた。"));
  // The withdrawal: the second row, 100.
  Act({{[] { return gMenuState.terminalMenu == 1; }, {SDL_SCANCODE_DOWN}, nullptr},
       {[] { return gHubState.terminalMenuRow == 1; }, {SDL_SCANCODE_Z}, nullptr},
       {[] { return gMenuState.amountEntryOpen == 2; }, {SDL_SCANCODE_LEFT}, nullptr},
       {[] { return gMenuState.amountCursorX == 80; }, {SDL_SCANCODE_LEFT}, nullptr},
       {[] { return gMenuState.amountCursorX == 65; }, {SDL_SCANCODE_UP}, nullptr},
       {[] { return gMenuState.amountDigit4 == 1; }, {SDL_SCANCODE_Z}, nullptr}},
      [] { return Idle() && gMenuState.amountEntryOpen == 0; });
  // The sums carry on from the deposit: 300 less 100 in the account, 4700 and 100 in the purse.
  // The order below pays from these 4800.
  EXPECT_EQ(gHubState.bankBalance, 200);
  EXPECT_EQ(gItemState.gold, 4800);
  EXPECT_TRUE(Logged("100G 口座から出した。"));
  // The order: the procurement contact, the second ware, "買う".
  const int price = 2 * (gCatalogueState.itemKinds[640].price + 50);
  CaptureWhen("rooms_12_contact.png", [] { return gRenderState.terminalSceneStep == 9 && gFrameState.waitKeyMark == 1; });
  // The menu rows count from 0, so two steps down reach the contact on row 2. The list is
  // confirmed only once slot 2 is selected.
  Act({{[] { return gMenuState.terminalMenu == 1; }, {SDL_SCANCODE_DOWN}, nullptr},
       {[] { return gHubState.terminalMenuRow == 1; }, {SDL_SCANCODE_DOWN}, nullptr},
       {[] { return gHubState.terminalMenuRow == 2; }, {SDL_SCANCODE_Z}, nullptr},
       {[] { return gMenuState.shopListOpen == 1; }, {SDL_SCANCODE_DOWN}, nullptr},
       {[] { return gMenuState.shopListOpen == 1 && gItemState.selItemSlot == 2; }, {SDL_SCANCODE_Z},
        [this] { Capture("rooms_13_order_list.png"); }},
       {[] { return Prompt(1); }, {SDL_SCANCODE_Z}, [this] { Capture("rooms_14_price.png"); }}},
      [] { return Idle() && gRenderState.terminalSceneStep == 0 && gHubState.orderCount == 1; });
  onFrame_ = nullptr;
  EXPECT_TRUE(Captured("rooms_12_contact.png"));
  // The first order is read next, so the test stops here if none was placed.
  ASSERT_EQ(gHubState.orderCount, 1);
  EXPECT_EQ(gOrders[1].kind, 640);
  EXPECT_EQ(gHubState.catalogueCount, 2);
  // The price is taken once and from the purse; the 200 in the account are not needed for it.
  EXPECT_EQ(gItemState.gold, 4800 - price);
  Capture("rooms_15_ordered.png");
}

}  // namespace
