// The hotel's computer terminal: the bank account with its amount entry, the
// procurement contact's catalogue and orders, the hiring contact, the
// foundation's investigation of the last killer, the terminal's screen
// pictures, and the catalogue's restock at the end of every run.
#include "hub/terminal.h"

#include <cstdio>
#include <string>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "floors/floors_state.h"
#include "floors/item_generation.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/conversations.h"
#include "hub/hub_state.h"
#include "hub/room_spots.h"
#include "hub/speech.h"
#include "hub/terminal_lines.h"
#include "items/item_commands.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "menus/collections.h"
#include "menus/menus_state.h"
#include "render/render_state.h"
#include "run/run_state.h"

namespace tl = terminallines;

uint8_t gTerminalMenuRow = 0;
void (*gRestockGeneratorSeam)() = nullptr;

namespace {

constexpr int kHireFee = 2000;
constexpr int kInvestigationFee = 10000;
// The amount entry's cursor: the ones digit at 95, 15 less per digit up.
constexpr int kOnesDigitX = 95;
constexpr int kDigitStep = 15;
constexpr int kTopDigitX = kOnesDigitX - 5 * kDigitStep;

int8_t* const kDigits[6] = {&gAmountDigit1, &gAmountDigit2, &gAmountDigit3,
                            &gAmountDigit4, &gAmountDigit5, &gAmountDigit6};

void SetDigits(int32_t amount) {
  for (int i = 5; i >= 0; --i) {
    *kDigits[i] = static_cast<int8_t>(amount % 10);
    amount /= 10;
  }
}

int32_t Room(int32_t held) { return held >= kMaxMoney ? 0 : kMaxMoney - held; }
int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }

// The most the entry may spell: what can move without passing either cap.
int32_t AmountLimit() {
  const int32_t purse = gGold > 0 ? gGold : 0;
  const int32_t balance = gBankBalance > 0 ? gBankBalance : 0;
  if (gAmountEntryOpen == 1) return Smaller(purse, Room(balance));
  return Smaller(balance, Room(purse));
}

// The terminal's screen switching on for a contact: the start-up pictures,
// the contact's first picture for a frame, then his second while he talks.
void SwitchOn(int first, int talking) {
  PlaySoundEffect(210);
  constexpr uint8_t kStartUp[] = {1, 2, 3, 4, 4, 4, 4, 4, 5, 6, 7, 5};
  for (uint8_t step : kStartUp) {
    gTerminalSceneStep = step;
    PresentFrame();
  }
  gTerminalSceneStep = static_cast<uint8_t>(first);
  PresentFrame();
  gTerminalSceneStep = static_cast<uint8_t>(talking);
}

// "%dG ..." lines.
std::string Money(int32_t amount, const char* tail) {
  char line[48];
  std::snprintf(line, sizeof line, "%dG %s", static_cast<int>(amount), tail);
  return line;
}

std::string ItemKindName(int kind) {
  return kind >= 0 && kind < kItemKindRows ? std::string(gItemKinds[kind].name) : std::string();
}

// The item generator's class by a roll of 0..99.
uint8_t CatalogueClass(int roll) {
  if (roll < 5) return ITEM_CLASS_FOOD;
  if (roll < 10) return 4;  // drinks
  if (roll < 60) return ITEM_CLASS_EQUIP_DISC;
  if (roll < 70) return ITEM_CLASS_MEMORY_DISC;
  if (roll < 85) return ITEM_CLASS_RANGED_DISC;
  return ITEM_CLASS_BOOK;
}

// How many catalogue records a run ending on `floor` offers.
int CatalogueCountForFloor(int floor) {
  constexpr int kFromFloor[] = {4, 8, 12, 15, 18, 20, 22, 25};
  int count = 0;
  for (int from : kFromFloor)
    if (floor >= from) ++count;
  return count;
}

// The price of catalogue record `r`.
int32_t CataloguePrice(const ItemRecord& item) {
  const int kind = item.kind;
  const int64_t base = kind >= 0 && kind < kItemKindRows ? gItemKinds[kind].price : 0;
  const int64_t price = static_cast<int64_t>(gOrderPriceFactor) * (base + 50 * (int64_t{item.count} + item.plus));
  return static_cast<int32_t>(price > 0x7fffffff ? 0x7fffffff : price < 0 ? 0 : price);
}

