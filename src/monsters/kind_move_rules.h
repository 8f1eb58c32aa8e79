// The movement rules of particular monster kinds, applied by the mover after
// its general sight rules.
#pragma once

// For the monster of `slot`: the per-kind mode choices, the targets (decoy,
// prey, patients, items, lures, orders), trap laying instead of a step and
// the late overrides by state and kind. Writes the record's moveMode, the
// mover's target (gMonsterState.moveTargetX/Y with its marks) and gMonsterState.moveActsInstead.
void ApplyKindMoveRules(int slot);
