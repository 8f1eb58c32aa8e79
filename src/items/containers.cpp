// Containers: putting in with the rules and effects of each kind, the
// contents window, taking out and putting down, the bag-full refusal and the
// research on a container.
#include "items/containers.h"

#include <optional>
#include <string>
#include <string_view>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floors_state.h"
#include "floors/item_generation.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/container_breaks.h"
#include "items/equipment.h"
#include "items/floor_moves.h"
#include "items/item_action.h"
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "run/run_state.h"

// Moves items between the bag, the cell underfoot and containers, and applies what each container
// kind does to its contents. A container's item record holds its fill and free counts, while the
// contents sit in the gItemState.containers block its containerIndex names, in records 1 up to the
// fill. OpenSelectedContainer or OpenContainerContentsWindow records the open block and bag slot
// in gItemState, and the put-in and take-out routines read them back. A put-in sets
// containerRecord first, then runs the special rule, takes the item from the bag, shows the
// message and runs the insert effect.
void ClearUnderfootFlags() {
  gItemState.underfootCommand = 0;
  gItemState.selFromFloor = 0;
  gItemState.putInFromUnderfoot = 0;
}

// Work slot 0 is a copy of the floor record, so counts changed there must be written back or the
// container underfoot keeps its old ones. The contents need no copying, since both records name
// the same block.
void MirrorUnderfootContainer() {
  const int f = FloorItemAt(gHeroState.heroX, gHeroState.heroY);
  if (f == 0) return;
  gFloorState.floorItems[f].containerFree = gItemState.inventory[0].containerFree;
  gFloorState.floorItems[f].containerFill = gItemState.inventory[0].containerFill;
}

