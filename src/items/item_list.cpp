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
#include "stage/menus_state.h"
#include "stage/render_state.h"

namespace item_list {

// Shows a frame, then pumps input and events. A false result tells a menu loop to close its
// windows and leave.
bool NextFrame() {
  PresentFrame();
  return PumpModalFrame() == 0;
}

// The two extra frames put the moved cursor on screen before the buttons are tested again.
void CursorMoved() {
  PlaySoundEffect(100);
  PresentFrames(2);
}

// Bag slots run from 0, the work slot of the item underfoot, to kBagCapacity. Container records
// start at 1. A slot or block out of range, or another source, gives null, which callers must
// check.
const ItemRecord* HighlightedRecord() {
  if (gItemState.selItemSource == 0) {
    if (gItemState.selItemSlot < 0 || gItemState.selItemSlot > kBagCapacity) return nullptr;
    return &gItemState.inventory[gItemState.selItemSlot];
  }
  if (gItemState.selItemSource == 1) {
    if (!IsContainerBlock(gItemState.openContainer) || gItemState.selItemSlot < 1 || gItemState.selItemSlot > kContainerContentRecords) return nullptr;
    return &gItemState.containers[gItemState.openContainer][gItemState.selItemSlot];
  }
  return nullptr;
}

// The put-in choice and the disc item choices are missing here on purpose of the paging: with
// those pending, page 3 can still be reached and its item chosen.
bool PageThreeBlocked() {
  return gRenderState.synthesisStage != 0 || gItemState.messengerSelect != 0 || gItemState.bubbleSelect != 0 || gItemState.itemMenuMode != 0 ||
         gItemState.exchangeSelect != 0 || gItemState.feedDiscSelect != 0 || gItemState.eraseTargetSelect != 0 || gItemState.storageSendSelect != 0;
}

// Adds the two choices that leave page 3 open, so this covers the full set; sorting depends on it.
bool AnyChoicePending() { return gItemState.putInSelect != 0 || gItemState.discItemSelectMode != 0 || PageThreeBlocked(); }

// Returns the list to a plain bag list. Clearing reopenCommandKind alone cancels a window rebuild,
// because FillCommandWindow looks at the other two request fields only when the kind is at least
// 1.
void DropChoices() {
  gItemState.putInSelect = 0;
  gRenderState.synthesisStage = 0;
  gItemState.messengerSelect = 0;
  gItemState.bubbleSelect = 0;
  gItemState.itemMenuMode = 0;
  gItemState.discItemSelectMode = 0;
  gItemState.exchangeSelect = 0;
  gItemState.feedDiscSelect = 0;
  gItemState.eraseTargetSelect = 0;
  gItemState.storageSendSelect = 0;
  gItemState.storageSendDirect = 0;
  gMenuState.abilityEraseMenuOpen = 0;
  gItemState.selFromFloor = 0;
  gItemState.underfootCommand = 0;
  gItemState.reopenCommandKind = 0;
  gItemState.chooserFromContainer = 0;
  gItemState.selItemSource = 0;
}

}  // namespace item_list

namespace {

using item_list::CursorMoved;

// kGoOn keeps RunItemListMenu in its loop, and kReturn leaves it at once, so whoever returns
// kReturn must already have closed the windows.
enum class Step { kGoOn, kReturn };

constexpr int kFirstRowY = kListFirstRowY;
constexpr int kRowStep = 22;
// Slots 1 to 10 are page 1, and page 2 starts at slot 11.
constexpr int kPageRows = 10;
// Rows a contents list walks: a container never holds more than ten.
constexpr int kContentsRows = 10;
// Containers from this kind on are special: their contents are only shown.
constexpr int kFirstSpecialContainer = 805;
constexpr int kLetGoBanAbility = 130;

bool ConfirmPressed() { return ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu); }

bool ItemLiesUnderfoot() { return FloorItemAt(gHeroState.heroX, gHeroState.heroY) != 0; }

// Puts the highlight on the page's first entry: slot 1, slot 11, or work slot 0 for page 3.
void GoToPage(int page) {
  gItemState.itemListMode = page;
  gItemState.listCursorY = kFirstRowY;
  if (page == 3) {
    gItemState.selItemSlot = 0;
    // Work slot 0 is what HighlightedRecord returns for page 3, so it has to be filled as the page
    // opens.
    LoadItemUnderfootToWorkSlot();
    return;
  }
  gItemState.selItemSlot = page == 1 ? 1 : kPageRows + 1;
}

