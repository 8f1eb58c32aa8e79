// Puts the world's records back to the values the program starts with, so a
// fixture resets by assigning records instead of keeping a list of members:
// a member no list names cannot carry one test's state into the next.
#pragma once

#include <cstdlib>

#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "monsters/monsters_state.h"
#include "run/record_reset.h"

// The records of play (floor, items, monsters, hero, DISCs, effects, hub and
// story) back to their start values. The records start-up fills (resources,
// archive, catalogues, sound, input bindings, settings) and those of the screen
// (render, menus) stay; the fixture loads the kind tables of the records it
// resets again.
inline void ResetPlayRecords() {
  std::free(gItemState.containerNames);  // the title book's names, when read
  ResetRecord(gFloorState);
  ResetRecord(gItemState);
  ResetRecord(gMonsterState);
  ResetRecord(gHeroState);
  ResetRecord(gDiscState);
  ResetRecord(gEffectState);
  ResetRecord(gHubState);
}
