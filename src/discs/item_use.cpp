// The item-use entry: the booby-trapped item's blast, or the use handler of
// the kind from its table.
#include <cstddef>
#include <cstring>
#include <string>

#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "discs/item_use_handlers.h"
#include "discs/item_use_lines.h"
#include "floors/trap_effects.h"
#include "frame/frame.h"
#include "hero/explosions.h"
#include "items/item_action.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "stage/render_state.h"

namespace {

// One run of kinds sharing a handler.
struct KindRun {
  // Both ends are inclusive, so a single kind has first equal to last, and {644, 646} covers three
  // kinds.
  int first;
  int last;
  ItemUseHandler handler;
};

// Expands the runs into a table indexed by kind - base. With base 560 the run {644, 646} fills
// entries 84 to 86. Being consteval, it runs only while the program is built, so a throw it
// reaches stops the build and never happens in play.
template <size_t N, size_t R>
consteval std::array<ItemUseHandler, N> Spread(int base, const KindRun (&runs)[R]) {
  // Every entry starts as nullptr, which later means both "not yet given" in the duplicate test
  // and "no handler" to ItemUseHandlerOf.
  std::array<ItemUseHandler, N> table{};
  for (const KindRun& run : runs) {
    for (int kind = run.first; kind <= run.last; ++kind) {
      if (kind < base || kind - base >= static_cast<int>(N)) throw "a kind outside the table";
      // DoNothing is a real function and not nullptr, so a kind assigned to it counts as given and
      // cannot be listed again.
      if (table[static_cast<size_t>(kind - base)] != nullptr) throw "a kind given twice";
      table[static_cast<size_t>(kind - base)] = run.handler;
    }
  }
  return table;
}

// The order of the runs does not matter, but no two may overlap. Kinds left out, such as 606 to
// 628, keep a nullptr entry, while those given DoNothing get a callable handler.
constexpr KindRun kLowRuns[] = {
    {560, 560, UseItemScoldMemory},
    {561, 561, DoNothing},
    {562, 562, UseItemGrowthLine},
    {563, 563, UseItemBlindSensing},
    {564, 564, UseItemSniff},
    {565, 565, UseItemSelectMode3},
    {566, 566, UseItemOldManQuotes},
    {567, 567, UseItemSelectMode1},
    {568, 568, UseItemSniperQuotes},
    {569, 569, UseItemSadMemory},
    {570, 570, UseItemBreathingTechnique},
    {571, 571, UseItemProphecyBook},
    {572, 572, UseItemCoolQuotes},
    {573, 573, UseItemRevealItems},
    {574, 574, UseItemConfusion},
    {575, 575, UseItemSleepDrug},
    {576, 576, UseItemBurstCountdown},
    {577, 577, UseItemFadingLight},
    {578, 578, UseItemHaste},
    {579, 579, UseItemFlyOff},
    {580, 580, UseItemPersonaSwitch},
    {581, 581, UseItemWaitOnly},
    {582, 582, UseItemDrainChargeDisc},
    {583, 583, UseItemRetreat},
    {584, 584, UseItemBadMemory},
    {585, 585, UseItemHungerSmell},
    {586, 586, UseItemLevelSwing},
    {587, 587, UseItemMaybeBomb},
    {588, 588, UseItemShout},
    {589, 589, UseItemResolveLines},
    {590, 590, UseItemSelectMode2},
    {591, 591, UseItemLuckyGuy},
    {592, 592, UseItemSelectMode4},
    {593, 593, UseItemSharpGaze},
    {594, 594, UseItemSunBreathAttack},
    {595, 599, DoNothing},
    {600, 600, UseItemFood600},
    {601, 601, DoNothing},
    {602, 602, UseItemFood602},
    {603, 603, UseItemBadFood},
    {604, 604, UseItemFood604},
    {605, 605, UseItemFood605},
    // 606..628: none.
    {629, 629, UseItemChokingFish},
    {630, 630, UseItemSpittingPasta},
    {631, 631, UseItemFoodSmall},
    {632, 632, UseItemHolyWater},
    {633, 633, UseItemGrowStomach},
    {634, 634, UseItemPudding},
    {635, 635, UseItemFoodFull},
    {636, 636, UseItemPicnic},
    {637, 637, UseItemFood637},
    {638, 638, UseItemFood638},
    {639, 639, UseItemFoodFull2},
    {640, 640, UseItemFoodFull},
    {641, 641, UseItemShrinkStomach},
    {642, 643, DoNothing},
    {644, 646, UseItemBadFood},
    {647, 647, UseItemFoodFull2},
    {648, 648, UseItemFoodFull3},
    {649, 649, DoNothing},
    {650, 650, UseItemMaxHpPlus1},
    {651, 651, UseItemMaxHpPlus2},
    {652, 652, UseItemMaxHpPlus1b},
    {653, 653, UseItemMaxHpPlus5},
    {654, 654, UseItemHpEffect654},
    {655, 655, UseItemCrayfish},
    {656, 656, DoNothing},
    // 657..711: none.
    {712, 712, UseItemFullHealConfusion},
    {713, 713, UseItemMapEffect713},
    {714, 714, UseItemUvLamp},
    {715, 715, UseItemNutrition},
    {716, 716, UseItemPrankCall},
    {717, 717, UseItemNothing717},
    {718, 718, UseItemDiscCapacity},
    {719, 719, UseItemArrow},
    {720, 720, UseItemTimeStop},
    {721, 721, UseItemOwnMessage},
    {722, 722, UseItemFriendDied},
    {723, 723, UseItemWishLamp},
    {724, 724, UseItemTransformMask},
    {725, 725, UseItemNothingSpecial},
    {726, 726, UseItemHardSkin},
    {727, 727, UseItemFullHeal},
    {728, 728, UseItemUltimateMask},
    {729, 729, UseItemWalletB},
    {730, 730, UseItemBag},
    {731, 731, UseItemTornWallet},
    {732, 732, UseItemRectangle},
    {733, 733, UseItemNothingSpecial},
};

// These runs cover 888 to 1004 without a gap, so a lookup in this range always finds a handler.
constexpr KindRun kHighRuns[] = {
    {888, 889, UseItemStudyDiscs},
    {890, 891, UseItemMaxHpAndHpPlus10},
    {892, 892, UseItemSpiritPlus5},
    {893, 893, UseItemCombatBoost},
    {894, 895, UseItemGrowLevel},
    {896, 897, SetMenuMode20},
    {898, 898, UseItemOpenHeartPicture},
    {899, 899, UseItemGrowTenLevels},
    {900, 900, UseItemRaceLine},
    {901, 905, UseItemSpiritPlus1},
    {906, 911, UseItemMaxHpAndHpPlus5},
    {912, 928, SetMenuMode3},
    {929, 947, SetMenuMode4},
    {948, 963, SetMenuMode5},
    {964, 980, SetMenuMode6},
    {981, 1004, SetMenuMode7},
};

// The owners of the choosing DISCs, named when a booby-trapped one reveals
// itself: 565, 567, 590, 592.
const char* OwnerOfChooser(int kind) {
  // The cases follow the order of kChooserOwners, so reordering that array would name the wrong
  // owner. The returned pointers refer to constants that last as long as the program, and nullptr
  // tells the caller that the kind is not a choosing DISC.
  switch (kind) {
    case 565: return itemlines::kChooserOwners[0].c_str();
    case 567: return itemlines::kChooserOwners[1].c_str();
    case 590: return itemlines::kChooserOwners[2].c_str();
    case 592: return itemlines::kChooserOwners[3].c_str();
    default: return nullptr;
  }
}

}  // namespace

