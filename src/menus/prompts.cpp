/*
 * Draws question windows, lists and the on-screen kana keyboard, one frame per call, from flags,
 * cursors and tables held in the global state objects. Input and the outcome of a choice are
 * handled elsewhere; a drawer paints its window first, then the captions, and places the cursor at
 * the position it finds in the state. Fixed-size text fields pass through one helper that
 * terminates them before they reach the text calls. The order list and the peer list also leave
 * the row they are drawing in gMenuState.
 */
#include "menus/prompts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "render/window_look.h"
#include "run/netchat_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

// The three contacts the terminal reaches, each with "と通信" after its name.
constexpr const char* kTerminalContacts[3] = {
    "ミドリ通販と通信",
    "傭兵組合と通信",
    "黒猫探偵社と通信",
};
// The entries fit the terminal window (a 40-byte line at most).
static_assert(sizeof("ミドリ通販と通信") <= 40 && sizeof("傭兵組合と通信") <= 40 &&
              sizeof("黒猫探偵社と通信") <= 40);

// The keyboard's nine text rows (the command row, then grid rows 1..8) by
// character set.
constexpr const char* kKeyboardRows[3][9] = {
    {
        "全角カナ　消す　やめる　履歴　決定",
        "あ い う え お　　　は ひ ふ へ ほ",
        "か き く け こ　　　ま み む め も",
        "さ し す せ そ　　　や 　 ゆ 　 よ",
        "た ち つ て と　　　ら り る れ ろ",
        "な に ぬ ね の　　　わ を ん ﾞ  ﾟ ",
        "ぁ ぃ ぅ ぇ ぉ　　　ゃ ゅ ょ っ ー",
        "１ ２ ３ ４ ５　　　６ ７ ８ ９ ０",
        "＋ － ？ ！ ／　　　（ ） ・ ～ 　",
    },
    {
        "半角カナ　消す　やめる　履歴　決定",
        "ア イ ウ エ オ　　　ハ ヒ フ ヘ ホ",
        "カ キ ク ケ コ　　　マ ミ ム メ モ",
        "サ シ ス セ ソ　　　ヤ 　 ユ 　 ヨ",
        "タ チ ツ テ ト　　　ラ リ ル レ ロ",
        "ナ ニ ヌ ネ ノ　　　ワ ヲ ン ﾞ  ﾟ ",
        "ァ ィ ゥ ェ ォ　　　ャ ュ ョ ッ ―",
        "１ ２ ３ ４ ５　　　６ ７ ８ ９ ０",
        "＋ － ？ ！ ／　　　（ ） ・ ～ 　",
    },
    {
        "全角かな　消す　やめる　履歴　決定",
        "ｱ  ｲ  ｳ  ｴ  ｵ 　　　ﾊ  ﾋ  ﾌ  ﾍ  ﾎ",
        "ｶ  ｷ  ｸ  ｹ  ｺ 　　　ﾏ  ﾐ  ﾑ  ﾒ  ﾓ",
        "ｻ  ｼ  ｽ  ｾ  ｿ 　　　ﾔ 　  ﾕ 　  ﾖ",
        "ﾀ  ﾁ  ﾂ  ﾃ  ﾄ 　　　ﾗ  ﾘ  ﾙ  ﾚ  ﾛ",
        "ﾅ  ﾆ  ﾇ  ﾈ  ﾉ 　　　ﾜ  ｦ  ﾝ ﾞ  ﾟ ",
        "ｧ  ｨ  ｩ  ｪ  ｫ 　　　ｬ  ｭ  ｮ  ｯ  ｰ",
        "1  2  3  4  5 　　　6  7  8  9  0",
        "+  -  ?  !  / 　　　(  )  ･  ~ 　",
    },
};

