/*
 * Plays out one turn of the world after the hero's move, as a fixed chain of small steps that
 * share the global state structs. Steps that can end the turn return true, and RunWorldTurn then
 * returns at once, so nothing later acts on a dead hero, an ended run or a floor already left. Two
 * time stops gate the chain: timeStopTurns for a monster's and heroTimeStop for the hero's, each
 * skipping a different set of steps. Many conditions are plain counters where 0 means off and each
 * turn adds one until a limit puts them back to 0. The order matters, because early steps set
 * flags and counters that later ones read.
 */
#include "turn/world_turn.h"

#include <cstdio>
#include <cstring>

#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/special_floors.h"
#include "floors/stairs.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "hero/after_move.h"
#include "turn/turn_events.h"
#include "turn/turn_upkeep.h"
#include "run/hub_state.h"
#include "run/hub_seams.h"
#include "turn/turn_cycle.h"
#include "items/item_action.h"
#include "items/item_commands.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/attack_phase.h"
#include "monsters/hero_damage.h"
#include "monsters/monsters_state.h"
#include "monsters/shop_theft.h"
#include "run/netchat_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "run/chat_seams.h"
#include "run/run_state.h"
#include "run/run_services.h"

namespace {

int HeroCell() { return GridIndex(gHeroState.heroX, gHeroState.heroY); }
bool HeroMoved() { return gHeroState.heroX != gHeroState.heroPrevX || gHeroState.heroY != gHeroState.heroPrevY; }
bool Active(int ability) { return gItemState.abilityActive[ability] != 0; }

// The hook is optional: with worldTurnTrace null the turn runs the same and reports nothing.
// Otherwise it receives the step names in the order they run.
void Trace(const char* step) {
  if (gHeroState.worldTurnTrace != nullptr) gHeroState.worldTurnTrace(step);
}

void ClearDash() { gHeroState.heroDashing = 0; }

// The highest slot a pass over the monster table may visit.
int LastMonsterSlot() { return gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1; }

// The hero dies now: HP 0 and the dead flag; the next frame runs the death.
void Die() {
  gHeroState.heroHp = 0;
  gHeroState.heroDead = 1;
}

// The check after every source of harm: true when the turn must end (the
// hero is dead, has just died, or the run has ended under the turn).
bool TurnOver() {
  if (gFrameState.runEnded != 0) return true;
  if (gHeroState.heroDead == 1) return true;
  if (gHeroState.heroHp < 1) {
    Die();
    return true;
  }
  return false;
}

void ClearMessageLines() { std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines); }

// Shows a line in the replace style with colour kind `color`, then n frames.
void ShowLine(int color, const char* line, int frames) {
  PostMessageReplace(color, line);
  PresentFrames(frames);
}

// --- Steps 4 and 6 ---------------------------------------------------------

void SetStayedFlags() {
  const int cell = HeroCell();
  // Standing still only raises these flags and a step lowers all three, so whatever the hero
  // already stood on stays quiet until he moves. ItemUnderfoot, TrapUnderfoot and StairsPrompt
  // skip their action while their flag is up.
  if (!HeroMoved()) {
    if (gFloorState.floorItemGrid[cell] != 0) gHeroState.stayedOnItem = 1;
    if (gFloorState.stairsGrid[cell] != 0) gFloorState.stayedOnStairs = 1;
    if (gFloorState.trapGrid[cell] != 0) gHeroState.stayedOnTrap = 1;
  } else {
    gHeroState.stayedOnItem = 0;
    gFloorState.stayedOnStairs = 0;
    gHeroState.stayedOnTrap = 0;
  }
}

void OpenWallsAroundWallWalker() {
  if (gHeroState.heroWallWalk < 1) return;
  Trace("OpenWalls");
  // workItem is borrowed as a scratch list of the opened cells while the animation frames run, so
  // whatever it held is lost here, even when no wall turns out to be near. The 3 by 3 scan yields
  // at most nine pairs, which is 18 integers starting at kind.
  std::memset(&gHeroState.workItem, 0, sizeof gHeroState.workItem);
  int32_t* pairs = &gHeroState.workItem.kind;  // nine (column, row) pairs in the fields
  int opened = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = ClampX(gHeroState.heroX + dx);
      const int y = ClampY(gHeroState.heroY + dy);
      if (TileAt(x, y) != kTileWall) continue;
      OpenWallTile(x, y);
      pairs[2 * opened] = x;
      pairs[2 * opened + 1] = y;
      ++opened;
    }
  }
  if (opened == 0) return;
  PlaySoundEffect(123);
  // The step number is shared state that stays up for two frames at each value, ten frames in all.
  // It goes back to 0 before the cell list is wiped, so the two are dropped together.
  for (int step = 1; step <= 5; ++step) {
    gHeroState.wallOpenStep = step;
    PresentFrames(2);
  }
  gHeroState.wallOpenStep = 0;
  std::memset(&gHeroState.workItem, 0, sizeof gHeroState.workItem);
}

// --- Steps 8 to 12 ---------------------------------------------------------

void Regenerate() {
  Trace("Regenerate");
  if (gHeroState.heroFullness <= 0 || gHeroState.heroHp < 1 || gHeroState.heroNoRegen != 0 || gHeroState.fadingCounter >= 30) return;
  const bool twice = gHeroState.heroUndead == 1 || gHeroState.heroEmpowered == 1;
  // t counts tenths of a hit point, and the part below one point is carried to the next turn. With
  // 100 maximum HP and no remainder, 100 / 15 gives 6: no healing, 6 carried. Next turn 6 + 6 = 12
  // heals 1 and carries 2.
  int t = gHeroState.heroMaxHp / 15 + gHeroState.regenRemainder;
  // The doubling applies to t, carried remainder included, and the heal is then added a second
  // time below. At 150 maximum HP with no remainder, t goes from 10 to 20, heal is 2 and the hero
  // gains 4 instead of 1.
  if (twice) t *= 2;
  int heal = 0;
  // Healing is capped at 5 per addition, and reaching the cap throws the remainder away instead of
  // carrying it.
  if (t >= 50) {
    heal = 5;
    gHeroState.regenRemainder = 0;
  } else {
    heal = t / 10;
    gHeroState.regenRemainder = t % 10;
  }
  gHeroState.heroHp += heal;
  if (twice) gHeroState.heroHp += heal;
  if (gHeroState.heroHp > gHeroState.heroMaxHp) gHeroState.heroHp = gHeroState.heroMaxHp;
}

// One piece of flesh stuck to the hero: `damage` a turn for ten turns.
// Returns true when it killed him.
bool FleshStuck(uint8_t& counter, int damage, int cause) {
  if (counter < 1) return false;
  if (HurtHero(damage, cause, {.count = HurtCount::kNone})) {
    Die();
    return true;
  }
  // A counter started at 1 hurts on the values 1 to 10. The tenth hit raises it to 11, which
  // switches it off.
  if (++counter >= 11) counter = 0;
  return false;
}

