// The shop counter: the shop buys the hero's own items left on its cells,
// bills the goods he carries or took outside, and takes the money.
#include "hub/shop_counter.h"

#include <cstdio>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"  // up: the swing picture ends at the counter
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/conversations.h"
#include "hub/counter_lines.h"
#include "items/floor_moves.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "run/run_state.h"

namespace {

// The two entries of the sell/buy prompt are 19 pixels apart.
constexpr int kPromptTopY = 45;
// The cursor's height is therefore 45 or 64, and AskSellBuy reads the answer from that height
// alone.
constexpr int kPromptRowStep = 19;
// The shop cells reach columns 0..55 and rows 0..37.
constexpr int kShopCols = 56;
constexpr int kShopRows = 38;

// Money is never bought nor turned into a ware.
constexpr bool IsGoods(const ItemRecord& item) { return item.kind > 1; }

// Adds `value` of each content record of a container that `counts`.
template <typename Counts>
int64_t ContentsValue(const ItemRecord& container, bool halfBase, Counts counts) {
  if (!IsContainerKind(container.kind)) return 0;
  const ItemRecord* contents = ContainerContents(container);
  if (contents == nullptr) return 0;
  int64_t total = 0;
  // Content records are numbered from 1, so record 0 is skipped. Empty records are dropped before
  // `counts` sees them.
  for (int r = 1; r <= 10; ++r)
    if (contents[r].kind > 0 && counts(contents[r])) total += ItemValue(contents[r], halfBase, false);
  return total;
}

// What an item left behind adds to the bill: its own price when unpaid and
// the unpaid goods inside it.
int64_t BilledValue(const ItemRecord& item) {
  // A paid bag holding two unpaid goods adds just those two prices; an unpaid bag adds its own
  // price as well.
  int64_t total = item.unpaid != 0 ? ItemValue(item, false, true) : 0;
  return total + ContentsValue(item, false, [](const ItemRecord& r) { return r.unpaid != 0; });
}

void Report(const char* line0, const char* line1 = nullptr) {
  PlaySoundEffect(173);
  PostMessageReplace(1, line0, line1);
}

void ClosePrompt() { gMenuState.sellBuyPromptOpen = 0; }

// The sell/buy prompt in `mode` (1 sell, 2 buy): true when the top entry is
// chosen, false on the bottom entry, a cancel or a closed window.
bool AskSellBuy(int mode) {
  // No return path below clears this flag, so the callers close the prompt themselves with
  // ClosePrompt.
  gMenuState.sellBuyPromptOpen = 1;
  gMenuState.sellBuyMode = static_cast<uint8_t>(mode);
  gMenuState.sellBuyCursorX = 19;
  gMenuState.sellBuyCursorY = kPromptTopY;
  for (;;) {
    PresentFrame();
    // This false looks the same as a refusal, so callers test runEnded before they act on the
    // answer.
    if (PumpModalFrame() != 0) return false;
    const bool top = gMenuState.sellBuyCursorY == kPromptTopY;
    // Both branches use the row from before the move, so one frame moves the cursor at most once,
    // and it does not wrap around.
    if (ButtonPressed(kButtonDown) && top) {
      gMenuState.sellBuyCursorY += kPromptRowStep;
    } else if (ButtonPressed(kButtonUp) && !top) {
      gMenuState.sellBuyCursorY -= kPromptRowStep;
    }
    // The row is read again after the move, so a confirm in the same frame as a direction takes
    // the entry just reached.
    const bool onTop = gMenuState.sellBuyCursorY == kPromptTopY;
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) return onTop;
    if (ButtonPressed(kButtonCancel)) return false;
    // Holding the age at 0 keeps the message from growing old while the question waits.
    if (gFrameState.messageVisible == 1) gFrameState.messageAge = 0;
  }
}

}  // namespace

int64_t ShopSaleTotal() {
  int64_t total = 0;
  for (int y = 0; y < kShopRows; ++y) {
    for (int x = 0; x < kShopCols; ++x) {
      if (gFloorState.roomMarks[GridIndex(x, y)] != kMarkShop) continue;
      const int r = FloorItemAt(x, y);
      if (r == 0) continue;
      const ItemRecord& item = gFloorState.floorItems[r];
      if (item.unpaid == 0 && IsGoods(item)) total += ItemValue(item, true, true);
      // Contents are judged apart from their container: the hero's own goods inside an unpaid
      // container still count towards the sale.
      total += ContentsValue(item, true, [](const ItemRecord& c) { return c.unpaid == 0 && IsGoods(c); });
    }
  }
  return total;
}

