// The act command: what the hero does with the act button on the cell he
// faces (a hub object, a conversation, a rush, a blow, or the swing at the
// front cell), the follow-up strikes of one act, and the hero's knock-back.
#pragma once

#include <cstdint>

// The act button. gEffectState.attackAnimStep is already 1.
void ActInFacingDirection();
// Decides what the act becomes; re-entered by the follow-up strikes.
void DispatchHeroAction();
// Ends an act that took a special path (rush, rubber knock-back, blow-away).
void FinishHeroAttack();
// How an act ends after its blow or its swing: the follow-up strikes
// (ability 101's second strike, the alternating strike of the DISC pair of
// resonance 135, the turn-behind strike of ability 120), each of which starts
// the act again, else the turn is taken. The three ends (after a blow, after
// a special path, after the swing at the front cell) differ by these rules.
struct ActEndRules {
  // The alternating strike waits while time stands still (gHeroState.timeStopTurns).
  bool timeStopHaltsAlternation = false;
  // With no follow-up strike, the mark of a teleported target is cleared.
  bool clearsNoFollowUp = false;
  // Monsters that do not stay turned to the hero take back their facing.
  bool putsBackFacing = false;
  // The turn-behind test looks at the whole arc, whatever the attack kind
  // (else only with attack kinds 100 and 398).
  bool behindArcAlways = false;
  // Frames shown before the turn is taken.
  int framesBeforeTurn = 0;
};
void EndActWithFollowUps(const ActEndRules& rules);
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
// Puts the hero on (x, y): his previous cell noted (gHeroState.heroPrevX, gHeroState.heroPrevY),
// the cell mark moved, the world told (UpdateAfterHeroMove).
void MoveHeroTo(int x, int y);
// Throws the hero backwards against his facing, up to 10 cells.
void KnockHeroBack();
// The turtle's conversation: the hero drops into the turtle's room.
void EnterTurtleRoom();