// The key cursor: a red bracket string over the key.
struct KeyBracket {
  // Left edge in pixels of the opening bracket; DrawKeys supplies the y.
  int x;
  const char* text;
};
// Indexed by cursor values 0..4. The blank inside each bracket is as wide as its label in the
// command row: four, two, three, two and two full-width characters.
constexpr KeyBracket kCommandBrackets[5] = {
    {15, "[　　　　]"}, {100, "[　　]"}, {153, "[　　　]"}, {219, "[　　]"}, {271, "[　　]"},
};
// Indexed by the units digit of the cursor. Columns are 26 pixels apart, except for the step of 68
// between the fifth and sixth that matches the wide blank in the middle of the key rows.
constexpr int kKeyColumnX[10] = {16, 42, 68, 94, 120, 188, 214, 240, 266, 292};

int Cyan() { return GetColor(0, 255, 255); }

void Text(int x, int y, const char* text, int color, int font) { DrawStringToHandle(x, y, text, color, font); }

// A fixed-size text field as it may be drawn: whole characters, terminated.
template <size_t N>
void Field(const char* src, char (&out)[N]) {
  // Copies N bytes whatever the text's length, so the source field must be at least as large as
  // the buffer the caller chose. The last byte is then forced to zero, and SjisTruncate gets a
  // terminated string even when the field was full.
  std::memcpy(out, src, N);
  out[N - 1] = '\0';
  SjisTruncate(out, N - 1);
}

// A window's entries in gResourceState.fontP16, one under the other from (x, y).
void DrawEntries(std::initializer_list<const char*> entries, int x = 33, int y = 47, int step = 16) {
  // The defaults put the first entry at (33, 47) and the next 16 pixels lower, the layout the
  // small windows share. The orders window passes its own origin and a step of 20.
  for (const char* entry : entries) {
    Text(x, y, entry, gResourceState.colorWhite, gResourceState.fontP16);
    y += step;
  }
}

void DrawCaptionPair(const char* top, const char* bottom) { DrawEntries({top, bottom}); }

// Stairs that lead up out of the dungeon: its last floor.
bool OnLastFloor() {
  // Depends on both area and floor: area 3 is on its last floor at 99 but not at 98. An area that
  // is not named here gives false on whatever floor.
  return (gHeroState.area == 1 && gHeroState.floor == 12) || ((gHeroState.area == 2 || gHeroState.area == 6) && gHeroState.floor == 30) ||
         (gHeroState.area == 3 && gHeroState.floor == 99) || (gHeroState.area == 5 && gHeroState.floor == 50);
}

// Draws the typed name and the byte marks below it. With widths 2, 2 and 1 the characters stand at
// x 60, 80 and 100, and a byte count of 5 greys the marks at 60 to 100, so text and marks stay
// aligned at 10 pixels a byte.
void DrawKanaName() {
  int x = 60;
  // Characters are stored from index 1, two bytes apiece, so a terminator is added before drawing.
  for (int i = 1; i <= 20; ++i) {
    const char text[3] = {gItemState.kanaInput[i][0], gItemState.kanaInput[i][1], '\0'};
    DrawStringToHandle(x, 60, text, gResourceState.colorGreen, gResourceState.fontG18);
    // A width other than 1 or 2 leaves x where it is, so unused entries take no room.
    if (gItemState.kanaInputWidths[i] == 1) x += 10;
    if (gItemState.kanaInputWidths[i] == 2) x += 20;
  }
  // The byte count is held to 0..20 so that the grey marks never run past the twenty white ones.
  int used = gItemState.kanaInputBytes;
  if (used < 0) used = 0;
  if (used > 20) used = 20;
  const int grey = GetColor(100, 100, 100);
  // All twenty marks are drawn white first; the used ones are then painted over in grey, so this
  // order matters.
  for (int j = 0; j < 20; ++j) Text(60 + 10 * j, 75, "-", gResourceState.colorWhite, gResourceState.fontG18);
  for (int j = 0; j < used; ++j) Text(60 + 10 * j, 75, "-", grey, gResourceState.fontG18);
}

