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
  gItemPlaceSingle = 0;
  gItemPlaceAtCell = 0;
  gItemDropSeen = 0;
  gItemReqKind725 = gItemReqKind712 = gItemReqKind718 = gItemReqKind713 = gItemReqKind900 = 0;
  gItemReqBooks = gItemReqKind717 = gItemReqKind393 = gItemReqKind399 = gItemReqKind720 = 0;
  gItemReqKind816 = gItemReqKind801 = gItemReqKind807 = gItemReqKind644 = gItemReqKind647 = 0;
  gItemReqKind571 = gItemReqKind715 = gItemReqKind716 = gItemReqKind729 = gItemReqKind637 = 0;
  gDropFromBandMonster = 0;
  gItemReqAnyClass = 0;
}

// The floor record that receives a loot item on the landing cell, or 0.
int NewFloorRecordAtDropCell() {
  if (gFloorItemCount > 199) return 0;
  const int index = AllocFloorItemSlot();
  if (index == 0) return 0;
  return index;
}

}  // namespace

ItemRecord* MonsterLootRecord(int slot) {
  if (slot < 1 || kFirstLootRecord + slot >= kMaxFloorItems) return nullptr;
  return &gFloorItems[kFirstLootRecord + slot];
}

void DropMonsterItem(int row, int column) {
  ItemRecord* loot = MonsterLootRecord(gTargetMonster);
  if (loot == nullptr) return;
  const int index = NewFloorRecordAtDropCell();
  if (index == 0) return;
  ItemRecord& item = gFloorItems[index];
  item = *loot;
  LayFloorItemOnCell(index, gDropCellX, gDropCellY);
  // The item left the monster's hands.
  std::memset(loot, 0, sizeof *loot);
  gMonsters[gTargetMonster].holdsLoot = 0;
}

void DropMonsterSpecialItem(int row, int column) {
  ItemRecord* loot = MonsterLootRecord(gTargetMonster);
  if (loot == nullptr) return;
  const int index = NewFloorRecordAtDropCell();
  if (index == 0) return;
  ItemRecord& item = gFloorItems[index];
  std::memset(&item, 0, sizeof item);
  item.kind = gMonsters[gTargetMonster].kind == 144 ? 730 : 731;
  item.star = loot->star < 0 ? 0 : loot->star;
  LayFloorItemOnCell(index, gDropCellX, gDropCellY);
  std::memset(loot, 0, sizeof *loot);
  gMonsters[gTargetMonster].holdsLoot = 0;
}

void RollMonsterDrop(int row, int column, int slot) {
  if (slot < 1 || slot >= kMaxMonsters) return;
  gDropOriginSet = 1;
  FindLandingCell();
  gDropOriginSet = 0;
  if (gDropCellFound != 1) return;
  const MonsterRecord& m = gMonsters[slot];
  const int kind = m.kind;

  // What it carried. A monster in a slot without a loot record carries
  // nothing (its thefts are refused).
  if (m.holdsLoot >= 1 && MonsterLootRecord(slot) != nullptr) {
    const int32_t before = gTargetMonster;
    gTargetMonster = slot;
    if (kind == 144 || kind == 116) {
      DropMonsterSpecialItem(row, column);
    } else {
      DropMonsterItem(row, column);
    }
    gTargetMonster = before;
    return;
  }

  // The kind's drop chance, 1 in d.
  int d = MonsterKindAt(kind).dropRate;
  if (gAbilityActive[305] == 1) d = d / 2 < 1 ? 1 : d / 2;
  if (gAbilityActive[128] == 1) d = 2 * d / 3 < 1 ? 1 : 2 * d / 3;
  if (d < 1) d = 1;
  if (gArea == 99) d = 99999;
  bool drops = GetRand(d - 1) == 0;
  const int killer = gAttackerKind == 1 && gCurrentMonster >= 1 && gCurrentMonster < kMaxMonsters
                         ? gMonsters[gCurrentMonster].kind
                         : 0;
  const bool eatenByWorm = kind == 37 && (killer == 113 || killer == 114);
  const bool bandDrop = gArea == 5 && MonsterKindAt(kind).exp > 999;
  if ((kind == 120 && gFloorEventState == 99) || (kind == 32 && gFloorEventState == 3) ||
      (kind == 44 && gFloorEventState == 2) || (kind == 65 && gFloorEventState == 1) || eatenByWorm || bandDrop ||
      gOneMoveKill == 1) {
    drops = true;
  }
  if (!drops) return;

  gItemPlaceSingle = 1;
  gItemPlaceAtCell = 1;
  gItemDropSeen = 1;
  if (bandDrop) gDropFromBandMonster = 1;
  // The drop-forcing DISC effect: a DISC of the generator's class draws.
  if (gOneMoveKill == 1) gItemReqAnyClass = 1;
  switch (kind) {
    case 1: gItemReqKind725 = 1; break;
    case 139:
    case 95:
      if (GetRand(5) == 1) gItemReqKind725 = 2;
      break;
    case 163:
    case 117: gItemReqKind712 = 1; break;
    case 31:
    case 44:
    case 20: gItemReqKind718 = 1; break;
    case 18:
      if (GetRand(1) == 0) {
        gItemReqKind713 = 1;
      } else {
        gItemReqKind718 = 1;
      }
      break;
    case 83:
      if (GetRand(1) == 0) {
        gItemReqKind900 = 1;
      } else {
        gItemReqBooks = 1;
      }
      break;
    case 49: gItemReqKind717 = 1; break;
    case 143: gItemReqKind393 = 1; break;
    case 132: gItemReqKind399 = 1; break;
    case 120:
    case 128: gItemReqKind720 = 1; break;
    case 144: gItemReqKind816 = 1; break;
    case 19: gItemReqKind801 = 1; break;
    case 96: gItemReqKind807 = 1; break;
    case 97: gItemReqKind647 = 1; break;
    case 58: gItemReqKind571 = 1; break;
    case 39: gItemReqKind715 = 1; break;
    case 168: gItemReqKind716 = 1; break;
    default: break;
  }
  if (eatenByWorm) gItemReqKind644 = static_cast<uint8_t>(GetRand(2) + 1);
  if ((kind == 32 && gFloorEventState == 3) || (kind == 44 && gFloorEventState == 2) ||
      (kind == 65 && gFloorEventState == 1)) {
    gItemReqKind718 = 1;
  }
  if (kind == 32 && gFloorEventState == 0 && GetRand(1) == 0) gItemReqKind729 = 1;
  if (gAbilityActive[128] == 1 && GetRand(1) == 0) gItemReqKind637 = 1;
  ScatterFloorItems(gDropCellX, gDropCellY);
  ClearDropRequests();
}
