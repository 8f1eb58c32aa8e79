// Scalar state of the hero and of where he is in the world.
#pragma once

#include <cstdint>

#include "floors/floor_entry.h"
#include "floors/floors_state.h"
#include "hero/damage_monster.h"
#include "hero/melee.h"

// The hero's state that a new run starts anew (his stats then get their start values).
struct HeroPerRun {
  // ---- Stats and place.
  int32_t heroMaxHp = 0;
  int32_t heroHp = 0;
  int32_t heroMaxFullness = 0;
  int32_t heroFullness = 0;
  uint8_t heroLevel = 0;
  int32_t heroExp = 0;
  int32_t heroSpirit = 0;
  int32_t heroMaxSpirit = 0;
  // Floor number inside the dungeon (0 in the hub).
  int32_t floor = 0;
  // Where the hero is: 0 the hub, 1 to 7 the dungeons, 99 the puzzle mode.
  int32_t area = 0;

  // ---- Timed states and conditions.
  int32_t hungerFaster = 0;
  int32_t fadingCounter = 0;
  int32_t heroEasyTarget = 0;
  int32_t heroAccuracyUp = 0;
  int32_t heroSeeInvisible = 0;
  int32_t heroSeesTraps = 0;
  int32_t heroWideAwake = 0;
  // The monsters' next moves are shown (the airflow and foresight DISCs) until
  // the floor ends.
  uint8_t enemyActionsShown = 0;
  int32_t heroUndead = 0;
  int32_t confusedTurns = 0;
  int32_t blindRecoverTurns = 0;
  int32_t coldFireResist = 0;
  int32_t moneyOnHit = 0;
  int32_t sameTargetStreak = 0;
  int32_t attackStreak = 0;
  int32_t shotPowerUp = 0;
  int32_t shotSatellite = 0;
  int32_t bulletStopper = 0;
  int32_t expBoost = 0;
  int32_t shrinkHpTaken = 0;
  int32_t shrinkerSlot = 0;
  int32_t heroDamageFlag = 0;
  int32_t forgetChoice = 0;
  uint8_t heroDead = 0;
  uint8_t heroNoRegen = 0;
  uint8_t fleshStuck1 = 0;
  uint8_t fleshStuck2 = 0;
  uint8_t fleshStuck3 = 0;
  uint8_t heroAsleepTurns = 0;
  uint8_t heroConfused = 0;
  uint8_t heroSlowed = 0;
  uint8_t slowTurns = 0;
  uint8_t heroBlind = 0;
  uint8_t heroAttackUp = 0;
  uint8_t heroAttackDown = 0;
  uint8_t heroDodge = 0;
  uint8_t heroDefenceUp = 0;
  uint8_t heroFrozenTurns = 0;
  uint8_t heroFlattenedTurns = 0;
  uint8_t heroParalysedTurns = 0;
  uint8_t heroHaste = 0;
  uint8_t hasteTurns = 0;
  uint8_t heroBombTurns = 0;
  uint8_t magnetLevel = 0;
  int32_t magnetCounter = 0;
  uint8_t heroBlindSensing = 0;
  uint8_t heroChargedAttack = 0;
  uint8_t scoldEpisodeTurns = 0;
  uint8_t shotDamageDown = 0;
  uint8_t altPersonaCounter = 0;
  uint8_t heroEmpowered = 0;
  uint8_t heroNoHunger = 0;
  uint8_t heroShrunk = 0;
  uint8_t leftHalfDarkTurns = 0;
  uint8_t heroGuardTurns = 0;
  uint8_t heroInvisible = 0;
  uint8_t heroWallWalk = 0;
  uint8_t heroBouncy = 0;
  uint8_t statusInsight = 0;
  uint8_t criticalUp = 0;
  uint8_t turnUpkeepFlag = 0;
  // The hero's facing when he last entered a room (the forced walk picks its
  // exit by it).
  uint8_t roomEntryFacing = 0;
  int32_t deathCause = 0;

  // ---- The time stop.
  int32_t heroTimeStop = 0;
  int32_t heroTimeStopTurns = 0;
  int32_t heroTimeStopMode = 0;
  uint8_t timeStopTurns = 0;
  uint8_t timeStopper = 0;
  int32_t timeStopEndValue = 0;

