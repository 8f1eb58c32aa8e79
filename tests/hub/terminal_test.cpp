// The terminal: the amount entry's limits, the catalogue's restock, an
// order, a hire paid partly from the account and the investigation.
#include "hub/terminal.h"

#include <string>
#include <vector>

#include "catalogues/catalogue_state.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "floors/item_generation.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

// A press and then frames enough for every loop to read the next one.
void Add(Script& s, int key, int times = 1) {
  // A count of 0 adds nothing, so a table row can leave out a key by giving it 0 presses.
  for (int i = 0; i < times; ++i) {
    s.push_back(Press(key));
    for (int f = 0; f < 4; ++f) s.push_back(Idle());
  }
}

// Puts the hero in the hub with an empty purse and an empty account, and marks both introductions
// as done so that the key scripts need not play through them. Each test then sets only the money,
// catalogue or killer it is about.
class Terminal : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitMonsterKinds();
    InitItemKindTable();
    gHeroState.area = 0;
    gFloorState.inHub = 1;
    gItemState.gold = 0;
    gHubState.bankBalance = 0;
    gHubState.orderIntroDone = 1;
    gHubState.hireIntroDone = 1;
    gHubState.companionHired = 0;
  }
  // Returned as a string so that the checks compare the text and not the address of the buffer.
  static std::string Line(int n) { return gFrameState.messageLines[n]; }
};

// The cursor starts on the ones digit, so 3 moves left and one turn up ask for 1000. The limit is
// the smaller of what the source holds and what the target can still take below 999999: with
// 999900 in the account only 99 fit, and with 999000 in the purse only 999.
TEST_F(Terminal, TheAmountIsHeldToWhatCanMoveWhileItsDigitsAreSet) {
  struct Case {
    const char* what;
    int entry;  // 1 deposit, 2 withdrawal
    int gold, balance;
    int left, up, down;  // the cursor moved left, then the digit turned
    int moved, goldAfter, balanceAfter;
  } cases[] = {
      {"above the purse", 1, 500, 0, 3, 1, 0, 500, 0, 500},
      {"past the account's cap", 1, 5000, 999900, 3, 1, 0, 99, 4901, 999999},
      {"within both", 1, 5000, 10, 2, 3, 0, 300, 4700, 310},
      {"down from 0 wraps to 9", 1, 50, 0, 0, 0, 1, 9, 41, 9},
      {"above the balance", 2, 0, 300, 3, 1, 0, 300, 300, 0},
      {"near a full purse", 2, 999000, 5000, 3, 1, 0, 999, 999999, 4001},
      {"the top digit", 2, 0, 999999, 5, 9, 0, 900000, 900000, 99999},
  };
  for (const Case& c : cases) {
    // Both sums are set again for each case, as the transfer of the case before has changed them.
    gItemState.gold = c.gold;
    gHubState.bankBalance = c.balance;
    Script keys;
    Add(keys, kKeyLeft, c.left);
    Add(keys, kKeyUp, c.up);
    Add(keys, kKeyDown, c.down);
    Add(keys, kKeyZ);
    RunScripted(keys, [&c] { c.entry == 1 ? AskBankDeposit() : AskBankWithdrawal(); });
    EXPECT_EQ(gItemState.gold, c.goldAfter) << c.what;
    EXPECT_EQ(gHubState.bankBalance, c.balanceAfter) << c.what;
    // The digits keep the amount after the entry closes. A request of 1000 against a purse of 500
    // must read 500 here, so the limit has to reach the digits themselves and not just the sum
    // that is moved.
    EXPECT_EQ(AmountFromDigits(), c.moved) << c.what;
    const std::string tail = c.entry == 1 ? "G 口座に入れた。" : "G 口座から出した。";
    EXPECT_EQ(Line(0), std::to_string(c.moved) + tail) << c.what;
    EXPECT_EQ(gMenuState.amountEntryOpen, 0);
  }
}

