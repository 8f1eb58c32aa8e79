// Picking up, showing, putting down, exchanging and throwing items.
#include "items/floor_moves.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/fight_lines.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/container_breaks.h"
#include "items/item_commands.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "items/thrown_hits.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "run/run_state.h"

void TraceItemMove(const char* step) {
  if (gItemState.itemMoveTrace != nullptr) gItemState.itemMoveTrace(step);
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
  gMenuState.inventoryWindowOpen = 0;
  gItemState.putInSelect = 0;
  gItemState.selItemSource = 0;
}

// The selected bag slot is worn in the attack, defence or ability role while
// its item is cursed: it may not be put down or thrown.
bool WornCursedItemRefuses() {
  if (gItemState.selItemCurse != 1 || gItemState.selFromFloor == 1 || gItemState.selItemSource != 0) return false;
  const uint32_t worn = static_cast<uint32_t>(gItemState.equippedAttackSlotMask | gItemState.equippedDefenceSlotMask |
                                              gItemState.equippedAbilitySlotMask);
  return (worn & BagSlotBit(gItemState.selItemSlot)) != 0;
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
  if (gItemState.selItemSource == 0) UnequipSelectedItem();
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
  WriteSelectedItemMirror(gFloorState.floorItems[index]);
  LayFloorItemOnCell(index, x, y);
}

void AddDiscardedValue(int kind) {
  gItemState.discardedValue = ClampToInt32(static_cast<long long>(gItemState.discardedValue) + BasePrice(kind));
}

// An unpaid item the hero made away with goes on the bill.
void BillIfUnpaid() {
  if (gItemState.selItemUnpaid == 0) return;
  AddToShopBill(ShopPrice(MirroredItem()));
  gMonsterState.shopBillChanged = 1;
}