namespace {

constexpr int kMaxStoredPlaces = 10;  // fill + free through research
constexpr int kMaxPlus = 99;
constexpr int kFirstDangerousKind = 805;
constexpr int kLastDangerousKind = 849;
constexpr int kFirstPressableKind = 850;
constexpr int kLastPressedKind = 859;
constexpr int kLastShownLineKind = 818;

// The container the put-in and the contents window work on: bag slot
// gItemState.openContainerBagSlot (0: the container underfoot, in work slot 0).
ItemRecord* OpenContainerItem() {
  // The slot is read afresh on each call. A returned pointer goes stale once a removal shifts the
  // bag, so fetch it again after RemoveSelectedItem.
  const int b = gItemState.openContainerBagSlot;
  if (b < 0 || b > CarriedItemCount()) return nullptr;
  return &gItemState.inventory[b];
}

// Records 0..20 of the open container's block; nullptr for a block number
// outside 1..79.
ItemRecord* OpenBlock() { return IsContainerBlock(gItemState.openContainer) ? gItemState.containers[gItemState.openContainer] : nullptr; }

// A record number of a block that holds contents.
bool IsContentRecord(int r) { return r >= 1 && r <= kContainerContentRecords; }

// What the put-in's effects act on: the open container and its block, whose
// record gItemState.containerRecord holds the item put in.
struct PutInTarget {
  ItemRecord* container;
  ItemRecord* block;
};
std::optional<PutInTarget> FindPutInTarget() {
  ItemRecord* c = OpenContainerItem();
  ItemRecord* block = OpenBlock();
  // With no valid container, block or record the effects do nothing, so a stale containerRecord
  // can't index outside the block.
  if (c == nullptr || block == nullptr || !IsContentRecord(gItemState.containerRecord)) return std::nullopt;
  return PutInTarget{c, block};
}

// ---- Putting in.

// A refused put-in: the bag window closes, the line, no turn.
void RefusePutIn(const char* line) {
  gMenuState.inventoryWindowOpen = 0;
  gItemState.putInSelect = 0;
  PostMessageReplace(1, line);
  PresentFrames(3);
  // Without this the next put-in would still be taken as coming from underfoot.
  ClearUnderfootFlags();
}

// The refusal of the admission rules for item kind `b` into container kind
// `k`, or nullptr when the kind admits it.
const char* AdmissionRefusal(int k, int b) {
  // Tested before the rules of single kinds, so no container kind takes another container.
  if (IsContainerKind(b)) return "これを入れることはできない";
  // Admits kinds 100 to 599 and also 700: 599 and 700 pass, 600 and 99 are refused.
  if ((k == 801 || k == 802) && (b < 100 || (b >= 600 && b != 700))) return "DISCしか入れることはできない";
  if (k == 803 && !IsFoodKind(b)) return "食べ物しか入れることはできない";
  if (k == 804 && (b < 889 || b > 1004)) return "本しか入れることはできない";
  return nullptr;
}

// A container takes no more: no free place, or a fill (from a damaged save)
// whose next record would lie outside its block.
bool ContainerFull(const ItemRecord& c) {
  // The put-in writes record fill + 1, so a fill already at kContainerContentRecords is refused
  // even if the free count still claims a place.
  return c.containerFree < 1 || c.containerFill < 0 || c.containerFill >= kContainerContentRecords ||
         !IsContainerBlock(c.containerIndex);
}

// Joins the attack, defence and ability masks and tests the slot's bit. The shot mask is not
// consulted.
bool WornInARole(int slot) {
  const uint32_t worn =
      static_cast<uint32_t>(gItemState.equippedAttackSlotMask | gItemState.equippedDefenceSlotMask | gItemState.equippedAbilitySlotMask);
  return (worn & BagSlotBit(slot)) != 0;
}

// The second line of the put-in message for container kind `k` (empty for
// none). Lines of our own name the container.
struct PutInLine {
  int16_t kind;
  char text[40];
};
// Kinds 811 to 814 have no row, so the lookup falls through to the empty string and the message
// gets no second line.
constexpr PutInLine kPutInLines[] = {
    {800, "紙の中に入れた"},         {801, "DISCケースに入れた"},     {802, "ﾄﾗｸﾀｰのﾀｲﾔに入れた"},
    {803, "紙袋に入れた"},           {804, "マンガ袋に入れた"},       {805, "歌う死体の口に入れた"},
    {806, "食べる死体の口に入れた"}, {807, "骨のすき間に押し込んだ"}, {808, "目玉の中に入れた"},
    {809, "左腕に握らせた"},         {810, "ハンドバッグに入れた"},   {815, "コピー箱に入れた"},
    {816, "変化の袋に入れた"},       {817, "乳母車に入れた"},         {818, "送信壷に入れた"},
};

std::string PutInSecondLine(int k) {
  if (k > kLastShownLineKind) return "";
  // An unknown kind of this group gets one common line, so the message doesn't give away which
  // container it is. Kinds 801 to 804 are named even when unknown.
  const bool dangerous = k == 800 || k > 804;
  if (dangerous && !KindKnown(k)) return "ヤバイものに入れた";
  for (const PutInLine& line : kPutInLines)
    if (line.kind == k) return line.text;
  return "";
}

// ---- The bone.

// DISC kinds that never merge into another as the material.
bool KeepsApart(int kind) {
  // Tested on the item just put in, not on the one before it, so a listed kind can still be the
  // base: 100 as base with 111 as material gives 398.
  switch (kind) {
    case 100: case 108: case 110: case 113: case 118: case 123: case 136: case 398: return true;
    default: return false;
  }
}

bool HasAbility(const ItemRecord& disc, int ability) {
  for (int32_t a : disc.abilities)
    if (a == ability) return true;
  return false;
}

// The kind the base becomes with this material, or 0.
int EvolvedKind(const ItemRecord& base, const ItemRecord& material) {
  if (base.kind == 100 && material.kind == 111) return 398;
  if (base.kind == 112 && material.kind == 204) return 395;
  if (base.kind == 304 && material.kind == 114) return 397;
  if (base.kind == 114) {
    int matches = 0;
    // Runs after the material's abilities have been merged, so those count too. Place 0 is
    // skipped: a base 114 holding 107, 116 and 201 in places 1 to 9 becomes 396 once 202 joins
    // them there.
    for (int i = 1; i < 10; ++i) {
      const int a = base.abilities[i];
      if (a == 107 || a == 116 || a == 201 || a == 202) ++matches;
    }
    if (matches >= 4) return 396;
  }
  return 0;
}

// The material in record r merges into the base in record r - 1 of the open
// container c; the material's record is given back and the container keeps
// one free place fewer.
void MergeIntoBone(ItemRecord& c, ItemRecord* block, int r) {
  // Needs r of at least 2, which the caller checks; record 0 holds no contents.
  ItemRecord& base = block[r - 1];
  // A copy, because the material's record is removed below while its kind, price and abilities are
  // still needed.
  const ItemRecord material = block[r];
  for (int32_t a : material.abilities) {
    // Abilities go over in the material's order until the capacity runs out. With freeCapacity 1
    // and two new abilities, the first is taken and the second lost.
    if (base.freeCapacity <= 0) break;
    // Empty places and abilities the base already has are passed over without using capacity.
    if (a == 0 || HasAbility(base, a)) continue;
    for (int32_t& place : base.abilities) {
      if (place != 0) continue;
      place = a;
      base.abilityCount += 1;
      base.freeCapacity -= 1;
      break;
    }
  }
  // The pluses add up to a ceiling of 99: 60 and 50 give 99, not 110.
  base.plus = base.plus + material.plus > kMaxPlus ? kMaxPlus : base.plus + material.plus;
  if (base.curse == 1 || material.curse == 1) base.curse = 1;
  if (base.curse == 2 || material.curse == 2) base.curse = 2;
  // Unpaid material is billed twice: once as it merges, once as it goes.
  if (material.unpaid != 0) {
    AddToShopBill(ShopPrice(material, false));
    gMonsterState.shopBillChanged = 1;
  }
  gItemState.selItemKind = base.kind;
  const int evolved = EvolvedKind(base, material);
  if (evolved != 0) {
    // Place 0 takes the new kind's number, except for 398, which keeps what the base had there.
    if (evolved != 398) base.abilities[0] = evolved;
    base.kind = evolved;
    gItemState.kindKnown[evolved] = 1;
  }
  if (material.unpaid != 0) AddToShopBill(ShopPrice(material, false));

  // The removal works on the shared selection, which at this point still names the bag item being
  // put in. It is saved here and restored afterwards.
  const int selected = gItemState.selItemSlot;
  const uint8_t source = gItemState.selItemSource;
  gItemState.selItemSlot = r;
  gItemState.selItemSource = 1;
  RemoveSelectedItemFromContainer();
  gItemState.selItemSlot = selected;
  gItemState.selItemSource = source;
  // Takes back the place the removal freed, so each merge costs the container a place for good.
  c.containerFree -= 1;
}

// ---- The handbag's boons.

// One boon: its line (with an empty second line), sound 143, its figure,
// the wait.
void ShowBoon(const std::string& line, int variant) {
  PostMessageReplace(1, line.c_str(), "");
  PlaySoundEffect(143);
  ShowAuraFigure(variant);
  WaitForConfirmKey();
}

// Raises `value` by `gain` up to `max`; the amount it rose (-1 when it was
// already at the maximum).
int Mend(int32_t& value, int32_t max, int gain) {
  // At the maximum this returns -1 rather than 0, because a small gift can also raise the value by
  // 0. With value 95, max 100 and gain 20 the value becomes 100 and the result is 5.
  if (value >= max) return -1;
  const int before = value;
  value = value + gain > max ? max : value + gain;
  return value - before;
}

void MendHp(int gold) {
  // Integer division: 95 gold mends up to 9 points.
  const int gain = Mend(gHeroState.heroHp, gHeroState.heroMaxHp, gold / 10);
  ShowBoon(gain < 0 ? std::string("体力は満タンだ。") : FormatItemText("体力が %d回復した。", gain), 5);
}

void MendFullness(int gold) {
  const int gain = Mend(gHeroState.heroFullness, gHeroState.heroMaxFullness, gold / 10);
  ShowBoon(gain < 0 ? std::string("満腹度は満タンだ。") : FormatItemText("満腹度が %d回復した。", gain), 9);
}

void MendSpirit(int gold) {
  // Spirit costs ten times as much gold per point as health or fullness, so less than 100 gold
  // gives a gain of 0.
  const int gain = Mend(gHeroState.heroSpirit, gHeroState.heroMaxSpirit, gold / 100);
  ShowBoon(gain < 0 ? std::string("精神は最大値だ。") : FormatItemText("精神が %d回復した。", gain), 1);
}

// A worn DISC, picked by GetRand(2) among the three roles, gains gold / 100
// plus (at most 99); a role without a DISC mends instead.
void StrengthenWornDisc(int gold) {
  // The draw indexes the three masks directly and also selects the fallback below, so the two
  // orders must stay matched: attack with health, defence with fullness, ability with spirit.
  const int pick = GetRand(2);
  const int32_t masks[3] = {gItemState.equippedAttackSlotMask, gItemState.equippedDefenceSlotMask, gItemState.equippedAbilitySlotMask};
  const int slot = FindSlotByEquipMask(masks[pick]);
  // The mask is tested as well as the slot, so an empty role never reaches the inventory access
  // below.
  if (masks[pick] == 0 || slot > CarriedItemCount()) {
    if (pick == 0) MendHp(gold);
    if (pick == 1) MendFullness(gold);
    if (pick == 2) MendSpirit(gold);
    return;
  }
  ItemRecord& disc = gItemState.inventory[slot];
  if (disc.plus >= kMaxPlus) {
    PostMessageReplace(1, "装備DISCは", "これ以上強くならなかった…");
    WaitForConfirmKey();
    return;
  }
  PostMessageReplace(1, "装備DISCが強くなった！", "");
  PlaySoundEffect(225);
  ShowAuraFigure(2);
  const int before = disc.plus;
  disc.plus = disc.plus + gold / 100 > kMaxPlus ? kMaxPlus : disc.plus + gold / 100;
  // The rise after the cap, not gold / 100, goes to the totals. From plus 98 with 300 gold the
  // DISC reaches 99 and the gain is 1.
  const int gain = disc.plus - before;
  // The attack and defence totals are kept apart from the DISC record, so they must rise by the
  // same amount. The ability role has no total to adjust here.
  if (pick == 0) {
    gItemState.attackBonus += gain;
    gItemState.attackDiscBonus += gain;
  } else if (pick == 1) {
    gItemState.defenceBonus += gain;
    gItemState.defenceDiscBonus += gain;
  }
  WaitForConfirmKey();
}

// The gold in record r of the open container c turns into a boon.
void TurnGoldIntoBoon(ItemRecord& c, ItemRecord& record) {
  // A gold record keeps its amount in star. It must be read before the record is cleared below.
  const int gold = record.star;
  WaitForConfirmKey();
  // The free count is not raised again, so the gold uses up its place: fill 0 and free 5 become 1
  // and 4 on putting in, then 0 and 4 here.
  c.containerFill -= 1;
  record = ItemRecord{};
  // The bounds split the draws 0 to 99 into 50, 30, 17 and 3. Within the first three bands the
  // hero's present needs choose what is mended.
  const int d = GetRand(99);
  if (d < 50) {
    // Fullness wins only if health is at least half and fullness under a third: with health 60 of
    // 100 and fullness 20 of 90, fullness is mended.
    const bool hungry = gHeroState.heroHp >= gHeroState.heroMaxHp / 2 && gHeroState.heroFullness < gHeroState.heroMaxFullness / 3;
    if (hungry) {
      MendFullness(gold);
    } else {
      MendHp(gold);
    }
  } else if (d < 80) {
    if (gHeroState.heroFullness < gHeroState.heroMaxFullness / 2) {
      MendFullness(gold);
    } else if (gHeroState.heroSpirit < gHeroState.heroMaxSpirit) {
      MendSpirit(gold);
    } else {
      MendHp(gold);
    }
  } else if (d < 97) {
    if (gHeroState.heroSpirit < gHeroState.heroMaxSpirit) {
      MendSpirit(gold);
    } else {
      MendFullness(gold);
    }
  } else if (gold > 500) {
    MendHp(gold);
  } else {
    // Reached with at most 500 gold, so the DISC gains at most 5 plus.
    StrengthenWornDisc(gold);
  }
}

// The item class the changing bag draws.
uint8_t ChangingBagClass(int d) {
  // The bounds are cumulative. For draws 0 to 99 the shares are 15 food, 17 equip, 26 memory in
  // two bands (21 and 5), 18 ranged, 10 frog and 14 book.
  if (d <= 14) return ITEM_CLASS_FOOD;
  if (d <= 31) return ITEM_CLASS_EQUIP_DISC;
  if (d <= 52) return ITEM_CLASS_MEMORY_DISC;
  if (d <= 70) return ITEM_CLASS_RANGED_DISC;
  if (d <= 75) return ITEM_CLASS_MEMORY_DISC;
  if (d <= 85) return ITEM_CLASS_FROG;
  return ITEM_CLASS_BOOK;
}

// The item in `record` becomes a new random item (unpaid goods billed first).
void ChangeIntoNewItem(ItemRecord& record) {
  // Billing comes first because the price is worked out from the old record, which is wiped next.
  if (record.unpaid != 0) {
    AddToShopBill(ShopPrice(record, false));
    gItemState.selItemKind = record.kind;
  }
  record = ItemRecord{};
  gFloorState.itemGenClass = ChangingBagClass(GetRand(99));
  // Floor record 0 serves as scratch space: the generated item is read from there, not from a cell
  // of the floor.
  gFloorState.genItemIndex = 0;
  const int32_t area = gHeroState.area;
  // In area 0 the generator runs as if in area 1. The true area must be put back straight after
  // the call.
  if (gHeroState.area == 0) gHeroState.area = 1;
  GenerateRandomItem();
  gHeroState.area = area;
  CopyItemExceptFloorFields(record, gFloorState.floorItems[0]);
  // The old item has already been billed, so its replacement counts as paid for.
  record.unpaid = 0;
  // Empties the scratch record so the item doesn't exist twice.
  gFloorState.floorItems[0] = ItemRecord{};
}

// ---- The pizza song.

struct SongPair {
  char line0[40];
  char line1[40];
};
constexpr SongPair kPizzaSong[] = {
    {"オホン", ""},
    {"ン", ""},
    {"♪ピッツァ・サラーダ", ""},
    {"♪ピッツァ・サラーダ", ""},
    {"♪ラララ　ルルル　ラ〜ララ", "♪ラララ　ルルル　ラ〜ララ"},
    {"♪ピッツァ・サラーダ〜", ""},
};

}  // namespace