// Returns true when the turn ends.
bool DamageOverTime() {
  Trace("DamageOverTime");
  if (FleshStuck(gHeroState.fleshStuck1, 5, 343)) return true;
  if (FleshStuck(gHeroState.fleshStuck2, 1, 344)) return true;
  if (FleshStuck(gHeroState.fleshStuck3, 10, 256)) return true;
  // While this counter is not 0, Regenerate heals nothing. Started at 1, it clears on its 29th
  // count.
  if (gHeroState.heroNoRegen >= 1 && ++gHeroState.heroNoRegen >= 30) gHeroState.heroNoRegen = 0;
  if (gHeroState.carriedMonsterTurns >= 1) {
    // The count stops at its limit, so a rider whose cell stays blocked is
    // tried again every turn instead of the count running round to 0.
    const int limit = gDiscState.activationBoost != 0 ? 12 : 7;
    if (gHeroState.carriedMonsterTurns < limit) ++gHeroState.carriedMonsterTurns;
    // ReleaseCarriedMonster puts the count back to 0 once the rider is set down. When the cell is
    // blocked it returns with the count untouched.
    if (gHeroState.carriedMonsterTurns >= limit) ReleaseCarriedMonster();
  }
  // From 1 the count reaches 5 on the fourth turn. The traps of kind 83 are then removed, and the
  // mini-map is rebuilt after the loop so that it is drawn once from the final trap table.
  if (gDiscState.raining >= 1 && ++gDiscState.raining >= 5) {
    gDiscState.raining = 0;
    for (int t = 1; t <= gFloorState.trapCount && t < kMaxTraps; ++t) {
      if (gFloorState.traps[t].kind == 83) RemoveTrap(t);
    }
    gPictureSeams.buildMiniMap();
  }
  if (gHeroState.heroBombTurns >= 1 && ++gHeroState.heroBombTurns >= 11) {
    Trace("ExplodeAroundHero");
    // The explosion can kill the hero, so the counter is cleared first and TurnOver then decides
    // whether the remaining steps may still run.
    ExplodeAroundHero(kCarriedBombDeathCause);
    gHeroState.heroBombTurns = 0;
    if (TurnOver()) return true;
  }
  return false;
}

bool DiscEquippedAnywhere(int kind) {
  return gItemState.equippedAttackKind == kind || gItemState.equippedDefenceKind == kind || gItemState.equippedAbilityKind == kind;
}

// Returns true when the turn ends.
bool HeroEffects() {
  // The field needs both conditions: the hero stands on water and kind 105 sits in one of the
  // three equipment slots, whichever it is.
  if (TileAt(gHeroState.heroX, gHeroState.heroY) == kTileWater && DiscEquippedAnywhere(105)) {
    Trace("ApplyElectricFieldDamage");
    gHubSeams.applyElectricFieldDamage();
    if (TurnOver()) return true;
  }
  if (Active(311) && gHeroState.altPersonaCounter == 0 && gHeroState.fadingCounter == 0) {
    Trace("RunClingingEnemyTalk");
    RunClingingEnemyTalk();
    if (TurnOver()) return true;
  }
  if (gHeroState.magnetLevel >= 1 && gHeroState.altPersonaCounter == 0 && gHeroState.fadingCounter == 0) {
    Trace("ApplyMagnetPull");
    ApplyMagnetPull(0);
    if (TurnOver()) return true;
  }
  return false;
}

void AnnounceHungerStage(int stage) {
  // The stage has to be stored before the call, because ShowHungerStageMessage takes no argument
  // and picks its line from hungerStage.
  gHeroState.hungerStage = static_cast<uint8_t>(stage);
  gHeroState.heroAttackedThisTurn = 1;
  ShowHungerStageMessage();
}

// Returns true when the turn ends.
bool Hunger() {
  Trace("Hunger");
  if (gHeroState.heroNoHunger != 0 || gHeroState.heroGuardTurns != 0) return false;
  if (gHeroState.heroFullness < 1) {
    // The fall is told after the frames that show the loss.
    HurtHero(1, kNoFallCause, {.count = HurtCount::kNone});
    PresentFrames(3);
    if (gHeroState.heroHp < 1) {
      // HurtHero was given the no-fall cause, so the cause of death is filled in here, before Die
      // raises the flag that ends the turn.
      gHeroState.deathCause = 341;
      Die();
      return true;
    }
  }
  const bool fast = gHeroState.hungerFaster != 0 || gHeroState.heroUndead != 0;
  // The rate is the number of ticks per turn, and 20 ticks cost one point of fullness: ten turns
  // at rate 2, five at rate 4. Ability 300 halves the rate, giving 20 turns at rate 1.
  int rate = fast ? 4 : 2;
  if (Active(300)) rate = fast ? 2 : 1;
  gHeroState.hungerTicks = static_cast<uint8_t>(gHeroState.hungerTicks + rate);
  if (gHeroState.area == 0) {
    // Fullness never drops in the hub, so no stage comes due there either.
    gHeroState.hungerTicks = 0;
    return false;
  }
  // A rate change can carry the count past 20 without meeting it; the drop
  // still happens then.
  if (gHeroState.hungerTicks >= 20) {
    gHeroState.hungerTicks = 0;
    gHeroState.heroFullness -= 1;
  }
  if (gHeroState.heroFullness < 1) {
    gHeroState.heroFullness = 0;
    return false;
  }
  // Ticks are 0 just after a point was lost, so each announcement comes on the turn fullness
  // reaches 20 or 10 and is not repeated during the turns it stays there.
  if (gHeroState.heroFullness == 20 && gHeroState.hungerTicks == 0) AnnounceHungerStage(1);
  if (gHeroState.heroFullness == 10 && gHeroState.hungerTicks == 0) AnnounceHungerStage(2);
  if (gHeroState.heroFullness > 1) gHeroState.starveStage = 0;
  if (gHeroState.heroFullness == 1) {
    // The thresholds place the three last warnings on the three turns before the final point goes.
    // At a steady rate 2 the ticks pass 12 at 14, and the warnings come at 14, 16 and 18, with the
    // loss at 20. Rate 4 gives 8, 12 and 16, and rate 1 gives 17, 18 and 19.
    const int threshold = rate == 2 ? 12 : rate == 4 ? 4 : 16;
    // starveStage goes 0, 2, 3, 4 so that each warning is given once. It starts over when fullness
    // is seen above 1 again, for instance after a meal.
    if (gHeroState.starveStage == 0) {
      if (gHeroState.hungerTicks > threshold) {
        gHeroState.starveStage = 2;
        AnnounceHungerStage(3);
      }
    } else if (gHeroState.starveStage == 2) {
      gHeroState.starveStage = 3;
      AnnounceHungerStage(4);
    } else if (gHeroState.starveStage == 3) {
      gHeroState.starveStage = 4;
      AnnounceHungerStage(5);
    }
  }
  return TurnOver();
}

// --- Steps 13 to 19 --------------------------------------------------------

