// The hotel's computer terminal: the bank account with its amount entry, the
// procurement contact's catalogue and orders, the hiring contact, the
// foundation's investigation of the last killer, the terminal's screen
// pictures, and the catalogue's restock at the end of every run.
#include "hub/terminal.h"

#include <cstdio>
#include <string>

#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "floors/floors_state.h"
#include "floors/item_generation.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/conversations.h"
#include "run/hub_state.h"
#include "hub/room_spots.h"
#include "hub/speech.h"
#include "hub/terminal_lines.h"
#include "items/item_commands.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "menus/collections.h"
#include "stage/menus_state.h"
#include "stage/render_state.h"
#include "run/run_state.h"

namespace tl = terminallines;

namespace {

// Both fees are also spelled out in the spoken lines (2000G, 10000G), so a change here needs the
// texts changed too.
constexpr int kHireFee = 2000;
constexpr int kInvestigationFee = 10000;
// The amount entry's cursor: the ones digit at 95, 15 less per digit up.
constexpr int kOnesDigitX = 95;
constexpr int kDigitStep = 15;
// Six digits give five steps to the left, so the leftmost cursor position is 95 - 75 = 20.
constexpr int kTopDigitX = kOnesDigitX - 5 * kDigitStep;

// Highest digit first: index 0 is the hundred thousands and index 5 the ones.
int8_t* const kDigits[6] = {&gMenuState.amountDigit1, &gMenuState.amountDigit2, &gMenuState.amountDigit3,
                            &gMenuState.amountDigit4, &gMenuState.amountDigit5, &gMenuState.amountDigit6};

void SetDigits(int32_t amount) {
  // Filled from the ones upward, so 1234 becomes 0 0 1 2 3 4. Anything above 999999 would lose its
  // upper digits.
  for (int i = 5; i >= 0; --i) {
    *kDigits[i] = static_cast<int8_t>(amount % 10);
    amount /= 10;
  }
}

// What can still be added below the cap. A holding already at or over it gives 0, never a negative
// room.
int32_t Room(int32_t held) { return held >= kMaxMoney ? 0 : kMaxMoney - held; }
int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }

// The most the entry may spell: what can move without passing either cap.
int32_t AmountLimit() {
  // Negative holdings count as 0, so the limit is never negative. With 5000 in the purse and
  // 998000 in the account, a deposit stops at 1999, the room left in the account.
  const int32_t purse = gItemState.gold > 0 ? gItemState.gold : 0;
  const int32_t balance = gHubState.bankBalance > 0 ? gHubState.bankBalance : 0;
  if (gMenuState.amountEntryOpen == 1) return Smaller(purse, Room(balance));
  return Smaller(balance, Room(purse));
}

// The terminal's screen switching on for a contact: the start-up pictures,
// the contact's first picture for a frame, then his second while he talks.
void SwitchOn(int first, int talking) {
  PlaySoundEffect(210);
  constexpr uint8_t kStartUp[] = {1, 2, 3, 4, 4, 4, 4, 4, 5, 6, 7, 5};
  // Each entry is shown for one PresentFrame; the repeated 4 holds that picture for five.
  for (uint8_t step : kStartUp) {
    gRenderState.terminalSceneStep = step;
    PresentFrame();
  }
  gRenderState.terminalSceneStep = static_cast<uint8_t>(first);
  PresentFrame();
  // This step stays set after the return, so the contact's picture remains until
  // PlayTerminalFadeOut or another change of the step.
  gRenderState.terminalSceneStep = static_cast<uint8_t>(talking);
}

// "%dG ..." lines.
std::string Money(int32_t amount, const char* tail) {
  // snprintf cuts a tail that is too long for the buffer instead of writing past it.
  char line[48];
  std::snprintf(line, sizeof line, "%dG %s", static_cast<int>(amount), tail);
  return line;
}

std::string ItemKindName(int kind) {
  // A kind outside the table yields an empty name, so callers can build their lines without
  // checking first.
  return kind >= 0 && kind < kItemKindRows ? std::string(gCatalogueState.itemKinds[kind].name) : std::string();
}

