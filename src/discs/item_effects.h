// What the item action and the item windows hand over to: the use handlers
// of the items and DISCs, the activation of a DISC, and the requests a use
// handler leaves for the item action to carry out after it.
#pragma once

#include <cstdint>

// The use handler of gItemState.selItemKind; with `boobyTrapped` 1 the item explodes on
// the hero's cell instead.
void UseSelectedItem(int boobyTrapped);
// Activates the selected DISC (bag slot, open-container record or, with
// gItemState.selFromFloor 1, the item underfoot) through the handler of its kind.
void ActivateSelectedDisc();

// The killing intent of the gaze item and DISC: sound 225, the gaze picture
// with the hero facing down (ten values, two frames each), then every worn
// DISC wrapped in the dark aura (curse 2) with its cursed flag cleared.
void WrapWornDiscsInDarkAura();

// A use handler's two result lines (the item action shows at most 39 bytes
// of each).
constexpr int kUseResultBytes = 50;
