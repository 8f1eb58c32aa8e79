// Puts a record of the world, or one lifetime part of it, back to its start values.
#pragma once

// The record (or part) is copied from a start record built once: the floor's
// record is too large for a temporary on the stack. A part is a base of its
// record (`struct HeroState : HeroPerRun`), named as the template argument:
// `ResetRecord<HeroPerRun>(gHeroState)` resets the hero's run and nothing else.
template <typename Record>
void ResetRecord(Record& record) {
  static const Record start{};
  record = start;
}
