// The storage room and the bubble.
#include "items/storage_room.h"

#include <cstring>
#include <string>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_activation.h"
#include "discs/discs_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/chosen_items.h"
#include "items/floor_moves.h"
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "run/netchat_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "run/chat_seams.h"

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
  gFrameState.messageVisible = 0;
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
  return ((static_cast<uint32_t>(gItemState.equippedAttackSlotMask) & bit) != 0 && gItemState.equippedAttackCursed != 0) ||
         ((static_cast<uint32_t>(gItemState.equippedDefenceSlotMask) & bit) != 0 && gItemState.equippedDefenceCursed != 0) ||
         ((static_cast<uint32_t>(gItemState.equippedAbilitySlotMask) & bit) != 0 && gItemState.equippedAbilityCursed != 0);
}

// The messenger's and the bubble's refusals of bag slot `s`: the lines to
// post, or false.
bool RefusedForKeeping(int s, const char** line0, const char** line1) {
  *line1 = "";
  if (HoldsContents(gItemState.inventory[s])) {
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
bool StorageFull() { return gItemState.storedItemCount < 0 || gItemState.storedItemCount >= StorageCapacity(gHubState.storageLevel); }

// In the hub the room's items lie on the floor and the kept list is written
// from them when the hub is left: the list is brought up to date first.
void SyncStorageWithHubFloor() {
  if (gFloorState.inHub == 1) CollectHubStorageItems();
}

// Stores bag slot `s` on storage cell (x, y) (the bill as the sender pays
// it); in the hub the item is laid on its cell too. False when the hub has no
// floor record for it (nothing changes then).
bool StoreOnCell(int s, int x, int y, bool billFreePlaces) {
  const ItemRecord& item = gItemState.inventory[s];
  int floorRecord = 0;
  if (gFloorState.inHub == 1) {
    floorRecord = AllocFloorItemSlot();
    if (floorRecord == 0) return false;
  }
  const int n = gItemState.storedItemCount + 1;
  ItemRecord& stored = gItemState.storageItems[n];
  stored = item;
  stored.x = x;
  stored.y = y;
  stored.room = 0;
  stored.seen = 0;
  stored.unpaid = 0;
  gItemState.storageGrid[GridIndex(x, y)] = n;
  gItemState.storedItemCount = n;
  if (item.unpaid != 0) {
    AddToShopBill(ShopPrice(item, billFreePlaces));
    gMonsterState.shopBillChanged = 1;
  }
  if (floorRecord != 0) {
    gFloorState.floorItems[floorRecord] = stored;
    gFloorState.floorItems[floorRecord].identified = 1;
    LayFloorItemOnCell(floorRecord, x, y);
    if (IsItemKindIndex(stored.kind)) gItemState.kindKnown[stored.kind] = 1;
  }
  return true;
}

// Takes bag slot `s` off the hero and out of the bag.
void TakeOffAndRemove(int s) {
  gItemState.selItemSlot = s;
  gItemState.selItemSource = 0;
  gItemState.selItemKind = gItemState.inventory[s].kind;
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
  const int kind = gItemState.inventory[s].kind;
  if (!FindStorageCell(gHubState.storageLevel, &x, &y) || !StoreOnCell(s, x, y, billFreePlaces)) {
    PostAndWait(kStorageFullLine);
    UseTurn();
    return false;
  }
  TakeOffAndRemove(s);
  gEffectState.sentItemKind = kind;
  return true;
}

// The bag list's first row of its first page, shown.
void ShowBagListFromTop() {
  gItemState.itemListMode = 1;
  gItemState.listCursorY = kListFirstRowY;
  gItemState.selItemSlot = 1;
  gItemState.selItemSource = 0;
  gMenuState.inventoryWindowOpen = 1;
}

// The list comes back for another choice.
int ReopenList() {
  gMenuState.inventoryWindowOpen = 1;
  return 1;
}

void ReopenBubbleChoice() {
  gItemState.bubbleSelect = 1;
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
  return gItemState.storageGrid[GridIndex(x, y)] == 0;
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
  const int s = gItemState.selItemSlot;
  // 1-3. What cannot be sent: the list comes back.
  const char* line0 = nullptr;
  const char* line1 = nullptr;
  if (gChatSeams.itemSendRefused(&line0, &line1)) {
    PostAndWait(line0, line1 != nullptr ? line1 : "");
    return ReopenList();
  }
  // 4. On the network the item goes to another player.
  gItemState.storageSendSelect = 0;
  gMenuState.inventoryWindowOpen = 0;
  if (gChatState.netMode != 0 && gItemState.storageSendDirect == 0) {
    gChatSeams.sendItemToPlayer();
    return 0;
  }
  gItemState.storageSendDirect = 0;
  // 5-8. Stored (goods billed without their free places), off the hero.
  if (!StoreSentItem(s, false)) return 0;
  // 9. The hand takes it away.
  const std::string hand = FormatItemText("%sの手はアイテムを持って", std::string(ItemCatalogueName(kSendingDisc)).c_str());
  PostAndWait(hand.c_str(), "飛び去っていった。");
  gEffectState.sendItemFxX = gHeroState.heroX;
  gEffectState.sendItemFxY = gHeroState.heroY;
  PlayOverlaySteps(gEffectState.sendItemFxStep, kRiseFrames);
  // 10. The sending DISC, wherever it lies, pays one use.
  if (gDiscState.workshopDiscSource == 0 && s < gDiscState.workshopDiscSlot) --gDiscState.workshopDiscSlot;
  if (gDiscState.workshopDiscSource == 1 && s < gDiscState.savedOpenContainerBagSlot) --gDiscState.savedOpenContainerBagSlot;
  gItemState.selItemSlot = gDiscState.workshopDiscSlot;
  gItemState.selItemSource = 0;
  if (gDiscState.workshopDiscSource == 1) gItemState.selItemSource = 1;
  if (gDiscState.workshopDiscSource == 2) gItemState.selFromFloor = 1;
  gItemState.selItemKind = kSendingDisc;
  ConsumeDiscUse(kSendingDisc);
  if (gDiscState.discVanished == 1) {
    gDiscState.discVanished = 0;
    ShowDiscVanishedMessage();
  }
  UseTurn();
  return 0;
}

void OpenSendItemMenu() { RunChoiceList(gItemState.messengerSelect); }

void OpenBubbleStoreMenu() { RunChoiceList(gItemState.bubbleSelect); }

int SendItemByMessenger() {
  const int s = gItemState.selItemSlot;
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
  const int s = gItemState.selItemSlot;
  gItemState.messengerSelect = 0;
  gMenuState.inventoryWindowOpen = 0;
  const int m = gHeroState.targetMonster;
  // Only a messenger standing there can carry the item.
  if (!IsCarriedSlot(s) || m < 1 || m > gFloorState.monsterCount || m >= kMaxMonsters || gFloorState.monsters[m].kind == 0) return 0;
  // Goods are billed with their free places.
  if (!StoreSentItem(s, true)) return 0;
  MonsterRecord& messenger = gFloorState.monsters[m];
  const std::string away = FormatItemText("%sはアイテムを持って", MonsterKindAt(messenger.kind).name);
  PostAndWait(away.c_str(), "飛び去っていった。");
  // It flies off the floor, as any monster leaving it.
  gEffectState.sendItemFxX = messenger.x;
  gEffectState.sendItemFxY = messenger.y;
  messenger.blinkState = 1;
  PlayOverlaySteps(gEffectState.storageSendFxStep, kRiseFrames);
  if (InGrid(messenger.x, messenger.y)) gFloorState.monsterGrid[GridIndex(messenger.x, messenger.y)] = 0;
  EmptyMonsterRecord(messenger);
  gPictureSeams.buildMiniMap();
  UseTurn();
  return 0;
}

int StoreItemInBubble() {
  const int s = gItemState.selItemSlot;
  gItemState.bubbleSelect = 0;
  gMenuState.inventoryWindowOpen = 0;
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
  if (gItemState.bubbleItem.kind != 0) {
    PostAndWait(kBubbleTakenLine);
    return 0;
  }
  // 2-4.
  const ItemRecord& item = gItemState.inventory[s];
  char name[kItemNameBytes];
  BuildItemDisplayName(name, {item.kind, item.count, item.plus, item.containerFree, item.star, item.identified,
                              item.abilityCount});
  gItemState.bubbleItem = item;
  gItemState.bubbleItem.x = 0;
  gItemState.bubbleItem.y = 0;
  gItemState.bubbleItem.containerFree = item.containerFree + item.containerFill;
  gItemState.bubbleItem.containerFill = 0;
  TakeOffAndRemove(s);
  // 5. No turn.
  PostAndWait(FormatItemText("%sを入れた。", name).c_str());
  return 0;
}

void TakeItemFromBubble() {
  if (gItemState.bubbleItem.kind == 0) return;
  // 1.
  if (CarriedItemCount() >= kBagCapacity) {
    PostAndWait("持ち物がいっぱいで出せない。");
    return;
  }
  // 2. A container gets a fresh, empty block from the one allocator; with
  // none free it stays in the bubble.
  int block = 0;
  if (IsContainerKind(gItemState.bubbleItem.kind)) {
    const int32_t old = gItemState.bubbleItem.containerIndex;
    gItemState.bubbleItem.containerIndex = 0;
    RebuildContainerUseTable();
    block = gItemState.containerSlot;
    if (block == 0) {
      gItemState.bubbleItem.containerIndex = old;
      PostAndWait(kNoBlockLine0, kNoBlockLine1);
      return;
    }
  }
  // 3. Into the next bag slot.
  const int slot = CarriedItemCount() + 1;
  ItemRecord& taken = gItemState.inventory[slot];
  taken = gItemState.bubbleItem;
  taken.x = 0;
  taken.y = 0;
  taken.room = 0;
  taken.seen = 0;
  taken.containerIndex = block;
  gItemState.inventoryCount = slot;
  std::memset(&gItemState.bubbleItem, 0, sizeof gItemState.bubbleItem);
  LoadSelectedItemMirror(taken);
  // 4.
  FormatSelectedItemName();
  PostAndWait(FormatItemText("%sを出した。", gItemState.selItemName).c_str());
}

void PlayCountdownFlash() {
  gFrameState.messageVisible = 0;
  gMenuState.killerPanelOpen = 0;
  PlaySoundEffect(211);
  for (int step = 5; step >= 1; --step) {
    gRenderState.terminalSceneStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  gRenderState.terminalSceneStep = 0;
}

void CheckCannotDiscard() {
  PlaySoundEffect(223);
  const std::string power = FormatItemText("%sの能力によって", std::string(ItemCatalogueName(kLetGoBanAbility)).c_str());
  PostAndWait(power.c_str(), "アイテムを捨てることが出来ない！");
}
