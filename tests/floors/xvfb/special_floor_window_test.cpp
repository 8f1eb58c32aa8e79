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
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/darkness_minimap.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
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
    gRunState.programState = kStateOpenSlot;  // nothing is saved into the data folder
    gFrameState.frameWaitMs = 1;  // as fast as the window takes them
    gHeroState.heroLevel = 5;
    gHeroState.heroHp = gHeroState.heroMaxHp = 40;
    gItemState.gold = 320;
  }

  // Plays frames until the title card has gone, clears the message window,
  // draws one more frame and checks and writes the window.
  void Capture(const std::string& name) {
    for (int i = 0; i < 40 && gRenderState.titleCardVisible != 0; ++i) Frame();
    gFrameState.messageVisible = 0;
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    Frame();
    xvfb::ExpectWindowShowsCanvas(OutPath(name));
  }

  static void Frame() {
    ProcessMessage();
    SetDrawScreen(gResourceState.canvas);
    ClearDrawScreen();
    PresentFrame();
  }

  static void MoveHero(int x, int y) {
    std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
    gHeroState.heroX = static_cast<uint8_t>(x);
    gHeroState.heroY = static_cast<uint8_t>(y);
    gFloorState.heroCellMark[GridIndex(x, y)] = 1;
    gHeroState.heroRoom = gFloorState.tileMap[GridIndex(x, y)];
    gHeroState.heroFacing = 2;
  }
};

TEST_F(SpecialFloorWindow, HubWithItsCharactersAndStorageRoom) {
  gHubState.storyStage = 1;
  gHubState.clearFlags = 1;
  gHubState.clearStage = 1;
  gHubState.storageLevel = 3;
  // Three things kept in the storage room.
  gItemState.storageItems[1] = ItemRecord{};
  gItemState.storageItems[1].kind = 600;
  gItemState.storageItems[1].count = 1;
  gItemState.storageItems[1].x = 14;
  gItemState.storageItems[1].y = 24;
  gItemState.storageItems[2] = gItemState.storageItems[1];
  gItemState.storageItems[2].kind = 120;
  gItemState.storageItems[2].x = 16;
  gItemState.storageItems[3] = gItemState.storageItems[1];
  gItemState.storageItems[3].kind = 1;
  gItemState.storageItems[3].star = 250;
  gItemState.storageItems[3].x = 12;
  gItemState.storageItems[3].y = 25;
  gItemState.storedItemCount = 3;
  MoveHero(15, 8);
  SetUpHubFloor();
  EXPECT_EQ(gFloorState.inHub, 1);
  EXPECT_EQ(gFloorState.monsterCount, 11);  // all but the ghost of the refused parcel
  Capture("floor_hub_hotel.png");

  MoveHero(15, 23);
  BuildMiniMap();
  Capture("floor_hub_storage.png");
  EXPECT_NE(gFloorState.floorItemGrid[GridIndex(14, 24)], 0);
}

TEST_F(SpecialFloorWindow, ShopFloorAndTheLabyrinthsLastFloor) {
  // Shop floor A on floor 10 of dungeon 4: the theme roll, then k = 3.
  gHeroState.area = 4;
  gHeroState.floor = 10;
  gFloorState.floorEventState = 0;
  gFloorState.roomGridFloor = 0;
  KitScriptRand({0, 3}, KitAfterScript::kGenerator);  // the rest of the floor from the generator
  EnterFloor();
  KitEndRandScript();
  ASSERT_NE(gFloorState.monsterGrid[GridIndex(gFloorState.keeperHomeX, gFloorState.keeperHomeY)], 0);
  // The hero in the corridor just outside the shop's door.
  MoveHero(49, 18);
  gFloorState.floorLit = 1;
  BuildMiniMap();
  Capture("floor_shop_a.png");

  // The last floor of dungeon 2: six rooms with pillars and water.
  KitSeedRand(2030);
  gHeroState.area = 2;
  gHeroState.floor = 30;
  gFloorState.floorEventState = 0;
  ChooseFloorLayoutKind();
  EnterFloor();
  MoveHero(31, 16);  // the middle of room 5
  gFloorState.floorLit = 1;
  BuildMiniMap();
  Capture("floor_labyrinth.png");
  EXPECT_EQ(gFloorState.tileMap[GridIndex(31, 16)], 5);
}

}  // namespace