  // ---- Holds, movement and pending events.
  int32_t heldBy = 0;
  int32_t heldAtX = 0;
  int32_t heldAtY = 0;
  int32_t holderX = 0;
  int32_t holderY = 0;
  uint8_t heroFixedInPlace = 0;
  uint8_t heroFixedHoldTurns = 0;
  uint8_t inTower = 0;
  uint8_t towerX = 0;
  uint8_t towerY = 0;
  int32_t footprintX = 0;
  int32_t footprintY = 0;
  int32_t pendingWarp = 0;
  int32_t pendingEmergeTurns = 0;
  int32_t pendingEmergeX = 0;
  int32_t pendingEmergeY = 0;
  int32_t pendingEmergeKind = 0;
  int32_t heroLeftRoom = 0;
  int32_t heroLeftRoomX = 0;
  int32_t heroLeftRoomY = 0;
  int32_t singledOutMonster = 0;
  int32_t hasCarriedMonster = 0;
  uint8_t carriedMonsterTurns = 0;
  // A monster riding on the hero, kept whole while it rides.
  MonsterRecord carriedMonster = {};

  // ---- Run and floor counters.
  int32_t runTurns = 0;
  int32_t killsThisRun = 0;
  int32_t floorTurns = 0;
  uint8_t spawnCounter = 0;
  int32_t runResetValueA = 0;
  int32_t runResetValueB = 0;
  int32_t runResetValueC = 0;
};

// The record of the hero: where he is, his stats, his timed states, his acts and the world turn.
// Each member starts from its default; docs/state_records.md gives the naming rule and the resets.
struct HeroState : HeroPerRun {
  // ---- from floors/floor_entry.h
  FollowerRecord followers[kMaxFollowers + 1] = {};
  int32_t followerCount = 0;

  // ---- kept inside hero/damage_monster.cpp
  // The kill counters move once per experience award; a reflected kill that a
  // companion's award already counted does not count again.
  bool killCounted = false;

  // ---- from hero/damage_monster.h
  // Inputs of DamageMonster, set by the caller around the call and put back by
  // it afterwards.
  // the damage
  int32_t damageValue = 0;
  // 0 the hero, 1 the monster in gFloorState.currentMonster, 2 and 3
  uint8_t attackerKind = 0;
  // first line of the report
  char messageWorkLine[kMessageWorkLineBytes] = {};
  // 1: an explosion deals it and reports it itself
  uint8_t damageByBlast = 0;
  // 1: no scripted lines of the sleeping quartet
  uint8_t indirectDamage = 0;
  // 1: a kill by the one-move kill (DISC 114) always drops
  uint8_t oneMoveKill = 0;
  // 1 = a reflecting flower (kind 53) was just killed by a monster: the damage
  // goes back to the killer.
  uint8_t reflectPending = 0;
  // The monster receiving reflected damage while it is applied, 0 otherwise.
  int32_t reflectedKill = 0;
  // Total damage of the running area effect (the effect resets and adds to it).
  int32_t areaDamageTotal = 0;
  // 1 after ApplyLevelUpGains until CheckLevelUp announced it.
  int32_t levelUpPending = 0;
  // Kind of the last monster killed by the hero's melee blow.
  int32_t lastMeleeKillKind = 0;
  // Monsters recruited in dungeon 7 during the run.
  int8_t recruitCount = 0;
  // Next stage of a killed growing monster (1 egg, 2 and 3 pupae, 4 and 5 the
  // young), its egg's facing, and in the puzzle the grower's behaviour marker.
  int32_t growthStage = 0;
  uint8_t growthEggFacing = 0;
  int32_t growthOverride = 0;

  // ---- from hero/explosions.h
  // 1 while a blast spares nobody (the time-rewind revival's): the bomb tanks
  // and the half-resistant kinds take it in full.
  uint8_t totalBlast = 0;

  // ---- kept inside hero/forced_walk.cpp
  // The count whose lines the walk last spoke, per episode: a frame that ends
  // without a turn comes back at the same count and stays silent.
  int scoldLinesSpoken = 0;
  int personaLinesSpoken = 0;

  // ---- from hero/held_states.h
  // The guard stance: 1..4 as the guard DISC raises it (4 held while the
  // guard lasts), 3 then 2 as the guard ends; 0 otherwise.
  uint8_t guardPose = 0;
  // 1..9 while a fixed or held hero strains against the hold (overlay 1).
  uint8_t heldFxFrame = 0;

  // ---- from hero/hero_act.h
  // Per-act state (the miss streak of ability 105 is gHeroState.attackStreak, saved).
  // the attack kind at the start of the act
  int32_t savedAttackKind = 0;
  // 0: ability 101 may strike once more
  int32_t secondStrikeSpent = 0;
  // 1 until the turn-behind test was made
  int32_t behindCheckPending = 0;
  // a turn-behind test reversed the facing
  int32_t turnedToBehind = 0;
  // ability 121's roll of this pass (1 = wild)
  int32_t wildSwing = 0;
  // the struck monster was teleported away
  int32_t noFollowUp = 0;
  // a diagonal blow refused by the corner rule
  uint8_t diagonalBlocked = 0;
  // the rush carried out the whole act
  int32_t rushDone = 0;
  // the struck monster's facing before it turned
  uint8_t struckFacing = 0;

