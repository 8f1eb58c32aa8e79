// The item action: equipping and taking off, using, eating, drinking and
// reading the selected item, with its lines, the identification on use, the
// curse, the bill, the handler, the using-up, and what the handler asked for
// next.
#include "items/item_action.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/chosen_items.h"
#include "items/equipment.h"
#include "items/floor_moves.h"
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menu_seams.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "run/run_state.h"

namespace {

// The items that are not used up by their use: the identify, smash, uncurse
// and curse items, and the research books.
bool IsKeptKind(int kind) { return kind == 565 || kind == 567 || kind == 590 || kind == 592; }
bool IsResearchBook(int kind) { return kind == 896 || kind == 897 || (kind >= 912 && kind <= 1004); }
bool StaysWhenUsed(int kind) { return IsKeptKind(kind) || IsResearchBook(kind); }

// Kinds whose handlers show their own result lines.
bool ShowsOwnLines(int kind) {
  switch (kind) {
    case 571: case 579: case 700: case 701: case 729: case 730: case 731: case 995: return true;
    default: return false;
  }
}

// "%.*s" of a string_view.
#define SV(v) static_cast<int>((v).size()), (v).data()

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

int32_t* RoleMask(int mode) {
  switch (mode) {
    case 1: return &gItemState.equippedAttackSlotMask;
    case 2: return &gItemState.equippedDefenceSlotMask;
    case 3: return &gItemState.equippedAbilitySlotMask;
    default: return nullptr;
  }
}

int32_t* RoleCursedFlag(int mode) {
  switch (mode) {
    case 1: return &gItemState.equippedAttackCursed;
    case 2: return &gItemState.equippedDefenceCursed;
    case 3: return &gItemState.equippedAbilityCursed;
    default: return nullptr;
  }
}

bool SlotInMask(int32_t mask, int slot) { return (static_cast<uint32_t>(mask) & BagSlotBit(slot)) != 0; }

// The role being changed is held by a cursed DISC, or the selected slot is
// worn in a role under a curse.
bool CursedRoleRefuses() {
  const int32_t* flag = RoleCursedFlag(gItemState.equipMode);
  if (flag != nullptr && *flag == 1) return true;
  for (int mode = 1; mode <= 3; ++mode) {
    if (SlotInMask(*RoleMask(mode), gItemState.selItemSlot) && *RoleCursedFlag(mode) == 1) return true;
  }
  return false;
}

void SetPoseAndSound(int kind, bool fromFloor) {
  if (kind >= 100 && kind <= 599) {
    PlaySoundEffect(117);
    gRenderState.useItemPose = 1;
  } else if (kind == 637) {
    gRenderState.heroItemFxKind = 4;
  } else if (kind == 638) {
    gRenderState.heroItemFxKind = 8;
  } else if (kind >= 600 && kind <= 699) {
    PlaySoundEffect(119);
    if (kind <= 605) {
      gRenderState.heroItemFxKind = 3;
    } else if (kind == 629) {
      gRenderState.heroItemFxKind = 5;
    } else if (kind >= 650 && kind <= 659) {
      gRenderState.heroItemFxKind = 2;
    } else {
      gRenderState.heroItemFxKind = 1;
    }
  } else if (kind >= 888 && kind <= 1004) {
    if (!fromFloor) gRenderState.holdUpPose = 1;
    gMenuState.collected[kind - 888] = 1;
  }
}

// The name of a DISC kind the hero does not know, with the appearance form
// `suffix` ("の装備DISC", "のDISC"): the player's name when he named it.
std::string UnknownDiscName(int kind, const char* suffix) {
  if (KindNamed(kind)) return std::string(PlayerNameOfKind(kind));
  return FormatItemText("%.*s%s", SV(AppearanceWordOfKind(kind)), suffix);
}

// A known equipment DISC by name with its plus, "☆" before a starred one.
std::string KnownDiscName(int kind, const ItemRecord& item) {
  const std::string star = item.star > 0 ? "☆" : "";
  if (item.plus != 0) return FormatItemText("%s%s%+d", star.c_str(), Name(kind).c_str(), item.plus);
  return star + Name(kind);
}

// The action's two lines (step 6); empty for a kind that shows none.
void ActionLines(int kind, const ItemRecord& item, bool boobyTrapped, std::string* line0, std::string* line1) {
  if (IsEquipDiscKind(kind)) {
    *line0 = KindKnown(kind) ? KnownDiscName(kind, item) + "を"
                             : (KindNamed(kind) ? std::string(PlayerNameOfKind(kind)) + "を"
                                                : UnknownDiscName(kind, "の装備DISCを"));
    const int32_t* mask = RoleMask(gItemState.equipMode);
    if (mask != nullptr && SlotInMask(*mask, gItemState.selItemSlot)) {
      *line1 = "はずした";
      RestoreAreaTrack();
      return;
    }
    static const char* const kPutOn[4] = {"", "攻撃用に装備した", "防御用に装備した", "能力用に装備した"};
    *line1 = kPutOn[gItemState.equipMode];
    gItemState.equippedThisAction = 1;
    if (gItemState.equipMode == 3) gItemState.newAbilityDiscKind = static_cast<uint8_t>(kind);
    SwitchToItemTrack();
    return;
  }
  if (kind >= 400 && kind <= 449) {
    const bool worn = SlotInMask(gItemState.equippedShotSlotMask, gItemState.selItemSlot);
    *line0 = FormatItemText("%s(%d)を%s", Name(kind).c_str(), item.count, worn ? "はずした" : "装備した");
    if (worn) {
      RestoreAreaTrack();
    } else {
      SwitchToItemTrack();
    }
    return;
  }
  if (kind >= 560 && kind <= 599) {
    *line0 = (KindKnown(kind) ? Name(kind) : UnknownDiscName(kind, "のDISC")) + "を使った";
    gItemState.showUseResult = 1;
  } else if (kind >= 600 && kind <= 699) {
    const bool drunk = kind == 632 || kind == 638 || kind == 646;
    *line0 = Name(kind) + (drunk ? "を飲んだ" : "を食べた");
    gItemState.showUseResult = 1;
  } else if (kind >= 700 && kind <= 749) {
    *line0 = Name(kind) + "を使った";
    gItemState.showUseResult = 1;
  } else if (kind >= 750 && kind <= 799) {
    *line0 = Name(kind) + "を読んだ";
    gRenderState.poseItemKind = kind;
    gItemState.showUseResult = 1;
  } else if (kind >= 888 && kind <= 1004) {
    gRenderState.poseItemKind = kind;
    if (IsResearchBook(kind)) {
      *line0 = boobyTrapped ? Name(kind) + "を読んだ" : std::string("どのスタンドを研究しますか？");
      gItemState.researchBookKind = kind;
      gItemState.showUseResult = 0;
    } else {
      *line0 = Name(kind) + "を読んだ";
      gItemState.showUseResult = kind == 898 ? 0 : 1;
    }
  }
}

// Step 8: using a kind the hero does not know reveals it, outside the hub
// and dungeon 1 (equipment DISCs only in dungeons 3 to 7).
void RevealKindOnUse(int kind, const ItemRecord& item) {
  if (gHeroState.area == 0 || gHeroState.area == 1 || KindKnown(kind) || !IsItemKindIndex(kind) || gFloorState.dungeonFinished != 0) return;
  if (IsKeptKind(kind)) return;
  const bool disc = IsEquipDiscKind(kind);
  if (!((kind >= 450 && kind <= 599) || (disc && gHeroState.area >= 3 && gHeroState.area <= 7))) return;
  PresentFrames(9);
  const std::string line3 = KindRevealLine(kind);
  gItemState.kindKnown[kind] = 1;
  std::string line4;
  if (disc && item.plus != 0) {
    line4 = KnownDiscName(kind, item) + "だった";
  } else {
    line4 = (disc && item.star > 0 ? "☆" : "") + Name(kind) + "だった！";
  }
  PostMessageAppend(1, line3.c_str(), line4.c_str());
  PresentFrames(9);
}

// Step 9: a cursed DISC put on shows its curse and marks its role.
void RevealCurse(int kind) {
  PresentFrames(9);
  if (int32_t* flag = RoleCursedFlag(gItemState.equipMode)) *flag = 1;
  PostMessageAppend(1, (Name(kind) + "は").c_str(), "呪われていた！！");
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  gRenderState.useItemPose = 0;
  PlayCurseHit();
  gRenderState.hitFxFrame = 0;
  gHeroState.heroFacing = facing;
}

// Step 10: unpaid shop goods used up go on the bill at their base price.
void BillUse(int kind, const ItemRecord& item) {
  if (kind < 500 || IsKeptKind(kind) || (kind >= 750 && kind <= 800) || IsResearchBook(kind)) return;
  if (item.unpaid != 1) return;
  AddToShopBill(ItemKindAt(kind).price);
  gMonsterState.shopBillChanged = 1;
}

// The selected record still holds the used item (a handler may have moved
// the bag about): only then is it used up or toggled.
bool SelectionStillHolds(int kind) {
  const ItemRecord* now = SelectedItemRecord();
  return now != nullptr && now->kind != 0 && (now->kind == kind || now->kind == gItemState.selItemKind);
}

// Step 13; true when the ghost of the item kept it in the bag.
bool UseUp(int kind, bool boobyTrapped) {
  if (StaysWhenUsed(kind)) {
    if (boobyTrapped && SelectionStillHolds(kind)) ToggleEquipOfSelectedSlot();
    return false;
  }
  const bool ghost = GetRand(5) == 0 && gItemState.abilityActive[321] == 1 && kind >= 560 && kind <= 799;
  if (ghost) return true;
  if (SelectionStillHolds(kind)) ToggleEquipOfSelectedSlot();
  return false;
}

// The handler's lines under the action's (a handler that wrote none leaves
// the action's lines in view).
void ShowUseResult() {
  if (gDiscState.useResultLine1[0] == '\0' && gDiscState.useResultLine2[0] == '\0') {
    PresentFrames(5);
    return;
  }
  char line1[kMessageLineBytes];
  char line2[kMessageLineBytes];
  SjisCopy(line1, sizeof line1, std::string(gDiscState.useResultLine1, strnlen(gDiscState.useResultLine1, kUseResultBytes)).c_str());
  SjisCopy(line2, sizeof line2, std::string(gDiscState.useResultLine2, strnlen(gDiscState.useResultLine2, kUseResultBytes)).c_str());
  PostMessageAppend(1, line1, line2);
  PresentFrames(5);
}

void OpenMonsterPanel() {
  PlaySoundEffect(118);
  gMenuState.recordsScreen = 1;
  const int entry = gMenuState.monsterInfoOpen == 1 ? gDiscState.monsterInfoEntry : 1;
  gMenuState.encyclopediaIndex = entry;
  gMenuState.monsterInfoOpen = 1;
  const int kind = entry >= 0 && entry < kEncyclopediaEntries ? gHubState.encyclopediaKinds[entry] : 0;
  TraceItemMove("FormatMonsterCategoryTexts");
  gMenuSeams.formatMonsterCategoryTexts(kind);
  if (gHubState.investigatedCount == 0) {
    TraceItemMove("WaitForMonsterInfoClose");
    gMenuSeams.waitForMonsterInfoClose();
  } else {
    TraceItemMove("ShowMonsterInfoPanel");
    gMenuSeams.showMonsterInfoPanel();
  }
}

void OpenChooserList(bool fromContainer) {
  PresentFrames(2);
  WaitForConfirmKey();
  gFrameState.messageVisible = 0;
  if (fromContainer) gItemState.chooserFromContainer = 1;
  gItemState.itemListMode = 1;
  gItemState.selItemSlot = 1;
  gItemState.listCursorY = kListFirstRowY;
  gItemState.selItemSource = 0;
  gMenuState.inventoryWindowOpen = 1;
  RunItemListMenu();
}

#undef SV

}  // namespace