// The item generator's class by a roll of 0..99.
uint8_t CatalogueClass(int roll) {
  // The bounds are cumulative. Of the hundred rolls, 5 give food, 5 class 4, 50 equipment discs,
  // 10 memory discs, 15 ranged discs and 15 books.
  if (roll < 5) return ITEM_CLASS_FOOD;
  if (roll < 10) return 4;  // drinks
  if (roll < 60) return ITEM_CLASS_EQUIP_DISC;
  if (roll < 70) return ITEM_CLASS_MEMORY_DISC;
  if (roll < 85) return ITEM_CLASS_RANGED_DISC;
  return ITEM_CLASS_BOOK;
}

// How many catalogue records a run ending on `floor` offers.
int CatalogueCountForFloor(int floor) {
  // Each bound reached adds one record: floor 13 passes 4, 8 and 12 and offers 3. Below floor 4
  // nothing is offered, and from floor 25 on the count stays at 8.
  constexpr int kFromFloor[] = {4, 8, 12, 15, 18, 20, 22, 25};
  int count = 0;
  for (int from : kFromFloor)
    if (floor >= from) ++count;
  return count;
}

// The price of catalogue record `r`.
int32_t CataloguePrice(const ItemRecord& item) {
  const int kind = item.kind;
  const int64_t base = kind >= 0 && kind < kItemKindRows ? gCatalogueState.itemKinds[kind].price : 0;
  // With factor 3, base price 500, count 2 and plus 1 this is 3 * (500 + 50 * 3) = 1950. The sum
  // is done in 64 bits so that the clamp below sees the true value before it is narrowed.
  const int64_t price = static_cast<int64_t>(gHubState.orderPriceFactor) * (base + 50 * (int64_t{item.count} + item.plus));
  return static_cast<int32_t>(price > 0x7fffffff ? 0x7fffffff : price < 0 ? 0 : price);
}

// The account offered for the rest of a price: the pair and question `id`.
void OfferAccount(const char* line, int id) {
  PostMessageAppend(1, line, "");
  AskYesNo(id);
}

// The order list: true when an entry was chosen (it is gItemState.selItemSlot).
enum class ListResult { Chosen, Left };
// Needs at least one record in the catalogue, which RunItemOrderService checks first. Slots count
// from 1, matching gCatalogueItems, whose record 0 is not offered.
ListResult RunOrderList() {
  const int count = gHubState.catalogueCount;
  gMenuState.shopListOpen = 1;
  // The window grows by 20 per record while the cursor moves by 22 per slot: three records give a
  // height of 127, and slot 3 puts the cursor at 89.
  gItemState.contentsWindowHeight = 20 * count + 67;
  gItemState.selItemSlot = 1;
  gItemState.listCursorY = 45;
  gFrameState.messageVisible = 0;
  for (;;) {
    PresentFrame();
    // A nonzero result from the modal pump ends the list just as a cancel does, so the caller
    // handles both alike.
    if (PumpModalFrame() != 0) {
      gMenuState.shopListOpen = 0;
      return ListResult::Left;
    }
    if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      gMenuState.shopListOpen = 0;
      return ListResult::Left;
    }
    if (ButtonPressed(kButtonDown)) {
      PlaySoundEffect(100);
      // Down on the last slot wraps to 1, and up on slot 1 wraps to the last.
      gItemState.selItemSlot = gItemState.selItemSlot >= count ? 1 : gItemState.selItemSlot + 1;
      gItemState.listCursorY = 45 + 22 * (gItemState.selItemSlot - 1);
      PresentFrames(2);
      continue;
    }
    if (ButtonPressed(kButtonUp)) {
      PlaySoundEffect(100);
      gItemState.selItemSlot = gItemState.selItemSlot <= 1 ? count : gItemState.selItemSlot - 1;
      gItemState.listCursorY = 45 + 22 * (gItemState.selItemSlot - 1);
      PresentFrames(2);
      continue;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      PlaySoundEffect(212);
      // selItemSlot is left as it stands: the pricing in RunItemOrderService and the move in
      // ConfirmItemOrder both read it.
      gMenuState.shopListOpen = 0;
      return ListResult::Chosen;
    }
  }
}

}  // namespace

