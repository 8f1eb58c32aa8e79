// The item list: the bag in two pages of ten, the page of the item underfoot
// and the contents of an open container, with paging, sorting, the pending
// choices and the cancels that go back where the list came from.
#include <cstring>

#include "audio/music.h"
#include "discs/workshop.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/chosen_items.h"
#include "items/containers.h"
#include "items/floor_moves.h"
#include "items/item_commands.h"
#include "items/item_list_internal.h"
#include "items/item_menus.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "menus/menus_state.h"  // up: opens and closes the item windows
#include "render/hero_sprite.h"  // up: reads and drops the workshop's choice

namespace item_list {

bool NextFrame() {
  PresentFrame();
  return PumpModalFrame() == 0;
}

void CursorMoved() {
  PlaySoundEffect(100);
  PresentFrames(2);
}

const ItemRecord* HighlightedRecord() {
  if (gSelItemSource == 0) {
    if (gSelItemSlot < 0 || gSelItemSlot > kBagCapacity) return nullptr;
    return &gInventory[gSelItemSlot];
  }
  if (gSelItemSource == 1) {
    if (!IsContainerBlock(gOpenContainer) || gSelItemSlot < 1 || gSelItemSlot > kContainerContentRecords) return nullptr;
    return &gContainers[gOpenContainer][gSelItemSlot];
  }
  return nullptr;
}

bool PageThreeBlocked() {
  return gSynthesisStage != 0 || gMessengerSelect != 0 || gBubbleSelect != 0 || gItemMenuMode != 0 ||
         gExchangeSelect != 0 || gFeedDiscSelect != 0 || gEraseTargetSelect != 0 || gStorageSendSelect != 0;
}

bool AnyChoicePending() { return gPutInSelect != 0 || gDiscItemSelectMode != 0 || PageThreeBlocked(); }

void DropChoices() {
  gPutInSelect = 0;
  gSynthesisStage = 0;
  gMessengerSelect = 0;
  gBubbleSelect = 0;
  gItemMenuMode = 0;
  gDiscItemSelectMode = 0;
  gExchangeSelect = 0;
  gFeedDiscSelect = 0;
  gEraseTargetSelect = 0;
  gStorageSendSelect = 0;
  gStorageSendDirect = 0;
  gAbilityEraseMenuOpen = 0;
  gSelFromFloor = 0;
  gUnderfootCommand = 0;
  gReopenCommandKind = 0;
  gChooserFromContainer = 0;
  gSelItemSource = 0;
}

}  // namespace item_list

namespace {

using item_list::CursorMoved;

enum class Step { kGoOn, kReturn };

constexpr int kFirstRowY = kListFirstRowY;
constexpr int kRowStep = 22;
constexpr int kPageRows = 10;
// Rows a contents list walks: a container never holds more than ten.
constexpr int kContentsRows = 10;
// Containers from this kind on are special: their contents are only shown.
constexpr int kFirstSpecialContainer = 805;
constexpr int kLetGoBanAbility = 130;

bool ConfirmPressed() { return ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu); }

bool ItemLiesUnderfoot() { return FloorItemAt(gHeroX, gHeroY) != 0; }

void GoToPage(int page) {
  gItemListMode = page;
  gListCursorY = kFirstRowY;
  if (page == 3) {
    gSelItemSlot = 0;
    LoadItemUnderfootToWorkSlot();
    return;
  }
  gSelItemSlot = page == 1 ? 1 : kPageRows + 1;
}

// The highlighted record's kind into gSelItemKind.
void NoteHighlightedKind() {
  const ItemRecord* item = item_list::HighlightedRecord();
  gSelItemKind = item != nullptr ? item->kind : 0;
}

// ---- The bag list.

bool MoveDown(int count) {
  if (count == 0) return false;
  const bool second = gItemListMode == 2;
  const int first = second ? kPageRows + 1 : 1;
  const int last = second ? count : (count < kPageRows ? count : kPageRows);
  if (gSelItemSlot >= first && gSelItemSlot < last) {
    ++gSelItemSlot;
    gListCursorY += kRowStep;
  } else {
    gSelItemSlot = first;
    gListCursorY = kFirstRowY;
  }
  return true;
}

bool MoveUp(int count) {
  if (count == 0) return false;
  if (gItemListMode == 2) {
    if (gSelItemSlot <= kPageRows + 1) {
      gSelItemSlot = count;
      gListCursorY = kRowStep * count - 197;
      return true;
    }
  } else if (gSelItemSlot <= 1) {
    if (count <= kPageRows) {
      gSelItemSlot = count;
      gListCursorY = 23 + kRowStep * count;
    } else {
      gSelItemSlot = kPageRows;
      gListCursorY = 243;
    }
    return true;
  }
  --gSelItemSlot;
  gListCursorY -= kRowStep;
  return true;
}

