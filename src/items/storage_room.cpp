// The storage room and the bubble.
#include "items/storage_room.h"

#include <cstring>
#include <string>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_activation.h"
#include "discs/discs_state.h"
#include "effects/effect_rows_middle.h"  // up: the item rising away
#include "effects/overlay_protocol.h"  // up: plays it
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"  // up: the storage creature's level
#include "items/bag.h"
#include "items/chosen_items.h"
#include "items/floor_moves.h"
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "menus/menus_state.h"  // up: opens and closes the bag list
#include "monsters/monsters_state.h"
#include "netchat/item_exchange.h"  // up: the hand gives the item to a peer
#include "netchat/netchat_state.h"  // up: whether the game is on the network
#include "render/darkness_minimap.h"  // up: the map after the messenger left
#include "render/render_state.h"  // up: the terminal's switching-off pictures

namespace {

constexpr int kSendingDisc = 124;
constexpr int kLetGoBanAbility = 130;
constexpr int kFirstStorageRow = 21;
constexpr int kLastStorageRow = 26;
constexpr int kFirstStorageColumn = 10;
constexpr int kLastStorageColumn = 18;
constexpr int kCapacityByLevel[5] = {19, 26, 33, 39, 45};
constexpr int kRiseFrames = 12;

constexpr char kStorageFullLine[] = "倉庫にはもう置ける場所がないようだ";
constexpr char kHasContentsLine[] = "中に何か入っているアイテムは";
constexpr char kCannotSendLine[] = "送ることはできない。";
constexpr char kCursedLine[] = "呪われていて外せない！";
// Our own lines: the bubble that already keeps an item, and a container that
// finds no free block for its contents.
constexpr char kBubbleTakenLine[] = "泡の中にはもう何か入っている。";
constexpr char kNoBlockLine0[] = "入れ物の中身を置く場所がなくて";
constexpr char kNoBlockLine1[] = "泡から出せない。";
static_assert(sizeof kBubbleTakenLine <= 40 && sizeof kNoBlockLine0 <= 40 && sizeof kNoBlockLine1 <= 40);

int ClampedLevel(int level) { return level < 0 ? 0 : level > 4 ? 4 : level; }

// A report that waits for the confirm key and hides the window.
void PostAndWait(const char* line0, const char* line1 = "") {
  PostMessageReplace(1, line0, line1);
  WaitForConfirmKey();
  gMessageVisible = 0;
}

// A container whose contents would travel with it.
bool HoldsContents(const ItemRecord& item) {
  if (!IsContainerKind(item.kind)) return false;
  if (item.containerFill >= 1) return true;
  const ItemRecord* contents = ContainerContents(item);
  if (contents == nullptr) return false;
  for (int r = 1; r <= 10; ++r)
    if (contents[r].kind != 0) return true;
  return false;
}

// Bag slot `s` is worn in a role whose curse holds it there.
bool HeldByCurse(int s) {
  const uint32_t bit = BagSlotBit(s);
  return ((static_cast<uint32_t>(gEquippedAttackSlotMask) & bit) != 0 && gEquippedAttackCursed != 0) ||
         ((static_cast<uint32_t>(gEquippedDefenceSlotMask) & bit) != 0 && gEquippedDefenceCursed != 0) ||
         ((static_cast<uint32_t>(gEquippedAbilitySlotMask) & bit) != 0 && gEquippedAbilityCursed != 0);
}

// The messenger's and the bubble's refusals of bag slot `s`: the lines to
// post, or false.
bool RefusedForKeeping(int s, const char** line0, const char** line1) {
  *line1 = "";
  if (HoldsContents(gInventory[s])) {
    *line0 = kHasContentsLine;
    *line1 = kCannotSendLine;
    return true;
  }
  if (HeldByCurse(s)) {
    *line0 = kCursedLine;
    return true;
  }
  return false;
}

bool IsCarriedSlot(int s) { return s >= 1 && s <= CarriedItemCount(); }

// The storage room is full for its level.
bool StorageFull() { return gStoredItemCount < 0 || gStoredItemCount >= StorageCapacity(gStorageLevel); }

// In the hub the room's items lie on the floor and the kept list is written
// from them when the hub is left: the list is brought up to date first.
void SyncStorageWithHubFloor() {
  if (gInHub == 1) CollectHubStorageItems();
}

// Stores bag slot `s` on storage cell (x, y) (the bill as the sender pays
// it); in the hub the item is laid on its cell too. False when the hub has no
// floor record for it (nothing changes then).
bool StoreOnCell(int s, int x, int y, bool billFreePlaces) {
  const ItemRecord& item = gInventory[s];
  int floorRecord = 0;
  if (gInHub == 1) {
    floorRecord = AllocFloorItemSlot();
    if (floorRecord == 0) return false;
  }
  const int n = gStoredItemCount + 1;
  ItemRecord& stored = gStorageItems[n];
  stored = item;
  stored.x = x;
  stored.y = y;
  stored.room = 0;
  stored.seen = 0;
  stored.unpaid = 0;
  gStorageGrid[GridIndex(x, y)] = n;
  gStoredItemCount = n;
  if (item.unpaid != 0) {
    AddToShopBill(ShopPrice(item, billFreePlaces));
    gShopBillChanged = 1;
  }
  if (floorRecord != 0) {
    gFloorItems[floorRecord] = stored;
    gFloorItems[floorRecord].identified = 1;
    LayFloorItemOnCell(floorRecord, x, y);
    if (IsItemKindIndex(stored.kind)) gKindKnown[stored.kind] = 1;
  }
  return true;
}

// Takes bag slot `s` off the hero and out of the bag.
void TakeOffAndRemove(int s) {
  gSelItemSlot = s;
  gSelItemSource = 0;
  gSelItemKind = gInventory[s].kind;
  UnequipSelectedItem();
  RemoveSelectedItem();
}

// Sends bag slot `s` home (the bill as the sender pays it): a full room
// refuses without a turn, a room without a usable cell with one; otherwise
// the item is stored on the first usable cell, taken off the hero and out of
// the bag, and its kind noted for the picture. True when it was stored.
bool StoreSentItem(int s, bool billFreePlaces) {
  SyncStorageWithHubFloor();
  if (StorageFull()) {
    PostAndWait(kStorageFullLine);
    return false;
  }
  int x = 0;
  int y = 0;
  const int kind = gInventory[s].kind;
  if (!FindStorageCell(gStorageLevel, &x, &y) || !StoreOnCell(s, x, y, billFreePlaces)) {
    PostAndWait(kStorageFullLine);
    UseTurn();
    return false;
  }
  TakeOffAndRemove(s);
  gSentItemKind = kind;
  return true;
}

// The bag list's first row of its first page, shown.
void ShowBagListFromTop() {
  gItemListMode = 1;
  gListCursorY = kListFirstRowY;
  gSelItemSlot = 1;
  gSelItemSource = 0;
  gInventoryWindowOpen = 1;
}

// The list comes back for another choice.
int ReopenList() {
  gInventoryWindowOpen = 1;
  return 1;
}

void ReopenBubbleChoice() {
  gBubbleSelect = 1;
  ShowBagListFromTop();
}

// The bag list in a choice mode, for the hub questions' yes-answers; the
// choice ends with the list.
void RunChoiceList(int32_t& choice) {
  choice = 1;
  ShowBagListFromTop();
  RunItemListMenu();
  choice = 0;
}

}  // namespace

