// The pictures of the prompt and hub windows other parts drive.
#include <cstdio>

#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/monster_images.h"
#include "menus/prompts.h"
#include "menus/window_look.h"
#include "netchat/netchat_state.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

class PromptPictures : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    BlankCanvas();
    gMenuCursorX = 19;
    gMenuCursorY = 45;
  }
  static uint32_t Back() { return Blended(kWindowBlue, 0, 100); }
  static bool Captions(const char* top, const char* bottom) {
    return TextAt(33, 47, top, kWhite, gFontP16, 16) && TextAt(33, 63, bottom, kWhite, gFontP16, 16);
  }
  // No caption ink right of the cursor.
  static bool NoCaptions() { return NoneOf(kWhite, 33, 47, 110, 80); }
};

TEST_F(PromptPictures, TwoChoiceCaptionPairsByTheQuestionsFlags) {
  struct Case {
    const char* what;
    uint8_t* flag;
    uint8_t value;
    int clearStage;
    const char* top;
    const char* bottom;
  } cases[] = {
      {"none", nullptr, 0, 0, "はい", "いいえ"},
      {"return offer", &gChoiceLabelSet, 1, 0, "はい", "いいえ"},
      {"tea", &gChoiceLabelSet, 2, 0, "いただく", "断る"},
      {"tea again", &gChoiceLabelSet, 3, 0, "いただく", "断る"},
      {"order", &gBuyChoiceCaptions, 1, 0, "買う", "やめる"},
      {"punch", &gHitChoiceCaptions, 1, 0, "ﾌﾞﾝ殴る", "放っとく"},
      {"sidekick", &gSidekickHitCaptions, 1, 0, "ﾌﾞﾝ殴る", "放っとく"},
      {"hotel exit", &gBarChoiceCaptions, 1, 1, "バーへ", "ﾎﾃﾙの外へ"},
      // Before the first clear the bar caption flag alone shows nothing.
      {"bar too early", &gBarChoiceCaptions, 1, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlankCanvas();
    ClearWindows();
    gClearStage = c.clearStage;
    if (c.flag != nullptr) *c.flag = c.value;
    DrawTwoChoicePrompt();
    if (c.top != nullptr) {
      EXPECT_TRUE(Captions(c.top, c.bottom));
    } else {
      EXPECT_TRUE(NoCaptions());
    }
    EXPECT_TRUE(TextAt(19, 45, ">", kWhite, gFontP16, 16, 3));
    EXPECT_EQ(CanvasPx(120, 86), kWhite);
  }
}

TEST_F(PromptPictures, RockPaperScissorsListsTheThreeHands) {
  gMenuCursorY = 61;
  DrawRockPaperScissors();
  EXPECT_TRUE(TextAt(33, 47, "グー", kWhite, gFontP16, 16));
  EXPECT_TRUE(TextAt(33, 63, "チョキ", kWhite, gFontP16, 16));
  EXPECT_TRUE(TextAt(33, 79, "パー", kWhite, gFontP16, 16));
  EXPECT_TRUE(TextAt(19, 61, ">", kWhite, gFontP16, 16, 3));
  EXPECT_EQ(CanvasPx(60, 102), kWhite);
}

TEST_F(PromptPictures, StairsCaptionsByDungeonAndFloor) {
  struct Case {
    int area;
    int floor;
    int stairs;
    const char* top;
  } cases[] = {
      {1, 12, 1, "のぼる"}, {1, 11, 1, "降りる"}, {2, 30, 1, "のぼる"}, {6, 30, 1, "のぼる"},
      {3, 99, 1, "のぼる"}, {5, 50, 1, "のぼる"}, {2, 29, 1, "降りる"}, {4, 30, 1, "降りる"},
      {7, 99, 1, "降りる"}, {1, 3, 2, "のぼる"}, {1, 3, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.area) + "/" + std::to_string(c.floor));
    BlankCanvas();
    gArea = static_cast<uint8_t>(c.area);
    gFloor = c.floor;
    gStairsGrid[GridIndex(gHeroX, gHeroY)] = static_cast<uint8_t>(c.stairs);
    DrawStairsPrompt();
    if (c.top != nullptr) {
      EXPECT_TRUE(Captions(c.top, "そのまま"));
    } else {
      EXPECT_TRUE(NoCaptions());
    }
    EXPECT_TRUE(TextAt(19, 45, ">", kWhite, gFontG16, 16, 3));
  }
  // In the hub the window is larger and has no captions.
  BlankCanvas();
  gInHub = 1;
  gStairsGrid[GridIndex(gHeroX, gHeroY)] = 1;
  DrawStairsPrompt();
  EXPECT_TRUE(NoCaptions());
  EXPECT_EQ(CanvasPx(212, 120), kWhite);
  EXPECT_EQ(CanvasPx(150, 146), kWhite);
  EXPECT_EQ(CanvasPx(215, 60), 0u);
}

