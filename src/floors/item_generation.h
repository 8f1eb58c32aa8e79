// The random item generator: fills one floor-item record with a random item
// of the class asked for, by weighted draws that depend on the class and the
// dungeon, then rolls plus and curse, stars and extra abilities of equipment
// DISCs, charges, container places and gold amounts.
//
// Requests are one-shot: the caller sets one just before the call and clears
// it just after (the generator clears gItemReqKind399 and gItemReqKind393
// itself once used).
#pragma once

#include <cstdint>

// Classes of gItemGenClass.
constexpr uint8_t ITEM_CLASS_GOLD = 0;
constexpr uint8_t ITEM_CLASS_EQUIP_DISC = 1;
constexpr uint8_t ITEM_CLASS_RANGED_DISC = 3;
constexpr uint8_t ITEM_CLASS_FROG = 4;
constexpr uint8_t ITEM_CLASS_MEMORY_DISC = 5;
constexpr uint8_t ITEM_CLASS_FOOD = 6;
constexpr uint8_t ITEM_CLASS_BOOK = 9;
constexpr uint8_t ITEM_CLASS_CONTAINER = 10;

// The floor record the generator fills (0 is the scratch record).
extern int32_t gGenItemIndex;
// The class asked for; any other value leaves the record empty.
extern uint8_t gItemGenClass;
// 1 while shop goods are generated (never cursed by the roll, no containers
// among the first draws, plain food).
extern uint8_t gItemGenShopWares;
// 1 while a container's contents are made (or a drop asks for it): the food
// and book tables change.
extern uint8_t gItemGenAltTable;
// 1 while the drop of a dungeon-5 band monster is made.
extern uint8_t gDropFromBandMonster;
// 1: an equipment DISC with a forced star (dungeons 3, 5 and 7).
extern uint8_t gItemReqStarDisc;

// Item requests: each forces a kind (and the class, through the placement).
extern uint8_t gItemReqKind399;  // 399 +3, identified, uncursed, 1 free place
extern uint8_t gItemReqKind393;  // 393, the same way
extern uint8_t gItemReqKind647;  // 647 booby-trapped
extern uint8_t gItemReqKind571;
extern uint8_t gItemReqKind583;
extern uint8_t gItemReqKind637;
extern uint8_t gItemReqKind713;
extern uint8_t gItemReqKind718;
extern uint8_t gItemReqKind725;  // 1: 725, 2: 733
extern uint8_t gItemReqKind720;
extern uint8_t gItemReqKind900;
extern uint8_t gItemReqKind899;
extern uint8_t gItemReqKind712;
extern uint8_t gItemReqKind715;
extern uint8_t gItemReqKind716;
extern uint8_t gItemReqKind729;  // 729 booby-trapped
extern uint8_t gItemReqKind700;  // n >= 1: 700 with star n
extern uint8_t gItemReqKind717;
extern uint8_t gItemReqKind644;  // 1..3: 644..646
extern uint8_t gItemReqKind801;
extern uint8_t gItemReqKind807;
extern uint8_t gItemReqKind816;
extern uint8_t gItemReqGold;      // a gold pile
extern uint8_t gItemReqBooks;     // >= 1: the book table
extern uint8_t gItemReqAnyClass;  // a memory, ranged or equipment DISC

// Fills gFloorItems[gGenItemIndex] with a random item of gItemGenClass in
// gArea; x, y, room and seen are left to the caller. A container takes a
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
