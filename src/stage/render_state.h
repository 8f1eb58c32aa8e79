// State of the screen drawing that other subsystems read or set.
#pragma once

#include <cstdint>

#include "kit/kit.h"

// The 9 by 9 cells round the hero as 81 digits, column by column from the
// left, each column top to bottom (BuildMiniMap writes it while the chat is
// on; empty otherwise). What each digit means: 0 wall or water, 1 floor,
// 2 a trap, 3 an item, 4 a monster, 5 stairs, 6 the hero, 8 a companion,
// 9 a hero-set trap.
constexpr int kNeighbourDigitsBytes = 90;

// The map's knowledge and the scene's blackout, which a new run clears.
struct RenderPerRun {
  // Saved with the game in the game-state record (the save slot's head).
  int32_t miniMapBlocked1 = 0;
  int32_t miniMapBlocked2 = 0;
  uint8_t floorMapRevealed = 0;
  uint8_t allItemsShown = 0;
  uint8_t monstersRevealed = 0;
  int32_t trapsSniffed = 0;
  // 1 while a story scene keeps the map blacked out.
  uint8_t sceneBlackout = 0;
};

// The record of the scene, the map, the sprites and the HUD. Each member starts from its default;
// docs/state_records.md gives the naming rule and the resets.
struct RenderState : RenderPerRun {
  // ---- from render/effect_layer.h
  // A monster's shot in flight: 1 on the first frame at each cell of its flight.
  uint8_t shotAtCellCentre = 0;
  // The x offset (0, 40, ... 280) of the shot picture's frame, and the variant
  // 0..2 of one kind's picture (kind 76's words).
  int32_t shotFramePx = 0;
  int32_t shotVariant = 0;
  // A monster (gHeroState.targetMonster) eats the item thrown at it: the mark above it
  // while set, and the item's icon on it while gItemState.flightLanding is 1.
  uint8_t feedFxOn = 0;
  int32_t fedItemKind = 0;
  // Steps of the three weapons monsters wield (0 none): swing from step 1,
  // thrust and reach at steps 4 to 9.
  int32_t monsterSwingFrame = 0;
  int32_t monsterThrustFrame = 0;
  uint8_t monsterReachFrame = 0;
  // The wielder's cell position on screen (40 x (x - gHeroState.heroX + 4),
  // 40 x (y - gHeroState.heroY + 4)) and its facing, for all three weapons.
  int32_t monsterSwingX = 0;
  int32_t monsterSwingY = 0;
  int32_t monsterSwingFacing = 0;

  // ---- kept inside render/enemy_sprites.cpp
  // The blend this file last set. The red and dissolve pictures are built on a
  // work screen with no blend and then drawn with the blend that was current.
  int blendMode = DX_BLENDMODE_NOBLEND;
  int blendParam = 0;

  // ---- from render/hero_figures.h
  // 1 while a shot's impact plays (its 8 or 11 impact frames): the hit effect
  // leaves the damage burst out and shows only the shot's own impact.
  uint8_t shotImpactOn = 0;
  // 1 while an ability activation has chosen the DISC figure sheet in
  // gRenderState.starEffect itself: the ordinary DISC figure then keeps that sheet.
  int32_t keepStarSheet = 0;
  // 1 during the rush attack: the rush figure strikes beside the hero.
  int32_t rushFigureOn = 0;
  // The corpse-summoning pulse over the whole screen (slot 8's picture).
  int32_t summonPulseOn = 0;
  // A tint of work screen 19 over the whole screen, pulsing with the object
  // animation phase (the caller paints screen 19 first).
  int32_t pulseFlashOn = 0;

  // ---- from render/hero_marks.h
  // The hair-grab pose of monster kind 69 while it holds the hero: 0..3.
  uint8_t bloodDrainStep = 0;

