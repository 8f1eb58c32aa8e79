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
#include "effects/effect_rows_last.h"    // up: the eating picture
#include "effects/effect_rows_middle.h"  // up: the synthesis picture
#include "effects/effects_state.h"     // up: the synthesis glow
#include "effects/overlay_protocol.h"  // up: plays the workshop's pictures
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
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
#include "menus/menus_state.h"       // up: opens the item list and the erase screen
#include "monsters/monsters_state.h"
#include "render/darkness_minimap.h"  // up: the mini-map after a change of the worn DISCs
#include "render/hero_sprite.h"       // up: the workshop's stage and the feeding pose

int32_t gSynthesisDiscSlot = 0;
int32_t gSynthesisDiscInContainer = 0;
int32_t gSynthesisBaseSlot = 0;
int32_t gSynthesisMaterialSlot = 0;
char gSynthesisBaseName[kSynthesisNameBytes] = {};
char gSynthesisMaterialName[kSynthesisNameBytes] = {};
int32_t gEraseTargetSlot = 0;
int32_t gEraseCursor = 0;
int32_t gEraseCursorY = 0;
int32_t gEraseAbilityCount = 0;
int32_t gEraseDiscKind = 0;

namespace {

constexpr int kStoredAbilities = 10;
constexpr int kMaxPlus = 99;
constexpr int kMaxCharges = 99;
constexpr int kMaxPlaces = 8;
constexpr int kEraseFirstPosition = 2;
constexpr int kEraseRowY = 117;
constexpr int kEraseRowStep = 20;
constexpr int kSynthesisFrames = 60;
constexpr int kSynthesisSoundStep = 10;
constexpr int kEatSteps = 15;
constexpr int kEatFramesPerStep = 2;
constexpr int kNoCapacityKind = 136;

constexpr int kBaseOnlyKinds[] = {100, 108, 110, 113, 118, 123, 136, 398};

// The three pairs that evolve: base kind + material kind -> new kind, and
// whether the new kind becomes the first stored ability.
struct Evolution {
  int base;
  int material;
  int result;
  bool setsFirstAbility;
};
constexpr Evolution kEvolutions[] = {
    {100, 111, 398, false},
    {112, 204, 395, true},
    {304, 114, 397, true},
};

struct FoodCharge {
  int kind;
  int charges;
};
constexpr FoodCharge kFoodCharges[] = {
    {631, 3}, {632, 3}, {634, 3}, {639, 3}, {600, 4}, {630, 4},
    {602, 6}, {633, 6}, {636, 6}, {637, 6}, {604, 8},
};

int SV(std::string_view s) { return static_cast<int>(s.size()); }
std::string KindName(int kind) { return std::string(ItemCatalogueName(kind)); }

bool IsEquipDisc(int kind) { return kind >= 100 && kind <= 399; }

// The bag slot worn in a role, 0 when none is (never the "none" value of the
// mask search).
int WornSlot(int32_t mask) {
  const int slot = FindSlotByEquipMask(mask);
  return slot >= 1 && slot <= CarriedItemCount() ? slot : 0;
}

// Whether bag slot `s` is the worn attack, defence or ability DISC.
bool IsWornDiscSlot(int s) {
  return s == WornSlot(gEquippedAttackSlotMask) || s == WornSlot(gEquippedDefenceSlotMask) ||
         s == WornSlot(gEquippedAbilitySlotMask);
}

// The bag record the list handed over: slot gSelItemSlot of the bag.
ItemRecord* ChosenBagRecord() {
  if (gSelItemSource != 0 || gSelItemSlot < 1 || gSelItemSlot > CarriedItemCount()) return nullptr;
  return &gInventory[gSelItemSlot];
}

// Stored abilities that may be read: the count held to 0..10.
int StoredCount(const ItemRecord& r) {
  return r.abilityCount < 0 ? 0 : r.abilityCount > kStoredAbilities ? kStoredAbilities : r.abilityCount;
}

bool HoldsAbility(const ItemRecord& r, int ability) {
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
  long long amount = ItemKindAt(r.kind).price + 50LL * (static_cast<long long>(r.count) + r.plus);
  if (r.abilityCount > 1) amount += 500LL * r.abilityCount;
  AddToShopBill(amount);
  gShopBillChanged = 1;
}

// The bag list from its first row again.
void ResetAndOpenList() {
  gItemListMode = 1;
  gListCursorY = kListFirstRowY;
  gSelItemSlot = 1;
  gSelItemSource = 0;
  gInventoryWindowOpen = 1;
}

// A synthesis refusal: the line, 4 frames, the key; the list goes on.
int RefuseSynthesis(const char* line0, const char* line1 = nullptr) {
  PostMessageReplace(1, line0, line1);
  PresentFrames(4);
  WaitForConfirmKey();
  gInventoryWindowOpen = 1;
  return 1;
}

// An erase or eating refusal: the line, the key; the list goes on.
int RefuseChoice(const char* line0, const char* line1 = nullptr) {
  PostMessageReplace(1, line0, line1);
  WaitForConfirmKey();
  gInventoryWindowOpen = 1;
  return 1;
}

// Points the open container back at the one the workshop's DISC lay in when
// it was activated (the list may have moved it): bag slot
// gSavedOpenContainerBagSlot. Returns the container's block, 0 when that
// slot holds no container.
int RestoreSavedContainer() {
  const int bagSlot = gSavedOpenContainerBagSlot;
  if (bagSlot < 1 || bagSlot > CarriedItemCount()) return 0;
  const int block = gInventory[bagSlot].containerIndex;
  if (!IsContainerBlock(block)) return 0;
  gOpenContainerBagSlot = bagSlot;
  gOpenContainer = block;
  return block;
}

// The record of the erase or eating DISC that opened the workshop, by its
// place; nullptr when it is gone.
ItemRecord* WorkshopDiscRecord() {
  const int slot = gWorkshopDiscSlot;
  switch (gWorkshopDiscSource) {
    case 0: return slot >= 1 && slot <= CarriedItemCount() ? &gInventory[slot] : nullptr;
    case 1: {
      const int block = RestoreSavedContainer();
      if (block == 0 || slot < 1 || slot > kContainerContentRecords) return nullptr;
      return gContainers[block][slot].kind != 0 ? &gContainers[block][slot] : nullptr;
    }
    case 2: {
      const int index = InGrid(gHeroX, gHeroY) ? gFloorItemGrid[GridIndex(gHeroX, gHeroY)] : 0;
      return index >= 1 && index < kMaxFloorItems && gFloorItems[index].kind != 0 ? &gFloorItems[index] : nullptr;
    }
    default: return nullptr;
  }
}

// The synthesis DISC is used up by the merge, wherever it lies; the material
// (bag slot m) has already left the bag.
void RemoveSynthesisDisc(int m) {
  if (gSynthesisDiscInContainer == 1) {
    if (gSavedOpenContainerBagSlot > m) gSavedOpenContainerBagSlot -= 1;
    const int block = RestoreSavedContainer();
    gSynthesisDiscInContainer = 0;
    const int r = gSynthesisDiscSlot;
    if (block == 0 || r < 1 || r > kContainerContentRecords || gContainers[block][r].kind == 0) return;
    BillDestroyed(gContainers[block][r]);
    gSelItemSource = 1;
    gSelItemSlot = r;
    RemoveSelectedItemFromContainer();
    gSelItemSource = 0;
    return;
  }
  if (gSelFromFloor == 1) {
    gSelFromFloor = 0;
    const int index = InGrid(gHeroX, gHeroY) ? gFloorItemGrid[GridIndex(gHeroX, gHeroY)] : 0;
    gDiscFloorItem = index;
    if (index < 1 || index >= kMaxFloorItems || gFloorItems[index].kind == 0) return;
    BillDestroyed(gFloorItems[index]);
    ClearFloorItem(index);
    return;
  }
  int slot = gSynthesisDiscSlot;
  if (slot > m) slot -= 1;
  if (slot < 1 || slot > CarriedItemCount()) return;
  BillDestroyed(gInventory[slot]);
  gSelItemSource = 0;
  gSelItemSlot = slot;
  if (gEquippedAttackKind == 106 || gEquippedDefenceKind == 106 || gEquippedAbilityKind == 106) {
    gEquippedAttackCursed = 0;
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
    if (ability == 0 || HoldsAbility(base, ability)) continue;
    const int entry = FirstEmptyEntry(base);
    if (entry < 0) return;
    base.abilities[entry] = ability;
    base.abilityCount += 1;
    base.freeCapacity -= 1;
  }
}

const Evolution* FindEvolution(int baseKind, int materialKind) {
  for (const Evolution& e : kEvolutions)
    if (e.base == baseKind && e.material == materialKind) return &e;
  return nullptr;
}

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
  const SelectedDisc found = FindSelectedDisc();
  gWorkshopDiscSlot = gSelItemSlot;
  gWorkshopDiscSource = found.place == DiscPlace::kFloor ? 2 : found.place == DiscPlace::kContainer ? 1 : 0;
  choiceFlag = 1;
  gMessageVisible = 0;
  ResetAndOpenList();
  RunItemListMenu();
}

