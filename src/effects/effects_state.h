// Triggers of the action overlay that play code sets and the overlay drawers
// read: a caller sets the selector and a trigger (a frame counter), presents
// frames while stepping the trigger, then clears both.
#pragma once

#include <cstdint>

// 0 no overlay, 1 the effect rows, 2 the alternative drawer, 3 the
// single-cell fade drawer.
extern int32_t gOverlaySelector;
// 1 while a blow or a trap acting on the hero is shown (hit effect in front).
extern int32_t gHitFxFront;
// The curse mark shaking over the hero when a cursed DISC is put on or
// refuses to act: 1 or 2.
extern uint8_t gCursedShakePhase;
// Set with the hit effect on the hero when a cursed DISC refuses to act (no
// drawer reads it).
extern uint8_t gHitFxActive;
// The time-stop banner, 1..20.
extern int32_t gTimeStopFxStep;
// The magnet pull: a blade flying in from below (A), a pulled object (B) with
// its picture 1..5 and the side 0..2 it comes from, a car falling (C), the
// pincer closing (D).
extern uint8_t gMagnetFxStepA;
extern uint8_t gMagnetFxStepB;
extern uint8_t gMagnetFxPicture;
extern uint8_t gMagnetFxSide;
extern uint8_t gMagnetFxStepC;
extern uint8_t gMagnetFxStepD;
// The lifted hero drawn at gHeroLiftPx (the warp's lift-off and landing).
extern uint8_t gHeroRiseShown;
// The warning blots of a guarded floor, 1..40.
extern uint8_t gSplashFxStep;
// The reversed-stairs picture, 1..20.
extern uint8_t gStairsFxStep;

// Overlays of the fight (all 0 outside their animations).
// A guardian power blocked a monster's blow: 1..15 on the hero's cell.
extern int32_t gGuardFxStep;
// A carried creature reflected damage: 1..10 on the monster's cell.
extern uint8_t gReflectFxStep;
// The sun's beam onto the hero's column, 1..10 (pictures on 1..3).
extern int32_t gSunFxStep;
// The 64x64 aura strip beside the hero (gAuraFxKind its sheet row), 1..20.
extern int32_t gAuraFxStep;
extern int32_t gAuraFxKind;
// A figure sliding out of a monster toward a neighbour cell: the split copy
// (gSplitFxStep 1..8) or a monster appearing beside another
// (gSpawnSlideFxStep 1, of kind gSlideFxKind); the direction, speed, view
// cell and the drawer's offsets.
extern uint8_t gSplitFxStep;
extern uint8_t gSpawnSlideFxStep;
extern int32_t gSlideFxKind;
extern uint8_t gSlideFxDir;
extern int32_t gSlideFxSpeed;
extern int32_t gSlideFxCol;
extern int32_t gSlideFxRow;
extern int32_t gSlideFxOffsetX;
extern int32_t gSlideFxOffsetY;
// The hero landing after a knock-back, 1 for its two frames.
extern uint8_t gKnockHeroFxStep;
// The lesson after two misses in a row: 1..31 over the hero.
extern int32_t gAbilityActionFxStep;
// The cloud of a monster appearing or changing, 1..10, at the pixel point
// (gSparkFxX, gSparkFxY).
extern uint8_t gSparkFxStep;
extern int32_t gSparkFxX;
extern int32_t gSparkFxY;
// The warning picture on the hero's cell (the trap sense), 1 while shown.
extern int32_t gWorldTurnFxStep;

// Pictures of the traps (each 0 outside its scene). On the hero: the spirit
// trap, the hit from below (also the burning sound and the ambush on a
// monster, at the target cell), the pitfall and the flight over it, the
// bounce, the boulder (also the black painting's figure), the fixing anchor,
// the road roller (also the iron ball), the eyelids, the burnt food, the
// writing of the random command, the landmine, the hunger drain, the fishing
// line (gFishTrapSlot the fished bag slot; gFlyOffVariant 0 an item, 1 the
// hero), the weakening of a DISC, the bomb, the glass shards, the rose thorn.
extern uint8_t gLowerSpiritFxStep;
extern uint8_t gHoleFxStep;
extern uint8_t gPitfallFxStep;
extern uint8_t gPitfallDropFxStep;
extern uint8_t gBounceFxStep;
extern uint8_t gBoulderFxStep;
extern uint8_t gFixInPlaceFxStep;
extern uint8_t gRollerFxStep;
extern uint8_t gBlindFxStep;
extern uint8_t gBurnFoodFxStep;
extern uint8_t gBookEffectStep;
extern uint8_t gLandmineFxStep;
extern uint8_t gHungerFxStep;
extern uint8_t gFishTrapFxMode;
extern int32_t gFishTrapSlot;
extern int32_t gFlyOffVariant;
extern uint8_t gWeakenDiscFxStep;
extern int32_t gBombTrapFxStep;
extern uint8_t gGlassFxStep;
extern uint8_t gThornFxStep;
// On monsters: the flattening (and its wave), the sand figure, the fire hole,
// the mirror (on gTurnLoopMonster), the blast at (gBlastX, gBlastY), the
// barrier aimed at the pixel point (gBarrierFxX, gBarrierFxY).
extern int32_t gKnockBackFxShown;
extern uint8_t gKnockBackFxStep;
extern uint8_t gSandFigureFxStep;
extern uint8_t gFireHoleFxStep;
extern uint8_t gMirrorTrapFxStep;
extern uint8_t gShotBlastFxStep;
extern int32_t gBarrierFxStep;
extern int32_t gBarrierFxX;
extern int32_t gBarrierFxY;
// The cell the cell-centred pictures are drawn on.
extern int32_t gFxTargetX;
extern int32_t gFxTargetY;
// The explosion over the nine cells round (gBlastX, gBlastY), 1..20 (up to
// 30 in the time-rewind revival's blast).
extern uint8_t gBlastFrame;
// The fatal storm's cloud settling, 1..8 then held at 9 until the revival or
// the run reset clears it.
extern int32_t gStormCloudFxStep;
// The picture rising over the game-over screen after the endless-death DISC;
// the game-over screen clears it when it is left.
extern int32_t gGameOverFxRise;