// Returns 1 when the bag window is set up for choosing what to put in, and 0 when the slot is
// invalid or the container was pressed instead.
int OpenSelectedContainer() {
  const int s = gItemState.selItemSlot;
  if (s < 0 || s > CarriedItemCount()) return 0;
  const ItemRecord& container = gItemState.inventory[s];
  if (container.kind >= kFirstPressableKind && container.kind <= kLastPressedKind) {
    TraceItemMove("PressSelectedItem");
    PressSelectedItem();
    return 0;
  }
  gItemState.openContainer = container.containerIndex;
  gItemState.openContainerBagSlot = s;
  // The slot, list mode and cursor are saved before the lines below reset them for the new list.
  gItemState.putInSavedSlot = s;
  gItemState.putInSavedListMode = gItemState.itemListMode;
  gItemState.putInSavedCursorY = gItemState.listCursorY;
  gItemState.putInSelect = 1;
  gItemState.itemListMode = 1;
  gItemState.listCursorY = kListFirstRowY;
  gItemState.selItemSlot = 1;
  gItemState.selItemSource = 0;
  gItemState.itemCommandStage = 0;
  gMenuState.inventoryWindowOpen = 1;
  return 1;
}

void OpenContainerContentsWindow() {
  const int s = gItemState.selItemSlot;
  if (s < 0 || s > CarriedItemCount()) return;
  const ItemRecord& container = gItemState.inventory[s];
  const int k = container.kind;
  // Tested first, so an empty container of kinds 805 to 849 still gets window kind 2 instead of
  // the 1 that other empty containers get.
  if (k >= kFirstDangerousKind && k <= kLastDangerousKind) {
    gItemState.contentsWindowKind = 2;
  } else if ((k >= kFirstPressableKind && k <= 887) || container.containerFill == 0) {
    gItemState.contentsWindowKind = 1;
  } else {
    gItemState.contentsWindowKind = 0;
  }
  // The window's rows: the places, held to a block's records whatever a save
  // holds.
  int places = container.containerFill + container.containerFree;
  if (places < 0) places = 0;
  if (places > kContainerContentRecords) places = kContainerContentRecords;
  // Twenty per place plus a fixed 67: fill 3 and free 2 give 5 * 20 + 67 = 167.
  gItemState.contentsWindowHeight = places * 20 + 67;
  gItemState.contentsSavedSlot = s;
  gItemState.contentsSavedCursorY = gItemState.listCursorY;
  gItemState.contentsSavedListMode = gItemState.itemListMode;
  gItemState.openContainerBagSlot = s;
  gItemState.openContainer = container.containerIndex;
  // Source 1 makes selItemSlot a record number in the open block instead of a bag slot. The
  // container's own slot was saved above.
  gItemState.selItemSource = 1;
  gItemState.selItemSlot = 1;
  gItemState.itemListMode = 1;
  gItemState.contentsLastRow = container.containerFill + 10;
  gItemState.listCursorY = kListFirstRowY;
  gMenuState.inventoryWindowOpen = 1;
  RunItemListMenu();
}

