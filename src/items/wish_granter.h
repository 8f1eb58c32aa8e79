// The wish granter and retiring: the two endings of the item action that a
// use handler asks for (RunWishMenu and RetireRun are declared in
// items/chosen_items.h), and the cure of the hero's bad states they share
// with the pressable items.
#pragma once

#include <cstdint>

// The six wishes, in the menu's rows 1..5 and 6; each takes the turn.
void DigUpMoney();
void FillFullness();
void HealHpFully();
void StopAdjacentUnits();
void DigUpMonsters();
void PunishGreedyWish();
// Spirit back to its maximum and the seven bad states (slowed, easy target,
// attack down, no regeneration, confused, blind sensing, blind) ended, with
// "状態異常が治った！"; nothing at all when none of them holds.
void CureAllStates();
