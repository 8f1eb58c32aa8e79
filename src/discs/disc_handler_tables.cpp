// The four tables of DISC activation handlers.
#include "discs/disc_handlers.h"

#include <cstddef>

#include "discs/quick_heal.h"
#include "floors/trap_effects.h"

namespace {

// A charge DISC's handler in a table slot: run without the star.
template <void (*Handler)()>
void NoStar(int32_t) {
  // The charge handlers take no parameters, so the star is dropped here. The wrapper gives them
  // the DiscHandler signature, and since Handler is a template argument each instance is a plain
  // function whose address fits a table slot.
  Handler();
}

}  // namespace

// An entry's place alone decides its kind: index = kind - 100, and the numbers at the line ends
// are not checked. A missing row moves the later kinds one down and leaves a null pointer at the
// end, while an extra row fails to compile. Kind 132 keeps index 32 with DoNothing, so that 133
// stays at 33. The size 43 is 142 - 100 + 1.
const std::array<DiscHandler, 43> kDiscActivateAttack = {
    ActivateDiscShotGuard,  // 100
    ActivateDiscSwordDouble,  // 101
    ActivateDiscTimeErase,  // 102
    ActivateDiscFreezeWeight,  // 103
    ActivateDiscSpaceScrape,  // 104
    ActivateDiscLightUp,  // 105
    ActivateDiscSynthesis,  // 106
    ActivateDiscLullaby,  // 107
    ActivateDiscShowResolve,  // 108
    ActivateDiscFireBlast,  // 109
    ActivateDiscPlain110,  // 110
    ActivateDiscTimeStopA,  // 111
    ActivateDiscHomingBomb,  // 112
    ActivateDiscBite,  // 113
    ActivateDiscCounterMove,  // 114
    ActivateDiscNewLife,  // 115
    ActivateDiscSpiritPhoto,  // 116
    ActivateDiscDrainEnergy,  // 117
    ActivateDiscHideInFloor,  // 118
    ActivateDiscRubberBody,  // 119
    ActivateDiscStringHeal,  // 120
    ActivateDiscVirus,  // 121
    ActivateDiscMeasureStep,  // 122
    ActivateDiscPlayerBall,  // 123
    ActivateDiscSendItem,  // 124
    ActivateDiscBottleCharge,  // 125
    ActivateDiscGravityFlip,  // 126
    ActivateDiscMagnetField,  // 127
    ActivateDiscSprayHeal,  // 128
    ActivateDiscApology,  // 129
    ActivateDiscSpinAttack,  // 130
    ActivateDiscEffect131,  // 131
    DoNothing,  // 132
    ActivateDiscDinosaurs,  // 133
    ActivateDiscScreenEffect134,  // 134
    ActivateDiscRopeMove,  // 135
    ActivateDiscIdentifyAll,  // 136
    ActivateDiscRideOnBack,  // 137
    ActivateDiscSharpGaze,  // 138
    ActivateDiscShrinkEnemies,  // 139
    ActivateDiscPlain140,  // 140
    ActivateDiscPlain141,  // 141
    ActivateDiscStealFriction,  // 142
};

// Index = kind - 200, so 208 is the last entry, at index 8. A new kind needs the size here and in
// the header raised, and the range in DiscHandlerOf with it.
const std::array<DiscHandler, 9> kDiscActivateDefence = {
    ActivateDiscBuildTower,  // 200
    ActivateDiscHeatColdGuard,  // 201
    ActivateDiscDeepFreeze,  // 202
    ActivateDiscSandBlind,  // 203
    ActivateDiscDetonateBomb,  // 204
    ActivateDiscFixInPlace,  // 205
    ActivateDiscMeltGround,  // 206
    ActivateDiscAgingGas,  // 207
    ActivateDiscGuardStance,  // 208
};

