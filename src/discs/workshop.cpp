/*
 * Turns a choice in the bag list into changes to item records: merging two DISCs, feeding food to
 * one, or erasing a stored ability; it also grows worn DISCs. An Activate function asks its
 * question, notes in gDiscState where the activated DISC lies, sets a stage or choice flag and
 * runs the list. The step functions then read gItemState.selItemSlot, check it, and either refuse
 * or commit. Records are remembered by slot number, and taking an item out of the bag moves later
 * ones down, so synthesis and feeding correct the remembered numbers. Synthesis, feeding and
 * erasing end with UseTurn.
 */
#include "discs/workshop.h"

#include <cstring>
#include <string>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/kind_sets.h"
#include "discs/disc_activation.h"
#include "discs/disc_contract.h"
#include "discs/disc_handlers.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/equipment.h"
#include "items/floor_moves.h"
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

namespace {

// Entries are indexed 0..9 and 0 marks an empty one; the erase screen counts the same entries as
// positions 1..10.
constexpr int kStoredAbilities = 10;
constexpr int kMaxPlus = 99;
constexpr int kMaxCharges = 99;
constexpr int kMaxPlaces = 8;
// Position 2 is abilities[1], so the cursor cannot reach the first stored ability. Its row lies at
// 117 + 20 * 2 = 157.
constexpr int kEraseFirstPosition = 2;
constexpr int kEraseRowY = 117;
constexpr int kEraseRowStep = 20;
constexpr int kSynthesisFrames = 60;
constexpr int kSynthesisSoundStep = 10;
constexpr int kEatSteps = 15;
constexpr int kEatFramesPerStep = 2;
constexpr int kNoCapacityKind = 136;

// Refused as material but still accepted as base. Kind 398, which 100 evolves into, is listed too,
// so that DISC stays base-only after evolving.
constexpr int kBaseOnlyKinds[] = {100, 108, 110, 113, 118, 123, 136, 398};

// The three pairs that evolve: base kind + material kind -> new kind, and
// whether the new kind becomes the first stored ability.
struct Evolution {
  int base;
  int material;
  int result;
  bool setsFirstAbility;
};
// The order within a pair matters: base 112 with material 204 gives 395, the reverse gives
// nothing. For that pair abilities[0] also becomes 395, while 100 with 111 becomes 398 and keeps
// its first ability.
constexpr Evolution kEvolutions[] = {
    {100, 111, 398, false},
    {112, 204, 395, true},
    {304, 114, 397, true},
};

struct FoodCharge {
  int kind;
  int charges;
};
// This table is also the list of accepted food: a kind without an entry yields 0 charges, which
// the feeding step treats as a refusal.
constexpr FoodCharge kFoodCharges[] = {
    {631, 3}, {632, 3}, {634, 3}, {639, 3}, {600, 4}, {630, 4},
    {602, 6}, {633, 6}, {636, 6}, {637, 6}, {604, 8},
};

// The precision argument of "%.*s" must be an int, hence the cast from size_t.
int SV(std::string_view s) { return static_cast<int>(s.size()); }
std::string KindName(int kind) { return std::string(ItemCatalogueName(kind)); }

// Both ends belong to the range. It includes 106 and 319, the synthesis and erase DISCs
// themselves, so the steps need their own test for the DISC in use.
bool IsEquipDisc(int kind) { return kind >= 100 && kind <= 399; }

// The bag slot worn in a role, 0 when none is (never the "none" value of the
// mask search).
int WornSlot(int32_t mask) {
  const int slot = FindSlotByEquipMask(mask);
  return slot >= 1 && slot <= CarriedItemCount() ? slot : 0;
}

// Whether bag slot `s` is the worn attack, defence or ability DISC.
bool IsWornDiscSlot(int s) {
  // An empty role gives WornSlot 0, so s == 0 would match it. Callers must make sure that s is at
  // least 1 before they rely on a true result.
  return s == WornSlot(gItemState.equippedAttackSlotMask) || s == WornSlot(gItemState.equippedDefenceSlotMask) ||
         s == WornSlot(gItemState.equippedAbilitySlotMask);
}

// The bag record the list handed over: slot gItemState.selItemSlot of the bag.
ItemRecord* ChosenBagRecord() {
  // Source 0 is the bag. The pointer aims into the live inventory, so whatever is needed after a
  // removal has to be copied out first.
  if (gItemState.selItemSource != 0 || gItemState.selItemSlot < 1 || gItemState.selItemSlot > CarriedItemCount()) return nullptr;
  return &gItemState.inventory[gItemState.selItemSlot];
}

// Stored abilities that may be read: the count held to 0..10.
int StoredCount(const ItemRecord& r) {
  return r.abilityCount < 0 ? 0 : r.abilityCount > kStoredAbilities ? kStoredAbilities : r.abilityCount;
}

bool HoldsAbility(const ItemRecord& r, int ability) {
  // Looks through all ten entries instead of stopping at abilityCount, so an ability behind a gap
  // is found as well.
  for (int i = 0; i < kStoredAbilities; ++i)
    if (r.abilities[i] == ability) return true;
  return false;
}

int FirstEmptyEntry(const ItemRecord& r) {
  for (int i = 0; i < kStoredAbilities; ++i)
    if (r.abilities[i] == 0) return i;
  return -1;
}

// Unpaid goods the workshop destroys go on the bill at their shop price.
void BillDestroyed(const ItemRecord& r) {
  if (r.unpaid == 0) return;
  // With price 1000, count 2, plus 3 and three abilities the bill grows by 1000 + 50 * 5 + 500 * 3
  // = 2750. A single ability adds nothing. The LL factors keep the sums in 64 bits.
  long long amount = ItemKindAt(r.kind).price + 50LL * (static_cast<long long>(r.count) + r.plus);
  if (r.abilityCount > 1) amount += 500LL * r.abilityCount;
  AddToShopBill(amount);
  gMonsterState.shopBillChanged = 1;
}

// The bag list from its first row again.
void ResetAndOpenList() {
  gItemState.itemListMode = 1;
  gItemState.listCursorY = kListFirstRowY;
  // The previous selection is lost here, so callers save the slot they still need before opening
  // the list.
  gItemState.selItemSlot = 1;
  gItemState.selItemSource = 0;
  gMenuState.inventoryWindowOpen = 1;
}

// A synthesis refusal: the line, 4 frames, the key; the list goes on.
int RefuseSynthesis(const char* line0, const char* line1 = nullptr) {
  PostMessageReplace(1, line0, line1);
  PresentFrames(4);
  WaitForConfirmKey();
  // The steps close the window on entry, so a refusal has to open it again before the list can go
  // on.
  gMenuState.inventoryWindowOpen = 1;
  return 1;
}

// An erase or eating refusal: the line, the key; the list goes on.
int RefuseChoice(const char* line0, const char* line1 = nullptr) {
  PostMessageReplace(1, line0, line1);
  WaitForConfirmKey();
  gMenuState.inventoryWindowOpen = 1;
  return 1;
}

// Points the open container back at the one the workshop's DISC lay in when
// it was activated (the list may have moved it): bag slot
// gDiscState.savedOpenContainerBagSlot. Returns the container's block, 0 when that
// slot holds no container.
int RestoreSavedContainer() {
  const int bagSlot = gDiscState.savedOpenContainerBagSlot;
  if (bagSlot < 1 || bagSlot > CarriedItemCount()) return 0;
  const int block = gItemState.inventory[bagSlot].containerIndex;
  if (!IsContainerBlock(block)) return 0;
  // Slot and block are set together so that they keep naming the same container. When a check
  // above fails, both stay as they were.
  gItemState.openContainerBagSlot = bagSlot;
  gItemState.openContainer = block;
  return block;
}

// The record of the erase or eating DISC that opened the workshop, by its
// place; nullptr when it is gone.
ItemRecord* WorkshopDiscRecord() {
  const int slot = gDiscState.workshopDiscSlot;
  switch (gDiscState.workshopDiscSource) {
    case 0: return slot >= 1 && slot <= CarriedItemCount() ? &gItemState.inventory[slot] : nullptr;
    case 1: {
      // Looking up the record also switches the open container, a side effect that lasts after
      // this function returns.
      const int block = RestoreSavedContainer();
      if (block == 0 || slot < 1 || slot > kContainerContentRecords) return nullptr;
      return gItemState.containers[block][slot].kind != 0 ? &gItemState.containers[block][slot] : nullptr;
    }
    case 2: {
      // The floor DISC is found through the hero's tile, not through the slot number. Coordinates
      // off the grid give index 0, which the range check then rejects like an empty tile.
      const int index = InGrid(gHeroState.heroX, gHeroState.heroY) ? gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] : 0;
      return index >= 1 && index < kMaxFloorItems && gFloorState.floorItems[index].kind != 0 ? &gFloorState.floorItems[index] : nullptr;
    }
    default: return nullptr;
  }
}

