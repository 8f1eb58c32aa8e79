// The menus and questions in the real window, played through the play loop's
// own steps with key presses sent to the window. Read-backs are written to
// the build tree's test_output/xvfb as "menus_<n>_<what>.png":
//  1 command  the command window over the status panels
//  2 system   the system window
//  3 map_off  the mini-map switched off
//  4 log      the message log viewer; 5 log_back after paging back
//  6 bare     the ground command on a bare cell
//  7 stairs   the ground command on the stairs: the stairs window
//  8 giveup   the give-up's second stage, asking for the at-sign key
//  9 quit     the save-and-quit line before the program ends
// and, in the hub, "hub_1_leave.png" (the hotel exit's question) and
// "hub_2_dungeon1.png" (floor 1 of dungeon 1 after "はい").
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "render/terrain.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/save_slot.h"
#include "support/menu_world.h"
#include "support/xvfb_window.h"

namespace {

using menu_test::TextAt;

int gExits = 0;
void RecordExit(int) { ++gExits; }

using xvfb::Step;

class MenusWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    xvfb::StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    xvfb::PrepareForPlay();
    ResetShellSeams();
    gShellSeams.exitProgram = RecordExit;
    gExits = 0;
    std::memcpy(gFrameState.keyBindings, kDefaultKeyBindings, sizeof gFrameState.keyBindings);
    std::memcpy(gFrameState.buttonBindings, kDefaultButtonBindings, sizeof gFrameState.buttonBindings);
    for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
    gRunState.saveSlot = 1;
  }
  void TearDown() override {
    ResetShellSeams();
    xvfb::StandInWindow::TearDown();
  }

  void Capture(const std::string& name) {
    xvfb::ExpectWindowShowsCanvas(OutPath(name));
    captured_.push_back(name);
  }

  static void Play(const std::vector<Step>& steps, const std::function<bool()>& until) { xvfb::PlaySteps(steps, until); }

  // A lit room of dungeon 2, floor 3, seen on the mini-map, with the hero
  // in it and log entries to page through.
  static void MakeDungeonRoom() {
    xvfb::SetUpLitRoom(2, 3, 4, 14, 14, 40, 24, 18, 18, 2);
    for (int y = 14; y <= 24; ++y)
      for (int x = 14; x <= 40; ++x) gFloorState.automap[GridIndex(x, y)] = 1;
    gRunState.mapAlpha = 50;
    gRunState.mapColor = GetColor(0, 200, 255);
    gFloorState.deepestFloor2 = 5;
    gHeroState.heroPrevX = 18;
    gHeroState.heroPrevY = 18;
    gHeroState.heroLevel = 2;
    gHeroState.heroHp = gHeroState.heroMaxHp = 40;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 20;
    gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
    gHeroState.heroExp = 12;
    gFrameState.messageVisible = 0;
    for (int n = 1; n <= kMessageLogEntries; ++n) std::snprintf(gFrameState.messageLog[n], kMessageLineBytes, "記録 %d", n);
  }

  std::vector<std::string> captured_;
};

bool White(int x, int y) { return xvfb::ScreenPixel(gResourceState.canvas, x, y) == 0xFFFFFF; }

