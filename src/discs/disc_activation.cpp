/*
 * Finds the selected DISC, decides whether it may be activated and charges for its use.
 * ActivateSelectedDisc resolves the selection and calls the kind's handler, which comes back
 * through disc::Pay into ConsumeDiscUse; that resolves the same selection again and changes or
 * removes the record. The selection fields in gItemState and gDiscState therefore have to stay
 * untouched until the handler has paid. When a DISC below 400 is used up, discVanished carries the
 * news to disc::Close. The forget writing and the monster pictures are separate entries.
 */
#include "discs/disc_activation.h"

#include <string>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/disc_contract.h"
#include "discs/disc_handlers.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hero/overlay_window.h"
#include "items/bag.h"
#include "items/floor_moves.h"
#include "items/item_commands.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"

namespace {

constexpr int kUseBill = 50;

// The %.*s format takes its length as an int, and a string_view need not end in a null byte.
int SV(std::string_view s) { return static_cast<int>(s.size()); }

// Unpaid goods: a use goes on the bill.
void BillUse(const ItemRecord& r, long long amount) {
  if (r.unpaid == 0) return;
  AddToShopBill(amount);
  gMonsterState.shopBillChanged = 1;
}

// The kind of a DISC that is paid for or used up, noted for the vanish message.
void NoteKind(int kind) {
  gItemState.selItemKind = kind;
  const std::string name(ItemCatalogueName(kind));
  SjisCopy(gDiscState.itemNameText, name.c_str());
}

// The place's flag goes back after its record changed.
void AfterChange(DiscPlace place) {
  if (place == DiscPlace::kContainer) gItemState.selItemSource = 0;
  if (place == DiscPlace::kFloor) gItemState.selFromFloor = 0;
}

// The used-up DISC leaves its place.
void RemoveDisc(DiscPlace place) {
  switch (place) {
    case DiscPlace::kBag:
      // Taken off while the DISC is still in its slot; the removal comes second.
      UnequipSelectedItem();
      RemoveSelectedItem();
      break;
    case DiscPlace::kContainer:
      // Puts back the value ActivateSelectedDisc saved, before the removal runs.
      gItemState.openContainerBagSlot = gDiscState.savedOpenContainerBagSlot;
      RemoveSelectedItem();
      break;
    case DiscPlace::kFloor: ClearFloorItem(gDiscState.discFloorItem); break;
    case DiscPlace::kNone: break;
  }
  AfterChange(place);
}

// The worn attack or defence DISC gives one point of its bonus back with the
// plus point it lost: only when the paid record is that bag slot.
void LowerWornBonus(DiscPlace place) {
  if (place != DiscPlace::kBag) return;
  const int slot = gItemState.selItemSlot;
  const int count = CarriedItemCount();
  const int attackSlot = FindSlotByEquipMask(gItemState.equippedAttackSlotMask);
  // A slot above the carried count means no such DISC is worn. The attack and defence tests are
  // independent, and each lowers its two fields together so that they stay in step.
  if (attackSlot <= count && attackSlot == slot) {
    gItemState.attackBonus -= 1;
    gItemState.attackDiscBonus -= 1;
  }
  const int defenceSlot = FindSlotByEquipMask(gItemState.equippedDefenceSlotMask);
  if (defenceSlot <= count && defenceSlot == slot) {
    gItemState.defenceBonus -= 1;
    gItemState.defenceDiscBonus -= 1;
  }
}

// The first use of an unidentified equipment DISC kind names it.
void NameOnFirstUse(const ItemRecord& disc) {
  const int kind = disc.kind;
  // The range test comes first, so kindKnown is read only for kinds 100 to 399. The kind becomes
  // known before the handler runs and stays known even if the handler then refuses.
  if (kind < 100 || kind > 399 || gItemState.kindKnown[kind] != 0) return;
  gItemState.kindKnown[kind] = 1;
  const std::string_view word = AppearanceWordOfKind(kind);
  const std::string_view name = ItemCatalogueName(kind);
  const std::string line0 = FormatItemText("なんと%.*sの装備DISCは", SV(word), word.data());
  const std::string line1 = FormatItemText(disc.star > 0 ? "☆%.*sだった！" : "%.*sだった！", SV(name), name.data());
  PostMessageReplace(1, line0.c_str(), line1.c_str());
  PresentFrames(10);
}

// The five pictures on a monster's cell: the step global, its last value, the
// frames per value and the sounds inside (after the selector is set) and
// before the window test.
struct MonsterEffect {
  uint8_t* step;
  int last;
  int framesPerValue;
  int soundInside;
  int soundAlways;
};

void PlayMonsterEffect(int slot, const MonsterEffect& fx) {
  if (slot < 1 || slot >= kMaxMonsters) return;
  gEffectState.fxTargetX = gFloorState.monsters[slot].x;
  gEffectState.fxTargetY = gFloorState.monsters[slot].y;
  // The target cell and this sound come before the window test, so they take effect for distant
  // monsters too.
  if (fx.soundAlways != 0) PlaySoundEffect(fx.soundAlways);
  if (!InOverlayWindow(gEffectState.fxTargetX, gEffectState.fxTargetY)) return;
  PlayOverlaySteps(*fx.step, fx.last, 1, fx.framesPerValue, fx.soundInside != 0 ? 1 : 0, fx.soundInside);
}

// The forget writing's five line pairs.
struct LinePair {
  disc::Line first;
  disc::Line second;
};
constexpr LinePair kForgetLines[5] = {
    {"よし。", "「今起こったことはすべて忘れる」…と。"},
    {"最低なヤツだな……", "おまえは使えんな…"},
    {"実にいいッ！", "実に気に入ったよ！"},
    {"君の性格……", "読者からもきっと好かれると思うよ"},
    {"たとえ平凡でも", "人の人生を見るのはおもしろい……"},
};

}  // namespace