// The synthesis DISC is used up by the merge, wherever it lies; the material
// (bag slot m) has already left the bag.
void RemoveSynthesisDisc(int m) {
  if (gDiscState.synthesisDiscInContainer == 1) {
    // The container itself sits in the bag and may have moved: with the material taken from slot
    // 3, a container remembered at slot 5 is now at 4. This must come before RestoreSavedContainer
    // reads the number.
    if (gDiscState.savedOpenContainerBagSlot > m) gDiscState.savedOpenContainerBagSlot -= 1;
    const int block = RestoreSavedContainer();
    gDiscState.synthesisDiscInContainer = 0;
    const int r = gDiscState.synthesisDiscSlot;
    if (block == 0 || r < 1 || r > kContainerContentRecords || gItemState.containers[block][r].kind == 0) return;
    // The bill reads the record, so it comes before the removal. The selection is then pointed at
    // the DISC because the removal takes no argument.
    BillDestroyed(gItemState.containers[block][r]);
    gItemState.selItemSource = 1;
    gItemState.selItemSlot = r;
    RemoveSelectedItemFromContainer();
    gItemState.selItemSource = 0;
    return;
  }
  if (gItemState.selFromFloor == 1) {
    gItemState.selFromFloor = 0;
    const int index = InGrid(gHeroState.heroX, gHeroState.heroY) ? gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] : 0;
    gDiscState.discFloorItem = index;
    if (index < 1 || index >= kMaxFloorItems || gFloorState.floorItems[index].kind == 0) return;
    BillDestroyed(gFloorState.floorItems[index]);
    ClearFloorItem(index);
    return;
  }
  int slot = gDiscState.synthesisDiscSlot;
  // With material slot 2 and the DISC noted at slot 6, the DISC is now at 5. The two are never
  // equal here, since SynthesizeDiscs refuses that choice.
  if (slot > m) slot -= 1;
  if (slot < 1 || slot > CarriedItemCount()) return;
  BillDestroyed(gItemState.inventory[slot]);
  gItemState.selItemSource = 0;
  gItemState.selItemSlot = slot;
  if (gItemState.equippedAttackKind == 106 || gItemState.equippedDefenceKind == 106 || gItemState.equippedAbilityKind == 106) {
    gItemState.equippedAttackCursed = 0;
    UnequipSelectedItem();
  }
  RemoveSelectedItem();
}