void TrapSense() {
  Trace("TrapSense");
  if (!Active(315) || gHeroState.altPersonaCounter != 0 || gHeroState.area == 0 || gHeroState.fadingCounter != 0 || !HeroMoved()) return;
  if (gHeroState.heroSeesTraps == 1) return;
  bool sensed = false;
  // The inner break leaves just one row, so the outer loop tests sensed as well. One hidden trap
  // of a kind below 70 among the neighbours is enough, and the hint does not tell which cell holds
  // it.
  for (int dy = -1; dy <= 1 && !sensed; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const int t = gFloorState.trapGrid[GridIndex(ClampX(gHeroState.heroX + dx), ClampY(gHeroState.heroY + dy))];
      if (t < 1 || t >= kMaxTraps) continue;
      if (gFloorState.traps[t].revealed == 0 && gFloorState.traps[t].kind < 70) {
        sensed = true;
        break;
      }
    }
  }
  if (!sensed) return;
  // Both values are raised only for these ten frames and must be lowered again, or the effect
  // would stay selected for later drawing.
  gEffectState.worldTurnFxStep = 1;
  gEffectState.overlaySelector = 1;
  PresentFrames(10);
  gEffectState.worldTurnFxStep = 0;
  gEffectState.overlaySelector = 0;
}

void TimedConditions() {
  Trace("TimedConditions");
  // Confusion and blindness keep a flag and a separate turn count, and both must be cleared at the
  // end. Most of the conditions below use a single counter as flag and clock: started at 1 with
  // limit L, it lasts L - 1 counts, so invisibility with limit 12 ends on the 11th.
  if (gHeroState.heroConfused != 0 && ++gHeroState.confusedTurns >= 10) {
    gHeroState.confusedTurns = 0;
    gHeroState.heroConfused = 0;
    ClearDash();
    ShowConfusionEndedMessage();
  }
  if (gHeroState.heroBlind != 0 && ++gHeroState.blindRecoverTurns >= 20) {
    gHeroState.blindRecoverTurns = 0;
    gHeroState.heroBlind = 0;
    ClearDash();
    gPictureSeams.buildMiniMap();
    ShowBlindnessEndedMessage();
  }
  if (gHeroState.heroBlindSensing >= 1 && ++gHeroState.heroBlindSensing >= 20) {
    gHeroState.heroBlindSensing = 0;
    ClearDash();
    gPictureSeams.buildMiniMap();
    ShowMoodStateEndedMessage();
  }
  if (gHeroState.heroWallWalk >= 1 && ++gHeroState.heroWallWalk >= 22) {
    gHeroState.heroWallWalk = 0;
    ClearDash();
    ShowSlimeFloorEndedMessage();
  }
  // The test here is > 10 and not >= 10, so a start at 1 gives ten full turns.
  if (gHeroState.heroProtected > 0 && ++gHeroState.heroProtected > 10) {
    gHeroState.heroProtected = 0;
    // The zoom is taken back one level every three frames, at most nine levels in 27 frames. The
    // assignment after the loop covers any level still left.
    for (int i = 0; i < 9; ++i) {
      PresentFrames(3);
      if (gDiscState.zoomLevel > 0) --gDiscState.zoomLevel;
    }
    gDiscState.zoomLevel = 0;
  }
  if (gHeroState.magnetLevel >= 1) {
    gHeroState.magnetCounter += Active(363) ? 2 : 1;
    if (gHeroState.magnetCounter >= 30) {
      // The counter restarts at 1, not 0, so the next strengthening comes after 29 turns. With
      // ability 363 it climbs by 2, from 1 to 31, which takes 15 turns.
      gHeroState.magnetCounter = 1;
      StrengthenMagnetism();
    }
  }
  if (gHeroState.heroInvisible >= 1 && ++gHeroState.heroInvisible >= 12) {
    gHeroState.heroInvisible = 0;
    ClearDash();
    ShowInvisibilityEndedMessage();
  }
  // One counter holds two separate conditions. Values 1 to 29 are the short one, cleared at 21 and
  // so never counting its way into the other range. Values from 30 up are the long one, cleared at
  // 2000. Tests for 0 elsewhere cover both, while Regenerate is blocked by the long one alone.
  if (gHeroState.fadingCounter >= 1 && gHeroState.fadingCounter <= 29) {
    if (++gHeroState.fadingCounter >= 21) {
      gHeroState.fadingCounter = 0;
      ClearDash();
      ShowTransformEndedMessage();
    }
  } else if (gHeroState.fadingCounter >= 30) {
    if (++gHeroState.fadingCounter >= 2000) {
      gHeroState.fadingCounter = 0;
      ClearDash();
      ShowBodyRejoinedMessage();
    }
  }
  if (gHeroState.scoldEpisodeTurns >= 1 && ++gHeroState.scoldEpisodeTurns >= 50) {
    gHeroState.scoldEpisodeTurns = 0;
    ClearDash();
    ShowCalmedDownMessage();
  }
  // Unlike its neighbours this counter holds the turns left and runs down to 0.
  if (gHeroState.ironBallTurns >= 1) --gHeroState.ironBallTurns;
  if (gHeroState.inTower >= 1 && ++gHeroState.inTower >= 22) {
    gHeroState.inTower = 0;
    gHeroState.towerX = 0;
    gHeroState.towerY = 0;
    ClearDash();
    ShowTowerVanishedMessage();
  }
  if (gHeroState.altPersonaCounter >= 1) {
    ++gHeroState.altPersonaCounter;
    if (gHeroState.altPersonaCounter == 45) RunPersonaPhoneCallEvent();
    // The count is read again after the phone call, and the choice decides how long the state
    // lasts: it ends at 93, 104, 114 or 124. A count of 200 ends it whatever the choice is.
    const int c = gHeroState.altPersonaCounter;
    const int choice = gHubState.phoneCallChoice;
    if ((choice == 0 && c >= 104) || (choice == 1 && c >= 114) || (choice == 2 && c >= 124) ||
        (choice == 3 && c >= 93) || c >= 200) {
      SwitchHeroPersona();
    }
  }
  // The cast makes byte values from 128 up count as negative, so they are neither advanced nor
  // cleared here.
  if (static_cast<int8_t>(gRenderState.damageShield) > 0 && ++gRenderState.damageShield >= 22) gRenderState.damageShield = 0;
  if (gHubState.fishingCooldown >= 1 && ++gHubState.fishingCooldown >= 50) gHubState.fishingCooldown = 0;
  // The count advances only while nothing holds the hero. On the sixth such turn the state passes
  // from 1 to 2 instead of being cleared.
  if (gHeroState.heroFixedInPlace == 1 && gHeroState.heldBy == 0 && ++gHeroState.heroFixedHoldTurns >= 6) {
    gHeroState.heroFixedHoldTurns = 0;
    gHeroState.heroFixedInPlace = 2;
  }
  if (++gHeroState.turnCycle20 >= 20) gHeroState.turnCycle20 = 0;
}

