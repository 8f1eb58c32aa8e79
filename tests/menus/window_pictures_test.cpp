// The window look and the pictures of the command window, the system window,
// the status panels and the message log viewer.
#include <cstdio>

#include "frame/frame.h"
#include "menus/command_menus.h"
#include "render/window_look.h"
#include "resources/resources.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

// Draws one window or panel at a time onto a blank canvas from state set by hand, then checks
// single pixels and texts at fixed places. The canvas keeps what was drawn before, so a test that
// draws several pictures blanks it between them; otherwise an old text could satisfy a check or
// spoil one for emptiness. The equipment tests build on the same fixture and add plain-coloured
// image sheets, so that a pixel tells where an icon came from.
class WindowPictures : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    BlankCanvas();
  }
  // The window's blue laid at alpha 100 over the blank canvas, whose pixels are 0.
  uint32_t Back() const { return Blended(kWindowBlue, 0, 100); }
};

TEST_F(WindowPictures, TheWindowLookFramesTheTranslucentBackground) {
  // The first four numbers are the background's corner and size, the next four the frame's left,
  // top, right and bottom. The background's last column is 12 + 113 - 1 = 124 and its last row 37
  // + 52 - 1 = 88.
  DrawWindow(12, 37, 113, 52, 14, 39, 122, 86, Rgb(kWhite));
  // The background covers exactly (12, 37)..(124, 88) at alpha 100.
  EXPECT_EQ(CanvasPx(12, 37), Back());
  EXPECT_EQ(CanvasPx(124, 88), Back());
  // One pixel past the right edge, and below it one past the bottom edge, the canvas is untouched.
  EXPECT_EQ(CanvasPx(125, 60), 0u);
  EXPECT_EQ(CanvasPx(60, 89), 0u);
  // Lines stop short of the corners, which get one pixel each, set inward.
  for (int x = 16; x <= 120; ++x) {
    EXPECT_EQ(CanvasPx(x, 39), kWhite) << x;
    EXPECT_EQ(CanvasPx(x, 86), kWhite) << x;
  }
  for (int y = 41; y <= 84; ++y) {
    EXPECT_EQ(CanvasPx(14, y), kWhite) << y;
    EXPECT_EQ(CanvasPx(122, y), kWhite) << y;
  }
  for (auto [x, y] : {std::pair{15, 40}, {121, 40}, {15, 85}, {121, 85}}) EXPECT_EQ(CanvasPx(x, y), kWhite);
  // The frame's corner points and their neighbours on the lines stay unpainted, which gives the
  // rounded look; a line drawn one pixel too long fails here.
  for (auto [x, y] : {std::pair{14, 39}, {15, 39}, {121, 39}, {14, 40}, {14, 85}, {122, 86}, {122, 40}}) {
    EXPECT_NE(CanvasPx(x, y), kWhite) << x << "," << y;
  }
}