// Refusals come before any change, so a refused item stays where it was and no turn passes. Past
// them the item is copied into the container before its source slot is removed, and the turn is
// used at the end.
void PutItemIntoContainer() {
  const bool fromUnderfoot = gItemState.putInFromUnderfoot == 1;
  const int s = fromUnderfoot ? 0 : gItemState.selItemSlot;
  const int cSlot = gItemState.openContainerBagSlot;
  ItemRecord* c = OpenContainerItem();
  if ((!fromUnderfoot && (s < 1 || s > CarriedItemCount())) || c == nullptr) {
    RefusePutIn("これを入れることはできない");
    return;
  }
  // Item and container kind are held as copies, since removing the bag slot later shifts the
  // records that s and c refer to.
  const ItemRecord item = gItemState.inventory[s];
  const int b = item.kind;
  const int k = c->kind;
  // 1 to 6: the refusals.
  if (const char* refusal = AdmissionRefusal(k, b)) {
    RefusePutIn(refusal);
    return;
  }
  if (ContainerFull(*c)) {
    RefusePutIn("これ以上入れられない");
    return;
  }
  // Only curse value 1 on a worn item blocks the put-in; a cursed item that isn't worn may go in.
  if (!fromUnderfoot && WornInARole(s) && item.curse == 1) {
    RefusePutIn("呪われていて外せない！");
    return;
  }
  // 7. The item goes into the container's next record.
  gItemState.selItemStar = item.star;
  gMenuState.inventoryWindowOpen = 0;
  if (fromUnderfoot) ClearFloorItem(FloorItemAt(gHeroState.heroX, gHeroState.heroY));
  // Fill and free move together, so their sum stays the same: fill 2 and free 3 become 3 and 2,
  // and the item goes into record 3.
  c->containerFill += 1;
  c->containerFree -= 1;
  if (c->unpaid != 0 && k >= kFirstDangerousKind) AddToShopBill(100);
  gItemState.openContainer = c->containerIndex;
  const int r = c->containerFill;
  ItemRecord& record = gItemState.containers[gItemState.openContainer][r];
  record = item;
  // The item has left the floor and is no container, so the position and container fields are
  // cleared instead of carried along.
  record.x = record.y = 0;
  record.containerFree = record.containerFill = 0;
  record.room = record.seen = 0;
  gItemState.containerRecord = r;
  // 8.
  ApplyContainerSpecialRule(k);
  // 9, 10. Taken off and out of the bag; the container may move up a slot.
  if (!fromUnderfoot) {
    const bool tookOff = TakeSlotOutOfItsRoles(s);
    // Kind 805 has just asked for the item's own track in its special rule, and restoring the area
    // track here would override it.
    if (tookOff && k != 805) {
      gItemState.selItemKind = b;
      RestoreAreaTrack();
    }
  }
  gItemState.selItemKind = b;
  int newCSlot = cSlot;
  if (!fromUnderfoot) {
    gItemState.selItemSource = 0;
    gItemState.selItemSlot = s;
    RemoveSelectedItem();
    // Removing a lower slot moves the container down: item in slot 3, container in slot 5,
    // container now in slot 4. The insert effect, the mirror and the reopened menu all rely on the
    // corrected slot.
    if (s < cSlot) newCSlot = cSlot - 1;
  }
  gItemState.openContainerBagSlot = newCSlot;
  PlaySoundEffect(130);
  gItemState.putInSelect = 0;
  // 11. The message.
  char name[kItemNameBytes];
  BuildItemShortName(name, b, item.star);
  const std::string second = PutInSecondLine(k);
  PostMessageReplace(1, FormatItemText("%sを", name).c_str(), second.empty() ? nullptr : second.c_str());
  PresentFrames(3);
  // 12, 13.
  const ItemRecord* block = OpenBlock();
  const int rec = gItemState.containerRecord;
  // Needs kind 631 put in directly after a kind from 600 to 605. The rec >= 2 test makes the look
  // at the previous record valid.
  if (k == 805 && b == 631 && rec >= 2 && IsContentRecord(rec) && block != nullptr && block[rec - 1].kind >= 600 &&
      block[rec - 1].kind <= 605) {
    PlayContainerJingle(rec);
  }
  // Runs after the put-in message because some effects post messages of their own.
  ApplyContainerInsertEffect(k);
  // 14.
  gItemState.reopenItemMenu = 1;
  gItemState.reopenItemSlot = newCSlot;
  // Comes after both effect calls, since they can change the counts as well as the put-in itself.
  if (newCSlot == 0) MirrorUnderfootContainer();
  UseTurn();
  ClearUnderfootFlags();
}

