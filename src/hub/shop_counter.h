// The shop counter: what the shopkeeper says and does when the hero talks to
// him (RunShopCounter, in hub/conversations.h, is the whole transaction).
#pragma once

#include <cstdint>

struct ItemRecord;

// The values the counter puts on an item, in G. `halfBase` halves the kind's
// base price (what the shop pays for the hero's own goods); `withFreePlaces`
// adds a container's free places (not for kind 800), as the shelf price of a
// whole item does while a container's contents are priced without them. The
// contents of a container are never part of the result.
int64_t CounterValue(const ItemRecord& item, bool halfBase, bool withFreePlaces);
// What the shop would pay for the hero's own items on its cells (money
// excepted), with the own contents of containers lying there.
int64_t ShopSaleTotal();
// What the hero owes: unpaid goods in the bag and outside the shop (with the
// unpaid contents of containers there) and gShopBill.
int64_t ShopBillTotal();

// The steps of the transaction, each ending the hero's turn when it ends the
// talk.
void SellItemsPlacedInShop(int64_t sale, int64_t bill);
void ThankCustomer(int64_t sale, int64_t bill);
void AskBillTotal(int64_t bill);
void PayBill(int64_t bill);