int StorageCapacity(int level) { return kCapacityByLevel[ClampedLevel(level)]; }

bool IsUsableStorageCell(int x, int y, int level) {
  if (y < kFirstStorageRow || y > kLastStorageRow || x < kFirstStorageColumn || x > kLastStorageColumn) return false;
  const int l = ClampedLevel(level);
  if (x == 10 && l < 4) return false;
  if (x == 11 && l < 3) return false;
  if ((x == 12 || x == 14 || x == 15) && y <= 22) return false;
  if (x == 13 && y <= 23) return false;
  return gStorageGrid[GridIndex(x, y)] == 0;
}

bool FindStorageCell(int level, int* x, int* y) {
  for (int row = kFirstStorageRow; row <= kLastStorageRow; ++row) {
    for (int column = kFirstStorageColumn; column <= kLastStorageColumn; ++column) {
      if (!IsUsableStorageCell(column, row, level)) continue;
      *x = column;
      *y = row;
      return true;
    }
  }
  return false;
}

int SendItemToStorage() {
  const int s = gSelItemSlot;
  // 1-3. What cannot be sent: the list comes back.
  const char* line0 = nullptr;
  const char* line1 = nullptr;
  if (ItemSendRefused(&line0, &line1)) {
    PostAndWait(line0, line1 != nullptr ? line1 : "");
    return ReopenList();
  }
  // 4. On the network the item goes to another player.
  gStorageSendSelect = 0;
  gInventoryWindowOpen = 0;
  if (gNetMode != 0 && gStorageSendDirect == 0) {
    SendItemToPlayer();
    return 0;
  }
  gStorageSendDirect = 0;
  // 5-8. Stored (goods billed without their free places), off the hero.
  if (!StoreSentItem(s, false)) return 0;
  // 9. The hand takes it away.
  const std::string hand = FormatItemText("%sの手はアイテムを持って", std::string(ItemCatalogueName(kSendingDisc)).c_str());
  PostAndWait(hand.c_str(), "飛び去っていった。");
  gSendItemFxX = gHeroX;
  gSendItemFxY = gHeroY;
  PlayOverlaySteps(gSendItemFxStep, kRiseFrames);
  // 10. The sending DISC, wherever it lies, pays one use.
  if (gWorkshopDiscSource == 0 && s < gWorkshopDiscSlot) --gWorkshopDiscSlot;
  if (gWorkshopDiscSource == 1 && s < gSavedOpenContainerBagSlot) --gSavedOpenContainerBagSlot;
  gSelItemSlot = gWorkshopDiscSlot;
  gSelItemSource = 0;
  if (gWorkshopDiscSource == 1) gSelItemSource = 1;
  if (gWorkshopDiscSource == 2) gSelFromFloor = 1;
  gSelItemKind = kSendingDisc;
  ConsumeDiscUse(kSendingDisc);
  if (gDiscVanished == 1) {
    gDiscVanished = 0;
    ShowDiscVanishedMessage();
  }
  UseTurn();
  return 0;
}

