// The shopkeeper's watch over unpaid goods.
#pragma once

// When the hero stands outside the shop with unpaid goods and no alarm is
// raised yet, every shopkeeper turns hostile and gThiefAlarm is set.
void RaiseThiefAlarm();
// At the hub: when unpaid goods were carried out of a shop in the run just
// ended, the shopkeeper comes, takes them back and says farewell.
void RunShopkeeperFarewell();