void PlayTerminalFadeOut() {
  PlaySoundEffect(211);
  for (int step = 5; step >= 1; --step) {
    gRenderState.terminalSceneStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  // Step 0 means the screen is off; RunItemOrderService tests for it to see whether the fade has
  // already been played.
  gRenderState.terminalSceneStep = 0;
}

void RunComputerTerminalMenu() {
  PlaySoundEffect(212);
  for (auto& line : gFrameState.messageLines) line[0] = '\0';
  gFrameState.messageScroll = 0;
  // Until clearFlags is set the terminal shows a notice, waits for a key and returns without
  // opening the menu.
  if (gHubState.clearFlags == 0) {
    SetMessageLine(0, "パソコンが置いてある。");
    SetMessageLine(1, "まだ使えないようだ…");
    gFrameState.messageColorKind = 1;
    gFrameState.messageVisible = 1;
    gFrameState.messageAge = 0;
    WaitForConfirmKey();
    gFrameState.messageVisible = 0;
    return;
  }
  PostMessageReplace(1, "何をしますか？");
  constexpr int kRows = 5;
  gHubState.terminalMenuRow = 0;
  gMenuState.menuCursorX = 19;
  gMenuState.menuCursorY = 45;
  gMenuState.terminalMenu = 1;
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gMenuState.terminalMenu = 0;
      return;
    }
    const int step = ButtonPressed(kButtonDown) ? 1 : ButtonPressed(kButtonUp) ? -1 : 0;
    if (step != 0) {
      // Adding kRows keeps the sum from going negative before the modulo: up from row 0 gives (0 -
      // 1 + 5) % 5 = 4.
      gHubState.terminalMenuRow = static_cast<uint8_t>((gHubState.terminalMenuRow + step + kRows) % kRows);
      gMenuState.menuCursorY = 45 + 16 * gHubState.terminalMenuRow;
      PlaySoundEffect(100);
      PresentFrames(2);
      continue;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      PlaySoundEffect(212);
      // The menu and its message are closed before the service starts, because the services post
      // their own messages and run their own input loops.
      gMenuState.terminalMenu = 0;
      gFrameState.messageVisible = 0;
      switch (gHubState.terminalMenuRow) {
        case 0: AskBankDeposit(); break;
        case 1: AskBankWithdrawal(); break;
        case 2: RunItemOrderService(); break;
        case 3: RunCompanionHireService(); break;
        default: RunKillerInvestigationService(); break;
      }
      return;
    }
    if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      gMenuState.terminalMenu = 0;
      gFrameState.messageVisible = 0;
      return;
    }
  }
}

void AskBankDeposit() {
  // Must be set before the dialog runs: AmountLimit and the confirm branch read it to tell a
  // deposit (1) from a withdrawal (2).
  gMenuState.amountEntryOpen = 1;
  PostMessageReplace(1, Money(gHubState.bankBalance, "入っています。").c_str(), "何G 口座に入れますか？");
  PresentFrames(2);
  RunAmountInputDialog();
}

void AskBankWithdrawal() {
  gMenuState.amountEntryOpen = 2;
  PostMessageReplace(1, Money(gHubState.bankBalance, "入っています。").c_str(), "何G 口座から出しますか？");
  PresentFrames(2);
  RunAmountInputDialog();
}

int32_t AmountFromDigits() {
  int32_t amount = 0;
  // Reads from the highest digit down, the reverse of SetDigits.
  for (const int8_t* d : kDigits) amount = amount * 10 + *d;
  return amount;
}

