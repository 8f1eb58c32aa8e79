// The state of the item screen, the command rows an item offers, the
// description window and the empty-bag message.
#include "items/item_menus.h"

#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "discs/workshop.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/floor_moves.h"
#include "items/item_list_internal.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "menus/menus_state.h"  // up: opens and closes the item windows
#include "render/hero_sprite.h"  // up: reads the workshop's choice

int32_t gItemCommandClass = 0;
uint8_t gItemCommand = 0;
int32_t gItemCommandCount = 0;
int32_t gCommandCursorY = 0;
int32_t gCommandRowHeight = 16;
int32_t gSelItemWornAs = 0;
int32_t gNameCommandShown = 0;
int32_t gMemoItemSlot = 0;
int32_t gUnderfootCommand = 0;
int32_t gSubMenuCursor = 0;

int32_t gMessengerSelect = 0;
int32_t gBubbleSelect = 0;
int32_t gItemMenuMode = 0;
uint8_t gDiscItemSelectMode = 0;
int32_t gFeedDiscSelect = 0;
int32_t gEraseTargetSelect = 0;
int32_t gStorageSendSelect = 0;
uint8_t gStorageSendDirect = 0;
int32_t gPutInFromUnderfoot = 0;
int32_t gPutInSavedSlot = 0;
int32_t gPutInSavedListMode = 0;
int32_t gPutInSavedCursorY = 0;
int32_t gContentsSavedSlot = 0;
int32_t gContentsSavedListMode = 0;
int32_t gContentsSavedCursorY = 0;
int32_t gChooserFromContainer = 0;

int32_t gReopenCommandKind = 0;
int32_t gReopenCommandSource = 0;
int32_t gReopenCommandUnderfoot = 0;

int32_t gDescItemKind = 0;
int32_t gDescItemCount = 0;
int32_t gDescItemPlus = 0;
int32_t gDescItemCapacity = 0;
int32_t gDescItemContainer = 0;
int32_t gDescItemFreePlaces = 0;
int32_t gDescItemUnpaid = 0;
int32_t gDescItemCurse = 0;
int32_t gDescItemStar = 0;
int32_t gDescItemIdentified = 0;
int32_t gDescItemSpecial = 0;
int32_t gDescItemGenValue = 0;
int32_t gDescItemReserved68 = 0;
int32_t gDescItemWear = 0;
int32_t gDescItemAbilityCount = 0;
int32_t gDescItemAbilities[10] = {};
int32_t gDescAbilityCountSaved = 0;
int32_t gDescKindSaved = 0;
int32_t gDescSlot = 0;
int32_t gDescWindowHeight = 170;
int32_t gShownAbilities[kShownAbilityEntries] = {};

namespace {

// The ability whose DISC wears out, and the pseudo-kind of its warning line.
constexpr int kWearingAbility = 104;
constexpr int kWearWarningKind = 199;
// The most abilities a DISC stores, and the most free places counted.
constexpr int kStoredAbilities = 10;

constexpr int kDescriptionHeight = 170;
constexpr int kTrackHeight = 19;
constexpr int kTrackWindowExtra = 8;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void LoadDescriptionMirror(const ItemRecord& item) {
  gDescItemKind = item.kind;
  gDescItemCount = item.count;
  gDescItemPlus = item.plus;
  // The counts a window lists are held to what a DISC can store.
  gDescItemCapacity = Clamp(item.freeCapacity, 0, kStoredAbilities);
  gDescItemContainer = item.containerIndex;
  gDescItemFreePlaces = item.containerFree;
  gDescItemUnpaid = item.unpaid;
  gDescItemCurse = item.curse;
  gDescItemStar = item.star;
  gDescItemIdentified = item.identified;
  gDescItemSpecial = item.special;
  gDescItemGenValue = item.genValue;
  gDescItemReserved68 = item.reserved68;
  gDescItemWear = item.wear;
  gDescItemAbilityCount = Clamp(item.abilityCount, 0, kStoredAbilities);
  std::memcpy(gDescItemAbilities, item.abilities, sizeof gDescItemAbilities);
}


// Steps 1 to 4 of the description: the rebuild request, the mirror, the
// tracks and the window's height.
void PrepareDescription() {
  gReopenCommandKind = gSelItemKind;
  gReopenCommandSource = gSelItemSource;
  gReopenCommandUnderfoot = gUnderfootCommand;
  gDescKindSaved = gSelItemKind;
  gDescSlot = gSelItemSlot;
  // Another source keeps the mirror as it was.
  if (const ItemRecord* item = item_list::HighlightedRecord()) LoadDescriptionMirror(*item);
  gDescAbilityCountSaved = gDescItemAbilityCount;
  const int kind = gDescItemKind;
  if (IsEquipDiscKind(kind)) CollectStoredAbilities();
  gDescWindowHeight = kDescriptionHeight;
  if (IsEquipDiscKind(kind)) gDescWindowHeight = (DescribedTrackCount() + kTrackWindowExtra) * kTrackHeight;
  if (!KindKnown(kind)) gDescWindowHeight = kDescriptionHeight;
}

}  // namespace

