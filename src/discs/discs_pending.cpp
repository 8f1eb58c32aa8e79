// DISC routines that later work fills in.
#include "discs/disc_handlers.h"
#include "discs/item_effects.h"
#include "discs/item_use_handlers.h"

// The activation handlers: until their kinds land, activating one of them
// pays nothing and takes no turn, as DoNothing.
// Filled in when the defence DISCs land.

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
