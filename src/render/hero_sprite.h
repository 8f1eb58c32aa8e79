// The hero's figure: one 40 by 40 picture chosen afresh every frame from his
// state (walk cycle, attack swing, hurt, and the special poses that actions,
// items, DISCs, traps and scenes switch on for the frames of an animation).
#pragma once

#include <cstdint>

// ---- Pose variables. An action sets one for the frames of its animation
// (usually counting through its values with a frame between them) and clears
// it at the end; the hero drawers read them. Byte poses compare unsigned
// unless marked signed.
extern uint8_t gSelfShotTurns;      // the self-shot charge DISC (signed); the world turn counts it
extern uint8_t gDespairPose;        // 1..3
extern uint8_t gPersonaSwitchPose;  // 1
extern uint8_t gHubReturnPose;      // 1, 2: waking or falling back at the hub
extern uint8_t gSynthesisStage;     // the DISC workshop; 3 is the material step
extern uint8_t gHeroReactPose;      // 1 feeding a DISC, 2 the chocolate gift
extern uint8_t gNutritionPose;
extern uint8_t gWarpPose;           // 1..3
extern uint8_t gHealSoundPose;
extern uint8_t gHolyWaterPose;      // 1, 2
extern uint8_t gDiscCapacityPose;
extern int32_t gMaskPose;           // 1..8; above 8 hides the hero
extern uint8_t gUvLampPose;         // 1..7; the drawers swap 5 and 6 every frame
extern uint8_t gTransformPose;      // 1..20; above 20 hides the hero
extern uint8_t gSmashPose;
extern uint8_t gThrowPose;          // an item leaves the hand
extern int32_t gThrowItemKind;      // the kind of the item thrown
extern int32_t gHeroHandSign;       // 1 the kind-403 shot, 2..4 the contest's hands
extern int32_t gHoldUpPose;         // 1..3 (2 with gPoseItemKind's icon)
extern int32_t gPoseItemKind;       // the item shown by the hold-up and present poses
extern uint8_t gPresentItemPose;    // 1 with gPoseItemKind's icon
extern uint8_t gSpiritPhotoPose;    // 1..3
extern uint8_t gSwordDoublePose;    // 1..3
extern uint8_t gStealFrictionPose;  // 1 and up
extern int8_t gStarPose;            // 1..4
extern int8_t gSpinPose;            // 1 and up
extern uint8_t gDetonatePose;
extern uint8_t gBodySplitPose;      // 1..10; above 10 hides the hero
extern uint8_t gCommandPose;        // 1..3
extern uint8_t gStripPose;          // 1..4; above 4 hides the hero
extern uint8_t gUseItemPose;
extern uint8_t gBurstFxStep;        // 1..20: the light bursting from the hero
extern uint8_t gBuckleFxStep;       // 1..5: the rectangle buckling in the hero's hands
extern uint8_t gHeroChokeStep;      // 1..5: the choking fish stuck in the throat (no picture of its own)
extern uint8_t gHeroFeastPose;      // 1: the stomach grows (no picture of its own)
extern uint8_t gBombGiftShown;      // 1: the hero receiving a gift (the resonance's aura too)
extern uint8_t gAbilityPose;        // the ability action on the front cell
extern uint8_t gStormPose;          // the floor's storm and the hero's death
extern int32_t gHitFxOnHero;        // 1 a monster's blow lands, 2 a hurt pose, 5 flattened
extern uint8_t gShotFigureFade;     // 1..5: the action figure fades in
extern uint8_t gDamageShield;       // the shield DISC (signed); the world turn counts it
// The lunge of the attack animation in pixels (the drawers set it).
extern uint8_t gHeroLungeOffset;
// The DISC figure sheet: slot 1 for a DISC with a star, slot 11 otherwise
// (the figure drawer and the DISC activations write it; the star pose reads it).
extern int32_t gStarEffect;

// Draws the hero at full size at his place on the screen (normal draw mode).
void DrawHeroSprite();
// The half-size twin, drawn while gHeroShrunk is set (the caller has switched
// on bilinear filtering): the same pictures in the middle 20 by 20 pixels.
void DrawHeroSpriteSpecialMode();
// The hero by the shrink state (the twin with bilinear filtering while
// gHeroShrunk is set); leaves blending off.
void DrawHeroFigure();
// The figure of gHeroActionSprite one step in front of the hero (the shot,
// the throw and the recoil poses end with it).
void DrawHeroActionFigure();

// The hero may be drawn more than once a frame (the time-stop passes draw him
// again in colour); the counters the drawers step (the yell, the UV lamp)
// step only at the first drawing after this call, and later drawings in the
// same frame show the same picture. The object pass calls it every frame.
void BeginHeroPoseFrame();

// The hero's picture point (160, 150) moved by the attack lunge along his
// facing, as the full-size drawer (shrunk false) or its twin places him;
// writes gHeroLungeOffset on a frame with an attack step.
void HeroPicturePoint(bool shrunk, int* x, int* y);
