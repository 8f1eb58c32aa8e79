// The command window of the selected item with its equip-role window and
// activation confirm: which commands an item offers and what each runs.
#include "audio/audio_state.h"
#include "audio/music.h"
#include "discs/item_effects.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "items/bag.h"
#include "items/chosen_items.h"
#include "items/containers.h"
#include "items/floor_moves.h"
#include "items/item_commands.h"
#include "items/item_list_internal.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "stage/menus_state.h"
#include "run/run_state.h"

namespace {

using item_list::CursorMoved;

// Command row n has its cursor at 44 + 16 * n, so row 2 stands at 76. The equip-role window and
// the activation confirm start at the same 44 but step by 17.
constexpr int kFirstCommandY = 44;
constexpr int kCommandRowStep = 16;
constexpr int kSubRowStep = 17;
// While this ability is active, RunHighlightedCommand refuses Throw and Put, and also Exchange
// from the bag pages.
constexpr int kLetGoBanAbility = 130;
constexpr int kFullBag = kBagCapacity;

// How a command leaves RunItemCommandMenu: kDone returns 0 and ends the list too, kBackToList
// returns 1 so the list goes on, and kStay keeps the command loop running.
enum class Outcome { kDone, kBackToList, kStay };

bool ConfirmPressed() { return ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu); }

// Only traces the name; the caller still has to make the call itself on the next line.
void HandOver(const char* name) { TraceItemMove(name); }

// The row of the highlighted command among the shown ones (the first when it
// is not shown), and their number.
int HighlightedRow(int* count) {
  uint8_t ids[kMaxItemCommands];
  *count = ShownItemCommands(ids);
  // A result of 0 can also mean that no command is shown at all, so callers that divide by the
  // count test it first.
  for (int i = 0; i < *count; ++i)
    if (ids[i] == gItemState.itemCommand) return i;
  return 0;
}

// Sets the command id and the cursor height together so that they cannot disagree. A row outside
// the shown ones becomes the first, and with nothing shown both keep their old values.
void HighlightRow(int row) {
  uint8_t ids[kMaxItemCommands];
  const int count = ShownItemCommands(ids);
  if (count == 0) return;
  if (row < 0 || row >= count) row = 0;
  gItemState.itemCommand = ids[row];
  gItemState.commandCursorY = kFirstCommandY + kCommandRowStep * row;
}

// The role whose mask holds the selected bag slot: 1 attack, 2 defence,
// 3 ability, 0 none.
int WornRoleOfSelectedSlot() {
  // The masks are tested in the order attack, defence, ability, and the first that holds the bit
  // decides the role.
  const uint32_t bit = BagSlotBit(gItemState.selItemSlot);
  if ((static_cast<uint32_t>(gItemState.equippedAttackSlotMask) & bit) != 0) return 1;
  if ((static_cast<uint32_t>(gItemState.equippedDefenceSlotMask) & bit) != 0) return 2;
  if ((static_cast<uint32_t>(gItemState.equippedAbilitySlotMask) & bit) != 0) return 3;
  return 0;
}

