// Triggers of the action overlay that play code sets and the overlay drawers
// read: a caller sets the selector and a trigger (a frame counter), presents
// frames while stepping the trigger, then clears both.
#pragma once

#include <cstdint>

// Rows 137, 138: a picture rising from the caster's cell (gEffectState.pullFxCol,
// gEffectState.pullFxRow), then falling on each listed cell: records 1..gEffectState.pullCount of
// gEffectState.pullCells (record 0 stays empty).
struct PullCell {
  int32_t unused;
  int32_t col;
  int32_t row;
};
constexpr int kPullCells = 30;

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

constexpr int kAgingRingPoints = 4;

// The record of the effect pictures: triggers, selectors and their row parameters. Each member
// starts from its default; docs/state_records.md gives the naming rule and the resets.
struct EffectState {
  // ---- from effects/action_overlays.h
  // The plane's pass over the screen (its mode, the keypad direction of travel
  // or 10, 11, 20) and its phase 0..9, which DrawScene steps while the mode is set.
  uint8_t planeShotFxMode = 0;
  uint8_t planeFxPhase = 0;

  // ---- from effects/effect_rows_first.h
  // Row 3: the mark of a monster ability at the pixel point (gEffectState.fxMarkX,
  // gEffectState.fxMarkY), cells of row 0..2 (gEffectState.fxMarkVariant); its trigger is gEffectState.fxCellStep.
  int32_t fxMarkX = 0;
  int32_t fxMarkY = 0;
  int32_t fxMarkVariant = 0;
  // Row 4: burning flashes on the hero.
  int32_t heatFxStep = 0;
  // Rows 5..7 at the drawing position: the warp mark, the ability mark (its
  // kind 1 or 2), the sleep mark.
  int32_t warpFxStep = 0;
  int32_t abilityMarkFxStep = 0;
  int32_t abilityMarkFxKind = 0;
  int32_t sleepFxStep = 0;
  // Row 11: the opening scene's picture at a pixel point.
  int32_t openingFxStep = 0;
  int32_t openingFxX = 0;
  int32_t openingFxY = 0;
  // Row 12: the launch of a monster's shot (the shooter's slot).
  int32_t monsterShotFxStep = 0;
  int32_t monsterShotFxSlot = 0;
  // Row 13: a tower turned into frogs at a pixel point.
  int32_t frogFxStep = 0;
  int32_t frogFxX = 0;
  int32_t frogFxY = 0;
  // Row 19: the mark of a monster's turn.
  uint8_t turnMarkFxStep = 0;
  // Row 20: the facing arrow while the hero turns, with the faced monster's HP
  // (its slot) under the ability of DISC kind 316.
  uint8_t facingArrowShown = 0;
  int32_t hpReadoutSlot = 0;
  // Row 21: the capture bottle where a thrown item hit (pixels).
  uint8_t thrownHitFxShown = 0;
  int32_t thrownHitFxX = 0;
  int32_t thrownHitFxY = 0;
  // Row 22: the fuse mark on a bomb about to go off (a floor cell).
  uint8_t fuseFxShown = 0;
  int8_t fuseFxCol = 0;
  int8_t fuseFxRow = 0;
  // Row 23: a thief (gEffectState.thiefSlot) holding the stolen item (gEffectState.stolenItemKind),
  // then flying off; row 24: the same at the cell (gEffectState.fxCellX, gEffectState.fxCellY), rising
  // when gEffectState.pickUpFxRise is 1.
  uint8_t stealFxStep = 0;
  uint8_t pickUpFxStep = 0;
  uint8_t pickUpFxRise = 0;
  // Row 25: a monster (its slot) warping out.
  uint8_t monsterWarpFxStep = 0;
  int32_t warpMonsterSlot = 0;
  // Rows 27, 28: the return to the hub and the fall back into it.
  uint8_t returnHubFxStep = 0;
  uint8_t hubFallFxStep = 0;
  // Rows 30, 31: something swallowed by the dark space at the screen cell, or
  // the pixel point, in (gHeroState.hitFxX, gHeroState.hitFxY).
  uint8_t vanishFxStep = 0;
  uint8_t monsterVanishFxStep = 0;
  // Rows 32, 33: the hero frozen (by the monster gHeroState.targetMonster when
  // gEffectState.freezeFxFromMonster is 1, its breath on the cell (gEffectState.freezeFxCol,
  // gEffectState.freezeFxRow)); a monster's cell frozen.
  uint8_t freezeFxStep = 0;
  uint8_t monsterFreezeFxStep = 0;
  int32_t freezeFxCol = 0;
  int32_t freezeFxRow = 0;
  uint8_t freezeFxFromMonster = 0;
  // Rows 37..41: the drip on the hero, the fire bind, the vines, the hair
  // grab, a monster's blow on the hero.
  uint8_t dripFxStep = 0;
  uint8_t heatShakeFxStep = 0;
  uint8_t entangleFxStep = 0;
  uint8_t drainFxStep = 0;
  uint8_t meleeHitFxStep = 0;
  // Row 42: the doll of kind 49 changing on the monster gHeroState.turnLoopMonster.
  int32_t monsterChangeFxStep = 0;
  // Row 43: a monster knocked back by a thrown item comes down on the flight
  // cell; the row copies the kind of the monster in slot gEffectState.catchRecord (the
  // catch of effect rows 60..106) into gEffectState.knockedKind.
  uint8_t knockFlightFxShown = 0;
  int32_t knockedKind = 0;
  // Row 46: the opening scene's glow.
  uint8_t openingGlowFxStep = 0;
  // Rows 48, 49: the ageing gas round the hero, the gravity band.
  uint8_t agingGasFxStep = 0;
  uint8_t gravityFxStep = 0;
  // Rows 51..54: the fear marks round a pixel point; each trigger steps itself.
  uint8_t fearFxStepA = 0;
  uint8_t fearFxStepB = 0;
  uint8_t fearFxStepC = 0;
  uint8_t fearFxStepD = 0;
  int32_t fearFxX = 0;
  int32_t fearFxY = 0;
  // Row 59: the transformation mask on the hero (1: the other mask).
  uint8_t maskFxStep = 0;
  uint8_t maskFxAlt = 0;

