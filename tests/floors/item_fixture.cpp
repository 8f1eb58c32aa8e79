/*
 * Puts the item and trap flags of gFloorState back to 0 and builds the clean world the item tests
 * start from. The two flag helpers touch no records, and both clear monsterHouseSpawn and
 * spawnFromLayout, so either can be called alone. The full reset leaves the records to
 * ResetFloorWorld and then sets one story setting on top.
 */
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
#include "run/hub_state.h"
#include "items/item_record.h"
#include "kit/kit.h"
#include "run/live_settings.h"
#include "run/run_state.h"

#include <cstring>

void ClearItemRequests() {
  gFloorState.itemGenShopWares = gFloorState.itemGenAltTable = gFloorState.dropFromBandMonster = gFloorState.itemReqStarDisc = 0;
  // The requests are separate uint8_t fields, so a new one has to be added to this list by hand. A
  // request left set would change the items of a later test.
  uint8_t* requests[] = {&gFloorState.itemReqKind399, &gFloorState.itemReqKind393, &gFloorState.itemReqKind647, &gFloorState.itemReqKind571, &gFloorState.itemReqKind583,
                         &gFloorState.itemReqKind637, &gFloorState.itemReqKind713, &gFloorState.itemReqKind718, &gFloorState.itemReqKind725, &gFloorState.itemReqKind720,
                         &gFloorState.itemReqKind900, &gFloorState.itemReqKind899, &gFloorState.itemReqKind712, &gFloorState.itemReqKind715, &gFloorState.itemReqKind716,
                         &gFloorState.itemReqKind729, &gFloorState.itemReqKind700, &gFloorState.itemReqKind717, &gFloorState.itemReqKind644, &gFloorState.itemReqKind801,
                         &gFloorState.itemReqKind807, &gFloorState.itemReqKind816, &gFloorState.itemReqGold,    &gFloorState.itemReqBooks,   &gFloorState.itemReqAnyClass};
  for (uint8_t* r : requests) *r = 0;
  gFloorState.itemPlaceSingle = gFloorState.itemPlaceAtCell = gFloorState.itemDropSeen = gFloorState.orderDeliveryIndex = 0;
  gFloorState.monsterHouseSpawn = 0;
  gFloorState.spawnFromLayout = 0;
}

void ClearTrapRequests() {
  gFloorState.trapForcedKind = 0;
  gFloorState.trapPlaceFailed = 0;
  gFloorState.forceTrapFire = 0;
  gFloorState.monsterHouseSpawn = 0;
  gFloorState.spawnFromLayout = 0;
}

void ResetItemFloorWorld() {
  ResetFloorWorld();
  // This comes after the world reset so that its value stands whatever that reset does. The class
  // 9 cases for kinds 728 and 724 turn it on for themselves.
  gRunState.settings.storyCleared = 0;
}