// The material's abilities go into the base's free places (those the base
// holds already are skipped); the rest are lost.
void MergeAbilities(ItemRecord& base, const ItemRecord& material) {
  if (base.freeCapacity == 0) return;
  const int count = StoredCount(material);
  for (int i = 0; i < count; ++i) {
    if (base.freeCapacity <= 0) return;
    const int ability = material.abilities[i];
    // Duplicates use up no place. A base holding A with one free place, given A, B and C, skips A,
    // takes B and loses C when the capacity check stops the loop.
    if (ability == 0 || HoldsAbility(base, ability)) continue;
    const int entry = FirstEmptyEntry(base);
    // The array can be full even though freeCapacity is still positive; its ten entries are the
    // hard limit.
    if (entry < 0) return;
    base.abilities[entry] = ability;
    // Count and free capacity move in opposite directions, so their sum, the DISC's total places,
    // is unchanged by a merge.
    base.abilityCount += 1;
    base.freeCapacity -= 1;
  }
}

const Evolution* FindEvolution(int baseKind, int materialKind) {
  for (const Evolution& e : kEvolutions)
    if (e.base == baseKind && e.material == materialKind) return &e;
  return nullptr;
}

// Takes both kinds as arguments because the record already carries the new kind by the time this
// message is shown.
void ShowEvolution(int oldKind, int newKind, bool star) {
  const std::string oldName = KindName(oldKind);
  const std::string newName = KindName(newKind);
  const char* mark = star ? "☆" : "";
  const std::string line0 = FormatItemText("なんと！　%s%.*sのDISCは", mark, SV(oldName), oldName.data());
  const std::string line1 = FormatItemText("%s%.*sのDISCになった！", mark, SV(newName), newName.data());
  PostMessageAppend(1, line0.c_str(), line1.c_str());
  PresentFrames(4);
  WaitForConfirmKey();
}

}  // namespace

