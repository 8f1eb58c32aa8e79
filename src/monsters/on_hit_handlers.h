// The special touches of the monster kinds that have one, each acting on the
// monster in gFloorState.currentMonster: a touch either stands back (nothing changed,
// the blow follows) or acts and sets gMonsterState.attackConsumed (its effect takes the
// blow's place). The table of kOnHitHandlers (monsters/on_hit.h) names them.
#pragma once

// Touches on the hero's condition and the callers.
void OnHitPutHeroToSleep();      // 4
void OnHitSlowHero();            // 12
void OnHitFreezeHero();          // 15
void OnHitBombTankTalk();        // 17
void OnHitOfferTwoRoads();       // 18
void OnHitSummonCorpses();       // 20
void OnHitCutEyes();             // 27
void OnHitGrantWishSpawnDoll();  // 28
void OnHitRejuvenateHero();      // 38
void OnHitDrainFullness();       // 39
void OnHitAgeHero();             // 63
void OnHitFreezeHero2();         // 64
void OnHitCallReinforcement();   // 65
void OnHitDrainBloodFullness();  // 69
void OnHitConfuseHero();         // 77
void OnHitZeroGravity();         // 80
void OnHitGrabHero();            // 94
void OnHitEntangleHero();        // 119
void OnHitInvertHp();            // 127
void OnHitSlowHero2();           // 145
void OnHitSlowHero3();           // 150
void OnHitSlowHero4();           // 170
void OnHitShrinkHero();          // 179
void OnHitFixHeroToGround();     // 181
void OnHitFlattenHero();         // 206

// Touches that take, destroy, change, curse or weaken the hero's things.
void OnHitStealItem();             // 26
void OnHitTurnThingIntoBomb();     // 32
void OnHitCurseEquipment();        // 45, 158
void OnHitPullOutDisc();           // 59
void OnHitHeatWeaken();            // 78
void OnHitBurnItem();              // 87
void OnHitStealRelicAndEvolve();   // 110
void OnHitTurnItemIntoCreature();  // 131
void OnHitBombOrHelper();          // 137
void OnHitStealGold();             // 144
void OnHitDismantleItem();         // 157
void OnHitMeltItem();              // 162
void OnHitTransformItem();         // 189
void OnHitBoilAndPullDisc();       // 205

// Scripted and ranged touches.
void OnHitRangedBarrage();      // 126
void OnHitIronBall();           // 135
void OnHitWardenBarrage();      // 160
void OnHitTurnTowerIntoFrog();  // 132
void OnHitRockPaperScissors();  // 187
void OnHitWriteMemory();        // 192
void OnHitPullIntoMirror();     // 198
