// The chosen-item effects and the naming screen in the real window, played
// with key presses through the play loop's own steps, in a room of dungeon 2
// (the hero at the room's right edge).
// The identify DISC's choice is opened as its use handler leaves it (the
// mode, the chooser's slot); the list, the choice and the rest are played.
// Read-backs in the build tree's test_output/xvfb:
//  identify_1_list       the bag: the identify DISC, "銀色の装備DISC", food
//  identify_2_read       "フーム…　このアイテムは、" / "シルバー・ナイツのようだ"
//  identify_3_list       the bag: the DISC by its name, the identify DISC gone
//  naming_1_keyboard     the keyboard with "ごはん" typed (ご made with the mark)
//  naming_2_list         the bag list showing the DISC as "ごはん"
//  title_1_keyboard      the keyboard with "てがみ" typed
//  title_2_list          the bag list: "紙(3)" with the title "てがみ" after it
//  title_3_resumed       the same list after the slot was saved, the game
//                        closed and the slot opened again
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/chosen_items.h"
#include "items/item_action.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/program.h"
#include "shell/save_slot.h"
#include "items/xvfb/item_window.h"
#include "support/container_stock.h"
#include "support/menu_world.h"
#include "support/xvfb_window.h"

namespace {

using menu_test::TextAt;
using xvfb::Step;

constexpr uint32_t kWhite = 0xFFFFFF;

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }
std::string Line(int i) { return gFrameState.messageLines[i]; }
uint32_t Rgb(int color) { return static_cast<uint32_t>(color) & 0xFFFFFF; }

class NamingWindow : public item_window::ItemWindow {
 protected:
  void SetUp() override {
    ItemWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SetUpCorridorRoom();
    gRunState.saveSlot = 1;
  }
  // A carried item of a kind the hero does not know.
  static ItemRecord& CarryUnknown(int kind) {
    ItemRecord& r = Carry(kind);
    gItemState.kindKnown[kind] = 0;
    return r;
  }
  static void Keys(std::vector<Step>* steps, std::initializer_list<SDL_Scancode> keys) {
    for (SDL_Scancode key : keys) steps->push_back({3, {key}, nullptr});
  }
};

TEST_F(NamingWindow, TheIdentifyDiscNamesAnUnknownDisc) {
  Carry(567);
  CarryUnknown(101);
  Carry(602);
  std::snprintf(gItemState.unidentifiedNames[1], 10, "%s", "銀色");
  // What the identify DISC's use leaves: its choice, its own slot.
  gItemState.discItemSelectMode = 1;
  gItemState.chooserItemSlot = 1;
  gItemState.itemActionSlot = 1;
  std::vector<Step> steps;
  OpenBag(&steps);
  steps.push_back({4, {SDL_SCANCODE_DOWN}, [&] {
                     EXPECT_TRUE(RowIs(2, "銀色の装備DISC", Rgb(gResourceState.colorDarkGreen)));
                     Capture("identify_1_list.png");
                   }});
  steps.push_back({3, {SDL_SCANCODE_Z}, [] { KitScriptRand({{1, 29}}, KitAfterScript::kGenerator); }});
  steps.push_back({2, {}, [&] {
                     EXPECT_EQ(gItemState.discItemSelectMode, 0);
                     EXPECT_EQ(Line(0), "フーム…　このアイテムは、");
                     EXPECT_EQ(Line(1), Name(101) + "のようだ");
                     Capture("identify_2_read.png");
                   }});
  OpenBag(&steps);
  steps.push_back({4, {SDL_SCANCODE_X}, [&] {
                     EXPECT_EQ(gItemState.inventoryCount, 2);
                     EXPECT_EQ(gItemState.inventory[1].identified, 1);
                     EXPECT_TRUE(RowIs(1, Name(101), Rgb(gResourceState.colorGreen)));
                     EXPECT_TRUE(RowIs(2, Name(602), Rgb(gResourceState.colorWhite)));
                     Capture("identify_3_list.png");
                   }});
  xvfb::PlaySteps(steps, [] { return gMenuState.inventoryWindowOpen == 0; });
  KitEndRandScript();
  EXPECT_EQ(captured_, 3);
}