void OpenWorkshopList(int32_t& choiceFlag) {
  // The activated DISC is located first, because ResetAndOpenList overwrites the selection that
  // identifies it.
  const SelectedDisc found = FindSelectedDisc();
  gDiscState.workshopDiscSlot = gItemState.selItemSlot;
  gDiscState.workshopDiscSource = found.place == DiscPlace::kFloor ? 2 : found.place == DiscPlace::kContainer ? 1 : 0;
  // The caller passes its own flag by reference, eraseTargetSelect or feedDiscSelect, so one
  // function serves both activations.
  choiceFlag = 1;
  gFrameState.messageVisible = 0;
  ResetAndOpenList();
  RunItemListMenu();
}

void SelectSynthesisBase() {
  gMenuState.inventoryWindowOpen = 0;
  const int s = gItemState.selItemSlot;
  if (gItemState.selItemSource == 0 && IsWornDiscSlot(s) && s >= 1) {
    RefuseSynthesis("装備しているDISCは", "はずさないと合成できません。");
    return;
  }
  // The slot number names the synthesis DISC only when that DISC lies in the bag. If it is in a
  // container or underfoot, a bag item with the same number is a different item and may be chosen.
  if (s == gDiscState.synthesisDiscSlot && gDiscState.synthesisDiscInContainer == 0 && gItemState.selFromFloor == 0) {
    RefuseSynthesis("そのDISCは合成するために使用中です");
    return;
  }
  const ItemRecord* base = ChosenBagRecord();
  if (base == nullptr || !IsEquipDisc(base->kind)) {
    RefuseSynthesis("それを合成することはできません。");
    return;
  }
  gDiscState.synthesisBaseSlot = s;
  // The name is kept as text because the base may change kind before the final message, which
  // still names the original DISC.
  SjisCopy(gDiscState.synthesisBaseName, KindName(base->kind).c_str());
  PostMessageReplace(1, "合成させるアイテムを選んでください");
  PresentFrames(4);
  WaitForConfirmKey();
  gFrameState.messageVisible = 0;
  // Stage 1 asks for the base and 2 for the material; SynthesizeDiscs sets 3 when it commits and 0
  // when it has finished.
  gRenderState.synthesisStage = 2;
  ResetAndOpenList();
}

