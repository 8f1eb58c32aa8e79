#include "netchat/item_exchange.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/disc_activation.h"
#include "discs/discs_state.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/item_record.h"
#include "items/floor_moves.h"
#include "monsters/monsters_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "netchat/chat_client.h"
#include "netchat/chat_wire.h"
#include "run/netchat_state.h"
#include "render/darkness_minimap.h"

namespace {

// A gift of kind 0 arrives as this kind.
constexpr int kNoKindGift = 641;
// The neighbours a gift may land on when its target cell is taken, in order:
// below, left, right, above, lower left, lower right, upper left, upper right.
constexpr int kLandingOrder[9][2] = {{0, 0}, {0, 1}, {-1, 0}, {1, 0}, {0, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
constexpr int kCellTries = 500;

// The line the sender's log keeps of the gift: the item taken by a carrier.
constexpr const char* kCarrierLine = "見えない運び屋が持ち去った！";
constexpr const char* kNotConnectedLine = "今は誰にも送れない。";

bool HoldsSomething(const ItemRecord& container) {
  const ItemRecord* contents = ContainerContents(container);
  if (contents == nullptr) return false;
  for (int r = 1; r <= 10; ++r) {
    if (contents[r].kind != 0) return true;
  }
  return false;
}

void Refuse(const char* line0, const char* line1) {
  PostMessageReplace(1, line0, line1);
  PresentFrames(5);
}

bool FreeOfThings(int x, int y) {
  const int i = GridIndex(x, y);
  return gFloorState.floorItemGrid[i] == 0 && gFloorState.stairsGrid[i] == 0 && gFloorState.trapGrid[i] == 0;
}

// Up to 500 random cells for one that `fits`.
template <class Fits>
bool TryCells(int* x, int* y, Fits fits) {
  for (int i = 0; i < kCellTries; ++i) {
    const int cx = GetRand(55);
    const int cy = GetRand(36);
    if (fits(cx, cy)) {
      *x = cx;
      *y = cy;
      return true;
    }
  }
  return false;
}

// The target cell of a gift d floors away (0: the hero's cell); false when
// none is found (the gift waits).
bool FindTarget(int64_t d, int* tx, int* ty) {
  if (d == 0) {
    *tx = gHeroState.heroX;
    *ty = gHeroState.heroY;
    return true;
  }
  const int heroRoom = TileAt(gHeroState.heroX, gHeroState.heroY);
  int rx = 0, ry = 0;
  const bool inHeroRoom = TryCells(&rx, &ry, [heroRoom](int x, int y) {
    const int tile = TileAt(x, y);
    const bool room = IsRoomTile(heroRoom) && tile == heroRoom;
    const bool corridor = gFloorState.floorEventState == 8 && tile == kTileCorridor;
    return (room || corridor) && FreeOfThings(x, y);
  });
  if (d == 1 && inHeroRoom) {
    *tx = rx;
    *ty = ry;
    return true;
  }
  if (TryCells(tx, ty, [](int x, int y) {
        return IsRoomTile(TileAt(x, y)) && gFloorState.roomMarks[GridIndex(x, y)] == 0 && FreeOfThings(x, y);
      })) {
    return true;
  }
  if (inHeroRoom) {
    *tx = rx;
    *ty = ry;
    return true;
  }
  return TryCells(tx, ty, [](int x, int y) {
    return TileAt(x, y) == kTileCorridor && gFloorState.roomMarks[GridIndex(x, y)] == 0 && FreeOfThings(x, y);
  });
}

bool FindLanding(int tx, int ty, int* lx, int* ly) {
  for (const auto& step : kLandingOrder) {
    const int x = ClampX(tx + step[0]);
    const int y = ClampY(ty + step[1]);
    const int tile = TileAt(x, y);
    if (tile != kTileWall && tile != kTileWater && FreeOfThings(x, y)) {
      *lx = x;
      *ly = y;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ItemSendRefused(const char** line0, const char** line1) {
  *line1 = nullptr;
  const int slot = gItemState.selItemSlot;
  if (slot < 1 || slot > CarriedItemCount()) {
    *line0 = "それを送ることはできない。";
    return true;
  }
  const ItemRecord& item = gItemState.inventory[slot];
  if (IsContainerKind(item.kind) && HoldsSomething(item)) {
    *line0 = "中に何か入っているアイテムは";
    *line1 = "送ることができない。";
    return true;
  }
  if (gDiscState.workshopDiscSource == 0 && slot == gDiscState.workshopDiscSlot) {
    *line0 = "それを送ることはできない。";
    return true;
  }
  if (item.curse != 0 && BagSlotWorn(slot)) {
    *line0 = "呪われていて外せない！";
    return true;
  }
  return false;
}

bool SendItemToPlayer() {
  const char* line0 = nullptr;
  const char* line1 = nullptr;
  // An item leaves the bag only for a peer that can receive it.
  if (gChatState.netMode != 2 || gChatState.netSocket == 0 || gChatState.netSendSlot < 0 || gChatState.netSendSlot >= kPeerSlots) {
    Refuse(kNotConnectedLine, nullptr);
    return false;
  }
  if (ItemSendRefused(&line0, &line1)) {
    Refuse(line0, line1);
    return false;
  }
  const int slot = gItemState.selItemSlot;
  const ItemRecord item = gItemState.inventory[slot];

  // 1-2. The record and its line.
  ItemRecord sent = item;
  sent.x = 0;
  sent.y = 0;
  sent.containerFill = 0;
  sent.unpaid = 0;
  if (gHeroState.area == 3 && gHeroState.floor >= 60 && gHeroState.floor <= 66 && sent.kind == 112) sent.kind = 394;
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "具%s", FullWidthDigit(gChatState.netSendSlot));
  int32_t numbers[kGiftNumbers];
  static_assert(sizeof numbers == sizeof sent);
  std::memcpy(numbers, &sent, sizeof numbers);
  char text[kGiftBlockBytes];
  if (!FormatNumberList(text, sizeof text, prefix, numbers, kGiftNumbers)) {
    Refuse("それを送ることはできない。", nullptr);
    return false;
  }
  gEffectState.sentItemKind = item.kind;
  gEffectState.catchStar = static_cast<uint8_t>(item.star);

  // 3-4. The name for the lines; an unpaid item goes on the bill.
  gItemState.selItemKind = item.kind;
  gItemState.selItemStar = item.star;
  char name[sizeof ItemKindRecord::name + 1];
  SjisCopy(name, ItemKindAt(item.kind).name);
  if (item.unpaid != 0) {
    gMonsterState.shopBillChanged = 1;
    long long price = ItemKindAt(item.kind).price + 50LL * (item.plus + item.count);
    if (item.abilityCount > 1) price += 500LL * item.abilityCount;
    AddToShopBill(price);
  }

  // 5-6. Off the hero, out of the bag.
  UnequipSelectedItem();
  RemoveSelectedItem();

  // 7. The two lines go to the log (and the peers); the record goes out.
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  gFrameState.messageScroll = 0;
  char said[kMessageLineBytes];
  std::snprintf(said, sizeof said, "「%s」は", name);
  SjisTruncate(said, kMessageLineBytes - 1);
  SetMessageLine(0, said);
  SetMessageLine(1, kCarrierLine);
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
  SendNetBlock(text, kGiftBlockBytes);
  CommitMessageLines();
  gFrameState.messageVisible = 0;
  gFrameState.messageAge = 0;

  // 8. The item rises away.
  gEffectState.sendItemFxX = gHeroState.heroX;
  gEffectState.sendItemFxY = gHeroState.heroY;
  PlayOverlaySteps(gEffectState.sendItemFxStep, 12);

  // 9. The sending DISC selected again (the removal moved the later slots up).
  if (gDiscState.workshopDiscSource == 0 && slot < gDiscState.workshopDiscSlot) --gDiscState.workshopDiscSlot;
  if (gDiscState.workshopDiscSource == 1 && slot < gDiscState.savedOpenContainerBagSlot) --gDiscState.savedOpenContainerBagSlot;
  gItemState.selItemSlot = gDiscState.workshopDiscSlot;
  if (gDiscState.workshopDiscSource == 1) gItemState.selItemSource = 1;
  if (gDiscState.workshopDiscSource == 2) gItemState.selFromFloor = 1;

  // 10. One use of the sending DISC; the turn is taken.
  ConsumeDiscUse(124);
  if (gDiscState.discVanished == 1) {
    gDiscState.discVanished = 0;
    ShowDiscVanishedMessage();
  }
  UseTurn();
  return true;
}

void HandleGiftLine(const char* line) {
  if (std::memcmp(line, "具", 2) != 0) return;
  ItemRecord gift{};
  int32_t numbers[kGiftNumbers];
  const int sender = FullWidthDigitValue(line + 2);
  if (sender < 0 || sender >= kPeerSlots || !ParseGiftNumbers(gChatState.netPayload, numbers)) {
    ++gChatState.netRefusedLines;
    return;
  }
  std::memcpy(&gift, numbers, sizeof gift);
  // A full queue drops the new gift; the waiting ones stay.
  if (!GiftAcceptable(gift) || gChatState.dropQueueCount >= kDropQueueMax) {
    ++gChatState.netRefusedLines;
    return;
  }
  std::memcpy(gChatState.dropCodes[gChatState.dropQueueCount], line, 4);
  gChatState.dropCodes[gChatState.dropQueueCount][4] = '\0';
  ++gChatState.dropQueueCount;
  gChatState.dropQueue[gChatState.dropQueueCount] = gift;
}

void ReceiveNetworkItemDrop() {
  if (gChatState.dropQueueCount < 1) return;
  const int sender = FullWidthDigitValue(gChatState.dropCodes[0] + 2);
  if (sender < 0 || sender >= kPeerSlots) {
    PopNetworkItemDrop();
    return;
  }
  const int64_t floorApart = static_cast<int64_t>(gHeroState.floor) - gChatState.peers[sender][10];
  const int64_t d = floorApart < 0 ? -floorApart : floorApart;
  if (d >= 5 || gHeroState.area == 0 || gHeroState.area != gChatState.peers[sender][12]) {
    PopNetworkItemDrop();
    return;
  }
  int tx = 0, ty = 0;
  if (!FindTarget(d, &tx, &ty)) return;
  int lx = 0, ly = 0;
  if (!FindLanding(tx, ty, &lx, &ly)) {
    PopNetworkItemDrop();
    return;
  }
  // No free floor record: the gift waits rather than take another's place.
  const int index = AllocFloorItemSlot();
  if (index == 0) return;

  ItemRecord gift = gChatState.dropQueue[1];
  if (gift.kind == 0) gift.kind = kNoKindGift;
  gEffectState.catchRecord = index;
  gEffectState.catchKind = gift.kind;
  gEffectState.catchStar = gift.star;
  PlaySoundEffect(107);
  gEffectState.dropFxCol = lx;
  gEffectState.dropFxRow = ly;
  PlayOverlaySteps(gEffectState.netDropFxStep, 10);

  gift.containerIndex = 0;
  if (IsContainerKind(gift.kind)) {
    // A fresh block of our own; the sender's block number means nothing here.
    RebuildContainerUseTable();
    gift.containerIndex = gItemState.containerSlot;
    if (ItemRecord* contents = ContainerContents(gift)) {
      for (int r = 1; r <= 10; ++r) contents[r] = ItemRecord{};
    }
  }
  ItemRecord& placed = gFloorState.floorItems[index];
  placed = gift;
  LayFloorItemOnCell(index, lx, ly);
  placed.identified = 0;
  PopNetworkItemDrop();
  BuildMiniMap();
}

void PopNetworkItemDrop() {
  if (gChatState.dropQueueCount < 1) return;
  for (int n = 1; n < gChatState.dropQueueCount; ++n) {
    gChatState.dropQueue[n] = gChatState.dropQueue[n + 1];
    std::memcpy(gChatState.dropCodes[n - 1], gChatState.dropCodes[n], sizeof gChatState.dropCodes[n]);
  }
  gChatState.dropQueue[gChatState.dropQueueCount] = ItemRecord{};
  std::memset(gChatState.dropCodes[gChatState.dropQueueCount - 1], 0, sizeof gChatState.dropCodes[0]);
  --gChatState.dropQueueCount;
}