void SelectSynthesisBase() {
  gInventoryWindowOpen = 0;
  const int s = gSelItemSlot;
  if (gSelItemSource == 0 && IsWornDiscSlot(s) && s >= 1) {
    RefuseSynthesis("装備しているDISCは", "はずさないと合成できません。");
    return;
  }
  if (s == gSynthesisDiscSlot && gSynthesisDiscInContainer == 0 && gSelFromFloor == 0) {
    RefuseSynthesis("そのDISCは合成するために使用中です");
    return;
  }
  const ItemRecord* base = ChosenBagRecord();
  if (base == nullptr || !IsEquipDisc(base->kind)) {
    RefuseSynthesis("それを合成することはできません。");
    return;
  }
  gSynthesisBaseSlot = s;
  SjisCopy(gSynthesisBaseName, KindName(base->kind).c_str());
  PostMessageReplace(1, "合成させるアイテムを選んでください");
  PresentFrames(4);
  WaitForConfirmKey();
  gMessageVisible = 0;
  gSynthesisStage = 2;
  ResetAndOpenList();
}

int SynthesizeDiscs() {
  gInventoryWindowOpen = 0;
  const int m = gSelItemSlot;
  const int b = gSynthesisBaseSlot;
  if (gSelItemSource == 0 && m >= 1 && IsWornDiscSlot(m)) return RefuseSynthesis("装備しているDISCは", "はずさないと合成できません。");
  if (m == gSynthesisDiscSlot && gSynthesisDiscInContainer == 0 && gSelFromFloor == 0)
    return RefuseSynthesis("そのDISCは合成するために使用中です");
  if (m == b) return RefuseSynthesis("それはベースに選んだアイテムです。");
  const ItemRecord* chosen = ChosenBagRecord();
  if (chosen == nullptr || !IsEquipDisc(chosen->kind)) return RefuseSynthesis("それを合成することはできません。");
  if (IsOneOf(chosen->kind, kBaseOnlyKinds)) return RefuseSynthesis("そのDISCはベースにしかできません");
  if (b < 1 || b > CarriedItemCount()) return RefuseSynthesis("それを合成することはできません。");

  const ItemRecord material = *chosen;
  ItemRecord& base = gInventory[b];
  SjisCopy(gSynthesisMaterialName, KindName(material.kind).c_str());
  gSynthesisMaterialSlot = m;
  gSynthesisStage = 3;
  const int baseKind = base.kind;
  MergeAbilities(base, material);
  base.plus = base.plus + material.plus >= kMaxPlus ? kMaxPlus : base.plus + material.plus;
  if (base.curse == 1 || material.curse == 1) base.curse = 1;
  if (base.curse == 2 || material.curse == 2) base.curse = 2;
  BillDestroyed(material);
  base.identified = 1;
  gSelItemStar = base.star;
  const bool star = base.star >= 1;
  const Evolution* evolution = FindEvolution(baseKind, material.kind);
  if (evolution != nullptr) {
    base.kind = evolution->result;
    gKindKnown[evolution->result] = 1;
    if (evolution->setsFirstAbility) base.abilities[0] = evolution->result;
  }

  gSelItemSource = 0;
  gSelItemSlot = m;
  UnequipSelectedItem();
  RemoveSelectedItem();

  gSynthBaseKind = baseKind;
  gSynthMaterialKind = material.kind;
  PlayOverlaySteps(gSynthesisFxStep, kSynthesisFrames, 1, 1, kSynthesisSoundStep, 105);
  const std::string line0 = FormatItemText("%sと", gSynthesisBaseName);
  const std::string line1 = FormatItemText("%sを合成した", gSynthesisMaterialName);
  PostMessageReplace(1, line0.c_str(), line1.c_str());
  PresentFrames(4);
  WaitForConfirmKey();
  if (evolution != nullptr) ShowEvolution(baseKind, evolution->result, star);
  const std::string gone = KindName(106) + "のDISCは、合成によって";
  PostMessageAppend(1, gone.c_str(), "スタンドパワーを失い 消滅した。");
  PresentFrames(10);

  RemoveSynthesisDisc(m);
  RecomputeEquipmentEffects();
  BuildMiniMap();
  gSynthesisStage = 0;
  gHeroFacing = 2;
  UseTurn();
  return 0;
}

