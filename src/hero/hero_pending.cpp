// Hero routines that later work fills in.
#include "floors/floors_state.h"
#include "floors/trap_effects_monsters.h"
#include "frame/frame.h"
#include "hero/held_states.h"
#include "hero/hero_commands.h"
#include "hero/hero_state.h"
#include "hero/melee.h"
#include "hero/turn_cycle.h"
#include "hero/turn_upkeep.h"
#include "monsters/monster_turn.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change

// Filled in when the turn-in-place mode lands.
void StartTurnInPlace() {}
// Filled in when the forced walk lands.
void RunForcedWalk() {}

// Filled in when the held states land.
void UpdateBodySplitState() {}
// Filled in when the held states land.
void ShowMoodStateEndedMessage() {}
// Filled in when the held states land.
void RunPersonaPhoneCallEvent() {}
// Filled in when the held states land.
void SwitchHeroPersona() {}


// Filled in when the end-of-turn upkeep lands. Until then it runs the part
// every turn needs: the monsters' decision phase with their moves, and the
// step slide (three frames unless dashing), monsters caught by the hero's
// traps, and the mini-map.
void RunTurnUpkeep() {
  gHeroAttackedThisTurn = 0;
  if (gHeroTimeStop == 0) DecideMonsterTurns();
  if (gHeroDashing == 0 || gHeroTimeStop == 1) {
    for (int step = 3; step >= 1; --step) {
      gStepScroll = step;
      PresentFrame();
    }
  }
  gStepScroll = 0;
  RunMonsterTrapPass();
  BuildMiniMap();
}

// Filled in when the held states land.
void EndScoldBySmellEvent() {}
// Filled in when the held states land.
void EndScoldByLockShockEvent() {}
// Filled in when the rush, the dive and the water strike land.
void PerformRushAttack(int, int) {}
// Filled in when the rush, the dive and the water strike land.
void PerformDiveAttack() {}
// Filled in when the rush, the dive and the water strike land.
void StrikeMonstersInRoom() {}
