// The world-state record of CatalogueState.
#pragma once

#include <cstdint>

#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"

// The record of the kind catalogues read from the data. Each member starts from its default;
// docs/state_records.md gives the naming rule and the resets.
struct CatalogueState {
  // ---- from catalogues/item_kinds.h
  // Row 0 (no item) and every kind without an item stay all zero.
  ItemKindRecord itemKinds[kItemKindCount]{};

  // ---- from catalogues/monster_kinds.h
  // Row 0 is the empty kind (a free monster slot); rows 207..249 stay all zero.
  // Constant after start-up except kind 49's defence, which the spawner sets.
  MonsterKindRecord monsterKinds[kMonsterKindCount]{};
};
extern CatalogueState gCatalogueState;
