// The pictures of the prompt and hub windows other parts drive.
#include <cstdio>

#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/monster_images.h"
#include "menus/prompts.h"
#include "render/window_look.h"
#include "run/netchat_state.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

// Drives the window drawing functions headless and compares what lands on the canvas. A test
// blanks the canvas, writes the global state a window reads, calls its Draw function once and
// probes the result: caption glyphs in a given font and colour, single pixels of the frame, or the
// absence of a colour in a rectangle. That state is shared by the whole program, so fixtures set
// it before a test, and tests that fill shared tables or flags empty them again. The fixtures for
// the keyboard and the order list build on the prompt fixture, which places the menu cursor at 19,
// 45.
class PromptPictures : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    BlankCanvas();
    gMenuState.menuCursorX = 19;
    gMenuState.menuCursorY = 45;
  }
  // The colour of a window's background: the window blue blended over the black canvas. It serves
  // as the base for expected colours that are blended a second time, such as dimmed text or a red
  // card.
  static uint32_t Back() { return Blended(kWindowBlue, 0, 100); }
  // Both captions start at x 33, right of the cursor at 19, and the second lies one 16 pixel row
  // under the first.
  static bool Captions(const char* top, const char* bottom) {
    return TextAt(33, 47, top, kWhite, gResourceState.fontP16, 16) && TextAt(33, 63, bottom, kWhite, gResourceState.fontP16, 16);
  }
  // No caption ink right of the cursor.
  static bool NoCaptions() { return NoneOf(kWhite, 33, 47, 110, 80); }
};

// One window serves several questions, and the flag that is set picks the caption pair. With no
// flag it falls back to yes and no. choiceLabelSet 1 gives that same pair, while 2 and 3 share the
// tea captions.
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
      {"return offer", &gHubState.choiceLabelSet, 1, 0, "はい", "いいえ"},
      {"tea", &gHubState.choiceLabelSet, 2, 0, "いただく", "断る"},
      {"tea again", &gHubState.choiceLabelSet, 3, 0, "いただく", "断る"},
      {"order", &gHubState.buyChoiceCaptions, 1, 0, "買う", "やめる"},
      {"punch", &gHubState.hitChoiceCaptions, 1, 0, "ﾌﾞﾝ殴る", "放っとく"},
      {"sidekick", &gHubState.sidekickHitCaptions, 1, 0, "ﾌﾞﾝ殴る", "放っとく"},
      {"hotel exit", &gHubState.barChoiceCaptions, 1, 1, "バーへ", "ﾎﾃﾙの外へ"},
      // Before the first clear the bar caption flag alone shows nothing.
      {"bar too early", &gHubState.barChoiceCaptions, 1, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlankCanvas();
    // The loop does not put a flag back after its case, so the windows are cleared first. The
    // order matters: the case's own clear stage and flag are written after this.
    ClearWindows();
    gHubState.clearStage = c.clearStage;
    if (c.flag != nullptr) *c.flag = c.value;
    DrawTwoChoicePrompt();
    if (c.top != nullptr) {
      EXPECT_TRUE(Captions(c.top, c.bottom));
    } else {
      EXPECT_TRUE(NoCaptions());
    }
    // The cursor and the white frame are expected in every case, also in the one without captions:
    // only the text depends on the flags.
    EXPECT_TRUE(TextAt(19, 45, ">", kWhite, gResourceState.fontP16, 16, 3));
    EXPECT_EQ(CanvasPx(120, 86), kWhite);
  }
}

