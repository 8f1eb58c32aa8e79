// The world checks the soak runs after every world turn: a small sound world
// passes them all, and each fault they are for is caught by its check.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "effects/effect_rows_first.h"
#include "stage/effects_state.h"
#include "effects/scene_pictures.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "support/world_checks.h"

namespace {

// The plain kind the checks see in most cases. MakeSoundWorld clears its catalogue flags, so no
// ability of the kind can excuse a bad place.
constexpr int kKindWalker = 1;

// Room 1 over (10..20, 10..20) in walls; the hero at (12, 12); one monster,
// one floor item and one trap; a bag of two with a container, and a
// container on the floor with a block of its own.
void MakeSoundWorld() {
  // The whole grid becomes wall first and the room is carved out of it below, so a cell just
  // outside 10..20, such as (9, 15), is a wall.
  std::memset(gFloorState.tileMap, kTileWall, sizeof gFloorState.tileMap);
  std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
  std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
  std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
  std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
  ClearTraps();
  // Old marks must go before the hero's own is set: the world has to hold exactly one, and a
  // leftover would be counted as a second.
  std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
  std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
  std::memset(gItemState.storageItems, 0, sizeof gItemState.storageItems);
  gItemState.bubbleItem = ItemRecord{};
  for (int y = 10; y <= 20; ++y)
    for (int x = 10; x <= 20; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
  // Position and mark go together: the record says (12, 12) and the grid carries its one mark on
  // that same cell.
  gHeroState.heroX = 12;
  gHeroState.heroY = 12;
  gFloorState.heroCellMark[GridIndex(12, 12)] = 1;
  gHeroState.heroHp = 10;
  gHeroState.heroMaxHp = 15;
  // The hero's powers are switched off for each case. A wall walk or a worn DISC left from the
  // case before would let him stand where a check should object.
  gHeroState.heroWallWalk = 0;
  gItemState.equippedAbilityKind = 0;
  gHeroState.heroChargedAttack = 0;
  gCatalogueState.monsterKinds[kKindWalker].flags = 0;
  // Records start at slot 1, because 0 in a grid cell means that it is empty. The grid cell holds
  // the slot number, so record and grid point at each other.
  gFloorState.monsters[1].kind = kKindWalker;
  gFloorState.monsters[1].x = 15;
  gFloorState.monsters[1].y = 15;
  gFloorState.monsters[1].hp = 5;
  gFloorState.monsterGrid[GridIndex(15, 15)] = 1;
  // The count covers the slots in use from 1 up, so a record with a kind in slot 7 while the count
  // is 1 lies above it.
  gFloorState.monsterCount = 1;
  gFloorState.floorItems[1].kind = 801;
  // Block 4 here and block 3 for the bag's container in slot 2 must differ, as two containers may
  // not share a block. One case sets this index to 3 to make them collide.
  gFloorState.floorItems[1].containerIndex = 4;
  gFloorState.floorItems[1].x = 16;
  gFloorState.floorItems[1].y = 16;
  gFloorState.floorItemGrid[GridIndex(16, 16)] = 1;
  gFloorState.floorItemCount = 1;
  gFloorState.traps[1].kind = 3;
  gFloorState.traps[1].x = 17;
  gFloorState.traps[1].y = 17;
  gFloorState.trapGrid[GridIndex(17, 17)] = 1;
  gFloorState.trapCount = 1;
  gItemState.inventory[1].kind = 100;
  gItemState.inventory[2].kind = 801;
  gItemState.inventory[2].containerIndex = 3;
  gItemState.inventoryCount = 2;
  // Each mask has one bit per bag slot, so 1 << 1 stands for slot 1. With all four at 0 nothing is
  // worn and no two can overlap.
  gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedShotSlotMask = gItemState.equippedAbilitySlotMask = 0;
  gItemState.storedItemCount = 0;
  gHubState.orderCount = 0;
  // Some places are allowed in the hub alone, so the flag has to be back at 0 before a dungeon
  // case runs.
  gFloorState.inHub = 0;
}

// Moves the monster of slot 1 with its grid cell. The old cell is found through the record, so it
// must be cleared before x and y are overwritten. The target is not tested, which lets the cases
// put the monster into a wall or onto the hero.
void MoveMonster(int x, int y) {
  gFloorState.monsterGrid[GridIndex(gFloorState.monsters[1].x, gFloorState.monsters[1].y)] = 0;
  gFloorState.monsters[1].x = static_cast<int8_t>(x);
  gFloorState.monsters[1].y = static_cast<int8_t>(y);
  gFloorState.monsterGrid[GridIndex(x, y)] = 1;
}

// The baseline for the tables below: an empty string means that a check has nothing to report. If
// this fails, the other cases prove little, since their start is already unsound.
TEST(WorldChecks, ASoundWorldPasses) {
  MakeSoundWorld();
  EXPECT_EQ(CheckWorld(), "");
  EXPECT_EQ(CheckHeroFooting(), "");
}

// Each case spoils one thing in a fresh sound world and asks the one check meant for it, so a
// report from another check cannot make the case pass. The text looked for is a part of the
// message, which also shows that the check objected for the right reason.
TEST(WorldChecks, EachFaultIsCaught) {
  struct Case {
    const char* fault;
    std::function<void()> plant;
    std::function<std::string()> check;
    const char* report;  // a part of what the check must say
  } cases[] = {
      {"a monster written into a wall", [] { MoveMonster(9, 15); }, CheckMonsterTable, "in a wall"},
      {"a monster in a dungeon's corner cell", [] { MoveMonster(0, 0); }, CheckMonsterTable, "in a wall"},
      {"a monster on water", [] { gFloorState.tileMap[GridIndex(15, 15)] = kTileWater; }, CheckMonsterTable, "on water"},
      {"a monster on the hero", [] { MoveMonster(12, 12); }, CheckMonsterTable, "on the hero"},
      {"a grid cell naming a record elsewhere", [] { gFloorState.monsterGrid[GridIndex(14, 14)] = 1; }, CheckMonsterTable,
       "names slot 1"},
      {"a record off the grid", [] { gFloorState.monsterGrid[GridIndex(15, 15)] = 0; }, CheckMonsterTable, "not on the grid"},
      {"a monster above the count", [] { gFloorState.monsters[7].kind = kKindWalker; }, CheckMonsterTable, "above the count"},
      {"an item record off its cell", [] { gFloorState.floorItems[1].x = 18; }, CheckItemAndTrapGrids, "item grid"},
      {"a trap above the count", [] { gFloorState.traps[5].kind = 3, gFloorState.traps[5].x = 18, gFloorState.traps[5].y = 18; },
       CheckItemAndTrapGrids, "above the count"},
      {"a bag count past 20",
       [] {
         // All slots up to 21 are filled, so the bag has no gap below its count and the count
         // itself is what breaks the limit of 20.
         for (int s = 1; s <= 21; ++s) gItemState.inventory[s].kind = 100;
         gItemState.inventoryCount = 21;
       },
       CheckBag, "bag count 21"},
      {"a slot above the bag's count", [] { gItemState.inventory[4].kind = 100; }, CheckBag, "above the count"},
      {"two equipment masks on one slot", [] { gItemState.equippedAttackSlotMask = gItemState.equippedAbilitySlotMask = 1 << 1; },
       CheckBag, "two equipment masks"},
      {"one block for two containers", [] { gFloorState.floorItems[1].containerIndex = 3; }, CheckContainerBlocks,
       "container block 3"},
      {"a stored container sharing a block", [] { gItemState.storageItems[1] = gFloorState.floorItems[1]; }, CheckContainerBlocks,
       "storage record 1"},
      {"the hero outside the walking area", [] { gHeroState.heroX = 3; }, CheckHeroCell, "walking area"},
      {"a second hero-cell mark", [] { gFloorState.heroCellMark[GridIndex(13, 12)] = 1; }, CheckHeroCell, "2 hero-cell marks"},
      {"the hero in a wall", [] { gFloorState.tileMap[GridIndex(12, 12)] = kTileWall; }, CheckHeroFooting, "in a wall"},
      {"the hero on water", [] { gFloorState.tileMap[GridIndex(12, 12)] = kTileWater; }, CheckHeroFooting, "on water"},
      {"HP past the maximum", [] { gHeroState.heroHp = 16; }, CheckHeroHp, "HP 16"},
      {"HP below 0", [] { gHeroState.heroHp = -3; }, CheckHeroHp, "HP -3"},
      {"a trap count past its table", [] { gFloorState.trapCount = kMaxTraps; }, CheckTableCounts, "gTrapCount"},
  };
  for (const Case& c : cases) {
    // The plants change global records and are not undone, so the world is rebuilt before each
    // one.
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
         // The same wall cell as in the first fault case; the kind is the one difference, so the
         // kind must be what allows it.
         gFloorState.monsters[1].kind = 43;
         MoveMonster(9, 15);
       }},
      {"a swimmer on water",
       [] {
         // The flag goes on the monster's own record; the catalogue entry of its kind stays at 0.
         gFloorState.monsters[1].flags = MONSTER_FLAG_SWIMS;
         gFloorState.tileMap[GridIndex(15, 15)] = kTileWater;
       }},
      {"the wall-swallower walked or blinked onto water",
       [] {
         gFloorState.monsters[1].kind = 118;
         gFloorState.tileMap[GridIndex(15, 15)] = kTileWater;
       }},
      {"a flattened hostage waiting off the map",
       [] {
         // The grid cell is emptied by hand and (0, 0) is not marked. MoveMonster(0, 0) would mark
         // the corner, which is the case reported as a fault in a dungeon.
         gFloorState.monsterGrid[GridIndex(15, 15)] = 0;
         gFloorState.monsters[1].x = 0;
         gFloorState.monsters[1].y = 0;
       }},
      {"the hero on water with the water-walking DISC",
       [] {
         gFloorState.tileMap[GridIndex(12, 12)] = kTileWater;
         gItemState.equippedAbilityKind = 202;
       }},
      {"the hero in a wall while he walks through walls",
       [] {
         gFloorState.tileMap[GridIndex(12, 12)] = kTileWall;
         gHeroState.heroWallWalk = 1;
       }},
      {"a scene's actor sent off the hub's stage into its corner",
       [] {
         gFloorState.inHub = 1;
         MoveMonster(0, 0);
       }},
      {"a stored container and its copy on the hub floor",
       [] {
         // The copy shares container block 4 with the floor item. With inHub at 0 the same copy is
         // reported as storage record 1.
         gFloorState.inHub = 1;
         gItemState.storageItems[1] = gFloorState.floorItems[1];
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
  // Screen state left by earlier tests is put away first, and the assert stops the test if
  // anything remains, since each case below counts on a clear start.
  PutAwayScenePictures();
  ASSERT_EQ(CheckScreenOwed(), "");
  struct Case {
    const char* fault;
    std::function<void()> plant;
    const char* report;
  } cases[] = {
      {"the hero left hidden by his fall", [] { gHeroState.heroHidden = 1; }, "the hero is not drawn"},
      {"a scene's bars left up", [] { gEffectState.letterbox = 10; }, "letterbox"},
      {"an effect left chosen with its trigger",
       [] {
         gEffectState.overlaySelector = 1;
         gEffectState.returnHubFxStep = 20;
       },
       "gOverlaySelector 1"},
      {"a fade left over the view", [] { gRenderState.fadeImageMode = 1, gRenderState.fadeAlpha = 255; }, "gFadeImageMode 1"},
      {"the map left blacked out", [] { gRenderState.sceneBlackout = 1; }, "blacked out"},
      {"the salon left in the hotel's place", [] { gRenderState.salonPicture = 1; }, "salon"},
      {"the game-over banner left on", [] { gRenderState.deathBannerOn = 1; }, "game-over banner"},
      {"a seat's effect layer left running", [] { gRenderState.attackEffectsOn = 1; }, "effect layer"},
      {"the HUD hidden", [] { gRenderState.hudHidden = 1; }, "HUD"},
  };
  // No world is rebuilt here: the put-away is itself the reset between cases, so each turn proves
  // both that the leftover is reported and that it is taken down.
  for (const Case& c : cases) {
    c.plant();
    const std::string said = CheckScreenOwed();
    EXPECT_NE(said.find(c.report), std::string::npos) << c.fault << ": the check said \"" << said << "\"";
    PutAwayScenePictures();
    EXPECT_EQ(CheckScreenOwed(), "") << c.fault << " put away";
  }
  // These two values were planted by the effect case (20) and the fade case (255). They are read
  // directly, so that clearing just the selector or the fade mode would not be enough.
  EXPECT_EQ(gEffectState.returnHubFxStep, 0) << "the triggers of the effect rows go with their drawer";
  EXPECT_EQ(gRenderState.fadeAlpha, 0);

  gRenderState.selfShotTurns = 3;
  gHeroState.heroHidden = 1;
  EXPECT_EQ(CheckScreenOwed(), "") << "the self-shot charge is drawn in his place";
  PutAwayScenePictures();
  EXPECT_EQ(gRenderState.selfShotTurns, 0) << "a run's start ends the charge";

  // The big figure of DISC 135 stands in for him through its swing, which a
  // short talk leaves running at the player's key; once the swing is over
  // (or if he is shrunk, when no figure is drawn) a hidden hero is a fault.
  gItemState.equippedAttackKind = 135;
  // The put-away above has shown him again, so he is hidden anew for the swing.
  gHeroState.heroHidden = 1;
  for (int step : {1, 5, 11}) {
    gEffectState.attackAnimStep = static_cast<uint8_t>(step);
    EXPECT_EQ(CheckScreenOwed(), "") << "the big figure at step " << step;
  }
  // The step is still 11, which passed a moment ago, so being shrunk is the one thing that changes
  // the answer.
  gHeroState.heroShrunk = 1;
  EXPECT_NE(CheckScreenOwed(), "") << "shrunk, no figure is drawn";
  // Undone before the step goes to 0, so that the next report can come from the ended swing alone.
  gHeroState.heroShrunk = 0;
  gEffectState.attackAnimStep = 0;
  EXPECT_NE(CheckScreenOwed(), "") << "the swing over";
  gItemState.equippedAttackKind = 101;
  // Step 5 passed with DISC 135 in hand, so here the kind makes the difference.
  gEffectState.attackAnimStep = 5;
  EXPECT_NE(CheckScreenOwed(), "") << "another DISC's figure does not hide him";
  // The records are global, so the swing and the DISC are set back by hand and the hidden hero is
  // put away before another test runs.
  gEffectState.attackAnimStep = 0;
  gItemState.equippedAttackKind = 0;
  PutAwayScenePictures();
}

}  // namespace
