// The shop counter: what the shopkeeper says and does when the hero talks to
// him (RunShopCounter, in hub/conversations.h, is the whole transaction).
#pragma once

#include <cstdint>

struct ItemRecord;

// The values the counter puts on items are ItemValue's (items/floor_moves.h).
// What the shop would pay for the hero's own items on its cells (money
// excepted), with the own contents of containers lying there.
int64_t ShopSaleTotal();
// What the hero owes: unpaid goods in the bag and outside the shop (with the
// unpaid contents of containers there) and gMonsterState.shopBill.
int64_t ShopBillTotal();

// The steps of the transaction, each ending the hero's turn when it ends the
// talk.
void SellItemsPlacedInShop(int64_t sale, int64_t bill);
void ThankCustomer(int64_t sale, int64_t bill);
void AskBillTotal(int64_t bill);
void PayBill(int64_t bill);
