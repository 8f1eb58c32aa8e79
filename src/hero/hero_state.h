// Scalar state of the hero and of where he is in the world.
#pragma once

#include <cstdint>

#include "floors/floors_state.h"

// Where the hero is: 0 the hub, 1 to 7 the dungeons, 99 the puzzle mode.
extern int32_t gArea;
// Floor number inside the dungeon (0 in the hub).
extern int32_t gFloor;

// Saved with the game in the game-state record (the save slot's head).
extern uint8_t gHeroProtected;
extern int32_t gHeroFullness;
extern int32_t gHeroSpirit;
extern int32_t gHeroMaxSpirit;
// The ceilings of the hero's maximum HP and maximum spirit.
constexpr int32_t kHeroMaxHpCap = 999;
constexpr int32_t kHeroMaxSpiritCap = 99;
extern int32_t gHeroMaxHp;
extern int32_t gHeroHp;
extern int32_t gHeroExp;
extern int32_t gHeroMaxFullness;
extern int32_t gHungerFaster;
extern int32_t gFadingCounter;
extern int32_t gHeroEasyTarget;
extern int32_t gHeroAccuracyUp;
extern int32_t gDeathCause;
extern int32_t gRunTurns;
extern int32_t gKillsThisRun;
extern int32_t gDeathCount;
extern int32_t gFloorTurns;
extern int32_t gHeldBy;
extern int32_t gHeldAtX;
extern int32_t gHeldAtY;
extern int32_t gHeroTimeStopTurns;
extern int32_t gHeroSeeInvisible;
extern int32_t gHeroTimeStop;
extern int32_t gHolderX;
extern int32_t gHolderY;
extern int32_t gMagnetCounter;
extern int32_t gHeroSeesTraps;
extern int32_t gHeroWideAwake;
extern int32_t gKillsTotal;
extern int32_t gSingledOutMonster;
extern int32_t gShotPowerUp;
extern int32_t gMoneyOnHit;
extern int32_t gSameTargetStreak;
extern int32_t gShotSatellite;
extern int32_t gAttackStreak;
extern int32_t gShrinkHpTaken;
extern int32_t gShrinkerSlot;
extern int32_t gPendingWarp;
extern int32_t gFootprintX;
extern int32_t gFootprintY;
extern int32_t gTimeStopEndValue;
extern int32_t gBulletStopper;
extern int32_t gExpBoost;
extern int32_t gHeroUndead;
extern int32_t gRunResetValueA;
extern int32_t gConfusedTurns;
extern int32_t gBlindRecoverTurns;
extern int32_t gHeroTimeStopMode;
extern int32_t gHeroDamageFlag;
extern int32_t gColdFireResist;
extern int32_t gForgetChoice;
extern int32_t gPendingEmergeTurns;
extern int32_t gPendingEmergeX;
extern int32_t gPendingEmergeY;
extern int32_t gPendingEmergeKind;
extern int32_t gHeroLeftRoom;
extern int32_t gHeroLeftRoomX;
extern int32_t gHeroLeftRoomY;
extern int32_t gRunResetValueB;
extern int32_t gRunResetValueC;
extern int32_t gHasCarriedMonster;
extern uint8_t gHeroLevel;
extern uint8_t gHeroDead;
extern uint8_t gHeroNoRegen;
extern uint8_t gFleshStuck1;
extern uint8_t gFleshStuck2;
extern uint8_t gFleshStuck3;
extern uint8_t gHeroAsleepTurns;
extern uint8_t gHeroConfused;
extern uint8_t gHeroX;
extern uint8_t gHeroY;
extern uint8_t gHeroSlowed;
extern uint8_t gSlowTurns;
extern uint8_t gHeroBlind;
extern uint8_t gHeroAttackUp;
extern uint8_t gHeroAttackDown;
extern uint8_t gHeroDodge;
extern uint8_t gHeroHidden;
extern uint8_t gHeroFrozenTurns;
extern uint8_t gHeroFlattenedTurns;
extern uint8_t gHeroRoom;
extern uint8_t gHeroFacing;
extern uint8_t gHeroHaste;
extern uint8_t gHasteTurns;
extern uint8_t gHeroBombTurns;
extern uint8_t gMagnetLevel;
extern uint8_t gHeroBlindSensing;
extern uint8_t gHeroChargedAttack;
extern uint8_t gScoldEpisodeTurns;
extern uint8_t gShotDamageDown;
extern uint8_t gAltPersonaCounter;
extern uint8_t gTimeStopTurns;
extern uint8_t gHeroEmpowered;
extern uint8_t gHeroNoHunger;
extern uint8_t gHeroShrunk;
extern uint8_t gLeftHalfDarkTurns;
extern uint8_t gHeroGuardTurns;
extern uint8_t gHeroDefenceUp;
extern uint8_t gHeroFixedInPlace;
extern uint8_t gHeroFixedHoldTurns;
extern uint8_t gHeroInvisible;
// The monsters' next moves are shown (the airflow and foresight DISCs) until
// the floor ends.
extern uint8_t gEnemyActionsShown;
extern uint8_t gHeroWallWalk;
// The hero's facing when he last entered a room (the forced walk picks its
// exit by it).
extern uint8_t gRoomEntryFacing;
extern uint8_t gInTower;
extern uint8_t gTowerX;
extern uint8_t gTowerY;
extern uint8_t gHeroBouncy;
extern uint8_t gSpawnCounter;
extern uint8_t gTimeStopper;
extern uint8_t gHeroParalysedTurns;
extern uint8_t gStatusInsight;
extern uint8_t gCriticalUp;
extern uint8_t gTurnUpkeepFlag;
extern int16_t gGrudgeKind;
// 1 once a game over has queued the hotel-again hub scene in this save (a
// new game clears it; a run does not).
extern uint8_t gGameOverFlag;
extern uint8_t gCarriedMonsterTurns;