int SynthesizeDiscs() {
  gMenuState.inventoryWindowOpen = 0;
  const int m = gItemState.selItemSlot;
  const int b = gDiscState.synthesisBaseSlot;
  if (gItemState.selItemSource == 0 && m >= 1 && IsWornDiscSlot(m)) return RefuseSynthesis("装備しているDISCは", "はずさないと合成できません。");
  if (m == gDiscState.synthesisDiscSlot && gDiscState.synthesisDiscInContainer == 0 && gItemState.selFromFloor == 0)
    return RefuseSynthesis("そのDISCは合成するために使用中です");
  // Without this check a DISC could be merged into itself and then removed as its own material.
  if (m == b) return RefuseSynthesis("それはベースに選んだアイテムです。");
  const ItemRecord* chosen = ChosenBagRecord();
  if (chosen == nullptr || !IsEquipDisc(chosen->kind)) return RefuseSynthesis("それを合成することはできません。");
  if (IsOneOf(chosen->kind, kBaseOnlyKinds)) return RefuseSynthesis("そのDISCはベースにしかできません");
  if (b < 1 || b > CarriedItemCount()) return RefuseSynthesis("それを合成することはできません。");

  // A full copy, because the material's kind is still needed for the effect after its record has
  // left the bag.
  const ItemRecord material = *chosen;
  // This reference is good only until RemoveSelectedItem: if the material lay in a lower slot, the
  // base moves down. Every change to the base and the star reading therefore happen before that
  // call.
  ItemRecord& base = gItemState.inventory[b];
  SjisCopy(gDiscState.synthesisMaterialName, KindName(material.kind).c_str());
  gDiscState.synthesisMaterialSlot = m;
  gRenderState.synthesisStage = 3;
  const int baseKind = base.kind;
  MergeAbilities(base, material);
  // The sum is capped, not refused: 60 and 50 give 99.
  base.plus = base.plus + material.plus >= kMaxPlus ? kMaxPlus : base.plus + material.plus;
  if (base.curse == 1 || material.curse == 1) base.curse = 1;
  if (base.curse == 2 || material.curse == 2) base.curse = 2;
  BillDestroyed(material);
  base.identified = 1;
  gItemState.selItemStar = base.star;
  const bool star = base.star >= 1;
  const Evolution* evolution = FindEvolution(baseKind, material.kind);
  if (evolution != nullptr) {
    base.kind = evolution->result;
    gItemState.kindKnown[evolution->result] = 1;
    // Done after the merge, so it replaces the first entry in place; abilityCount and freeCapacity
    // do not change.
    if (evolution->setsFirstAbility) base.abilities[0] = evolution->result;
  }

  gItemState.selItemSource = 0;
  gItemState.selItemSlot = m;
  UnequipSelectedItem();
  RemoveSelectedItem();

  // The effect is given the kind the base had before any evolution, which is why baseKind was
  // saved before the merge.
  gEffectState.synthBaseKind = baseKind;
  gEffectState.synthMaterialKind = material.kind;
  PlayOverlaySteps(gEffectState.synthesisFxStep, kSynthesisFrames, 1, 1, kSynthesisSoundStep, 105);
  const std::string line0 = FormatItemText("%sと", gDiscState.synthesisBaseName);
  const std::string line1 = FormatItemText("%sを合成した", gDiscState.synthesisMaterialName);
  PostMessageReplace(1, line0.c_str(), line1.c_str());
  PresentFrames(4);
  WaitForConfirmKey();
  if (evolution != nullptr) ShowEvolution(baseKind, evolution->result, star);
  const std::string gone = KindName(106) + "のDISCは、合成によって";
  PostMessageAppend(1, gone.c_str(), "スタンドパワーを失い 消滅した。");
  PresentFrames(10);

  // Passes on the material's old slot so that the remembered slot of the DISC or its container can
  // be corrected.
  RemoveSynthesisDisc(m);
  RecomputeEquipmentEffects();
  gPictureSeams.buildMiniMap();
  gRenderState.synthesisStage = 0;
  gHeroState.heroFacing = 2;
  UseTurn();
  return 0;
}

int EatingDiscCharges(int foodKind) {
  for (const FoodCharge& f : kFoodCharges)
    if (f.kind == foodKind) return f.charges;
  return 0;
}