// The scold episode, the second persona, fading, sleep, paralysis or the
// self-shot state keep the item and the trap underfoot from acting.
bool UnderfootBlocked() {
  return gHeroState.scoldEpisodeTurns != 0 || gHeroState.altPersonaCounter != 0 || gHeroState.fadingCounter != 0 || gHeroState.heroAsleepTurns != 0 ||
         gHeroState.heroParalysedTurns != 0 || gRenderState.selfShotTurns != 0;
}

void ItemUnderfoot() {
  Trace("ItemUnderfoot");
  if (UnderfootBlocked() || gHeroState.heroFrozenTurns != 0) return;
  const int item = gFloorState.floorItemGrid[HeroCell()];
  // The grid holds an index into floorItems, where 0 means no item. The range test must come
  // before the record is read, and a record of kind 0 counts as empty.
  if (item < 1 || item >= kMaxFloorItems || gFloorState.floorItems[item].kind == 0) return;
  if (gHeroState.stayedOnItem != 0) return;
  // Holding the cancel button, or an item that is not paid for, turns the automatic pick-up into
  // merely showing the item.
  if (ButtonCounter(kButtonCancel) == 0 && gFloorState.floorItems[item].unpaid == 0) {
    Trace("PickUpItemUnderfoot");
    PickUpItemUnderfoot();
  } else {
    Trace("ShowItemUnderfoot");
    ShowItemUnderfoot();
  }
}

// Returns true when the turn ends.
bool TrapUnderfoot() {
  Trace("TrapUnderfoot");
  if (UnderfootBlocked()) return false;
  const int trap = gFloorState.trapGrid[HeroCell()];
  if (trap != 0 && gHeroState.stayedOnTrap == 0 && gHeroState.heroFrozenTurns == 0 && gHeroState.skipTrapOnce == 0) {
    ClearDash();
    Trace("StepOnTrap");
    StepOnTrap();
    if (TurnOver()) return true;
  }
  // The skip is used up by this turn whether or not a trap lay here. The early return for a
  // blocked hero leaves it set, so it still covers the first turn on which traps can act again.
  gHeroState.skipTrapOnce = 0;
  return false;
}

void RaiseDeepestFloor() {
  if (gHeroState.floor > gFloorState.runDeepestFloor) gFloorState.runDeepestFloor = gHeroState.floor;
  // The table is indexed by area number. Entry 0 is null and is never read, because the range test
  // on area comes first in the condition below.
  int32_t* deepest[7] = {nullptr, &gFloorState.deepestFloor1, &gFloorState.deepestFloor2, &gFloorState.deepestFloor3,
                         &gFloorState.deepestFloor4, &gFloorState.deepestFloor5, &gFloorState.deepestFloor6};
  if (gHeroState.area >= 1 && gHeroState.area <= 6 && gHeroState.floor > *deepest[gHeroState.area]) *deepest[gHeroState.area] = gHeroState.floor;
}

// The hero falls through the floor to the next one; the turn ends here.
void Fall() {
  Trace("Fall");
  RunFade(10);
  gHeroState.heroHidden = 0;
  if (gFloorState.dungeonFinished == 1) {
    gHeroState.fallPending = 0;
    gRunServices.resetRunState();
    gFloorState.dungeonFinished = 0;
    StopCurrentTrack();
    gRunState.programState = kStateLeavePlay;
  }
  // This has to come before the floor number changes and EnterFloor runs, while the monster table
  // still describes the floor being left.
  if (gHeroState.area == 6) ListMonstersNearHero();
  ++gHeroState.floor;
  RaiseDeepestFloor();
  gFloorState.floorEventState = 0;
  // The event state was just reset to 0, and only this floor sets another one here. The values
  // count for SpawnClockHeld: state 3 stops the spawn clock, and state 0 stops it on this floor
  // too unless a boss floor is active.
  if (gHeroState.area == 1 && gHeroState.floor == 12) {
    if (gFloorState.floor12Variant == 2) gFloorState.floorEventState = 3;
    if (gFloorState.floor12Variant == 3) gFloorState.floorEventState = 2;
  }
  gHeroState.fallPending = 0;
  gHeroState.heroStayed = 0;
  // The new floor number, the depth records and the event state are settled before this call, so
  // the save is made with them and not with those of the floor above.
  gRunServices.saveGameSlot();
  gPictureSeams.showFloorTitleCard();
  if (gHeroState.area == 4) {
    RefreshContainerFlags();
    // A special floor already requested keeps its place; request 7 is made only when none is
    // waiting.
    if (gItemState.carriesKind716 == 1 && gFloorState.specialFloorRequest == 0) gFloorState.specialFloorRequest = 7;
  }
  Trace("EnterFloor");
  ChooseFloorLayoutKind();
  EnterFloor();
}

void TheftCheck() {
  Trace("TheftCheck");
  gHeroState.theftCheckPending = 0;
  // During the hero's time stop no alarm is raised here; HeroTimeStop does it when time resumes
  // and he stands outside the shop. A warp this turn also suppresses it, and that mark is cleared
  // here so that it excuses a single check.
  if (gMonsterState.thiefAlarm == 0 && gHeroState.heroTimeStop == 0 && gFloorState.warpedThisTurn == 0) RaiseThiefAlarm();
  gFloorState.warpedThisTurn = 0;
}

void Haste() {
  Trace("Haste");
  if (gHeroState.heroHaste == 0) return;
  // This flips the value between 1 and 2: 3 - 1 = 2 and 3 - 2 = 1. The rest runs only on the turns
  // that land on 1, so hasteTurns grows every second turn, and its limit of 20 takes about 40
  // turns.
  gHeroState.heroHaste = static_cast<uint8_t>(3 - gHeroState.heroHaste);
  if (gHeroState.heroHaste != 1) return;
  ++gHeroState.hasteTurns;
  if (Active(396)) {
    // With ability 396 the count is put back each time, so the haste does not run out while the
    // ability is active. The price is one rotted item every second turn.
    gHeroState.hasteTurns = 0;
    RotRandomInventoryItem();
  }
  if (gHeroState.hasteTurns >= 20) {
    ClearDash();
    gHeroState.heroHaste = 0;
    ShowLine(1, "普通の速さに戻った", 9);
  }
}

// --- Steps 20 to 27 --------------------------------------------------------

// Returns true when the turn ends.
bool AttackPhase() {
  Trace("RunMonsterAttackPhase");
  // The flag tells code called from the phase that monsters are attacking. It is lowered before
  // TurnOver, so it is down on the early exit as well.
  gHeroState.inAttackPhase = 1;
  RunMonsterAttackPhase();
  gHeroState.inAttackPhase = 0;
  return TurnOver();
}

bool OnShopCell(int x, int y) { return gFloorState.roomMarks[GridIndex(x, y)] != 0; }

void ShopWelcome() {
  // Only the step that crosses from outside to inside counts. Waiting in the shop or walking about
  // in it does not repeat the welcome.
  if (!HeroMoved() || OnShopCell(gHeroState.heroPrevX, gHeroState.heroPrevY) || !OnShopCell(gHeroState.heroX, gHeroState.heroY)) return;
  if (gMonsterState.thiefAlarm != 0 || gHeroState.shopWelcomed != 0) return;
  ClearDash();
  Trace("WelcomeToRestaurant");
  WelcomeToRestaurant();
}

