// The command window of the selected item with its equip-role window and
// activation confirm: which commands an item offers and what each runs.
#include "audio/audio_state.h"
#include "audio/music.h"
#include "discs/item_effects.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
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
#include "menus/menus_state.h"  // up: opens and closes the item windows
#include "run/run_state.h"

namespace {

using item_list::CursorMoved;

constexpr int kFirstCommandY = 44;
constexpr int kCommandRowStep = 16;
constexpr int kSubRowStep = 17;
constexpr int kLetGoBanAbility = 130;
constexpr int kFullBag = kBagCapacity;

enum class Outcome { kDone, kBackToList, kStay };

bool ConfirmPressed() { return ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu); }

void HandOver(const char* name) { TraceItemMove(name); }

// The row of the highlighted command among the shown ones (the first when it
// is not shown), and their number.
int HighlightedRow(int* count) {
  uint8_t ids[kMaxItemCommands];
  *count = ShownItemCommands(ids);
  for (int i = 0; i < *count; ++i)
    if (ids[i] == gItemCommand) return i;
  return 0;
}

void HighlightRow(int row) {
  uint8_t ids[kMaxItemCommands];
  const int count = ShownItemCommands(ids);
  if (count == 0) return;
  if (row < 0 || row >= count) row = 0;
  gItemCommand = ids[row];
  gCommandCursorY = kFirstCommandY + kCommandRowStep * row;
}

// The role whose mask holds the selected bag slot: 1 attack, 2 defence,
// 3 ability, 0 none.
int WornRoleOfSelectedSlot() {
  const uint32_t bit = BagSlotBit(gSelItemSlot);
  if ((static_cast<uint32_t>(gEquippedAttackSlotMask) & bit) != 0) return 1;
  if ((static_cast<uint32_t>(gEquippedDefenceSlotMask) & bit) != 0) return 2;
  if ((static_cast<uint32_t>(gEquippedAbilitySlotMask) & bit) != 0) return 3;
  return 0;
}

// Steps 1 to 5 of building the command window.
void FillCommandWindow() {
  const bool rebuild = gReopenCommandKind >= 1;
  if (rebuild) {
    gSelItemKind = gReopenCommandKind;
    gSelItemSource = static_cast<uint8_t>(gReopenCommandSource);
    gUnderfootCommand = gReopenCommandUnderfoot;
  }
  const int kind = gSelItemKind;
  const bool contents = gSelItemSource == 1;
  const bool bagList = !contents && gUnderfootCommand != 1;
  gCommandRowHeight = kCommandRowStep;
  gSelItemWornAs = 0;
  gItemCommandClass = ItemCommandClassOf(kind);
  if (gItemCommandClass == 1 && bagList) gSelItemWornAs = WornRoleOfSelectedSlot();

  if (gItemCommandClass == 0 && bagList) gItemCommand = kItemCommandThrow;
  if (contents) {
    if (gItemCommandClass == 0) gItemCommand = kItemCommandThrow;
    if (gItemCommandClass == 1) gItemCommand = kItemCommandActivate;
    if (gItemCommandClass == 2) gItemCommand = kItemCommandSecond;
  }

  gNameCommandShown = 0;
  const bool known = IsItemKindIndex(kind) && gKindKnown[kind] != 0;
  // Only kinds with a row for the player's name offer it.
  if (!known && (IsEquipDiscKind(kind) || IsUsableDiscKind(kind) || (kind >= 801 && HasContainerKindNameRow(kind))))
    gNameCommandShown = 1;
  if (kind == 800 && gArea != 99) {
    gNameCommandShown = 1;
    gMemoItemSlot = gSelItemSlot;
  }
  uint8_t ids[kMaxItemCommands];
  gItemCommandCount = ShownItemCommands(ids);

  if (rebuild) {
    ClearCommandRebuildRequest();
    gItemCommand = kItemCommandDescribe;
  }
  // The cursor stands on the highlighted row.
  int count = 0;
  HighlightRow(HighlightedRow(&count));
}

// The item underfoot (work slot 0) becomes the selected item of a use or a
// throw.
void SelectItemUnderfoot() {
  gUnderfootCommand = 0;
  gMessageVisible = 0;
  gSelItemSlot = 0;
  gSelFromFloor = 1;
  gSelItemKind = gInventory[0].kind;
}

