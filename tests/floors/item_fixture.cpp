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