int RunAmountInputDialog() {
  SetDigits(0);
  gMenuState.amountCursorX = kOnesDigitX;
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gMenuState.amountEntryOpen = 0;
      return 0;
    }
    if (ButtonPressed(kButtonCancel)) {
      gMenuState.amountEntryOpen = 0;
      PresentFrames(10);
      return 0;
    }
    if (ButtonPressed(kButtonLeft) && gMenuState.amountCursorX > kTopDigitX) {
      gMenuState.amountCursorX -= kDigitStep;
      PlaySoundEffect(100);
      PresentFrames(2);
      continue;
    }
    if (ButtonPressed(kButtonRight) && gMenuState.amountCursorX < kOnesDigitX) {
      gMenuState.amountCursorX += kDigitStep;
      PlaySoundEffect(100);
      PresentFrames(2);
      continue;
    }
    const int change = ButtonPressed(kButtonUp) ? 1 : ButtonPressed(kButtonDown) ? -1 : 0;
    if (change != 0) {
      PlaySoundEffect(100);
      // Turns the cursor position into an index: at 65 it is (95 - 65) / 15 = 2 places up, so
      // kDigits[3], the hundreds.
      int8_t& digit = *kDigits[5 - (kOnesDigitX - gMenuState.amountCursorX) / kDigitStep];
      // Each digit wraps on its own without a carry: 9 goes up to 0, and 0 goes down to 9.
      digit = static_cast<int8_t>((digit + change + 10) % 10);
      const int32_t limit = AmountLimit();
      // An amount over the limit is replaced by the limit itself, so the other digits may change
      // too. With a limit of 1500, raising the ten thousands from 0 turns 010000 into 001500.
      if (AmountFromDigits() > limit) SetDigits(limit);
      PresentFrames(2);
      continue;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      // Limited once more right before the money moves, so neither side is overdrawn. An untouched
      // entry confirms as 0 and is still reported.
      const int32_t amount = Smaller(AmountFromDigits(), AmountLimit());
      const bool deposit = gMenuState.amountEntryOpen == 1;
      if (deposit) {
        gHubState.bankBalance += amount;
        gItemState.gold -= amount;
      } else {
        gHubState.bankBalance -= amount;
        gItemState.gold += amount;
        // Matters when the purse is already over the cap: the limit is then 0, nothing is added,
        // and the purse is trimmed to kMaxMoney.
        if (gItemState.gold > kMaxMoney) gItemState.gold = kMaxMoney;
      }
      PlaySoundEffect(207);
      PostMessageReplace(1, Money(amount, deposit ? "口座に入れた。" : "口座から出した。").c_str());
      gMenuState.amountEntryOpen = 0;
      PresentFrames(10);
      return amount;
    }
  }
}

void RunItemOrderService() {
  SwitchOn(8, 9);
  if (gHubState.orderIntroDone == 0) {
    Tell(tl::kOrderIntro);
    gHubState.orderIntroDone = 1;
  }
  // An empty first record stands for an empty catalogue, whatever count was stored.
  if (gCatalogueItems[1].kind == 0) gHubState.catalogueCount = 0;
  // Records are used from 1, so the highest valid slot is kCatalogueRecords - 1.
  if (gHubState.catalogueCount > kCatalogueRecords - 1) gHubState.catalogueCount = kCatalogueRecords - 1;
  const bool offered = gHubState.catalogueCount > 0;
  OpenSpeech(offered ? tl::kOrderAsk : tl::kOrderNone, nullptr, kSpeechNoWait);
  PresentFrames(5);
  if (!offered) {
    PresentFrames(10);
    EndSpeech();
    PlayTerminalFadeOut();
    return;
  }
  WaitForConfirmKey();
  for (;;) {
    if (RunOrderList() == ListResult::Left) {
      gRenderState.terminalSceneStep = 0;
      PlayTerminalFadeOut();
      return;
    }
    const ItemRecord& chosen = gCatalogueItems[gItemState.selItemSlot];
    // Kept in gHubState rather than in a local, so that it outlives this function's own steps
    // while the question is asked.
    gHubState.orderPrice = CataloguePrice(chosen);
    const std::string name = ItemKindName(chosen.kind);
    if (gItemState.gold >= gHubState.orderPrice) {
      PlaySoundEffect(173);
      PostMessageReplace(1, ("【" + name + "】は").c_str(), Money(gHubState.orderPrice, "です。").c_str());
      gHubState.buyChoiceCaptions = 1;
      AskYesNo(12);
      break;
    }
    PlaySoundEffect(173);
    PostMessageReplace(1, "それを買うには お金が足りません。");
    // The part the purse cannot cover: a price of 1950 with 1200 in hand leaves 750 to come from
    // the account.
    gHubState.hireShortfall = gHubState.orderPrice - gItemState.gold;
    WaitForConfirmKey();
    if (gHubState.hireShortfall > gHubState.bankBalance) {
      // When purse and account together fall short, the list opens again for another choice,
      // unless the run has ended meanwhile.
      if (gFrameState.runEnded != 0) return;
      continue;
    }
    OfferAccount("口座のお金を足して買いますか？", 11);
    break;
  }
  // An order not bought leaves the screen on: it switches off here.
  if (gRenderState.terminalSceneStep != 0) {
    // ConfirmItemOrder plays the fade itself and leaves step 0, so this test keeps it from playing
    // twice.
    EndSpeech();
    PlayTerminalFadeOut();
  }
}