void OpenSendItemMenu() { RunChoiceList(gMessengerSelect); }

void OpenBubbleStoreMenu() { RunChoiceList(gBubbleSelect); }

int SendItemByMessenger() {
  const int s = gSelItemSlot;
  if (!IsCarriedSlot(s)) return ReopenList();
  const char* line0 = nullptr;
  const char* line1 = nullptr;
  if (RefusedForKeeping(s, &line0, &line1)) {
    PostAndWait(line0, line1);
    return ReopenList();
  }
  return DeliverItemToStorage();
}

int DeliverItemToStorage() {
  const int s = gSelItemSlot;
  gMessengerSelect = 0;
  gInventoryWindowOpen = 0;
  const int m = gTargetMonster;
  // Only a messenger standing there can carry the item.
  if (!IsCarriedSlot(s) || m < 1 || m > gMonsterCount || m >= kMaxMonsters || gMonsters[m].kind == 0) return 0;
  // Goods are billed with their free places.
  if (!StoreSentItem(s, true)) return 0;
  MonsterRecord& messenger = gMonsters[m];
  const std::string away = FormatItemText("%sはアイテムを持って", MonsterKindAt(messenger.kind).name);
  PostAndWait(away.c_str(), "飛び去っていった。");
  // It flies off the floor, as any monster leaving it.
  gSendItemFxX = messenger.x;
  gSendItemFxY = messenger.y;
  messenger.blinkState = 1;
  PlayOverlaySteps(gStorageSendFxStep, kRiseFrames);
  if (InGrid(messenger.x, messenger.y)) gMonsterGrid[GridIndex(messenger.x, messenger.y)] = 0;
  EmptyMonsterRecord(messenger);
  BuildMiniMap();
  UseTurn();
  return 0;
}