// The discard hole takes the mirrored item: it feeds the storage creature,
// which grows while its nutrients pass the levels' totals. Takes no turn.
void DiscardIntoHole() {
  const int kind = gItemState.selItemKind2;
  gItemState.selItemKind = kind;
  const std::string_view name = ItemCatalogueName(kind);
  // Appended, so that growth lines appended after it come under it.
  PostMessageAppend(1, FormatItemText("%.*sを捨てた", static_cast<int>(name.size()), name.data()).c_str());
  TakeOffAndRemove();
  PlaySoundEffect(148);
  for (int step = 1; step <= 15; step += 2) {
    gRenderState.storageFeedStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  gRenderState.storageFeedStep = 0;

  long long nutrients = static_cast<long long>(gHubState.storageNutrients) + BasePrice(kind);
  if (nutrients > kMaxStorageNutrients) nutrients = kMaxStorageNutrients;
  gHubState.storageNutrients = static_cast<int32_t>(nutrients);
  const int before = gHubState.storageLevel;
  int level = before;
  while (level < 4 && gHubState.storageNutrients >= kStorageLevelNutrients[level]) ++level;
  if (level != before) {
    gHubState.storageLevel = static_cast<uint8_t>(level);
    RebuildHubTerrain();
    PostMessageAppend(1, "亀はアイテムを養分として", level == 4 ? "最大まで成長したようだ。" : "成長したようだ。");
    PresentFrames(5);
  }
  gItemState.selItemSource = 0;
}

// Puts every throw global back at rest (the flash is the renderer's).
void EndThrow() {
  gItemState.throwHit = 0;
  gItemState.throwHitWall = 0;
  gItemState.throwThroughWalls = 0;
  gItemState.thrownItemSurvives = 0;
  gEffectState.thrownItemOn = 0;
  gItemState.flightLanding = 0;
  gEffectState.flightHalfStep = 0;
  gRenderState.throwPose = 0;
  gItemState.thrownGoldAmount = 0;
  gItemState.thrownGoldDamage = 0;
}

void HitMonsterInFlight() {
  TraceItemMove("ResolveThrownItemHit");
  ResolveThrownItemHit();
}

// The thrown item lands round the flight's last cell, or is destroyed when no
// cell (or no floor record) takes it.
void LandThrownItem() {
  gItemState.throwHit = 0;
  gItemState.thrownItemSurvives = 0;
  const int kind = gItemState.selItemKind2;
  FindLandingCellFrom(gHeroState.flightX, gHeroState.flightY);
  const int index = gItemState.dropCellFound == 1 ? AllocFloorItemSlot() : 0;
  gItemState.selItemKind = kind;
  if (index != 0) {
    LayMirroredItem(index, gItemState.dropCellX, gItemState.dropCellY);
    FormatFloorItemName(index);
    Report(FormatItemText("%s は落ちた", gItemState.floorItemName));
  } else {
    FormatSelectedItemName();
    Report(FormatItemText("%s は", gItemState.selItemName), "地面に落ちて使い物にならなくなった");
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
  Report(FormatItemText("%s は", gItemState.selItemName), "ナイルの川底に沈んだ。");
  BillIfUnpaid();
  TakeOffAndRemove();
  PresentFrames(10);
  UseTurn();
}

// A wall stops the flight on (gHeroState.flightX, gHeroState.flightY): a bomb blasts there while
// DISC 112 or 394 is worn in the ability role, and the item falls back to
// the cell before, (fromX, fromY).
void StopAtWall(int fromX, int fromY) {
  if (gItemState.selItemSpecial == 2 && (gItemState.equippedAbilityKind == 112 || gItemState.equippedAbilityKind == 394)) {
    HitMonsterInFlight();
    gItemState.throwHit = 1;
  }
  gHeroState.flightX = fromX;
  gHeroState.flightY = fromY;
  gItemState.throwHitWall = 1;
}

// One step of an ordinary flight onto (gHeroState.flightX, gHeroState.flightY), the cell before
// it being (fromX, fromY). Returns true when the flight ends here.
bool OrdinaryFlightStep(int fromX, int fromY) {
  if (gFloorState.tileMap[GridIndex(gHeroState.flightX, gHeroState.flightY)] == kTileWall) {
    StopAtWall(fromX, fromY);
    return true;
  }
  const int m = LiveMonsterAt(gHeroState.flightX, gHeroState.flightY);
  if (m == 0 || gFloorState.monsters[m].kind == kPassedKind) return false;
  gEffectState.thrownItemOn = 0;
  const bool sureHit = IsContainerKind(gItemState.selItemKind2) || gHeroState.heroAccuracyUp == 1 || gHeroState.shotPowerUp == 1 ||
                       gDiscState.resonanceKind == 136 || gHeroState.area == 99;
  if (sureHit || GetRand(kMissRoll) != 0) {
    HitMonsterInFlight();
    gItemState.throwHit = 1;
  } else {
    PlaySoundEffect(141);
  }
  return true;
}

// One step of a flight through walls. Returns true when the flight ends: a
// monster that stops it (the throw then ends as an ordinary hit), or the
// edge of the map.
bool PiercingFlightStep() {
  const int m = LiveMonsterAt(gHeroState.flightX, gHeroState.flightY);
  if (m != 0 && gFloorState.monsters[m].kind != kPassedKind) {
    const MonsterRecord& monster = gFloorState.monsters[m];
    const bool stops = ((monster.kind == 181 || monster.kind == 118) && monster.order == 0) || monster.kind == 192;
    HitMonsterInFlight();
    if (stops) {
      gItemState.throwThroughWalls = 0;
      gItemState.throwHit = 1;
      return true;
    }
  }
  if (gHeroState.flightX < kMapMinX || gHeroState.flightX > kMapMaxX || gHeroState.flightY < kMapMinY || gHeroState.flightY > kMapMaxY) {
    gItemState.throwHit = 1;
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
  gHeroState.heroStayed = 1;
  gRunState.turnTaken = 1;
}

void AddToShopBill(long long amount) { gMonsterState.shopBill = ClampToInt32(static_cast<long long>(gMonsterState.shopBill) + amount); }

void PickUpItemUnderfoot() {
  const int r = FloorItemAt(gHeroState.heroX, gHeroState.heroY);
  if (r == 0) return;
  ItemRecord& item = gFloorState.floorItems[r];
  const int kind = item.kind;
  gItemState.underfootItem = r;
  gItemState.selItemKind = kind;

  if (kind == kGoldKind) {
    PlaySoundEffect(207);
    Report(FormatItemText("%d Gを拾った", item.star));
    long long gold = static_cast<long long>(gItemState.gold) + item.star;
    if (gold > kMaxGold) gold = kMaxGold;
    gItemState.gold = ClampToInt32(gold);
    ClearFloorItem(r);
    return;
  }
  if (IsCountedKind(kind) && MergePickedUpStack(r)) return;

  FormatFloorItemName(r);
  if (gItemState.inventoryCount >= kBagCapacity) {
    Report(FormatItemText("%sに乗った", gItemState.floorItemName), "持ち物が多くて拾えない");
    PresentFrames(5);
    return;
  }
  Report(FormatItemText("%sを拾った", gItemState.floorItemName));
  if (kind >= 888 && kind <= 1004) gMenuState.collected[kind - 888] = 1;
  // Picking up identifies a DISC's kind, except in dungeons 3 to 7.
  if (IsEquipDiscKind(kind) && (gHeroState.area < 3 || gHeroState.area > 7)) gItemState.kindKnown[kind] = 1;

  const int slot = gItemState.inventoryCount < 0 ? 1 : gItemState.inventoryCount + 1;
  gItemState.inventory[slot] = ItemRecord{};
  CopyItemExceptFloorFields(gItemState.inventory[slot], item);
  gItemState.inventoryCount = slot;
  ClearFloorItem(r);
  PlaySoundEffect(108);
  if (gHeroState.heroAttackedThisTurn == 1) PresentFrames(15);
}

bool MergePickedUpStack(int index) {
  gItemState.pickUpMerged = 0;
  if (index < 1 || index >= kMaxFloorItems) return false;
  ItemRecord& item = gFloorState.floorItems[index];
  if (item.kind == 0 || item.unpaid != 0) return false;
  const int count = gItemState.inventoryCount < kBagCapacity ? gItemState.inventoryCount : kBagCapacity;
  for (int s = 1; s <= count; ++s) {
    ItemRecord& stack = gItemState.inventory[s];
    if (stack.kind != item.kind || stack.unpaid != 0) continue;
    long long total = static_cast<long long>(stack.count) + item.count;
    if (total >= kMaxStackCount) total = kMaxStackCount;
    stack.count = static_cast<int32_t>(total);
    const std::string_view name = ItemCatalogueName(item.kind);
    Report(FormatItemText("%.*s(%d)を拾った", static_cast<int>(name.size()), name.data(), item.count), "回数をまとめた");
    ClearFloorItem(index);
    PlaySoundEffect(108);
    gItemState.pickUpMerged = 1;
    return true;
  }
  return false;
}

void ShowItemUnderfoot() {
  gHeroState.heroDashing = 0;
  const int r = FloorItemAt(gHeroState.heroX, gHeroState.heroY);
  if (r == 0) return;
  const ItemRecord& item = gFloorState.floorItems[r];
  gItemState.underfootItem = r;
  gItemState.selItemKind = item.kind;
  FormatFloorItemName(r);
  if (item.unpaid == 0) {
    std::string second;
    if (item.kind == 800 && gItemState.kindKnown[800] != 0) {
      const std::string_view title = ContainerTitleOfBlock(item.containerIndex);
      if (!title.empty()) second = FormatItemText("【%.*s】", static_cast<int>(title.size()), title.data());
    }
    Report(FormatItemText("%sに乗った", gItemState.floorItemName), second);
  } else {
    Report(gItemState.floorItemName, FormatItemText("値段 %d G", ShopPrice(item)));
  }
  PresentFrames(5);
}

void TriggerDisguisedItem(int index) {
  if (index < 1 || index >= kMaxFloorItems) return;
  ItemRecord& item = gFloorState.floorItems[index];
  if (item.kind == 0 || item.special != 1 || !InGrid(item.x, item.y)) return;
  gHeroState.heroStayed = 1;
  const bool late = gHeroState.floor > kLastEarlyHatchFloor;
  const int32_t caller = gFloorState.currentMonster;
  const int before = gFloorState.monsterCount;
  gFloorState.spawnReqHatch = late ? 2 : 1;
  SpawnMonster(SPAWN_MODE_AT_CELL, item.x, item.y);
  gFloorState.spawnReqHatch = 0;
  // No monster could be made (the table is full): the item stays as it was.
  if (gFloorState.monsterCount <= before || LiveMonsterAt(item.x, item.y) != gFloorState.currentMonster) {
    gFloorState.currentMonster = caller;
    return;
  }
  MonsterRecord& monster = gFloorState.monsters[gFloorState.currentMonster];
  ClearFloorItem(index);
  item = ItemRecord{};
  monster.attacking = 1;
  PlaySoundEffect(156);
  if (late) {
    for (int phase = 1; phase <= 8; ++phase) {
      gRenderState.monsterAnimFrame = phase;
      PresentFrame();
    }
  } else {
    // The first frame shows the phase as it stood.
    static constexpr int kEarlyPhases[6] = {-1, 2, 1, 2, 2, 1};
    for (int phase : kEarlyPhases) {
      if (phase >= 0) gRenderState.monsterAnimFrame = phase;
      PresentFrame();
    }
  }
  monster.attacking = 0;
  gFloorState.currentMonster = caller;
}

void PutDownSelectedItem() {
  if (LoadSelectedItemUnlessCursed()) PlaceItemOnFloor();
}

void PlaceItemOnFloor() {
  if (!InGrid(gHeroState.heroX, gHeroState.heroY)) return;
  if (gFloorState.roomMarks[GridIndex(gHeroState.heroX, gHeroState.heroY)] >= 2) {
    CloseItemWindows();
    Report("ここには置くことができない。");
    PresentFrames(3);
    return;
  }
  FindLandingCellFrom(gHeroState.heroX, gHeroState.heroY);
  if (gHeroState.area == 0 && gHeroState.heroX == kDiscardHoleX && gHeroState.heroY == kDiscardHoleY) {
    DiscardIntoHole();
    return;
  }
  const int index = gItemState.dropCellFound == 1 ? AllocFloorItemSlot() : 0;
  if (index == 0) {
    CloseItemWindows();
    Report("アイテムを置くところが無いぞ");
    PresentFrames(3);
    return;
  }
  const int kind = gItemState.selItemKind2;
  LayMirroredItem(index, gItemState.dropCellX, gItemState.dropCellY);
  gItemState.selItemKind = kind;
  PlaySoundEffect(133);
  char name[kItemNameBytes];
  BuildItemShortName(name, kind, gItemState.selItemStar2);
  TakeOffAndRemove();
  AddDiscardedValue(kind);
  Report(FormatItemText("%s を置いた", name));
  UseTurn();
}

void ThrowSelectedItem() {
  if (!LoadSelectedItemUnlessCursed()) return;
  gHeroState.heroActionSprite = gItemState.selItemKind2;
  gItemState.thrownGoldAmount = gItemState.selItemStar2;
  gItemState.thrownGoldDamage = gItemState.selItemStar2 / 10;
  if (gItemState.selFromFloor == 1) {
    ClearFloorItem(FloorItemAt(gHeroState.heroX, gHeroState.heroY));
    gItemState.selFromFloor = 0;
  }
  ResolveThrow();
}

void ResolveThrow() {
  if (gItemState.selItemSource == 1) {
    const ItemRecord* item = SelectedItemRecord();
    if (item == nullptr) return;
    LoadSelectedItemMirror(*item);
    gItemState.thrownGoldAmount = gItemState.selItemStar2;
    gItemState.thrownGoldDamage = gItemState.selItemStar2 / 10;
    gHeroState.heroActionSprite = gItemState.selItemKind2;
  }
  const int kind = gItemState.selItemKind2;
  gRenderState.throwItemKind = kind;
  for (int pose = 1; pose <= 5; ++pose) {
    gRenderState.throwPose = static_cast<uint8_t>(pose);
    PresentFrame();
  }
  gRenderState.throwPose = 0;
  PlaySoundEffect(107);

  int range = gItemState.abilityActive[373] == 1 ? kShortThrowRange : kThrowRange;
  gItemState.throwThroughWalls = 0;
  if (gItemState.abilityActive[122] == 1 && gHeroState.area != 0) {
    range = kPiercingThrowRange;
    gItemState.throwThroughWalls = 1;
  }
  gEffectState.throwFlashFrame = 1;
  gEffectState.thrownItemOn = 1;
  gHeroState.flightX = gHeroState.heroX;
  gHeroState.flightY = gHeroState.heroY;
  gItemState.throwHit = 0;
  gItemState.throwHitWall = 0;
  gItemState.thrownItemSurvives = 0;
  const int dx = DirDx(gHeroState.heroFacing);
  const int dy = DirDy(gHeroState.heroFacing);

  bool stopped = false;
  for (int step = 0; step < range && !stopped; ++step) {
    const int fromX = gHeroState.flightX;
    const int fromY = gHeroState.flightY;
    gHeroState.flightPrevX = fromX;
    gHeroState.flightPrevY = fromY;
    const int x = fromX + dx;
    const int y = fromY + dy;
    // Past the flight's area: a throw through walls has left the map; an
    // ordinary one stops as at a wall, without entering the cell.
    if (gItemState.throwThroughWalls == 1 && !InGrid(x, y)) {
      gItemState.throwHit = 1;
      break;
    }
    if (gItemState.throwThroughWalls == 0 && (x < 0 || x > kFlightMaxX || y < 0 || y > kFlightMaxY)) {
      StopAtWall(fromX, fromY);
      break;
    }
    gHeroState.flightX = x;
    gHeroState.flightY = y;
    gEffectState.flightHalfStep = 1;
    PresentFrame();
    gEffectState.flightHalfStep = 0;
    PresentFrame();
    gItemState.flightLanding = 1;
    stopped = gItemState.throwThroughWalls == 1 ? PiercingFlightStep() : OrdinaryFlightStep(fromX, fromY);
  }

  if (gItemState.throwThroughWalls == 1) {
    // Range spent or map left: nothing stopped it.
    SinkThrownItem();
    EndThrow();
    return;
  }
  const bool breaks = IsContainerKind(kind) && gItemState.thrownItemSurvives == 0 &&
                      (gItemState.throwHit == 1 || (gItemState.throwHitWall == 1 && kind != 800));
  if (breaks) {
    // The container breaks where the flight ended, its contents spilling
    // round that cell. The break takes it out of the bag and uses the turn;
    // nothing lands and the throw is over.
    gItemState.dropCellX = gHeroState.flightX;
    gItemState.dropCellY = gHeroState.flightY;
    TraceItemMove("BreakCarriedContainer");
    BreakCarriedContainer();
    EndThrow();
    return;
  }
  gItemState.throwHitWall = 0;
  gEffectState.thrownItemOn = 0;
  gItemState.flightLanding = 0;
  if (gItemState.throwHit == 1 && gItemState.thrownItemSurvives == 0) {
    LoseThrownItem();
  } else {
    LandThrownItem();
  }
  EndThrow();
}

int ExchangeWithItemUnderfoot() {
  gMenuState.inventoryWindowOpen = 0;
  const int s = gItemState.selItemSlot;
  const uint32_t bit = BagSlotBit(s);
  const bool cursed = ((static_cast<uint32_t>(gItemState.equippedAttackSlotMask) & bit) != 0 && gItemState.equippedAttackCursed == 1) ||
                      ((static_cast<uint32_t>(gItemState.equippedDefenceSlotMask) & bit) != 0 && gItemState.equippedDefenceCursed == 1) ||
                      ((static_cast<uint32_t>(gItemState.equippedAbilitySlotMask) & bit) != 0 && gItemState.equippedAbilityCursed == 1);
  if (cursed) {
    Report("呪われていて外せない！", "");
    PresentFrames(3);
    WaitForConfirmKey();
    gFrameState.messageVisible = 0;
    gMenuState.inventoryWindowOpen = 1;
    return 1;
  }
  const int r = gItemState.exchangeFloorItem;
  if (s < 1 || s > gItemState.inventoryCount || s > kBagCapacity || r < 1 || r >= kMaxFloorItems) return 0;
  ItemRecord& carried = gItemState.inventory[s];
  ItemRecord& floor = gFloorState.floorItems[r];
  if (floor.kind == 0 || floor.kind == kGoldKind) return 0;

  const ItemRecord held = carried;
  CopyItemExceptFloorFields(carried, floor);
  CopyItemExceptFloorFields(floor, held);
  char nowCarried[kItemNameBytes];
  char nowOnFloor[kItemNameBytes];
  BuildItemShortName(nowCarried, carried.kind, carried.star);
  BuildItemShortName(nowOnFloor, floor.kind, floor.star);
  gItemState.exchangeSelect = 0;
  UnequipSelectedItem();
  gPictureSeams.buildMiniMap();
  Report(FormatItemText("足元の%sと", nowCarried), FormatItemText("%sを交換した。", nowOnFloor));
  PresentFrames(3);
  UseTurn();
  return 0;
}