TEST_F(PromptPictures, CompanionWindowDimsUnderItsOrders) {
  gSubCursorX = 130;
  gSubCursorY = 80;
  gMenuColumn = 0;
  DrawCompanionMenu();
  EXPECT_EQ(CanvasPx(30, 39), kWhite);
  EXPECT_TRUE(TextAt(33, 63, "命令", kWhite, gFontP16, 16));
  EXPECT_EQ(CanvasPx(200, 50), 0u);  // no orders
  BlankCanvas();
  gMenuColumn = 1;
  DrawCompanionMenu();
  const uint32_t dimmed = Blended(kWhite, Back(), 100);
  EXPECT_EQ(CanvasPx(30, 39), dimmed);
  EXPECT_TRUE(TextAt(33, 47, "話す", dimmed, gFontP16, 16));
  EXPECT_TRUE(TextAt(19, 45, ">", kWhite, gFontG18, 18, 3));
  EXPECT_EQ(CanvasPx(200, 50), kWhite);
  EXPECT_EQ(CanvasPx(291, 100), kWhite);
  EXPECT_TRUE(TextAt(150, 60, "バッチリがんばれ", kWhite, gFontP16, 16));
  EXPECT_TRUE(TextAt(150, 120, "ここでまってて", kWhite, gFontP16, 16));
  EXPECT_TRUE(TextAt(130, 80, ">", kWhite, gFontG18, 18, 3));
}

TEST_F(PromptPictures, ExecutivesMenuAndTheRosterCards) {
  InitMonsterKinds();
  DrawExecutivesMenu();
  EXPECT_TRUE(TextAt(33, 47, "幹部の様子を見る", kWhite, gFontP16, 16));
  EXPECT_TRUE(TextAt(33, 79, "幹部を解雇する", kWhite, gFontP16, 16));
  EXPECT_EQ(CanvasPx(176, 60), kWhite);

  const int portrait = MakeScreen(80, 40, 0);
  FillImage(portrait, 0x224466);
  gMonsterImagesA[20] = portrait;
  gCompanions[0] = CompanionRecord{20, 3, 120, 1, {}};
  gCompanions[5] = CompanionRecord{20, 7, 999, 2, {}};
  char name[32];
  std::snprintf(name, sizeof name, "%s", MonsterKindAt(20).name);
  ASSERT_NE(name[0], '\0');
  for (uint8_t menu : {3, 4}) {
    SCOPED_TRACE(menu);
    BlankCanvas();
    gTerminalMenu = menu;
    gMenuRow = 5;
    DrawExecutivesRoster();
    // Card 0 (left column, top row) and card 5 (right column, second row).
    // (A long name runs over the card's frame.)
    EXPECT_TRUE(TextAt(60, 47, name, kWhite, gFontP14, 14, 1, false));
    EXPECT_TRUE(TextAt(65, 65, "Lv 3", kWhite, gFontP12, 12));
    EXPECT_TRUE(TextAt(65, 80, "経験値 120", kWhite, gFontP12, 12));
    EXPECT_EQ(CanvasPx(35, 70), 0x224466u);
    EXPECT_TRUE(TextAt(225, 135, "Lv 7", kWhite, gFontP12, 12));
    // An empty card shows its frame only.
    EXPECT_EQ(CanvasPx(60, 109), kWhite);
    EXPECT_TRUE(NoneOf(kWhite, 55, 115, 150, 165));
    // Choosing: the chosen card in red, and where each member is.
    const bool choosing = menu == 4;
    EXPECT_EQ(TextAt(110, 65, "待機中", kRed, gFontP12, 12), choosing);
    EXPECT_EQ(TextAt(270, 135, "連行", kGreen, gFontP12, 12), choosing);
    EXPECT_EQ(CanvasPx(200, 160) == Blended(kRed, Back(), 100), choosing);
  }
  gMonsterImagesA[20] = 0;
  DeleteGraph(portrait);
  for (CompanionRecord& c : gCompanions) c = CompanionRecord{};
}

TEST_F(PromptPictures, TerminalMenuNamesTheAccountAndThreeContacts) {
  DrawBankMenu();
  EXPECT_TRUE(TextAt(33, 47, "口座に入金する", kWhite, gFontP16, 16));
  EXPECT_TRUE(TextAt(33, 63, "口座から引き出す", kWhite, gFontP16, 16));
  for (int y : {79, 95, 111}) EXPECT_FALSE(NoneOf(kWhite, 33, y, 200, y + 16)) << y;
  EXPECT_TRUE(TextAt(19, 45, ">", kWhite, gFontG16, 16, 3));
  EXPECT_EQ(CanvasPx(222, 100), kWhite);
}