TEST_F(MenusWindow, CommandAndSystemMenusGroundGiveUpAndQuit) {
  MakeDungeonRoom();
  uint32_t mapOn = 0, mapOff = 0;
  // The mini-map's room right of the system window, summed, to tell it
  // shown or hidden.
  auto mapSum = [] {
    uint32_t sum = 0;
    for (int y = 60; y < 130; ++y)
      for (int x = 130; x < 210; ++x) sum += xvfb::ScreenPixel(gResourceState.canvas, x, y);
    return sum;
  };
  std::vector<Step> steps = {
      {4, {SDL_SCANCODE_A}, nullptr},
      {6, {}, [&] {
         EXPECT_EQ(gMenuState.commandMenuOpen, 1);
         EXPECT_EQ(gMenuState.statusPanelsOpen, 1);
         EXPECT_TRUE(White(16, 39));    // the command window's frame
         EXPECT_TRUE(White(24, 202));   // the status panels' frame
         EXPECT_TRUE(White(39, 207));   // the first equipment box
         EXPECT_TRUE(TextAt(110, 291, "5階", 0xFFFFFF, gResourceState.fontP18, 18, 1, false));
         Capture("menus_1_command.png");
       }},
      {3, {SDL_SCANCODE_RIGHT}, nullptr},
      {3, {SDL_SCANCODE_DOWN}, nullptr},
      {3, {SDL_SCANCODE_Z}, nullptr},
      {4, {}, [&] {
         EXPECT_EQ(gMenuState.systemMenuOpen, 1);
         EXPECT_EQ(gMenuState.commandMenuOpen, 0);
         EXPECT_TRUE(TextAt(33, 63, "履歴", 0xFFFFFF, gResourceState.fontP16, 16, 1, false));
         mapOn = mapSum();
         Capture("menus_2_system.png");
       }},
      {3, {SDL_SCANCODE_Z}, nullptr},  // the map off
      {6, {}, [&] {
         EXPECT_EQ(gRenderState.miniMapSwitch, 1);
         EXPECT_TRUE(TextAt(33, 47, "マップ OFF", 0xFFFFFF, gResourceState.fontP16, 16, 1, false));
         mapOff = mapSum();
         Capture("menus_3_map_off.png");
       }},
      {3, {SDL_SCANCODE_Z}, nullptr},  // and on again
      {6, {SDL_SCANCODE_DOWN}, [&] { EXPECT_EQ(gRenderState.miniMapSwitch, 0); }},
      {6, {SDL_SCANCODE_Z}, nullptr},
      {4, {}, [&] {
         EXPECT_EQ(gMenuState.recordsScreen, 6);
         EXPECT_TRUE(TextAt(28, 287, "記録 1", 0xFFFFFF, gResourceState.fontP16, 16, 1, false));
         Capture("menus_4_log.png");
       }},
      {3, {SDL_SCANCODE_UP}, nullptr},
      {6, {SDL_SCANCODE_UP}, nullptr},
      {6, {}, [&] {
         EXPECT_EQ(gMenuState.historyLineA, 5);
         EXPECT_TRUE(TextAt(28, 287, "記録 5", 0xFFFFFF, gResourceState.fontP16, 16, 1, false));
         Capture("menus_5_log_back.png");
       }},
      {3, {SDL_SCANCODE_X}, nullptr},  // back to the system window
      {3, {SDL_SCANCODE_X}, nullptr},  // back to play
      // The ground command on a bare cell.
      {6, {SDL_SCANCODE_A}, [&] { EXPECT_EQ(gMenuState.systemMenuOpen, 0); }},
      {6, {SDL_SCANCODE_DOWN}, nullptr},
      {3, {SDL_SCANCODE_Z}, nullptr},
      {4, {}, [&] {
         EXPECT_STREQ(gFrameState.messageLines[0], "特に何も無いようだ");
         Capture("menus_6_bare.png");
         gFloorState.stairsGrid[GridIndex(18, 18)] = 1;  // and now the stairs are here
       }},
      {4, {SDL_SCANCODE_A}, nullptr},
      {6, {SDL_SCANCODE_DOWN}, nullptr},
      {3, {SDL_SCANCODE_Z}, nullptr},
      {4, {}, [&] {
         EXPECT_EQ(gMenuState.stairsPromptOpen, 1);
         EXPECT_TRUE(TextAt(33, 47, "降りる", 0xFFFFFF, gResourceState.fontP16, 16, 1, false));
         EXPECT_TRUE(TextAt(33, 63, "そのまま", 0xFFFFFF, gResourceState.fontP16, 16, 1, false));
         Capture("menus_7_stairs.png");
       }},
      {3, {SDL_SCANCODE_X}, nullptr},
      // The give-up: diagonal button and Q, then Y; cancel at the at-sign.
      {6, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_Q}, [&] {
         EXPECT_EQ(gMenuState.stairsPromptOpen, 0);
         gFloorState.stairsGrid[GridIndex(18, 18)] = 0;
       }},
      {4, {SDL_SCANCODE_Y}, [&] { EXPECT_EQ(gMenuState.giveUpStage, 1); }},
      {10, {}, [&] {
         EXPECT_EQ(gMenuState.giveUpStage, 2);
         EXPECT_STREQ(gFrameState.messageLines[3], "確認のため「＠」キーを押してください");
         Capture("menus_8_giveup.png");
       }},
      {3, {SDL_SCANCODE_X}, nullptr},
      // Quit: the system window's last row, reached by wrapping up.
      {6, {SDL_SCANCODE_A}, [&] {
         EXPECT_EQ(gMenuState.giveUpStage, 0);
         EXPECT_EQ(gHeroState.heroDead, 0);
         EXPECT_EQ(gHeroState.heroHp, 40);
       }},
      {6, {SDL_SCANCODE_RIGHT}, nullptr},
      {3, {SDL_SCANCODE_DOWN}, nullptr},
      {3, {SDL_SCANCODE_Z}, nullptr},
      {4, {SDL_SCANCODE_UP}, nullptr},
      {6, {SDL_SCANCODE_Z}, [&] { EXPECT_EQ(gMenuState.systemMenuRow, 4); }},
      {6, {}, [&] {
         EXPECT_STREQ(gFrameState.messageLines[0], "セーブして終了します。");
         Capture("menus_9_quit.png");
       }},
      {3, {SDL_SCANCODE_Z}, nullptr},
  };
  Play(steps, [] { return gExits > 0; });
  EXPECT_EQ(gExits, 1);
  EXPECT_NE(mapOn, mapOff);
  EXPECT_EQ(captured_.size(), 9u);

  // The slot reopens where the hero stood.
  ClearSlotState();
  ClearFloorState();
  ASSERT_TRUE(LoadGameSlot());
  EXPECT_EQ(gHeroState.area, 2);
  EXPECT_EQ(gHeroState.floor, 3);
  EXPECT_EQ(gHeroState.heroX, 18);
  EXPECT_EQ(gHeroState.heroY, 18);
}