  // ---- from render/hero_sprite.h
  // ---- Pose variables. An action sets one for the frames of its animation
  // (usually counting through its values with a frame between them) and clears
  // it at the end; the hero drawers read them. Byte poses compare unsigned
  // unless marked signed.
  // the self-shot charge DISC (signed); the world turn counts it
  uint8_t selfShotTurns = 0;
  // 1..3
  uint8_t despairPose = 0;
  // 1
  uint8_t personaSwitchPose = 0;
  // 1, 2: waking or falling back at the hub
  uint8_t hubReturnPose = 0;
  // the DISC workshop; 3 is the material step
  uint8_t synthesisStage = 0;
  // 1 feeding a DISC, 2 the chocolate gift
  uint8_t heroReactPose = 0;
  uint8_t nutritionPose = 0;
  // 1..3
  uint8_t warpPose = 0;
  uint8_t healSoundPose = 0;
  // 1, 2
  uint8_t holyWaterPose = 0;
  uint8_t discCapacityPose = 0;
  // 1..8; above 8 hides the hero
  int32_t maskPose = 0;
  // 1..7; the drawers swap 5 and 6 every frame
  uint8_t uvLampPose = 0;
  // 1..20; above 20 hides the hero
  uint8_t transformPose = 0;
  uint8_t smashPose = 0;
  // an item leaves the hand
  uint8_t throwPose = 0;
  // the kind of the item thrown
  int32_t throwItemKind = 0;
  // 1 the kind-403 shot, 2..4 the contest's hands
  int32_t heroHandSign = 0;
  // 1..3 (2 with gRenderState.poseItemKind's icon)
  int32_t holdUpPose = 0;
  // the item shown by the hold-up and present poses
  int32_t poseItemKind = 0;
  // 1 with gRenderState.poseItemKind's icon
  uint8_t presentItemPose = 0;
  // 1..3
  uint8_t spiritPhotoPose = 0;
  // 1..3
  uint8_t swordDoublePose = 0;
  // 1 and up
  uint8_t stealFrictionPose = 0;
  // 1..4
  int8_t starPose = 0;
  // 1 and up
  int8_t spinPose = 0;
  uint8_t detonatePose = 0;
  // 1..10; above 10 hides the hero
  uint8_t bodySplitPose = 0;
  // 1..3
  uint8_t commandPose = 0;
  // 1..4; above 4 hides the hero
  uint8_t stripPose = 0;
  uint8_t useItemPose = 0;
  // 1..20: the light bursting from the hero
  uint8_t burstFxStep = 0;
  // 1..5: the rectangle buckling in the hero's hands
  uint8_t buckleFxStep = 0;
  // 1..5: the choking fish stuck in the throat (no picture of its own)
  uint8_t heroChokeStep = 0;
  // 1: the stomach grows (no picture of its own)
  uint8_t heroFeastPose = 0;
  // 1: the hero receiving a gift (the resonance's aura too)
  uint8_t bombGiftShown = 0;
  // the ability action on the front cell
  uint8_t abilityPose = 0;
  // the floor's storm and the hero's death
  uint8_t stormPose = 0;
  // 1 a monster's blow lands, 2 a hurt pose, 5 flattened
  int32_t hitFxOnHero = 0;
  // 1..5: the action figure fades in
  uint8_t shotFigureFade = 0;
  // the shield DISC (signed); the world turn counts it
  uint8_t damageShield = 0;
  // The lunge of the attack animation in pixels (the drawers set it).
  uint8_t heroLungeOffset = 0;
  // The DISC figure sheet: slot 1 for a DISC with a star, slot 11 otherwise
  // (the figure drawer and the DISC activations write it; the star pose reads it).
  int32_t starEffect = 11;

  // ---- from render/map_objects.h
  // The large picture of a DISC or a charge item (LookUpItemSprite's result):
  // the gResourceState.images slot and the top-left corner of its 40 by 40 cell.
  int32_t discPictureSheet = 11;
  int32_t discPictureX = 0;
  int32_t discPictureY = 0;
  // The rose-thorn trap's own picture while it fires: 0, 1 or 2.
  uint8_t thornPose = 0;

