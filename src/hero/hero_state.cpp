#include "hero/hero_state.h"

#include "hero/explosions.h"
#include "hero/shooting.h"

int32_t gArea = 0;
int32_t gFloor = 0;

uint8_t gHeroProtected = 0;
int32_t gHeroFullness = 0;
int32_t gHeroSpirit = 0;
int32_t gHeroMaxSpirit = 0;
int32_t gHeroMaxHp = 0;
int32_t gHeroHp = 0;
int32_t gHeroExp = 0;
int32_t gHeroMaxFullness = 0;
int32_t gHungerFaster = 0;
int32_t gFadingCounter = 0;
int32_t gHeroEasyTarget = 0;
int32_t gHeroAccuracyUp = 0;
int32_t gDeathCause = 0;
int32_t gRunTurns = 0;
int32_t gKillsThisRun = 0;
int32_t gDeathCount = 0;
int32_t gFloorTurns = 0;
int32_t gHeldBy = 0;
int32_t gHeldAtX = 0;
int32_t gHeldAtY = 0;
int32_t gHeroTimeStopTurns = 0;
int32_t gHeroSeeInvisible = 0;
int32_t gHeroTimeStop = 0;
int32_t gHolderX = 0;
int32_t gHolderY = 0;
int32_t gMagnetCounter = 0;
int32_t gHeroSeesTraps = 0;
int32_t gHeroWideAwake = 0;
int32_t gKillsTotal = 0;
int32_t gSingledOutMonster = 0;
int32_t gShotPowerUp = 0;
int32_t gMoneyOnHit = 0;
int32_t gSameTargetStreak = 0;
int32_t gShotSatellite = 0;
int32_t gAttackStreak = 0;
int32_t gShrinkHpTaken = 0;
int32_t gShrinkerSlot = 0;
int32_t gPendingWarp = 0;
int32_t gFootprintX = 0;
int32_t gFootprintY = 0;
int32_t gTimeStopEndValue = 0;
int32_t gBulletStopper = 0;
int32_t gExpBoost = 0;
int32_t gHeroUndead = 0;
int32_t gRunResetValueA = 0;
int32_t gConfusedTurns = 0;
int32_t gBlindRecoverTurns = 0;
int32_t gHeroTimeStopMode = 0;
int32_t gHeroDamageFlag = 0;
int32_t gColdFireResist = 0;
int32_t gForgetChoice = 0;
int32_t gPendingEmergeTurns = 0;
int32_t gPendingEmergeX = 0;
int32_t gPendingEmergeY = 0;
int32_t gPendingEmergeKind = 0;
int32_t gHeroLeftRoom = 0;
int32_t gHeroLeftRoomX = 0;
int32_t gHeroLeftRoomY = 0;
int32_t gRunResetValueB = 0;
int32_t gRunResetValueC = 0;
int32_t gHasCarriedMonster = 0;
uint8_t gHeroLevel = 0;
uint8_t gHeroDead = 0;
uint8_t gHeroNoRegen = 0;
uint8_t gFleshStuck1 = 0;
uint8_t gFleshStuck2 = 0;
uint8_t gFleshStuck3 = 0;
uint8_t gHeroAsleepTurns = 0;
uint8_t gHeroConfused = 0;
uint8_t gHeroX = 0;
uint8_t gHeroY = 0;
uint8_t gHeroSlowed = 0;
uint8_t gSlowTurns = 0;
uint8_t gHeroBlind = 0;
uint8_t gHeroAttackUp = 0;
uint8_t gHeroAttackDown = 0;
uint8_t gHeroDodge = 0;
uint8_t gHeroHidden = 0;
uint8_t gHeroFrozenTurns = 0;
uint8_t gHeroFlattenedTurns = 0;
uint8_t gHeroRoom = 0;
uint8_t gHeroFacing = 0;
uint8_t gHeroHaste = 0;
uint8_t gHasteTurns = 0;
uint8_t gHeroBombTurns = 0;
uint8_t gMagnetLevel = 0;
uint8_t gHeroBlindSensing = 0;
uint8_t gHeroChargedAttack = 0;
uint8_t gScoldEpisodeTurns = 0;
uint8_t gShotDamageDown = 0;
uint8_t gAltPersonaCounter = 0;
uint8_t gTimeStopTurns = 0;
uint8_t gHeroEmpowered = 0;
uint8_t gHeroNoHunger = 0;
uint8_t gHeroShrunk = 0;
uint8_t gLeftHalfDarkTurns = 0;
uint8_t gHeroGuardTurns = 0;
uint8_t gHeroDefenceUp = 0;
uint8_t gHeroFixedInPlace = 0;
uint8_t gHeroFixedHoldTurns = 0;
uint8_t gHeroInvisible = 0;
uint8_t gEnemyActionsShown = 0;
uint8_t gHeroWallWalk = 0;
uint8_t gRoomEntryFacing = 0;
uint8_t gInTower = 0;
uint8_t gTowerX = 0;
uint8_t gTowerY = 0;
uint8_t gHeroBouncy = 0;
uint8_t gSpawnCounter = 0;
uint8_t gTimeStopper = 0;
uint8_t gHeroParalysedTurns = 0;
uint8_t gStatusInsight = 0;
uint8_t gCriticalUp = 0;
uint8_t gTurnUpkeepFlag = 0;
int16_t gGrudgeKind = 0;
uint8_t gGameOverFlag = 0;
uint8_t gTotalBlast = 0;
uint8_t gCarriedMonsterTurns = 0;