int ItemCommandClassOf(int kind) {
  if (kind < 100 || kind >= kItemKindRows) return 0;
  if (kind <= 399) return 1;
  if (kind <= 499) return 2;
  if (kind <= 599) return 3;
  if (kind <= 699) return 4;
  if (kind <= 749) return 3;
  // The consumables 750 to 799 are read, as books are.
  if (kind <= 799) return 6;
  if (kind <= 887) return 5;
  return 6;
}

int ShownItemCommands(uint8_t (&ids)[kMaxItemCommands]) {
  const int cls = gItemCommandClass;
  const bool underfoot = gUnderfootCommand == 1;
  const bool contents = gSelItemSource == 1;
  const bool bagList = !contents && !underfoot;
  int n = 0;
  if (underfoot) ids[n++] = kItemCommandPickUp;
  if (cls >= 3 || ((cls == 1 || cls == 2) && bagList)) ids[n++] = kItemCommandFirst;
  if ((cls == 1 && gSelItemWornAs != 0 && bagList) || cls == 2) ids[n++] = kItemCommandSecond;
  if (cls == 1 || cls == 2) ids[n++] = kItemCommandActivate;
  if (cls == 5) ids[n++] = kItemCommandPutIn;
  ids[n++] = kItemCommandThrow;
  if (contents) ids[n++] = kItemCommandTakeOut;
  if (!underfoot) ids[n++] = kItemCommandPut;
  const int floor = FloorItemAt(gHeroX, gHeroY);
  if (!contents && floor != 0 && gFloorItems[floor].kind != kGoldKind) ids[n++] = kItemCommandExchange;
  if (gNameCommandShown == 1) ids[n++] = kItemCommandName;
  ids[n++] = kItemCommandDescribe;
  return n;
}

const char* ItemCommandText(uint8_t id) {
  switch (id) {
    case kItemCommandPickUp: return "拾う";
    case kItemCommandFirst:
      switch (gItemCommandClass) {
        case 1: return "装備";
        case 2: return (static_cast<uint32_t>(gEquippedShotSlotMask) & BagSlotBit(gSelItemSlot)) != 0 ? "はずす" : "装備";
        case 3: return "使う";
        case 4: return "食べる";
        case 5: return "見る";
        default: return "読む";
      }
    case kItemCommandSecond: return gItemCommandClass == 1 ? "はずす" : "撃つ";
    case kItemCommandActivate: return "発動";
    case kItemCommandPutIn: return gSelItemKind >= 850 && gSelItemKind <= 859 ? "押す" : "入れる";
    case kItemCommandThrow: return "投げる";
    case kItemCommandTakeOut: return "出す";
    case kItemCommandPut: return "置く";
    case kItemCommandExchange: return "交換";
    case kItemCommandName: return gSelItemKind == 800 && gKindKnown[800] != 0 ? "メモ" : "名前";
    case kItemCommandDescribe: return "説明";
    default: return "";
  }
}

int DescribedTrackCount() {
  const long long n = static_cast<long long>(gDescItemAbilityCount) + gDescItemCapacity;
  return n < 0 ? 0 : n > kMaxDescribedTracks ? kMaxDescribedTracks : static_cast<int>(n);
}

void CollectStoredAbilities() {
  std::memset(gShownAbilities, 0, sizeof gShownAbilities);
  int last = 0;
  bool wears = false;
  for (int i = 1; i <= kStoredAbilities; ++i) {
    const int ability = gDescItemAbilities[i - 1];
    if (ability == 0) break;
    gShownAbilities[i] = ability;
    last = i;
    wears |= ability == kWearingAbility;
  }
  // The warning line is a track of the description only; the erase screen
  // never offers it.
  if (wears && gAbilityEraseMenuOpen != 2) {
    ++gDescItemAbilityCount;
    gShownAbilities[last + 1] = kWearWarningKind;
  }
}

void ShowItemDescriptionFromMenu() {
  PrepareDescription();
  if (gAbilityEraseMenuOpen == 2) {
    gAbilityEraseMenuOpen = 1;
    TraceItemMove("RunAbilityEraseMenu");
    RunAbilityEraseMenu();
    return;
  }
  for (;;) {
    if (!item_list::NextFrame()) {
      gInfoPanelMode = 0;
      return;
    }
    if (ButtonPressed(kButtonCancel)) break;
  }
  gInfoPanelMode = 0;
  gInventoryWindowOpen = 1;
  gItemCommandStage = 1;
  PlaySoundEffect(212);
  BuildDescriptionCommandList();
}

int ShowAbilityScreenDescription() {
  PrepareDescription();
  gAbilityEraseMenuOpen = 1;
  TraceItemMove("RunAbilityEraseMenu");
  return RunAbilityEraseMenu() == 1 ? 1 : 0;
}

void ShowNoItemsMessage() {
  gStatusPanelsOpen = 0;
  gCommandMenuOpen = 0;
  gInventoryWindowOpen = 0;
  std::memset(gMessageLines, 0, sizeof gMessageLines);
  SetMessageLine(0, "道具をひとつも持っていないぞ");
  gMessageScroll = 0;
  gMessageVisible = 1;
  gMessageAge = 0;
  PresentFrames(3);
  item_list::DropChoices();
}