// Shows ten names at a time: page 2 starts at name 10, and any other page value starts at name 0.
void DrawRecentNameList() {
  const int first = gItemState.recentListPage == 2 ? 10 : 0;
  for (int k = 0; k < 10; ++k) {
    char name[60];
    Field(gRunState.recentNames[first + k], name);
    Text(30, 120 + 20 * k, name, gResourceState.colorWhite, gResourceState.fontG16);
  }
  // The list cursor counts from 0: 0 gives y 120, the first name's row, and 9 gives y 300, the
  // last.
  DrawMenuCursor(13, (gItemState.recentListCursor + 6) * 20, gResourceState.fontP16, gResourceState.colorWhite);
  // The page mark sits in the gap left in the window's bottom line and points towards the other
  // page.
  DrawBoldText(175, 323, gItemState.recentListPage == 2 ? "<" : ">", gResourceState.fontP16, gResourceState.colorWhite);
}

void DrawKeys() {
  // Bridges the gap that DrawTextEntryKeyboard leaves in the bottom line, since the keys have no
  // second page to mark.
  DrawLine(166, 331, 192, 331, gResourceState.colorWhite);
  // One number holds the whole cursor: 0..4 is a command, and from 10 on the tens digit is the
  // grid row and the units digit the column. Cursor 37 is row 3, column 7, so its bracket goes to
  // x 214, y 200. Values 5..9 fall between the two ranges and draw no bracket.
  const int key = gItemState.keyboardCursor;
  if (key >= 0 && key <= 4) {
    Text(kCommandBrackets[key].x, 120, kCommandBrackets[key].text, gResourceState.colorRed, gResourceState.fontG16);
  } else if (key >= 10 && key <= 89) {
    Text(kKeyColumnX[key % 10], 160 + 20 * (key / 10 - 1), "[　]", gResourceState.colorRed, gResourceState.fontG16);
  }
  // The character set indexes kKeyboardRows, so a value outside its three sets draws no keys
  // instead of reading past the table.
  if (gItemState.keyboardCharSet < 0 || gItemState.keyboardCharSet > 2) return;
  // The command row stands apart at 120. Grid row n is at 160 + 20 * (n - 1), the same formula the
  // bracket uses, so the two must be changed together.
  static constexpr int kRowY[9] = {120, 160, 180, 200, 220, 240, 260, 280, 300};
  for (int row = 0; row < 9; ++row) Text(25, kRowY[row], kKeyboardRows[gItemState.keyboardCharSet][row], gResourceState.colorWhite, gResourceState.fontG16);
}

// The price of a catalogue record: the factor times the kind's price and
// 50 for each count and plus.
int CataloguePrice(const ItemRecord& item) {
  // Worked in 64 bits so that the product cannot wrap before it is clamped. With factor 2, price
  // 300, count 3 and plus 1 the result is 2 * (300 + 4 * 50) = 1000.
  const long long price = static_cast<long long>(gHubState.orderPriceFactor) *
                          (ItemKindAt(item.kind).price + (static_cast<long long>(item.count) + item.plus) * 50);
  // Results too large for an int are held at plus or minus 2147483647.
  if (price > 2147483647LL) return 2147483647;
  if (price < -2147483647LL) return -2147483647;
  return static_cast<int>(price);
}

// The kind's number range picks the colour and the figure in brackets: the count for 400..499, the
// free places for 800..887, and none for the others.
void DrawOrderRow(const ItemRecord& item, int y) {
  const int kind = item.kind;
  // Checked before the catalogue lookup; a record without a valid kind leaves its row blank.
  if (kind <= 0 || kind >= kItemKindCount) return;
  char name[30];
  Field(ItemKindAt(kind).name, name);
  if (kind >= 100 && kind <= 399) {
    Text(40, y, name, gResourceState.colorGreen, gResourceState.fontP16);
  } else if (kind >= 400 && kind <= 499) {
    DrawFormatStringToHandle(40, y, gResourceState.colorBeige, gResourceState.fontP16, "%s(%d)", name, item.count);
  } else if (kind >= 500 && kind <= 799) {
    Text(40, y, name, gResourceState.colorWhite, gResourceState.fontP16);
  } else if (kind >= 800 && kind <= 887) {
    DrawFormatStringToHandle(40, y, Cyan(), gResourceState.fontP16, "%s(%d)", name, item.containerFree);
  } else if (kind >= 888) {
    Text(40, y, name, gResourceState.colorWhite, gResourceState.fontP16);
  }
  // The price column is filled only for a record still marked unpaid.
  if (item.unpaid == 1) DrawFormatStringToHandle(260, y, gResourceState.colorGreen, gResourceState.fontP16, "%d", CataloguePrice(item));
}

