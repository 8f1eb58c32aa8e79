// State of the monsters' turn that other subsystems read or clear.
#pragma once

#include <cstdint>

// 1 once the shopkeeper's thief alarm is raised on this floor.
extern uint8_t gThiefAlarm;

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gUnpaidCount;
extern int32_t gScentTarget;
extern int32_t gShopBill;
extern int32_t gSunHeatDamage;
extern int32_t gAllyExpA;
extern int32_t gAllyExpB;
extern int32_t gAllyExpC;
extern int32_t gAllyExpD;
extern int32_t gMirrorCaptor;
extern uint8_t gShopBillChanged;

// The kind a summoning ability asks SpawnMonster for (0 outside the call).
extern int32_t gSummonKind;

// 1 while the attacking monster's figure strikes beside it (its kind has a
// figure picture); the monster then keeps its cell instead of lunging.
extern int32_t gDrawFigure;

// Set by a monster kind's on-hit handler that acted: its effect replaces the
// blow.
extern uint8_t gAttackConsumed;