  // ---- from effects/effect_rows_last.h
  // Row 113: the rope that pulls the hero away (and, from its fourth value,
  // the hero hanging on it at gRenderState.heroLiftPx).
  uint8_t flyOffStep = 0;
  // Row 119: 1 while the hero snipes: the eyelid sweep is also drawn turned by
  // a quarter turn.
  uint8_t snipePose = 0;
  // Rows 127..131: the fire blast of the DISC, its four pictures (the last
  // falls on the cell (gFloorState.placeX, gFloorState.placeY)).
  uint8_t fireBlastFxStep = 0;
  uint8_t fireBlastFxStepB = 0;
  uint8_t fireBlastFxStepC = 0;
  uint8_t fireBlastFxStepD = 0;
  // Row 132: smoke of a summoning on the target cell.
  uint8_t summonFxStep = 0;
  // Row 136: a heal at the pixel point (gEffectState.healFxX, gEffectState.healFxY).
  uint8_t healFxStep = 0;
  int32_t healFxX = 0;
  int32_t healFxY = 0;
  uint8_t pullFxStep = 0;
  uint8_t pullFxShown = 0;
  int32_t pullFxCol = 0;
  int32_t pullFxRow = 0;
  uint8_t pullCount = 0;
  PullCell pullCells[kPullCells] = {};
  // Row 139: the eating DISC fed a food (its kind).
  uint8_t eatFxStep = 0;
  int32_t eatFxFoodKind = 0;
  // Row 143: the sand blinding ride.
  uint8_t sandBlindFxStep = 0;
  // Row 146: the stomach growing.
  uint8_t stomachFxStep = 0;
  // Row 149: the mirror on the monster gHeroState.targetMonster.
  int32_t mirrorFxStep = 0;
  // Row 151: the wish granter (kind 28) beside the hero.
  uint8_t wishFxStep = 0;
  // Row 154: smoke at three pixel points (gEffectState.sparkFxX, gEffectState.sparkFxY) and the two
  // below.
  uint8_t bookReadFxStep = 0;
  int32_t summonFxX2 = 0;
  int32_t summonFxY2 = 0;
  int32_t summonFxX3 = 0;
  int32_t summonFxY3 = 0;
  // Row 155: the arrow over the hero (drawn up to 7; the actions run it to 30).
  uint8_t arrowFxStep = 0;
  // Row 159: the endless death cancelled.
  uint8_t cancelDeathFxStep = 0;