// The page the left and right keys lead to; 0 for none.
int PageLeft(int count) {
  const bool third = ItemLiesUnderfoot() && !item_list::PageThreeBlocked();
  switch (gItemListMode) {
    case 1: return third ? 3 : count > kPageRows ? 2 : 0;
    case 2: return 1;
    case 3: return count == 0 ? 0 : count > kPageRows ? 2 : 1;
    default: return 0;
  }
}

int PageRight(int count) {
  const bool third = ItemLiesUnderfoot() && !item_list::PageThreeBlocked();
  switch (gItemListMode) {
    case 1: return count > kPageRows ? 2 : third ? 3 : 0;
    case 2: return third ? 3 : 1;
    case 3: return count == 0 ? 0 : 1;
    default: return 0;
  }
}

bool TurnPage(int page) {
  if (page == 0) return false;
  if (gItemListMode == 3) gUnderfootCommand = 0;
  GoToPage(page);
  return true;
}

// A pending choice: whether it is set, the routine the chosen item goes to
// and its name for the trace.
struct PendingChoice {
  bool (*pending)();
  int (*choose)();
  const char* name;
};

int ChooseSynthesisBase() {
  SelectSynthesisBase();
  return 1;
}

// In the order the list tests them (the put-in choice comes before, the
// exchange choice has the let-go check of its own).
const PendingChoice kChoices[] = {
    {[] { return gSynthesisStage == 1; }, ChooseSynthesisBase, "SelectSynthesisBase"},
    {[] { return gSynthesisStage == 2; }, SynthesizeDiscs, "SynthesizeDiscs"},
    {[] { return gMessengerSelect == 1; }, SendItemByMessenger, "SendItemByMessenger"},
    {[] { return gBubbleSelect == 1; }, StoreItemInBubble, "StoreItemInBubble"},
    {[] { return gItemMenuMode >= 1; }, ResearchChosenDisc, "ResearchChosenDisc"},
    {[] { return gDiscItemSelectMode == 1; }, IdentifyChosenItem, "IdentifyChosenItem"},
    {[] { return gDiscItemSelectMode == 2; }, SmashChosenItem, "SmashChosenItem"},
    {[] { return gDiscItemSelectMode == 3; }, UncurseChosenItem, "UncurseChosenItem"},
    {[] { return gDiscItemSelectMode == 4; }, CurseChosenItem, "CurseChosenItem"},
    {[] { return gExchangeSelect == 1; }, ExchangeWithItemUnderfoot, "ExchangeWithItemUnderfoot"},
    {[] { return gFeedDiscSelect == 1; }, FeedFoodToEatingDisc, "FeedFoodToEatingDisc"},
    {[] { return gEraseTargetSelect == 1; }, SelectAbilityToErase, "SelectAbilityToErase"},
    {[] { return gStorageSendSelect == 1; }, SendItemToStorage, "SendItemToStorage"},
};

// Hands the highlighted item to the first pending choice; false when none is
// pending.
bool RunPendingChoice(Step* step) {
  for (const PendingChoice& c : kChoices) {
    if (!c.pending()) continue;
    if (c.choose == ExchangeWithItemUnderfoot && gAbilityActive[kLetGoBanAbility] == 1) {
      gItemCommandStage = 0;
      gInventoryWindowOpen = 0;
      TraceItemMove("CheckCannotDiscard");
      CheckCannotDiscard();
      *step = Step::kReturn;
      return true;
    }
    PlaySoundEffect(212);
    TraceItemMove(c.name);
    const int result = c.choose();
    // The exchange goes on after any refusal; the others after a 1.
    const bool goOn = c.choose == ExchangeWithItemUnderfoot ? result != 0 : result == 1;
    *step = goOn ? Step::kGoOn : Step::kReturn;
    return true;
  }
  return false;
}

Step ConfirmBagList() {
  NoteHighlightedKind();
  if (gPutInSelect == 1) {
    PlaySoundEffect(212);
    if (gItemListMode == 3) gPutInFromUnderfoot = 1;
    TraceItemMove("PutItemIntoContainer");
    PutItemIntoContainer();
    return Step::kReturn;
  }
  Step step = Step::kGoOn;
  if (RunPendingChoice(&step)) return step;
  if (gItemListMode != 3) {
    PrepareItemCommandWindow(kItemCommandFirst);
    PlaySoundEffect(212);
    return BuildItemCommandList() != 0 ? Step::kGoOn : Step::kReturn;
  }
  PrepareItemCommandWindow(kItemCommandPickUp);
  gUnderfootCommand = 1;
  PlaySoundEffect(212);
  if (BuildItemCommandList() == 0) return Step::kReturn;
  // An exchange chosen there may have left nothing to list.
  if (gItemListMode != 3 && CarriedItemCount() == 0) {
    ShowNoItemsMessage();
    return Step::kReturn;
  }
  return Step::kGoOn;
}