Outcome PickUp() {
  gUnderfootCommand = 0;
  gMessageVisible = 0;
  const int r = FloorItemAt(gHeroX, gHeroY);
  const int kind = r != 0 ? gFloorItems[r].kind : 0;
  if (CarriedItemCount() < kFullBag) {
    PickUpItemUnderfoot();
  } else if (!(IsCountedKind(kind) && MergePickedUpStack(r))) {
    // A full bag still takes gold and a stack that joins a carried one.
    if (kind != kGoldKind) {
      HandOver("ShowBagFullMessage");
      ShowBagFullMessage();
      return Outcome::kDone;
    }
    PickUpItemUnderfoot();
  }
  gHeroStayed = 1;
  gTurnTaken = 1;
  return Outcome::kDone;
}

Outcome UseItem() {
  if (gUnderfootCommand == 1) SelectItemUnderfoot();
  UseOrEquipSelectedItem();
  return Outcome::kDone;
}

Outcome OpenEquipWindow() {
  gItemCommandStage = 2;
  gMenuCursorY = kFirstCommandY;
  gSubMenuCursor = 1;
  return RunEquipModeMenu() == 1 ? Outcome::kStay : Outcome::kDone;
}

Outcome OpenActivationConfirm() {
  gItemCommandStage = 3;
  gMenuCursorY = kFirstCommandY;
  gSubMenuCursor = 1;
  if (gUnderfootCommand == 1) gSelFromFloor = 1;
  return RunTwoChoiceItemMenu() == 1 ? Outcome::kStay : Outcome::kDone;
}

Outcome LookInside() {
  if (gUnderfootCommand == 1) {
    gSelItemSlot = 0;
    gUnderfootCommand = 0;
  }
  HandOver("OpenContainerContentsWindow");
  OpenContainerContentsWindow();
  return Outcome::kDone;
}

Outcome TakeOffOrShoot() {
  if (gItemCommandClass == 1) {
    gEquipMode = gSelItemWornAs;
    UseOrEquipSelectedItem();
    return Outcome::kDone;
  }
  if (gUnderfootCommand == 1) {
    gUnderfootCommand = 0;
    gSelFromFloor = 1;
  }
  HandOver("FireShot");
  FireShot();
  return Outcome::kDone;
}

Outcome PutIn() {
  if (gUnderfootCommand == 1) {
    // The underfoot flag stays: a cancelled put-in comes back to this window.
    gSelItemSlot = 0;
    gSelFromFloor = 1;
    gOpenContainerBagSlot = 0;
  }
  HandOver("OpenSelectedContainer");
  return OpenSelectedContainer() != 0 ? Outcome::kBackToList : Outcome::kDone;
}

Outcome Throw() {
  if (gSelItemSource == 1) {
    ResolveThrow();
  } else {
    if (gUnderfootCommand == 1) SelectItemUnderfoot();
    ThrowSelectedItem();
  }
  return Outcome::kDone;
}

Outcome Put() {
  if (gSelItemSource == 1) {
    HandOver("PutDownContainedItem");
    PutDownContainedItem();
  } else {
    PutDownSelectedItem();
  }
  return Outcome::kDone;
}

Outcome Exchange() {
  gExchangeFloorItem = FloorItemAt(gHeroX, gHeroY);
  if (gUnderfootCommand != 1) {
    if (ExchangeWithItemUnderfoot() != 0) return Outcome::kStay;
    // The windows close with the exchange: no command window is left for the
    // next list to show.
    gItemCommandStage = 0;
    return Outcome::kDone;
  }
  // From the page of the item underfoot: the bag list opens to choose the
  // carried item it is exchanged with.
  gUnderfootCommand = 0;
  gMessageVisible = 0;
  gItemCommandStage = 0;
  gExchangeSelect = 1;
  gItemListMode = 1;
  gSelItemSlot = 1;
  gListCursorY = kListFirstRowY;
  gSelItemSource = 0;
  gInventoryWindowOpen = 1;
  return Outcome::kBackToList;
}

Outcome Describe() {
  if (gUnderfootCommand == 1) {
    gMessageVisible = 0;
    const int r = FloorItemAt(gHeroX, gHeroY);
    if (r != 0) gInventory[0] = gFloorItems[r];
    gSelItemSlot = 0;
    gSelItemKind = gInventory[0].kind;
  }
  gInfoPanelMode = 1;
  ShowItemDescriptionFromMenu();
  return Outcome::kStay;
}