  // ---- from effects/effect_rows_middle.h
  // Rows 60..62, the ice: the frozen shot or item jittering on the monster
  // gEffectState.fxMonsterSlot (an item, of kind gEffectState.iceFxItemKind, while gItemState.flightLanding is
  // set; else the shot's picture by gHeroState.heroActionSprite), the ice shattering
  // (1..20) and a block of ice falling at the y in pixels gEffectState.iceFallFxY. Each
  // ends the effect rows for the frame.
  uint8_t iceFxStep = 0;
  uint8_t iceShatterFxStep = 0;
  int32_t iceFallFxY = 0;
  int32_t iceFxItemKind = 0;
  // Rows 63..68, a monster's bullets: the hit at the pixel point
  // (gEffectState.shotFxX, gEffectState.shotFxY) by gEffectState.shotFxKind 0..2, and the bullet rising from the
  // cell (gEffectState.shotFxCol, gEffectState.shotFxRow); three pictures (A, B, C) of each.
  int32_t shotFxX = 0;
  int32_t shotFxY = 0;
  uint8_t shotFxKind = 0;
  int32_t shotFxCol = 0;
  int32_t shotFxRow = 0;
  uint8_t bulletHitFxA = 0;
  uint8_t bulletRiseFxA = 0;
  uint8_t bulletHitFxB = 0;
  int32_t bulletRiseFxB = 0;
  uint8_t bulletHitFxC = 0;
  int32_t bulletRiseFxC = 0;
  // Row 69, the warden's meteor at (gEffectState.shotFxX, gEffectState.shotFxY): picture 0 or 1
  // (gEffectState.barrageFxSide); it fades out over values 5..7 unless gEffectState.barrageFxStay.
  uint8_t barrageFxStep = 0;
  uint8_t barrageFxSide = 0;
  uint8_t barrageFxStay = 0;
  // Row 70, the synthesis: the icons of the two DISCs meeting (the row stores
  // each kind in gItemState.selItemKind before its icon), then the glow.
  int32_t synthBaseKind = 0;
  int32_t synthMaterialKind = 0;
  // Rows 71 and 72, a strike out of a wall (the dive) or out of the water (the
  // room strike): the pixel point, the keypad direction, and whether the
  // picture stands 10 pixels ahead (1; the dive then takes the DISC sheet
  // without a star) or 30 behind (0). The rows write the sheet top they draw
  // from into gEffectState.diveFxSheetTop.
  uint8_t diveFxStep = 0;
  uint8_t roomStrikeFxStep = 0;
  int32_t diveFxX = 0;
  int32_t diveFxY = 0;
  uint8_t diveFxDir = 0;
  uint8_t diveFxAhead = 0;
  int32_t diveFxSheetTop = 0;
  // Row 73, the ice shooter dropping onto the effect point.
  uint8_t monsterDropFxStep = 0;
  // Row 74, the replay counter and the floor it shows.
  uint8_t replayFxStep = 0;
  int32_t replayFloorShown = 0;
  // Rows 75 and 76, an item rising from the cell (gEffectState.sendItemFxX, gEffectState.sendItemFxY)
  // with the courier (75) or a hand (76); the kind of the item.
  uint8_t storageSendFxStep = 0;
  uint8_t sendItemFxStep = 0;
  int32_t sentItemKind = 0;
  int32_t sendItemFxX = 0;
  int32_t sendItemFxY = 0;
  // Row 77, the shopkeeper taking back goods, modes 1..6, and their kind.
  uint8_t shopkeeperFxMode = 0;
  int32_t shopFxItemKind = 0;
  // Rows 78..83, the summoning books: three on the hero (A..C) and three at
  // the pixel point (gEffectState.bookFxX, gEffectState.bookFxY) (D..F).
  uint8_t summonBookFxStepA = 0;
  uint8_t summonBookFxStepB = 0;
  uint8_t summonBookFxStepC = 0;
  uint8_t summonBookFxStepD = 0;
  uint8_t summonBookFxStepE = 0;
  uint8_t summonBookFxStepF = 0;
  int32_t bookFxX = 0;
  int32_t bookFxY = 0;
  // Row 84, the spirit photograph developing, 1..12.
  uint8_t spiritPhotoFxStep = 0;
  // Rows 88 and 89, the fetching figures flying in and the mark beside them.
  uint8_t fetchFxStep = 0;
  uint8_t fetchFxShown = 0;
  // Row 92, the flash of a boss's scene, 1..20.
  uint8_t flashEffectStep = 0;
  // Row 94, the hero growing young; row 95, the hole being dug; row 98, the
  // eyes cut (drawn on 4..9).
  uint8_t rejuvenateFxStep = 0;
  uint8_t digHoleFxStep = 0;
  uint8_t cutEyesFxStep = 0;
  // Rows 99 and 100, the fishing companion at the cell (gEffectState.fisherX, gEffectState.fisherY):
  // the rod cast (1..5), then the line, the float on the cell (gEffectState.catchX,
  // gEffectState.catchY), the catch reeled in and the empty hook. The catch is a monster
  // (gEffectState.fishMode 1 or 2; the one in slot gEffectState.catchRecord) or an item (3, of kind
  // gEffectState.catchKind). Row 100 writes gEffectState.fishLineStep, and gEffectState.catchKind for a disguised
  // monster.
  uint8_t fishCastStep = 0;
  uint8_t fishReelStep = 0;
  int32_t fisherX = 0;
  int32_t fisherY = 0;
  int32_t catchX = 0;
  int32_t catchY = 0;
  int32_t catchKind = 0;
  int32_t catchRecord = 0;
  int32_t fishMode = 0;
  int32_t fishLineStep = 0;
  // Row 101, an item dropped by a network peer falling onto the cell
  // (gEffectState.dropFxCol, gEffectState.dropFxRow) (its kind in gEffectState.catchKind).
  uint8_t netDropFxStep = 0;
  int32_t dropFxCol = 0;
  int32_t dropFxRow = 0;
  // Row 102, a companion's strike; row 103, the electric field on the hero.
  uint8_t companionStrikeStep = 0;
  uint8_t electricFieldFxStep = 0;
  // Row 104, the plane: its position, written by the row (its mode and phase
  // are in action_overlays.h).
  int32_t planeFxX = 0;
  int32_t planeFxY = 0;
  // Row 105, the wet ground spreading from the hero, drawn on 10..26.
  uint8_t wetGroundFxStep = 0;