// Returns true when the turn ends.
bool FloorClock() {
  Trace("FloorClock");
  if (gHeroState.area == 0) return false;
  ++gHeroState.floorTurns;
  // The clock runs three times as fast with ability 396, but only below 680. The last jump ends at
  // 681 at most, and from there it counts by one, so the exact comparison with 700 below cannot be
  // stepped over.
  if (Active(396) && gHeroState.floorTurns < 680) gHeroState.floorTurns += 2;
  if (gHeroState.floorTurns == 700 || gHeroState.floorTurns == 850 || gHeroState.floorTurns == 1000) {
    ClearDash();
    Trace("RunFloorTimeLimitStorm");
    RunFloorTimeLimitStorm();
    if (TurnOver()) return true;
  }
  return false;
}

void LeavingShop() {
  // This is the mirror of ShopWelcome: the step from a shop cell to one outside. What the hero
  // carries is not looked at here.
  if (!HeroMoved() || !OnShopCell(gHeroState.heroPrevX, gHeroState.heroPrevY) || OnShopCell(gHeroState.heroX, gHeroState.heroY)) return;
  if (gMonsterState.thiefAlarm != 0) return;
  Trace("RaiseThiefAlarm");
  RaiseThiefAlarm();
}

bool SpawnClockHeld() {
  if (gHeroState.area == 0) return true;
  // The conditions are independent, and the first that fits holds the clock at 0, so no time is
  // saved up for when the hold ends.
  if (gHeroState.area == 1 && gHeroState.floor == 12 && gFloorState.floorEventState == 0 && gFloorState.bossFloorActive == 0) return true;
  if (gHubState.floorBossDefeated == 1) return true;
  if (gHeroState.area == 3 && gHeroState.floor == 99) return true;
  if (gHeroState.area == 6 && gHeroState.floor == 30) return true;
  if (gFloorState.floorEventState == 1 && gFloorState.eventBossPlaced == 0) return true;
  if (gFloorState.dungeonFinished == 1) return true;
  return gFloorState.floorEventState == 3 || gFloorState.floorEventState == 5 || gFloorState.floorEventState == 9;
}

void SpawnClock() {
  Trace("SpawnClock");
  int counter = gHeroState.spawnCounter + 1;
  // The clock needs 64 to spawn. That is 64 turns at one per turn, or 16 with ability 358, which
  // makes it four per turn.
  if (Active(358)) counter += 3;
  if (SpawnClockHeld()) counter = 0;
  // This is added after the hold, so a held clock on this floor stands at 10 each turn and never
  // reaches 64. Without the hold it gains 11 a turn and reaches 66 on the sixth.
  if (gHeroState.area == 5 && gHeroState.floor == 50) counter += 10;
  gHeroState.spawnCounter = static_cast<uint8_t>(counter);  // runs round past 255
  // With 50 monsters or more the counter is not reset, so it keeps running, and a monster can come
  // as soon as the number falls while it stands at 64 or above.
  if (gHeroState.area != 0 && gHeroState.spawnCounter >= 64 && gFloorState.monsterCount < 50) {
    gHeroState.spawnCounter = 0;
    // currentMonster is shared with the code that walks the monster table, so it is put back after
    // the call whatever slot the spawn leaves in it.
    const int32_t current = gFloorState.currentMonster;
    Trace("SpawnMonster");
    SpawnMonster(0, 0, 0);
    gFloorState.currentMonster = current;
  }
}

void PendingEmergence() {
  if (gHeroState.pendingEmergeKind == 0) return;
  if (++gHeroState.pendingEmergeTurns < 5) return;
  const int32_t current = gFloorState.currentMonster;
  // The request flag is read from shared state, not passed as an argument. It must be down again
  // after this one call, or the next ordinary spawn would be taken for an emergence.
  gFloorState.spawnReqEmerge = 1;
  Trace("SpawnMonster");
  SpawnMonster(3, gHeroState.pendingEmergeX, gHeroState.pendingEmergeY);
  gFloorState.spawnReqEmerge = 0;
  gFloorState.currentMonster = current;
  gHeroState.pendingEmergeKind = 0;
  gHeroState.pendingEmergeTurns = 0;
  gHeroState.pendingEmergeX = 0;
  gHeroState.pendingEmergeY = 0;
}

void WakeEveryMonster() {
  for (int s = 1; s <= LastMonsterSlot(); ++s) {
    if (gFloorState.monsters[s].kind != 0) gFloorState.monsters[s].sleep = 0;
  }
}

// Returns true when the turn ends.
bool RareEvents() {
  Trace("RareEvents");
  // None of the rare events, nor their dice rolls, happen while the hero is in one of these
  // states.
  const bool calm = gHeroState.altPersonaCounter == 0 && gHeroState.fadingCounter == 0 && gHeroState.heroFrozenTurns == 0 &&
                    gHeroState.heroAsleepTurns == 0 && gHeroState.heroParalysedTurns == 0 && gHeroState.scoldEpisodeTurns == 0;
  if (!calm) return false;
  if (gHeroState.area != 0) {
    if (Active(302) && GetRand(199) == 0) {
      ClearDash();
      Trace("RunDespairEvent");
      RunDespairEvent();
      if (TurnOver()) return true;
    }
    if (Active(310) && GetRand(199) == 0) {
      ClearDash();
      PlaySoundEffect(173);
      char line[80];
      std::snprintf(line, sizeof line, "%s「ｶﾞﾙﾈｵはここよッ！", gCatalogueState.itemKinds[310].name);
      gRenderState.hitFxOnHero = 2;
      PostMessageReplace(5, line, "　　　ここにいるわよォ―――ッ」");
      WaitForConfirmKey();
      // Waiting for the key lets frames run, and the run can end during them, so this is tested
      // before the monsters are touched.
      if (gFrameState.runEnded != 0) return true;
      WakeEveryMonster();
      gRenderState.hitFxOnHero = 0;
      PostMessageAppend(5, "フロアの敵が全員 目を覚ました！");
      PresentFrames(10);
    }
  }
  if ((gDiscState.resonanceKind == 106 || gDiscState.resonanceKind == 114 || gDiscState.resonanceKind == 121) && GetRand(299) == 0) {
    ClearDash();
    PostMessageReplace(1, "「クンクンクン・・・」");
    PlaySoundEffect(184);
    // The mini-map is built twice: once with the monsters shown, and once after the key press to
    // take them off it again.
    gRenderState.showAllMonstersOnce = 1;
    gPictureSeams.buildMiniMap();
    WaitForConfirmKey();
    gRenderState.showAllMonstersOnce = 0;
    gPictureSeams.buildMiniMap();
  }
  return gFrameState.runEnded != 0;
}

// --- Steps 29 to 40 --------------------------------------------------------

