// State of the screen drawing that other subsystems read or set.
#pragma once

#include <cstdint>

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gMiniMapBlocked1;
extern int32_t gHubMapShift;
extern int32_t gTrapsSniffed;
extern int32_t gMiniMapBlocked2;
extern uint8_t gFloorMapRevealed;
extern uint8_t gAllItemsShown;
extern uint8_t gMonstersRevealed;

// 1 while the floor title card runs.
extern uint8_t gTitleCardVisible;
// 1 while a story scene keeps the map blacked out.
extern uint8_t gSceneBlackout;
// Step of the yell picture (the drawers step it).
extern int8_t gYellStep;
// The system menu's mini-map switch.
extern uint8_t gMiniMapSwitch;

// Picture of a monster whose `attacking` flag is set (0 hides it); the
// routines that animate a monster step it.
extern int32_t gMonsterAnimFrame;

// ---- Scene geometry: the walk slide and the shake (the terrain layer sets
// both at the start of every frame; every map layer reads them).
// Pixels the map layers still lie off their rest position after a step.
extern int32_t gStepSlidePx;
// Vertical offset of the shaken terrain: 0, 2, 5 or 10 pixels.
extern int32_t gShakeOffset;
// Shake level 0..3, set by explosions and heavy hits.
extern int32_t gShakeLevel;

// ---- Animation clocks stepped once per presented frame by DrawScene.
extern uint8_t gFramePhase;       // 0..5
extern uint8_t gTileAnimTick;     // 0..11, frozen while time is stopped
extern int32_t gObjectAnimPhase;  // 0..5, frozen while time is stopped
extern int32_t gHeroAnimTick;     // 0..11, frozen during a monster's time stop

// ---- Gates and counters of the scene's layers.
// Radius step of the time-stop onset circle; 0 off.
extern int32_t gTimeStopOnsetStep;
// 1 while the enemy drawer is asked for the monster that stopped time only.
extern uint8_t gDrawStopperOnly;
// Step of the left-half collapse animation (0 once the half is dark).
extern uint16_t gLeftHalfCollapseStep;
// 1 while the full map is held on screen.
extern uint8_t gMapHeld;
// The game-over banner and its x (345, sliding left to 40).
extern uint8_t gDeathBannerOn;
extern int32_t gDeathBannerX;
// 1 while the attack and scene effect layer runs.
extern int32_t gAttackEffectsOn;
// Monster shot in flight: 1 first frame, 2 between cells, 0 none.
extern uint8_t gStrikeMarkerMode;
// The shot flash beside the hero: set to 1, cleared at 10.
extern uint8_t gHeroFormStep;
// The acting effect in front of a monster using an ability: set to 1, cleared at 10.
extern int32_t gEnemyPoseStep;
// Effect frames cleared at 15 (gHitFxSmall goes with the hit effect).
extern int32_t gMonsterFxFrame;
extern int32_t gHitFxFrame;
extern uint8_t gHitFxSmall;
// Frames the floor title card has shown (it shows for 20).
extern uint8_t gTitleCardFrame;
// The effect on the hero after an item use (kind 1..8) and its phase 0..5.
extern uint8_t gHeroItemFxKind;
extern uint8_t gHeroItemFxPhase;
// The ball sequence of DISC 123 (state 1..3) and its phase 0..25.
extern uint8_t gPlayerBallState;
extern uint8_t gPlayerBallPhase;
// The hero's 9-frame recoil pose, and the pose of a raised maximum HP that
// ends with it.
extern int32_t gHeroRecoilOn;
extern uint8_t gHeroRecoilStep;
extern uint8_t gMaxHpRaisedPose;
// How far the hero's figure is lifted, in pixels (hops, seats, the warp).
extern int32_t gHeroLiftPx;
// 1 while the hero sits at a hub seat (the bottom line shows the track).
extern uint8_t gHubSeatScene;

// ---- Hub pictures laid over the hub's tiles.
// The terminal's screen picture, step 1..15 (0 none).
extern uint8_t gTerminalSceneStep;
// The wall-hole cover: 4 closed, 3 to 1 opening, 0 none.
extern uint8_t gChaseSceneStage;
// 1 while a story scene shows the beauty salon: the scene draws its picture
// in place of the map.
extern uint8_t gSalonPicture;
// The storage room's feeding hole: closed at 0 and from 13 on.
extern uint8_t gStorageFeedStep;

// ---- The status line, the darkness and the mini-map.
// 1: neither the status line nor the HP bar is drawn (the final comic scene).
extern uint8_t gHudHidden;
// Tint of the whole view from slot 19: 0 none, 1 pulsing, 2 flashing.
extern uint8_t gScreenTintOn;
// 1: the next mini-map shows every monster, perceived or not.
extern uint8_t gShowAllMonstersOnce;
// The 9 by 9 cells round the hero as 81 digits, column by column from the
// left, each column top to bottom (BuildMiniMap writes it while the chat is
// on; empty otherwise). What each digit means: 0 wall or water, 1 floor,
// 2 a trap, 3 an item, 4 a monster, 5 stairs, 6 the hero, 8 a companion,
// 9 a hero-set trap.
constexpr int kNeighbourDigitsBytes = 90;
extern char gNeighbourDigits[kNeighbourDigitsBytes];

// ---- Monster drawing.
// 1 while the object layer draws its first monster pass (the layer under each
// monster: shadows and ripples).
extern uint8_t gEnemyFirstPass;
// The mirror monster's pull and the place swap: counts up from 1 while the
// hero is pulled (the drawers hide shadows and show the pull poses by it).
extern int32_t gMirrorPullStep;
// 1 on every other frame while a monster reads its book or curses an item:
// the acting monster is drawn 2 pixels higher.
extern int32_t gMonsterHopFlag;
// Fade of a story-scene figure whose `invisible` is 2: alpha 200 at 0 or
// below, 10 per step for 1..20, nothing visible above 20.
extern int8_t gSceneFigureFade;
// Step 0..48 of a dissolving monster picture; the drawer steps it, the
// end-of-turn upkeep puts it back to 0 after a fuse explosion.
extern int32_t gDissolveStep;

// The scripted hero hop and seat: steps 1..15 and 1..12, one presented
// frame each, drawn while gAttackEffectsOn is 1 (the hero is hidden).
extern int32_t gHeroHopStep;
extern int32_t gHeroSeatStep;
// The full-screen fade picture: 1 work screen 19 at gFadeAlpha, 2 the main
// sheet's piece at gFadeAlpha, 0 none.
extern int32_t gFadeImageMode;
extern int32_t gFadeAlpha;
