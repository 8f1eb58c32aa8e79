// What a dying monster leaves behind.
#include "items/monster_drops.h"

#include <cstring>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/item_generation.h"
#include "floors/monster_spawn.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "kit/kit.h"

namespace {

// Loot records follow the floor's 200 item records: monster m's is 200 + m,
// so only slots 1..99 have one.
constexpr int kFirstLootRecord = 200;

// Every item request a drop may set, cleared after the drop.
void ClearDropRequests() {
  // RollMonsterDrop only ever raises these fields, so one left standing would still be set at the
  // next drop. A request added there needs its reset here too.
  gFloorState.itemPlaceSingle = 0;
  gFloorState.itemPlaceAtCell = 0;
  gFloorState.itemDropSeen = 0;
  gFloorState.itemReqKind725 = gFloorState.itemReqKind712 = gFloorState.itemReqKind718 = gFloorState.itemReqKind713 = gFloorState.itemReqKind900 = 0;
  gFloorState.itemReqBooks = gFloorState.itemReqKind717 = gFloorState.itemReqKind393 = gFloorState.itemReqKind399 = gFloorState.itemReqKind720 = 0;
  gFloorState.itemReqKind816 = gFloorState.itemReqKind801 = gFloorState.itemReqKind807 = gFloorState.itemReqKind644 = gFloorState.itemReqKind647 = 0;
  gFloorState.itemReqKind571 = gFloorState.itemReqKind715 = gFloorState.itemReqKind716 = gFloorState.itemReqKind729 = gFloorState.itemReqKind637 = 0;
  gFloorState.dropFromBandMonster = 0;
  gFloorState.itemReqAnyClass = 0;
}

// The floor record that receives a loot item on the landing cell, or 0.
int NewFloorRecordAtDropCell() {
  // Index 0 means "no record". Both callers then return before touching the loot, so the monster's
  // record and its holdsLoot stay as they were.
  if (gFloorState.floorItemCount > 199) return 0;
  const int index = AllocFloorItemSlot();
  if (index == 0) return 0;
  return index;
}

}  // namespace

ItemRecord* MonsterLootRecord(int slot) {
  // Slot 1 maps to record 201 and slot 99 to record 299. Slot 0 would give record 200, which
  // belongs to no monster.
  if (slot < 1 || kFirstLootRecord + slot >= kMaxFloorItems) return nullptr;
  return &gFloorState.floorItems[kFirstLootRecord + slot];
}

void DropMonsterItem(int row, int column) {
  // The monster comes from gHeroState.targetMonster, and the cell from the last landing search, so
  // both must be set before the call.
  ItemRecord* loot = MonsterLootRecord(gHeroState.targetMonster);
  if (loot == nullptr) return;
  const int index = NewFloorRecordAtDropCell();
  if (index == 0) return;
  ItemRecord& item = gFloorState.floorItems[index];
  // The whole record is copied before the loot is wiped, so every property of the item survives
  // the move.
  item = *loot;
  LayFloorItemOnCell(index, gItemState.dropCellX, gItemState.dropCellY);
  // The item left the monster's hands.
  std::memset(loot, 0, sizeof *loot);
  // The flag must fall together with the record; otherwise RollMonsterDrop would take the emptied
  // record for carried loot.
  gFloorState.monsters[gHeroState.targetMonster].holdsLoot = 0;
}

void DropMonsterSpecialItem(int row, int column) {
  ItemRecord* loot = MonsterLootRecord(gHeroState.targetMonster);
  if (loot == nullptr) return;
  const int index = NewFloorRecordAtDropCell();
  if (index == 0) return;
  ItemRecord& item = gFloorState.floorItems[index];
  // Unlike DropMonsterItem, this builds a new item: the slot is zeroed, and star is the only value
  // taken from the loot.
  std::memset(&item, 0, sizeof item);
  // RollMonsterDrop sends only kinds 144 and 116 here, so 731 is the item of kind 116.
  item.kind = gFloorState.monsters[gHeroState.targetMonster].kind == 144 ? 730 : 731;
  item.star = loot->star < 0 ? 0 : loot->star;
  LayFloorItemOnCell(index, gItemState.dropCellX, gItemState.dropCellY);
  std::memset(loot, 0, sizeof *loot);
  gFloorState.monsters[gHeroState.targetMonster].holdsLoot = 0;
}