// The account offered for the rest of a price: the pair and question `id`.
void OfferAccount(const char* line, int id) {
  PostMessageAppend(1, line, "");
  AskYesNo(id);
}

// The order list: true when an entry was chosen (it is gSelItemSlot).
enum class ListResult { Chosen, Left };
ListResult RunOrderList() {
  const int count = gCatalogueCount;
  gShopListOpen = 1;
  gContentsWindowHeight = 20 * count + 67;
  gSelItemSlot = 1;
  gListCursorY = 45;
  gMessageVisible = 0;
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gShopListOpen = 0;
      return ListResult::Left;
    }
    if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      gShopListOpen = 0;
      return ListResult::Left;
    }
    if (ButtonPressed(kButtonDown)) {
      PlaySoundEffect(100);
      gSelItemSlot = gSelItemSlot >= count ? 1 : gSelItemSlot + 1;
      gListCursorY = 45 + 22 * (gSelItemSlot - 1);
      PresentFrames(2);
      continue;
    }
    if (ButtonPressed(kButtonUp)) {
      PlaySoundEffect(100);
      gSelItemSlot = gSelItemSlot <= 1 ? count : gSelItemSlot - 1;
      gListCursorY = 45 + 22 * (gSelItemSlot - 1);
      PresentFrames(2);
      continue;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      PlaySoundEffect(212);
      gShopListOpen = 0;
      return ListResult::Chosen;
    }
  }
}

}  // namespace

void PlayTerminalFadeOut() {
  PlaySoundEffect(211);
  for (int step = 5; step >= 1; --step) {
    gTerminalSceneStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  gTerminalSceneStep = 0;
}

void RunComputerTerminalMenu() {
  PlaySoundEffect(212);
  for (auto& line : gMessageLines) line[0] = '\0';
  gMessageScroll = 0;
  if (gClearFlags == 0) {
    SetMessageLine(0, "パソコンが置いてある。");
    SetMessageLine(1, "まだ使えないようだ…");
    gMessageColorKind = 1;
    gMessageVisible = 1;
    gMessageAge = 0;
    WaitForConfirmKey();
    gMessageVisible = 0;
    return;
  }
  PostMessageReplace(1, "何をしますか？");
  constexpr int kRows = 5;
  gTerminalMenuRow = 0;
  gMenuCursorX = 19;
  gMenuCursorY = 45;
  gTerminalMenu = 1;
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gTerminalMenu = 0;
      return;
    }
    const int step = ButtonPressed(kButtonDown) ? 1 : ButtonPressed(kButtonUp) ? -1 : 0;
    if (step != 0) {
      gTerminalMenuRow = static_cast<uint8_t>((gTerminalMenuRow + step + kRows) % kRows);
      gMenuCursorY = 45 + 16 * gTerminalMenuRow;
      PlaySoundEffect(100);
      PresentFrames(2);
      continue;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      PlaySoundEffect(212);
      gTerminalMenu = 0;
      gMessageVisible = 0;
      switch (gTerminalMenuRow) {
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
      gTerminalMenu = 0;
      gMessageVisible = 0;
      return;
    }
  }
}

void AskBankDeposit() {
  gAmountEntryOpen = 1;
  PostMessageReplace(1, Money(gBankBalance, "入っています。").c_str(), "何G 口座に入れますか？");
  PresentFrames(2);
  RunAmountInputDialog();
}

void AskBankWithdrawal() {
  gAmountEntryOpen = 2;
  PostMessageReplace(1, Money(gBankBalance, "入っています。").c_str(), "何G 口座から出しますか？");
  PresentFrames(2);
  RunAmountInputDialog();
}

int32_t AmountFromDigits() {
  int32_t amount = 0;
  for (const int8_t* d : kDigits) amount = amount * 10 + *d;
  return amount;
}