void UseOrEquipSelectedItem() {
  // 1. The record, its kind and its bomb.
  const ItemRecord* record = SelectedItemRecord();
  if (record == nullptr) return;
  const ItemRecord item = *record;
  const int kind = item.kind;
  // An equipment DISC acts in a role; without one nothing is done (a DISC
  // toggled without a role would leave the bag).
  if (IsEquipDiscKind(kind) && RoleMask(gItemState.equipMode) == nullptr) return;
  const bool boobyTrapped = item.special == 2;
  const bool fromFloor = gItemState.selFromFloor == 1;
  const bool fromContainer = gItemState.selItemSource == 1;
  gItemState.selItemKind = kind;
  gItemState.equippedThisAction = 0;
  gItemState.newAbilityDiscKind = 0;
  gItemState.showUseResult = 0;

  // 2. The item underfoot leaves the floor, unless it is not used up.
  if (fromFloor && (!StaysWhenUsed(kind) || boobyTrapped)) ClearFloorItem(FloorItemAt(gHeroState.heroX, gHeroState.heroY));
  // 3.
  gItemState.itemActionSlot = gItemState.selItemSlot;
  // 4.
  SetPoseAndSound(kind, fromFloor);
  // 5. A role under a curse cannot change; the turn is spent.
  if (IsEquipDiscKind(kind) && CursedRoleRefuses()) {
    PostMessageReplace(1, "呪われていてはずせない！");
    PresentFrames(10);
    WaitForConfirmKey();
    gRenderState.useItemPose = 0;
    gHeroState.heroStayed = 1;
    gItemState.equipMode = 0;
    gRunState.turnTaken = 1;
    return;
  }
  // 6. The action's lines.
  std::string line0;
  std::string line1;
  ActionLines(kind, item, boobyTrapped, &line0, &line1);
  if (!line0.empty()) PostMessageReplace(1, line0.c_str(), line1.empty() ? nullptr : line1.c_str());
  // 7.
  if (!fromContainer) {
    if (ItemRecord* held = SelectedItemRecord()) held->identified = 1;
  }
  // 8, 9, 10.
  RevealKindOnUse(kind, item);
  if (IsEquipDiscKind(kind) && !fromContainer && !fromFloor && item.curse == 1) RevealCurse(kind);
  BillUse(kind, item);
  // 11, 12. The handler or the equipment.
  gItemState.useItemKind = kind;
  if (ShowsOwnLines(kind)) gItemState.showUseResult = 0;
  if (IsEquipDiscKind(kind)) {
    TraceItemMove("SetEquipStateForMode");
    SetEquipStateForMode();
  } else if (kind < 400 || kind >= 500) {
    std::memset(gDiscState.useResultLine1, 0, sizeof gDiscState.useResultLine1);
    std::memset(gDiscState.useResultLine2, 0, sizeof gDiscState.useResultLine2);
    TraceItemMove("UseSelectedItem");
    UseSelectedItem(boobyTrapped ? 1 : 0);
  }
  gItemState.selItemKind = gItemState.useItemKind;
  // 13. Used up, or toggled on or off.
  const bool ghostKept = !fromFloor && UseUp(kind, boobyTrapped);
  // 14. The handler's lines.
  PresentFrames(9);
  if (gItemState.showUseResult == 1) ShowUseResult();
  // 15.
  gRenderState.useItemPose = 0;
  gRenderState.heroItemFxKind = 0;
  gHeroState.heroStayed = 1;
  gItemState.equipMode = 0;
  // 16 to 20: what the handler asked for takes over.
  if (gDiscState.bookByPicture == 1) {
    OpenMonsterPanel();
    return;
  }
  if (ghostKept) {
    WaitForConfirmKey();
    PostMessageReplace(1, (Name(kind) + "は").c_str(), "アイテムの幽霊として復活した！");
    WaitForConfirmKey();
  }
  if (gHeroState.shootAfterUse == 1) {
    TraceItemMove("FireShot");
    FireShot();
    return;
  }
  if (gItemState.discItemSelectMode >= 1 || gItemState.itemMenuMode > 0) {
    OpenChooserList(fromContainer);
    return;
  }
  if (gDiscState.wishPending == 1) {
    TraceItemMove("RunWishMenu");
    RunWishMenu();
    return;
  }
  if (gDiscState.retireRequest == 1) {
    TraceItemMove("RetireRun");
    RetireRun();
    return;
  }
  // 21. Equipment changed: its effects, the resonance, the mini-map.
  gRenderState.holdUpPose = 0;
  if (kind >= 100 && kind <= 499) {
    RecomputeEquipmentEffects();
    TraceItemMove("ShowDiscResonanceMessage");
    ShowDiscResonanceMessage();
    gItemState.equippedThisAction = 0;
    gItemState.newAbilityDiscKind = 0;
    gPictureSeams.buildMiniMap();
  }
  // 22. The turn, unless the use takes none.
  gItemState.selFromFloor = 0;
  gItemState.selItemSource = 0;
  if (gDiscState.useTakesNoTurn == 1) {
    gDiscState.useTakesNoTurn = 0;
    gHeroState.heroStayed = 0;
    return;
  }
  gRunState.turnTaken = 1;
}

void RefreshContainerFlags() {
  gItemState.carriesKind716 = 0;
  for (int slot = 1; slot <= 20 && gItemState.inventory[slot].kind != 0; ++slot) {
    const ItemRecord& item = gItemState.inventory[slot];
    if (item.kind == 716) gItemState.carriesKind716 = 1;
    if (!IsContainerKind(item.kind)) continue;
    const ItemRecord* contents = ContainerContents(item);
    if (contents == nullptr) continue;
    for (int r = 1; r <= 10; ++r)
      if (contents[r].kind == 716) gItemState.carriesKind716 = 1;
  }
}