// The floor flag wins over the container flag, and the bag is the fallback. A flag whose record is
// missing gives an empty result and does not fall through to the next place. The pointer leads
// into the live tables, so writes through it change the item itself.
SelectedDisc FindSelectedDisc() {
  if (gItemState.selFromFloor == 1) {
    const int f = gDiscState.discFloorItem;
    if (f < 1 || f >= kMaxFloorItems || gFloorState.floorItems[f].kind == 0) return {};
    return {DiscPlace::kFloor, &gFloorState.floorItems[f]};
  }
  if (gItemState.selItemSource == 1) {
    const int r = gItemState.selItemSlot;
    if (!IsContainerBlock(gItemState.openContainer) || r < 1 || r > kContainerContentRecords) return {};
    ItemRecord& record = gItemState.containers[gItemState.openContainer][r];
    if (record.kind == 0) return {};
    return {DiscPlace::kContainer, &record};
  }
  if (gItemState.selItemSlot < 1 || gItemState.selItemSlot > CarriedItemCount()) return {};
  return {DiscPlace::kBag, &gItemState.inventory[gItemState.selItemSlot]};
}

void ActivateSelectedDisc() {
  // Outside the grid the item is 0, which the lookup rejects.
  gDiscState.discFloorItem = InGrid(gHeroState.heroX, gHeroState.heroY) ? gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] : 0;
  const SelectedDisc found = FindSelectedDisc();
  if (found.record == nullptr) return;
  if (found.place == DiscPlace::kContainer) gDiscState.savedOpenContainerBagSlot = gItemState.openContainerBagSlot;
  // A copy, so the checks and the star value do not depend on the live record, which the handler's
  // payment may change or remove.
  const ItemRecord disc = *found.record;
  const DiscHandler handler = DiscHandlerOf(disc.kind);
  if (handler == nullptr) return;
  // All three marks are needed: a cursed DISC that is unidentified, or whose kind is unknown,
  // still goes on to its handler.
  const bool knownCursed = gItemState.kindKnown[disc.kind] == 1 && disc.curse == 1 && disc.identified == 1;
  // Tested before the curse, so a known cursed DISC gets the message about the place here. Both
  // refusals end the turn but pay no use.
  if (gFloorState.inHub == 1 || gMonsterState.mirrorCaptor > 0) {
    ShowCannotActivateHereMessage();
    return;
  }
  if (knownCursed) {
    ShowCursedDiscMessage();
    return;
  }
  NameOnFirstUse(disc);
  // Kinds from 400 up are handed star 0 whatever their record holds.
  handler(disc.kind >= 400 ? 0 : disc.star);
}