  // ---- from hero/hero_commands.h
  // Which insult (0..3) the scold episode's first speech repeats; set where the
  // episode starts. It is not kept in the save slot, so an episode resumed from
  // a slot speaks insult 0.
  int32_t scoldVariant = 0;

  // ---- from hero/hero_state.h
  // Saved with the game in the game-state record (the save slot's head).
  uint8_t heroProtected = 0;
  int32_t deathCount = 0;
  int32_t killsTotal = 0;
  uint8_t heroX = 0;
  uint8_t heroY = 0;
  uint8_t heroHidden = 0;
  uint8_t heroRoom = 0;
  uint8_t heroFacing = 0;
  int16_t grudgeKind = 0;
  // 1 once a game over has queued the hotel-again hub scene in this save (a
  // new game clears it; a run does not).
  uint8_t gameOverFlag = 0;
  // Afterimages of erased time: entries of (facing, column, row).
  uint8_t timeEraseTrail[10][3] = {};
  // 1 while the game-over screen runs its own save (storage not collected).
  uint8_t gameOverSaving = 0;
  // 1 while the hero dashes; every event that should stop a dash clears it.
  int32_t heroDashing = 0;
  // The hero's cell before this frame's move.
  int32_t heroPrevX = 0;
  int32_t heroPrevY = 0;
  // 1 once the shop has greeted the hero in this frame (cleared every frame).
  int32_t shopWelcomed = 0;
  // Damage the hero took in this turn (cleared at the start of every play frame).
  int32_t heroDamageThisTurn = 0;
  // The hero's shot or action picture (400 to 416, 490, 698 and others).
  int32_t heroActionSprite = 0;
  // The walk slide after a step: 3 after the step, counted down to 0 by the
  // hero's step upkeep; the map layers lie 10 pixels per step off their place.
  int32_t stepScroll = 0;
  // 1 when this turn's action was not a step (the map layers do not slide).
  uint8_t heroStayed = 0;
  // The shot request of the ability action on the front cell (kind 698, no
  // flash beside the hero).
  uint8_t abilityShotRequest = 0;
  // The hero's room before his last move (gHeroState.heroRoom's previous value).
  uint8_t heroPrevRoom = 0;
  // Slot of the monster that traded places with the hero this turn, 0 none.
  int32_t swappedMonster = 0;
  // 1 when a monster chose a melee blow or an action against the hero this turn.
  uint8_t heroAttackedThisTurn = 0;
  // The monster the hero's act works on.
  int32_t targetMonster = 0;
  // 2 while the defence DISC performs the current attack (1 when it may).
  int32_t actingDisc = 0;
  // The hit effect on a cell of the view (gHeroState.hitFxAtCell 1): gHeroState.hitFxX and gHeroState.hitFxY
  // are the cell's column and row minus the hero's, plus 4.
  int32_t hitFxAtCell = 0;
  int32_t hitFxX = 0;
  int32_t hitFxY = 0;
  // The flying object's cell: a thrown item, a shot, a monster blown away.
  int32_t flightX = 0;
  int32_t flightY = 0;
  // The cell a thrown item crossed last before the cell where its flight ended.
  int32_t flightPrevX = 0;
  int32_t flightPrevY = 0;
  // The quartet member just struck (kinds 101..104, 0 none), its cell and the
  // coordinates round it (column - 1 and + 1, row - 1 and + 1, not clamped).
  int32_t quartetKind = 0;
  int32_t quartetX = 0;
  int32_t quartetY = 0;
  int32_t quartetLeft = 0;
  int32_t quartetRight = 0;
  int32_t quartetUp = 0;
  int32_t quartetDown = 0;
  // The guilt monster (kind 116) the hero traded places with this turn, for
  // the end-of-turn toll; 0 none.
  int32_t guiltMonster = 0;
  // The slot the end-of-turn passes are working on (the monster standing on a
  // hero-set trap while its handler runs).
  int32_t turnLoopMonster = 0;
  // The centre cell of the current blast or crush.
  int32_t blastX = 0;
  int32_t blastY = 0;