TEST_F(WindowPictures, CommandWindowShowsItsFourEntriesAndTheBoldCursor) {
  // The cursor's place is taken from the menu state as it stands, here 14 left of and 2 above the
  // first entry's text.
  gMenuState.menuCursorX = 19;
  gMenuState.menuCursorY = 45;
  DrawCommandMenu();
  EXPECT_TRUE(TextAt(33, 47, "道具   状態", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(33, 63, "足元   設定", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(19, 45, ">", kWhite, gResourceState.fontG18, 18, 3));
  EXPECT_EQ(CanvasPx(16, 39), kWhite);
  EXPECT_EQ(CanvasPx(130, 86), kWhite);
}

TEST_F(WindowPictures, SystemWindowTurnsGreyUnderItsSubWindows) {
  gMenuState.menuCursorX = 19;
  gMenuState.menuCursorY = 61;
  // The sub-window whose open flag is set for the case; nullptr leaves them all closed and is the
  // one white case.
  struct Case {
    uint8_t* flag;
    uint32_t color;
  } cases[] = {{nullptr, kWhite}, {&gMenuState.recordsMenuOpen, kGrey}, {&gMenuState.optionsMenuOpen, kGrey},
               {&gMenuState.storyPartChooserOpen, kGrey}};
  for (const Case& c : cases) {
    BlankCanvas();
    // Closes the sub-window of the case before, so that each grey result is owed to a single flag.
    ClearWindows();
    if (c.flag != nullptr) *c.flag = 1;
    DrawSystemMenu();
    EXPECT_EQ(CanvasPx(16, 39), c.color);
    EXPECT_TRUE(TextAt(33, 47, "マップ ON ", c.color, gResourceState.fontP16, 16));
    EXPECT_TRUE(TextAt(33, 79, "資料", c.color, gResourceState.fontP16, 16));
    EXPECT_TRUE(TextAt(33, 111, "終了", c.color, gResourceState.fontP16, 16));
    // The cursor stays white.
    EXPECT_TRUE(TextAt(19, 61, ">", kWhite, gResourceState.fontG18, 18, 3));
  }
  BlankCanvas();
  ClearWindows();
  // The switch works in reverse: 1 hides the mini-map and the row reads OFF, while the cases above
  // ran with it on.
  gRenderState.miniMapSwitch = 1;
  // This changes the last row from the quit entry to the give-up entry.
  gFloorState.dungeonFinished = 1;
  DrawSystemMenu();
  EXPECT_TRUE(TextAt(33, 47, "マップ OFF", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(33, 111, "ギブアップ", kWhite, gResourceState.fontP16, 16));
}

TEST_F(WindowPictures, StatusSummaryShowsTheDeepestFloorOfTheDungeonOnly) {
  gHeroState.heroSpirit = 12;
  gHeroState.heroMaxSpirit = 30;
  gHeroState.heroFullness = 80;
  gHeroState.heroMaxFullness = 100;
  gHeroState.heroExp = 345;
  // Three different depths, so a value taken from the wrong dungeon's field would show.
  gFloorState.deepestFloor1 = 4;
  gFloorState.deepestFloor3 = 17;
  gFloorState.deepestFloor6 = 9;
  struct Case {
    int area;
    // Areas 1, 3 and 6 read their own field. The hub, area 0, and the numbers 7 and 99 show a dash
    // in place of a floor.
    const char* deepest;
  } cases[] = {{1, "4階"}, {3, "17階"}, {6, "9階"}, {0, "- 階"}, {7, "- 階"}, {99, "- 階"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    BlankCanvas();
    gHeroState.area = static_cast<uint8_t>(c.area);
    DrawStatusSummary();
    EXPECT_TRUE(TextAt(110, 291, c.deepest, kWhite, gResourceState.fontP18, 18));
  }
  // These read the picture of the loop's last case, area 99, so the other values do not depend on
  // a valid dungeon.
  EXPECT_TRUE(TextAt(40, 273, "精神力", kWhite, gResourceState.fontP18, 18));
  EXPECT_TRUE(TextAt(110, 273, "12/30", kWhite, gResourceState.fontP18, 18));
  EXPECT_TRUE(TextAt(175, 273, "満腹度", kWhite, gResourceState.fontP18, 18));
  EXPECT_TRUE(TextAt(255, 273, "80/100", kWhite, gResourceState.fontP18, 18));
  EXPECT_TRUE(TextAt(255, 291, "345", kWhite, gResourceState.fontP18, 18));
  EXPECT_EQ(CanvasPx(24, 202), kWhite);
  EXPECT_EQ(CanvasPx(22, 300), kWhite);
}

// In the game's own proportional face, whose digits are wider than the test
// face's, the summary's widest values end before the fullness label and the
// right frame line, and are still drawn.
TEST_F(WindowPictures, StatusSummaryValuesStayInsideThePanelInTheGamesFace) {
  // The panel takes its fonts from these shared slots, so the test swaps the handles there and has
  // to put them back.
  int* const slots[3] = {&gResourceState.fontP18, &gResourceState.fontP16, &gResourceState.fontP14};
  const int sizes[3] = {18, 16, 14};
  int saved[3];
  int game[3];
  for (int i = 0; i < 3; ++i) {
    saved[i] = *slots[i];
    game[i] = CreateFontToHandle("ＭＳ Ｐゴシック", sizes[i], 10);
  }
  // A negative handle means the font could not be made. The slots are still unchanged at this
  // point, so skipping leaves nothing to restore.
  if (game[0] < 0 || game[1] < 0 || game[2] < 0) {
    for (int font : game) DeleteFontToHandle(font);
    GTEST_SKIP() << "the game's font files are missing";
  }
  for (int i = 0; i < 3; ++i) *slots[i] = game[i];
  struct Case {
    // The wide values try the limits of both columns. The last case has to stay last, because the
    // check after the loop reads its picture.
    int spirit, fullness, exp;
  } cases[] = {{99, 100, 9999999}, {8, 999, 0}, {50, 80, 345}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fullness);
    BlankCanvas();
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = c.spirit;
    gHeroState.heroFullness = gHeroState.heroMaxFullness = c.fullness;
    gHeroState.heroExp = c.exp;
    DrawStatusSummary();
    // A strip one pixel wide just before the frame line, over the height of both rows.
    EXPECT_TRUE(NoneOf(kWhite, 326, 273, 327, 311)) << "a value reaches the right frame line";
    EXPECT_TRUE(NoneOf(kWhite, 172, 273, 175, 291)) << "the spirit reaches the fullness label";
    // Some white must be found here: a value left out altogether would pass the two checks above.
    EXPECT_FALSE(NoneOf(kWhite, 255, 273, 326, 291)) << "the fullness is drawn";
    EXPECT_FALSE(NoneOf(kWhite, 255, 291, 326, 311)) << "the experience is drawn";
  }
  // The 18-pixel face while it fits.
  EXPECT_TRUE(TextAt(255, 273, "80/80", kWhite, gResourceState.fontP18, 18));
  // Each slot gets its old handle back before the game's font is deleted, so no slot is left with
  // a deleted handle. The checks above are EXPECTs, which carry on after a failure; an ASSERT
  // would leave the test without this clean-up.
  for (int i = 0; i < 3; ++i) {
    *slots[i] = saved[i];
    DeleteFontToHandle(game[i]);
  }
}

// Gives the two icon sheets one flat colour each, so any pixel of an icon names its sheet,
// whichever part of the sheet was cut out.
class EquipmentPanel : public WindowPictures {
 protected:
  void SetUp() override {
    WindowPictures::SetUp();
    // The star sheet and the DISC sheet in colours of their own.
    gResourceState.images[1] = MakeScreen(1200, 1200, 0);
    gResourceState.images[11] = MakeScreen(1200, 1200, 0);
    FillImage(gResourceState.images[1], kStarSheet);
    FillImage(gResourceState.images[11], kDiscSheet);
  }
  // The number drawn outlined at (x, 248): green inside, near-black round it.
  static bool NumberAt(int x, const char* digits) {
    // The width sets how far the search for the outline goes: one pixel beyond the digits on
    // either side. It asks for some near-black there, not for a complete outline.
    const int w = GetDrawStringWidthToHandle(digits, static_cast<int>(std::strlen(digits)), gResourceState.fontP18);
    return TextAt(x, 248, digits, kGreen, gResourceState.fontP18, 18) && !NoneOf(kNearBlack, x - 1, 247, x + w + 1, 267);
  }
  static constexpr uint32_t kStarSheet = 0x123456;
  static constexpr uint32_t kDiscSheet = 0x654321;
};

TEST_F(EquipmentPanel, BoxesLabelsAndTheBonusNumbersByTheirWidth) {
  const uint32_t labels[4] = {kYellow, kOrange, kPurple, kBeige};
  const char* names[4] = {"攻撃", "防御", "能力", "射撃"};
  struct Case {
    int value;
    // The place follows the value, not the length of the text: -3 has two characters but stands at
    // 85 like the single digits, while 10 to 99 stand at 80 and 100 and more at 70.
    int x;  // attack box; the defence box is 70 further
  } cases[] = {{0, 85}, {7, 85}, {-3, 85}, {10, 80}, {99, 80}, {100, 70}, {250, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    BlankCanvas();
    gItemState.attackBonus = gItemState.defenceBonus = c.value;
    DrawEquipmentPanel();
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", c.value);
    EXPECT_TRUE(NumberAt(c.x, digits));
    EXPECT_TRUE(NumberAt(c.x + 70, digits));
  }
  for (int i = 0; i < 4; ++i) {
    // The boxes repeat every 70 pixels, which puts the labels at 50, 120, 190 and 260.
    EXPECT_TRUE(TextAt(50 + 70 * i, 211, names[i], labels[i], gResourceState.fontP18, 18)) << i;
    EXPECT_EQ(CanvasPx(39 + 70 * i, 207), kWhite) << i;
    EXPECT_EQ(CanvasPx(102 + 70 * i, 240), kWhite) << i;
  }
  // The ability box has no number, and no shooting stack shows none.
  EXPECT_TRUE(NoneOf(kGreen, 180, 240, 310, 270));
}

TEST_F(EquipmentPanel, IconsComeFromTheWornRecordAndNeedItsMask) {
  gItemState.inventoryCount = 3;
  gItemState.inventory[2] = ItemRecord{};
  // The record and the worn kind agree on 100, so in the cases below the icon depends on the star
  // and the mask alone.
  gItemState.inventory[2].kind = 100;
  gItemState.equippedAttackKind = 100;
  struct Case {
    // Just a star of 1 takes the star sheet; 0 and 3 both take the DISC sheet.
    int star;
    // Bit n stands for inventory[n], so 1 << 2 points at the record filled above. With no bit set
    // there is no record to draw from, although the worn kind is still 100.
    int32_t mask;
    uint32_t shown;
  } cases[] = {{1, 1 << 2, kStarSheet}, {0, 1 << 2, kDiscSheet}, {3, 1 << 2, kDiscSheet},
               // A mask that names no slot (a damaged load) shows no icon.
               {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    BlankCanvas();
    gItemState.inventory[2].star = c.star;
    gItemState.equippedAttackSlotMask = c.mask;
    DrawEquipmentPanel();
    EXPECT_EQ(CanvasPx(68, 235), c.shown);
  }
  // The shooting stack's count, when not 0, at 290 (9 and less at 295).
  gItemState.inventory[3] = ItemRecord{};
  gItemState.inventory[3].kind = 401;
  gItemState.equippedShotKind = 401;
  // Bit 3 goes with inventory[3], as the attack mask's bit 2 does with inventory[2].
  gItemState.equippedShotSlotMask = 1 << 3;
  for (auto [count, x] : {std::pair{12, 290}, {4, 295}}) {
    BlankCanvas();
    gItemState.inventory[3].count = count;
    DrawEquipmentPanel();
    char digits[8];
    std::snprintf(digits, sizeof digits, "%d", count);
    EXPECT_TRUE(NumberAt(x, digits)) << count;
  }
  BlankCanvas();
  gItemState.inventory[3].count = 0;
  DrawEquipmentPanel();
  // The area starts at 250 to leave out the green bonus numbers, which stand at 85 and 155 when
  // the bonuses are single digits.
  EXPECT_TRUE(NoneOf(kGreen, 250, 240, 330, 270));
}

TEST_F(WindowPictures, LogViewerShowsFiveBoxesNewestAtTheBottomWithTheirMarks) {
  // Entry 1 is the newest. Numbering the texts by entry lets the checks below tell which entry
  // landed in which box.
  for (int n = 1; n <= kMessageLogEntries; ++n) std::snprintf(gFrameState.messageLog[n], kMessageLineBytes, "line%02d", n);
  // The marks touch the boxes' frames, so only their ink is compared.
  auto mark = [](int y) { return TextAt(173, y, "▼", kWhite, gResourceState.fontG12Thin, 12, 1, false); };
  // The two lines name the entries of the bottom box. Each box above goes two entries further back
  // and stands 60 pixels higher, so the top one, at 47, holds 1 + 8 = 9 and 10.
  gMenuState.historyLineA = 1;
  gMenuState.historyLineB = 2;
  DrawMessageHistory();
  EXPECT_TRUE(TextAt(28, 287, "line01", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(28, 303, "line02", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(28, 47, "line09", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(28, 63, "line10", kWhite, gResourceState.fontP16, 16));
  EXPECT_FALSE(mark(330));  // nothing newer than the bottom box
  EXPECT_TRUE(mark(270));
  EXPECT_TRUE(mark(90));
  EXPECT_TRUE(mark(30));  // older entries above
  BlankCanvas();
  // Bottom entry 31 puts 39 and 40 in the top box. The marks turn round: newer entries now lie
  // below, and none older above.
  gMenuState.historyLineA = 31;
  gMenuState.historyLineB = 32;
  DrawMessageHistory();
  EXPECT_TRUE(TextAt(28, 47, "line39", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(28, 63, "line40", kWhite, gResourceState.fontP16, 16));
  EXPECT_TRUE(mark(330));
  EXPECT_FALSE(mark(30));
}

}  // namespace
}  // namespace menu_test