// Rules that must act while the item is still in its bag slot: the container hasn't shifted yet,
// so openContainerBagSlot is still right.
void ApplyContainerSpecialRule(int kind) {
  const std::optional<PutInTarget> target = FindPutInTarget();
  if (!target) return;
  ItemRecord* c = target->container;
  ItemRecord* block = target->block;
  const int r = gItemState.containerRecord;
  ItemRecord& record = block[r];
  switch (kind) {
    case 805: {
      const int k = record.kind;
      gSoundState.requestedTrack = k;
      gSoundState.quietTrackChange = 0;
      // The item's kind number doubles as the track number, and only kinds 100 to 499 and 565 are
      // played.
      if ((k >= 100 && k <= 499) || k == 565) PlayRequestedTrack();
      break;
    }
    case 806:
      if (record.unpaid != 0) AddToShopBill(ShopPrice(record, false));
      // The item is destroyed and its place is not given back: fill 0 and free 5 end as 0 and 4.
      // ReleaseContainerContents spawns free minus fill creatures for this kind, so each item fed
      // to it means one fewer.
      c->containerFill -= 1;
      record = ItemRecord{};
      break;
    case 815:
      // A copy needs a free place and a record inside the block.
      if (c->containerFree > 0 && IsContentRecord(r + 1)) {
        c->containerFill += 1;
        c->containerFree -= 1;
        block[r + 1] = record;
      }
      break;
    case 807:
      // Both the new item and the one just before it must be equip DISCs. Otherwise they simply
      // lie side by side.
      if (IsEquipDiscKind(record.kind) && !KeepsApart(record.kind) && r >= 2 && IsEquipDiscKind(block[r - 1].kind))
        MergeIntoBone(*c, block, r);
      break;
    default: break;
  }
}

