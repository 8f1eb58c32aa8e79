// The quick-use key's heal with the plankton charge (item kind 401).
#pragma once

// Heals with the carried kind-401 item in gItemState.selItemSlot, uses one charge and
// takes the turn.
void ActivateQuickHealCharge();