// Index = kind - 300. The DoNothing rows at 7 and 22 hold the places of 307 and 322, so a lookup
// of these gives a callable handler and not nullptr.
const std::array<DiscHandler, 23> kDiscActivateAbility = {
    ActivateDiscHealingFood,  // 300
    ActivateDiscFetchItems,  // 301
    ActivateDiscDragAlong,  // 302
    ActivateDiscEvadeUp,  // 303
    ActivateDiscRainWeather,  // 304
    ActivateDiscLuckyMakeup,  // 305
    ActivateDiscReadAirflow,  // 306
    DoNothing,  // 307
    ActivateDiscPlaceDoll,  // 308
    ActivateDiscHideMachine,  // 309
    ActivateDiscGatherEnemies,  // 310
    ActivateDiscWhisperer,  // 311
    ActivateDiscPlaneShot,  // 312
    ActivateDiscDrainNutrients,  // 313
    ActivateDiscCatPlant,  // 314
    ActivateDiscForesight,  // 315
    ActivateDiscBerserkCrowd,  // 316
    ActivateDiscSticker,  // 317
    ActivateDiscBoilBlood,  // 318
    ActivateDiscErase,  // 319
    ActivateDiscIronSandCloak,  // 320
    ActivateDiscGhostRoom,  // 321
    DoNothing,  // 322
};

// This table starts at 393, so the charge kinds begin at index 7 and not 0: 401 is at 401 - 393 =
// 8, the quick heal.
const std::array<DiscHandler, 25> kDiscActivateSpecial = {
    ActivateDiscReadBook,  // 393
    ActivateDiscHomingBomb2,  // 394
    ActivateDiscTimeLoopBomb,  // 395
    ActivateDiscHaste,  // 396
    ActivateDiscSpectrumSwarm,  // 397
    ActivateDiscTimeStopB,  // 398
    ActivateDiscCancelEndlessDeath,  // 399
    NoStar<ActivateDiscBarrier>,  // 400
    NoStar<ActivateQuickHealCharge>,  // 401
    NoStar<ActivateChargeGun>,  // 402
    NoStar<ActivateChargeEatItem>,  // 403
    NoStar<ActivateChargeIceTrap>,  // 404
    NoStar<ActivateChargeLetterTrapA>,  // 405
    NoStar<ActivateChargeLetterTrapB>,  // 406
    NoStar<ActivateChargeBarrierWide>,  // 407
    NoStar<ActivateChargeMirrorTrap>,  // 408
    NoStar<ActivateChargeHideTiny>,  // 409
    NoStar<ActivateChargeFootprints>,  // 410
    NoStar<ActivateChargeShortTeleport>,  // 411
    NoStar<ActivateChargeOpenBook>,  // 412
    NoStar<ActivateChargeColdSnipe>,  // 413
    NoStar<ActivateChargeDigHole>,  // 414
    NoStar<ActivateChargeFangs>,  // 415
    NoStar<ActivateChargeNailShot>,  // 416
    NoStar<ActivateChargeRememberSmell>,  // 417
};

// The ranges do not overlap, so their order is free. Kind 305 misses the first two and gives 305 -
// 300 = 5, ActivateDiscLuckyMakeup.
DiscHandler DiscHandlerOf(int kind) {
  // The range is tested before the subtraction because operator[] checks no bounds, and a negative
  // difference cast to size_t would become a huge index. The literal limits must match the table
  // sizes.
  if (kind >= 100 && kind <= 142) return kDiscActivateAttack[static_cast<size_t>(kind - 100)];
  if (kind >= 200 && kind <= 208) return kDiscActivateDefence[static_cast<size_t>(kind - 200)];
  if (kind >= 300 && kind <= 322) return kDiscActivateAbility[static_cast<size_t>(kind - 300)];
  if (kind >= 393 && kind <= 417) return kDiscActivateSpecial[static_cast<size_t>(kind - 393)];
  // Kinds in the gaps, such as 150, end here, so a caller has to test the result before calling
  // through it.
  return nullptr;
}