// The amount set is 400, which both the purse of 800 and the account of 900 could cover. No limit
// comes into play, and the cancel key alone keeps the money where it is.
TEST_F(Terminal, CancellingTheEntryMovesNothingAndSaysNothing) {
  for (int entry : {1, 2}) {
    gItemState.gold = 800;
    gHubState.bankBalance = 900;
    // The sound log runs on between the two entries, so it is emptied before each to let the exact
    // comparison below hold.
    Sounds().clear();
    Script keys;
    Add(keys, kKeyLeft, 2);
    Add(keys, kKeyUp, 4);
    Add(keys, kKeyX);
    RunScripted(keys, [entry] { entry == 1 ? AskBankDeposit() : AskBankWithdrawal(); });
    EXPECT_EQ(gItemState.gold, 800);
    EXPECT_EQ(gHubState.bankBalance, 900);
    // The newest report logged is still the question.
    EXPECT_EQ(std::string(gFrameState.messageLog[1]), "900G 入っています。");
    EXPECT_EQ(gMenuState.amountEntryOpen, 0);
    // Two cursor moves and four digit turns account for the six sounds; a sound for the cancel key
    // would make a seventh.
    EXPECT_EQ(Sounds(), (std::vector<int>(6, 100)));
  }
}

TEST_F(Terminal, TheRestockOffersByTheLastFloorAndGeneratesTheHubAsDungeonTwo) {
  struct Call {
    // What the generator sees at the moment it is called: the area, the class asked for and the
    // slot to fill.
    int area, cls, target;
  };
  // Static, so that the lambda below reaches it without a capture. It therefore has to be emptied
  // for each case.
  static std::vector<Call> calls;
  // Stands in for the item generator. The kinds count up from 601, which shows the order of the
  // calls, and the other fields get values the restock has to keep (plus) or overwrite (unpaid,
  // curse, identified, special).
  gHubState.restockGeneratorSeam = [] {
    calls.push_back({gHeroState.area, gFloorState.itemGenClass, gFloorState.genItemIndex});
    ItemRecord& r = gFloorState.floorItems[0];
    r.kind = 600 + static_cast<int>(calls.size());
    r.plus = 2;
    r.unpaid = 0;
    r.curse = 1;
    r.identified = 1;
    r.special = 2;
  };
  // The floor decides how many offers are open: 3 gives none, 4 gives one, and from 25 on it stays
  // at 8. Areas 0 and 4 are generated as area 2, the others shown as themselves.
  struct Case {
    int floor, area, inHub, count, generatedArea;
  } cases[] = {
      {0, 0, 1, 0, 2}, {3, 1, 0, 0, 1},  {4, 1, 0, 1, 1},  {8, 3, 0, 2, 3},  {12, 4, 0, 3, 2},
      {15, 5, 0, 4, 5}, {18, 6, 0, 5, 6}, {20, 7, 0, 6, 7}, {22, 2, 0, 7, 2}, {25, 1, 0, 8, 1},
      {40, 1, 0, 8, 1},
  };
  // Each roll's class by its band: food, drinks, equipment, usable DISCs,
  // shooting items, books; the edges of each band.
  const int rolls[10] = {4, 5, 9, 10, 59, 60, 70, 84, 85, 99};
  // Read index by index with the rolls: 4 gives class 6, 5 and 9 give 4, 10 and 59 give 1, 60
  // gives 5, 70 and 84 give 3, 85 and 99 give 9.
  const int classes[10] = {6, 4, 4, 1, 1, 5, 3, 3, 9, 9};
  int factorRoll = 0;
  for (const Case& c : cases) {
    calls.clear();
    gHeroState.floor = c.floor;
    gHeroState.area = c.area;
    gFloorState.inHub = static_cast<uint8_t>(c.inHub);
    // Any value but 0 will do: the restock generates into slot 0 and must put this 7 back
    // afterwards.
    gFloorState.genItemIndex = 7;
    // The price factor is drawn first, then one roll for each item. A draw of 0, 1 or 2 gives a
    // factor of 2, 3 or 4, and the cases take these in turn.
    std::vector<KitDraw> draws = {{factorRoll, 2}};
    for (int roll : rolls) draws.emplace_back(roll, 99);
    KitScriptRand(draws);
    RestockOrderCatalogue();
    KitEndRandScript();
    EXPECT_EQ(gHubState.catalogueCount, c.count) << c.floor;
    EXPECT_EQ(gHubState.orderPriceFactor, factorRoll + 2) << c.floor;
    // Ten items are generated even when the count of offers is 0. The loop below indexes the
    // calls, so a shorter list has to stop the test here.
    ASSERT_EQ(calls.size(), 10u);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(calls[i].area, c.generatedArea) << c.floor;
      EXPECT_EQ(calls[i].cls, classes[i]) << rolls[i];
      EXPECT_EQ(calls[i].target, 0);
      const ItemRecord& r = gCatalogueItems[1 + i];
      EXPECT_EQ(r.kind, 601 + i);
      EXPECT_EQ(r.plus, 2);
      EXPECT_EQ(r.unpaid, 1);
      EXPECT_EQ(r.curse, 0);
      EXPECT_EQ(r.identified, 0);
      EXPECT_EQ(r.special, 0);
    }
    EXPECT_EQ(gHeroState.area, c.area);
    EXPECT_EQ(gFloorState.genItemIndex, 7);
    factorRoll = (factorRoll + 1) % 3;
  }
  gHubState.restockGeneratorSeam = nullptr;
}

