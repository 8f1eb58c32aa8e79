// State of the monsters' turn that other subsystems read or clear.
#pragma once

#include <cstdint>

// What a new run clears of the monsters' state: captors, the scent, the shop's bill, the thief alarm, the
// sun's heat.
struct MonsterPerRun {
  int32_t mirrorCaptor = 0;
  int32_t scentTarget = 0;
  int32_t shopBill = 0;
  uint8_t shopBillChanged = 0;
  // Saved with the game in the game-state record (the save slot's head).
  int32_t unpaidCount = 0;
  // 1 once the shopkeeper's thief alarm is raised on this floor.
  uint8_t thiefAlarm = 0;
  int32_t sunHeatDamage = 0;
};

// The record of the monsters' turn, their shots, strikes and moves. Each member starts from its
// default; docs/state_records.md gives the naming rule and the resets.
struct MonsterState : MonsterPerRun {
  // ---- from monsters/attack_phase.h
  // 1 while a dodged blow is being shown.
  uint8_t dodgeShown = 0;
  // Set at the start of every melee on the hero (and by DamageMonster); the
  // command step clears it and does not reopen the item menu while it is set.
  uint8_t combatHappened = 0;
  // The monster that deals damage to another monster (DamageMonster's colour).
  int32_t attackerSlot = 0;
  // 1 only while a kind-141 monster's ability damage is applied: DamageMonster
  // then fills a non-companion's wounds instead of hurting it.
  uint8_t woundFillMode = 0;

  // ---- from monsters/monster_move.h
  // The 5 by 5 cells around the moving monster: bit 5*r + c is the cell at
  // column x-2+c, row y-2+r (bit 12 the monster's own cell). A set bit blocks a
  // step: walls and the hero's cell, by the rules of the mover.
  uint32_t stepBlockMask = 0;
  // 1 when a step was made in the current call of the mover.
  uint8_t monsterStepped = 0;
  // The mover's target cell for mode 2 and its two marks, cleared at the start
  // of every call. Either mark makes mode 2 head for (gMonsterState.moveTargetX,
  // gMonsterState.moveTargetY) instead of the hero's cell. The kind rules set the general
  // mark for monsters, decoys, lures and orders, the item mark for items and
  // the shopkeeper's spots; dropping a target clears the item mark only.
  int32_t moveTargetX = 0;
  int32_t moveTargetY = 0;
  uint8_t moveTargetMark = 0;
  uint8_t moveItemTargetMark = 0;
  // Set by a kind rule when the monster acts instead of moving in this call
  // (it laid a trap or will act in the end-of-turn upkeep): no step is taken.
  uint8_t moveActsInstead = 0;

  // ---- from monsters/monster_shots.h
  // The shot of the current monster: 0 none, 1 drawn at the shooter, 2 in
  // flight (the scene draws it while set; held in gRenderState.strikeMarkerMode).
  // 1 while a shot is animated.
  int32_t shotInProgress = 0;
  // Outcome of ResolveShotAgainstHero: 1 the shot was stopped, burnt out or
  // thrown back, 0 it hits.
  uint8_t shotDeflected = 0;
  // 1 while the air bullet in flight bursts instead of holding the hero.
  uint8_t airShotBlast = 0;
  // The word kind 76 throws: 1 the explosion word, 0 the sizzling word, 2 a
  // plain hit.
  int32_t wordStickerKind = 0;
  // The launch of kind 76's word (1..8) at the pixel point gMonsterState.wordFxX, gMonsterState.wordFxY,
  // and the word stuck on the hero (1 sizzling, 2 explosion); the scene's
  // small overlays draw both, and the thrown word itself flies as the shot.
  int32_t wordFxFrame = 0;
  int32_t wordFxX = 0;
  int32_t wordFxY = 0;
  int32_t stickerShown = 0;
  // A monster struck by a confusing shot: the hit drawn in its small front
  // form on the struck cell.
  int32_t hitFxFrontAlt = 0;

  // ---- from monsters/monster_spells.h
  // The slot of the monster whose bind, ageing or charm is being shown.
  int32_t binderSlot = 0;

  // ---- from monsters/monster_strikes.h
  // Kind 153's curse flash over the scene, one frame on, one off.
  int32_t curseFlash = 0;
  // 1 while a room-wide gas hangs over the scene (work image 19 filled with
  // its colour).
  int32_t gasCloud = 0;

  // ---- from monsters/monster_turn.h
  // 1 while the monster being decided makes no melee choice this turn (it still
  // moves). The special-action decision also sets it when it claims the turn.
  uint8_t noMeleeThisTurn = 0;
  // 1 while a copy doll (kind 49) is on the floor (recomputed for every slot).
  uint8_t copyDollOnFloor = 0;
  // 1 only while the special-action decision runs from kind 168's sight test.
  uint8_t sightCallKind168 = 0;

  // ---- from monsters/monsters_state.h
  int32_t allyExpA = 0;
  int32_t allyExpB = 0;
  int32_t allyExpC = 0;
  int32_t allyExpD = 0;
  // The kind a summoning ability asks SpawnMonster for (0 outside the call).
  int32_t summonKind = 0;
  // 1 while the attacking monster's figure strikes beside it (its kind has a
  // figure picture); the monster then keeps its cell instead of lunging.
  int32_t drawFigure = 0;
  // Set by a monster kind's on-hit handler that acted: its effect replaces the
  // blow.
  uint8_t attackConsumed = 0;
};
extern MonsterState gMonsterState;