TEST_F(NamingWindow, AnUnknownDiscIsNamedOnTheKanaKeyboard) {
  CarryUnknown(102);
  std::snprintf(gItemState.unidentifiedNames[2], 10, "%s", "金色");
  std::vector<Step> steps;
  OpenBag(&steps);
  // Its command window; up twice wraps to "名前".
  Keys(&steps, {SDL_SCANCODE_Z, SDL_SCANCODE_UP, SDL_SCANCODE_UP});
  steps.push_back({3, {SDL_SCANCODE_Z}, [] {
                     EXPECT_EQ(gItemState.nameCommandShown, 1);
                     EXPECT_EQ(gItemState.selItemKind, 102);
                   }});
  // こ (cell 24) and the voiced mark (the diagonal key): ご; は (15); ん (57).
  Keys(&steps, {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT,
                SDL_SCANCODE_Z, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT, SDL_SCANCODE_Z,
                SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT,
                SDL_SCANCODE_RIGHT, SDL_SCANCODE_Z});
  // Down to the command row's "決定" (column 7 leads to 3, then right).
  Keys(&steps, {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN});
  steps.push_back({3, {SDL_SCANCODE_DOWN}, [&] {
                     EXPECT_EQ(gMenuState.kanaKeyboardOpen, 1);
                     EXPECT_EQ(gItemState.kanaInputBytes, 6);
                     EXPECT_EQ(std::string(&gItemState.kanaInput[1][0], 6), "ごはん");
                     Capture("naming_1_keyboard.png");
                   }});
  Keys(&steps, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_Z});
  // The command window stays; back to the list.
  steps.push_back({4, {SDL_SCANCODE_X}, [&] {
                     EXPECT_EQ(gMenuState.kanaKeyboardOpen, 0);
                     EXPECT_EQ(gItemState.kindNamed[102], 1);
                     EXPECT_EQ(std::string(PlayerNameOfKind(102)), "ごはん");
                   }});
  steps.push_back({4, {SDL_SCANCODE_X}, [&] {
                     EXPECT_EQ(gItemState.itemCommandStage, 0);
                     EXPECT_TRUE(RowIs(1, "ごはん", Rgb(gResourceState.colorDarkGreen)));
                     Capture("naming_2_list.png");
                   }});
  xvfb::PlaySteps(steps, [] { return gMenuState.inventoryWindowOpen == 0; });
  EXPECT_EQ(captured_, 2);
}

TEST_F(NamingWindow, APaperKeepsItsTitleAfterTheGameIsClosedAndResumed) {
  StockContainer(Carry(800), 3, 3, {});
  Carry(602);
  std::vector<Step> steps;
  OpenBag(&steps);
  // 見る 入れる 投げる 置く メモ 説明: up twice.
  Keys(&steps, {SDL_SCANCODE_Z, SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_Z});
  // て (43); か (20) with the mark: が; み (26); then up to "決定".
  Keys(&steps, {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT,
                SDL_SCANCODE_RIGHT, SDL_SCANCODE_Z, SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_LEFT,
                SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT, SDL_SCANCODE_Z, SDL_SCANCODE_LSHIFT});
  Keys(&steps, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT,
                SDL_SCANCODE_RIGHT, SDL_SCANCODE_Z, SDL_SCANCODE_UP});
  steps.push_back({3, {SDL_SCANCODE_UP}, [&] {
                     EXPECT_EQ(std::string(&gItemState.kanaInput[1][0], 6), "てがみ");
                     Capture("title_1_keyboard.png");
                   }});
  Keys(&steps, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_Z});
  steps.push_back({4, {SDL_SCANCODE_X}, [&] {
                     EXPECT_EQ(gMenuState.kanaKeyboardOpen, 0);
                     EXPECT_EQ(gItemState.titleBookCount, 1);
                     EXPECT_EQ(gItemState.containerTitleIndex[3], 1);
                   }});
  auto listShowsTitle = [] {
    return RowIs(1, Name(800) + "(3)", Rgb(GetColor(0, 255, 255))) &&
           TextAt(155, 48, "てがみ", kWhite, gResourceState.fontP12, 12, 1, false);
  };
  steps.push_back({4, {SDL_SCANCODE_X}, [&] {
                     EXPECT_TRUE(listShowsTitle());
                     Capture("title_2_list.png");
                   }});
  xvfb::PlaySteps(steps, [] { return gMenuState.inventoryWindowOpen == 0; });

  // The game closes (its exit handler saves the slot) and starts again on
  // the same slot.
  SaveGameSlot();
  ClearSlotState();
  ClearFloorState();
  ASSERT_EQ(gItemState.containerNames, nullptr);
  gRunState.saveSlot = 1;
  gRunState.programState = kStatePlay;
  OpenChosenSlot();
  EXPECT_EQ(gItemState.titleBookCount, 1);
  std::vector<Step> again;
  again.push_back({40, {}, [] { gRenderState.titleCardVisible = 0; }});
  OpenBag(&again);
  again.push_back({4, {SDL_SCANCODE_X}, [&] {
                     EXPECT_TRUE(listShowsTitle());
                     Capture("title_3_resumed.png");
                   }});
  xvfb::PlaySteps(again, [] { return gMenuState.inventoryWindowOpen == 0; });
  EXPECT_EQ(captured_, 3);
}

}  // namespace