TEST_F(PromptPictures, RockPaperScissorsListsTheThreeHands) {
  // 61 is 45 + 16, so the cursor stands at the second hand.
  gMenuState.menuCursorY = 61;
  DrawRockPaperScissors();
  EXPECT_TRUE(TextAt(33, 47, "グー", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(33, 63, "チョキ", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(33, 79, "パー", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(19, 61, ">", kWhite, gResourceState.fontP16, 16, 3));
  // One row more than the two choice prompt makes the window 16 pixels taller: its lower white
  // line is probed at 86 + 16 = 102.
  EXPECT_EQ(CanvasPx(60, 102), kWhite);
}

// Stairs of value 1 lead down, except on one floor of some dungeons, where they lead up: 12 in
// dungeon 1, 30 in 2 and 6, 99 in 3, 50 in 5. The neighbours 1/11 and 2/29 pin the exact floor,
// and 4/30 and 7/99 show that the floor alone does not decide. Value 2 leads up on an ordinary
// floor, and 0 has no captions.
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
    gHeroState.area = static_cast<uint8_t>(c.area);
    gHeroState.floor = c.floor;
    // The prompt goes by the cell under the hero, so the value must be put at the hero's own
    // position.
    gFloorState.stairsGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] = static_cast<uint8_t>(c.stairs);
    DrawStairsPrompt();
    if (c.top != nullptr) {
      EXPECT_TRUE(Captions(c.top, "そのまま"));
    } else {
      EXPECT_TRUE(NoCaptions());
    }
    EXPECT_TRUE(TextAt(19, 45, ">", kWhite, gResourceState.fontG16, 16, 3));
  }
  // In the hub the window is larger and has no captions.
  BlankCanvas();
  gFloorState.inHub = 1;
  // The hero is still in dungeon 1 on floor 3 from the last case, where a 1 would read as stairs
  // down. Only the hub flag can account for the missing captions.
  gFloorState.stairsGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
  DrawStairsPrompt();
  EXPECT_TRUE(NoCaptions());
  EXPECT_EQ(CanvasPx(212, 120), kWhite);
  EXPECT_EQ(CanvasPx(150, 146), kWhite);
  // Just right of the frame at x 212 the canvas is still black, which bounds the window's width.
  EXPECT_EQ(CanvasPx(215, 60), 0u);
}