int EatingDiscCharges(int foodKind) {
  for (const FoodCharge& f : kFoodCharges)
    if (f.kind == foodKind) return f.charges;
  return 0;
}

int FeedFoodToEatingDisc() {
  gInventoryWindowOpen = 0;
  const int f = gSelItemSlot;
  const ItemRecord* chosen = ChosenBagRecord();
  const int charges = chosen != nullptr ? EatingDiscCharges(chosen->kind) : 0;
  if (charges == 0) {
    PlaySoundEffect(173);
    return RefuseChoice("「コンナモン食エネーヨッ！」");
  }
  gFeedDiscSelect = 0;
  if (gWorkshopDiscSource == 0 && gWorkshopDiscSlot > f) gWorkshopDiscSlot -= 1;
  if (gWorkshopDiscSource == 1 && gSavedOpenContainerBagSlot > f) gSavedOpenContainerBagSlot -= 1;
  gSelItemKind = gEatFxFoodKind = chosen->kind;
  BillDestroyed(*chosen);
  gSelItemSource = 0;
  gSelItemSlot = f;
  UnequipSelectedItem();
  RemoveSelectedItem();

  PlaySoundEffect(173);
  PostMessageReplace(1, "アギャギャ――――！", "クレクレ―――ッ！！");
  int count = 0;
  if (ItemRecord* disc = WorkshopDiscRecord()) {
    disc->count = disc->count + charges >= kMaxCharges ? kMaxCharges : disc->count + charges;
    count = disc->count;
  }
  {
    OverlayScope<uint8_t> scope(1, gEatFxStep);
    gHeroReactPose = 1;
    for (int step = 1; step <= kEatSteps; ++step) {
      gEatFxStep = static_cast<uint8_t>(step);
      gMessageVisible = 1;
      gMessageAge = 0;
      PresentFrames(kEatFramesPerStep);
    }
    gHeroReactPose = 0;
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
  gInventoryWindowOpen = 0;
  const int s = gSelItemSlot;
  const ItemRecord* chosen = ChosenBagRecord();
  if (chosen == nullptr || !IsEquipDisc(chosen->kind)) return RefuseChoice("それは装備用DISCではありません");
  if (chosen->abilityCount <= 1) return RefuseChoice("それに合成された能力はありません。");
  if (IsWornDiscSlot(s)) return RefuseChoice("装備しているDISCは", "はずさないと能力を消せません。");
  if (gWorkshopDiscSource == 0 && s == gWorkshopDiscSlot) return RefuseChoice("それは現在使用中のDISCです。");
  if (chosen->star >= 1) return RefuseChoice("このDISCの能力は、特別なパワーで", "守られているようだ。");
  gEraseDiscKind = gSelItemKind = chosen->kind;
  gEraseTargetSelect = 0;
  gEraseTargetSlot = s;
  gAbilityEraseMenuOpen = 2;
  gEraseCursor = kEraseFirstPosition;
  gEraseCursorY = kEraseRowY + kEraseRowStep * kEraseFirstPosition;
  gEraseAbilityCount = StoredCount(*chosen);
  return ShowAbilityScreenDescription();
}

int RunAbilityEraseMenu() {
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gAbilityEraseMenuOpen = 0;
      ClearCommandRebuildRequest();
      return 0;
    }
    const int last = gEraseAbilityCount;
    if (ButtonPressed(kButtonDown)) {
      if (gEraseCursor >= last) {
        gEraseCursor = kEraseFirstPosition;
        gEraseCursorY = kEraseRowY + kEraseRowStep * kEraseFirstPosition;
        PresentFrames(1);
      } else {
        gEraseCursor += 1;
        gEraseCursorY += kEraseRowStep;
        PlaySoundEffect(100);
        PresentFrames(2);
      }
    } else if (ButtonPressed(kButtonUp)) {
      if (gEraseCursor <= kEraseFirstPosition) {
        gEraseCursor = last;
        gEraseCursorY = kEraseRowY + kEraseRowStep * last;
        PresentFrames(2);
      } else {
        gEraseCursor -= 1;
        gEraseCursorY -= kEraseRowStep;
        PlaySoundEffect(100);
        PresentFrames(2);
      }
    } else if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      gAbilityEraseMenuOpen = 0;
      PlaySoundEffect(212);
      // The erase screen was opened through the description, but no command
      // window follows it: the next one is built for whatever is chosen then.
      ClearCommandRebuildRequest();
      EraseStoredAbility();
      return 0;
    } else if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      gAbilityEraseMenuOpen = 0;
      gMessageVisible = 0;
      gEraseTargetSelect = 1;
      ResetAndOpenList();
      return 1;
    }
  }
}