int AbilitySlotColor(int slot) {
  switch (slot) {
    case 1: return gResourceState.colorYellow;
    case 2: return gResourceState.colorOrange;
    case 3: return gResourceState.colorGreen;
    case 4: return gResourceState.colorPurple;
    default: return gResourceState.colorWhite;
  }
}

void DrawOrderDescription() {
  // Record 0 is not a listed entry, so a selection of 0 leaves the description window empty, as
  // does one past the catalogue.
  if (gItemState.selItemSlot < 1 || gItemState.selItemSlot >= kCatalogueRecords) return;
  const ItemRecord& item = gCatalogueItems[gItemState.selItemSlot];
  if (item.kind < 0 || item.kind >= kItemKindCount) return;
  const ItemKindRecord& kind = ItemKindAt(item.kind);
  char line[50];
  char stats[40];
  Field(kind.statsLine, stats);
  // Kinds 100..399 show their free capacity after the stats, but only once identified; otherwise
  // the stats stand alone.
  if (item.kind >= 100 && item.kind <= 399 && item.identified == 1) {
    DrawFormatStringToHandle(15, 283, gResourceState.colorWhite, gResourceState.fontP14, "%s　空き容量 %d", stats, item.freeCapacity);
  } else {
    Text(15, 283, stats, gResourceState.colorWhite, gResourceState.fontP14);
  }
  // This pairing of resonance and item replaces the catalogue's first line with a fixed text, and
  // takes precedence over the boosted description.
  if (gDiscState.resonanceKind == 179 && item.kind == 135) {
    Text(15, 297, "[発動]体をﾊﾞﾗﾊﾞﾗにして12ﾏｽ以内で移動するぞ", gResourceState.colorWhite, gResourceState.fontP14);
  } else {
    Field(gDiscState.activationBoost != 0 ? kind.descLine1Boosted : kind.descLine1, line);
    Text(15, 297, line, gResourceState.colorWhite, gResourceState.fontP14);
  }
  // The buffer is reused here, which works because the first description line has already been
  // drawn from it.
  Field(kind.descLine2, line);
  Text(15, 311, line, AbilitySlotColor(kind.abilitySlot), gResourceState.fontP14);
}

// The colour of peer slot k (see DrawPeerList).
int PeerColor(int k, const char* name) {
  // Tests run from the strongest reason to the weakest: an empty slot or the player's own name is
  // grey, a peer in another area is red, and only then does the floor distance count. With the
  // hero on floor 10, a peer on floor 11 is cyan, on 13 yellow and on 15 red.
  const int32_t* peer = gChatState.peers[k];
  const int grey = WindowGreyColor();
  if (peer[4] == 0) return grey;
  char nickname[kNetNicknameBytes];
  Field(gChatState.netNickname, nickname);
  if (std::strcmp(name, nickname) == 0) return grey;
  // Area 0 on the hero's side makes the other peers red, even those whose area is also 0.
  if (gHeroState.area == 0 || peer[12] != gHeroState.area) return gResourceState.colorRed;
  // Subtracted in 64 bits because the peer's floor is an arbitrary 32-bit number and the
  // difference could overflow an int.
  const long long d = std::llabs(static_cast<long long>(peer[10]) - gHeroState.floor);
  if (d <= 1) return Cyan();
  if (d <= 4) return gResourceState.colorYellow;
  return gResourceState.colorRed;
}

}  // namespace

