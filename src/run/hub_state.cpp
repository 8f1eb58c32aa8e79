/*
 * Defines the hub record and two references that view its catalogue array as item records, without
 * storage of their own.
 */
#include "run/hub_state.h"

// The orders begin at word 21 * 30 = 630.
ItemRecord (&gOrders)[kOrderRecords] =
    *reinterpret_cast<ItemRecord (*)[kOrderRecords]>(gHubState.catalogue + kCatalogueRecords * (sizeof(ItemRecord) / 4));
ItemRecord (&gCatalogueItems)[kCatalogueRecords] = *reinterpret_cast<ItemRecord (*)[kCatalogueRecords]>(gHubState.catalogue);

HubState gHubState;