void EraseStoredAbility() {
  const int slot = gEraseTargetSlot;
  if (slot >= 1 && slot <= CarriedItemCount()) {
    ItemRecord& disc = gInventory[slot];
    const int position = gEraseCursor;
    if (position >= kEraseFirstPosition && position <= kStoredAbilities) disc.abilities[position - 1] = 0;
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
    disc.freeCapacity += 1;
    const std::string name = KindName(disc.kind);
    const std::string line0 = FormatItemText("%.*sの", SV(name), name.data());
    PostMessageReplace(1, line0.c_str(), "能力を１つ消去した。");
    PresentFrames(10);
  }
  // One use of the erase DISC, on the record that opened the workshop.
  gSelItemSlot = gWorkshopDiscSlot;
  gSelItemSource = 0;
  gSelFromFloor = 0;
  // A container that is gone leaves nothing to pay (never a bag slot of the
  // same number).
  const bool payable = gWorkshopDiscSource != 1 || RestoreSavedContainer() != 0;
  if (gWorkshopDiscSource == 1) gSelItemSource = 1;
  if (gWorkshopDiscSource == 2) {
    gSelFromFloor = 1;
    gDiscFloorItem = InGrid(gHeroX, gHeroY) ? gFloorItemGrid[GridIndex(gHeroX, gHeroY)] : 0;
  }
  if (payable) ConsumeDiscUse(319);
  if (gDiscVanished == 1) {
    gDiscVanished = 0;
    ShowDiscVanishedMessage();
  }
  gSelItemSource = 0;
  gSelFromFloor = 0;
  UseTurn();
}

