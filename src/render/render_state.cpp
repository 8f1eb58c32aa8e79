#include "render/render_state.h"

int32_t gMiniMapBlocked1 = 0;
int32_t gHubMapShift = 0;
int32_t gTrapsSniffed = 0;
int32_t gMiniMapBlocked2 = 0;
uint8_t gFloorMapRevealed = 0;
uint8_t gAllItemsShown = 0;
uint8_t gMonstersRevealed = 0;

uint8_t gTitleCardVisible = 0;
uint8_t gSceneBlackout = 0;
int8_t gYellStep = 0;
uint8_t gMiniMapSwitch = 0;

int32_t gMonsterAnimFrame = 0;

int32_t gStepSlidePx = 0;
int32_t gShakeOffset = 0;
int32_t gShakeLevel = 0;

uint8_t gFramePhase = 0;
uint8_t gTileAnimTick = 0;
int32_t gObjectAnimPhase = 0;
int32_t gHeroAnimTick = 0;

int32_t gTimeStopOnsetStep = 0;
uint8_t gDrawStopperOnly = 0;
uint16_t gLeftHalfCollapseStep = 0;
uint8_t gMapHeld = 0;
uint8_t gDeathBannerOn = 0;
int32_t gDeathBannerX = 0;
int32_t gAttackEffectsOn = 0;
uint8_t gStrikeMarkerMode = 0;
uint8_t gHeroFormStep = 0;
int32_t gEnemyPoseStep = 0;
int32_t gMonsterFxFrame = 0;
int32_t gHitFxFrame = 0;
uint8_t gHitFxSmall = 0;
uint8_t gTitleCardFrame = 0;
uint8_t gHeroItemFxKind = 0;
uint8_t gHeroItemFxPhase = 0;
uint8_t gPlayerBallState = 0;
uint8_t gPlayerBallPhase = 0;
int32_t gHeroRecoilOn = 0;
uint8_t gHeroRecoilStep = 0;
uint8_t gMaxHpRaisedPose = 0;
int32_t gHeroLiftPx = 0;
uint8_t gHubSeatScene = 0;

uint8_t gTerminalSceneStep = 0;
uint8_t gChaseSceneStage = 0;
uint8_t gSalonPicture = 0;
uint8_t gStorageFeedStep = 0;

uint8_t gHudHidden = 0;
uint8_t gScreenTintOn = 0;
uint8_t gShowAllMonstersOnce = 0;
char gNeighbourDigits[kNeighbourDigitsBytes] = {};

uint8_t gEnemyFirstPass = 0;
int32_t gMirrorPullStep = 0;
int32_t gMonsterHopFlag = 0;
int8_t gSceneFigureFade = 0;
int32_t gDissolveStep = 0;

int32_t gHeroHopStep = 0;
int32_t gHeroSeatStep = 0;
int32_t gFadeImageMode = 0;
int32_t gFadeAlpha = 0;