// Steps 1 to 5 of building the command window.
void FillCommandWindow() {
  // A pending reopen request replaces the selection before anything is derived from it, because
  // the class, the source and the worn role below all depend on these three fields.
  const bool rebuild = gItemState.reopenCommandKind >= 1;
  if (rebuild) {
    gItemState.selItemKind = gItemState.reopenCommandKind;
    gItemState.selItemSource = static_cast<uint8_t>(gItemState.reopenCommandSource);
    gItemState.underfootCommand = gItemState.reopenCommandUnderfoot;
  }
  const int kind = gItemState.selItemKind;
  const bool contents = gItemState.selItemSource == 1;
  // True only for pages 1 and 2 of the bag: container contents and the page of the item underfoot
  // are both ruled out.
  const bool bagList = !contents && gItemState.underfootCommand != 1;
  gItemState.commandRowHeight = kCommandRowStep;
  gItemState.selItemWornAs = 0;
  gItemState.itemCommandClass = ItemCommandClassOf(kind);
  // The worn masks are indexed by bag slot, so the role is looked up only when selItemSlot is a
  // slot of the bag list. Elsewhere it stays 0.
  if (gItemState.itemCommandClass == 1 && bagList) gItemState.selItemWornAs = WornRoleOfSelectedSlot();

  // Overrides the first command the caller passed to PrepareItemCommandWindow; class 0 starts on
  // Throw.
  if (gItemState.itemCommandClass == 0 && bagList) gItemState.itemCommand = kItemCommandThrow;
  // Inside a container, classes 0 to 2 each get their own starting command. Other classes keep the
  // one the caller prepared.
  if (contents) {
    if (gItemState.itemCommandClass == 0) gItemState.itemCommand = kItemCommandThrow;
    if (gItemState.itemCommandClass == 1) gItemState.itemCommand = kItemCommandActivate;
    if (gItemState.itemCommandClass == 2) gItemState.itemCommand = kItemCommandSecond;
  }

  gItemState.nameCommandShown = 0;
  // The index check comes first because kind is used as an array index; a kind outside the table
  // counts as unknown.
  const bool known = IsItemKindIndex(kind) && gItemState.kindKnown[kind] != 0;
  // Only kinds with a row for the player's name offer it.
  if (!known && (IsEquipDiscKind(kind) || IsUsableDiscKind(kind) || (kind >= 801 && HasContainerKindNameRow(kind))))
    gItemState.nameCommandShown = 1;
  // Kind 800 offers the name command even when it is known, except in area 99, and its slot is
  // noted in memoItemSlot.
  if (kind == 800 && gHeroState.area != 99) {
    gItemState.nameCommandShown = 1;
    gItemState.memoItemSlot = gItemState.selItemSlot;
  }
  uint8_t ids[kMaxItemCommands];
  gItemState.itemCommandCount = ShownItemCommands(ids);

  // The request serves one window only. It is cleared here, or the next ordinary window would be
  // filled from the old item, and the highlight goes to Describe.
  if (rebuild) {
    ClearCommandRebuildRequest();
    gItemState.itemCommand = kItemCommandDescribe;
  }
  // The cursor stands on the highlighted row.
  int count = 0;
  // Run last, since the starting command chosen above may not be among the shown ones; the
  // highlight then falls back to the first row.
  HighlightRow(HighlightedRow(&count));
}

// The item underfoot (work slot 0) becomes the selected item of a use or a
// throw.
void SelectItemUnderfoot() {
  gItemState.underfootCommand = 0;
  gFrameState.messageVisible = 0;
  gItemState.selItemSlot = 0;
  gItemState.selFromFloor = 1;
  // Reads work slot 0 as it stands, so the floor item has to be loaded there beforehand. The list
  // calls LoadItemUnderfootToWorkSlot when it turns to page 3.
  gItemState.selItemKind = gItemState.inventory[0].kind;
}

// With room in the bag the item is simply picked up. With a full bag a counted kind is first
// offered to a carried stack, then gold is still taken, and anything else is refused.
Outcome PickUp() {
  gItemState.underfootCommand = 0;
  gFrameState.messageVisible = 0;
  const int r = FloorItemAt(gHeroState.heroX, gHeroState.heroY);
  const int kind = r != 0 ? gFloorState.floorItems[r].kind : 0;
  if (CarriedItemCount() < kFullBag) {
    // The merge happens inside this condition: MergePickedUpStack is called only for counted
    // kinds, and a nonzero result means nothing is left to do but spend the turn.
    PickUpItemUnderfoot();
  } else if (!(IsCountedKind(kind) && MergePickedUpStack(r))) {
    // A full bag still takes gold and a stack that joins a carried one.
    if (kind != kGoldKind) {
      HandOver("ShowBagFullMessage");
      ShowBagFullMessage();
      // Leaves before the two lines at the end, so a refused pick-up does not mark the turn as
      // taken here.
      return Outcome::kDone;
    }
    PickUpItemUnderfoot();
  }
  gHeroState.heroStayed = 1;
  gRunState.turnTaken = 1;
  return Outcome::kDone;
}

Outcome UseItem() {
  if (gItemState.underfootCommand == 1) SelectItemUnderfoot();
  UseOrEquipSelectedItem();
  return Outcome::kDone;
}

// Sets the stage, the cursor and its height before the loop starts, as RunEquipModeMenu expects
// all three. Backing out gives 1, and the command window goes on.
Outcome OpenEquipWindow() {
  gItemState.itemCommandStage = 2;
  gMenuState.menuCursorY = kFirstCommandY;
  gItemState.subMenuCursor = 1;
  return RunEquipModeMenu() == 1 ? Outcome::kStay : Outcome::kDone;
}

Outcome OpenActivationConfirm() {
  gItemState.itemCommandStage = 3;
  gMenuState.menuCursorY = kFirstCommandY;
  gItemState.subMenuCursor = 1;
  // underfootCommand stays set while the question is open, so a "no" returns to the same underfoot
  // page. RunTwoChoiceItemMenu takes selFromFloor back in that case.
  if (gItemState.underfootCommand == 1) gItemState.selFromFloor = 1;
  return RunTwoChoiceItemMenu() == 1 ? Outcome::kStay : Outcome::kDone;
}