Step CancelBagList() {
  if (gPutInSelect == 1) {
    // Back to the command window of the container the choice was for.
    gItemListMode = gPutInSavedListMode;
    gSelItemSlot = gPutInSavedSlot;
    gListCursorY = gPutInSavedCursorY;
    gPutInSelect = 0;
    gSelFromFloor = 0;
    PrepareItemCommandWindow(gUnderfootCommand == 1 ? kItemCommandPickUp : kItemCommandFirst);
    gSelItemKind = gSelItemSlot >= 0 && gSelItemSlot <= kBagCapacity ? gInventory[gSelItemSlot].kind : 0;
    PlaySoundEffect(212);
    return BuildItemCommandList() != 0 ? Step::kGoOn : Step::kReturn;
  }
  item_list::DropChoices();
  gInventoryWindowOpen = 0;
  gHeroStayed = 0;
  PlaySoundEffect(212);
  return Step::kReturn;
}

// ---- The contents list.

const ItemRecord* OpenContainerRecord() {
  const int b = gOpenContainerBagSlot;
  if (b < 0 || b > kBagCapacity) return nullptr;
  return &gInventory[b];
}

// The rows a contents list walks: its fill, 0 for an empty or a special
// container (only cancel works there).
int ListedContents() {
  const ItemRecord* c = OpenContainerRecord();
  if (c == nullptr || c->kind >= kFirstSpecialContainer || c->containerFill < 1) return 0;
  return c->containerFill < kContentsRows ? c->containerFill : kContentsRows;
}

void MoveInContents(int fill, bool down) {
  if (down) {
    if (gSelItemSlot >= 1 && gSelItemSlot < fill) {
      ++gSelItemSlot;
      gListCursorY += kRowStep;
    } else {
      gSelItemSlot = 1;
      gListCursorY = kFirstRowY;
    }
  } else if (gSelItemSlot <= 1 || gSelItemSlot > fill) {
    gSelItemSlot = fill;
    gListCursorY = 23 + kRowStep * fill;
  } else {
    --gSelItemSlot;
    gListCursorY -= kRowStep;
  }
  CursorMoved();
}

Step CancelContents() {
  gSelItemSlot = gContentsSavedSlot;
  gListCursorY = gContentsSavedCursorY;
  gItemListMode = gContentsSavedListMode;
  gSelItemSource = 0;
  gChooserFromContainer = 0;
  gUnderfootCommand = 0;
  gContentsWindowKind = 0;
  gInventoryWindowOpen = 1;
  gItemCommandStage = 0;
  PlaySoundEffect(212);
  return Step::kGoOn;
}

Step ContentsFrame() {
  if (ButtonPressed(kButtonCancel)) return CancelContents();
  const int fill = ListedContents();
  if (fill == 0) return Step::kGoOn;
  if (ButtonPressed(kButtonDown)) {
    MoveInContents(fill, true);
  } else if (ButtonPressed(kButtonUp)) {
    MoveInContents(fill, false);
  } else if (ConfirmPressed()) {
    NoteHighlightedKind();
    PlaySoundEffect(212);
    PrepareItemCommandWindow(kItemCommandFirst);
    return BuildItemCommandList() != 0 ? Step::kGoOn : Step::kReturn;
  }
  return Step::kGoOn;
}

Step BagFrame() {
  const int count = CarriedItemCount();
  const bool third = gItemListMode == 3;
  if (!third && ButtonPressed(kButtonDown)) {
    if (MoveDown(count)) CursorMoved();
  } else if (!third && ButtonPressed(kButtonUp)) {
    if (MoveUp(count)) CursorMoved();
  } else if (ButtonPressed(kButtonLeft)) {
    if (TurnPage(PageLeft(count))) CursorMoved();
  } else if (ButtonPressed(kButtonRight)) {
    if (TurnPage(PageRight(count))) CursorMoved();
  } else if (ButtonPressed(kButtonDiagonal)) {
    if (!third && count > 1 && !item_list::AnyChoicePending() && gSelFromFloor == 0 && gUnderfootCommand == 0) {
      PlaySoundEffect(208);
      SortInventory();
    }
  } else if (ConfirmPressed()) {
    return ConfirmBagList();
  } else if (ButtonPressed(kButtonCancel)) {
    return CancelBagList();
  }
  return Step::kGoOn;
}

}  // namespace

void RunItemListMenu() {
  if (gSelItemSource == 0 && CarriedItemCount() == 0 && gItemListMode != 3) {
    ShowNoItemsMessage();
    return;
  }
  for (;;) {
    if (!item_list::NextFrame()) {
      gInventoryWindowOpen = 0;
      gItemCommandStage = 0;
      return;
    }
    const Step step = gSelItemSource == 1 ? ContentsFrame() : BagFrame();
    if (step == Step::kReturn) return;
  }
}
