// The activation handlers of the DISC kinds and their four tables. A handler
// of kinds 100..399 takes the DISC's star value; the charge DISCs 400..417
// take nothing. Each keeps the contract of discs/disc_contract.h.
#pragma once

#include <array>
#include <cstdint>

using DiscHandler = void (*)(int32_t star);

// Kinds 132, 307 and 322 hold DoNothing (floors/trap_effects.h, shared with
// the trap table): no use is paid, no turn taken.

// Attack DISCs 100..142.
void ActivateDiscShotGuard(int32_t star);         // 100 bullets always stopped
void ActivateDiscSwordDouble(int32_t star);       // 101 sword-knight doubles
void ActivateDiscTimeErase(int32_t star);         // 102 time erased, a figure left
void ActivateDiscFreezeWeight(int32_t star);      // 103 the monster in front pinned
void ActivateDiscSpaceScrape(int32_t star);       // 104 the first thing in line pulled in
void ActivateDiscLightUp(int32_t star);           // 105 the floor lit
void ActivateDiscSynthesis(int32_t star);         // 106 opens the synthesis
void ActivateDiscLullaby(int32_t star);           // 107 monsters fall asleep
void ActivateDiscShowResolve(int32_t star);       // 108 the hero's resolve
void ActivateDiscFireBlast(int32_t star);         // 109 flames in the room
void ActivateDiscPlain110(int32_t star);          // 110 nothing besides the use
void ActivateDiscTimeStopA(int32_t star);         // 111 time stops for the hero
void ActivateDiscHomingBomb(int32_t star);        // 112 a homing bomb in front
void ActivateDiscBite(int32_t star);              // 113 the monster in front sent away
void ActivateDiscCounterMove(int32_t star);       // 114 the monster in front frozen and killed
void ActivateDiscNewLife(int32_t star);           // 115 new creatures
void ActivateDiscSpiritPhoto(int32_t star);       // 116 the floor map revealed
void ActivateDiscDrainEnergy(int32_t star);       // 117 energy drained round the hero
void ActivateDiscHideInFloor(int32_t star);       // 118 hidden traps round the hero
void ActivateDiscRubberBody(int32_t star);        // 119 rubber body
void ActivateDiscStringHeal(int32_t star);        // 120 HP fully restored
void ActivateDiscVirus(int32_t star);             // 121
void ActivateDiscMeasureStep(int32_t star);       // 122
void ActivateDiscPlayerBall(int32_t star);        // 123
void ActivateDiscSendItem(int32_t star);          // 124
void ActivateDiscBottleCharge(int32_t star);      // 125
void ActivateDiscGravityFlip(int32_t star);       // 126
void ActivateDiscMagnetField(int32_t star);       // 127
void ActivateDiscSprayHeal(int32_t star);         // 128
void ActivateDiscApology(int32_t star);           // 129
void ActivateDiscSpinAttack(int32_t star);        // 130
void ActivateDiscEffect131(int32_t star);         // 131
void ActivateDiscDinosaurs(int32_t star);         // 133
void ActivateDiscScreenEffect134(int32_t star);   // 134
void ActivateDiscRopeMove(int32_t star);          // 135
void ActivateDiscIdentifyAll(int32_t star);       // 136
void ActivateDiscRideOnBack(int32_t star);        // 137
void ActivateDiscSharpGaze(int32_t star);         // 138
void ActivateDiscShrinkEnemies(int32_t star);     // 139
void ActivateDiscPlain140(int32_t star);          // 140
void ActivateDiscPlain141(int32_t star);          // 141
void ActivateDiscStealFriction(int32_t star);     // 142

// Defence DISCs 200..208.
void ActivateDiscBuildTower(int32_t star);        // 200
void ActivateDiscHeatColdGuard(int32_t star);     // 201
void ActivateDiscDeepFreeze(int32_t star);        // 202
void ActivateDiscSandBlind(int32_t star);         // 203
void ActivateDiscDetonateBomb(int32_t star);      // 204
void ActivateDiscFixInPlace(int32_t star);        // 205
void ActivateDiscMeltGround(int32_t star);        // 206
void ActivateDiscAgingGas(int32_t star);          // 207
void ActivateDiscGuardStance(int32_t star);       // 208

// Ability DISCs 300..322.
void ActivateDiscHealingFood(int32_t star);       // 300
void ActivateDiscFetchItems(int32_t star);        // 301
void ActivateDiscDragAlong(int32_t star);         // 302
void ActivateDiscEvadeUp(int32_t star);           // 303
void ActivateDiscRainWeather(int32_t star);       // 304
void ActivateDiscLuckyMakeup(int32_t star);       // 305
void ActivateDiscReadAirflow(int32_t star);       // 306
void ActivateDiscPlaceDoll(int32_t star);         // 308
void ActivateDiscHideMachine(int32_t star);       // 309
void ActivateDiscGatherEnemies(int32_t star);     // 310
void ActivateDiscWhisperer(int32_t star);         // 311
void ActivateDiscPlaneShot(int32_t star);         // 312
void ActivateDiscDrainNutrients(int32_t star);    // 313
void ActivateDiscCatPlant(int32_t star);          // 314
void ActivateDiscForesight(int32_t star);         // 315
void ActivateDiscBerserkCrowd(int32_t star);      // 316
void ActivateDiscSticker(int32_t star);           // 317
void ActivateDiscBoilBlood(int32_t star);         // 318
void ActivateDiscErase(int32_t star);             // 319
void ActivateDiscIronSandCloak(int32_t star);     // 320
void ActivateDiscGhostRoom(int32_t star);         // 321

// Special DISCs 393..399.
void ActivateDiscReadBook(int32_t star);          // 393
void ActivateDiscHomingBomb2(int32_t star);       // 394
void ActivateDiscTimeLoopBomb(int32_t star);      // 395
void ActivateDiscHaste(int32_t star);             // 396
void ActivateDiscSpectrumSwarm(int32_t star);     // 397
void ActivateDiscTimeStopB(int32_t star);         // 398
void ActivateDiscCancelEndlessDeath(int32_t star);  // 399

// Charge DISCs 400..417 (the quick heal of 401 is in discs/quick_heal.h).
void ActivateDiscBarrier();                       // 400
void ActivateChargeGun();                         // 402
void ActivateChargeEatItem();                     // 403
void ActivateChargeIceTrap();                     // 404
void ActivateChargeLetterTrapA();                 // 405
void ActivateChargeLetterTrapB();                 // 406
void ActivateChargeBarrierWide();                 // 407
void ActivateChargeMirrorTrap();                  // 408
void ActivateChargeHideTiny();                    // 409
void ActivateChargeFootprints();                  // 410
void ActivateChargeShortTeleport();               // 411
void ActivateChargeOpenBook();                    // 412
void ActivateChargeColdSnipe();                   // 413
void ActivateChargeDigHole();                     // 414
void ActivateChargeFangs();                       // 415
void ActivateChargeNailShot();                    // 416
void ActivateChargeRememberSmell();               // 417

// The tables: entry kind - 100, kind - 200, kind - 300, kind - 393. The
// charge DISCs' entries run their handler without the star.
extern const std::array<DiscHandler, 43> kDiscActivateAttack;
extern const std::array<DiscHandler, 9> kDiscActivateDefence;
extern const std::array<DiscHandler, 23> kDiscActivateAbility;
extern const std::array<DiscHandler, 25> kDiscActivateSpecial;

// The handler of a kind, nullptr for a kind no table holds (143..199,
// 209..299, 323..392, beyond 417, and below 100).
DiscHandler DiscHandlerOf(int kind);