// Moves the chosen record from the catalogue to the orders. No money changes hands here.
void ConfirmItemOrder() {
  const int r = gItemState.selItemSlot;
  // Orders are also stored from 1. The count may be at most kOrderRecords - 2 on entry, so that
  // the increment below still lands inside the array.
  if (r < 1 || r > gHubState.catalogueCount || r >= kCatalogueRecords || gHubState.orderCount < 0 || gHubState.orderCount >= kOrderRecords - 1)
    return;
  // Taken before the records shift, since slot r holds the next item afterwards.
  const std::string name = ItemKindName(gCatalogueItems[r].kind);
  ItemRecord& order = gOrders[++gHubState.orderCount];
  order = gCatalogueItems[r];
  order.unpaid = 0;
  // Closes the gap so the offered records stay contiguous from 1: taking slot 2 moves 3 to 2, 4 to
  // 3 and so on, and the last record is blanked.
  for (int i = r; i < kCatalogueRecords - 1; ++i) gCatalogueItems[i] = gCatalogueItems[i + 1];
  gCatalogueItems[kCatalogueRecords - 1] = ItemRecord{};
  --gHubState.catalogueCount;
  PlaySoundEffect(207);
  PlaySoundEffect(173);
  PostMessageReplace(1, (name + "ですね…").c_str(), tl::kOrderDelivery);
  PresentFrames(10);
  PlayTerminalFadeOut();
}

void RunCompanionHireService() {
  SwitchOn(12, 13);
  if (gHubState.hireIntroDone == 0) {
    Tell(tl::kHireIntro);
    gHubState.hireIntroDone = 1;
  }
  // One hired companion can wait at a time; while the flag is 1 the fee question is not reached.
  if (gHubState.companionHired == 1) {
    Tell(tl::kHireWaiting);
    EndSpeech();
    PlayTerminalFadeOut();
    return;
  }
  Tell(tl::kHireOffer);
  AskYesNo(13);
}

namespace {

// The shared ending of both ways to pay, from the purse alone or with the account's help. The fee
// must already be taken when it is called.
void HireDone() {
  gHubState.companionHired = 1;
  Tell(tl::kHireDone);
  EndSpeech();
  PlayTerminalFadeOut();
}

}  // namespace

void PayCompanionHireFee() {
  if (gItemState.gold >= kHireFee) {
    PlaySoundEffect(207);
    gItemState.gold -= kHireFee;
    HireDone();
    return;
  }
  OpenSpeech("「おっと…", "お金が足りないようですな」");
  // With 1500 in the purse the shortfall is 500. It stays in gHubState for ConfirmCompanionHire,
  // which charges exactly that sum.
  gHubState.hireShortfall = kHireFee - gItemState.gold;
  // If the account cannot cover the rest either, the call ends here with no money taken.
  if (gHubState.hireShortfall > gHubState.bankBalance) {
    EndSpeech();
    PlayTerminalFadeOut();
    return;
  }
  OfferAccount("「口座のお金を足しますか？」", 14);
}

void ConfirmCompanionHire() {
  // Relies on PayCompanionHireFee having set the shortfall and checked it against the balance;
  // nothing is checked again here. The purse is emptied because all of it goes toward the fee.
  gHubState.bankBalance -= gHubState.hireShortfall;
  gItemState.gold = 0;
  PlaySoundEffect(207);
  HireDone();
}

void RunKillerInvestigationService() {
  SwitchOn(14, 15);
  OpenSpeech(tl::kInvestigatorAnswer);
  // Zero means no killer is on record, so the contact explains the service and hangs up without
  // asking for the fee.
  if (gMenuState.killerEntry == 0) {
    TellMore(tl::kInvestigatorExplain);
    EndSpeech();
    PlayCountdownFlash();
    return;
  }
  const int kind = gMenuState.killerEntry;
  // A kind outside the monster table leaves the name empty instead of reading past the end.
  const std::string name = kind > 0 && kind < kMonsterKindCount ? std::string(gCatalogueState.monsterKinds[kind].name) : "";
  AddPair(("「" + name + "に").c_str(), "　やられてしまったようですね？」");
  AddPair("「10000Gの調査費で", "　敵の能力を調べられます」");
  AskYesNo(25);
}