// The hero's time stop counts its seconds; returns true when the turn ends.
bool HeroTimeStop() {
  if (gDiscState.timeErased != 0 || gHeroState.heroTimeStop != 1) return false;
  Trace("HeroTimeStop");
  // The last occupied of these cells (so one to the right wins).
  const int cells[8][2] = {{0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 0}, {1, 0}};
  int adjacent = 0;
  for (const auto& c : cells) {
    const int slot = LiveMonsterAt(gHeroState.heroX + c[0], gHeroState.heroY + c[1]);
    if (slot != 0) adjacent = slot;
  }
  if (adjacent != 0) {
    // Only the one cell chosen above is examined. A monster of kind 120 that is awake and
    // unhindered takes over the turn, and the second is then not counted.
    const MonsterRecord& m = gFloorState.monsters[adjacent];
    if (m.kind == 120 && m.sleep == 0 && m.order == 0 && m.stunTurns == 0 && m.confusedTurns == 0 &&
        m.blindTurns == 0) {
      Trace("RunTimeStopEvent");
      gHubSeams.runTimeStopEvent(adjacent);
      return true;
    }
  }
  PlaySoundEffect(181);
  char line[40];
  std::snprintf(line, sizeof line, "「%d秒経過！」", gHeroState.heroTimeStopTurns);
  ShowLine(1, line, 10);
  ++gHeroState.heroTimeStopTurns;
  const int n = gHeroState.heroTimeStopTurns;
  // The count was printed before it was raised, so the last number shown is one below the limit: 2
  // when a mode is set, 5 normally and 10 for an undead hero. A set mode ends it at 3 even for the
  // undead.
  const bool ends = (n == 3 && gHeroState.heroTimeStopMode >= 1) || (n == 6 && gHeroState.heroUndead == 0) || (n == 11 && gHeroState.heroUndead == 1);
  if (n == 6 && gHeroState.heroUndead == 1) {
    PostMessageAppend(1, "まだまだ止めていられるぞ…");
    PresentFrames(10);
  }
  if (ends) {
    const char* closing = gHeroState.heroTimeStopMode == 0   ? "パンチ一発分が限界か…"
                          : gHeroState.heroTimeStopMode == 2 ? "「時」は動き出す"
                                                   : "そして時は動き出す…";
    PostMessageAppend(1, closing);
    PresentFrames(10);
    gHeroState.heroTimeStopMode = 0;
    gHeroState.heroTimeStopTurns = 0;
    gHeroState.heroTimeStop = 0;
    // TheftCheck and LeavingShop raise no alarm while the hero's time stop lasts, so leaving the
    // shop under it is settled here, at the moment time resumes.
    if (!OnShopCell(gHeroState.heroX, gHeroState.heroY) && gMonsterState.thiefAlarm == 0) RaiseThiefAlarm();
  }
  return gFrameState.runEnded != 0;
}

void ErasedTime() {
  if (gDiscState.timeErased < 1) return;
  Trace("ErasedTime");
  const int n = gDiscState.timeErased;
  // The bound keeps the write inside the slots used for the trail. The slot's old coordinates are
  // compared before they are overwritten, and a match stores 0 in place of the facing.
  if (n < 10) {
    uint8_t* entry = gHeroState.timeEraseTrail[n];
    const bool sameCell = entry[1] == gHeroState.heroX && entry[2] == gHeroState.heroY;
    entry[0] = sameCell ? 0 : gHeroState.heroFacing;
    entry[1] = gHeroState.heroX;
    entry[2] = gHeroState.heroY;
  }
  gDiscState.timeErased = static_cast<uint8_t>(n + 1);
  // Started at 1, the count reaches 7 on the sixth turn, and only then does the cleanup below run.
  if (gDiscState.timeErased <= 6) return;
  ShowLine(1, "時は再び刻み始める…", 10);
  const int decoy = gDiscState.exemptMonsterSlot;
  if (decoy >= 1 && decoy < kMaxMonsters) {
    MonsterRecord& m = gFloorState.monsters[decoy];
    // The grid is cleared only if the cell still names this slot, so another monster standing
    // there is not wiped out. It must happen before x and y are zeroed, since they locate the
    // cell.
    if (m.x >= 0 && m.y >= 0 && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == decoy) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
    SetMonsterKind(m, 0);
    m.x = 0;
    m.y = 0;
  }
  gDiscState.timeErased = 0;
  // The tileset number alone does not change the picture: the composed images have to be rebuilt
  // from it.
  gFloorState.tileset = gDiscState.savedTileset;
  gPictureSeams.composeTilesetImages();
}

// A slowed hero's monsters act a second time; returns true when the turn ends.
bool SlowedSecondPass() {
  if (gHeroState.heroSlowed != 1) return false;
  Trace("SlowedSecondPass");
  // heroStayed is up through the extra upkeep and attack phase, so that the monsters' second round
  // runs as one in which the hero did not move. It is lowered again afterwards.
  gHeroState.heroStayed = 1;
  Trace("RunTurnUpkeep");
  RunTurnUpkeep();
  if (gFrameState.runEnded != 0) return true;
  if (AttackPhase()) return true;
  gHeroState.heroStayed = 0;
  if (++gHeroState.slowTurns >= 10) {
    gHeroState.slowTurns = 0;
    gHeroState.heroSlowed = 0;
    ClearDash();
    ShowSlowEndedMessage();
  }
  gPictureSeams.buildMiniMap();
  return gFrameState.runEnded != 0;
}

// Damage from the hero's side to `slot`, with its report line.
void CounterDamage(int slot, int damage, const char* line) {
  // DamageMonster gets only the slot as an argument; the amount, the report line and the attacker
  // are handed over in shared state. attackerKind is set to 0 for the call and then restored, so
  // code after this pass still sees the attacker from before.
  gHeroState.damageValue = damage;
  SjisCopy(gHeroState.messageWorkLine, line);
  gFrameState.messageColorKind = 1;
  ClearDash();
  PresentFrames(5);
  const uint8_t attacker = gHeroState.attackerKind;
  gHeroState.attackerKind = 0;
  Trace("DamageMonster");
  DamageMonster(slot);
  gHeroState.attackerKind = attacker;
  gHeroState.messageWorkLine[0] = '\0';
}