  // ---- from render/render_state.h
  int32_t hubMapShift = 0;
  // 1 while the floor title card runs.
  uint8_t titleCardVisible = 0;
  // Step of the yell picture (the drawers step it).
  int8_t yellStep = 0;
  // The system menu's mini-map switch.
  uint8_t miniMapSwitch = 0;
  // Picture of a monster whose `attacking` flag is set (0 hides it); the
  // routines that animate a monster step it.
  int32_t monsterAnimFrame = 0;
  // ---- Scene geometry: the walk slide and the shake (the terrain layer sets
  // both at the start of every frame; every map layer reads them).
  // Pixels the map layers still lie off their rest position after a step.
  int32_t stepSlidePx = 0;
  // Vertical offset of the shaken terrain: 0, 2, 5 or 10 pixels.
  int32_t shakeOffset = 0;
  // Shake level 0..3, set by explosions and heavy hits.
  int32_t shakeLevel = 0;
  // ---- Animation clocks stepped once per presented frame by DrawScene.
  // 0..5
  uint8_t framePhase = 0;
  // 0..11, frozen while time is stopped
  uint8_t tileAnimTick = 0;
  // 0..5, frozen while time is stopped
  int32_t objectAnimPhase = 0;
  // 0..11, frozen during a monster's time stop
  int32_t heroAnimTick = 0;
  // ---- Gates and counters of the scene's layers.
  // Radius step of the time-stop onset circle; 0 off.
  int32_t timeStopOnsetStep = 0;
  // 1 while the enemy drawer is asked for the monster that stopped time only.
  uint8_t drawStopperOnly = 0;
  // Step of the left-half collapse animation (0 once the half is dark).
  uint16_t leftHalfCollapseStep = 0;
  // 1 while the full map is held on screen.
  uint8_t mapHeld = 0;
  // The game-over banner and its x (345, sliding left to 40).
  uint8_t deathBannerOn = 0;
  int32_t deathBannerX = 0;
  // 1 while the attack and scene effect layer runs.
  int32_t attackEffectsOn = 0;
  // Monster shot in flight: 1 first frame, 2 between cells, 0 none.
  uint8_t strikeMarkerMode = 0;
  // The shot flash beside the hero: set to 1, cleared at 10.
  uint8_t heroFormStep = 0;
  // The acting effect in front of a monster using an ability: set to 1, cleared at 10.
  int32_t enemyPoseStep = 0;
  // Effect frames cleared at 15 (gRenderState.hitFxSmall goes with the hit effect).
  int32_t monsterFxFrame = 0;
  int32_t hitFxFrame = 0;
  uint8_t hitFxSmall = 0;
  // Frames the floor title card has shown (it shows for 20).
  uint8_t titleCardFrame = 0;
  // The effect on the hero after an item use (kind 1..8) and its phase 0..5.
  uint8_t heroItemFxKind = 0;
  uint8_t heroItemFxPhase = 0;
  // The ball sequence of DISC 123 (state 1..3) and its phase 0..25.
  uint8_t playerBallState = 0;
  uint8_t playerBallPhase = 0;
  // The hero's 9-frame recoil pose, and the pose of a raised maximum HP that
  // ends with it.
  int32_t heroRecoilOn = 0;
  uint8_t heroRecoilStep = 0;
  uint8_t maxHpRaisedPose = 0;
  // How far the hero's figure is lifted, in pixels (hops, seats, the warp).
  int32_t heroLiftPx = 0;
  // 1 while the hero sits at a hub seat (the bottom line shows the track).
  uint8_t hubSeatScene = 0;
  // ---- Hub pictures laid over the hub's tiles.
  // The terminal's screen picture, step 1..15 (0 none).
  uint8_t terminalSceneStep = 0;
  // The wall-hole cover: 4 closed, 3 to 1 opening, 0 none.
  uint8_t chaseSceneStage = 0;
  // 1 while a story scene shows the beauty salon: the scene draws its picture
  // in place of the map.
  uint8_t salonPicture = 0;
  // The storage room's feeding hole: closed at 0 and from 13 on.
  uint8_t storageFeedStep = 0;
  // ---- The status line, the darkness and the mini-map.
  // 1: neither the status line nor the HP bar is drawn (the final comic scene).
  uint8_t hudHidden = 0;
  // Tint of the whole view from slot 19: 0 none, 1 pulsing, 2 flashing.
  uint8_t screenTintOn = 0;
  // 1: the next mini-map shows every monster, perceived or not.
  uint8_t showAllMonstersOnce = 0;
  char neighbourDigits[kNeighbourDigitsBytes] = {};
  // ---- Monster drawing.
  // 1 while the object layer draws its first monster pass (the layer under each
  // monster: shadows and ripples).
  uint8_t enemyFirstPass = 0;
  // The mirror monster's pull and the place swap: counts up from 1 while the
  // hero is pulled (the drawers hide shadows and show the pull poses by it).
  int32_t mirrorPullStep = 0;
  // 1 on every other frame while a monster reads its book or curses an item:
  // the acting monster is drawn 2 pixels higher.
  int32_t monsterHopFlag = 0;
  // Fade of a story-scene figure whose `invisible` is 2: alpha 200 at 0 or
  // below, 10 per step for 1..20, nothing visible above 20.
  int8_t sceneFigureFade = 0;
  // Step 0..48 of a dissolving monster picture; the drawer steps it, the
  // end-of-turn upkeep puts it back to 0 after a fuse explosion.
  int32_t dissolveStep = 0;
  // The scripted hero hop and seat: steps 1..15 and 1..12, one presented
  // frame each, drawn while gRenderState.attackEffectsOn is 1 (the hero is hidden).
  int32_t heroHopStep = 0;
  int32_t heroSeatStep = 0;
  // The full-screen fade picture: 1 work screen 19 at gRenderState.fadeAlpha, 2 the main
  // sheet's piece at gRenderState.fadeAlpha, 0 none.
  int32_t fadeImageMode = 0;
  int32_t fadeAlpha = 0;
};
extern RenderState gRenderState;

