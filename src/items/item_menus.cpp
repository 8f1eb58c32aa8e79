// The state of the item screen, the command rows an item offers, the
// description window and the empty-bag message.
#include "items/item_menus.h"

#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "discs/workshop.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/floor_moves.h"
#include "items/item_list_internal.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "stage/menus_state.h"

namespace {

// The ability whose DISC wears out, and the pseudo-kind of its warning line.
constexpr int kWearingAbility = 104;
constexpr int kWearWarningKind = 199;
// The most abilities a DISC stores, and the most free places counted.
constexpr int kStoredAbilities = 10;

constexpr int kDescriptionHeight = 170;
constexpr int kTrackHeight = 19;
// Added to the track count before multiplying by the row height, so 3 tracks give (3 + 8) * 19 =
// 209.
constexpr int kTrackWindowExtra = 8;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Copies the record into globals of its own, so that CollectStoredAbilities can later raise the
// ability count without touching the item itself.
void LoadDescriptionMirror(const ItemRecord& item) {
  gItemState.descItemKind = item.kind;
  gItemState.descItemCount = item.count;
  gItemState.descItemPlus = item.plus;
  // The counts a window lists are held to what a DISC can store.
  gItemState.descItemCapacity = Clamp(item.freeCapacity, 0, kStoredAbilities);
  gItemState.descItemContainer = item.containerIndex;
  gItemState.descItemFreePlaces = item.containerFree;
  gItemState.descItemUnpaid = item.unpaid;
  gItemState.descItemCurse = item.curse;
  gItemState.descItemStar = item.star;
  gItemState.descItemIdentified = item.identified;
  gItemState.descItemSpecial = item.special;
  gItemState.descItemGenValue = item.genValue;
  gItemState.descItemReserved68 = item.reserved68;
  gItemState.descItemWear = item.wear;
  gItemState.descItemAbilityCount = Clamp(item.abilityCount, 0, kStoredAbilities);
  // The size is that of the destination, so the record's ability array must be at least as large
  // as the mirror's.
  std::memcpy(gItemState.descItemAbilities, item.abilities, sizeof gItemState.descItemAbilities);
}

// Steps 1 to 4 of the description: the rebuild request, the mirror, the
// tracks and the window's height.
void PrepareDescription() {
  gItemState.reopenCommandKind = gItemState.selItemKind;
  gItemState.reopenCommandSource = gItemState.selItemSource;
  gItemState.reopenCommandUnderfoot = gItemState.underfootCommand;
  gItemState.descKindSaved = gItemState.selItemKind;
  gItemState.descSlot = gItemState.selItemSlot;
  // Another source keeps the mirror as it was.
  if (const ItemRecord* item = item_list::HighlightedRecord()) LoadDescriptionMirror(*item);
  // Saved before CollectStoredAbilities runs, since that may add one to the count for the warning
  // line.
  gItemState.descAbilityCountSaved = gItemState.descItemAbilityCount;
  const int kind = gItemState.descItemKind;
  // Must come before the height is worked out: the warning line it may add is a track and needs
  // its row.
  if (IsEquipDiscKind(kind)) CollectStoredAbilities();
  gItemState.descWindowHeight = kDescriptionHeight;
  // With 3 abilities, one of them 104, and 2 free places, the count has become 4, so 6 tracks give
  // (6 + 8) * 19 = 266; without the warning line it would be 247.
  if (IsEquipDiscKind(kind)) gItemState.descWindowHeight = (DescribedTrackCount() + kTrackWindowExtra) * kTrackHeight;
  // Runs last because it overrides the track height: a DISC of an unknown kind gets the fixed
  // window.
  if (!KindKnown(kind)) gItemState.descWindowHeight = kDescriptionHeight;
}

}  // namespace

// The tests run in ascending order, so each needs only its upper bound. Class 0 is for kinds
// outside the table or below 100. Class 3 covers two separate ranges: 550 and 720 both give 3,
// while 760 gives 6.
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

// Rows are appended in display order, which is not the order of the ids. A worn class 1 item in
// the bag, over bare floor and without the name row, gives 1, 2, 3, 5, 6, 8.
int ShownItemCommands(uint8_t (&ids)[kMaxItemCommands]) {
  const int cls = gItemState.itemCommandClass;
  const bool underfoot = gItemState.underfootCommand == 1;
  const bool contents = gItemState.selItemSource == 1;
  const bool bagList = !contents && !underfoot;
  int n = 0;
  if (underfoot) ids[n++] = kItemCommandPickUp;
  // Classes 1 and 2 can be equipped only from the bag list; the verbs of the higher classes are
  // offered underfoot and inside a container too.
  if (cls >= 3 || ((cls == 1 || cls == 2) && bagList)) ids[n++] = kItemCommandFirst;
  // For class 1 this row takes off a worn item, so it needs a worn role and the bag list. For
  // class 2 it is the shooting row and is offered wherever the item lies.
  if ((cls == 1 && gItemState.selItemWornAs != 0 && bagList) || cls == 2) ids[n++] = kItemCommandSecond;
  if (cls == 1 || cls == 2) ids[n++] = kItemCommandActivate;
  if (cls == 5) ids[n++] = kItemCommandPutIn;
  ids[n++] = kItemCommandThrow;
  if (contents) ids[n++] = kItemCommandTakeOut;
  if (!underfoot) ids[n++] = kItemCommandPut;
  const int floor = FloorItemAt(gHeroState.heroX, gHeroState.heroY);
  // Index 0 means that nothing lies under the hero. Gold cannot be exchanged, nor can an item
  // still inside a container.
  if (!contents && floor != 0 && gFloorState.floorItems[floor].kind != kGoldKind) ids[n++] = kItemCommandExchange;
  if (gItemState.nameCommandShown == 1) ids[n++] = kItemCommandName;
  ids[n++] = kItemCommandDescribe;
  return n;
}