// Returns true when the turn ends.
bool CounterDamagePass() {
  if (gHeroState.heroDamageThisTurn == 0 || gHeroState.heroHp == 0) return false;
  Trace("CounterDamage");
  // The amount is copied once, so all strikes of this pass start from the same figure even if a
  // call changes the shared field.
  const int taken = gHeroState.heroDamageThisTurn;
  if (gHeroState.heroProtected > 0) {
    // The target is stored as a cell of the view, in which the hero stands at column 4 and row 4.
    // Column 6 therefore means two cells to his right. The result is clamped to the grid.
    const int x = ClampX(gHeroState.heroX + gDiscState.dropCellCol - 4);
    const int y = ClampY(gHeroState.heroY + gDiscState.dropCellRow - 4);
    const int slot = LiveMonsterAt(x, y);
    if (slot != 0) {
      const int kind = gFloorState.monsters[slot].kind;
      const bool tough = kind == 171 || kind == 143 || kind == 132 || kind == 33 || kind == 34;
      // The listed kinds take a hundredth, rounded down: 250 becomes 2, and anything below 100
      // becomes 0.
      CounterDamage(slot, tough ? taken / 100 : taken, "指定の場所にｴﾈﾙｷﾞｰを落下させる！");
      if (gFrameState.runEnded != 0) return true;
    }
  }
  if (static_cast<int8_t>(gHeroState.heroGuardTurns) > 0) {
    for (int s = 1; s <= LastMonsterSlot(); ++s) {
      const MonsterRecord& m = gFloorState.monsters[s];
      if (m.kind == 0) continue;
      if (m.x < gHeroState.heroX - 1 || m.x > gHeroState.heroX + 1 || m.y < gHeroState.heroY - 1 || m.y > gHeroState.heroY + 1) continue;
      // Each monster in the 3 by 3 square around the hero takes a third of the damage, but at
      // least 1: 10 gives 3, and 2 gives 1 instead of 0.
      const int third = taken / 3 > 0 ? taken / 3 : 1;
      CounterDamage(s, third, "受け流したｴﾈﾙｷﾞｰが敵を襲う！");
      if (gFrameState.runEnded != 0) return true;
    }
  }
  for (int s = 1; s <= LastMonsterSlot(); ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    // Monsters marked as attached take the full amount, wherever they are. One that was also hit
    // by the guard pass is struck a second time.
    if (m.kind == 0 || m.attached != 1) continue;
    CounterDamage(s, taken, "くっついた生き物が敵に襲いかかる！");
    if (gFrameState.runEnded != 0) return true;
  }
  return TurnOver();
}

// Returns true when a question took over the rest of the turn.
bool HubQuestions() {
  // The questions are tied to fixed cells of area 0 and asked on arrival only, so a hero who stays
  // on the cell is not asked again each turn.
  if (gHeroState.area != 0 || !HeroMoved()) return false;
  if (gHeroState.heroX == 11 && gHeroState.heroY == 8) {
    if (gHubState.clearStage == 0) {
      Trace("AskLeaveHotel");
      gHubSeams.askLeaveHotel();
    } else {
      Trace("AskWhereToGo");
      gHubSeams.askWhereToGo();
    }
    return true;
  }
  if (gHeroState.heroX == 17 && gHeroState.heroY == 9 && gHubState.clearFlags != 0) {
    Trace("AskGoToLabyrinthDungeon");
    gHubSeams.askGoToLabyrinthDungeon();
    return true;
  }
  if (gHeroState.heroX == 32 && gHeroState.heroY == 20) {
    Trace("AskReturnToHotel");
    gHubSeams.askReturnToHotel();
    return true;
  }
  return false;
}

void StairsPrompt() {
  // stayedOnStairs is up when the hero did not move this turn, so after declining he can wait on
  // the stairs without being prompted again.
  if (gFloorState.stairsGrid[HeroCell()] == 0 || gFloorState.stayedOnStairs != 0) return;
  if (gHeroState.scoldEpisodeTurns != 0 || gHeroState.altPersonaCounter != 0 || gHeroState.heroFrozenTurns != 0 || gHeroState.heroAsleepTurns != 0 ||
      gHeroState.heldBy != 0 || gHeroState.heroParalysedTurns != 0) {
    return;
  }
  // The prompt's state, with the cursor position and choice 1 preselected, has to be ready before
  // TakeStairs, which gets no arguments.
  gMenuState.stairsPromptOpen = 1;
  gMenuState.menuCursorX = kStairsCursorX;
  gMenuState.menuCursorY = kStairsCursorY;
  gFloorState.stairsChoice = 1;
  ClearDash();
  PlaySoundEffect(212);
  Trace("TakeStairs");
  TakeStairs();
}

void MonsterTimeStopCountdown() {
  if (gHeroState.timeStopTurns < 1) return;
  Trace("MonsterTimeStopCountdown");
  // The stop ends when the count falls to 1, not 0: a start at 5 gives 4, 3, 2 and ends on the
  // fourth turn. The rest is set to 0 by hand after the message, so time still counts as stopped
  // during those frames.
  if (--gHeroState.timeStopTurns != 1) return;
  PresentFrames(10);
  // The stopper's slot is read before it is cleared below, because its kind selects the closing
  // line.
  const int stopper = gHeroState.timeStopper;
  const bool other = stopper >= 1 && stopper < kMaxMonsters && gFloorState.monsters[stopper].kind == 120;
  ShowLine(2, other ? "時は動き始めた" : "そして時は動き出す…", 10);
  gHeroState.timeStopTurns = 0;
  gHeroState.timeStopper = 0;
  PresentFrames(5);
}

void SelfShotState() {
  if (static_cast<int8_t>(gRenderState.selfShotTurns) <= 0) return;
  if (++gRenderState.selfShotTurns < 12) return;
  gEffectState.overlaySelector = 1;
  // The step runs backwards from 20 to 1, one frame each. The hero is unhidden only after the last
  // one.
  for (int step = 20; step >= 1; --step) {
    gHeroState.selfShotFxStep = step;
    PresentFrame();
  }
  gHeroState.heroHidden = 0;
  gHeroState.selfShotFxStep = 0;
  gEffectState.overlaySelector = 0;
  gRenderState.selfShotTurns = 0;
}

void NetworkStatus() {
  if (gChatState.netMode != 2) return;
  Trace("SendStatusRecord");
  gChatSeams.sendStatusRecord();
  // There is at most one receive call per turn, so several queued drops are taken over several
  // turns.
  if (gChatState.dropQueueCount >= 1) {
    Trace("ReceiveNetworkItemDrop");
    gChatSeams.receiveNetworkItemDrop();
  }
}

void ReturnWarp() {
  if (gHeroState.pendingWarp < 1) return;
  // The warp waits for the count to reach 9, and after that for the footprint cell to be free of
  // monsters. While the cell is taken the count simply goes on and the test is made again next
  // turn.
  if (gHeroState.pendingWarp < 9 || LiveMonsterAt(gHeroState.footprintX, gHeroState.footprintY) != 0) {
    ++gHeroState.pendingWarp;
    return;
  }
  Trace("ReturnWarp");
  PlaySoundEffect(216);
  gHeroState.pendingWarp = 0;
  gFloorState.warpWithFade = 1;
  gItemState.reopenItemMenu = 0;
  gMonsterState.combatHappened = 0;
  // This redirects the random warp to the footprint for this one call and must be lowered straight
  // after, or later random warps would go there too.
  gFloorState.warpToFootprint = 1;
  WarpHeroToRandomTile();
  gFloorState.warpToFootprint = 0;
  for (int t = 1; t <= gFloorState.trapCount && t < kMaxTraps; ++t) {
    if (gFloorState.traps[t].kind == 89) RemoveTrap(t);
  }
  gPictureSeams.buildMiniMap();
  PresentFrames(5);
}

}  // namespace