// Finds the target again from gItemState, so openContainerBagSlot must already hold the slot after
// the bag removal.
void ApplyContainerInsertEffect(int kind) {
  const std::optional<PutInTarget> target = FindPutInTarget();
  if (!target) return;
  ItemRecord* c = target->container;
  ItemRecord& record = target->block[gItemState.containerRecord];
  switch (kind) {
    case 808:
      record.identified = 1;
      // The index check keeps a kind out of range from writing outside kindKnown.
      if (IsItemKindIndex(record.kind)) gItemState.kindKnown[record.kind] = 1;
      break;
    case 809:
      // Lifts curse value 1 only; a curse of 2 stays.
      if (record.curse == 1) record.curse = 0;
      if (record.special == 1 || record.special == 2) record.special = 0;
      if (record.kind == 570 && gHeroState.area != 5) {
        // Billed at a flat 500 before the record is wiped, as the unpaid mark goes with it.
        if (record.unpaid != 0) AddToShopBill(500);
        record = ItemRecord{};
        record.kind = 415;
        record.count = 5;
        gItemState.kindKnown[415] = 1;
      }
      break;
    case 816: ChangeIntoNewItem(record); break;
    case 810:
      if (record.kind == kGoldKind) TurnGoldIntoBoon(*c, record);
      break;
    default: break;
  }
}