TEST_F(PromptPictures, CompanionWindowDimsUnderItsOrders) {
  gMenuState.subCursorX = 130;
  gMenuState.subCursorY = 80;
  gMenuState.menuColumn = 0;
  DrawCompanionMenu();
  EXPECT_EQ(CanvasPx(30, 39), kWhite);
  EXPECT_TRUE(TextAt(33, 63, "命令", kWhite, gResourceState.fontP16, 16));
  EXPECT_EQ(CanvasPx(200, 50), 0u);  // no orders
  BlankCanvas();
  gMenuState.menuColumn = 1;
  DrawCompanionMenu();
  // Dimming is a second blend: white over the window's background colour, not over black. Frame
  // and captions of the first window must both match it.
  const uint32_t dimmed = Blended(kWhite, Back(), 100);
  EXPECT_EQ(CanvasPx(30, 39), dimmed);
  EXPECT_TRUE(TextAt(33, 47, "話す", dimmed, gResourceState.fontP16, 16));
  // The first window's cursor keeps its full white although the captions beside it are dimmed.
  EXPECT_TRUE(TextAt(19, 45, ">", kWhite, gResourceState.fontG18, 18, 3));
  EXPECT_EQ(CanvasPx(200, 50), kWhite);
  EXPECT_EQ(CanvasPx(291, 100), kWhite);
  EXPECT_TRUE(TextAt(150, 60, "バッチリがんばれ", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(150, 120, "ここでまってて", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(130, 80, ">", kWhite, gResourceState.fontG18, 18, 3));
}

TEST_F(PromptPictures, ExecutivesMenuAndTheRosterCards) {
  // The kind table has to be filled before the roster is drawn, since the expected name is read
  // from it below.
  InitMonsterKinds();
  DrawExecutivesMenu();
  EXPECT_TRUE(TextAt(33, 47, "幹部の様子を見る", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(33, 79, "幹部を解雇する", kWhite, gResourceState.fontP16, 16));
  EXPECT_EQ(CanvasPx(176, 60), kWhite);

  // A plain single-colour image stands for the portrait, so one pixel is enough to tell that it
  // was drawn.
  const int portrait = MakeScreen(80, 40, 0);
  FillImage(portrait, 0x224466);
  gFloorState.monsterImagesA[20] = portrait;
  // Kind 20, level 3, 120 experience and state 1, which the choosing menu labels as waiting. The
  // record in place 5 has state 2, labelled as taken along.
  gItemState.companions[0] = CompanionRecord{20, 3, 120, 1, {}};
  gItemState.companions[5] = CompanionRecord{20, 7, 999, 2, {}};
  char name[32];
  std::snprintf(name, sizeof name, "%s", MonsterKindAt(20).name);
  // An empty name would leave the name check below with nothing to compare.
  ASSERT_NE(name[0], '\0');
  // Menu 3 only shows the members and menu 4 lets one be chosen. The same roster is drawn for
  // both, so the differences come from the menu number.
  for (uint8_t menu : {3, 4}) {
    SCOPED_TRACE(menu);
    BlankCanvas();
    gMenuState.terminalMenu = menu;
    gMenuState.menuRow = 5;
    DrawExecutivesRoster();
    // Card 0 (left column, top row) and card 5 (right column, second row).
    // (A long name runs over the card's frame.)
    EXPECT_TRUE(TextAt(60, 47, name, kWhite, gResourceState.fontP14, 14, 1, false));
    EXPECT_TRUE(TextAt(65, 65, "Lv 3", kWhite, gResourceState.fontP12, 12));
    EXPECT_TRUE(TextAt(65, 80, "経験値 120", kWhite, gResourceState.fontP12, 12));
    EXPECT_EQ(CanvasPx(35, 70), 0x224466u);
    // Cards are 160 apart across and 70 down, and run down the left column first, four to a
    // column. Card 5 is thus the second on the right: 65 + 160 = 225 and 65 + 70 = 135.
    EXPECT_TRUE(TextAt(225, 135, "Lv 7", kWhite, gResourceState.fontP12, 12));
    // An empty card shows its frame only.
    EXPECT_EQ(CanvasPx(60, 109), kWhite);
    EXPECT_TRUE(NoneOf(kWhite, 55, 115, 150, 165));
    // Choosing: the chosen card in red, and where each member is.
    const bool choosing = menu == 4;
    // Comparing with the flag tests both directions: the state labels and the red card must appear
    // in menu 4 and must be absent in menu 3.
    EXPECT_EQ(TextAt(110, 65, "待機中", kRed, gResourceState.fontP12, 12), choosing);
    EXPECT_EQ(TextAt(270, 135, "連行", kGreen, gResourceState.fontP12, 12), choosing);
    EXPECT_EQ(CanvasPx(200, 160) == Blended(kRed, Back(), 100), choosing);
  }
  // The slot is emptied before its image is deleted, so the table does not keep a handle to a
  // deleted image.
  gFloorState.monsterImagesA[20] = 0;
  DeleteGraph(portrait);
  for (CompanionRecord& c : gItemState.companions) c = CompanionRecord{};
}

TEST_F(PromptPictures, TerminalMenuNamesTheAccountAndThreeContacts) {
  DrawBankMenu();
  EXPECT_TRUE(TextAt(33, 47, "口座に入金する", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(33, 63, "口座から引き出す", kWhite, gResourceState.fontP16, 16));
  // For the three contact rows only the presence of white ink is checked, not what they say.
  for (int y : {79, 95, 111}) EXPECT_FALSE(NoneOf(kWhite, 33, y, 200, y + 16)) << y;
  EXPECT_TRUE(TextAt(19, 45, ">", kWhite, gResourceState.fontG16, 16, 3));
  EXPECT_EQ(CanvasPx(222, 100), kWhite);
}

// Starts each keyboard test with an empty name, the first character set, keys mode and the cursor
// on key 10, the first character key under the commands.
class KanaKeyboard : public PromptPictures {
 protected:
  void SetUp() override {
    PromptPictures::SetUp();
    std::memset(gItemState.kanaInput, 0, sizeof gItemState.kanaInput);
    std::memset(gItemState.kanaInputWidths, 0, sizeof gItemState.kanaInputWidths);
    gItemState.kanaInputBytes = 0;
    gItemState.keyboardCursor = 10;
    gItemState.keyboardCharSet = 0;
    gItemState.recentListMode = 0;
    gItemState.recentListPage = 1;
    gItemState.recentListCursor = 0;
  }
  // Stores one character as the keyboard would hold it: its bytes, its width and the running byte
  // total. Entries are counted from 1. No terminating zero is copied, so the entry must have been
  // zeroed before, and writing an entry again adds its bytes to the total once more.
  static void Type(int entry, const char* ch) {
    const size_t n = std::strlen(ch);
    std::memcpy(gItemState.kanaInput[entry], ch, n);
    gItemState.kanaInputWidths[entry] = static_cast<uint8_t>(n);
    gItemState.kanaInputBytes = static_cast<int8_t>(gItemState.kanaInputBytes + n);
  }
  // One mark stands for one byte, ten pixels apart: mark 4 is at 60 + 40 = 100.
  static bool Mark(int j, uint32_t rgb) { return TextAt(60 + 10 * j, 75, "-", rgb, gResourceState.fontG18, 18); }
};

// The first command names the set the keyboard would change to, not the one on show: the hiragana
// page offers full-width katakana, that page the half-width one, and the last leads back to
// hiragana.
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
    gItemState.keyboardCharSet = static_cast<int8_t>(c.set);
    // The last key, at y 300, keeps the red bracket off the rows compared below.
    gItemState.keyboardCursor = 89;
    DrawTextEntryKeyboard();
    EXPECT_TRUE(TextAt(25, 120, c.commands, kWhite, gResourceState.fontG16, 16));
    EXPECT_TRUE(TextAt(25, 160, c.row1, kWhite, gResourceState.fontG16, 16));
    EXPECT_TRUE(TextAt(25, 280, c.row7, kWhite, gResourceState.fontG16, 16));
  }
  // Keys mode closes the gap in the bottom line.
  EXPECT_EQ(CanvasPx(170, 331), kWhite);
}

// Keys 0 to 4 are the commands, 64 pixels apart. From 10 on, ten keys make a row, 20 pixels high:
// key 37 is 27 past the first, so row 2, column 7, at y 160 + 40 = 200. Columns are 26 apart, and
// the right half starts anew at x 188, giving 188 + 2 * 26 = 240.
TEST_F(KanaKeyboard, TheRedBracketSitsOnTheKeyUnderTheCursor) {
  struct Case {
    int key;
    int x;
    int y;
  } cases[] = {{0, 15, 120}, {4, 271, 120}, {10, 16, 160}, {37, 240, 200}, {45, 188, 220}, {89, 292, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Each key is drawn twice, with the cursor on it and with the cursor elsewhere, so red that is
    // there regardless would fail. Key 10 needs 11 as its other place.
    for (int at : {c.key, c.key == 10 ? 11 : 10}) {
      BlankCanvas();
      gItemState.keyboardCursor = at;
      DrawTextEntryKeyboard();
      EXPECT_EQ(NoneOf(kRed, c.x, c.y, c.x + 16, c.y + 16), at != c.key);
    }
  }
}

// A page holds ten names, 20 pixels apart. Page 2 begins at name11, and the cursor counts from 0
// within the page: 3 gives 120 + 3 * 20 = 180. The arrow points to the other page, left on page 2
// and right on page 1.
TEST_F(KanaKeyboard, ListModeShowsTheRecentNamesOfItsPage) {
  for (int i = 0; i < kRecentNames; ++i) std::snprintf(gRunState.recentNames[i], 60, "name%02d", i + 1);
  gItemState.recentListMode = 1;
  gItemState.recentListPage = 2;
  gItemState.recentListCursor = 3;
  DrawTextEntryKeyboard();
  EXPECT_TRUE(TextAt(30, 120, "name11", kWhite, gResourceState.fontG16, 16));
  EXPECT_TRUE(TextAt(30, 300, "name20", kWhite, gResourceState.fontG16, 16));
  EXPECT_TRUE(TextAt(13, 180, ">", kWhite, gResourceState.fontP16, 16, 3));
  EXPECT_TRUE(TextAt(175, 323, "<", kWhite, gResourceState.fontP16, 16, 3));
  EXPECT_NE(CanvasPx(170, 331), kWhite);  // the gap stays open
  EXPECT_EQ(CanvasPx(150, 331), kWhite);
  BlankCanvas();
  gItemState.recentListPage = 1;
  DrawTextEntryKeyboard();
  EXPECT_TRUE(TextAt(30, 120, "name01", kWhite, gResourceState.fontG16, 16));
  EXPECT_TRUE(TextAt(175, 323, ">", kWhite, gResourceState.fontP16, 16, 3));
}

// Full-width characters take two bytes and half-width ones a single byte, at ten pixels a byte.
// The three start at 60, 80 and 90, and use 2 + 1 + 2 = 5 marks.
TEST_F(KanaKeyboard, TheNameAdvancesByWidthAndGreysOneMarkPerByte) {
  Type(1, "ア");
  Type(2, "ｶ");
  Type(3, "イ");
  DrawTextEntryKeyboard();
  // The name rows stop above the marks.
  EXPECT_TRUE(TextAt(60, 60, "ア", kGreen, gResourceState.fontG18, 15));
  EXPECT_TRUE(TextAt(80, 60, "ｶ", kGreen, gResourceState.fontG18, 15));
  EXPECT_TRUE(TextAt(90, 60, "イ", kGreen, gResourceState.fontG18, 15));
  const uint32_t used = 0x646464;
  for (int j = 0; j < 20; ++j) EXPECT_TRUE(Mark(j, j < 5 ? used : kWhite)) << j;
  // Ten full-width characters use all twenty bytes.
  BlankCanvas();
  // Type adds to the total, so the five bytes from above must go first, or the count would pass
  // twenty.
  gItemState.kanaInputBytes = 0;
  for (int i = 1; i <= 10; ++i) Type(i, "ア");
  DrawTextEntryKeyboard();
  for (int j = 0; j < 20; ++j) EXPECT_TRUE(Mark(j, used)) << j;
}

// Mode 1 sells, 2 buys and 0 leaves the upper caption out.
TEST_F(PromptPictures, SellOrBuyAndTheAmountEntry) {
  gMenuState.sellBuyCursorX = 19;
  gMenuState.sellBuyCursorY = 64;
  for (auto [mode, top] : {std::pair<int, const char*>{1, "売る"}, {2, "買う"}, {0, nullptr}}) {
    BlankCanvas();
    gMenuState.sellBuyMode = static_cast<uint8_t>(mode);
    DrawSellBuyPrompt();
    if (top != nullptr) {
      EXPECT_TRUE(TextAt(33, 47, top, kWhite, gResourceState.fontP16, 16)) << mode;
    } else {
      // The rectangle ends above y 63, because the lower caption is drawn in this mode too.
      // NoCaptions would hit it.
      EXPECT_TRUE(NoneOf(kWhite, 33, 47, 110, 62));
    }
    EXPECT_TRUE(TextAt(33, 63, "やめる", kWhite, gResourceState.fontP16, 16));
    EXPECT_TRUE(TextAt(19, 64, ">", kWhite, gResourceState.fontG16, 16, 3));
  }
  BlankCanvas();
  gMenuState.amountDigit1 = 1;
  gMenuState.amountDigit2 = 2;
  gMenuState.amountDigit3 = 3;
  gMenuState.amountDigit4 = 4;
  gMenuState.amountDigit5 = 5;
  gMenuState.amountDigit6 = 6;
  gMenuState.amountCursorX = 95;
  DrawAmountEntry();
  const char* digits[5] = {"1", "2", "3", "4", "5"};
  // The sixth digit's place is 20 + 5 * 15 = 95, where the cursor is put, so only the first five
  // are compared.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(TextAt(20 + 15 * i, 53, digits[i], kWhite, gResourceState.fontG16, 16)) << i;
  EXPECT_TRUE(TextAt(110, 55, "G", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(95, 55, "_", kGreen, gResourceState.fontG16, 16, 1, false));
  EXPECT_EQ(CanvasPx(132, 60), kWhite);
}

// Sets up a catalogue of five records with a price factor of 3, and empties the records before and
// after each test because they are global. Records are counted from 1.
class OrderList : public PromptPictures {
 protected:
  void SetUp() override {
    PromptPictures::SetUp();
    InitItemKindTable();
    gHubState.orderPriceFactor = 3;
    gHubState.catalogueCount = 5;
    gItemState.contentsWindowHeight = 20 * 5 + 67;
    gItemState.listCursorY = 45;
    gItemState.selItemSlot = 1;
    for (ItemRecord& r : gCatalogueItems) r = ItemRecord{};
  }
  void TearDown() override {
    for (ItemRecord& r : gCatalogueItems) r = ItemRecord{};
    gHubState.catalogueCount = 0;
    PromptPictures::TearDown();
  }
  // The first kind of [first, last] that has a name.
  static int NamedKind(int first, int last) {
    for (int k = first; k <= last; ++k)
      if (ItemKindAt(k).name[0] != '\0') return k;
    return 0;
  }
  // Resets the whole record before setting the kind, so other fields must be set after this call.
  static void Put(int i, int kind) {
    gCatalogueItems[i] = ItemRecord{};
    gCatalogueItems[i].kind = kind;
  }
  static std::string Name(int kind) { return ItemKindAt(kind).name; }
};

// Rows are 22 pixels apart from y 45. The kind's range picks the colour and the number in
// brackets: a stack shows its count, a container its free places, and the food with count 1 shows
// none. Only the two unpaid records have a price.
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
  EXPECT_TRUE(TextAt(40, 45, Name(disc).c_str(), kGreen, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(40, 67, (Name(stack) + "(5)").c_str(), kBeige, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(40, 89, (Name(bag) + "(4)").c_str(), kCyan, gResourceState.fontP16, 16));
  EXPECT_TRUE(NoneOf(kWhite, 40, 111, 250, 127));  // a kind below 100 has no name
  char price[16];
  std::snprintf(price, sizeof price, "%d", 3 * ItemKindAt(money).price);
  EXPECT_TRUE(TextAt(260, 111, price, kGreen, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(40, 133, Name(food).c_str(), kWhite, gResourceState.fontP16, 16));
  // Count 1 and plus 2 add 150 before the factor is applied: a kind priced 100 would show 3 * (100
  // + 150) = 750.
  std::snprintf(price, sizeof price, "%d", 3 * (ItemKindAt(food).price + 150));
  EXPECT_TRUE(TextAt(260, 133, price, kGreen, gResourceState.fontP16, 16));
  // The rectangle covers the first three rows, whose records are paid.
  EXPECT_TRUE(NoneOf(kGreen, 260, 45, 330, 100));  // paid records show no price
  EXPECT_TRUE(TextAt(15, 45, ">", kWhite, gResourceState.fontP16, 16, 3));
  // The frame's lower line follows the height set in the fixture, 20 * 5 + 67 = 167.
  EXPECT_EQ(CanvasPx(100, gItemState.contentsWindowHeight), kWhite);
  EXPECT_EQ(CanvasPx(100, 332), kWhite);
}

// The activation line has more than one source. With resonance kind 179 it is a fixed text, and
// with only the boost set it is the kind's own boosted line.
TEST_F(OrderList, TheSelectedRecordsDescription) {
  InitItemKindTable();
  Put(1, 135);
  gCatalogueItems[1].identified = 1;
  gCatalogueItems[1].freeCapacity = 2;
  gItemState.selItemSlot = 1;
  gDiscState.resonanceKind = 179;
  DrawOrderList();
  char stats[80];
  std::snprintf(stats, sizeof stats, "%s　空き容量 2", ItemKindAt(135).statsLine);
  EXPECT_TRUE(TextAt(15, 283, stats, kWhite, gResourceState.fontP14, 14));
  EXPECT_TRUE(TextAt(15, 297, "[発動]体をﾊﾞﾗﾊﾞﾗにして12ﾏｽ以内で移動するぞ", kWhite, gResourceState.fontP14, 14));
  BlankCanvas();
  gDiscState.resonanceKind = 0;
  gDiscState.activationBoost = 1;
  DrawOrderList();
  EXPECT_TRUE(TextAt(15, 297, ItemKindAt(135).descLine1Boosted, kWhite, gResourceState.fontP14, 14));
  // The boost is global state and is put back to 0 here.
  gDiscState.activationBoost = 0;
}

TEST_F(OrderList, RowsStopAtTheCataloguesRecordsWhateverTheCount) {
  // With every usable record filled, an empty one cannot be what ends the list. The last row must
  // be the last record, although the count says 200.
  for (int i = 1; i < kCatalogueRecords; ++i) Put(i, 600);
  gHubState.catalogueCount = 200;
  DrawOrderList();
  EXPECT_EQ(gMenuState.listRowItem, kCatalogueRecords - 1);
}

// In the same dungeon, 0 or 1 floors apart is cyan, 3 yellow and 5 red. The hub is red even on an
// equal floor, as is another dungeon. The player's own nickname is grey, and so is a peer whose
// maximum HP is 0, who is listed as having no entry.
TEST_F(PromptPictures, PeerColoursByDistanceDungeonAndName) {
  std::snprintf(gChatState.netNickname, sizeof gChatState.netNickname, "me");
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
    gHeroState.area = static_cast<uint8_t>(c.area);
    gHeroState.floor = c.floor;
    std::memset(gChatState.peers, 0, sizeof gChatState.peers);
    std::memset(gChatState.peerNames, 0, sizeof gChatState.peerNames);
    // In a peer's row, column 4 is the maximum HP, 10 the floor and 12 the dungeon. The rest stays
    // zero from the reset above.
    gChatState.peers[3][4] = c.maxHp;
    gChatState.peers[3][10] = c.peerFloor;
    gChatState.peers[3][12] = c.peerArea;
    std::snprintf(gChatState.peerNames[3], sizeof gChatState.peerNames[3], "%s", c.name);
    DrawPeerList();
    EXPECT_TRUE(TextAt(40, 111, c.maxHp == 0 ? "(no entry)" : c.name, c.color, gResourceState.fontP16, 16));
  }
  std::memset(gChatState.netNickname, 0, sizeof gChatState.netNickname);
}

}  // namespace
}  // namespace menu_test
