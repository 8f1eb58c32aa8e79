// Triggers and parameters of effect rows 1..59 that no other part of the game
// declares: the actions set them (the parameters first, then the selector and
// the trigger) and the rows draw them. Widths are the rows' own: 8-bit
// unsigned or 32-bit signed.
#pragma once

#include <cstdint>

// Row 3: the mark of a monster ability at the pixel point (gFxMarkX,
// gFxMarkY), cells of row 0..2 (gFxMarkVariant); its trigger is gFxCellStep.
extern int32_t gFxMarkX;
extern int32_t gFxMarkY;
extern int32_t gFxMarkVariant;
// Row 4: burning flashes on the hero.
extern int32_t gHeatFxStep;
// Rows 5..7 at the drawing position: the warp mark, the ability mark (its
// kind 1 or 2), the sleep mark.
extern int32_t gWarpFxStep;
extern int32_t gAbilityMarkFxStep;
extern int32_t gAbilityMarkFxKind;
extern int32_t gSleepFxStep;
// Row 11: the opening scene's picture at a pixel point.
extern int32_t gOpeningFxStep;
extern int32_t gOpeningFxX;
extern int32_t gOpeningFxY;
// Row 12: the launch of a monster's shot (the shooter's slot).
extern int32_t gMonsterShotFxStep;
extern int32_t gMonsterShotFxSlot;
// Row 13: a tower turned into frogs at a pixel point.
extern int32_t gFrogFxStep;
extern int32_t gFrogFxX;
extern int32_t gFrogFxY;

// Row 19: the mark of a monster's turn.
extern uint8_t gTurnMarkFxStep;
// Row 20: the facing arrow while the hero turns, with the faced monster's HP
// (its slot) under the ability of DISC kind 316.
extern uint8_t gFacingArrowShown;
extern int32_t gHpReadoutSlot;
// Row 21: the capture bottle where a thrown item hit (pixels).
extern uint8_t gThrownHitFxShown;
extern int32_t gThrownHitFxX;
extern int32_t gThrownHitFxY;
// Row 22: the fuse mark on a bomb about to go off (a floor cell).
extern uint8_t gFuseFxShown;
extern int8_t gFuseFxCol;
extern int8_t gFuseFxRow;
// Row 23: a thief (gThiefSlot) holding the stolen item (gStolenItemKind),
// then flying off; row 24: the same at the cell (gFxCellX, gFxCellY), rising
// when gPickUpFxRise is 1.
extern uint8_t gStealFxStep;
extern uint8_t gPickUpFxStep;
extern uint8_t gPickUpFxRise;
// Row 25: a monster (its slot) warping out.
extern uint8_t gMonsterWarpFxStep;
extern int32_t gWarpMonsterSlot;
// Rows 27, 28: the return to the hub and the fall back into it.
extern uint8_t gReturnHubFxStep;
extern uint8_t gHubFallFxStep;
// Rows 30, 31: something swallowed by the dark space at the screen cell, or
// the pixel point, in (gHitFxX, gHitFxY).
extern uint8_t gVanishFxStep;
extern uint8_t gMonsterVanishFxStep;
// Rows 32, 33: the hero frozen (by the monster gTargetMonster when
// gFreezeFxFromMonster is 1, its breath on the cell (gFreezeFxCol,
// gFreezeFxRow)); a monster's cell frozen.
extern uint8_t gFreezeFxStep;
extern uint8_t gMonsterFreezeFxStep;
extern int32_t gFreezeFxCol;
extern int32_t gFreezeFxRow;
extern uint8_t gFreezeFxFromMonster;
// Rows 37..41: the drip on the hero, the fire bind, the vines, the hair
// grab, a monster's blow on the hero.
extern uint8_t gDripFxStep;
extern uint8_t gHeatShakeFxStep;
extern uint8_t gEntangleFxStep;
extern uint8_t gDrainFxStep;
extern uint8_t gMeleeHitFxStep;
// Row 42: the doll of kind 49 changing on the monster gTurnLoopMonster.
extern int32_t gMonsterChangeFxStep;
// Row 43: a monster knocked back by a thrown item comes down on the flight
// cell; the row copies the kind of the monster in slot gCatchRecord (the
// catch of effect rows 60..106) into gKnockedKind.
extern uint8_t gKnockFlightFxShown;
extern int32_t gKnockedKind;
// Row 46: the opening scene's glow.
extern uint8_t gOpeningGlowFxStep;
// Rows 48, 49: the ageing gas round the hero, the gravity band.
extern uint8_t gAgingGasFxStep;
extern uint8_t gGravityFxStep;
// Rows 51..54: the fear marks round a pixel point; each trigger steps itself.
extern uint8_t gFearFxStepA;
extern uint8_t gFearFxStepB;
extern uint8_t gFearFxStepC;
extern uint8_t gFearFxStepD;
extern int32_t gFearFxX;
extern int32_t gFearFxY;
// Row 59: the transformation mask on the hero (1: the other mask).
extern uint8_t gMaskFxStep;
extern uint8_t gMaskFxAlt;