void PlayContainerJingle(int) {
  // Lets the put-in message be read before the song's lines follow it.
  WaitForConfirmKey();
  PlaySoundEffect(173);
  for (const SongPair& pair : kPizzaSong) {
    PostMessageAppend(1, pair.line0, pair.line1);
    WaitForConfirmKey();
    PlaySoundEffect(173);
  }
  gHubState.eventFlags[49] = 1;
}

void TakeItemOutOfContainer() {
  ItemRecord* c = OpenContainerItem();
  ItemRecord* block = OpenBlock();
  // Checked before the record is looked at, so a full bag gets its refusal whatever was selected,
  // and no turn passes.
  if (CarriedItemCount() >= kBagCapacity) {
    gMenuState.inventoryWindowOpen = 0;
    gItemState.itemCommandStage = 0;
    gItemState.putInSelect = 0;
    PostMessageReplace(1, "持ち物がいっぱいで出せない");
    PresentFrames(3);
    gItemState.selFromFloor = 0;
    gItemState.selItemSource = 0;
    return;
  }
  const int r = gItemState.selItemSlot;
  if (c == nullptr || block == nullptr || !IsContentRecord(r) || r > c->containerFill || block[r].kind == 0) return;
  gItemState.containerRecord = c->containerFill;
  // Copied before the removal, because the name for the message is still needed afterwards.
  const ItemRecord taken = block[r];
  // The item is added at the end of the bag, so no other slot moves and openContainerBagSlot stays
  // right for reopening the menu.
  const int slot = CarriedItemCount() + 1;
  gItemState.inventory[slot] = ItemRecord{};
  CopyItemExceptFloorFields(gItemState.inventory[slot], taken);
  gItemState.inventoryCount = slot;
  // Tells RemoveSelectedItem to take selItemSlot as a record of the open block; without it the bag
  // slot of the same number would be removed. It is reset straight after.
  gItemState.selItemSource = 1;
  RemoveSelectedItem();
  gItemState.selItemSource = 0;
  char name[kItemNameBytes];
  BuildItemShortName(name, taken.kind, taken.star);
  PostMessageReplace(1, FormatItemText("%sを出した", name).c_str());
  PresentFrames(3);
  gItemState.reopenItemMenu = 1;
  gItemState.reopenItemSlot = gItemState.openContainerBagSlot;
  UseTurn();
}