Outcome RunHighlightedCommand() {
  const uint8_t id = gItemCommand;
  const int cls = gItemCommandClass;
  const bool contents = gSelItemSource == 1;
  const bool bagList = !contents && gUnderfootCommand != 1;
  const bool letsGo = (bagList && (id == kItemCommandThrow || id == kItemCommandPut || id == kItemCommandExchange)) ||
                      (contents && (id == kItemCommandThrow || id == kItemCommandPut));
  if (letsGo && gAbilityActive[kLetGoBanAbility] == 1) {
    gItemCommandStage = 0;
    gInventoryWindowOpen = 0;
    HandOver("CheckCannotDiscard");
    CheckCannotDiscard();
    return Outcome::kDone;
  }
  const bool straight =
      bagList && ((id == kItemCommandFirst && (cls == 2 || cls == 3 || cls == 4 || cls == 6)) || id == kItemCommandSecond);
  if (!straight) PlaySoundEffect(212);
  const bool opensSubWindow = (id == kItemCommandFirst && cls == 1) || id == kItemCommandActivate || id == kItemCommandName;
  if (!opensSubWindow) {
    gInventoryWindowOpen = 0;
    if (!(id == kItemCommandExchange && bagList)) gItemCommandStage = 0;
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
  if (worn == 0) return cursor;
  static constexpr int kTop[4] = {0, 2, 1, 1};
  static constexpr int kBottom[4] = {0, 3, 3, 2};
  return cursor == 1 ? kTop[worn] : kBottom[worn];
}

}  // namespace

void ClearCommandRebuildRequest() {
  gReopenCommandKind = 0;
  gReopenCommandSource = 0;
  gReopenCommandUnderfoot = 0;
}

void PrepareItemCommandWindow(uint8_t first) {
  gItemCommandStage = 1;
  gCommandCursorY = kFirstCommandY;
  gItemCommand = first;
}

void BuildDescriptionCommandList() { FillCommandWindow(); }

int BuildItemCommandList() {
  FillCommandWindow();
  return RunItemCommandMenu();
}

int RunItemCommandMenu() {
  for (;;) {
    if (!item_list::NextFrame()) {
      gItemCommandStage = 0;
      gInventoryWindowOpen = 0;
      return 0;
    }
    if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      gItemCommandStage = 0;
      gUnderfootCommand = 0;
      return 1;
    }
    if (ButtonPressed(kButtonDown) || ButtonPressed(kButtonUp)) {
      int count = 0;
      const int row = HighlightedRow(&count);
      if (count == 0) continue;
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
  const int worn = gSelItemWornAs;
  const int lastY = worn != 0 ? kFirstCommandY + kSubRowStep : kFirstCommandY + 2 * kSubRowStep;
  for (;;) {
    if (!item_list::NextFrame()) {
      gItemCommandStage = 0;
      gInventoryWindowOpen = 0;
      return 0;
    }
    if (ButtonPressed(kButtonDown)) {
      if (gSubMenuCursor < 3) {
        gMenuCursorY += kSubRowStep;
        gSubMenuCursor = worn != 0 ? 3 : gSubMenuCursor + 1;
      } else {
        gSubMenuCursor = 1;
        gMenuCursorY = kFirstCommandY;
      }
      CursorMoved();
    } else if (ButtonPressed(kButtonUp)) {
      if (gSubMenuCursor > 1) {
        gMenuCursorY -= kSubRowStep;
        gSubMenuCursor = worn != 0 ? 1 : gSubMenuCursor - 1;
      } else {
        gSubMenuCursor = 3;
        gMenuCursorY = lastY;
      }
      CursorMoved();
    } else if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      gItemCommandStage = 1;
      return 1;
    } else if (ConfirmPressed()) {
      gItemCommandStage = 0;
      gInventoryWindowOpen = 0;
      gEquipMode = EquipModeOfRow(worn, gSubMenuCursor);
      UseOrEquipSelectedItem();
      return 0;
    }
  }
}

int RunTwoChoiceItemMenu() {
  for (;;) {
    if (!item_list::NextFrame()) {
      gItemCommandStage = 0;
      gInventoryWindowOpen = 0;
      return 0;
    }
    if (ButtonPressed(kButtonDown) && gSubMenuCursor == 1) {
      gSubMenuCursor = 2;
      gMenuCursorY += kSubRowStep;
      CursorMoved();
    } else if (ButtonPressed(kButtonUp) && gSubMenuCursor == 2) {
      gSubMenuCursor = 1;
      gMenuCursorY -= kSubRowStep;
      CursorMoved();
    } else if (ConfirmPressed()) {
      PlaySoundEffect(212);
      if (gSubMenuCursor == 1) {
        gItemCommandStage = 0;
        gInventoryWindowOpen = 0;
        gUnderfootCommand = 0;
        HandOver("ActivateSelectedDisc");
        ActivateSelectedDisc();
        return 0;
      }
      gSelFromFloor = 0;
      gItemCommandStage = 1;
      return 1;
    } else if (ButtonPressed(kButtonCancel)) {
      gItemCommandStage = 1;
      gSelFromFloor = 0;
      PlaySoundEffect(212);
      return 1;
    }
  }
}