int FeedFoodToEatingDisc() {
  gMenuState.inventoryWindowOpen = 0;
  const int f = gItemState.selItemSlot;
  const ItemRecord* chosen = ChosenBagRecord();
  // An invalid choice and an inedible item both end as 0 charges, so one refusal covers them.
  const int charges = chosen != nullptr ? EatingDiscCharges(chosen->kind) : 0;
  if (charges == 0) {
    PlaySoundEffect(173);
    return RefuseChoice("「コンナモン食エネーヨッ！」");
  }
  // Cleared only once the food is accepted; after a refusal the flag stays set and the next choice
  // is again treated as food.
  gItemState.feedDiscSelect = 0;
  // Food taken from slot 2 moves a bag DISC from slot 5 to 4. For a DISC in a container it is the
  // container's bag slot that shifts, not the DISC's place inside. WorkshopDiscRecord depends on
  // both corrections.
  if (gDiscState.workshopDiscSource == 0 && gDiscState.workshopDiscSlot > f) gDiscState.workshopDiscSlot -= 1;
  if (gDiscState.workshopDiscSource == 1 && gDiscState.savedOpenContainerBagSlot > f) gDiscState.savedOpenContainerBagSlot -= 1;
  // The kind is copied and the bill made while chosen still points at the food; after the removal
  // that slot may hold another item.
  gItemState.selItemKind = gEffectState.eatFxFoodKind = chosen->kind;
  BillDestroyed(*chosen);
  gItemState.selItemSource = 0;
  gItemState.selItemSlot = f;
  UnequipSelectedItem();
  RemoveSelectedItem();

  PlaySoundEffect(173);
  PostMessageReplace(1, "アギャギャ――――！", "クレクレ―――ッ！！");
  int count = 0;
  if (ItemRecord* disc = WorkshopDiscRecord()) {
    // A DISC with 97 charges given 4 stops at 99, and the message then reports a full DISC instead
    // of the 4 charges.
    disc->count = disc->count + charges >= kMaxCharges ? kMaxCharges : disc->count + charges;
    count = disc->count;
  }
  {
    // The inner block ends the scope's lifetime right after the 15 steps of 2 frames, before the
    // wait for the key.
    OverlayScope<uint8_t> scope(1, gEffectState.eatFxStep);
    gRenderState.heroReactPose = 1;
    for (int step = 1; step <= kEatSteps; ++step) {
      gEffectState.eatFxStep = static_cast<uint8_t>(step);
      gFrameState.messageVisible = 1;
      // Resetting the age at each step keeps the posted lines fresh through all 30 frames of the
      // animation.
      gFrameState.messageAge = 0;
      PresentFrames(kEatFramesPerStep);
    }
    gRenderState.heroReactPose = 0;
  }
  WaitForConfirmKey();
  if (count >= kMaxCharges) {
    PostMessageAppend(1, "エネルギーが満タンになった！");
  } else {
    const std::string line = FormatItemText("エネルギーが %d増えた！", charges);
    PostMessageAppend(1, line.c_str());
  }
  PresentFrames(10);
  UseTurn();
  return 0;
}

int SelectAbilityToErase() {
  gMenuState.inventoryWindowOpen = 0;
  const int s = gItemState.selItemSlot;
  const ItemRecord* chosen = ChosenBagRecord();
  if (chosen == nullptr || !IsEquipDisc(chosen->kind)) return RefuseChoice("それは装備用DISCではありません");
  // The first ability cannot be erased, so at least two are needed. This also guarantees that the
  // cursor's starting position 2 exists.
  if (chosen->abilityCount <= 1) return RefuseChoice("それに合成された能力はありません。");
  if (IsWornDiscSlot(s)) return RefuseChoice("装備しているDISCは", "はずさないと能力を消せません。");
  // Compared only when the erase DISC lies in the bag, since for the other sources the number does
  // not refer to a bag slot.
  if (gDiscState.workshopDiscSource == 0 && s == gDiscState.workshopDiscSlot) return RefuseChoice("それは現在使用中のDISCです。");
  if (chosen->star >= 1) return RefuseChoice("このDISCの能力は、特別なパワーで", "守られているようだ。");
  gDiscState.eraseDiscKind = gItemState.selItemKind = chosen->kind;
  gItemState.eraseTargetSelect = 0;
  gDiscState.eraseTargetSlot = s;
  gMenuState.abilityEraseMenuOpen = 2;
  gDiscState.eraseCursor = kEraseFirstPosition;
  gDiscState.eraseCursorY = kEraseRowY + kEraseRowStep * kEraseFirstPosition;
  // The clamped count serves as the cursor's last position, so the cursor never leaves the ten
  // stored entries.
  gDiscState.eraseAbilityCount = StoredCount(*chosen);
  return ShowAbilityScreenDescription();
}

