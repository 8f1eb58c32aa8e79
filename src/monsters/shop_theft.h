// The shopkeeper's watch over unpaid goods.
#pragma once

// Recounts the unpaid goods into gMonsterState.unpaidCount: 1 for a bill of 1 G or more,
// every unpaid bag item and unpaid item inside a carried container (kinds
// 800..889), and the same for the goods lying outside the shop (cells
// without a room mark, columns 0..56, rows 0..37).
void CountUnpaidShopItems();
// When the hero stands outside the shop with unpaid goods, no alarm is
// raised yet on this floor and a shopkeeper is there, every shopkeeper turns
// hostile, the alarm music plays locked, gMonsterState.thiefAlarm is set and twelve
// pursuers come.
void RaiseThiefAlarm();
// At the hub: the debt collector takes back every unpaid item the hero
// carries (also from containers 800..887, also worn ones) and says farewell.
void RunShopkeeperFarewell();
// The collector takes one item: bag slot `slot`, or place `slot` of the open
// container with gItemState.selItemSource 1. `later` 0 for the first item taken, 1 for
// the ones after it.
void ReclaimUnpaidShopGoods(int slot, int later);
