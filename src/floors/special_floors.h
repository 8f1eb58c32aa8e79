// Special floors: the monster-house kind shared by both floor builders.
#pragma once

// Sets gMonsterHouseKind: plain in the hub and dungeons 1 and 2, otherwise
// one of the themed kinds 2..8 and 10 by GetRand(14) (plain for 0..6); a
// pending gSpecialFloorRequest replaces the kind.
void PickMonsterHouseType();

// Builds the special or fixed floor of the current dungeon floor, event
// state and pending gSpecialFloorRequest (which it consumes) into the grids
// the caller has cleared.
void BuildSpecialOrFixedFloor();