class KanaKeyboard : public PromptPictures {
 protected:
  void SetUp() override {
    PromptPictures::SetUp();
    std::memset(gKanaInput, 0, sizeof gKanaInput);
    std::memset(gKanaInputWidths, 0, sizeof gKanaInputWidths);
    gKanaInputBytes = 0;
    gKeyboardCursor = 10;
    gKeyboardCharSet = 0;
    gRecentListMode = 0;
    gRecentListPage = 1;
    gRecentListCursor = 0;
  }
  static void Type(int entry, const char* ch) {
    const size_t n = std::strlen(ch);
    std::memcpy(gKanaInput[entry], ch, n);
    gKanaInputWidths[entry] = static_cast<uint8_t>(n);
    gKanaInputBytes = static_cast<int8_t>(gKanaInputBytes + n);
  }
  static bool Mark(int j, uint32_t rgb) { return TextAt(60 + 10 * j, 75, "-", rgb, gFontG18, 18); }
};

TEST_F(KanaKeyboard, PagesShowTheirCharacterRows) {
  struct Case {
    int set;
    const char* commands;
    const char* row1;
    const char* row7;
  } cases[] = {
      {0, "全角カナ　消す　やめる　履歴　決定", "あ い う え お　　　は ひ ふ へ ほ", "１ ２ ３ ４ ５　　　６ ７ ８ ９ ０"},
      {1, "半角カナ　消す　やめる　履歴　決定", "ア イ ウ エ オ　　　ハ ヒ フ ヘ ホ", "１ ２ ３ ４ ５　　　６ ７ ８ ９ ０"},
      {2, "全角かな　消す　やめる　履歴　決定", "ｱ  ｲ  ｳ  ｴ  ｵ 　　　ﾊ  ﾋ  ﾌ  ﾍ  ﾎ", "1  2  3  4  5 　　　6  7  8  9  0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    BlankCanvas();
    gKeyboardCharSet = static_cast<int8_t>(c.set);
    gKeyboardCursor = 89;
    DrawTextEntryKeyboard();
    EXPECT_TRUE(TextAt(25, 120, c.commands, kWhite, gFontG16, 16));
    EXPECT_TRUE(TextAt(25, 160, c.row1, kWhite, gFontG16, 16));
    EXPECT_TRUE(TextAt(25, 280, c.row7, kWhite, gFontG16, 16));
  }
  // Keys mode closes the gap in the bottom line.
  EXPECT_EQ(CanvasPx(170, 331), kWhite);
}

TEST_F(KanaKeyboard, TheRedBracketSitsOnTheKeyUnderTheCursor) {
  struct Case {
    int key;
    int x;
    int y;
  } cases[] = {{0, 15, 120}, {4, 271, 120}, {10, 16, 160}, {37, 240, 200}, {45, 188, 220}, {89, 292, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    for (int at : {c.key, c.key == 10 ? 11 : 10}) {
      BlankCanvas();
      gKeyboardCursor = at;
      DrawTextEntryKeyboard();
      EXPECT_EQ(NoneOf(kRed, c.x, c.y, c.x + 16, c.y + 16), at != c.key);
    }
  }
}

TEST_F(KanaKeyboard, ListModeShowsTheRecentNamesOfItsPage) {
  for (int i = 0; i < kRecentNames; ++i) std::snprintf(gRecentNames[i], 60, "name%02d", i + 1);
  gRecentListMode = 1;
  gRecentListPage = 2;
  gRecentListCursor = 3;
  DrawTextEntryKeyboard();
  EXPECT_TRUE(TextAt(30, 120, "name11", kWhite, gFontG16, 16));
  EXPECT_TRUE(TextAt(30, 300, "name20", kWhite, gFontG16, 16));
  EXPECT_TRUE(TextAt(13, 180, ">", kWhite, gFontP16, 16, 3));
  EXPECT_TRUE(TextAt(175, 323, "<", kWhite, gFontP16, 16, 3));
  EXPECT_NE(CanvasPx(170, 331), kWhite);  // the gap stays open
  EXPECT_EQ(CanvasPx(150, 331), kWhite);
  BlankCanvas();
  gRecentListPage = 1;
  DrawTextEntryKeyboard();
  EXPECT_TRUE(TextAt(30, 120, "name01", kWhite, gFontG16, 16));
  EXPECT_TRUE(TextAt(175, 323, ">", kWhite, gFontP16, 16, 3));
}

TEST_F(KanaKeyboard, TheNameAdvancesByWidthAndGreysOneMarkPerByte) {
  Type(1, "ア");
  Type(2, "ｶ");
  Type(3, "イ");
  DrawTextEntryKeyboard();
  // The name rows stop above the marks.
  EXPECT_TRUE(TextAt(60, 60, "ア", kGreen, gFontG18, 15));
  EXPECT_TRUE(TextAt(80, 60, "ｶ", kGreen, gFontG18, 15));
  EXPECT_TRUE(TextAt(90, 60, "イ", kGreen, gFontG18, 15));
  const uint32_t used = 0x646464;
  for (int j = 0; j < 20; ++j) EXPECT_TRUE(Mark(j, j < 5 ? used : kWhite)) << j;
  // Ten full-width characters use all twenty bytes.
  BlankCanvas();
  gKanaInputBytes = 0;
  for (int i = 1; i <= 10; ++i) Type(i, "ア");
  DrawTextEntryKeyboard();
  for (int j = 0; j < 20; ++j) EXPECT_TRUE(Mark(j, used)) << j;
}

TEST_F(PromptPictures, SellOrBuyAndTheAmountEntry) {
  gSellBuyCursorX = 19;
  gSellBuyCursorY = 64;
  for (auto [mode, top] : {std::pair<int, const char*>{1, "売る"}, {2, "買う"}, {0, nullptr}}) {
    BlankCanvas();
    gSellBuyMode = static_cast<uint8_t>(mode);
    DrawSellBuyPrompt();
    if (top != nullptr) {
      EXPECT_TRUE(TextAt(33, 47, top, kWhite, gFontP16, 16)) << mode;
    } else {
      EXPECT_TRUE(NoneOf(kWhite, 33, 47, 110, 62));
    }
    EXPECT_TRUE(TextAt(33, 63, "やめる", kWhite, gFontP16, 16));
    EXPECT_TRUE(TextAt(19, 64, ">", kWhite, gFontG16, 16, 3));
  }
  BlankCanvas();
  gAmountDigit1 = 1;
  gAmountDigit2 = 2;
  gAmountDigit3 = 3;
  gAmountDigit4 = 4;
  gAmountDigit5 = 5;
  gAmountDigit6 = 6;
  gAmountCursorX = 95;
  DrawAmountEntry();
  const char* digits[5] = {"1", "2", "3", "4", "5"};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(TextAt(20 + 15 * i, 53, digits[i], kWhite, gFontG16, 16)) << i;
  EXPECT_TRUE(TextAt(110, 55, "G", kWhite, gFontP16, 16));
  EXPECT_TRUE(TextAt(95, 55, "_", kGreen, gFontG16, 16, 1, false));
  EXPECT_EQ(CanvasPx(132, 60), kWhite);
}

class OrderList : public PromptPictures {
 protected:
  void SetUp() override {
    PromptPictures::SetUp();
    InitItemKindTable();
    gOrderPriceFactor = 3;
    gCatalogueCount = 5;
    gContentsWindowHeight = 20 * 5 + 67;
    gListCursorY = 45;
    gSelItemSlot = 1;
    for (ItemRecord& r : gCatalogueItems) r = ItemRecord{};
  }
  void TearDown() override {
    for (ItemRecord& r : gCatalogueItems) r = ItemRecord{};
    gCatalogueCount = 0;
    PromptPictures::TearDown();
  }
  // The first kind of [first, last] that has a name.
  static int NamedKind(int first, int last) {
    for (int k = first; k <= last; ++k)
      if (ItemKindAt(k).name[0] != '\0') return k;
    return 0;
  }
  static void Put(int i, int kind) {
    gCatalogueItems[i] = ItemRecord{};
    gCatalogueItems[i].kind = kind;
  }
  static std::string Name(int kind) { return ItemKindAt(kind).name; }
};

TEST_F(OrderList, RowsByKindAndPricesOfUnpaidRecords) {
  const int disc = NamedKind(100, 399), stack = NamedKind(400, 499), bag = NamedKind(800, 887);
  const int food = NamedKind(500, 799), money = NamedKind(1, 99);
  ASSERT_TRUE(disc && stack && bag && food && money);
  Put(1, disc);
  Put(2, stack);
  gCatalogueItems[2].count = 5;
  Put(3, bag);
  gCatalogueItems[3].containerFree = 4;
  Put(4, money);
  gCatalogueItems[4].unpaid = 1;
  Put(5, food);
  gCatalogueItems[5].unpaid = 1;
  gCatalogueItems[5].count = 1;
  gCatalogueItems[5].plus = 2;
  DrawOrderList();
  EXPECT_TRUE(TextAt(40, 45, Name(disc).c_str(), kGreen, gFontP16, 16));
  EXPECT_TRUE(TextAt(40, 67, (Name(stack) + "(5)").c_str(), kBeige, gFontP16, 16));
  EXPECT_TRUE(TextAt(40, 89, (Name(bag) + "(4)").c_str(), kCyan, gFontP16, 16));
  EXPECT_TRUE(NoneOf(kWhite, 40, 111, 250, 127));  // a kind below 100 has no name
  char price[16];
  std::snprintf(price, sizeof price, "%d", 3 * ItemKindAt(money).price);
  EXPECT_TRUE(TextAt(260, 111, price, kGreen, gFontP16, 16));
  EXPECT_TRUE(TextAt(40, 133, Name(food).c_str(), kWhite, gFontP16, 16));
  std::snprintf(price, sizeof price, "%d", 3 * (ItemKindAt(food).price + 150));
  EXPECT_TRUE(TextAt(260, 133, price, kGreen, gFontP16, 16));
  EXPECT_TRUE(NoneOf(kGreen, 260, 45, 330, 100));  // paid records show no price
  EXPECT_TRUE(TextAt(15, 45, ">", kWhite, gFontP16, 16, 3));
  EXPECT_EQ(CanvasPx(100, gContentsWindowHeight), kWhite);
  EXPECT_EQ(CanvasPx(100, 332), kWhite);
}

TEST_F(OrderList, TheSelectedRecordsDescription) {
  InitItemKindTable();
  Put(1, 135);
  gCatalogueItems[1].identified = 1;
  gCatalogueItems[1].freeCapacity = 2;
  gSelItemSlot = 1;
  gResonanceKind = 179;
  DrawOrderList();
  char stats[80];
  std::snprintf(stats, sizeof stats, "%s　空き容量 2", ItemKindAt(135).statsLine);
  EXPECT_TRUE(TextAt(15, 283, stats, kWhite, gFontP14, 14));
  EXPECT_TRUE(TextAt(15, 297, "[発動]体をﾊﾞﾗﾊﾞﾗにして12ﾏｽ以内で移動するぞ", kWhite, gFontP14, 14));
  BlankCanvas();
  gResonanceKind = 0;
  gActivationBoost = 1;
  DrawOrderList();
  EXPECT_TRUE(TextAt(15, 297, ItemKindAt(135).descLine1Boosted, kWhite, gFontP14, 14));
  gActivationBoost = 0;
}

TEST_F(OrderList, RowsStopAtTheCataloguesRecordsWhateverTheCount) {
  for (int i = 1; i < kCatalogueRecords; ++i) Put(i, 600);
  gCatalogueCount = 200;
  DrawOrderList();
  EXPECT_EQ(gListRowItem, kCatalogueRecords - 1);
}

TEST_F(PromptPictures, PeerColoursByDistanceDungeonAndName) {
  std::snprintf(gNetNickname, sizeof gNetNickname, "me");
  struct Case {
    int area;      // the hero's dungeon
    int floor;     // the hero's floor
    int peerArea;  // the peer's
    int peerFloor;
    const char* name;
    int maxHp;
    uint32_t color;
  } cases[] = {
      {2, 10, 2, 10, "same", 40, kCyan},   {2, 10, 2, 11, "near", 40, kCyan},
      {2, 10, 2, 7, "three", 40, kYellow}, {2, 10, 2, 15, "five", 40, kRed},
      {0, 0, 0, 0, "hub", 40, kRed},       {2, 10, 3, 10, "other", 40, kRed},
      {2, 10, 2, 10, "me", 40, kGrey},     {2, 10, 2, 10, "gone", 0, kGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlankCanvas();
    gArea = static_cast<uint8_t>(c.area);
    gFloor = c.floor;
    std::memset(gPeers, 0, sizeof gPeers);
    std::memset(gPeerNames, 0, sizeof gPeerNames);
    gPeers[3][4] = c.maxHp;
    gPeers[3][10] = c.peerFloor;
    gPeers[3][12] = c.peerArea;
    std::snprintf(gPeerNames[3], sizeof gPeerNames[3], "%s", c.name);
    DrawPeerList();
    EXPECT_TRUE(TextAt(40, 111, c.maxHp == 0 ? "(no entry)" : c.name, c.color, gFontP16, 16));
  }
  std::memset(gNetNickname, 0, sizeof gNetNickname);
}

}  // namespace
}  // namespace menu_test