Outcome LookInside() {
  if (gItemState.underfootCommand == 1) {
    // A container underfoot is opened through work slot 0, not through a bag slot.
    gItemState.selItemSlot = 0;
    gItemState.underfootCommand = 0;
  }
  HandOver("OpenContainerContentsWindow");
  OpenContainerContentsWindow();
  return Outcome::kDone;
}

// Class 1 runs the equip routine with the role the item already has, for example equipMode 2 when
// worn as defence. The equip-role window leaves that role out, so this is the command that passes
// it. Other classes fire a shot.
Outcome TakeOffOrShoot() {
  if (gItemState.itemCommandClass == 1) {
    gItemState.equipMode = gItemState.selItemWornAs;
    UseOrEquipSelectedItem();
    return Outcome::kDone;
  }
  if (gItemState.underfootCommand == 1) {
    gItemState.underfootCommand = 0;
    gItemState.selFromFloor = 1;
  }
  HandOver("FireShot");
  FireShot();
  return Outcome::kDone;
}

Outcome PutIn() {
  if (gItemState.underfootCommand == 1) {
    // The underfoot flag stays: a cancelled put-in comes back to this window.
    gItemState.selItemSlot = 0;
    gItemState.selFromFloor = 1;
    gItemState.openContainerBagSlot = 0;
  }
  HandOver("OpenSelectedContainer");
  // A nonzero result ends the command window but keeps the list running, so the item to put in can
  // be chosen there.
  return OpenSelectedContainer() != 0 ? Outcome::kBackToList : Outcome::kDone;
}

Outcome Throw() {
  if (gItemState.selItemSource == 1) {
    ResolveThrow();
  } else {
    if (gItemState.underfootCommand == 1) SelectItemUnderfoot();
    ThrowSelectedItem();
  }
  return Outcome::kDone;
}

Outcome Put() {
  if (gItemState.selItemSource == 1) {
    HandOver("PutDownContainedItem");
    PutDownContainedItem();
  } else {
    PutDownSelectedItem();
  }
  return Outcome::kDone;
}

Outcome Exchange() {
  // The floor record is noted on both paths, before the bag list may open for the choice.
  gItemState.exchangeFloorItem = FloorItemAt(gHeroState.heroX, gHeroState.heroY);
  if (gItemState.underfootCommand != 1) {
    // A nonzero result means the exchange did not go through, and the command window goes on.
    if (ExchangeWithItemUnderfoot() != 0) return Outcome::kStay;
    // The windows close with the exchange: no command window is left for the
    // next list to show.
    gItemState.itemCommandStage = 0;
    return Outcome::kDone;
  }
  // From the page of the item underfoot: the bag list opens to choose the
  // carried item it is exchanged with.
  gItemState.underfootCommand = 0;
  gFrameState.messageVisible = 0;
  gItemState.itemCommandStage = 0;
  // Makes the next confirm in the list go to ExchangeWithItemUnderfoot. It also blocks page 3, so
  // the item underfoot cannot be picked as its own partner.
  gItemState.exchangeSelect = 1;
  gItemState.itemListMode = 1;
  gItemState.selItemSlot = 1;
  gItemState.listCursorY = kListFirstRowY;
  gItemState.selItemSource = 0;
  // RunHighlightedCommand closed the list window before dispatching, so it is opened again for the
  // choice.
  gMenuState.inventoryWindowOpen = 1;
  return Outcome::kBackToList;
}

Outcome Describe() {
  if (gItemState.underfootCommand == 1) {
    gFrameState.messageVisible = 0;
    const int r = FloorItemAt(gHeroState.heroX, gHeroState.heroY);
    // Copies the floor record into work slot 0 afresh; with nothing on the cell the slot keeps
    // what it held.
    if (r != 0) gItemState.inventory[0] = gFloorState.floorItems[r];
    gItemState.selItemSlot = 0;
    gItemState.selItemKind = gItemState.inventory[0].kind;
  }
  gMenuState.infoPanelMode = 1;
  ShowItemDescriptionFromMenu();
  return Outcome::kStay;
}