// Pictures of the per-turn events and of the unique monsters' scenes.
// The floor's storm: 1 while its debris is drawn and moved.
extern uint8_t gStormFxOn;
// One piece of the storm's debris: its kind (0, 1 small, 2 large), where it
// is in pixels, its picture phase 0..3, and how far it moves each frame
// (dx to the left, dy down).
struct StormParticle {
  int32_t kind;
  int32_t x;
  int32_t y;
  int32_t phase;
  int32_t dx;
  int32_t dy;
};
static_assert(sizeof(StormParticle) == 24);
// The storm fills the whole table's first 100 records; the drawer reads those.
constexpr int kStormParticleRecords = 110;
constexpr int kStormParticlesShown = 100;
extern StormParticle gStormParticles[kStormParticleRecords];
// An impostor unmasking at the pixel point (gBossFxX, gBossFxY): 1..10 the
// first impostor's pictures, 21..30 the second's.
extern uint8_t gBossFormFxStep;
extern int32_t gBossFxX;
extern int32_t gBossFxY;
// The spark picture on the monster in gTargetMonster, 1..10.
extern uint8_t gPepperFxStep;
// Lines falling on the hero (the guilt), 1..25.
extern uint8_t gHitLinesFxStep;
// The dragging ghost's wound on the cell (gFxTargetX, gFxTargetY), 1..16.
extern int32_t gDragFxFrame;
// A monster that took something from the hero and the kind of what it took
// (the picture of the theft shows that item).
extern int32_t gThiefSlot;
extern int32_t gStolenItemKind;
// The five pictures played on a monster's cell (gFxTargetX, gFxTargetY) by
// PlayMonsterEffectA..E: A 1..20, B to D 1..9, E 1..7.
extern uint8_t gMonsterFxStepA;
extern uint8_t gMonsterFxStepB;
extern uint8_t gMonsterFxStepC;
extern uint8_t gMonsterFxStepD;
extern uint8_t gMonsterFxStepE;

// The effect point (pixels): where the effect rows start their drawing
// position each frame. Under selector 3 the single fading cell: its sheet
// (a gImages slot), its step 1..7 (the alpha), the top-left of the cell in
// the sheet (gFxPointX, gFxPointY) and the pixel point it is drawn at
// (gFxCellX, gFxCellY). The effect rows read gFxCellSheet and gFxCellStep as
// triggers of their own.
extern int32_t gFxPointX;
extern int32_t gFxPointY;
extern int32_t gFxCellSheet;
extern int32_t gFxCellStep;
extern int32_t gFxCellX;
extern int32_t gFxCellY;
// The monster slot of the attacker some pictures are drawn round.
extern int32_t gFxMonsterSlot;

// Pictures of the alternative drawer (selector 2) and their parameters; the
// effect rows read most of the same triggers with pictures of their own.
// The iron ball, 100 x keypad direction + step.
extern int32_t gIronBallFxStep;
// A shrinking monster (gCurrentMonster): its picture by value; on the hero
// under selector 1.
extern int32_t gShrinkFxShown;
// Riding on a monster of kind gRideFxKind: the glow, then the monster sinking.
extern uint8_t gRideFxStep;
extern int32_t gRideFxKind;
// The lullaby's glow.
extern uint8_t gLullabyFxStep;
// A page: under selector 2 gPageFxX holds a size and gPageFxY a kind 0..2;
// under selector 1 they are the pixel point of the page.
extern uint8_t gPageFxStep;
extern int32_t gPageFxX;
extern int32_t gPageFxY;
// The synthesis glow, 1..60.
extern uint8_t gSynthesisFxStep;
// A signboard read in a story scene (1, then 2).
extern uint8_t gSignboardFxStep;
// A face picture of a story scene, 1..4.
extern uint8_t gFaceChartFxStep;
// The resolve and whisper glows.
extern uint8_t gResolveFxStep;
extern int32_t gWhisperFxStep;
// The ageing attack: under selector 2 the ring of four figures that flies
// out of the attacker (gFxMonsterSlot) and in onto the hero; the drawer
// keeps their points.
extern uint8_t gAgingFxStep;
constexpr int kAgingRingPoints = 4;
extern int32_t gAgingRingX[kAgingRingPoints];
extern int32_t gAgingRingY[kAgingRingPoints];

// Item overlays: the 80x80 aura round the hero, 1..10 (two DISCs resonate,
// an item is cursed); a container breaking on the target cell, 1..7, with its
// kind (the icon); an item smashed, 1 and 2 alternating, with its kind and the
// low byte of its star mark; the light column of a lifted curse, 1..14.
extern uint8_t gGazeFxStep;
extern int32_t gLandingFxStep;
extern int32_t gLandingItemKind;
extern uint8_t gSmashFxStep;
extern int32_t gSmashItemKind;
extern int32_t gCatchStar;
extern uint8_t gUncurseFxStep;
