// The world checks the soak runs after every world turn: a small sound world
// passes them all, and each fault they are for is caught by its check.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "catalogues/monster_kinds.h"
#include "effects/effect_rows_first.h"
#include "effects/effects_state.h"
#include "effects/scene_pictures.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "items/items_state.h"
#include "render/hero_sprite.h"
#include "render/render_state.h"
#include "support/world_checks.h"

namespace {

constexpr int kKindWalker = 1;

// Room 1 over (10..20, 10..20) in walls; the hero at (12, 12); one monster,
// one floor item and one trap; a bag of two with a container, and a
// container on the floor with a block of its own.
void MakeSoundWorld() {
  std::memset(gTileMap, kTileWall, sizeof gTileMap);
  std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
  std::memset(gMonsters, 0, sizeof gMonsters);
  std::memset(gFloorItemGrid, 0, sizeof gFloorItemGrid);
  std::memset(gFloorItems, 0, sizeof gFloorItems);
  ClearTraps();
  std::memset(gHeroCellMark, 0, sizeof gHeroCellMark);
  std::memset(gInventory, 0, sizeof gInventory);
  std::memset(gStorageItems, 0, sizeof gStorageItems);
  gBubbleItem = ItemRecord{};
  for (int y = 10; y <= 20; ++y)
    for (int x = 10; x <= 20; ++x) gTileMap[GridIndex(x, y)] = 1;
  gHeroX = 12;
  gHeroY = 12;
  gHeroCellMark[GridIndex(12, 12)] = 1;
  gHeroHp = 10;
  gHeroMaxHp = 15;
  gHeroWallWalk = 0;
  gEquippedAbilityKind = 0;
  gHeroChargedAttack = 0;
  gMonsterKinds[kKindWalker].flags = 0;
  gMonsters[1].kind = kKindWalker;
  gMonsters[1].x = 15;
  gMonsters[1].y = 15;
  gMonsters[1].hp = 5;
  gMonsterGrid[GridIndex(15, 15)] = 1;
  gMonsterCount = 1;
  gFloorItems[1].kind = 801;
  gFloorItems[1].containerIndex = 4;
  gFloorItems[1].x = 16;
  gFloorItems[1].y = 16;
  gFloorItemGrid[GridIndex(16, 16)] = 1;
  gFloorItemCount = 1;
  gTraps[1].kind = 3;
  gTraps[1].x = 17;
  gTraps[1].y = 17;
  gTrapGrid[GridIndex(17, 17)] = 1;
  gTrapCount = 1;
  gInventory[1].kind = 100;
  gInventory[2].kind = 801;
  gInventory[2].containerIndex = 3;
  gInventoryCount = 2;
  gEquippedAttackSlotMask = gEquippedDefenceSlotMask = gEquippedShotSlotMask = gEquippedAbilitySlotMask = 0;
  gStoredItemCount = 0;
  gOrderCount = 0;
  gInHub = 0;
}

void MoveMonster(int x, int y) {
  gMonsterGrid[GridIndex(gMonsters[1].x, gMonsters[1].y)] = 0;
  gMonsters[1].x = static_cast<int8_t>(x);
  gMonsters[1].y = static_cast<int8_t>(y);
  gMonsterGrid[GridIndex(x, y)] = 1;
}

TEST(WorldChecks, ASoundWorldPasses) {
  MakeSoundWorld();
  EXPECT_EQ(CheckWorld(), "");
  EXPECT_EQ(CheckHeroFooting(), "");
}

TEST(WorldChecks, EachFaultIsCaught) {
  struct Case {
    const char* fault;
    std::function<void()> plant;
    std::function<std::string()> check;
    const char* report;  // a part of what the check must say
  } cases[] = {
      {"a monster written into a wall", [] { MoveMonster(9, 15); }, CheckMonsterTable, "in a wall"},
      {"a monster in a dungeon's corner cell", [] { MoveMonster(0, 0); }, CheckMonsterTable, "in a wall"},
      {"a monster on water", [] { gTileMap[GridIndex(15, 15)] = kTileWater; }, CheckMonsterTable, "on water"},
      {"a monster on the hero", [] { MoveMonster(12, 12); }, CheckMonsterTable, "on the hero"},
      {"a grid cell naming a record elsewhere", [] { gMonsterGrid[GridIndex(14, 14)] = 1; }, CheckMonsterTable,
       "names slot 1"},
      {"a record off the grid", [] { gMonsterGrid[GridIndex(15, 15)] = 0; }, CheckMonsterTable, "not on the grid"},
      {"a monster above the count", [] { gMonsters[7].kind = kKindWalker; }, CheckMonsterTable, "above the count"},
      {"an item record off its cell", [] { gFloorItems[1].x = 18; }, CheckItemAndTrapGrids, "item grid"},
      {"a trap above the count", [] { gTraps[5].kind = 3, gTraps[5].x = 18, gTraps[5].y = 18; },
       CheckItemAndTrapGrids, "above the count"},
      {"a bag count past 20",
       [] {
         for (int s = 1; s <= 21; ++s) gInventory[s].kind = 100;
         gInventoryCount = 21;
       },
       CheckBag, "bag count 21"},
      {"a slot above the bag's count", [] { gInventory[4].kind = 100; }, CheckBag, "above the count"},
      {"two equipment masks on one slot", [] { gEquippedAttackSlotMask = gEquippedAbilitySlotMask = 1 << 1; },
       CheckBag, "two equipment masks"},
      {"one block for two containers", [] { gFloorItems[1].containerIndex = 3; }, CheckContainerBlocks,
       "container block 3"},
      {"a stored container sharing a block", [] { gStorageItems[1] = gFloorItems[1]; }, CheckContainerBlocks,
       "storage record 1"},
      {"the hero outside the walking area", [] { gHeroX = 3; }, CheckHeroCell, "walking area"},
      {"a second hero-cell mark", [] { gHeroCellMark[GridIndex(13, 12)] = 1; }, CheckHeroCell, "2 hero-cell marks"},
      {"the hero in a wall", [] { gTileMap[GridIndex(12, 12)] = kTileWall; }, CheckHeroFooting, "in a wall"},
      {"the hero on water", [] { gTileMap[GridIndex(12, 12)] = kTileWater; }, CheckHeroFooting, "on water"},
      {"HP past the maximum", [] { gHeroHp = 16; }, CheckHeroHp, "HP 16"},
      {"HP below 0", [] { gHeroHp = -3; }, CheckHeroHp, "HP -3"},
      {"a trap count past its table", [] { gTrapCount = kMaxTraps; }, CheckTableCounts, "gTrapCount"},
  };
  for (const Case& c : cases) {
    MakeSoundWorld();
    c.plant();
    const std::string said = c.check();
    EXPECT_NE(said.find(c.report), std::string::npos) << c.fault << ": the check said \"" << said << "\"";
  }
}

// What the rules allow passes: the kinds that go through walls, swimmers,
// the wall-swallower on water, a hostage kept off the map, the hero's water
// and wall powers, and the hub's storage copies.
TEST(WorldChecks, AllowedPlacesPass) {
  struct Case {
    const char* what;
    std::function<void()> set;
  } cases[] = {
      {"a wall walker in a wall",
       [] {
         gMonsters[1].kind = 43;
         MoveMonster(9, 15);
       }},
      {"a swimmer on water",
       [] {
         gMonsters[1].flags = MONSTER_FLAG_SWIMS;
         gTileMap[GridIndex(15, 15)] = kTileWater;
       }},
      {"the wall-swallower walked or blinked onto water",
       [] {
         gMonsters[1].kind = 118;
         gTileMap[GridIndex(15, 15)] = kTileWater;
       }},
      {"a flattened hostage waiting off the map",
       [] {
         gMonsterGrid[GridIndex(15, 15)] = 0;
         gMonsters[1].x = 0;
         gMonsters[1].y = 0;
       }},
      {"the hero on water with the water-walking DISC",
       [] {
         gTileMap[GridIndex(12, 12)] = kTileWater;
         gEquippedAbilityKind = 202;
       }},
      {"the hero in a wall while he walks through walls",
       [] {
         gTileMap[GridIndex(12, 12)] = kTileWall;
         gHeroWallWalk = 1;
       }},
      {"a scene's actor sent off the hub's stage into its corner",
       [] {
         gInHub = 1;
         MoveMonster(0, 0);
       }},
      {"a stored container and its copy on the hub floor",
       [] {
         gInHub = 1;
         gStorageItems[1] = gFloorItems[1];
       }},
  };
  for (const Case& c : cases) {
    MakeSoundWorld();
    c.set();
    EXPECT_EQ(CheckWorld(), "") << c.what;
    EXPECT_EQ(CheckHeroFooting(), "") << c.what;
  }
}

// What a scene leaves over the screen at the player's key is caught, each
// by what it says, and the one put-away of a run's start and the hub's
// build takes every one of them down. The self-shot charge hides the hero
// in his own picture: that passes.
TEST(WorldChecks, WhatTheScreenOwesThePlayer) {
  PutAwayScenePictures();
  ASSERT_EQ(CheckScreenOwed(), "");
  struct Case {
    const char* fault;
    std::function<void()> plant;
    const char* report;
  } cases[] = {
      {"the hero left hidden by his fall", [] { gHeroHidden = 1; }, "the hero is not drawn"},
      {"a scene's bars left up", [] { gLetterbox = 10; }, "letterbox"},
      {"an effect left chosen with its trigger",
       [] {
         gOverlaySelector = 1;
         gReturnHubFxStep = 20;
       },
       "gOverlaySelector 1"},
      {"a fade left over the view", [] { gFadeImageMode = 1, gFadeAlpha = 255; }, "gFadeImageMode 1"},
      {"the map left blacked out", [] { gSceneBlackout = 1; }, "blacked out"},
      {"the salon left in the hotel's place", [] { gSalonPicture = 1; }, "salon"},
      {"the game-over banner left on", [] { gDeathBannerOn = 1; }, "game-over banner"},
      {"a seat's effect layer left running", [] { gAttackEffectsOn = 1; }, "effect layer"},
      {"the HUD hidden", [] { gHudHidden = 1; }, "HUD"},
  };
  for (const Case& c : cases) {
    c.plant();
    const std::string said = CheckScreenOwed();
    EXPECT_NE(said.find(c.report), std::string::npos) << c.fault << ": the check said \"" << said << "\"";
    PutAwayScenePictures();
    EXPECT_EQ(CheckScreenOwed(), "") << c.fault << " put away";
  }
  EXPECT_EQ(gReturnHubFxStep, 0) << "the triggers of the effect rows go with their drawer";
  EXPECT_EQ(gFadeAlpha, 0);

  gSelfShotTurns = 3;
  gHeroHidden = 1;
  EXPECT_EQ(CheckScreenOwed(), "") << "the self-shot charge is drawn in his place";
  PutAwayScenePictures();
  EXPECT_EQ(gSelfShotTurns, 0) << "a run's start ends the charge";

  // The big figure of DISC 135 stands in for him through its swing, which a
  // short talk leaves running at the player's key; once the swing is over
  // (or if he is shrunk, when no figure is drawn) a hidden hero is a fault.
  gEquippedAttackKind = 135;
  gHeroHidden = 1;
  for (int step : {1, 5, 11}) {
    gAttackAnimStep = static_cast<uint8_t>(step);
    EXPECT_EQ(CheckScreenOwed(), "") << "the big figure at step " << step;
  }
  gHeroShrunk = 1;
  EXPECT_NE(CheckScreenOwed(), "") << "shrunk, no figure is drawn";
  gHeroShrunk = 0;
  gAttackAnimStep = 0;
  EXPECT_NE(CheckScreenOwed(), "") << "the swing over";
  gEquippedAttackKind = 101;
  gAttackAnimStep = 5;
  EXPECT_NE(CheckScreenOwed(), "") << "another DISC's figure does not hide him";
  gAttackAnimStep = 0;
  gEquippedAttackKind = 0;
  PutAwayScenePictures();
}

}  // namespace