MonsterRecord gCarriedMonster = {};

uint8_t gTimeEraseTrail[10][3] = {};
uint8_t gGameOverSaving = 0;

int32_t gHeroDashing = 0;
int32_t gHeroPrevX = 0;
int32_t gHeroPrevY = 0;
int32_t gShopWelcomed = 0;
int32_t gHeroDamageThisTurn = 0;

int32_t gHeroActionSprite = 0;

int32_t gStepScroll = 0;
uint8_t gHeroStayed = 0;

uint8_t gAbilityShotRequest = 0;

uint8_t gHeroPrevRoom = 0;
int32_t gSwappedMonster = 0;
uint8_t gHeroAttackedThisTurn = 0;
int32_t gTargetMonster = 0;

int32_t gActingDisc = 0;

int32_t gHitFxAtCell = 0;
int32_t gHitFxX = 0;
int32_t gHitFxY = 0;
int32_t gFlightX = 0;
int32_t gFlightY = 0;
int32_t gFlightPrevX = 0;
int32_t gFlightPrevY = 0;

int32_t gQuartetKind = 0;
int32_t gQuartetX = 0;
int32_t gQuartetY = 0;
int32_t gQuartetLeft = 0;
int32_t gQuartetRight = 0;
int32_t gQuartetUp = 0;
int32_t gQuartetDown = 0;
int32_t gGuiltMonster = 0;

int32_t gTurnLoopMonster = 0;
int32_t gBlastX = 0;
int32_t gBlastY = 0;

uint8_t gShootAfterUse = 0;

void SlowHeroDown() {
  if (gHeroHaste != 0) {
    gHeroHaste = 0;
    gHasteTurns = 0;
  } else {
    gHeroSlowed = 1;
    gSlowTurns = 0;
  }
}

bool HeroHasBadStates() {
  return gHeroSpirit != gHeroMaxSpirit || gHeroSlowed != 0 || gHeroEasyTarget != 0 || gHeroAttackDown != 0 ||
         gHeroNoRegen != 0 || gHeroConfused != 0 || gHeroBlindSensing != 0 || gHeroBlind != 0;
}

void CureHeroBadStates() {
  gHeroSpirit = gHeroMaxSpirit;
  gHeroSlowed = 0;
  gHeroEasyTarget = 0;
  gHeroAttackDown = 0;
  gHeroNoRegen = 0;
  gHeroConfused = 0;
  gHeroBlindSensing = 0;
  gHeroBlind = 0;
}