void ConsumeDiscUse(int id) {
  // Cleared before the lookup, so a result from an earlier use cannot bring up the vanish message.
  gDiscState.discVanished = 0;
  const SelectedDisc found = FindSelectedDisc();
  if (found.record == nullptr) return;
  ItemRecord& disc = *found.record;
  const int kind = disc.kind;
  const long long price = ItemKindAt(kind).price;
  if (id >= 400) {
    // An unpaid DISC with count 3 drops to 2 and adds 50 to the bill; with count 1 it adds its
    // full price and is removed.
    if (disc.count > 1) {
      disc.count -= 1;
      BillUse(disc, kUseBill);
      AfterChange(found.place);
      return;
    }
    NoteKind(kind);
    BillUse(disc, price);
    RemoveDisc(found.place);
    // Shown at once with discVanished left at 0, so disc::Close does not show it a second time.
    ShowDiscVanishedMessage();
    return;
  }
  NoteKind(kind);
  // Identified at plus 2, it drops to 1 and stays. Unidentified at plus 2, it is used up whole.
  if (disc.plus > 0 && disc.identified != 0) {
    disc.plus -= 1;
    BillUse(disc, kUseBill);
    LowerWornBonus(found.place);
    AfterChange(found.place);
    return;
  }
  // Billing must precede removal, because disc refers to the record being removed.
  BillUse(disc, price);
  RemoveDisc(found.place);
  gDiscState.discVanished = 1;
}

void ShowDiscVanishedMessage() {
  PresentFrames(10);
  const std::string line0 = FormatItemText("%sは", gDiscState.itemNameText);
  PostMessageReplace(1, line0.c_str(), "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した");
  PresentFrames(10);
}

// Unlike disc::Refuse, this ends the turn.
void ShowCannotActivateHereMessage() {
  PostMessageReplace(1, "残念ながらここでは発動できない。");
  UseTurn();
}

void ShowCursedDiscMessage() {
  PostMessageReplace(1, "呪われていて発動できない！");
  gEffectState.hitFxActive = 1;
  PlayCurseHit();
  gEffectState.hitFxActive = 0;
  UseTurn();
}

void ApplyForgetWriting() {
  // This path pays nothing, ends no turn and leaves bookByPicture as it was.
  if (gMenuState.killerPanelOpen == 1) {
    PlayCountdownFlash();
    return;
  }
  if (gDiscState.bookByPicture == 0) {
    ConsumeDiscUse(412);
    gItemState.equippedAttackKind = gHeroState.savedAttackKind;
  }
  gRenderState.presentItemPose = 0;
  PlaySoundEffect(173);
  // GetRand includes its upper bound, so 4 reaches indexes 0 to 4. A sixth pair would need 5 here.
  const LinePair& lines = kForgetLines[GetRand(4)];
  PostMessageReplace(1, lines.first.c_str(), lines.second.c_str());
  WaitForConfirmKey();
  // The bounds test lets a target of 0 or one past the table pass without a write.
  if (gDiscState.bookTarget >= 1 && gDiscState.bookTarget < kMaxMonsters) gFloorState.monsters[gDiscState.bookTarget].pose = 0;
  // Reset so that the next book pays its use unless it is marked again.
  gDiscState.bookByPicture = 0;
  UseTurn();
}

void PlayMonsterEffectA(int slot) { PlayMonsterEffect(slot, {&gEffectState.monsterFxStepA, 20, 1, 161, 0}); }
void PlayMonsterEffectB(int slot) { PlayMonsterEffect(slot, {&gEffectState.monsterFxStepB, 9, 2, 0, 0}); }
void PlayMonsterEffectC(int slot) { PlayMonsterEffect(slot, {&gEffectState.monsterFxStepC, 9, 1, 0, 0}); }
void PlayMonsterEffectD(int slot) { PlayMonsterEffect(slot, {&gEffectState.monsterFxStepD, 9, 1, 0, 0}); }
void PlayMonsterEffectE(int slot) { PlayMonsterEffect(slot, {&gEffectState.monsterFxStepE, 7, 1, 0, 187}); }