int64_t ShopBillTotal() {
  int64_t total = 0;
  // Slots run from 1, so the last valid index is kInventoryRecords - 1, and a larger count is cut
  // to that.
  const int carried = gItemState.inventoryCount < kInventoryRecords ? gItemState.inventoryCount : kInventoryRecords - 1;
  for (int s = 1; s <= carried; ++s)
    if (gItemState.inventory[s].kind != 0) total += BilledValue(gItemState.inventory[s]);
  for (int y = 0; y < kShopRows; ++y) {
    for (int x = 0; x < kShopCols; ++x) {
      // A cell with any nonzero mark is skipped, so unpaid stock still lying in the shop is not
      // billed.
      if (gFloorState.roomMarks[GridIndex(x, y)] != 0) continue;
      const int r = FloorItemAt(x, y);
      if (r != 0) total += BilledValue(gFloorState.floorItems[r]);
    }
  }
  return total + gMonsterState.shopBill;
}

void RunShopCounter() {
  gEffectState.attackAnimStep = 0;
  // Both totals are taken once and handed down through the steps, so the sum shown in a question
  // is the sum that changes hands.
  const int64_t sale = ShopSaleTotal();
  const int64_t bill = ShopBillTotal();
  // The sale comes before the bill, so its money can help pay: with 100 gold, a sale of 300 and a
  // bill of 350, the hero has 400 and ends with 50.
  if (sale > 0) {
    SellItemsPlacedInShop(sale, bill);
  } else if (bill > 0) {
    AskBillTotal(bill);
  } else {
    Report(counterlines::kShopWelcome);
    PresentFrames(6);
    UseTurn();
  }
}

void SellItemsPlacedInShop(int64_t sale, int64_t bill) {
  char amount[40];
  std::snprintf(amount, sizeof amount, "%lldG で引き取りマス", static_cast<long long>(sale));
  Report("店内に置いたアイテムを", amount);
  PresentFrames(6);
  const bool sold = AskSellBuy(1);
  if (gFrameState.runEnded != 0) return;
  if (sold) {
    ThankCustomer(sale, bill);
    return;
  }
  ClosePrompt();
  gFrameState.messageVisible = 0;
  // Refusing to sell does not cancel the debt; the bill is still asked for.
  if (bill > 0) {
    PresentFrames(6);
    AskBillTotal(bill);
  } else {
    UseTurn();
  }
}

void ThankCustomer(int64_t sale, int64_t bill) {
  // The sum is made in 64 bits and capped before it is narrowed; whatever exceeds kMaxGold is
  // lost.
  const int64_t gold = gItemState.gold + sale;
  gItemState.gold = static_cast<int32_t>(gold > int64_t{kMaxGold} ? int64_t{kMaxGold} : gold);
  for (int y = 0; y < kShopRows; ++y) {
    for (int x = 0; x < kShopCols; ++x) {
      if (gFloorState.roomMarks[GridIndex(x, y)] != kMarkShop) continue;
      const int r = FloorItemAt(x, y);
      if (r == 0 || !IsGoods(gFloorState.floorItems[r])) continue;
      ItemRecord& item = gFloorState.floorItems[r];
      // The flag turns the item into shop stock: ShopSaleTotal stops counting it, and BilledValue
      // charges for it once it is carried off.
      item.unpaid = 1;
      if (!IsContainerKind(item.kind)) continue;
      ItemRecord* contents = ContainerContents(item);
      if (contents == nullptr) continue;
      // Contents need the flag too, or the next talk would buy them again.
      for (int c = 1; c <= 10; ++c)
        if (IsGoods(contents[c])) contents[c].unpaid = 1;
    }
  }
  PlaySoundEffect(139);
  Report("ありがとうございました");
  ClosePrompt();
  PresentFrames(6);
  if (bill > 0) {
    AskBillTotal(bill);
  } else {
    UseTurn();
  }
}

void AskBillTotal(int64_t bill) {
  char amount[40];
  std::snprintf(amount, sizeof amount, "%lldG になりマス", static_cast<long long>(bill));
  Report("お買い物金額の合計は", amount);
  PresentFrames(6);
  const bool pay = AskSellBuy(2);
  if (gFrameState.runEnded != 0) return;
  if (pay) {
    PayBill(bill);
    return;
  }
  // Declining uses the turn but leaves the unpaid flags and shopBill as they were, so the debt
  // stands.
  UseTurn();
  ClosePrompt();
  gFrameState.messageVisible = 0;
}

void PayBill(int64_t bill) {
  // Having exactly the right money is enough: 500 gold against a bill of 500 leaves 0. When the
  // gold falls short, nothing is taken and the debt remains.
  if (gItemState.gold - bill < 0) {
    Report("お金が足りませんヨ！");
  } else {
    gItemState.gold = static_cast<int32_t>(gItemState.gold - bill);
    ResetFloorItemFlags();
    gMonsterState.shopBillChanged = 0;
    // ShopBillTotal adds this amount on every count, so it must be zeroed here or it would be
    // charged again.
    gMonsterState.shopBill = 0;
    PlaySoundEffect(139);
    Report("ありがとうございました");
  }
  ClosePrompt();
  PresentFrames(6);
  UseTurn();
}