void PayInvestigationFee() {
  if (gItemState.gold >= kInvestigationFee) {
    PlaySoundEffect(207);
    gItemState.gold -= kInvestigationFee;
    EndSpeech();
    ShowInvestigatedMonster();
    return;
  }
  OpenSpeech("「おや…", "　お金が足りないようです」");
  // The same field serves the orders and the hiring, so it is valid just for the question that
  // follows directly.
  gHubState.hireShortfall = kInvestigationFee - gItemState.gold;
  if (gHubState.hireShortfall > gHubState.bankBalance) {
    EndSpeech();
    PlayCountdownFlash();
    return;
  }
  OfferAccount("「口座のお金を足しますか？」", 26);
}

void ChargeInvestigationFromAccount() {
  // The purse goes in whole and the account pays the rest: 4000 in hand means 6000 from the
  // balance. PayInvestigationFee must have set the shortfall first.
  gItemState.gold = 0;
  PlaySoundEffect(207);
  gHubState.bankBalance -= gHubState.hireShortfall;
  EndSpeech();
  ShowInvestigatedMonster();
}

void ShowInvestigatedMonster() {
  const int kind = gMenuState.killerEntry;
  // Entries count from 1, so 0 can stand for not found. A kind already listed reuses its entry,
  // which keeps the encyclopedia free of duplicates.
  int entry = 0;
  for (int e = 1; e <= gHubState.investigatedCount && e < kEncyclopediaEntries; ++e) {
    if (gHubState.encyclopediaKinds[e] == kind) {
      entry = e;
      break;
    }
  }
  // Adds a new entry while there is room; in a full encyclopedia nothing is written and the entry
  // stays 0.
  if (entry == 0 && gHubState.investigatedCount >= 0 && gHubState.investigatedCount < kEncyclopediaEntries - 1) {
    entry = ++gHubState.investigatedCount;
    gHubState.encyclopediaKinds[entry] = static_cast<int16_t>(kind);
  }
  // Clearing the killer is what stops a second investigation of the same death. The kind was
  // copied to a local first because the texts below still need it.
  gMenuState.killerEntry = 0;
  gMenuState.encyclopediaIndex = entry;
  gMenuState.monsterInfoOpen = 1;
  gMenuState.killerPanelOpen = 1;
  PlaySoundEffect(212);
  gMenuState.recordsScreen = 1;
  FormatMonsterCategoryTexts(kind);
  if (gHubState.investigatedCount == 0) {
    WaitForMonsterInfoClose();
  } else {
    ShowMonsterInfoPanel();
  }
  PlayCountdownFlash();
}

void RestockOrderCatalogue() {
  gHubState.catalogueCount = static_cast<uint8_t>(CatalogueCountForFloor(gHeroState.floor));
  // The factor is 2, 3 or 4 and applies to the whole catalogue until the next restock.
  gHubState.orderPriceFactor = static_cast<uint8_t>(GetRand(2) + 2);
  // The generator writes to the floor item named by genItemIndex. Floor item 0 is borrowed as its
  // target, and the caller's index is put back at the end.
  const int savedTarget = gFloorState.genItemIndex;
  // Ten records are refilled whatever the floor, though catalogueCount opens at most the first 8
  // to the hero.
  for (int r = 1; r <= 10; ++r) {
    gCatalogueItems[r] = ItemRecord{};
    gFloorState.genItemIndex = 0;
    gFloorState.floorItems[0] = ItemRecord{};
    gFloorState.itemGenClass = CatalogueClass(GetRand(99));
    const auto area = gHeroState.area;
    // In the hub or in area 4 the generator runs as if in area 2. The real area is restored right
    // after it, before anything else can read the changed value.
    if (gFloorState.inHub == 1 || gHeroState.area == 4) gHeroState.area = 2;
    // When set, this hook takes the generator's place and is expected to fill floor item 0 in the
    // same way.
    if (gHubState.restockGeneratorSeam != nullptr) {
      gHubState.restockGeneratorSeam();
    } else {
      GenerateRandomItem();
    }
    gHeroState.area = area;
    ItemRecord& item = gCatalogueItems[r];
    item = gFloorState.floorItems[0];
    // Catalogue stock is marked unpaid; ConfirmItemOrder clears the mark on the ordered copy. The
    // other marks are reset so the generator's rolls for them do not carry over.
    item.unpaid = 1;
    item.curse = 0;
    item.identified = 0;
    item.special = 0;
  }
  // Blanks the borrowed slot so that the last generated item does not remain in the floor list.
  gFloorState.floorItems[0] = ItemRecord{};
  gFloorState.genItemIndex = savedTarget;
}