  // ---- from effects/effects_state.h
  // 0 no overlay, 1 the effect rows, 2 the alternative drawer, 3 the
  // single-cell fade drawer.
  int32_t overlaySelector = 0;
  // 1 while a blow or a trap acting on the hero is shown (hit effect in front).
  int32_t hitFxFront = 0;
  // The curse mark shaking over the hero when a cursed DISC is put on or
  // refuses to act: 1 or 2.
  uint8_t cursedShakePhase = 0;
  // Set with the hit effect on the hero when a cursed DISC refuses to act (no
  // drawer reads it).
  uint8_t hitFxActive = 0;
  // The time-stop banner, 1..20.
  int32_t timeStopFxStep = 0;
  // The magnet pull: a blade flying in from below (A), a pulled object (B) with
  // its picture 1..5 and the side 0..2 it comes from, a car falling (C), the
  // pincer closing (D).
  uint8_t magnetFxStepA = 0;
  uint8_t magnetFxStepB = 0;
  uint8_t magnetFxPicture = 0;
  uint8_t magnetFxSide = 0;
  uint8_t magnetFxStepC = 0;
  uint8_t magnetFxStepD = 0;
  // The lifted hero drawn at gRenderState.heroLiftPx (the warp's lift-off and landing).
  uint8_t heroRiseShown = 0;
  // The warning blots of a guarded floor, 1..40.
  uint8_t splashFxStep = 0;
  // The reversed-stairs picture, 1..20.
  uint8_t stairsFxStep = 0;
  // Overlays of the fight (all 0 outside their animations).
  // A guardian power blocked a monster's blow: 1..15 on the hero's cell.
  int32_t guardFxStep = 0;
  // A carried creature reflected damage: 1..10 on the monster's cell.
  uint8_t reflectFxStep = 0;
  // The sun's beam onto the hero's column, 1..10 (pictures on 1..3).
  int32_t sunFxStep = 0;
  // The 64x64 aura strip beside the hero (gEffectState.auraFxKind its sheet row), 1..20.
  int32_t auraFxStep = 0;
  int32_t auraFxKind = 0;
  // A figure sliding out of a monster toward a neighbour cell: the split copy
  // (gEffectState.splitFxStep 1..8) or a monster appearing beside another
  // (gEffectState.spawnSlideFxStep 1, of kind gEffectState.slideFxKind); the direction, speed, view
  // cell and the drawer's offsets.
  uint8_t splitFxStep = 0;
  uint8_t spawnSlideFxStep = 0;
  int32_t slideFxKind = 0;
  uint8_t slideFxDir = 0;
  int32_t slideFxSpeed = 0;
  int32_t slideFxCol = 0;
  int32_t slideFxRow = 0;
  int32_t slideFxOffsetX = 0;
  int32_t slideFxOffsetY = 0;
  // The hero landing after a knock-back, 1 for its two frames.
  uint8_t knockHeroFxStep = 0;
  // The lesson after two misses in a row: 1..31 over the hero.
  int32_t abilityActionFxStep = 0;
  // The cloud of a monster appearing or changing, 1..10, at the pixel point
  // (gEffectState.sparkFxX, gEffectState.sparkFxY).
  uint8_t sparkFxStep = 0;
  int32_t sparkFxX = 0;
  int32_t sparkFxY = 0;
  // The warning picture on the hero's cell (the trap sense), 1 while shown.
  int32_t worldTurnFxStep = 0;
  // Pictures of the traps (each 0 outside its scene). On the hero: the spirit
  // trap, the hit from below (also the burning sound and the ambush on a
  // monster, at the target cell), the pitfall and the flight over it, the
  // bounce, the boulder (also the black painting's figure), the fixing anchor,
  // the road roller (also the iron ball), the eyelids, the burnt food, the
  // writing of the random command, the landmine, the hunger drain, the fishing
  // line (gEffectState.fishTrapSlot the fished bag slot; gEffectState.flyOffVariant 0 an item, 1 the
  // hero), the weakening of a DISC, the bomb, the glass shards, the rose thorn.
  uint8_t lowerSpiritFxStep = 0;
  uint8_t holeFxStep = 0;
  uint8_t pitfallFxStep = 0;
  uint8_t pitfallDropFxStep = 0;
  uint8_t bounceFxStep = 0;
  uint8_t boulderFxStep = 0;
  uint8_t fixInPlaceFxStep = 0;
  uint8_t rollerFxStep = 0;
  uint8_t blindFxStep = 0;
  uint8_t burnFoodFxStep = 0;
  uint8_t bookEffectStep = 0;
  uint8_t landmineFxStep = 0;
  uint8_t hungerFxStep = 0;
  uint8_t fishTrapFxMode = 0;
  int32_t fishTrapSlot = 0;
  int32_t flyOffVariant = 0;
  uint8_t weakenDiscFxStep = 0;
  int32_t bombTrapFxStep = 0;
  uint8_t glassFxStep = 0;
  uint8_t thornFxStep = 0;
  // On monsters: the flattening (and its wave), the sand figure, the fire hole,
  // the mirror (on gHeroState.turnLoopMonster), the blast at (gHeroState.blastX, gHeroState.blastY), the
  // barrier aimed at the pixel point (gEffectState.barrierFxX, gEffectState.barrierFxY).
  int32_t knockBackFxShown = 0;
  uint8_t knockBackFxStep = 0;
  uint8_t sandFigureFxStep = 0;
  uint8_t fireHoleFxStep = 0;
  uint8_t mirrorTrapFxStep = 0;
  uint8_t shotBlastFxStep = 0;
  int32_t barrierFxStep = 0;
  int32_t barrierFxX = 0;
  int32_t barrierFxY = 0;
  // The cell the cell-centred pictures are drawn on.
  int32_t fxTargetX = 0;
  int32_t fxTargetY = 0;
  // The explosion over the nine cells round (gHeroState.blastX, gHeroState.blastY), 1..20 (up to
  // 30 in the time-rewind revival's blast).
  uint8_t blastFrame = 0;
  // The fatal storm's cloud settling, 1..8 then held at 9 until the revival or
  // the run reset clears it.
  int32_t stormCloudFxStep = 0;
  // The picture rising over the game-over screen after the endless-death DISC;
  // the game-over screen clears it when it is left.
  int32_t gameOverFxRise = 0;
  // Pictures of the per-turn events and of the unique monsters' scenes.
  // The floor's storm: 1 while its debris is drawn and moved.
  uint8_t stormFxOn = 0;
  StormParticle stormParticles[kStormParticleRecords] = {};
  // An impostor unmasking at the pixel point (gEffectState.bossFxX, gEffectState.bossFxY): 1..10 the
  // first impostor's pictures, 21..30 the second's.
  uint8_t bossFormFxStep = 0;
  int32_t bossFxX = 0;
  int32_t bossFxY = 0;
  // The spark picture on the monster in gHeroState.targetMonster, 1..10.
  uint8_t pepperFxStep = 0;
  // Lines falling on the hero (the guilt), 1..25.
  uint8_t hitLinesFxStep = 0;
  // The dragging ghost's wound on the cell (gEffectState.fxTargetX, gEffectState.fxTargetY), 1..16.
  int32_t dragFxFrame = 0;
  // A monster that took something from the hero and the kind of what it took
  // (the picture of the theft shows that item).
  int32_t thiefSlot = 0;
  int32_t stolenItemKind = 0;
  // The five pictures played on a monster's cell (gEffectState.fxTargetX, gEffectState.fxTargetY) by
  // PlayMonsterEffectA..E: A 1..20, B to D 1..9, E 1..7.
  uint8_t monsterFxStepA = 0;
  uint8_t monsterFxStepB = 0;
  uint8_t monsterFxStepC = 0;
  uint8_t monsterFxStepD = 0;
  uint8_t monsterFxStepE = 0;
  // The effect point (pixels): where the effect rows start their drawing
  // position each frame. Under selector 3 the single fading cell: its sheet
  // (a gResourceState.images slot), its step 1..7 (the alpha), the top-left of the cell in
  // the sheet (gEffectState.fxPointX, gEffectState.fxPointY) and the pixel point it is drawn at
  // (gEffectState.fxCellX, gEffectState.fxCellY). The effect rows read gEffectState.fxCellSheet and gEffectState.fxCellStep as
  // triggers of their own.
  int32_t fxPointX = 0;
  int32_t fxPointY = 0;
  int32_t fxCellSheet = 0;
  int32_t fxCellStep = 0;
  int32_t fxCellX = 0;
  int32_t fxCellY = 0;
  // The monster slot of the attacker some pictures are drawn round.
  int32_t fxMonsterSlot = 0;
  // Pictures of the alternative drawer (selector 2) and their parameters; the
  // effect rows read most of the same triggers with pictures of their own.
  // The iron ball, 100 x keypad direction + step.
  int32_t ironBallFxStep = 0;
  // A shrinking monster (gFloorState.currentMonster): its picture by value; on the hero
  // under selector 1.
  int32_t shrinkFxShown = 0;
  // Riding on a monster of kind gEffectState.rideFxKind: the glow, then the monster sinking.
  uint8_t rideFxStep = 0;
  int32_t rideFxKind = 0;
  // The lullaby's glow.
  uint8_t lullabyFxStep = 0;
  // A page: under selector 2 gEffectState.pageFxX holds a size and gEffectState.pageFxY a kind 0..2;
  // under selector 1 they are the pixel point of the page.
  uint8_t pageFxStep = 0;
  int32_t pageFxX = 0;
  int32_t pageFxY = 0;
  // The synthesis glow, 1..60.
  uint8_t synthesisFxStep = 0;
  // A signboard read in a story scene (1, then 2).
  uint8_t signboardFxStep = 0;
  // A face picture of a story scene, 1..4.
  uint8_t faceChartFxStep = 0;
  // The resolve and whisper glows.
  uint8_t resolveFxStep = 0;
  int32_t whisperFxStep = 0;
  // The ageing attack: under selector 2 the ring of four figures that flies
  // out of the attacker (gEffectState.fxMonsterSlot) and in onto the hero; the drawer
  // keeps their points.
  uint8_t agingFxStep = 0;
  int32_t agingRingX[kAgingRingPoints] = {};
  int32_t agingRingY[kAgingRingPoints] = {};
  // Item overlays: the 80x80 aura round the hero, 1..10 (two DISCs resonate,
  // an item is cursed); a container breaking on the target cell, 1..7, with its
  // kind (the icon); an item smashed, 1 and 2 alternating, with its kind and the
  // low byte of its star mark; the light column of a lifted curse, 1..14.
  uint8_t gazeFxStep = 0;
  int32_t landingFxStep = 0;
  int32_t landingItemKind = 0;
  uint8_t smashFxStep = 0;
  int32_t smashItemKind = 0;
  int32_t catchStar = 0;
  uint8_t uncurseFxStep = 0;

