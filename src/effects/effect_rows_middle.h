// The triggers and parameters of effect rows 60..106 that no other part of
// the game declares: the action sets the parameters before it sets the
// trigger, and the rows named below write some of them while they draw.
#pragma once

#include <cstdint>

// Rows 60..62, the ice: the frozen shot or item jittering on the monster
// gFxMonsterSlot (an item, of kind gIceFxItemKind, while gFlightLanding is
// set; else the shot's picture by gHeroActionSprite), the ice shattering
// (1..20) and a block of ice falling at the y in pixels gIceFallFxY. Each
// ends the effect rows for the frame.
extern uint8_t gIceFxStep;
extern uint8_t gIceShatterFxStep;
extern int32_t gIceFallFxY;
extern int32_t gIceFxItemKind;

// Rows 63..68, a monster's bullets: the hit at the pixel point
// (gShotFxX, gShotFxY) by gShotFxKind 0..2, and the bullet rising from the
// cell (gShotFxCol, gShotFxRow); three pictures (A, B, C) of each.
extern int32_t gShotFxX;
extern int32_t gShotFxY;
extern uint8_t gShotFxKind;
extern int32_t gShotFxCol;
extern int32_t gShotFxRow;
extern uint8_t gBulletHitFxA;
extern uint8_t gBulletRiseFxA;
extern uint8_t gBulletHitFxB;
extern int32_t gBulletRiseFxB;
extern uint8_t gBulletHitFxC;
extern int32_t gBulletRiseFxC;
// Row 69, the warden's meteor at (gShotFxX, gShotFxY): picture 0 or 1
// (gBarrageFxSide); it fades out over values 5..7 unless gBarrageFxStay.
extern uint8_t gBarrageFxStep;
extern uint8_t gBarrageFxSide;
extern uint8_t gBarrageFxStay;

// Row 70, the synthesis: the icons of the two DISCs meeting (the row stores
// each kind in gSelItemKind before its icon), then the glow.
extern int32_t gSynthBaseKind;
extern int32_t gSynthMaterialKind;

// Rows 71 and 72, a strike out of a wall (the dive) or out of the water (the
// room strike): the pixel point, the keypad direction, and whether the
// picture stands 10 pixels ahead (1; the dive then takes the DISC sheet
// without a star) or 30 behind (0). The rows write the sheet top they draw
// from into gDiveFxSheetTop.
extern uint8_t gDiveFxStep;
extern uint8_t gRoomStrikeFxStep;
extern int32_t gDiveFxX;
extern int32_t gDiveFxY;
extern uint8_t gDiveFxDir;
extern uint8_t gDiveFxAhead;
extern int32_t gDiveFxSheetTop;

// Row 73, the ice shooter dropping onto the effect point.
extern uint8_t gMonsterDropFxStep;
// Row 74, the replay counter and the floor it shows.
extern uint8_t gReplayFxStep;
extern int32_t gReplayFloorShown;
// Rows 75 and 76, an item rising from the cell (gSendItemFxX, gSendItemFxY)
// with the courier (75) or a hand (76); the kind of the item.
extern uint8_t gStorageSendFxStep;
extern uint8_t gSendItemFxStep;
extern int32_t gSentItemKind;
extern int32_t gSendItemFxX;
extern int32_t gSendItemFxY;
// Row 77, the shopkeeper taking back goods, modes 1..6, and their kind.
extern uint8_t gShopkeeperFxMode;
extern int32_t gShopFxItemKind;
// Rows 78..83, the summoning books: three on the hero (A..C) and three at
// the pixel point (gBookFxX, gBookFxY) (D..F).
extern uint8_t gSummonBookFxStepA;
extern uint8_t gSummonBookFxStepB;
extern uint8_t gSummonBookFxStepC;
extern uint8_t gSummonBookFxStepD;
extern uint8_t gSummonBookFxStepE;
extern uint8_t gSummonBookFxStepF;
extern int32_t gBookFxX;
extern int32_t gBookFxY;
// Row 84, the spirit photograph developing, 1..12.
extern uint8_t gSpiritPhotoFxStep;
// Rows 88 and 89, the fetching figures flying in and the mark beside them.
extern uint8_t gFetchFxStep;
extern uint8_t gFetchFxShown;
// Row 92, the flash of a boss's scene, 1..20.
extern uint8_t gFlashEffectStep;
// Row 94, the hero growing young; row 95, the hole being dug; row 98, the
// eyes cut (drawn on 4..9).
extern uint8_t gRejuvenateFxStep;
extern uint8_t gDigHoleFxStep;
extern uint8_t gCutEyesFxStep;

// Rows 99 and 100, the fishing companion at the cell (gFisherX, gFisherY):
// the rod cast (1..5), then the line, the float on the cell (gCatchX,
// gCatchY), the catch reeled in and the empty hook. The catch is a monster
// (gFishMode 1 or 2; the one in slot gCatchRecord) or an item (3, of kind
// gCatchKind). Row 100 writes gFishLineStep, and gCatchKind for a disguised
// monster.
extern uint8_t gFishCastStep;
extern uint8_t gFishReelStep;
extern int32_t gFisherX;
extern int32_t gFisherY;
extern int32_t gCatchX;
extern int32_t gCatchY;
extern int32_t gCatchKind;
extern int32_t gCatchRecord;
extern int32_t gFishMode;
extern int32_t gFishLineStep;

// Row 101, an item dropped by a network peer falling onto the cell
// (gDropFxCol, gDropFxRow) (its kind in gCatchKind).
extern uint8_t gNetDropFxStep;
extern int32_t gDropFxCol;
extern int32_t gDropFxRow;
// Row 102, a companion's strike; row 103, the electric field on the hero.
extern uint8_t gCompanionStrikeStep;
extern uint8_t gElectricFieldFxStep;
// Row 104, the plane: its position, written by the row (its mode and phase
// are in action_overlays.h).
extern int32_t gPlaneFxX;
extern int32_t gPlaneFxY;
// Row 105, the wet ground spreading from the hero, drawn on 10..26.
extern uint8_t gWetGroundFxStep;