// A monster riding on the hero, kept whole while it rides.
extern MonsterRecord gCarriedMonster;

// Afterimages of erased time: entries of (facing, column, row).
extern uint8_t gTimeEraseTrail[10][3];
// 1 while the game-over screen runs its own save (storage not collected).
extern uint8_t gGameOverSaving;

// 1 while the hero dashes; every event that should stop a dash clears it.
extern int32_t gHeroDashing;
// The hero's cell before this frame's move.
extern int32_t gHeroPrevX;
extern int32_t gHeroPrevY;
// 1 once the shop has greeted the hero in this frame (cleared every frame).
extern int32_t gShopWelcomed;
// Damage the hero took in this turn (cleared at the start of every play frame).
extern int32_t gHeroDamageThisTurn;

// The hero's shot or action picture (400 to 416, 490, 698 and others).
extern int32_t gHeroActionSprite;

// The walk slide after a step: 3 after the step, counted down to 0 by the
// hero's step upkeep; the map layers lie 10 pixels per step off their place.
extern int32_t gStepScroll;
// 1 when this turn's action was not a step (the map layers do not slide).
extern uint8_t gHeroStayed;

// The shot request of the ability action on the front cell (kind 698, no
// flash beside the hero).
extern uint8_t gAbilityShotRequest;

// The hero's room before his last move (gHeroRoom's previous value).
extern uint8_t gHeroPrevRoom;
// Slot of the monster that traded places with the hero this turn, 0 none.
extern int32_t gSwappedMonster;
// 1 when a monster chose a melee blow or an action against the hero this turn.
extern uint8_t gHeroAttackedThisTurn;
// The monster the hero's act works on.
extern int32_t gTargetMonster;

// 2 while the defence DISC performs the current attack (1 when it may).
extern int32_t gActingDisc;

// The hit effect on a cell of the view (gHitFxAtCell 1): gHitFxX and gHitFxY
// are the cell's column and row minus the hero's, plus 4.
extern int32_t gHitFxAtCell;
extern int32_t gHitFxX;
extern int32_t gHitFxY;
// The flying object's cell: a thrown item, a shot, a monster blown away.
extern int32_t gFlightX;
extern int32_t gFlightY;
// The cell a thrown item crossed last before the cell where its flight ended.
extern int32_t gFlightPrevX;
extern int32_t gFlightPrevY;
// The quartet member just struck (kinds 101..104, 0 none), its cell and the
// coordinates round it (column - 1 and + 1, row - 1 and + 1, not clamped).
extern int32_t gQuartetKind;
extern int32_t gQuartetX;
extern int32_t gQuartetY;
extern int32_t gQuartetLeft;
extern int32_t gQuartetRight;
extern int32_t gQuartetUp;
extern int32_t gQuartetDown;
// The guilt monster (kind 116) the hero traded places with this turn, for
// the end-of-turn toll; 0 none.
extern int32_t gGuiltMonster;

// The hero loses a step of speed: a haste is cancelled, else he is slowed.
void SlowHeroDown();
// The hero's bad states: spirit below its maximum, slowed, an easy target,
// attack down, no regeneration, confused, blind sensing, blind.
bool HeroHasBadStates();
// Cures them: spirit at its maximum, the seven states 0.
void CureHeroBadStates();

// The slot the end-of-turn passes are working on (the monster standing on a
// hero-set trap while its handler runs).
extern int32_t gTurnLoopMonster;
// The centre cell of the current blast or crush.
extern int32_t gBlastX;
extern int32_t gBlastY;
