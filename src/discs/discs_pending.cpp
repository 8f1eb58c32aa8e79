// DISC routines that later work fills in.
#include "discs/disc_handlers.h"
#include "discs/item_effects.h"
#include "discs/item_use_handlers.h"
#include "discs/quick_heal.h"

// Filled in when the DISC activation handlers land.
void ActivateQuickHealCharge() {}
// The activation handlers: until their kinds land, activating one of them
// pays nothing and takes no turn, as DoNothing.
// Filled in when the attack DISCs 121..142 land.
void ActivateDiscVirus(int32_t) {}
void ActivateDiscMeasureStep(int32_t) {}
void ActivateDiscPlayerBall(int32_t) {}
void ActivateDiscSendItem(int32_t) {}
void ActivateDiscBottleCharge(int32_t) {}
void ActivateDiscGravityFlip(int32_t) {}
void ActivateDiscMagnetField(int32_t) {}
void ActivateDiscSprayHeal(int32_t) {}
void ActivateDiscApology(int32_t) {}
void ActivateDiscSpinAttack(int32_t) {}
void ActivateDiscEffect131(int32_t) {}
void ActivateDiscDinosaurs(int32_t) {}
void ActivateDiscScreenEffect134(int32_t) {}
void ActivateDiscRopeMove(int32_t) {}
void ActivateDiscIdentifyAll(int32_t) {}
void ActivateDiscRideOnBack(int32_t) {}
void ActivateDiscSharpGaze(int32_t) {}
void ActivateDiscShrinkEnemies(int32_t) {}
void ActivateDiscPlain140(int32_t) {}
void ActivateDiscPlain141(int32_t) {}
void ActivateDiscStealFriction(int32_t) {}
// Filled in when the defence DISCs land.
void ActivateDiscBuildTower(int32_t) {}
void ActivateDiscHeatColdGuard(int32_t) {}
void ActivateDiscDeepFreeze(int32_t) {}
void ActivateDiscSandBlind(int32_t) {}
void ActivateDiscDetonateBomb(int32_t) {}
void ActivateDiscFixInPlace(int32_t) {}
void ActivateDiscMeltGround(int32_t) {}
void ActivateDiscAgingGas(int32_t) {}
void ActivateDiscGuardStance(int32_t) {}
// Filled in when the ability DISCs land.
void ActivateDiscHealingFood(int32_t) {}
void ActivateDiscFetchItems(int32_t) {}
void ActivateDiscDragAlong(int32_t) {}
void ActivateDiscEvadeUp(int32_t) {}
void ActivateDiscRainWeather(int32_t) {}
void ActivateDiscLuckyMakeup(int32_t) {}
void ActivateDiscReadAirflow(int32_t) {}
void ActivateDiscPlaceDoll(int32_t) {}
void ActivateDiscHideMachine(int32_t) {}
void ActivateDiscGatherEnemies(int32_t) {}
void ActivateDiscWhisperer(int32_t) {}
void ActivateDiscPlaneShot(int32_t) {}
void ActivateDiscDrainNutrients(int32_t) {}
void ActivateDiscCatPlant(int32_t) {}
void ActivateDiscForesight(int32_t) {}
void ActivateDiscBerserkCrowd(int32_t) {}
void ActivateDiscSticker(int32_t) {}
void ActivateDiscBoilBlood(int32_t) {}
void ActivateDiscIronSandCloak(int32_t) {}
void ActivateDiscGhostRoom(int32_t) {}
// Filled in when the special and charge DISCs land.
void ActivateDiscReadBook(int32_t) {}
void ActivateDiscHomingBomb2(int32_t) {}
void ActivateDiscTimeLoopBomb(int32_t) {}
void ActivateDiscHaste(int32_t) {}
void ActivateDiscSpectrumSwarm(int32_t) {}
void ActivateDiscTimeStopB(int32_t) {}
void ActivateDiscCancelEndlessDeath(int32_t) {}
void ActivateDiscBarrier() {}
void ActivateChargeGun() {}
void ActivateChargeIceTrap() {}
void ActivateChargeLetterTrapA() {}
void ActivateChargeLetterTrapB() {}
void ActivateChargeBarrierWide() {}
void ActivateChargeMirrorTrap() {}
void ActivateChargeHideTiny() {}
void ActivateChargeFootprints() {}
void ActivateChargeShortTeleport() {}
void ActivateChargeOpenBook() {}
void ActivateChargeColdSnipe() {}
void ActivateChargeDigHole() {}
void ActivateChargeFangs() {}
void ActivateChargeNailShot() {}
void ActivateChargeRememberSmell() {}

// The item-use handlers: until their kinds land, using one of these items
// shows only the item action's own line (and the item is used up).
// Filled in when the foods and frogs 629..656 land.
void UseItemChokingFish() {}
void UseItemSpittingPasta() {}
void UseItemFoodSmall() {}
void UseItemHolyWater() {}
void UseItemGrowStomach() {}
void UseItemPudding() {}
void UseItemFoodFull() {}
void UseItemPicnic() {}
void UseItemFood637() {}
void UseItemFood638() {}
void UseItemFoodFull2() {}
void UseItemShrinkStomach() {}
void UseItemFoodFull3() {}
void UseItemMaxHpPlus1() {}
void UseItemMaxHpPlus2() {}
void UseItemMaxHpPlus1b() {}
void UseItemMaxHpPlus5() {}
void UseItemHpEffect654() {}
void UseItemCrayfish() {}
// Filled in when the special items 712..733 land.
void UseItemFullHealConfusion() {}
void UseItemMapEffect713() {}
void UseItemUvLamp() {}
void UseItemNutrition() {}
void UseItemPrankCall() {}
void UseItemNothing717() {}
void UseItemDiscCapacity() {}
void UseItemArrow() {}
void UseItemTimeStop() {}
void UseItemOwnMessage() {}
void UseItemFriendDied() {}
void UseItemWishLamp() {}
void UseItemTransformMask() {}
void UseItemNothingSpecial() {}
void UseItemHardSkin() {}
void UseItemFullHeal() {}
void UseItemUltimateMask() {}
void UseItemWalletB() {}
void UseItemBag() {}
void UseItemTornWallet() {}
void UseItemRectangle() {}
// Filled in when the books and comics 888..1004 land.
void UseItemStudyDiscs() {}
void UseItemMaxHpAndHpPlus10() {}
void UseItemSpiritPlus5() {}
void UseItemCombatBoost() {}
void UseItemGrowLevel() {}
void SetMenuMode20() {}
void UseItemOpenHeartPicture() {}
void UseItemGrowTenLevels() {}
void UseItemRaceLine() {}
void UseItemSpiritPlus1() {}
void UseItemMaxHpAndHpPlus5() {}
void SetMenuMode3() {}
void SetMenuMode4() {}
void SetMenuMode5() {}
void SetMenuMode6() {}
void SetMenuMode7() {}
