// The item action (UseOrEquipSelectedItem, declared in items/item_commands.h)
// and the bag flags it keeps.
#pragma once

#include <cstdint>

// The kind being used: set before the use handler, read back after it (the
// handler may change it).
extern int32_t gUseItemKind;
// 1 when the handler's two result lines are shown after the use.
extern int32_t gShowUseResult;
// The research book being read (its choice works on a DISC).
extern int32_t gResearchBookKind;
// The action has just put a DISC on; the low byte of a kind just worn in the
// ability role (both read by the resonance message).
extern uint8_t gEquippedThisAction;
extern uint8_t gNewAbilityDiscKind;
// The bag slot the action started on.
extern int32_t gItemActionSlot;

// Sets gCarriesKind716: 1 when the bag, up to its first empty slot, or the
// first ten records of a carried container hold an item of kind 716.
void RefreshContainerFlags();
