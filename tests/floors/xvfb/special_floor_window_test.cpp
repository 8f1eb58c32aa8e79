// The hub and two special floors in the real window, built as play builds
// them (SetUpHubFloor, EnterFloor) and drawn from the stand-in data set. The
// read-backs are written as "floor_hub_hotel.png", "floor_hub_storage.png",
// "floor_shop_a.png" and "floor_labyrinth.png" in the build tree's test_output/xvfb.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/darkness_minimap.h"
#include "render/render_state.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "support/xvfb_window.h"

namespace {

class SpecialFloorWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ClearSlotState();
    ClearFloorState();
    gProgramState = kStateOpenSlot;  // nothing is saved into the data folder
    gFrameWaitMs = 1;  // as fast as the window takes them
    gHeroLevel = 5;
    gHeroHp = gHeroMaxHp = 40;
    gGold = 320;
  }

  // Plays frames until the title card has gone, clears the message window,
  // draws one more frame and checks and writes the window.
  void Capture(const std::string& name) {
    for (int i = 0; i < 40 && gTitleCardVisible != 0; ++i) Frame();
    gMessageVisible = 0;
    std::memset(gMessageLines, 0, sizeof gMessageLines);
    Frame();
    xvfb::ExpectWindowShowsCanvas(OutPath(name));
  }

  static void Frame() {
    ProcessMessage();
    SetDrawScreen(gCanvas);
    ClearDrawScreen();
    PresentFrame();
  }

  static void MoveHero(int x, int y) {
    std::memset(gHeroCellMark, 0, sizeof gHeroCellMark);
    gHeroX = static_cast<uint8_t>(x);
    gHeroY = static_cast<uint8_t>(y);
    gHeroCellMark[GridIndex(x, y)] = 1;
    gHeroRoom = gTileMap[GridIndex(x, y)];
    gHeroFacing = 2;
  }
};

TEST_F(SpecialFloorWindow, HubWithItsCharactersAndStorageRoom) {
  gStoryStage = 1;
  gClearFlags = 1;
  gClearStage = 1;
  gStorageLevel = 3;
  // Three things kept in the storage room.
  gStorageItems[1] = ItemRecord{};
  gStorageItems[1].kind = 600;
  gStorageItems[1].count = 1;
  gStorageItems[1].x = 14;
  gStorageItems[1].y = 24;
  gStorageItems[2] = gStorageItems[1];
  gStorageItems[2].kind = 120;
  gStorageItems[2].x = 16;
  gStorageItems[3] = gStorageItems[1];
  gStorageItems[3].kind = 1;
  gStorageItems[3].star = 250;
  gStorageItems[3].x = 12;
  gStorageItems[3].y = 25;
  gStoredItemCount = 3;
  MoveHero(15, 8);
  SetUpHubFloor();
  EXPECT_EQ(gInHub, 1);
  EXPECT_EQ(gMonsterCount, 11);  // all but the ghost of the refused parcel
  Capture("floor_hub_hotel.png");

  MoveHero(15, 23);
  BuildMiniMap();
  Capture("floor_hub_storage.png");
  EXPECT_NE(gFloorItemGrid[GridIndex(14, 24)], 0);
}

TEST_F(SpecialFloorWindow, ShopFloorAndTheLabyrinthsLastFloor) {
  // Shop floor A on floor 10 of dungeon 4: the theme roll, then k = 3.
  gArea = 4;
  gFloor = 10;
  gFloorEventState = 0;
  gRoomGridFloor = 0;
  KitScriptRand({0, 3}, KitAfterScript::kGenerator);  // the rest of the floor from the generator
  EnterFloor();
  KitEndRandScript();
  ASSERT_NE(gMonsterGrid[GridIndex(gKeeperHomeX, gKeeperHomeY)], 0);
  // The hero in the corridor just outside the shop's door.
  MoveHero(49, 18);
  gFloorLit = 1;
  BuildMiniMap();
  Capture("floor_shop_a.png");

  // The last floor of dungeon 2: six rooms with pillars and water.
  KitSeedRand(2030);
  gArea = 2;
  gFloor = 30;
  gFloorEventState = 0;
  ChooseFloorLayoutKind();
  EnterFloor();
  MoveHero(31, 16);  // the middle of room 5
  gFloorLit = 1;
  BuildMiniMap();
  Capture("floor_labyrinth.png");
  EXPECT_EQ(gTileMap[GridIndex(31, 16)], 5);
}

}  // namespace