int RunAmountInputDialog() {
  SetDigits(0);
  gAmountCursorX = kOnesDigitX;
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gAmountEntryOpen = 0;
      return 0;
    }
    if (ButtonPressed(kButtonCancel)) {
      gAmountEntryOpen = 0;
      PresentFrames(10);
      return 0;
    }
    if (ButtonPressed(kButtonLeft) && gAmountCursorX > kTopDigitX) {
      gAmountCursorX -= kDigitStep;
      PlaySoundEffect(100);
      PresentFrames(2);
      continue;
    }
    if (ButtonPressed(kButtonRight) && gAmountCursorX < kOnesDigitX) {
      gAmountCursorX += kDigitStep;
      PlaySoundEffect(100);
      PresentFrames(2);
      continue;
    }
    const int change = ButtonPressed(kButtonUp) ? 1 : ButtonPressed(kButtonDown) ? -1 : 0;
    if (change != 0) {
      PlaySoundEffect(100);
      int8_t& digit = *kDigits[5 - (kOnesDigitX - gAmountCursorX) / kDigitStep];
      digit = static_cast<int8_t>((digit + change + 10) % 10);
      const int32_t limit = AmountLimit();
      if (AmountFromDigits() > limit) SetDigits(limit);
      PresentFrames(2);
      continue;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      const int32_t amount = Smaller(AmountFromDigits(), AmountLimit());
      const bool deposit = gAmountEntryOpen == 1;
      if (deposit) {
        gBankBalance += amount;
        gGold -= amount;
      } else {
        gBankBalance -= amount;
        gGold += amount;
        if (gGold > kMaxMoney) gGold = kMaxMoney;
      }
      PlaySoundEffect(207);
      PostMessageReplace(1, Money(amount, deposit ? "口座に入れた。" : "口座から出した。").c_str());
      gAmountEntryOpen = 0;
      PresentFrames(10);
      return amount;
    }
  }
}

void RunItemOrderService() {
  SwitchOn(8, 9);
  if (gOrderIntroDone == 0) {
    Tell(tl::kOrderIntro);
    gOrderIntroDone = 1;
  }
  if (gCatalogueItems[1].kind == 0) gCatalogueCount = 0;
  if (gCatalogueCount > kCatalogueRecords - 1) gCatalogueCount = kCatalogueRecords - 1;
  const bool offered = gCatalogueCount > 0;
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
      gTerminalSceneStep = 0;
      PlayTerminalFadeOut();
      return;
    }
    const ItemRecord& chosen = gCatalogueItems[gSelItemSlot];
    gOrderPrice = CataloguePrice(chosen);
    const std::string name = ItemKindName(chosen.kind);
    if (gGold >= gOrderPrice) {
      PlaySoundEffect(173);
      PostMessageReplace(1, ("【" + name + "】は").c_str(), Money(gOrderPrice, "です。").c_str());
      gBuyChoiceCaptions = 1;
      AskYesNo(12);
      break;
    }
    PlaySoundEffect(173);
    PostMessageReplace(1, "それを買うには お金が足りません。");
    gHireShortfall = gOrderPrice - gGold;
    WaitForConfirmKey();
    if (gHireShortfall > gBankBalance) {
      if (gRunEnded != 0) return;
      continue;
    }
    OfferAccount("口座のお金を足して買いますか？", 11);
    break;
  }
  // An order not bought leaves the screen on: it switches off here.
  if (gTerminalSceneStep != 0) {
    EndSpeech();
    PlayTerminalFadeOut();
  }
}

void ConfirmItemOrder() {
  const int r = gSelItemSlot;
  if (r < 1 || r > gCatalogueCount || r >= kCatalogueRecords || gOrderCount < 0 || gOrderCount >= kOrderRecords - 1)
    return;
  const std::string name = ItemKindName(gCatalogueItems[r].kind);
  ItemRecord& order = gOrders[++gOrderCount];
  order = gCatalogueItems[r];
  order.unpaid = 0;
  for (int i = r; i < kCatalogueRecords - 1; ++i) gCatalogueItems[i] = gCatalogueItems[i + 1];
  gCatalogueItems[kCatalogueRecords - 1] = ItemRecord{};
  --gCatalogueCount;
  PlaySoundEffect(207);
  PlaySoundEffect(173);
  PostMessageReplace(1, (name + "ですね…").c_str(), tl::kOrderDelivery);
  PresentFrames(10);
  PlayTerminalFadeOut();
}

void RunCompanionHireService() {
  SwitchOn(12, 13);
  if (gHireIntroDone == 0) {
    Tell(tl::kHireIntro);
    gHireIntroDone = 1;
  }
  if (gCompanionHired == 1) {
    Tell(tl::kHireWaiting);
    EndSpeech();
    PlayTerminalFadeOut();
    return;
  }
  Tell(tl::kHireOffer);
  AskYesNo(13);
}