TEST_F(MenusWindow, TheHotelExitAsksAndYesEntersTheFirstDungeon) {
  xvfb::SetUpHubForPlay(12, 8);
  std::vector<Step> steps = {
      {4, {SDL_SCANCODE_LEFT}, nullptr},
      {8, {}, [&] {
         EXPECT_EQ(gMenuState.choicePrompt, 1);
         EXPECT_STREQ(gFrameState.messageLines[0], "ホテルの外へ出ますか？");
         EXPECT_TRUE(TextAt(33, 47, "はい", 0xFFFFFF, gResourceState.fontP16, 16, 1, false));
         EXPECT_TRUE(TextAt(33, 63, "いいえ", 0xFFFFFF, gResourceState.fontP16, 16, 1, false));
         Capture("hub_1_leave.png");
       }},
      {3, {SDL_SCANCODE_DOWN}, nullptr},
      {3, {SDL_SCANCODE_Z}, nullptr},  // "いいえ": the hero stays
      {6, {SDL_SCANCODE_RIGHT}, [&] {
         EXPECT_EQ(gMenuState.choicePrompt, 0);
         EXPECT_EQ(gHeroState.area, 0);
         EXPECT_EQ(gHeroState.heroX, 11);
       }},
      {6, {SDL_SCANCODE_LEFT}, nullptr},
      {8, {SDL_SCANCODE_Z}, [&] { EXPECT_EQ(gMenuState.choicePrompt, 1); }},  // "はい"
  };
  Play(steps, [] { return gHeroState.area == 1 && gHeroState.floor == 1; });
  EXPECT_EQ(gHeroState.area, 1);
  EXPECT_EQ(gHeroState.floor, 1);
  EXPECT_EQ(gFloorState.inHub, 0);
  DrawScene();
  FlipCanvas();
  Capture("hub_2_dungeon1.png");
}

}  // namespace
