// The rows of the effect drawer (selector 1) in their drawing order, in three
// parts: rows 1..59, 60..106 and 107..161. Each part lists only the rows
// built so far, by number; DrawActionEffects runs the parts one after the
// other with one drawing position.
#pragma once

#include <span>

#include "effects/overlay_rows.h"

std::span<const fx::Row> EffectRowsFirst();
std::span<const fx::Row> EffectRowsMiddle();
std::span<const fx::Row> EffectRowsLast();

// Whether a part's rows are in ascending order within [first, last] (checked
// when the program is built).
consteval bool RowsInOrder(std::span<const fx::Row> rows, int first, int last) {
  int previous = first - 1;
  for (const fx::Row& r : rows) {
    if (r.number <= previous || r.number > last) return false;
    previous = r.number;
  }
  return true;
}
