// The scripted answers of unique monsters to a blow: stronger forms, changes
// of kind, counter-strikes, calls for help, the guilt monster's bill, the
// bosses that shake off statuses, and the sleeping quartet waking each other.
#pragma once

#include <cstdint>

#include "hero/hero_state.h"

// The quartet record (gHeroState.quartetKind and its cells) lives in hero/hero_state.h.

// Fills the quartet record from the member in `slot`.
void NoteStruckQuartetMember(int slot);

// The scene of a unique monster that was struck and lives on.
void PlayBossSequence(int slot);
// The guilt monster (kind 116) makes the hero pay for the blow.
void PlayScriptedHitLines(int slot);
// Kinds 132, 143 and 171 throw off the statuses put on them.
void PlayAbilityCancelBoss(int slot);
// The sleeping quartet wakes each other (uses the quartet record).
void PlayMultiBodyMonsterLines();
