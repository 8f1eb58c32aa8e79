// The act command: what the hero does with the act button on the cell he
// faces (a hub object, a conversation, a rush, a blow, or the swing at the
// front cell), the follow-up strikes of one act, and the hero's knock-back.
#pragma once

#include <cstdint>

// Per-act state (the miss streak of ability 105 is gAttackStreak, saved).
extern int32_t gSavedAttackKind;     // the attack kind at the start of the act
extern int32_t gSecondStrikeSpent;   // 0: ability 101 may strike once more
extern int32_t gBehindCheckPending;  // 1 until the turn-behind test was made
extern int32_t gTurnedToBehind;      // a turn-behind test reversed the facing
extern int32_t gWildSwing;           // ability 121's roll of this pass (1 = wild)
extern int32_t gNoFollowUp;          // the struck monster was teleported away
extern uint8_t gDiagonalBlocked;     // a diagonal blow refused by the corner rule
extern int32_t gRushDone;            // the rush carried out the whole act
extern uint8_t gStruckFacing;        // the struck monster's facing before it turned

// The act button. gAttackAnimStep is already 1.
void ActInFacingDirection();
// Decides what the act becomes; re-entered by the follow-up strikes.
void DispatchHeroAction();
// Ends an act that took a special path (rush, rubber knock-back, blow-away).
void FinishHeroAttack();
// Turn the hero round when a hostile monster stands behind him (the arc form
// also looks at the two cells beside the one behind).
void TurnToMonsterBehind();
void TurnToMonsterBehindArc();
// Neither frozen nor paralysed: the follow-up strikes and the turn-behind need it.
bool HeroFree();
// At the end of an act, with ability 120, looks behind the hero once (the arc
// form, or the plain one); when he turned round, the act starts again on the new
// front and true is returned.
bool RestartActBehind(bool arc);
// Puts the hero on (x, y): his previous cell noted (gHeroPrevX, gHeroPrevY),
// the cell mark moved, the world told (UpdateAfterHeroMove).
void MoveHeroTo(int x, int y);
// Throws the hero backwards against his facing, up to 10 cells.
void KnockHeroBack();
// The turtle's conversation: the hero drops into the turtle's room.
void EnterTurtleRoom();