int RunAbilityEraseMenu() {
  for (;;) {
    PresentFrame();
    // A nonzero result ends the screen at once, with nothing erased and no use paid.
    if (PumpModalFrame() != 0) {
      gMenuState.abilityEraseMenuOpen = 0;
      ClearCommandRebuildRequest();
      return 0;
    }
    const int last = gDiscState.eraseAbilityCount;
    if (ButtonPressed(kButtonDown)) {
      // With four abilities, down from position 4 goes to 2 (y 157) and up from 2 goes to 4 (y
      // 197). Cursor and y must change together, as y is not derived again when drawing needs it.
      if (gDiscState.eraseCursor >= last) {
        gDiscState.eraseCursor = kEraseFirstPosition;
        gDiscState.eraseCursorY = kEraseRowY + kEraseRowStep * kEraseFirstPosition;
        PresentFrames(1);
      } else {
        gDiscState.eraseCursor += 1;
        gDiscState.eraseCursorY += kEraseRowStep;
        PlaySoundEffect(100);
        PresentFrames(2);
      }
    } else if (ButtonPressed(kButtonUp)) {
      if (gDiscState.eraseCursor <= kEraseFirstPosition) {
        gDiscState.eraseCursor = last;
        gDiscState.eraseCursorY = kEraseRowY + kEraseRowStep * last;
        PresentFrames(2);
      } else {
        gDiscState.eraseCursor -= 1;
        gDiscState.eraseCursorY -= kEraseRowStep;
        PlaySoundEffect(100);
        PresentFrames(2);
      }
    } else if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      gMenuState.abilityEraseMenuOpen = 0;
      PlaySoundEffect(212);
      // The erase screen was opened through the description, but no command
      // window follows it: the next one is built for whatever is chosen then.
      ClearCommandRebuildRequest();
      EraseStoredAbility();
      return 0;
    } else if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      gMenuState.abilityEraseMenuOpen = 0;
      gFrameState.messageVisible = 0;
      // Sets the flag that SelectAbilityToErase cleared, so the next DISC picked in the list is
      // again taken as an erase target.
      gItemState.eraseTargetSelect = 1;
      ResetAndOpenList();
      return 1;
    }
  }
}

void EraseStoredAbility() {
  const int slot = gDiscState.eraseTargetSlot;
  if (slot >= 1 && slot <= CarriedItemCount()) {
    ItemRecord& disc = gItemState.inventory[slot];
    const int position = gDiscState.eraseCursor;
    if (position >= kEraseFirstPosition && position <= kStoredAbilities) disc.abilities[position - 1] = 0;
    // Moves empty entries to the end while keeping the order: A, 0, B, C becomes A, B, 0, C and
    // then A, B, C, 0. Going back to index 0 after a swap also closes several gaps in a row.
    for (int i = 0; i + 1 < kStoredAbilities;) {
      if (disc.abilities[i] == 0 && disc.abilities[i + 1] != 0) {
        disc.abilities[i] = disc.abilities[i + 1];
        disc.abilities[i + 1] = 0;
        i = 0;
      } else {
        ++i;
      }
    }
    if (disc.abilityCount > 1) disc.abilityCount -= 1;
    // The freed entry becomes free capacity again, so a later synthesis can fill it.
    disc.freeCapacity += 1;
    const std::string name = KindName(disc.kind);
    const std::string line0 = FormatItemText("%.*sの", SV(name), name.data());
    PostMessageReplace(1, line0.c_str(), "能力を１つ消去した。");
    PresentFrames(10);
  }
  // One use of the erase DISC, on the record that opened the workshop.
  gItemState.selItemSlot = gDiscState.workshopDiscSlot;
  // ConsumeDiscUse is not told which DISC to charge, so the selection is rebuilt to point at the
  // erase DISC. No bag item was removed, so its noted slot needs no correction.
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  // A container that is gone leaves nothing to pay (never a bag slot of the
  // same number).
  const bool payable = gDiscState.workshopDiscSource != 1 || RestoreSavedContainer() != 0;
  if (gDiscState.workshopDiscSource == 1) gItemState.selItemSource = 1;
  if (gDiscState.workshopDiscSource == 2) {
    gItemState.selFromFloor = 1;
    gDiscState.discFloorItem = InGrid(gHeroState.heroX, gHeroState.heroY) ? gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] : 0;
  }
  if (payable) ConsumeDiscUse(319);
  // The flag is cleared as it is read, so the vanishing message appears once per event.
  if (gDiscState.discVanished == 1) {
    gDiscState.discVanished = 0;
    ShowDiscVanishedMessage();
  }
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  UseTurn();
}