  // ---- from effects/small_overlays.h
  // bar level 0..10 (0 none)
  uint8_t letterbox = 0;
  // 1..5, 0 none; stepped by its drawer
  uint8_t hitSparkleFrame = 0;
  // 1 while the swing is drawn
  uint8_t heroSwingOn = 0;
  // the attack's frame (0 none); DrawScene steps it
  uint8_t attackAnimStep = 0;
  // launch flash frame (0 none); DrawScene steps it
  uint8_t shotFlashFrame = 0;
  // 1: the shot was fired by pressing an item
  uint8_t shotFromPress = 0;
  // 1 while a thrown item is in flight
  int32_t thrownItemOn = 0;
  // 1: the flying object is drawn half a cell back
  uint8_t flightHalfStep = 0;
  // 1..9 (0 none); DrawScene steps it
  uint8_t throwFlashFrame = 0;
  // 1 while a shot projectile is in flight
  uint8_t shotInFlight = 0;
  // The flash of a monster removed by a thrown item; DrawScene steps the frame.
  uint8_t specialHitOn = 0;
  uint8_t specialHitFrame = 0;
  // The hero's shot in flight. The column offset of the projectile's frame by
  // direction (2 -> 0, 4 -> 40, 8 -> 80, 6 -> 120, 1 -> 160, 7 -> 200,
  // 3 -> 240, 9 -> 280), set when a shot is fired (the ice rows write it too);
  // the keypad direction of the shot; 5-pixel sub-steps within the cell (0 at
  // the cell); the lob of a shot that finds no target (steps 1..12 rise from
  // the start cell, 13..24 fall onto the landing cell); non-zero while a
  // kind-410 shot turns a wall into corridor (the shot is hidden).
  int32_t effectFrameX = 0;
  uint8_t shotDirection = 0;
  int32_t shotSubStep = 0;
  int32_t lobStep = 0;
  int32_t lobStartX = 0;
  int32_t lobStartY = 0;
  int32_t lobLandX = 0;
  int32_t lobLandY = 0;
  uint8_t shotDigCounter = 0;
};
extern EffectState gEffectState;