// The caption tests are independent and draw at the same place, so a question must raise one
// caption flag at a time; two would print over each other.
void DrawTwoChoicePrompt() {
  DrawWindow(12, 37, 113, 52, 14, 39, 122, 86, gResourceState.colorWhite);
  const bool teaCaptions = gHubState.choiceLabelSet == 2 || gHubState.choiceLabelSet == 3;
  // The default pair appears only while none of the special caption flags is in force.
  if (gHubState.buyChoiceCaptions == 0 && gHubState.hitChoiceCaptions == 0 && gHubState.sidekickHitCaptions == 0 && !teaCaptions &&
      gHubState.barChoiceCaptions == 0) {
    DrawCaptionPair("はい", "いいえ");
  }
  if (gHubState.buyChoiceCaptions == 1) DrawCaptionPair("買う", "やめる");
  if (gHubState.hitChoiceCaptions == 1 || gHubState.sidekickHitCaptions == 1) DrawCaptionPair("ﾌﾞﾝ殴る", "放っとく");
  if (gHubState.choiceLabelSet >= 2) DrawCaptionPair("いただく", "断る");
  if (gHubState.clearStage >= 1 && gHubState.barChoiceCaptions == 1) DrawCaptionPair("バーへ", "ﾎﾃﾙの外へ");
  DrawMenuCursor(gMenuState.menuCursorX, gMenuState.menuCursorY, gResourceState.fontP16, gResourceState.colorWhite);
}

void DrawRockPaperScissors() {
  // 16 pixels taller than the two-choice window, one step more for the third entry.
  DrawWindow(12, 37, 113, 68, 14, 39, 122, 102, gResourceState.colorWhite);
  DrawEntries({"グー", "チョキ", "パー"});
  DrawMenuCursor(gMenuState.menuCursorX, gMenuState.menuCursorY, gResourceState.fontP16, gResourceState.colorWhite);
}

void DrawStairsPrompt() {
  if (gFloorState.inHub == 1) {
    DrawWindow(12, 37, 203, 113, 14, 39, 212, 146, gResourceState.colorWhite);
  } else {
    DrawWindow(12, 37, 113, 53, 14, 39, 122, 86, gResourceState.colorWhite);
    // The grid is read only for a position inside it; outside, the value 0 stands for no stairs
    // and no captions are drawn.
    const int stairs = gHeroState.heroX < kGridW && gHeroState.heroY < kGridH ? gFloorState.stairsGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] : 0;
    // Stairs of type 1 normally lead down, but on a dungeon's last floor they take the hero up and
    // out, so the caption changes there.
    if (stairs == 1) DrawCaptionPair(OnLastFloor() ? "のぼる" : "降りる", "そのまま");
    if (stairs == 2) DrawCaptionPair("のぼる", "そのまま");
  }
  DrawMenuCursor(gMenuState.menuCursorX, gMenuState.menuCursorY, gResourceState.fontG16, gResourceState.colorWhite);
}

void DrawCompanionMenu() {
  const bool ordersOpen = gMenuState.menuColumn == 1;
  DrawWindowBack(12, 37, 77, 66);
  // Under the open orders the window is dimmed; its cursor stays opaque.
  if (ordersOpen) SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  DrawWindowFrame(14, 39, 86, 100, gResourceState.colorWhite);
  DrawEntries({"話す", "命令", "特技"});
  // Blend mode is global drawing state. It is reset before the cursor, and whatever is drawn
  // afterwards starts unblended too.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawMenuCursor(gMenuState.menuCursorX, gMenuState.menuCursorY, gResourceState.fontG18, gResourceState.colorWhite);
  if (!ordersOpen) return;
  DrawWindow(127, 50, 166, 97, 128, 50, 291, 145, gResourceState.colorWhite);
  DrawEntries({"バッチリがんばれ", "いっしょにいてね", "かってにしね", "ここでまってて"}, 150, 60, 20);
  DrawMenuCursor(gMenuState.subCursorX, gMenuState.subCursorY, gResourceState.fontG18, gResourceState.colorWhite);
}