  // ---- from hero/melee.h
  int32_t streakKinds[kStreakKinds] = {};
  // 1 = the last hit roll was a dodge.
  uint8_t dodged = 0;
  // 1 = the blow missed; read and cleared by the front-cell action.
  int32_t blowMissed = 0;
  char struckName[kStruckNameBytes] = {};
  // The swing of this act plays no attack sound (a dive played it, or the attack
  // DISC broke).
  uint8_t swingSoundDone = 0;
  // A dive out of the wall hit (the wall is not dug) / took place (no swing).
  uint8_t skipDig = 0;
  uint8_t skipSwing = 0;
  // The struck monster's facing while it spins in a dodge.
  uint8_t dodgerFacing = 0;

  // ---- from hero/play_frame.h
  // 1 when the shoot button (not a menu) started the shot in progress.
  uint8_t shotFromButton = 0;
  // Test seam: when set, receives, in order, the name of each routine outside
  // this file (the item actions, the shot, the menus, the warps) that the
  // command step hands a frame or a command to.
  void (*playFrameTrace)(const char* step) = nullptr;

  // ---- from hero/shooting.h
  // Requests of a free shot, set by the caller and cleared by FireShot (the
  // ability shot's gHeroState.abilityShotRequest is in hero/hero_state.h):
  // the dish's spit shot (kind 699);
  uint8_t shootAfterUse = 0;
  // the steered bullet of the charge DISC (kind 490);
  uint8_t steeredShotRequest = 0;
  // 1 the cat plant's air bullet (kind 489), 2 the shot of a pressed item
  // (487); either becomes the bomb shot (488) while the worn ability DISC is
  // kind 112 or 394.
  uint8_t airShotRequest = 0;
  // Set by the bomb shot: the cat plant's next air bullet is a bomb shot too
  // (the cat plant clears it before a shot of its own).
  uint8_t bombShotFollowUp = 0;
  // The monsters a piercing shot (kind 411) has passed so far.
  int32_t shotPierceCount = 0;
  // Set by the thrown-item hit when the monster stops the shot (a piercing
  // shot then flies no further); cleared when the shot ends.
  uint8_t shotStopped = 0;
  // 1 when the kind-403 shot found someone to hit.
  uint8_t shotTargetFound = 0;

  // ---- from hero/turn_events.h
  // The track that played before the restaurant keeper's welcome locked its
  // own.
  int32_t trackBeforeShop = 0;

  // ---- from hero/turn_in_place.h
  // [0] is 1 once a monster was faced for the current press of the turn
  // button; [d] (1..9, never 5) once direction d was offered in this cycle.
  uint8_t turnModeOffered[10] = {};

  // ---- from hero/world_turn.h
  // Regeneration: tenths of a hit point carried to the next turn (0..9).
  int32_t regenRemainder = 0;
  // Hunger: the accumulator (fullness drops by 1 each time it reaches 20), the
  // progress of the last three hunger messages, and the stage being shown.
  uint8_t hungerTicks = 0;
  uint8_t starveStage = 0;
  uint8_t hungerStage = 0;
  // The hero stood still on an item / a trap this turn (the stairs' flag is
  // gFloorState.stayedOnStairs of floors/stairs.h): no second pick-up, no second firing.
  uint8_t stayedOnItem = 0;
  uint8_t stayedOnTrap = 0;
  // 0..19, one step per world turn.
  uint8_t turnCycle20 = 0;
  // One-turn signals: a fall through the floor, items that left the hero's
  // hands (the shop checks its goods), skip the trap underfoot once, and the
  // attack phase running.
  uint8_t fallPending = 0;
  uint8_t theftCheckPending = 0;
  uint8_t skipTrapOnce = 0;
  uint8_t inAttackPhase = 0;
  // The iron ball's turns (counted down while above 0).
  uint8_t ironBallTurns = 0;
  // Effect steps of the world turn: the walls opening round a wall-walking hero
  // (1..5; the opened cells are listed in gHeroState.workItem as coordinate pairs) and
  // the self-shot state's end (20 down to 1).
  int32_t wallOpenStep = 0;
  ItemRecord workItem = {};
  int32_t selfShotFxStep = 0;
  // Test seam: when set, receives, in order, the name of each of the world
  // turn's own steps and of each routine elsewhere in the game that it calls
  // (the monsters' turn, the traps, the hero's upkeep).
  void (*worldTurnTrace)(const char* step) = nullptr;
};
extern HeroState gHeroState;

// The ceilings of the hero's maximum HP and maximum spirit.
constexpr int32_t kHeroMaxHpCap = 999;
constexpr int32_t kHeroMaxSpiritCap = 99;

// The hero loses a step of speed: a haste is cancelled, else he is slowed.
void SlowHeroDown();
// The hero's bad states: spirit below its maximum, slowed, an easy target,
// attack down, no regeneration, confused, blind sensing, blind.
bool HeroHasBadStates();
// Cures them: spirit at its maximum, the seven states 0.
void CureHeroBadStates();