// The highlighted record's kind into gItemState.selItemKind.
void NoteHighlightedKind() {
  const ItemRecord* item = item_list::HighlightedRecord();
  gItemState.selItemKind = item != nullptr ? item->kind : 0;
}

// ---- The bag list.

bool MoveDown(int count) {
  // False tells BagFrame that nothing moved, so no cursor sound is played.
  if (count == 0) return false;
  const bool second = gItemState.itemListMode == 2;
  const int first = second ? kPageRows + 1 : 1;
  // With 14 items page 1 ends at slot 10 and page 2 at slot 14; with 6 items page 1 ends at slot
  // 6.
  const int last = second ? count : (count < kPageRows ? count : kPageRows);
  if (gItemState.selItemSlot >= first && gItemState.selItemSlot < last) {
    ++gItemState.selItemSlot;
    gItemState.listCursorY += kRowStep;
  } else {
    // Wraps within the page. A slot that lies outside the page also lands here and is brought back
    // to its first row.
    gItemState.selItemSlot = first;
    gItemState.listCursorY = kFirstRowY;
  }
  return true;
}

bool MoveUp(int count) {
  if (count == 0) return false;
  if (gItemState.itemListMode == 2) {
    if (gItemState.selItemSlot <= kPageRows + 1) {
      gItemState.selItemSlot = count;
      // The height of slot count on page 2: slot 11 gives 22 * 11 - 197 = 45, the top row, and
      // slot 14 gives 111.
      gItemState.listCursorY = kRowStep * count - 197;
      return true;
    }
  } else if (gItemState.selItemSlot <= 1) {
    if (count <= kPageRows) {
      gItemState.selItemSlot = count;
      // The same rows on page 1: slot 1 would be at 45 and slot 6 is at 155.
      gItemState.listCursorY = 23 + kRowStep * count;
    } else {
      gItemState.selItemSlot = kPageRows;
      // Slot 10 by the same formula, 23 + 22 * 10.
      gItemState.listCursorY = 243;
    }
    return true;
  }
  --gItemState.selItemSlot;
  gItemState.listCursorY -= kRowStep;
  return true;
}

// The page the left and right keys lead to; 0 for none.
int PageLeft(int count) {
  // Left runs 1, 3, 2, 1, skipping page 3 when nothing lies underfoot or a choice blocks it, and
  // page 2 when at most ten items are carried.
  const bool third = ItemLiesUnderfoot() && !item_list::PageThreeBlocked();
  switch (gItemState.itemListMode) {
    case 1: return third ? 3 : count > kPageRows ? 2 : 0;
    case 2: return 1;
    // With an empty bag there is no other page to go to, so the list stays on page 3.
    case 3: return count == 0 ? 0 : count > kPageRows ? 2 : 1;
    default: return 0;
  }
}

// Right runs the other way, 1, 2, 3, 1, with the same pages skipped.
int PageRight(int count) {
  const bool third = ItemLiesUnderfoot() && !item_list::PageThreeBlocked();
  switch (gItemState.itemListMode) {
    case 1: return count > kPageRows ? 2 : third ? 3 : 0;
    case 2: return third ? 3 : 1;
    case 3: return count == 0 ? 0 : 1;
    default: return 0;
  }
}