void DrawExecutivesMenu() {
  DrawWindow(12, 37, 167, 66, 14, 39, 176, 100, gResourceState.colorWhite);
  DrawEntries({"幹部の様子を見る", "幹部を連れて行く", "幹部を解雇する"});
  DrawMenuCursor(gMenuState.menuCursorX, gMenuState.menuCursorY, gResourceState.fontG18, gResourceState.colorWhite);
}

// Lays the eight records out as two columns of four: indices 0..3 on the left, 4..7 on the right.
// Only the choosing modes show the red highlight and the state words.
void DrawExecutivesRoster() {
  DrawWindowBack(6, 37, 318, 276);
  const bool choosing = gMenuState.terminalMenu == 4 || gMenuState.terminalMenu == 5;
  if (choosing && gMenuState.menuRow >= 0 && gMenuState.menuRow < kCompanionRecords) {
    const int r = gMenuState.menuRow;
    const int x = 160 * (r / 4);
    const int y = 70 * (r % 4);
    // The highlight is drawn before the cards so that their text stays on top. Row 5 gives x 160
    // and y 70, a box from (170, 110) to (321, 170), just inside the frame of card 5.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    DrawBox(10 + x, 40 + y, 161 + x, 100 + y, gResourceState.colorRed, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  }
  for (int k = 0; k < kCompanionRecords; ++k) {
    // e is the card's left edge and b its bottom edge; the contents are placed relative to these
    // two.
    const int e = k < 4 ? 9 : 169;
    const int b = 100 + 70 * (k % 4);
    DrawWindowFrame(e, b - 61, e + 152, b, gResourceState.colorWhite);
    const CompanionRecord& c = gItemState.companions[k];
    // An unused record keeps its empty frame, so the grid stays complete.
    if (c.state == 0) continue;
    // A kind without a picture slot still gets its name, level and experience.
    if (c.kind > 0 && c.kind < kMonsterImageKinds) {
      DrawRectGraph(e + 6, b - 50, 40, 0, 40, 40, gFloorState.monsterImagesA[c.kind], 1, 0);
    }
    char name[sizeof MonsterKindRecord{}.name];
    Field(MonsterKindAt(c.kind).name, name);
    Text(e + 51, b - 53, name, gResourceState.colorWhite, gResourceState.fontP14);
    DrawFormatStringToHandle(e + 56, b - 35, gResourceState.colorWhite, gResourceState.fontP12, "Lv %d", c.level);
    DrawFormatStringToHandle(e + 56, b - 20, gResourceState.colorWhite, gResourceState.fontP12, "経験値 %d", c.exp);
    if (choosing && c.state == 1) Text(e + 101, b - 35, "待機中", gResourceState.colorRed, gResourceState.fontP12);
    if (choosing && c.state == 2) Text(e + 101, b - 35, "連行", gResourceState.colorGreen, gResourceState.fontP12);
  }
}

void DrawBankMenu() {
  DrawWindow(12, 37, 213, 103, 14, 39, 222, 136, gResourceState.colorWhite);
  DrawEntries({"口座に入金する", "口座から引き出す", kTerminalContacts[0], kTerminalContacts[1], kTerminalContacts[2]});
  DrawMenuCursor(gMenuState.menuCursorX, gMenuState.menuCursorY, gResourceState.fontG16, gResourceState.colorWhite);
}

void DrawTextEntryKeyboard() {
  DrawWindow(5, 35, 332, 62, 8, 37, 332, 94, gResourceState.colorWhite);
  DrawWindowBack(5, 99, 332, 235);
  // The keys window's bottom line leaves a gap for the page marks.
  DrawWindowFrameOpenBottom(8, 101, 332, 331, gResourceState.colorWhite);
  // The two segments stop at 167 and start again at 191; the list's page mark or the bridging line
  // from DrawKeys fills the space between.
  DrawLine(10, 331, 167, 331, gResourceState.colorWhite);
  DrawLine(191, 331, 331, 331, gResourceState.colorWhite);
  if (gItemState.recentListMode == 1) {
    DrawRecentNameList();
  } else {
    DrawKeys();
  }
  DrawKanaName();
}

// Has its own cursor position in the state, so drawing it does not depend on the shared menu
// cursor.
void DrawSellBuyPrompt() {
  DrawWindow(12, 37, 113, 53, 14, 39, 122, 86, gResourceState.colorWhite);
  if (gMenuState.sellBuyMode == 1) Text(33, 47, "売る", gResourceState.colorWhite, gResourceState.fontP16);
  if (gMenuState.sellBuyMode == 2) Text(33, 47, "買う", gResourceState.colorWhite, gResourceState.fontP16);
  Text(33, 63, "やめる", gResourceState.colorWhite, gResourceState.fontP16);
  DrawMenuCursor(gMenuState.sellBuyCursorX, gMenuState.sellBuyCursorY, gResourceState.fontG16, gResourceState.colorWhite);
}

void DrawAmountEntry() {
  DrawWindow(7, 37, 127, 53, 9, 39, 132, 86, gResourceState.colorWhite);
  // The first digit is the leftmost one, at x 20, and the sixth stands at x 95. Leading zeros are
  // shown.
  const int8_t digits[6] = {gMenuState.amountDigit1, gMenuState.amountDigit2, gMenuState.amountDigit3, gMenuState.amountDigit4, gMenuState.amountDigit5, gMenuState.amountDigit6};
  for (int i = 0; i < 6; ++i) DrawFormatStringToHandle(20 + 15 * i, 53, gResourceState.colorWhite, gResourceState.fontG16, "%d", digits[i]);
  Text(110, 55, "G", gResourceState.colorWhite, gResourceState.fontP16);
  // amountCursorX is a pixel position, not a digit index.
  Text(gMenuState.amountCursorX, 55, "_", gResourceState.colorGreen, gResourceState.fontG16);
}

void DrawOrderList() {
  DrawWindow(5, 35, 332, gItemState.contentsWindowHeight - 30, 8, 37, 332, gItemState.contentsWindowHeight, gResourceState.colorWhite);
  DrawWindow(5, 273, 332, 62, 8, 275, 332, 332, gResourceState.colorWhite);
  // Whatever the count holds, only the catalogue's own records are listed.
  const int count = gHubState.catalogueCount < kCatalogueRecords - 1 ? gHubState.catalogueCount : kCatalogueRecords - 1;
  // Records count from 1, which is why the limit is one below the array size; a count of 0 or less
  // lists nothing.
  for (int i = 1; i <= count; ++i) {
    gMenuState.listRowItem = i;
    gMenuState.rowY = 45 + 22 * (i - 1);
    DrawOrderRow(gCatalogueItems[i], gMenuState.rowY);
  }
  DrawOrderDescription();
  DrawMenuCursor(15, gItemState.listCursorY, gResourceState.fontP16, gResourceState.colorWhite);
}

// Draws every slot, used or not, so a slot keeps its row: slot 3 is at y 45 + 66 = 111.
void DrawPeerList() {
  DrawWindow(5, 35, 332, 197, 8, 37, 332, 227, gResourceState.colorWhite);
  for (int k = 0; k < kPeerSlots; ++k) {
    gMenuState.rowY = 45 + 22 * k;
    char name[kPeerNameBytes];
    Field(gChatState.peerNames[k], name);
    const int color = PeerColor(k, name);
    Text(40, gMenuState.rowY, gChatState.peers[k][4] == 0 ? "(no entry)" : name, color, gResourceState.fontP16);
  }
  DrawMenuCursor(15, gItemState.listCursorY, gResourceState.fontP16, gResourceState.colorWhite);
}