void IncreaseDiscCapacity() {
  const int slots[] = {WornSlot(gItemState.equippedAttackSlotMask), WornSlot(gItemState.equippedDefenceSlotMask),
                       WornSlot(gItemState.equippedAbilitySlotMask)};
  if (slots[0] == 0 && slots[1] == 0 && slots[2] == 0) {
    SjisCopy(gDiscState.useResultLine1, "スタンドを身につけていなかった…");
    gDiscState.useResultLine2[0] = '\0';
    return;
  }
  bool grew = false;
  for (int slot : slots) {
    if (slot == 0) continue;
    ItemRecord& disc = gItemState.inventory[slot];
    // Free and filled places count together: 2 free and 5 filled is 7, so the DISC grows to 8; one
    // already at 8 is passed over while the others can still grow.
    if (disc.kind == kNoCapacityKind || disc.freeCapacity + disc.abilityCount >= kMaxPlaces) continue;
    disc.freeCapacity += 1;
    grew = true;
  }
  SjisCopy(gDiscState.useResultLine1, grew ? "装備中のDISCの空き容量が増えた！" : "これ以上空き容量を増やせなかった");
  gDiscState.useResultLine2[0] = '\0';
}

int AddRandomEffectToEquippedDisc() {
  // Only worn roles are packed into the array, so the draw never lands on an empty role.
  int32_t masks[3];
  int n = 0;
  if (gItemState.equippedAttackKind != 0) masks[n++] = gItemState.equippedAttackSlotMask;
  if (gItemState.equippedDefenceKind != 0) masks[n++] = gItemState.equippedDefenceSlotMask;
  if (gItemState.equippedAbilityKind != 0) masks[n++] = gItemState.equippedAbilitySlotMask;
  if (n == 0) return 0;
  const int pick = n == 1 ? 0 : GetRand(n - 1);
  const int slot = WornSlot(masks[pick]);
  if (slot == 0) return 0;
  ItemRecord& disc = gItemState.inventory[slot];
  // There is no second draw: a full DISC, or an effect it already holds, ends the attempt with 0
  // even if another worn DISC had room.
  if (disc.freeCapacity == 0) return 0;
  const int r = GetRand(15);
  // GetRand includes its upper bound, so there are 16 outcomes: 0 gives 350, 14 gives 364 and 15
  // gives 372.
  const int effect = r < 15 ? 350 + r : 372;
  if (HoldsAbility(disc, effect)) return 0;
  const int entry = FirstEmptyEntry(disc);
  if (entry < 0) return 0;
  disc.abilities[entry] = effect;
  disc.abilityCount += 1;
  disc.freeCapacity -= 1;
  // Needed only on success, because the worn DISC's abilities have just changed.
  RecomputeEquipmentEffects();
  gPictureSeams.buildMiniMap();
  return slot;
}

void ActivateDiscSynthesis(int32_t star) {
  const SelectedDisc found = FindSelectedDisc();
  // The record's own star value takes precedence over the argument, which counts only when no
  // record is found.
  if (found.record != nullptr) star = found.record->star;
  PostMessageReplace(1, "ベースとなるアイテムを選んでください");
  PresentFrames(4);
  WaitForConfirmKey();
  // Read before ResetAndOpenList sets the selection to slot 1; the later checks for the DISC in
  // use compare against this number.
  const int slot = gItemState.selItemSlot;
  gDiscState.synthesisDiscSlot = slot;
  gFrameState.messageVisible = 0;
  gRenderState.synthesisStage = 1;
  gDiscState.synthesisDiscInContainer = found.place == DiscPlace::kContainer ? 1 : 0;
  ResetAndOpenList();
  if (slot == 0) gRenderState.starEffect = 11;
  // Later lines override earlier ones: slot 0 with star 1 ends with effect 1, while slot 0 with
  // star 0 keeps 11.
  if (star == 1) gRenderState.starEffect = 1;
  if (star == 2 || star == 3) gRenderState.starEffect = 11;
  RunItemListMenu();
}

void ActivateDiscErase(int32_t) {
  PostMessageReplace(1, "能力を消すDISCを選んでください");
  PresentFrames(4);
  WaitForConfirmKey();
  // The list runs inside this call, so the question has to be shown and confirmed beforehand.
  OpenWorkshopList(gItemState.eraseTargetSelect);
}

void ActivateChargeEatItem() {
  PostMessageReplace(1, "どれを食べますか？");
  WaitForConfirmKey();
  OpenWorkshopList(gItemState.feedDiscSelect);
}