namespace {

void HireDone() {
  gCompanionHired = 1;
  Tell(tl::kHireDone);
  EndSpeech();
  PlayTerminalFadeOut();
}

}  // namespace

void PayCompanionHireFee() {
  if (gGold >= kHireFee) {
    PlaySoundEffect(207);
    gGold -= kHireFee;
    HireDone();
    return;
  }
  OpenSpeech("「おっと…", "お金が足りないようですな」");
  gHireShortfall = kHireFee - gGold;
  if (gHireShortfall > gBankBalance) {
    EndSpeech();
    PlayTerminalFadeOut();
    return;
  }
  OfferAccount("「口座のお金を足しますか？」", 14);
}

void ConfirmCompanionHire() {
  gBankBalance -= gHireShortfall;
  gGold = 0;
  PlaySoundEffect(207);
  HireDone();
}

void RunKillerInvestigationService() {
  SwitchOn(14, 15);
  OpenSpeech(tl::kInvestigatorAnswer);
  if (gKillerEntry == 0) {
    TellMore(tl::kInvestigatorExplain);
    EndSpeech();
    PlayCountdownFlash();
    return;
  }
  const int kind = gKillerEntry;
  const std::string name = kind > 0 && kind < kMonsterKindCount ? std::string(gMonsterKinds[kind].name) : "";
  AddPair(("「" + name + "に").c_str(), "　やられてしまったようですね？」");
  AddPair("「10000Gの調査費で", "　敵の能力を調べられます」");
  AskYesNo(25);
}

void PayInvestigationFee() {
  if (gGold >= kInvestigationFee) {
    PlaySoundEffect(207);
    gGold -= kInvestigationFee;
    EndSpeech();
    ShowInvestigatedMonster();
    return;
  }
  OpenSpeech("「おや…", "　お金が足りないようです」");
  gHireShortfall = kInvestigationFee - gGold;
  if (gHireShortfall > gBankBalance) {
    EndSpeech();
    PlayCountdownFlash();
    return;
  }
  OfferAccount("「口座のお金を足しますか？」", 26);
}

void ChargeInvestigationFromAccount() {
  gGold = 0;
  PlaySoundEffect(207);
  gBankBalance -= gHireShortfall;
  EndSpeech();
  ShowInvestigatedMonster();
}

void ShowInvestigatedMonster() {
  const int kind = gKillerEntry;
  int entry = 0;
  for (int e = 1; e <= gInvestigatedCount && e < kEncyclopediaEntries; ++e) {
    if (gEncyclopediaKinds[e] == kind) {
      entry = e;
      break;
    }
  }
  if (entry == 0 && gInvestigatedCount >= 0 && gInvestigatedCount < kEncyclopediaEntries - 1) {
    entry = ++gInvestigatedCount;
    gEncyclopediaKinds[entry] = static_cast<int16_t>(kind);
  }
  gKillerEntry = 0;
  gEncyclopediaIndex = entry;
  gMonsterInfoOpen = 1;
  gKillerPanelOpen = 1;
  PlaySoundEffect(212);
  gRecordsScreen = 1;
  FormatMonsterCategoryTexts(kind);
  if (gInvestigatedCount == 0) {
    WaitForMonsterInfoClose();
  } else {
    ShowMonsterInfoPanel();
  }
  PlayCountdownFlash();
}

void RestockOrderCatalogue() {
  gCatalogueCount = static_cast<uint8_t>(CatalogueCountForFloor(gFloor));
  gOrderPriceFactor = static_cast<uint8_t>(GetRand(2) + 2);
  const int savedTarget = gGenItemIndex;
  for (int r = 1; r <= 10; ++r) {
    gCatalogueItems[r] = ItemRecord{};
    gGenItemIndex = 0;
    gFloorItems[0] = ItemRecord{};
    gItemGenClass = CatalogueClass(GetRand(99));
    const auto area = gArea;
    if (gInHub == 1 || gArea == 4) gArea = 2;
    if (gRestockGeneratorSeam != nullptr) {
      gRestockGeneratorSeam();
    } else {
      GenerateRandomItem();
    }
    gArea = area;
    ItemRecord& item = gCatalogueItems[r];
    item = gFloorItems[0];
    item.unpaid = 1;
    item.curse = 0;
    item.identified = 0;
    item.special = 0;
  }
  gFloorItems[0] = ItemRecord{};
  gGenItemIndex = savedTarget;
}
