// How items move between the hero and the floor: picking up the item he
// steps on (or only showing it, for shop goods), putting an item down (and
// the hub's discard hole that feeds the storage creature), exchanging a
// carried item with the item underfoot, throwing along his facing with the
// flight, the hit roll and where the item lands, is lost or sinks; and the
// shop price of goods, which every bill and price tag uses.
//
// PickUpItemUnderfoot, ShowItemUnderfoot, ThrowSelectedItem and
// TriggerDisguisedItem are declared in items/item_commands.h.
#pragma once

#include <cstdint>

#include "items/items_state.h"

// The storage creature grows a level at these totals of nutrients.
constexpr int32_t kStorageLevelNutrients[4] = {40000, 100000, 300000, 600000};
constexpr int32_t kMaxStorageNutrients = 999999;
// The discard hole's cell in the hub.
constexpr int kDiscardHoleX = 15;
constexpr int kDiscardHoleY = 21;

// The shop price of an item: its kind's base price, (count + plus) x 50, the
// container's free places x 100 (not for kind 800, and only with
// `withFreePlaces`), the abilities x 500 when more than one; a container adds
// each unpaid item in records 1..10 of its block (base price, (count + plus)
// x 50, abilities x 500 when more than one). Never below 0; at most the
// largest 32-bit value.
int32_t ShopPrice(const ItemRecord& item, bool withFreePlaces = true);
// The value of one item without its contents: its kind's base price (halved,
// rounded down, with `halfBase`: what the shop pays for the hero's goods),
// (count + plus) x 50, the container's free places x 100 (not for kind 800,
// and only with `withFreePlaces`), the abilities x 500 when more than one.
int64_t ItemValue(const ItemRecord& item, bool halfBase, bool withFreePlaces);
// The hero's action used the turn (gRunState.turnTaken, gHeroState.heroStayed).
void UseTurn();
// Adds `amount` to gMonsterState.shopBill, at most the largest 32-bit value (callers set
// gMonsterState.shopBillChanged where the bill is announced).
void AddToShopBill(long long amount);

// Joins floor record `index`, a counted item, to the first carried stack of
// its kind when neither is unpaid (at most 99 pieces), with its message.
// Returns (and notes in gItemState.pickUpMerged) whether it merged.
bool MergePickedUpStack(int index);
// The put command for the selected bag item: a worn cursed item is refused
// (the turn passes); otherwise PlaceItemOnFloor.
void PutDownSelectedItem();
// Places the mirrored selected item on the landing cell round the hero (or
// into the hub's discard hole), removing it from the bag or the open
// container; refused without a turn on a special shop cell or with no cell.
void PlaceItemOnFloor();
// The throw of the mirrored item (for an item inside the open container the
// mirror is loaded here): wind-up, flight, hit roll, then the landing, the
// loss in a hit, the break of a container or the sinking of a throw through
// walls. Uses the turn.
void ResolveThrow();
// Exchanges bag slot gItemState.selItemSlot with floor record gItemState.exchangeFloorItem.
// Returns 1 when a worn cursed DISC refuses (the bag window comes back, no
// turn), 0 otherwise.
int ExchangeWithItemUnderfoot();

void TraceItemMove(const char* step);