void IncreaseDiscCapacity() {
  const int slots[] = {WornSlot(gEquippedAttackSlotMask), WornSlot(gEquippedDefenceSlotMask),
                       WornSlot(gEquippedAbilitySlotMask)};
  if (slots[0] == 0 && slots[1] == 0 && slots[2] == 0) {
    SjisCopy(gUseResultLine1, "スタンドを身につけていなかった…");
    gUseResultLine2[0] = '\0';
    return;
  }
  bool grew = false;
  for (int slot : slots) {
    if (slot == 0) continue;
    ItemRecord& disc = gInventory[slot];
    if (disc.kind == kNoCapacityKind || disc.freeCapacity + disc.abilityCount >= kMaxPlaces) continue;
    disc.freeCapacity += 1;
    grew = true;
  }
  SjisCopy(gUseResultLine1, grew ? "装備中のDISCの空き容量が増えた！" : "これ以上空き容量を増やせなかった");
  gUseResultLine2[0] = '\0';
}

int AddRandomEffectToEquippedDisc() {
  int32_t masks[3];
  int n = 0;
  if (gEquippedAttackKind != 0) masks[n++] = gEquippedAttackSlotMask;
  if (gEquippedDefenceKind != 0) masks[n++] = gEquippedDefenceSlotMask;
  if (gEquippedAbilityKind != 0) masks[n++] = gEquippedAbilitySlotMask;
  if (n == 0) return 0;
  const int pick = n == 1 ? 0 : GetRand(n - 1);
  const int slot = WornSlot(masks[pick]);
  if (slot == 0) return 0;
  ItemRecord& disc = gInventory[slot];
  if (disc.freeCapacity == 0) return 0;
  const int r = GetRand(15);
  const int effect = r < 15 ? 350 + r : 372;
  if (HoldsAbility(disc, effect)) return 0;
  const int entry = FirstEmptyEntry(disc);
  if (entry < 0) return 0;
  disc.abilities[entry] = effect;
  disc.abilityCount += 1;
  disc.freeCapacity -= 1;
  RecomputeEquipmentEffects();
  BuildMiniMap();
  return slot;
}

void ActivateDiscSynthesis(int32_t star) {
  const SelectedDisc found = FindSelectedDisc();
  if (found.record != nullptr) star = found.record->star;
  PostMessageReplace(1, "ベースとなるアイテムを選んでください");
  PresentFrames(4);
  WaitForConfirmKey();
  const int slot = gSelItemSlot;
  gSynthesisDiscSlot = slot;
  gMessageVisible = 0;
  gSynthesisStage = 1;
  gSynthesisDiscInContainer = found.place == DiscPlace::kContainer ? 1 : 0;
  ResetAndOpenList();
  if (slot == 0) gStarEffect = 11;
  if (star == 1) gStarEffect = 1;
  if (star == 2 || star == 3) gStarEffect = 11;
  RunItemListMenu();
}

void ActivateDiscErase(int32_t) {
  PostMessageReplace(1, "能力を消すDISCを選んでください");
  PresentFrames(4);
  WaitForConfirmKey();
  OpenWorkshopList(gEraseTargetSelect);
}

void ActivateChargeEatItem() {
  PostMessageReplace(1, "どれを食べますか？");
  WaitForConfirmKey();
  OpenWorkshopList(gFeedDiscSelect);
}