// Works in a fixed order: the let-go ban, the sound, closing the windows, then the command itself.
// A banned command therefore changes no item.
Outcome RunHighlightedCommand() {
  const uint8_t id = gItemState.itemCommand;
  const int cls = gItemState.itemCommandClass;
  const bool contents = gItemState.selItemSource == 1;
  const bool bagList = !contents && gItemState.underfootCommand != 1;
  // Commands on the item underfoot are left out because they do not give up a carried item at this
  // point. An exchange started there is checked later, in RunPendingChoice, once the bag item is
  // chosen.
  const bool letsGo = (bagList && (id == kItemCommandThrow || id == kItemCommandPut || id == kItemCommandExchange)) ||
                      (contents && (id == kItemCommandThrow || id == kItemCommandPut));
  if (letsGo && gItemState.abilityActive[kLetGoBanAbility] == 1) {
    gItemState.itemCommandStage = 0;
    gMenuState.inventoryWindowOpen = 0;
    HandOver("CheckCannotDiscard");
    CheckCannotDiscard();
    return Outcome::kDone;
  }
  // These bag commands run without sound 212 from here. First on class 1 is not among them, as it
  // opens the equip-role window.
  const bool straight =
      bagList && ((id == kItemCommandFirst && (cls == 2 || cls == 3 || cls == 4 || cls == 6)) || id == kItemCommandSecond);
  if (!straight) PlaySoundEffect(212);
  // Commands that open a window of their own keep the list and the command window up, since the
  // player can back out to them.
  const bool opensSubWindow = (id == kItemCommandFirst && cls == 1) || id == kItemCommandActivate || id == kItemCommandName;
  if (!opensSubWindow) {
    gMenuState.inventoryWindowOpen = 0;
    // A bag exchange keeps its stage because it may be refused and stay in this window; Exchange
    // clears the stage itself on success.
    if (!(id == kItemCommandExchange && bagList)) gItemState.itemCommandStage = 0;
  }
  switch (id) {
    case kItemCommandPickUp: return PickUp();
    case kItemCommandFirst:
      if (cls == 1) return OpenEquipWindow();
      if (cls == 5) return LookInside();
      return UseItem();
    case kItemCommandSecond: return TakeOffOrShoot();
    case kItemCommandActivate: return OpenActivationConfirm();
    case kItemCommandPutIn: return PutIn();
    case kItemCommandThrow: return Throw();
    case kItemCommandTakeOut:
      HandOver("TakeItemOutOfContainer");
      TakeItemOutOfContainer();
      return Outcome::kDone;
    case kItemCommandPut: return Put();
    case kItemCommandExchange: return Exchange();
    case kItemCommandName:
      HandOver("RunItemNamingScreen");
      return RunItemNamingScreen() == 1 ? Outcome::kStay : Outcome::kDone;
    case kItemCommandDescribe: return Describe();
    default: return Outcome::kStay;
  }
}

// The equip-role window's rows leave out the role the DISC is worn in: with
// two rows the cursor takes only 1 (top) and 3 (bottom).
int EquipModeOfRow(int worn, int cursor) {
  // An unworn disc has three rows, and the cursor is the role. Worn as defence (2), the rows give
  // 1 and 3; worn as ability (3), they give 1 and 2, so cursor 3 means role 2. Entry 0 of the
  // tables is not reached.
  if (worn == 0) return cursor;
  static constexpr int kTop[4] = {0, 2, 1, 1};
  static constexpr int kBottom[4] = {0, 3, 3, 2};
  return cursor == 1 ? kTop[worn] : kBottom[worn];
}

}  // namespace

void ClearCommandRebuildRequest() {
  gItemState.reopenCommandKind = 0;
  gItemState.reopenCommandSource = 0;
  gItemState.reopenCommandUnderfoot = 0;
}

// Call this before BuildItemCommandList. The given command is only a wish: FillCommandWindow may
// replace it by class, or by the first row when it is not shown.
void PrepareItemCommandWindow(uint8_t first) {
  gItemState.itemCommandStage = 1;
  gItemState.commandCursorY = kFirstCommandY;
  gItemState.itemCommand = first;
}

// Fills the window's state without running its input loop.
void BuildDescriptionCommandList() { FillCommandWindow(); }

int BuildItemCommandList() {
  FillCommandWindow();
  return RunItemCommandMenu();
}