void PutDownContainedItem() {
  const ItemRecord* block = OpenBlock();
  const int r = gItemState.selItemSlot;
  // An empty or invalid record ends the call before anything is loaded or placed.
  if (block == nullptr || !IsContentRecord(r) || block[r].kind == 0) return;
  LoadSelectedItemMirror(block[r]);
  PlaceItemOnFloor();
}

void ShowBagFullMessage() {
  gItemState.itemCommandStage = 0;
  gMenuState.inventoryWindowOpen = 0;
  ClearUnderfootFlags();
  PostMessageReplace(1, "荷物がいっぱいで持ちきれない");
  PresentFrames(3);
}

void ShowAuraFigure(int variant) {
  constexpr int kFigureFrames = 20;
  gEffectState.auraFxKind = variant;
  // The step counter is driven through its 20 frames while auraFxKind is set. Clearing the kind
  // afterwards ends the figure.
  PlayOverlaySteps(gEffectState.auraFxStep, kFigureFrames);
  gEffectState.auraFxKind = 0;
}

int ResearchContainerWithBook() {
  const int s = gItemState.selItemSlot;
  if (s < 1 || s > CarriedItemCount() || !IsContainerKind(gItemState.inventory[s].kind)) return 1;
  const int k = gItemState.inventory[s].kind;
  // An unknown container is refused outside area 0. The book is kept and the list goes on.
  if (!KindKnown(k) && gHeroState.area != 0) {
    PostMessageReplace(1, "何かわからないので研究できない", "");
    PresentFrames(4);
    WaitForConfirmKey();
    gMenuState.inventoryWindowOpen = 1;
    return 1;
  }
  const std::string_view book = ItemCatalogueName(gItemState.researchBookKind);
  const std::string_view name = ItemCatalogueName(k);
  PostMessageReplace(1, FormatItemText("%.*sを読んだ。", static_cast<int>(book.size()), book.data()).c_str(), "");
  WaitForConfirmKey();
  // A string of its own, built before ConsumeSelectedItem can shift the bag.
  const std::string nameLine = FormatItemText("%.*sの", static_cast<int>(name.size()), name.data());
  // The mode must equal the kind's story part. The >= 1 test stops mode 0 from matching a kind
  // whose story part is 0.
  if (gItemState.itemMenuMode >= 1 && ItemKindAt(k).storyPart == gItemState.itemMenuMode) {
    ItemRecord& container = gItemState.inventory[s];
    // Fill counts along with free: 4 filled and 5 free make 9, so one more place is allowed; at 10
    // the research fails.
    if (container.containerFill + container.containerFree < kMaxStoredPlaces) {
      gRenderState.poseItemKind = k;
      gRenderState.holdUpPose = 2;
      PlaySoundEffect(128);
      ShowAuraFigure(2);
      // Must come before ConsumeSelectedItem, which may shift the bag and leave this reference on
      // another item.
      container.containerFree += 1;
      PlaySoundEffect(112);
      PostMessageAppend(1, nameLine.c_str(), "容量が増えた！");
      ConsumeSelectedItem();
      PresentFrames(10);
    } else {
      PostMessageAppend(1, nameLine.c_str(), "容量は限界のようだ");
      PresentFrames(10);
      // The book is used up and the turn passes here too, as with a book of the wrong story part.
      ConsumeSelectedItem();
    }
  } else {
    PostMessageAppend(1, FormatItemText("%.*sの研究は", static_cast<int>(name.size()), name.data()).c_str(),
                      "この単行本ではできなかった…");
    PresentFrames(10);
    ConsumeSelectedItem();
  }
  gRenderState.holdUpPose = 0;
  // Cleared only now, because the story part test above still needed it.
  gItemState.itemMenuMode = 0;
  UseTurn();
  return 0;
}
