// Triggers and parameters of effect rows 107..161 that no other part of the
// game declares: the actions set them (the parameters first, then the
// selector and the trigger) and the rows draw them. Widths are the rows' own:
// 8-bit unsigned or 32-bit signed.
#pragma once

#include <cstdint>

// Rows 137, 138: a picture rising from the caster's cell (gEffectState.pullFxCol,
// gEffectState.pullFxRow), then falling on each listed cell: records 1..gEffectState.pullCount of
// gEffectState.pullCells (record 0 stays empty).
struct PullCell {
  int32_t unused;
  int32_t col;
  int32_t row;
};
constexpr int kPullCells = 30;
