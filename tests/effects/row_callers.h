// What the callers of each overlay row produce, for the walk over the rows'
// source rectangles (overlay_sources_test.cpp): the row, the highest trigger
// value its callers set (the walk draws every value from 1 up to it), and
// the settings of the row's parameters it is walked with (variant 0 up to
// `variants` - 1, each set by `arm` on a world at rest). Every row of the
// drawers has one entry; a row added to a drawer adds its entry here.
#pragma once

#include <span>

namespace rowwalk {

struct RowCallers {
  int row;
  int last;
  int variants = 1;
  void (*arm)(int variant) = nullptr;
  // The trigger's value at step v of a variant, for a trigger that is not a
  // plain frame index (none: v).
  int (*value)(int variant, int v) = nullptr;
};

// The world at rest the walk arms each row on: the hero on (20, 20) facing
// down, at full size and not lifted, and a monster of kind kWalkerKind in
// slot kWalkerSlot beside him (the slot every row that reads one is given).
constexpr int kWalkerSlot = 1;
constexpr int kWalkerKind = 24;
// A monster of `kind` facing `facing` in slot kWalkerSlot, on (21, 20).
void PutWalker(int kind, int facing);

// Every trigger of the effect drawer's rows and of the alternative drawer's
// off, every parameter the entries below set back at rest, and the world as
// above.
void Rest();

// The monster kinds whose sprites the rows draw (besides kWalkerKind).
std::span<const int> SpriteKinds();

std::span<const RowCallers> FirstRowCallers();   // effect rows 1..59
std::span<const RowCallers> MiddleRowCallers();  // effect rows 60..106
std::span<const RowCallers> LastRowCallers();    // effect rows 107..161
std::span<const RowCallers> AltRowCallers();     // the alternative drawer

}  // namespace rowwalk
