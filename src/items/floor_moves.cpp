// Picking up, showing, putting down, exchanging and throwing items.
#include "items/floor_moves.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "effects/small_overlays.h"  // up: sets the swing and flight overlays
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/fight_lines.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"  // up: the storage takes what is put there
#include "items/bag.h"
#include "items/container_breaks.h"
#include "items/item_commands.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "items/thrown_hits.h"
#include "kit/kit.h"
#include "menus/menus_state.h"  // up: reads and closes the open windows
#include "monsters/monsters_state.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change
#include "render/hero_sprite.h"  // up: sets the hero's poses
#include "render/render_state.h"  // up: sets what the picture shows
#include "run/run_state.h"

int32_t gExchangeFloorItem = 0;
uint8_t gPickUpMerged = 0;
uint8_t gThrowHitWall = 0;
uint8_t gThrowHit = 0;
uint8_t gThrowThroughWalls = 0;
uint8_t gThrownItemSurvives = 0;
int32_t gThrownGoldAmount = 0;
int32_t gThrownGoldDamage = 0;
void (*gItemMoveTrace)(const char* step) = nullptr;

void TraceItemMove(const char* step) {
  if (gItemMoveTrace != nullptr) gItemMoveTrace(step);
}

namespace {

constexpr int kMaxStackCount = 99;
// The flight of an ordinary throw stays in columns 0..56 and rows 0..37; a
// throw through walls leaves the map outside columns 1..55 and rows 1..37.
constexpr int kFlightMaxX = 56;
constexpr int kFlightMaxY = 37;
constexpr int kMapMinX = 1;
constexpr int kMapMaxX = 55;
constexpr int kMapMinY = 1;
constexpr int kMapMaxY = 37;
// Throws and their ranges.
constexpr int kThrowRange = 10;
constexpr int kShortThrowRange = 3;    // while DISC 373's effect is active
constexpr int kPiercingThrowRange = 60;  // DISC 122's effect: through walls
constexpr int kMissRoll = 8;           // a throw at a monster misses on GetRand(8) == 0
// Monsters a throw treats apart.
constexpr int kPassedKind = 50;  // flown past
constexpr int kLastEarlyHatchFloor = 18;

// A report of the hero's action in the replace style.
void Report(const std::string& line0, const std::string& line1 = std::string()) {
  PostMessageReplace(1, line0.c_str(), line1.empty() ? nullptr : line1.c_str());
}

int32_t ClampToInt32(long long v) {
  if (v > 0x7FFFFFFFLL) return 0x7FFFFFFF;
  if (v < -0x7FFFFFFFLL) return -0x7FFFFFFF;
  return static_cast<int32_t>(v);
}

int32_t BasePrice(int kind) { return ItemKindAt(kind).price; }

void CloseItemWindows() {
  gInventoryWindowOpen = 0;
  gPutInSelect = 0;
  gSelItemSource = 0;
}

// The selected bag slot is worn in the attack, defence or ability role while
// its item is cursed: it may not be put down or thrown.
bool WornCursedItemRefuses() {
  if (gSelItemCurse != 1 || gSelFromFloor == 1 || gSelItemSource != 0) return false;
  const uint32_t worn = static_cast<uint32_t>(gEquippedAttackSlotMask | gEquippedDefenceSlotMask |
                                              gEquippedAbilitySlotMask);
  return (worn & BagSlotBit(gSelItemSlot)) != 0;
}

// Loads the selected item into the mirror; a worn cursed item is refused
// (the windows close and the turn passes). False when nothing goes on.
bool LoadSelectedItemUnlessCursed() {
  const ItemRecord* item = SelectedItemRecord();
  if (item == nullptr) return false;
  LoadSelectedItemMirror(*item);
  if (!WornCursedItemRefuses()) return true;
  CloseItemWindows();
  Report("呪われていて外せない！");
  PresentFrames(10);
  UseTurn();
  return false;
}

// The selected item leaves the bag (taken off first) or the open container.
void TakeOffAndRemove() {
  if (gSelItemSource == 0) UnequipSelectedItem();
  RemoveSelectedItem();
}

// The mirrored item as a record (the floor-only fields zero).
ItemRecord MirroredItem() {
  ItemRecord item{};
  WriteSelectedItemMirror(item);
  return item;
}

// Floor record `index` receives the mirrored item on (x, y).
void LayMirroredItem(int index, int x, int y) {
  WriteSelectedItemMirror(gFloorItems[index]);
  LayFloorItemOnCell(index, x, y);
}

void AddDiscardedValue(int kind) {
  gDiscardedValue = ClampToInt32(static_cast<long long>(gDiscardedValue) + BasePrice(kind));
}

// An unpaid item the hero made away with goes on the bill.
void BillIfUnpaid() {
  if (gSelItemUnpaid == 0) return;
  AddToShopBill(ShopPrice(MirroredItem()));
  gShopBillChanged = 1;
}

// The discard hole takes the mirrored item: it feeds the storage creature,
// which grows while its nutrients pass the levels' totals. Takes no turn.
void DiscardIntoHole() {
  const int kind = gSelItemKind2;
  gSelItemKind = kind;
  const std::string_view name = ItemCatalogueName(kind);
  // Appended, so that growth lines appended after it come under it.
  PostMessageAppend(1, FormatItemText("%.*sを捨てた", static_cast<int>(name.size()), name.data()).c_str());
  TakeOffAndRemove();
  PlaySoundEffect(148);
  for (int step = 1; step <= 15; step += 2) {
    gStorageFeedStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  gStorageFeedStep = 0;

  long long nutrients = static_cast<long long>(gStorageNutrients) + BasePrice(kind);
  if (nutrients > kMaxStorageNutrients) nutrients = kMaxStorageNutrients;
  gStorageNutrients = static_cast<int32_t>(nutrients);
  const int before = gStorageLevel;
  int level = before;
  while (level < 4 && gStorageNutrients >= kStorageLevelNutrients[level]) ++level;
  if (level != before) {
    gStorageLevel = static_cast<uint8_t>(level);
    RebuildHubTerrain();
    PostMessageAppend(1, "亀はアイテムを養分として", level == 4 ? "最大まで成長したようだ。" : "成長したようだ。");
    PresentFrames(5);
  }
  gSelItemSource = 0;
}

// Puts every throw global back at rest (the flash is the renderer's).
void EndThrow() {
  gThrowHit = 0;
  gThrowHitWall = 0;
  gThrowThroughWalls = 0;
  gThrownItemSurvives = 0;
  gThrownItemOn = 0;
  gFlightLanding = 0;
  gFlightHalfStep = 0;
  gThrowPose = 0;
  gThrownGoldAmount = 0;
  gThrownGoldDamage = 0;
}

void HitMonsterInFlight() {
  TraceItemMove("ResolveThrownItemHit");
  ResolveThrownItemHit();
}

// The thrown item lands round the flight's last cell, or is destroyed when no
// cell (or no floor record) takes it.
void LandThrownItem() {
  gThrowHit = 0;
  gThrownItemSurvives = 0;
  const int kind = gSelItemKind2;
  FindLandingCellFrom(gFlightX, gFlightY);
  const int index = gDropCellFound == 1 ? AllocFloorItemSlot() : 0;
  gSelItemKind = kind;
  if (index != 0) {
    LayMirroredItem(index, gDropCellX, gDropCellY);
    FormatFloorItemName(index);
    Report(FormatItemText("%s は落ちた", gFloorItemName));
  } else {
    FormatSelectedItemName();
    Report(FormatItemText("%s は", gSelItemName), "地面に落ちて使い物にならなくなった");
  }
  TakeOffAndRemove();
  AddDiscardedValue(kind);
  PresentFrames(3);
  UseTurn();
}

// The item was used up by its hit on a monster (the hit wrote the report).
void LoseThrownItem() {
  BillIfUnpaid();
  TakeOffAndRemove();
  PresentFrames(3);
  UseTurn();
}

// A throw through walls that nothing stopped ends in the river.
void SinkThrownItem() {
  FormatSelectedItemName();
  Report(FormatItemText("%s は", gSelItemName), "ナイルの川底に沈んだ。");
  BillIfUnpaid();
  TakeOffAndRemove();
  PresentFrames(10);
  UseTurn();
}

// A wall stops the flight on (gFlightX, gFlightY): a bomb blasts there while
// DISC 112 or 394 is worn in the ability role, and the item falls back to
// the cell before, (fromX, fromY).
void StopAtWall(int fromX, int fromY) {
  if (gSelItemSpecial == 2 && (gEquippedAbilityKind == 112 || gEquippedAbilityKind == 394)) {
    HitMonsterInFlight();
    gThrowHit = 1;
  }
  gFlightX = fromX;
  gFlightY = fromY;
  gThrowHitWall = 1;
}

// One step of an ordinary flight onto (gFlightX, gFlightY), the cell before
// it being (fromX, fromY). Returns true when the flight ends here.
bool OrdinaryFlightStep(int fromX, int fromY) {
  if (gTileMap[GridIndex(gFlightX, gFlightY)] == kTileWall) {
    StopAtWall(fromX, fromY);
    return true;
  }
  const int m = LiveMonsterAt(gFlightX, gFlightY);
  if (m == 0 || gMonsters[m].kind == kPassedKind) return false;
  gThrownItemOn = 0;
  const bool sureHit = IsContainerKind(gSelItemKind2) || gHeroAccuracyUp == 1 || gShotPowerUp == 1 ||
                       gResonanceKind == 136 || gArea == 99;
  if (sureHit || GetRand(kMissRoll) != 0) {
    HitMonsterInFlight();
    gThrowHit = 1;
  } else {
    PlaySoundEffect(141);
  }
  return true;
}

// One step of a flight through walls. Returns true when the flight ends: a
// monster that stops it (the throw then ends as an ordinary hit), or the
// edge of the map.
bool PiercingFlightStep() {
  const int m = LiveMonsterAt(gFlightX, gFlightY);
  if (m != 0 && gMonsters[m].kind != kPassedKind) {
    const MonsterRecord& monster = gMonsters[m];
    const bool stops = ((monster.kind == 181 || monster.kind == 118) && monster.order == 0) || monster.kind == 192;
    HitMonsterInFlight();
    if (stops) {
      gThrowThroughWalls = 0;
      gThrowHit = 1;
      return true;
    }
  }
  if (gFlightX < kMapMinX || gFlightX > kMapMaxX || gFlightY < kMapMinY || gFlightY > kMapMaxY) {
    gThrowHit = 1;
    return true;
  }
  return false;
}

}  // namespace

int64_t ItemValue(const ItemRecord& item, bool halfBase, bool withFreePlaces) {
  const int64_t base = BasePrice(item.kind);
  int64_t value = (halfBase ? base / 2 : base) + (static_cast<int64_t>(item.count) + item.plus) * 50;
  if (withFreePlaces && item.kind != 800) value += static_cast<int64_t>(item.containerFree) * 100;
  if (item.abilityCount > 1) value += static_cast<int64_t>(item.abilityCount) * 500;
  return value;
}

int32_t ShopPrice(const ItemRecord& item, bool withFreePlaces) {
  long long price = ItemValue(item, false, withFreePlaces);
  if (IsContainerKind(item.kind)) {
    const ItemRecord* contents = ContainerContents(item);
    if (contents != nullptr) {
      for (int r = 1; r <= 10; ++r)
        if (contents[r].kind != 0 && contents[r].unpaid != 0) price += ItemValue(contents[r], false, false);
    }
  }
  return price < 0 ? 0 : ClampToInt32(price);
}

void UseTurn() {
  gHeroStayed = 1;
  gTurnTaken = 1;
}

void AddToShopBill(long long amount) { gShopBill = ClampToInt32(static_cast<long long>(gShopBill) + amount); }

void PickUpItemUnderfoot() {
  const int r = FloorItemAt(gHeroX, gHeroY);
  if (r == 0) return;
  ItemRecord& item = gFloorItems[r];
  const int kind = item.kind;
  gUnderfootItem = r;
  gSelItemKind = kind;

  if (kind == kGoldKind) {
    PlaySoundEffect(207);
    Report(FormatItemText("%d Gを拾った", item.star));
    long long gold = static_cast<long long>(gGold) + item.star;
    if (gold > kMaxGold) gold = kMaxGold;
    gGold = ClampToInt32(gold);
    ClearFloorItem(r);
    return;
  }
  if (IsCountedKind(kind) && MergePickedUpStack(r)) return;

  FormatFloorItemName(r);
  if (gInventoryCount >= kBagCapacity) {
    Report(FormatItemText("%sに乗った", gFloorItemName), "持ち物が多くて拾えない");
    PresentFrames(5);
    return;
  }
  Report(FormatItemText("%sを拾った", gFloorItemName));
  if (kind >= 888 && kind <= 1004) gCollected[kind - 888] = 1;
  // Picking up identifies a DISC's kind, except in dungeons 3 to 7.
  if (IsEquipDiscKind(kind) && (gArea < 3 || gArea > 7)) gKindKnown[kind] = 1;

  const int slot = gInventoryCount < 0 ? 1 : gInventoryCount + 1;
  gInventory[slot] = ItemRecord{};
  CopyItemExceptFloorFields(gInventory[slot], item);
  gInventoryCount = slot;
  ClearFloorItem(r);
  PlaySoundEffect(108);
  if (gHeroAttackedThisTurn == 1) PresentFrames(15);
}

bool MergePickedUpStack(int index) {
  gPickUpMerged = 0;
  if (index < 1 || index >= kMaxFloorItems) return false;
  ItemRecord& item = gFloorItems[index];
  if (item.kind == 0 || item.unpaid != 0) return false;
  const int count = gInventoryCount < kBagCapacity ? gInventoryCount : kBagCapacity;
  for (int s = 1; s <= count; ++s) {
    ItemRecord& stack = gInventory[s];
    if (stack.kind != item.kind || stack.unpaid != 0) continue;
    long long total = static_cast<long long>(stack.count) + item.count;
    if (total >= kMaxStackCount) total = kMaxStackCount;
    stack.count = static_cast<int32_t>(total);
    const std::string_view name = ItemCatalogueName(item.kind);
    Report(FormatItemText("%.*s(%d)を拾った", static_cast<int>(name.size()), name.data(), item.count), "回数をまとめた");
    ClearFloorItem(index);
    PlaySoundEffect(108);
    gPickUpMerged = 1;
    return true;
  }
  return false;
}

void ShowItemUnderfoot() {
  gHeroDashing = 0;
  const int r = FloorItemAt(gHeroX, gHeroY);
  if (r == 0) return;
  const ItemRecord& item = gFloorItems[r];
  gUnderfootItem = r;
  gSelItemKind = item.kind;
  FormatFloorItemName(r);
  if (item.unpaid == 0) {
    std::string second;
    if (item.kind == 800 && gKindKnown[800] != 0) {
      const std::string_view title = ContainerTitleOfBlock(item.containerIndex);
      if (!title.empty()) second = FormatItemText("【%.*s】", static_cast<int>(title.size()), title.data());
    }
    Report(FormatItemText("%sに乗った", gFloorItemName), second);
  } else {
    Report(gFloorItemName, FormatItemText("値段 %d G", ShopPrice(item)));
  }
  PresentFrames(5);
}

void TriggerDisguisedItem(int index) {
  if (index < 1 || index >= kMaxFloorItems) return;
  ItemRecord& item = gFloorItems[index];
  if (item.kind == 0 || item.special != 1 || !InGrid(item.x, item.y)) return;
  gHeroStayed = 1;
  const bool late = gFloor > kLastEarlyHatchFloor;
  const int32_t caller = gCurrentMonster;
  const int before = gMonsterCount;
  gSpawnReqHatch = late ? 2 : 1;
  SpawnMonster(SPAWN_MODE_AT_CELL, item.x, item.y);
  gSpawnReqHatch = 0;
  // No monster could be made (the table is full): the item stays as it was.
  if (gMonsterCount <= before || LiveMonsterAt(item.x, item.y) != gCurrentMonster) {
    gCurrentMonster = caller;
    return;
  }
  MonsterRecord& monster = gMonsters[gCurrentMonster];
  ClearFloorItem(index);
  item = ItemRecord{};
  monster.attacking = 1;
  PlaySoundEffect(156);
  if (late) {
    for (int phase = 1; phase <= 8; ++phase) {
      gMonsterAnimFrame = phase;
      PresentFrame();
    }
  } else {
    // The first frame shows the phase as it stood.
    static constexpr int kEarlyPhases[6] = {-1, 2, 1, 2, 2, 1};
    for (int phase : kEarlyPhases) {
      if (phase >= 0) gMonsterAnimFrame = phase;
      PresentFrame();
    }
  }
  monster.attacking = 0;
  gCurrentMonster = caller;
}

void PutDownSelectedItem() {
  if (LoadSelectedItemUnlessCursed()) PlaceItemOnFloor();
}

void PlaceItemOnFloor() {
  if (!InGrid(gHeroX, gHeroY)) return;
  if (gRoomMarks[GridIndex(gHeroX, gHeroY)] >= 2) {
    CloseItemWindows();
    Report("ここには置くことができない。");
    PresentFrames(3);
    return;
  }
  FindLandingCellFrom(gHeroX, gHeroY);
  if (gArea == 0 && gHeroX == kDiscardHoleX && gHeroY == kDiscardHoleY) {
    DiscardIntoHole();
    return;
  }
  const int index = gDropCellFound == 1 ? AllocFloorItemSlot() : 0;
  if (index == 0) {
    CloseItemWindows();
    Report("アイテムを置くところが無いぞ");
    PresentFrames(3);
    return;
  }
  const int kind = gSelItemKind2;
  LayMirroredItem(index, gDropCellX, gDropCellY);
  gSelItemKind = kind;
  PlaySoundEffect(133);
  char name[kItemNameBytes];
  BuildItemShortName(name, kind, gSelItemStar2);
  TakeOffAndRemove();
  AddDiscardedValue(kind);
  Report(FormatItemText("%s を置いた", name));
  UseTurn();
}

void ThrowSelectedItem() {
  if (!LoadSelectedItemUnlessCursed()) return;
  gHeroActionSprite = gSelItemKind2;
  gThrownGoldAmount = gSelItemStar2;
  gThrownGoldDamage = gSelItemStar2 / 10;
  if (gSelFromFloor == 1) {
    ClearFloorItem(FloorItemAt(gHeroX, gHeroY));
    gSelFromFloor = 0;
  }
  ResolveThrow();
}

void ResolveThrow() {
  if (gSelItemSource == 1) {
    const ItemRecord* item = SelectedItemRecord();
    if (item == nullptr) return;
    LoadSelectedItemMirror(*item);
    gThrownGoldAmount = gSelItemStar2;
    gThrownGoldDamage = gSelItemStar2 / 10;
    gHeroActionSprite = gSelItemKind2;
  }
  const int kind = gSelItemKind2;
  gThrowItemKind = kind;
  for (int pose = 1; pose <= 5; ++pose) {
    gThrowPose = static_cast<uint8_t>(pose);
    PresentFrame();
  }
  gThrowPose = 0;
  PlaySoundEffect(107);

  int range = gAbilityActive[373] == 1 ? kShortThrowRange : kThrowRange;
  gThrowThroughWalls = 0;
  if (gAbilityActive[122] == 1 && gArea != 0) {
    range = kPiercingThrowRange;
    gThrowThroughWalls = 1;
  }
  gThrowFlashFrame = 1;
  gThrownItemOn = 1;
  gFlightX = gHeroX;
  gFlightY = gHeroY;
  gThrowHit = 0;
  gThrowHitWall = 0;
  gThrownItemSurvives = 0;
  const int dx = DirDx(gHeroFacing);
  const int dy = DirDy(gHeroFacing);

  bool stopped = false;
  for (int step = 0; step < range && !stopped; ++step) {
    const int fromX = gFlightX;
    const int fromY = gFlightY;
    gFlightPrevX = fromX;
    gFlightPrevY = fromY;
    const int x = fromX + dx;
    const int y = fromY + dy;
    // Past the flight's area: a throw through walls has left the map; an
    // ordinary one stops as at a wall, without entering the cell.
    if (gThrowThroughWalls == 1 && !InGrid(x, y)) {
      gThrowHit = 1;
      break;
    }
    if (gThrowThroughWalls == 0 && (x < 0 || x > kFlightMaxX || y < 0 || y > kFlightMaxY)) {
      StopAtWall(fromX, fromY);
      break;
    }
    gFlightX = x;
    gFlightY = y;
    gFlightHalfStep = 1;
    PresentFrame();
    gFlightHalfStep = 0;
    PresentFrame();
    gFlightLanding = 1;
    stopped = gThrowThroughWalls == 1 ? PiercingFlightStep() : OrdinaryFlightStep(fromX, fromY);
  }

  if (gThrowThroughWalls == 1) {
    // Range spent or map left: nothing stopped it.
    SinkThrownItem();
    EndThrow();
    return;
  }
  const bool breaks = IsContainerKind(kind) && gThrownItemSurvives == 0 &&
                      (gThrowHit == 1 || (gThrowHitWall == 1 && kind != 800));
  if (breaks) {
    // The container breaks where the flight ended, its contents spilling
    // round that cell. The break takes it out of the bag and uses the turn;
    // nothing lands and the throw is over.
    gDropCellX = gFlightX;
    gDropCellY = gFlightY;
    TraceItemMove("BreakCarriedContainer");
    BreakCarriedContainer();
    EndThrow();
    return;
  }
  gThrowHitWall = 0;
  gThrownItemOn = 0;
  gFlightLanding = 0;
  if (gThrowHit == 1 && gThrownItemSurvives == 0) {
    LoseThrownItem();
  } else {
    LandThrownItem();
  }
  EndThrow();
}

int ExchangeWithItemUnderfoot() {
  gInventoryWindowOpen = 0;
  const int s = gSelItemSlot;
  const uint32_t bit = BagSlotBit(s);
  const bool cursed = ((static_cast<uint32_t>(gEquippedAttackSlotMask) & bit) != 0 && gEquippedAttackCursed == 1) ||
                      ((static_cast<uint32_t>(gEquippedDefenceSlotMask) & bit) != 0 && gEquippedDefenceCursed == 1) ||
                      ((static_cast<uint32_t>(gEquippedAbilitySlotMask) & bit) != 0 && gEquippedAbilityCursed == 1);
  if (cursed) {
    Report("呪われていて外せない！", "");
    PresentFrames(3);
    WaitForConfirmKey();
    gMessageVisible = 0;
    gInventoryWindowOpen = 1;
    return 1;
  }
  const int r = gExchangeFloorItem;
  if (s < 1 || s > gInventoryCount || s > kBagCapacity || r < 1 || r >= kMaxFloorItems) return 0;
  ItemRecord& carried = gInventory[s];
  ItemRecord& floor = gFloorItems[r];
  if (floor.kind == 0 || floor.kind == kGoldKind) return 0;

  const ItemRecord held = carried;
  CopyItemExceptFloorFields(carried, floor);
  CopyItemExceptFloorFields(floor, held);
  char nowCarried[kItemNameBytes];
  char nowOnFloor[kItemNameBytes];
  BuildItemShortName(nowCarried, carried.kind, carried.star);
  BuildItemShortName(nowOnFloor, floor.kind, floor.star);
  gExchangeSelect = 0;
  UnequipSelectedItem();
  BuildMiniMap();
  Report(FormatItemText("足元の%sと", nowCarried), FormatItemText("%sを交換した。", nowOnFloor));
  PresentFrames(3);
  UseTurn();
  return 0;
}
