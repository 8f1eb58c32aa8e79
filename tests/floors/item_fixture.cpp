#include "discs/discs_state.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/item_generation.h"
#include "floors/monster_fixture.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "items/item_record.h"
#include "kit/kit.h"
#include "run/live_settings.h"

#include <cstring>


void ClearItemRequests() {
  gItemGenShopWares = gItemGenAltTable = gDropFromBandMonster = gItemReqStarDisc = 0;
  uint8_t* requests[] = {&gItemReqKind399, &gItemReqKind393, &gItemReqKind647, &gItemReqKind571, &gItemReqKind583,
                         &gItemReqKind637, &gItemReqKind713, &gItemReqKind718, &gItemReqKind725, &gItemReqKind720,
                         &gItemReqKind900, &gItemReqKind899, &gItemReqKind712, &gItemReqKind715, &gItemReqKind716,
                         &gItemReqKind729, &gItemReqKind700, &gItemReqKind717, &gItemReqKind644, &gItemReqKind801,
                         &gItemReqKind807, &gItemReqKind816, &gItemReqGold,    &gItemReqBooks,   &gItemReqAnyClass};
  for (uint8_t* r : requests) *r = 0;
  gItemPlaceSingle = gItemPlaceAtCell = gItemDropSeen = gOrderDeliveryIndex = 0;
  gMonsterHouseSpawn = 0;
  gSpawnFromLayout = 0;
}

void ClearTrapRequests() {
  gTrapPlaceSingle = gTrapAllowCorridor = gTrapNearCell = gHubTrapSpot = gTrapAtPlaceCell = 0;
  gTrapReqHouseLandmine = gTrapReqRoseThorn = gTrapReqGlass = gTrapReqSoundWord = gTrapReqSticker = 0;
  gTrapReqLandmine = gTrapReqMonsterKind = gTrapReqSandFigure = gTrapReqSnail = gTrapReqFireHole = 0;
  gTrapReqBloodSpear = gTrapReqHidden = 0;
  gTrapForcedKind = 0;
  gTrapPlaceFailed = 0;
  gForceTrapFire = 0;
  gMonsterHouseSpawn = 0;
  gSpawnFromLayout = 0;
}

void ResetItemFloorWorld() {
  ResetFloorWorld();
  ClearItemRequests();
  ClearTrapRequests();
  std::memset(gKindKnown, 0, sizeof gKindKnown);
  std::memset(gContainers, 0, sizeof gContainers);
  std::memset(gContainerInUse, 0, sizeof gContainerInUse);
  std::memset(gInventory, 0, sizeof gInventory);
  gInventoryCount = 0;
  std::memset(gStorageItems, 0, sizeof gStorageItems);
  gBubbleItem = ItemRecord{};
  std::memset(gCatalogue, 0, sizeof gCatalogue);
  gOrderCount = 0;
  gDeepDungeonCleared = 0;
  gFloorItemCount = 0;
  gTrapCount = 0;
  gGenItemIndex = 0;
  gShopThemeRoll = 0;
  gFloorSpecialItemPlaced = 0;
  gResonanceKind = 0;
  gJailerReturnTaken = 0;
  gInHub = 0;
  gSettings.storyCleared = 0;
  gEquippedShotKind = 0;
  gHeroTimeStop = 0;
  gPlaceX = gPlaceY = 0;
  gCellFound = 0;
}

std::string CheckItemAndTrapGrids() {
  auto at = [](int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; };
  for (int i = 0; i < kGridCells; ++i) {
    const int x = i % kGridW, y = i / kGridW;
    const int r = gFloorItemGrid[i];
    if (r != 0) {
      if (r < 1 || r > 199) return "item grid " + at(x, y) + " names record " + std::to_string(r);
      const ItemRecord& item = gFloorItems[r];
      if (item.kind == 0 || item.x != x || item.y != y)
        return "item grid " + at(x, y) + " names record " + std::to_string(r) + " at " + at(item.x, item.y);
    }
    const int t = gTrapGrid[i];
    if (t != 0) {
      if (t < 1 || t > gTrapCount) return "trap grid " + at(x, y) + " names record " + std::to_string(t);
      const TrapRecord& trap = gTraps[t];
      if (trap.kind == 0 || trap.x != x || trap.y != y)
        return "trap grid " + at(x, y) + " names record " + std::to_string(t) + " at " + at(trap.x, trap.y);
    }
  }
  for (int r = 1; r <= 199; ++r) {
    const ItemRecord& item = gFloorItems[r];
    if (item.kind == 0) continue;
    if (item.x < 0 || item.x >= kGridW || item.y < 0 || item.y >= kGridH) return "record " + std::to_string(r) + " off the map";
    if (gFloorItemGrid[GridIndex(item.x, item.y)] != r) return "item record " + std::to_string(r) + " not on its cell";
  }
  for (int t = 1; t < kMaxTraps; ++t) {
    const TrapRecord& trap = gTraps[t];
    if (trap.kind == 0) continue;
    if (t > gTrapCount) return "trap record " + std::to_string(t) + " above the count";
    if (gTrapGrid[GridIndex(trap.x, trap.y)] != t) return "trap record " + std::to_string(t) + " not on its cell";
  }
  return "";
}