int RunItemCommandMenu() {
  for (;;) {
    // When the frame pump asks to stop, both windows close and the 0 ends the list as well.
    if (!item_list::NextFrame()) {
      gItemState.itemCommandStage = 0;
      gMenuState.inventoryWindowOpen = 0;
      return 0;
    }
    if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      gItemState.itemCommandStage = 0;
      gItemState.underfootCommand = 0;
      return 1;
    }
    if (ButtonPressed(kButtonDown) || ButtonPressed(kButtonUp)) {
      int count = 0;
      const int row = HighlightedRow(&count);
      // Guards the remainders below against a division by zero.
      if (count == 0) continue;
      // Wraps at both ends: with 5 rows, down from row 4 gives 0 and up from row 0 gives (0 + 5 -
      // 1) % 5 = 4. Adding count first keeps the value from going negative.
      HighlightRow(ButtonPressed(kButtonDown) ? (row + 1) % count : (row + count - 1) % count);
      CursorMoved();
      continue;
    }
    if (!ConfirmPressed()) continue;
    switch (RunHighlightedCommand()) {
      case Outcome::kDone: return 0;
      case Outcome::kBackToList: return 1;
      case Outcome::kStay: break;
    }
  }
}

int RunEquipModeMenu() {
  const int worn = gItemState.selItemWornAs;
  // The last row is at 61 when a worn disc leaves two rows, and at 78 with all three.
  const int lastY = worn != 0 ? kFirstCommandY + kSubRowStep : kFirstCommandY + 2 * kSubRowStep;
  for (;;) {
    if (!item_list::NextFrame()) {
      gItemState.itemCommandStage = 0;
      gMenuState.inventoryWindowOpen = 0;
      return 0;
    }
    if (ButtonPressed(kButtonDown)) {
      if (gItemState.subMenuCursor < 3) {
        gMenuState.menuCursorY += kSubRowStep;
        // With two rows the cursor jumps from 1 to 3 while the height moves a single step, from 44
        // to 61.
        gItemState.subMenuCursor = worn != 0 ? 3 : gItemState.subMenuCursor + 1;
      } else {
        gItemState.subMenuCursor = 1;
        gMenuState.menuCursorY = kFirstCommandY;
      }
      CursorMoved();
    } else if (ButtonPressed(kButtonUp)) {
      if (gItemState.subMenuCursor > 1) {
        gMenuState.menuCursorY -= kSubRowStep;
        gItemState.subMenuCursor = worn != 0 ? 1 : gItemState.subMenuCursor - 1;
      } else {
        gItemState.subMenuCursor = 3;
        gMenuState.menuCursorY = lastY;
      }
      CursorMoved();
    } else if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      // Stage 1 is the command window, which the caller's kStay continues.
      gItemState.itemCommandStage = 1;
      return 1;
    } else if (ConfirmPressed()) {
      gItemState.itemCommandStage = 0;
      gMenuState.inventoryWindowOpen = 0;
      // The cursor is translated before the call, because UseOrEquipSelectedItem takes the role
      // from equipMode.
      gItemState.equipMode = EquipModeOfRow(worn, gItemState.subMenuCursor);
      UseOrEquipSelectedItem();
      return 0;
    }
  }
}

// Cursor 1 activates and 2 declines, at heights 44 and 61. The two rows do not wrap. The caller
// sets the cursor and its height first.
int RunTwoChoiceItemMenu() {
  for (;;) {
    if (!item_list::NextFrame()) {
      gItemState.itemCommandStage = 0;
      gMenuState.inventoryWindowOpen = 0;
      return 0;
    }
    if (ButtonPressed(kButtonDown) && gItemState.subMenuCursor == 1) {
      gItemState.subMenuCursor = 2;
      gMenuState.menuCursorY += kSubRowStep;
      CursorMoved();
    } else if (ButtonPressed(kButtonUp) && gItemState.subMenuCursor == 2) {
      gItemState.subMenuCursor = 1;
      gMenuState.menuCursorY -= kSubRowStep;
      CursorMoved();
    } else if (ConfirmPressed()) {
      PlaySoundEffect(212);
      if (gItemState.subMenuCursor == 1) {
        gItemState.itemCommandStage = 0;
        gMenuState.inventoryWindowOpen = 0;
        // Only the page flag is dropped on a yes; selFromFloor stays as set, so the activation
        // still knows an item taken from the floor.
        gItemState.underfootCommand = 0;
        HandOver("ActivateSelectedDisc");
        ActivateSelectedDisc();
        return 0;
      }
      // Declining does the same as cancel: the floor mark is undone and the command window comes
      // back.
      gItemState.selFromFloor = 0;
      gItemState.itemCommandStage = 1;
      return 1;
    } else if (ButtonPressed(kButtonCancel)) {
      gItemState.itemCommandStage = 1;
      gItemState.selFromFloor = 0;
      PlaySoundEffect(212);
      return 1;
    }
  }
}
