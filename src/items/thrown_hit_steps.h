// The steps of the thrown-item hit shared by its two files: the monster's
// name in the reports, the small state changes most effects make, and the
// longer effects (capture, order, story hits, knock-back).
#pragma once

#include "floors/floors_state.h"

namespace thrown {

// The name a report gives monster `slot`: its kind's, or for the mimic
// (kind 97) the imitated kind's once it has one.
const char* Name(int slot);
// Sleep 99 (asleep until woken) ends; other sleep values stay.
void Wake(MonsterRecord& m);
void Unstun(MonsterRecord& m);
// The monster's hold on the hero ends.
void Release(int slot);
// A kind change: the new kind's pictures are loaded first.
void ChangeKind(MonsterRecord& m, int kind);

// The capture bottle (851) shuts the monster in when a place is free.
void CaptureInBottle(int slot);
// The order item (412).
void IssueOrder(int slot);
// The story hits (1102): the DISC pushed into kinds 93 and 156, the arrow
// into kinds 144 and 122.
void PlayStoryHit(int slot);
// The monster flies along the hero's facing until a wall or a monster stops
// it (at most ten cells).
void KnockBack(int slot);

}  // namespace thrown