// Carried loot takes precedence and ends the call; only a monster without it gets the chance roll
// and the item requests.
void RollMonsterDrop(int row, int column, int slot) {
  if (slot < 1 || slot >= kMaxMonsters) return;
  // The flag makes FindLandingCell start from the drop origin instead of the hero or a flight. It
  // is lowered at once so that the next search is not affected.
  gItemState.dropOriginSet = 1;
  FindLandingCell();
  gItemState.dropOriginSet = 0;
  // Without a landing cell nothing is dropped, and carried loot stays in its record.
  if (gItemState.dropCellFound != 1) return;
  const MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;

  // What it carried. A monster in a slot without a loot record carries
  // nothing (its thefts are refused).
  if (m.holdsLoot >= 1 && MonsterLootRecord(slot) != nullptr) {
    // The two drop functions read their monster from this global, so it is lent to them and put
    // back afterwards.
    const int32_t before = gHeroState.targetMonster;
    gHeroState.targetMonster = slot;
    if (kind == 144 || kind == 116) {
      DropMonsterSpecialItem(row, column);
    } else {
      DropMonsterItem(row, column);
    }
    gHeroState.targetMonster = before;
    // No roll follows, even if the loot found no free floor record.
    return;
  }

  // The kind's drop chance, 1 in d.
  int d = MonsterKindAt(kind).dropRate;
  // Both effects stack in whole numbers, never below 1: a rate of 30 becomes 15, then 10; a rate
  // of 5 becomes 2, then 1.
  if (gItemState.abilityActive[305] == 1) d = d / 2 < 1 ? 1 : d / 2;
  if (gItemState.abilityActive[128] == 1) d = 2 * d / 3 < 1 ? 1 : 2 * d / 3;
  // A rate of 0 or less from the catalogue also counts as 1, which makes the drop certain.
  if (d < 1) d = 1;
  // This comes after the abilities, so they cannot improve the odds in area 99. The forced cases
  // below still can.
  if (gHeroState.area == 99) d = 99999;
  bool drops = GetRand(d - 1) == 0;
  // The killer's kind counts only when attackerKind is 1 and the current monster is a valid slot;
  // 0 matches neither kind tested next.
  const int killer = gHeroState.attackerKind == 1 && gFloorState.currentMonster >= 1 && gFloorState.currentMonster < kMaxMonsters
                         ? gFloorState.monsters[gFloorState.currentMonster].kind
                         : 0;
  const bool eatenByWorm = kind == 37 && (killer == 113 || killer == 114);
  const bool bandDrop = gHeroState.area == 5 && MonsterKindAt(kind).exp > 999;
  // These cases override a failed roll. The event numbers are paired with particular kinds, so
  // another kind dying during the same event gets only its normal chance.
  if ((kind == 120 && gFloorState.floorEventState == 99) || (kind == 32 && gFloorState.floorEventState == 3) ||
      (kind == 44 && gFloorState.floorEventState == 2) || (kind == 65 && gFloorState.floorEventState == 1) || eatenByWorm || bandDrop ||
      gHeroState.oneMoveKill == 1) {
    drops = true;
  }
  if (!drops) return;

  // From here on there must be no early return: the requests are global and are reset only after
  // ScatterFloorItems.
  gFloorState.itemPlaceSingle = 1;
  gFloorState.itemPlaceAtCell = 1;
  gFloorState.itemDropSeen = 1;
  if (bandDrop) gFloorState.dropFromBandMonster = 1;
  // The drop-forcing DISC effect: a DISC of the generator's class draws.
  if (gHeroState.oneMoveKill == 1) gFloorState.itemReqAnyClass = 1;
  // Kinds not listed set no request here, but the tests after the switch may still add one.
  switch (kind) {
    case 1: gFloorState.itemReqKind725 = 1; break;
    case 139:
    case 95:
      // One chance in six; otherwise the drop goes ahead without this request.
      if (GetRand(5) == 1) gFloorState.itemReqKind725 = 2;
      break;
    case 163:
    case 117: gFloorState.itemReqKind712 = 1; break;
    case 31:
    case 44:
    case 20: gFloorState.itemReqKind718 = 1; break;
    case 18:
      if (GetRand(1) == 0) {
        gFloorState.itemReqKind713 = 1;
      } else {
        gFloorState.itemReqKind718 = 1;
      }
      break;
    case 83:
      if (GetRand(1) == 0) {
        gFloorState.itemReqKind900 = 1;
      } else {
        gFloorState.itemReqBooks = 1;
      }
      break;
    case 49: gFloorState.itemReqKind717 = 1; break;
    case 143: gFloorState.itemReqKind393 = 1; break;
    case 132: gFloorState.itemReqKind399 = 1; break;
    case 120:
    case 128: gFloorState.itemReqKind720 = 1; break;
    case 144: gFloorState.itemReqKind816 = 1; break;
    case 19: gFloorState.itemReqKind801 = 1; break;
    case 96: gFloorState.itemReqKind807 = 1; break;
    case 97: gFloorState.itemReqKind647 = 1; break;
    case 58: gFloorState.itemReqKind571 = 1; break;
    case 39: gFloorState.itemReqKind715 = 1; break;
    case 168: gFloorState.itemReqKind716 = 1; break;
    default: break;
  }
  // The request holds a number from 1 to 3, drawn evenly, rather than a plain flag.
  if (eatenByWorm) gFloorState.itemReqKind644 = static_cast<uint8_t>(GetRand(2) + 1);
  // Kind 44 already has this request from the switch; for kinds 32 and 65 this is the only place
  // that sets it.
  if ((kind == 32 && gFloorState.floorEventState == 3) || (kind == 44 && gFloorState.floorEventState == 2) ||
      (kind == 65 && gFloorState.floorEventState == 1)) {
    gFloorState.itemReqKind718 = 1;
  }
  if (kind == 32 && gFloorState.floorEventState == 0 && GetRand(1) == 0) gFloorState.itemReqKind729 = 1;
  // This is independent of the kind, so two requests can stand together: kind 1 may ask for both
  // 725 and 637.
  if (gItemState.abilityActive[128] == 1 && GetRand(1) == 0) gFloorState.itemReqKind637 = 1;
  ScatterFloorItems(gItemState.dropCellX, gItemState.dropCellY);
  ClearDropRequests();
}