int StoreItemInBubble() {
  const int s = gSelItemSlot;
  gBubbleSelect = 0;
  gInventoryWindowOpen = 0;
  if (!IsCarriedSlot(s)) {
    ReopenBubbleChoice();
    return 1;
  }
  // 1. What cannot be kept: the choice comes back.
  const char* line0 = nullptr;
  const char* line1 = nullptr;
  if (RefusedForKeeping(s, &line0, &line1)) {
    PostAndWait(line0, line1);
    ReopenBubbleChoice();
    return 1;
  }
  // The bubble keeps one item: what it holds is never overwritten.
  if (gBubbleItem.kind != 0) {
    PostAndWait(kBubbleTakenLine);
    return 0;
  }
  // 2-4.
  const ItemRecord& item = gInventory[s];
  char name[kItemNameBytes];
  BuildItemDisplayName(name, {item.kind, item.count, item.plus, item.containerFree, item.star, item.identified,
                              item.abilityCount});
  gBubbleItem = item;
  gBubbleItem.x = 0;
  gBubbleItem.y = 0;
  gBubbleItem.containerFree = item.containerFree + item.containerFill;
  gBubbleItem.containerFill = 0;
  TakeOffAndRemove(s);
  // 5. No turn.
  PostAndWait(FormatItemText("%sを入れた。", name).c_str());
  return 0;
}

void TakeItemFromBubble() {
  if (gBubbleItem.kind == 0) return;
  // 1.
  if (CarriedItemCount() >= kBagCapacity) {
    PostAndWait("持ち物がいっぱいで出せない。");
    return;
  }
  // 2. A container gets a fresh, empty block from the one allocator; with
  // none free it stays in the bubble.
  int block = 0;
  if (IsContainerKind(gBubbleItem.kind)) {
    const int32_t old = gBubbleItem.containerIndex;
    gBubbleItem.containerIndex = 0;
    RebuildContainerUseTable();
    block = gContainerSlot;
    if (block == 0) {
      gBubbleItem.containerIndex = old;
      PostAndWait(kNoBlockLine0, kNoBlockLine1);
      return;
    }
  }
  // 3. Into the next bag slot.
  const int slot = CarriedItemCount() + 1;
  ItemRecord& taken = gInventory[slot];
  taken = gBubbleItem;
  taken.x = 0;
  taken.y = 0;
  taken.room = 0;
  taken.seen = 0;
  taken.containerIndex = block;
  gInventoryCount = slot;
  std::memset(&gBubbleItem, 0, sizeof gBubbleItem);
  LoadSelectedItemMirror(taken);
  // 4.
  FormatSelectedItemName();
  PostAndWait(FormatItemText("%sを出した。", gSelItemName).c_str());
}

void PlayCountdownFlash() {
  gMessageVisible = 0;
  gKillerPanelOpen = 0;
  PlaySoundEffect(211);
  for (int step = 5; step >= 1; --step) {
    gTerminalSceneStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  gTerminalSceneStep = 0;
}

void CheckCannotDiscard() {
  PlaySoundEffect(223);
  const std::string power = FormatItemText("%sの能力によって", std::string(ItemCatalogueName(kLetGoBanAbility)).c_str());
  PostAndWait(power.c_str(), "アイテムを捨てることが出来ない！");
}
