// The random item generator: fills one floor-item record with a random item
// of the class asked for, by weighted draws that depend on the class and the
// dungeon, then rolls plus and curse, stars and extra abilities of equipment
// DISCs, charges, container places and gold amounts.
//
// Requests are one-shot: the caller sets one just before the call and clears
// it just after (the generator clears gFloorState.itemReqKind399 and gFloorState.itemReqKind393
// itself once used).
#pragma once

#include <cstdint>

// Classes of gFloorState.itemGenClass.
constexpr uint8_t ITEM_CLASS_GOLD = 0;
constexpr uint8_t ITEM_CLASS_EQUIP_DISC = 1;
constexpr uint8_t ITEM_CLASS_RANGED_DISC = 3;
constexpr uint8_t ITEM_CLASS_FROG = 4;
constexpr uint8_t ITEM_CLASS_MEMORY_DISC = 5;
constexpr uint8_t ITEM_CLASS_FOOD = 6;
constexpr uint8_t ITEM_CLASS_BOOK = 9;
constexpr uint8_t ITEM_CLASS_CONTAINER = 10;

// Fills gFloorState.floorItems[gFloorState.genItemIndex] with a random item of gFloorState.itemGenClass in
// gHeroState.area; x, y, room and seen are left to the caller. A container takes a
// fresh block; when none is free the record stays empty.
void GenerateRandomItem();
// The plus value and curse of the equipment DISC in the generator's record.
void RollPlusAndCurse();
// The star, plus and extra abilities of the equipment DISC in the record
// (dungeons 3, 5 and 7).
void RollStarsAndSlots();
// A DISC kind for an extra ability.
int PickRareDiscKind();
// The amount of a new gold pile.
int RollGoldAmount();