// Holds 733 - 560 + 1 = 174 entries, filled at build time, so the table is ready before any code
// runs at startup.
const std::array<ItemUseHandler, kLastLowUseKind - kFirstUseKind + 1> kItemUseHandlers =
    Spread<kLastLowUseKind - kFirstUseKind + 1>(kFirstUseKind, kLowRuns);
const std::array<ItemUseHandler, kLastUseKind - kFirstHighUseKind + 1> kItemUseHandlersHigh =
    Spread<kLastUseKind - kFirstHighUseKind + 1>(kFirstHighUseKind, kHighRuns);

// Checks the range before indexing, so any int may be passed. Kind 719 reads low entry 159 and
// kind 900 reads high entry 12, while 734 to 887 falls between the tables. Callers must test the
// result for nullptr before calling it.
ItemUseHandler ItemUseHandlerOf(int kind) {
  if (kind >= kFirstUseKind && kind <= kLastLowUseKind) return kItemUseHandlers[static_cast<size_t>(kind - kFirstUseKind)];
  if (kind >= kFirstHighUseKind && kind <= kLastUseKind)
    return kItemUseHandlersHigh[static_cast<size_t>(kind - kFirstHighUseKind)];
  return nullptr;
}

void UseSelectedItem(int boobyTrapped) {
  // No earlier use's lines may show under this one.
  std::memset(gDiscState.useResultLine1, 0, sizeof gDiscState.useResultLine1);
  std::memset(gDiscState.useResultLine2, 0, sizeof gDiscState.useResultLine2);
  // Only the exact value 1 sets off the blast; any other value goes on to the normal handler.
  if (boobyTrapped == 1) {
    BlowUpItemInHands();
    return;
  }
  // A kind without a handler does nothing here, and both result lines stay empty from the clearing
  // above.
  if (ItemUseHandler handler = ItemUseHandlerOf(gItemState.useItemKind)) handler();
}

void BlowUpItemInHands() {
  const int kind = gItemState.useItemKind;
  // The catalogue name is a fixed-size field that may be filled to its last byte, so strnlen stops
  // at the field's size if there is no terminator.
  std::string name(ItemKindAt(kind).name, strnlen(ItemKindAt(kind).name, sizeof ItemKindAt(kind).name));
  // A known choosing DISC, like any other kind, skips the reveal and blows up under its catalogue
  // name.
  if (const char* owner = OwnerOfChooser(kind); owner != nullptr && !KindKnown(kind)) {
    // Taken before the kind is marked known, so the line is built while the kind still counts as
    // unknown.
    const std::string line3 = KindRevealLine(kind);
    gItemState.kindKnown[kind] = 1;
    // Replaces the catalogue name for the blast line below as well. An unknown 567 is therefore
    // called "目利きのモーリスのDISC" both when it is revealed and when it explodes.
    name = std::string(owner) + "のDISC";
    PostMessageAppend(1, line3.c_str(), (name + "だった！").c_str());
    // Gives the reveal nine frames of its own before the nine that every blast waits, so the later
    // PostMessageReplace does not take the page away at once.
    PresentFrames(9);
  }
  PresentFrames(9);
  // The poses and the item picture on the hero are cleared before the explosion, so he is no
  // longer drawn holding an item that is blowing up.
  gRenderState.useItemPose = 0;
  gRenderState.heroItemFxKind = 0;
  gRenderState.holdUpPose = 0;
  PostMessageReplace(2, (name + "が").c_str(), "爆発した！");
  ExplodeInHeroHands(kBlownUpItemDeathCause, true);
  // The item action shows the result lines only when this is 1. Both lines are empty after
  // UseSelectedItem's clearing, and the blast has already posted its own message.
  gItemState.showUseResult = 0;
}
