// The companions: what the story companions, the recruited monsters and a
// few talking monsters answer to the act button (the routines without
// arguments are declared in hub/conversations.h).
#pragma once

#include <cstdint>

#include "catalogues/monster_kinds.h"

// The order bits of a recruited monster, in the order menu's order (the mover
// reads them); exactly one is set at a time.
constexpr uint32_t kCompanionOrderBits[4] = {MONSTER_FLAG_ORDER_ATTACK, MONSTER_FLAG_ORDER_FOLLOW,
                                             MONSTER_FLAG_ORDER_ROAM, MONSTER_FLAG_ORDER_WAIT};

// The HP of the monster in `slot` in percent of its maximum: the kind's
// maximum HP, from level 2 on (level + 10) x that / 10 capped at 999, and
// never below 1.
int GetUnitHpPercent(int slot);
// The band 0..5 of an HP percentage: below 10, 10..29, 30..59, 60..79,
// 80..99, 100 and more.
int HpPercentBand(int percent);

// The sidekick's talk after the hero punched him: he joins (the next talk
// after the punch).
void RecruitSidekickAfterHit();
// The allied sidekick's talk: HP, experience, or the fishing offer.
void TalkToCompanionA();