bool TurnPage(int page) {
  if (page == 0) return false;
  // The underfoot flag belongs to page 3; left set, a bag item's commands would be treated as
  // those of the floor item.
  if (gItemState.itemListMode == 3) gItemState.underfootCommand = 0;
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

// The 1 keeps the list open after the base is chosen. At synthesisStage 2 the next confirm goes to
// SynthesizeDiscs.
int ChooseSynthesisBase() {
  SelectSynthesisBase();
  return 1;
}

// In the order the list tests them (the put-in choice comes before, the
// exchange choice has the let-go check of its own).
const PendingChoice kChoices[] = {
    {[] { return gRenderState.synthesisStage == 1; }, ChooseSynthesisBase, "SelectSynthesisBase"},
    {[] { return gRenderState.synthesisStage == 2; }, SynthesizeDiscs, "SynthesizeDiscs"},
    {[] { return gItemState.messengerSelect == 1; }, SendItemByMessenger, "SendItemByMessenger"},
    {[] { return gItemState.bubbleSelect == 1; }, StoreItemInBubble, "StoreItemInBubble"},
    {[] { return gItemState.itemMenuMode >= 1; }, ResearchChosenDisc, "ResearchChosenDisc"},
    {[] { return gItemState.discItemSelectMode == 1; }, IdentifyChosenItem, "IdentifyChosenItem"},
    {[] { return gItemState.discItemSelectMode == 2; }, SmashChosenItem, "SmashChosenItem"},
    {[] { return gItemState.discItemSelectMode == 3; }, UncurseChosenItem, "UncurseChosenItem"},
    {[] { return gItemState.discItemSelectMode == 4; }, CurseChosenItem, "CurseChosenItem"},
    {[] { return gItemState.exchangeSelect == 1; }, ExchangeWithItemUnderfoot, "ExchangeWithItemUnderfoot"},
    {[] { return gItemState.feedDiscSelect == 1; }, FeedFoodToEatingDisc, "FeedFoodToEatingDisc"},
    {[] { return gItemState.eraseTargetSelect == 1; }, SelectAbilityToErase, "SelectAbilityToErase"},
    {[] { return gItemState.storageSendSelect == 1; }, SendItemToStorage, "SendItemToStorage"},
};

// Hands the highlighted item to the first pending choice; false when none is
// pending.
bool RunPendingChoice(Step* step) {
  // Table order decides: the first entry that is pending gets the item, and later ones are not
  // looked at.
  for (const PendingChoice& c : kChoices) {
    if (!c.pending()) continue;
    // An exchange begun on the page underfoot passes the ban check in RunHighlightedCommand, so
    // the ban is applied here, before the carried item is given up.
    if (c.choose == ExchangeWithItemUnderfoot && gItemState.abilityActive[kLetGoBanAbility] == 1) {
      gItemState.itemCommandStage = 0;
      gMenuState.inventoryWindowOpen = 0;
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

// A put-in comes first, then the other pending choices; the command window opens only when none of
// them claims the item.
Step ConfirmBagList() {
  NoteHighlightedKind();
  if (gItemState.putInSelect == 1) {
    PlaySoundEffect(212);
    // Records that the chosen item came from page 3 and not from a bag slot.
    if (gItemState.itemListMode == 3) gItemState.putInFromUnderfoot = 1;
    TraceItemMove("PutItemIntoContainer");
    PutItemIntoContainer();
    return Step::kReturn;
  }
  Step step = Step::kGoOn;
  if (RunPendingChoice(&step)) return step;
  if (gItemState.itemListMode != 3) {
    PrepareItemCommandWindow(kItemCommandFirst);
    PlaySoundEffect(212);
    return BuildItemCommandList() != 0 ? Step::kGoOn : Step::kReturn;
  }
  PrepareItemCommandWindow(kItemCommandPickUp);
  // Must be set before BuildItemCommandList, because FillCommandWindow reads it to tell the floor
  // item from a bag item.
  gItemState.underfootCommand = 1;
  PlaySoundEffect(212);
  if (BuildItemCommandList() == 0) return Step::kReturn;
  // An exchange chosen there may have left nothing to list.
  if (gItemState.itemListMode != 3 && CarriedItemCount() == 0) {
    ShowNoItemsMessage();
    return Step::kReturn;
  }
  return Step::kGoOn;
}

// Cancelling a put-in goes back one step, to the container's command window. Cancelling anything
// else drops all the choices and closes the list.
Step CancelBagList() {
  if (gItemState.putInSelect == 1) {
    // Back to the command window of the container the choice was for.
    gItemState.itemListMode = gItemState.putInSavedListMode;
    // The highlight moved while the item was being chosen, so page, slot and cursor return to the
    // saved values.
    gItemState.selItemSlot = gItemState.putInSavedSlot;
    gItemState.listCursorY = gItemState.putInSavedCursorY;
    gItemState.putInSelect = 0;
    gItemState.selFromFloor = 0;
    // PutIn leaves underfootCommand set for a container on the floor, and that decides here which
    // command the window starts on.
    PrepareItemCommandWindow(gItemState.underfootCommand == 1 ? kItemCommandPickUp : kItemCommandFirst);
    // selItemKind still holds a kind noted for another item, so it is read again from the restored
    // slot, or set to 0 if that slot is out of range.
    gItemState.selItemKind = gItemState.selItemSlot >= 0 && gItemState.selItemSlot <= kBagCapacity ? gItemState.inventory[gItemState.selItemSlot].kind : 0;
    PlaySoundEffect(212);
    return BuildItemCommandList() != 0 ? Step::kGoOn : Step::kReturn;
  }
  item_list::DropChoices();
  gMenuState.inventoryWindowOpen = 0;
  gHeroState.heroStayed = 0;
  PlaySoundEffect(212);
  return Step::kReturn;
}

// ---- The contents list.

const ItemRecord* OpenContainerRecord() {
  // Slot 0 is valid here: it is the container underfoot, as PutIn sets it.
  const int b = gItemState.openContainerBagSlot;
  if (b < 0 || b > kBagCapacity) return nullptr;
  return &gItemState.inventory[b];
}

// The rows a contents list walks: its fill, 0 for an empty or a special
// container (only cancel works there).
int ListedContents() {
  // A fill of 3 gives 3 rows, and a fill above ten is cut to ten, the number of rows walked.
  const ItemRecord* c = OpenContainerRecord();
  if (c == nullptr || c->kind >= kFirstSpecialContainer || c->containerFill < 1) return 0;
  return c->containerFill < kContentsRows ? c->containerFill : kContentsRows;
}

// The fill must be at least 1, which ContentsFrame checks. A slot beyond the fill goes to row 1 on
// down and to the last row on up.
void MoveInContents(int fill, bool down) {
  if (down) {
    if (gItemState.selItemSlot >= 1 && gItemState.selItemSlot < fill) {
      ++gItemState.selItemSlot;
      gItemState.listCursorY += kRowStep;
    } else {
      gItemState.selItemSlot = 1;
      gItemState.listCursorY = kFirstRowY;
    }
  } else if (gItemState.selItemSlot <= 1 || gItemState.selItemSlot > fill) {
    gItemState.selItemSlot = fill;
    // With four items the last row is at 23 + 22 * 4 = 111.
    gItemState.listCursorY = 23 + kRowStep * fill;
  } else {
    --gItemState.selItemSlot;
    gItemState.listCursorY -= kRowStep;
  }
  CursorMoved();
}

// Restores the bag page, slot and cursor saved for the contents window. With the source back at 0,
// the same loop carries on with BagFrame on its next pass.
Step CancelContents() {
  gItemState.selItemSlot = gItemState.contentsSavedSlot;
  gItemState.listCursorY = gItemState.contentsSavedCursorY;
  gItemState.itemListMode = gItemState.contentsSavedListMode;
  gItemState.selItemSource = 0;
  gItemState.chooserFromContainer = 0;
  gItemState.underfootCommand = 0;
  gItemState.contentsWindowKind = 0;
  gMenuState.inventoryWindowOpen = 1;
  gItemState.itemCommandStage = 0;
  PlaySoundEffect(212);
  return Step::kGoOn;
}

Step ContentsFrame() {
  // Tested before the fill, so an empty or special container can still be left.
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

// Handles one button a frame, the first that matches in this order. Up and down do nothing on page
// 3, which holds a single item.
Step BagFrame() {
  const int count = CarriedItemCount();
  const bool third = gItemState.itemListMode == 3;
  if (!third && ButtonPressed(kButtonDown)) {
    if (MoveDown(count)) CursorMoved();
  } else if (!third && ButtonPressed(kButtonUp)) {
    if (MoveUp(count)) CursorMoved();
  } else if (ButtonPressed(kButtonLeft)) {
    if (TurnPage(PageLeft(count))) CursorMoved();
  } else if (ButtonPressed(kButtonRight)) {
    if (TurnPage(PageRight(count))) CursorMoved();
  } else if (ButtonPressed(kButtonDiagonal)) {
    // Sorting changes which item a slot holds, so it is refused while a choice or a floor item is
    // in progress: a saved slot such as putInSavedSlot would then name another item.
    if (!third && count > 1 && !item_list::AnyChoicePending() && gItemState.selFromFloor == 0 && gItemState.underfootCommand == 0) {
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
  // Page 3 and container contents are exempt, as both have something to show with an empty bag.
  if (gItemState.selItemSource == 0 && CarriedItemCount() == 0 && gItemState.itemListMode != 3) {
    ShowNoItemsMessage();
    return;
  }
  for (;;) {
    if (!item_list::NextFrame()) {
      gMenuState.inventoryWindowOpen = 0;
      gItemState.itemCommandStage = 0;
      return;
    }
    // The source is read anew each pass, so entering or leaving a container's contents switches
    // the handler without leaving the loop.
    const Step step = gItemState.selItemSource == 1 ? ContentsFrame() : BagFrame();
    if (step == Step::kReturn) return;
  }
}