const char* ItemCommandText(uint8_t id) {
  switch (id) {
    case kItemCommandPickUp: return "拾う";
    case kItemCommandFirst:
      switch (gItemState.itemCommandClass) {
        case 1: return "装備";
        // Class 2 uses its second row for shooting, so this one row serves both to equip and to
        // take off, chosen by the selected slot's bit in the mask.
        case 2: return (static_cast<uint32_t>(gItemState.equippedShotSlotMask) & BagSlotBit(gItemState.selItemSlot)) != 0 ? "はずす" : "装備";
        case 3: return "使う";
        case 4: return "食べる";
        case 5: return "見る";
        default: return "読む";
      }
    case kItemCommandSecond: return gItemState.itemCommandClass == 1 ? "はずす" : "撃つ";
    case kItemCommandActivate: return "発動";
    case kItemCommandPutIn: return gItemState.selItemKind >= 850 && gItemState.selItemKind <= 859 ? "押す" : "入れる";
    case kItemCommandThrow: return "投げる";
    case kItemCommandTakeOut: return "出す";
    case kItemCommandPut: return "置く";
    case kItemCommandExchange: return "交換";
    case kItemCommandName: return gItemState.selItemKind == 800 && gItemState.kindKnown[800] != 0 ? "メモ" : "名前";
    case kItemCommandDescribe: return "説明";
    default: return "";
  }
}

int DescribedTrackCount() {
  // Added in 64 bits so that two large counts cannot overflow before the result is held to the
  // range: 9 and 5 make 14, returned as 11.
  const long long n = static_cast<long long>(gItemState.descItemAbilityCount) + gItemState.descItemCapacity;
  return n < 0 ? 0 : n > kMaxDescribedTracks ? kMaxDescribedTracks : static_cast<int>(n);
}

void CollectStoredAbilities() {
  std::memset(gItemState.shownAbilities, 0, sizeof gItemState.shownAbilities);
  int last = 0;
  bool wears = false;
  for (int i = 1; i <= kStoredAbilities; ++i) {
    const int ability = gItemState.descItemAbilities[i - 1];
    if (ability == 0) break;
    gItemState.shownAbilities[i] = ability;
    last = i;
    wears |= ability == kWearingAbility;
  }
  // The warning line is a track of the description only; the erase screen
  // never offers it.
  if (wears && gMenuState.abilityEraseMenuOpen != 2) {
    ++gItemState.descItemAbilityCount;
    gItemState.shownAbilities[last + 1] = kWearWarningKind;
  }
}

void ShowItemDescriptionFromMenu() {
  PrepareDescription();
  // Tested only after PrepareDescription, because CollectStoredAbilities reads the same flag:
  // lowering it from 2 to 1 earlier would let the warning line into the erase screen.
  if (gMenuState.abilityEraseMenuOpen == 2) {
    gMenuState.abilityEraseMenuOpen = 1;
    TraceItemMove("RunAbilityEraseMenu");
    RunAbilityEraseMenu();
    return;
  }
  for (;;) {
    // When the loop must end, only the panel is closed; the command window is not built again and
    // no sound plays.
    if (!item_list::NextFrame()) {
      gMenuState.infoPanelMode = 0;
      return;
    }
    if (ButtonPressed(kButtonCancel)) break;
  }
  gMenuState.infoPanelMode = 0;
  gMenuState.inventoryWindowOpen = 1;
  gItemState.itemCommandStage = 1;
  PlaySoundEffect(212);
  // Only builds the window; running it is left to the code that regains control when this returns.
  BuildDescriptionCommandList();
}

int ShowAbilityScreenDescription() {
  PrepareDescription();
  gMenuState.abilityEraseMenuOpen = 1;
  TraceItemMove("RunAbilityEraseMenu");
  // Only a result of exactly 1 counts as backed out; any other result is returned as 0.
  return RunAbilityEraseMenu() == 1 ? 1 : 0;
}

void ShowNoItemsMessage() {
  gMenuState.statusPanelsOpen = 0;
  gMenuState.commandMenuOpen = 0;
  gMenuState.inventoryWindowOpen = 0;
  // Every line is cleared first, so that no text of an earlier message remains below the one set
  // here.
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  SetMessageLine(0, "道具をひとつも持っていないぞ");
  gFrameState.messageScroll = 0;
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
  PresentFrames(3);
  item_list::DropChoices();
}