// Call it once for each turn of the hero. A step that returns true has ended the turn, so the
// closing steps at the bottom, such as the countdown and the return warp, do not run on that turn.
void RunWorldTurn() {
  if (gFrameState.runEnded != 0) return;
  if (gHeroState.area != 0) ++gHeroState.runTurns;
  Trace("UpdateAfterHeroMove");
  UpdateAfterHeroMove();
  gMenuState.statusPanelsOpen = 0;
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  gHeroState.heroActionSprite = 0;
  gHeroState.actingDisc = 0;
  // The flags must describe the cell as it was before the upkeep, which can move things on the
  // floor, and they must be set before the underfoot steps read them.
  SetStayedFlags();

  Trace("RunTurnUpkeep");
  RunTurnUpkeep();
  if (TurnOver()) return;
  OpenWallsAroundWallWalker();
  if (gFrameState.runEnded != 0) return;

  if (gHeroState.timeStopTurns == 0) {
    Regenerate();
    // During the hero's own time stop neither harm over time nor hunger goes on, but he still
    // regenerates, his timed conditions still run and the item or trap underfoot still acts.
    if (gHeroState.heroTimeStop == 0) {
      if (DamageOverTime()) return;
      if (HeroEffects()) return;
      if (Hunger()) return;
    }
    TrapSense();
    TimedConditions();
    if (gFrameState.runEnded != 0) return;
    ItemUnderfoot();
    if (gFrameState.runEnded != 0) return;
    if (TrapUnderfoot()) return;
    // The fall is handled before the attack phase, so the monsters of the old floor get no blow
    // in, and the turn ends because the floor has been replaced.
    if (gHeroState.fallPending == 1) {
      Fall();
      return;
    }
    if (gHeroState.theftCheckPending == 1) {
      TheftCheck();
      return;
    }
    Haste();
    if (gFrameState.runEnded != 0) return;
  }

  if (gHeroState.heroTimeStop == 0) {
    if (AttackPhase()) return;
    gHeroState.inAttackPhase = 0;
    gHeroState.heroStayed = 0;
    if (gHeroState.timeStopTurns == 0) {
      ShopWelcome();
      if (FloorClock()) return;
      LeavingShop();
      SpawnClock();
      PendingEmergence();
      if (RareEvents()) return;
    }
  }

  // Old lines are wiped only when no message is on screen, so one that is still being shown keeps
  // its text and its age.
  if (gFrameState.messageVisible == 0) {
    ClearMessageLines();
    gFrameState.messageAge = 0;
  }
  if (HeroTimeStop()) return;
  ErasedTime();

  if (gHeroState.timeStopTurns == 0) {
    if (gFloorState.monsterHouseKind >= 1 && gHeroState.heroRoom == gFloorState.monsterHouseCell) {
      ClearDash();
      Trace("AnnounceMonsterHouse");
      AnnounceMonsterHouse();
      if (gFrameState.runEnded != 0) return;
    }
    if (SlowedSecondPass()) return;
    if (CounterDamagePass()) return;
    if (HubQuestions()) return;
    StairsPrompt();
    if (gFrameState.runEnded != 0) return;
  }

  // This comes after all tests of timeStopTurns, so the turn on which the stop runs out is still
  // played as a stopped one throughout.
  MonsterTimeStopCountdown();
  SelfShotState();
  gHeroState.heroStayed = 0;
  NetworkStatus();
  ReturnWarp();
}

void ShowHungerStageMessage() {
  static constexpr const char* kLines[6] = {"",
                                            "お腹が減ってきた…",
                                            "ハラペコで目が回ってきた…",
                                            "だめだ！　もう倒れそうだ！",
                                            "早く…　何か食べないと…",
                                            "飢え死にしてしまう！"};
  // The empty entry 0 makes the stage number the index directly. The range test keeps stage 0 and
  // anything above 5 from being shown.
  const int stage = gHeroState.hungerStage;
  if (stage < 1 || stage > 5) return;
  if (stage <= 3) PlaySoundEffect(129);
  ClearDash();
  ShowLine(1, kLines[stage], 10);
}

void ReleaseCarriedMonster() {
  const int slot = gHeroState.hasCarriedMonster;
  if (slot < 1 || slot >= kMaxMonsters) {
    // Nothing rides on the hero: the count has nothing to wait for.
    gHeroState.hasCarriedMonster = 0;
    gHeroState.carriedMonsterTurns = 0;
    return;
  }
  int dx = 0;
  int dy = 0;
  // The facing follows the number pad, with y growing downwards, and the offset is its opposite,
  // so the rider is set down behind the hero. Facing 6, to the right, gives dx = -1.
  switch (gHeroState.heroFacing) {
    case 1: dx = 1; dy = -1; break;
    case 2: dy = -1; break;
    case 3: dx = -1; dy = -1; break;
    case 4: dx = 1; break;
    case 6: dx = -1; break;
    case 7: dx = 1; dy = 1; break;
    case 8: dy = 1; break;
    case 9: dx = -1; dy = 1; break;
    default: break;
  }
  const int x = gHeroState.heroX + dx;
  const int y = gHeroState.heroY + dy;
  // The cell is not clamped, because clamping at the edge could turn it into a different cell. Off
  // the map or blocked, the call returns with the rider still carried.
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return;
  const int tile = TileAt(x, y);
  if (gFloorState.monsterGrid[GridIndex(x, y)] != 0 || tile == kTileWall || tile == kTileWater) return;
  gFloorState.monsterGrid[GridIndex(x, y)] = slot;
  // The whole record goes back into its own slot. Its coordinates are then overwritten, since
  // those in the carried copy need not match the new cell.
  gFloorState.monsters[slot] = gHeroState.carriedMonster;
  NoteMonsterKind(slot);
  gFloorState.monsters[slot].x = static_cast<int8_t>(x);
  gFloorState.monsters[slot].y = static_cast<int8_t>(y);
  // The passes over the table stop at monsterCount, so a slot above it would be put on the map but
  // never visited.
  if (gFloorState.monsterCount < slot) gFloorState.monsterCount = slot;
  // This is a position in the view, with 40 pixels to a cell and the hero at cell 4. A rider set
  // down to his left gets (-1 + 4) * 40 = 120 across and 160 down.
  gEffectState.sparkFxX = (x - gHeroState.heroX + 4) * 40;
  gEffectState.sparkFxY = (y - gHeroState.heroY + 4) * 40;
  gHeroState.hasCarriedMonster = 0;
  gHeroState.carriedMonsterTurns = 0;
  PlaySoundEffect(168);
  gEffectState.overlaySelector = 1;
  for (int step = 1; step <= 10; ++step) {
    gEffectState.sparkFxStep = step;
    // Resetting the age on each frame keeps the current message from growing older during the
    // animation.
    gFrameState.messageAge = 0;
    PresentFrame();
  }
  gEffectState.sparkFxStep = 0;
  gEffectState.overlaySelector = 0;
  gPictureSeams.buildMiniMap();
}