TEST_F(Terminal, BuyingTheSecondOfFiveMovesTheRestUpAndOrdersIt) {
  gHubState.clearFlags = 1;
  gHubState.orderPriceFactor = 2;
  gHubState.catalogueCount = 5;
  for (int i = 1; i <= 5; ++i) {
    gCatalogueItems[i] = ItemRecord{};
    gCatalogueItems[i].kind = 600 + i;
    gCatalogueItems[i].count = 1;
    gCatalogueItems[i].unpaid = 1;
  }
  gHubState.orderCount = 0;
  // The factor multiplies the catalogue price after 50 has been added to it. The 40 added to the
  // purse must be exactly what is left after the purchase.
  const int price = 2 * (gCatalogueState.itemKinds[602].price + 50);
  gItemState.gold = price + 40;
  // The menu: down twice to the procurement contact; his question, the
  // list (down once to the second item), the price and "買う".
  Script keys;
  Add(keys, kKeyDown, 2);
  Add(keys, kKeyZ);
  Add(keys, kKeyZ);
  Add(keys, kKeyDown);
  Add(keys, kKeyZ);
  Add(keys, kKeyZ);
  RunScripted(keys, [] { RunComputerTerminalMenu(); });
  EXPECT_EQ(gHubState.catalogueCount, 4);
  // The items behind the gap each move up one slot and the fifth slot is emptied, so 605 does not
  // appear twice.
  const int left[5] = {601, 603, 604, 605, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(gCatalogueItems[1 + i].kind, left[i]) << i;
  ASSERT_EQ(gHubState.orderCount, 1);
  EXPECT_EQ(gOrders[1].kind, 602);
  EXPECT_EQ(gOrders[1].unpaid, 0);
  EXPECT_EQ(gItemState.gold, 40);
  EXPECT_EQ(gRenderState.terminalSceneStep, 0);
  EXPECT_EQ(gMenuState.shopListOpen, 0);
  EXPECT_EQ(gHubState.buyChoiceCaptions, 0);
}

TEST_F(Terminal, TheTerminalWaitsForTheFirstClear) {
  gHubState.clearFlags = 0;
  // The length of the newest log entry is taken beforehand; the terminal's line is shown in the
  // window but must leave the log as it was.
  const int logged = static_cast<int>(std::strlen(gFrameState.messageLog[1]));
  RunScripted({Press(kKeyZ)}, [] { RunComputerTerminalMenu(); });
  EXPECT_EQ(Line(0), "パソコンが置いてある。");
  EXPECT_EQ(gMenuState.terminalMenu, 0);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  EXPECT_EQ(static_cast<int>(std::strlen(gFrameState.messageLog[1])), logged);  // not logged
}

// The hire costs 2000. With 1500 in the purse the account pays the missing 500 and keeps 300 of
// its 800; further down, 1000 and 999 together fall short by one.
TEST_F(Terminal, AHireShortOfThePurseTakesTheRestFromTheAccountOnce) {
  gItemState.gold = 1500;
  gHubState.bankBalance = 800;
  // The offer (its wait, then yes), the shortage (its wait, then yes), the
  // hire's speech.
  Script keys;
  Add(keys, kKeyZ, 5);
  RunScripted(keys, [] { RunCompanionHireService(); });
  EXPECT_EQ(gItemState.gold, 0);
  EXPECT_EQ(gHubState.bankBalance, 300);
  EXPECT_EQ(gHubState.companionHired, 1);
  EXPECT_EQ(gRenderState.terminalSceneStep, 0);
  // While he waits, no second hire.
  gItemState.gold = 5000;
  Script again;
  Add(again, kKeyZ, 3);
  RunScripted(again, [] { RunCompanionHireService(); });
  EXPECT_EQ(gItemState.gold, 5000);
  EXPECT_EQ(gHubState.companionHired, 1);
  // The account holds exactly what the purse lacks: hired, both emptied.
  gHubState.companionHired = 0;
  gItemState.gold = 1500;
  gHubState.bankBalance = 500;
  RunScripted(keys, [] { RunCompanionHireService(); });
  EXPECT_EQ(gItemState.gold, 0);
  EXPECT_EQ(gHubState.bankBalance, 0);
  EXPECT_EQ(gHubState.companionHired, 1);
  // Short of both: the contact switches off.
  gHubState.companionHired = 0;
  gItemState.gold = 1000;
  gHubState.bankBalance = 999;
  RunScripted(again, [] { RunCompanionHireService(); });
  EXPECT_EQ(gItemState.gold, 1000);
  EXPECT_EQ(gHubState.bankBalance, 999);
  EXPECT_EQ(gHubState.companionHired, 0);
  EXPECT_EQ(gRenderState.terminalSceneStep, 0);
}

// The entries count from 1. Killer 20 is not among the three and becomes entry 4; killer 12 is
// found at entry 2, so the count stays at the 4 the first case left. Each investigation costs
// 10000.
TEST_F(Terminal, AKillerIsEnteredInTheEncyclopediaOnceAndInvestigatedOnce) {
  gHubState.investigatedCount = 3;
  gHubState.encyclopediaKinds[1] = 5;
  gHubState.encyclopediaKinds[2] = 12;
  gHubState.encyclopediaKinds[3] = 7;
  struct Case {
    int killer, count, entry;
  } cases[] = {{20, 4, 4}, {12, 4, 2}};
  for (const Case& c : cases) {
    gMenuState.killerEntry = c.killer;
    gItemState.gold = 12000;
    // The answer and its two pairs, yes, then the panel closed.
    Script keys;
    Add(keys, kKeyZ, 4);
    Add(keys, kKeyX);
    RunScripted(keys, [] { RunKillerInvestigationService(); });
    EXPECT_EQ(gHubState.investigatedCount, c.count) << c.killer;
    EXPECT_EQ(gHubState.encyclopediaKinds[c.entry], c.killer);
    EXPECT_EQ(gMenuState.encyclopediaIndex, c.entry);
    // The killer is cleared once investigated. The last run below relies on this: it has 12000 at
    // hand and still pays nothing.
    EXPECT_EQ(gMenuState.killerEntry, 0);
    EXPECT_EQ(gItemState.gold, 2000);
    EXPECT_EQ(gMenuState.killerPanelOpen, 0);
    EXPECT_EQ(gMenuState.monsterInfoOpen, 0);
    EXPECT_EQ(gRenderState.terminalSceneStep, 0);
  }
  // The same death again: only the explanation.
  gItemState.gold = 12000;
  Script keys;
  Add(keys, kKeyZ, 3);
  RunScripted(keys, [] { RunKillerInvestigationService(); });
  EXPECT_EQ(gItemState.gold, 12000);
  EXPECT_EQ(gHubState.investigatedCount, 4);
  EXPECT_EQ(gMenuState.choicePrompt, 0);
}

}  // namespace
}  // namespace menu_test
