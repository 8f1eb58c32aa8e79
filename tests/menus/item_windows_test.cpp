// The pictures of the item windows: the list's rows by kind with their
// colours, marks and prices, the page marks, the command window and its two
// sub-windows, the description window's tracks, the erase window and the
// wish menu.
#include <string>

#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "discs/workshop.h"
#include "items/floor_moves.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "kit/cp932.h"
#include "menus/item_windows.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

// Colours are written as 0xRRGGBB. The dark green is also handed to the resources in SetUp, while
// the light grey and the dim cyan are just expected results, compared with what the windows draw.
constexpr uint32_t kDarkGreen = 0x00BE00;
constexpr uint32_t kGrey200 = 0xC8C8C8;
constexpr uint32_t kDimCyan = 0x00AAAA;
// Each sheet is filled with one flat colour, so a pixel of that colour proves that something was
// copied from that sheet to that place. It cannot tell which part of the sheet was copied.
constexpr uint32_t kMarkSheet = 0x7A3355;   // image slot 8
constexpr uint32_t kBadgeSheet = 0x33557A;  // image slot 9
// The y of the first row. The following rows are 22 pixels apart, so the second is at 67 and the
// third at 89.
constexpr int kRow1 = 45;

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

// Every test starts from an empty bag, no known or named kinds and a blank canvas, and calls the
// drawing functions directly. The state that menus would set while running is written by hand, so
// fields that depend on each other, such as a container's index and the open container, must be
// kept in step by the test.
class ItemWindows : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitItemKindTable();
    BlankCanvas();
    // The fonts and image slots have to exist before a window is drawn, as the text checks pass
    // the same handles.
    gResourceState.fontG8 = CreateFontToHandle("test", 8, 10, DX_FONTTYPE_NORMAL);
    gResourceState.fontUi12 = CreateFontToHandle("test", 12, 10, DX_FONTTYPE_NORMAL);
    gResourceState.fontG14 = CreateFontToHandle("test", 14, 10, DX_FONTTYPE_NORMAL);
    gResourceState.colorDarkGreen = Rgb(kDarkGreen);
    gResourceState.images[8] = MakeScreen(800, 1200, 0);
    FillImage(gResourceState.images[8], kMarkSheet);
    gResourceState.images[9] = MakeScreen(800, 320, 0);
    FillImage(gResourceState.images[9], kBadgeSheet);
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    std::memset(gItemState.containers, 0, sizeof gItemState.containers);
    std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
    std::memset(gItemState.kindNamed, 0, sizeof gItemState.kindNamed);
    gItemState.inventoryCount = 0;
    gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedAbilitySlotMask = gItemState.equippedShotSlotMask = 0;
    gItemState.itemCommandStage = 0;
    gItemState.selItemSource = 0;
    gItemState.selItemSlot = 1;
    gItemState.itemListMode = 1;
    gItemState.listCursorY = kRow1;
    gItemState.contentsWindowKind = 0;
    gItemState.underfootCommand = 0;
    // The name tables start at the first kind of their range: kind 120 is element 20, kind 570
    // element 470, and container 801 element 1 of its own table.
    SjisCopy(gItemState.unidentifiedNames[120 - 100], "あか");
    SjisCopy(gItemState.unidentifiedNames[570 - 100], "みどり");
    SjisCopy(gItemState.unidentifiedContainerNames[801 - 800], "ふしぎな箱");
  }
  // Takes the next bag slot and returns its record so that the caller can fill in the rest. The
  // count is raised first, so the first item lands in slot 1 and slot 0 stays free for the item
  // underfoot. The caller must not carry more than the bag holds.
  static ItemRecord& Carry(int kind) {
    ItemRecord& r = gItemState.inventory[++gItemState.inventoryCount];
    // The slot is reset first, so nothing of an earlier item shows through in the fields the
    // caller leaves alone.
    r = ItemRecord{};
    r.kind = kind;
    r.count = 1;
    return r;
  }
  // Goes through the game's own allocation and laying, so that the record and the cell agree. The
  // item lies on the hero's cell, wherever the fixture has put the hero.
  static void LayUnderfoot(int kind) {
    const int r = AllocFloorItemSlot();
    gFloorState.floorItems[r].kind = kind;
    LayFloorItemOnCell(r, gHeroState.heroX, gHeroState.heroY);
  }
  // A row's name at (40, y) in rgb.
  static bool RowName(int y, const std::string& text, uint32_t rgb) { return TextAt(40, y, text.c_str(), rgb, gResourceState.fontP16, 16); }
  // The E of a worn item stands at x 32, just left of the name, in the 8 pixel font.
  static bool Mark(int y, uint32_t rgb) { return TextAt(32, y, "E", rgb, gResourceState.fontG8, 8); }
};

// The table fixes how a row's text is built: a star in front, then the name, then +n if there is a
// plus, then the ability count from two up. One ability adds nothing, as in the row worn for
// attack. A kind not known shows its made-up name, or the player's own if it was named.
TEST_F(ItemWindows, RowNamesAndColoursByKindWornRoleAndPlace) {
  struct Case {
    const char* what;
    int kind;
    // For gold the star field carries the amount: 250 there reads as 250G. Ammunition prints its
    // count in brackets, and a container its free places.
    int plus, abilities, star, count, free;
    bool identified, known, named;
    // The place matters for unknown kinds: a usable DISC shows its true name in dungeon 1, and a
    // container does so in area 0, the hub.
    int area;
    int worn;  // 1 attack, 2 defence, 3 ability, 4 shooting
    bool inContainer;
    std::string text;
    uint32_t rgb;
    bool mark;
  } cases[] = {
      {"DISC, plus, two abilities, star", 100, 3, 2, 1, 1, 0, true, true, false, 2, 0, false,
       "☆" + Name(100) + "+3 ★2", kGreen, false},
      {"worn for defence", 100, 3, 2, 1, 1, 0, true, true, false, 2, 2, false, "☆" + Name(100) + "+3 ★2", kOrange, true},
      {"worn for attack", 100, 0, 1, 0, 1, 0, true, true, false, 2, 1, false, Name(100), kYellow, true},
      {"worn for ability", 100, 0, 3, 0, 1, 0, true, true, false, 2, 3, false, Name(100) + " ★3", kPurple, true},
      {"in a container", 100, 3, 2, 1, 1, 0, true, true, false, 2, 0, true, "☆" + Name(100) + "+3 ★2", kGreen, false},
      {"plus alone", 100, 2, 0, 0, 1, 0, true, true, false, 2, 0, false, Name(100) + "+2", kGreen, false},
      {"unknown kind", 120, 0, 0, 0, 1, 0, false, false, false, 2, 0, false, "あかの装備DISC", kDarkGreen, false},
      {"unknown kind, named", 120, 0, 0, 0, 1, 0, false, false, true, 2, 0, false, "赤いの", kDarkGreen, false},
      {"known kind, not identified", 100, 0, 0, 1, 1, 0, false, true, false, 2, 0, false, "☆" + Name(100), kDarkGreen,
       false},
      {"known kind in a container", 100, 0, 0, 1, 1, 0, false, true, false, 2, 0, true, Name(100), kDarkGreen, false},
      {"ammunition", 400, 0, 0, 0, 7, 0, false, true, false, 2, 0, false, Name(400) + "(7)", kBeige, false},
      {"worn ammunition", 400, 0, 0, 0, 7, 0, false, true, false, 2, 4, false, Name(400) + "(7)", kBeige, true},
      {"unknown usable DISC", 570, 0, 0, 0, 1, 0, false, false, false, 2, 0, false, "みどりのDISC", kGrey200, false},
      {"unknown usable DISC in dungeon 1", 570, 0, 0, 0, 1, 0, false, false, false, 1, 0, false, Name(570), kWhite,
       false},
      {"food", 600, 0, 0, 0, 1, 0, false, true, false, 2, 0, false, Name(600), kWhite, false},
      {"the one consumable read", 799, 0, 0, 0, 1, 0, false, true, false, 2, 0, false, Name(799), kWhite, false},
      {"a book", 890, 0, 0, 0, 1, 0, false, true, false, 2, 0, false, Name(890), kWhite, false},
      {"known container", 801, 0, 0, 0, 1, 3, false, true, false, 2, 0, false, Name(801) + "(3)", kCyan, false},
      {"unknown container", 801, 0, 0, 0, 1, 3, false, false, false, 2, 0, false, "ふしぎな箱(3)", kDimCyan, false},
      {"unknown container in the hub", 801, 0, 0, 0, 1, 3, false, false, false, 0, 0, false, Name(801) + "(3)", kCyan,
       false},
      {"gold", 1, 0, 0, 250, 1, 0, false, true, false, 2, 0, false, "250G", kWhite, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlankCanvas();
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    std::memset(gItemState.containers, 0, sizeof gItemState.containers);
    gItemState.inventoryCount = 0;
    gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedAbilitySlotMask = gItemState.equippedShotSlotMask = 0;
    // These flags outlast a case, so each case writes both of them for its own kind before
    // drawing.
    gItemState.kindKnown[c.kind] = c.known ? 1 : 0;
    gItemState.kindNamed[c.kind] = c.named ? 1 : 0;
    // The player's names are stored from kind 100 on, so a named case needs a kind of at least
    // 100.
    if (c.named) SjisCopy(gItemState.kindPlayerNames[c.kind - 100], "赤いの");
    gHeroState.area = c.area;
    ItemRecord item{};
    item.kind = c.kind;
    item.plus = c.plus;
    item.abilityCount = c.abilities;
    item.star = c.star;
    item.count = c.count;
    item.containerFree = c.free;
    item.identified = c.identified ? 1 : 0;
    gItemState.selItemSource = 0;
    gItemState.selItemSlot = 1;
    // For a row inside a container, a box goes into bag slot 1 and the item becomes its first
    // content. containerIndex, the first index of containers and openContainer must all be 3, and
    // selItemSource 1 makes the list show the contents in place of the bag.
    if (c.inContainer) {
      ItemRecord& box = Carry(801);
      box.containerIndex = 3;
      box.containerFill = 1;
      gItemState.containers[3][1] = item;
      gItemState.openContainer = 3;
      gItemState.openContainerBagSlot = 1;
      gItemState.contentsWindowHeight = 127;
      gItemState.selItemSource = 1;
    } else {
      // The built record replaces the whole slot, including the count of 1 that Carry put there.
      Carry(c.kind) = item;
    }
    // The masks hold one bit for each bag slot, at the slot's own number: slot 1 is bit 1, value
    // 2.
    const int32_t bit = 1 << 1;
    if (c.worn == 1) gItemState.equippedAttackSlotMask = bit;
    if (c.worn == 2) gItemState.equippedDefenceSlotMask = bit;
    if (c.worn == 3) gItemState.equippedAbilitySlotMask = bit;
    if (c.worn == 4) gItemState.equippedShotSlotMask = bit;
    DrawInventoryList();
    EXPECT_TRUE(RowName(kRow1, c.text, c.rgb));
    // The mark takes the colour of the name. Comparing with the flag also checks that a row not
    // worn has no E in that colour.
    EXPECT_EQ(Mark(kRow1, c.rgb), c.mark);
  }
}

// The bag holds unpaid food, an unpaid container with one unpaid and one paid item, and a paid
// item. Their rows follow in that order.
TEST_F(ItemWindows, UnpaidGoodsShowTheirPriceAndAContainerAddsItsUnpaidContents) {
  gItemState.kindKnown[801] = 1;
  Carry(600).unpaid = 1;
  ItemRecord& box = Carry(801);
  box.unpaid = 1;
  box.containerIndex = 4;
  box.containerFree = 2;
  box.containerFill = 2;
  gItemState.containers[4][1].kind = 603;
  gItemState.containers[4][1].count = 1;
  gItemState.containers[4][1].unpaid = 1;
  gItemState.containers[4][2].kind = 604;  // paid: adds nothing
  gItemState.containers[4][2].count = 1;
  Carry(601);
  DrawInventoryList();
  const int food = ItemKindAt(600).price + 50;
  // The container's price is its own plus 50, then 100 for each of its two free places, then the
  // unpaid content's price plus 50: the two list prices and 300 on top.
  const int container = ItemKindAt(801).price + 50 + 2 * 100 + ItemKindAt(603).price + 50;
  EXPECT_TRUE(TextAt(275, kRow1, std::to_string(food).c_str(), kGreen, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(275, kRow1 + 22, std::to_string(container).c_str(), kGreen, gResourceState.fontP16, 16));
  // The third item is paid for, so nothing green may stand in the price column of its row, y 89 to
  // 105.
  EXPECT_TRUE(NoneOf(kGreen, 275, kRow1 + 44, 335, kRow1 + 60));
}

TEST_F(ItemWindows, CurseMarksOnIdentifiedRecordsOnly) {
  for (int i = 0; i < 3; ++i) {
    ItemRecord& r = Carry(100);
    // Slots 1 and 2 are identified, with curse 1 and 2; slot 3 has curse 1 but is not identified,
    // and its row must stay without a mark.
    r.identified = i < 2 ? 1 : 0;
    r.curse = i == 1 ? 2 : 1;
  }
  DrawInventoryList();
  EXPECT_EQ(CanvasPx(32, kRow1 + 8), kMarkSheet);       // cursed
  EXPECT_EQ(CanvasPx(31, kRow1 + 22 + 9), kMarkSheet);  // the dark aura
  EXPECT_TRUE(NoneOf(kMarkSheet, 20, kRow1 + 44, 45, kRow1 + 66));
}

// A page holds ten rows, so the eleventh item opens page 2, and an item underfoot adds a page of
// its own after the carried ones. That is why ten items and one underfoot already need a mark on
// page 1.
TEST_F(ItemWindows, PageMarksByCountAndTheItemUnderfoot) {
  struct Case {
    const char* what;
    int carried;
    bool underfoot;
    int page;
    const char* mark;  // null: the gap closed
    int x;
  } cases[] = {
      {"10, nothing underfoot", 10, false, 1, nullptr, 0},
      {"10, an item underfoot", 10, true, 1, ">", 175},
      {"11, page 1", 11, false, 1, ">", 175},
      {"11, page 2", 11, false, 2, "<", 175},
      {"11, page 2, an item underfoot", 11, true, 2, "< >", 166},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlankCanvas();
    // An item laid by the case before would still be underfoot and add its page.
    ClearFloorState();
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
    for (int i = 0; i < c.carried; ++i) Carry(600);
    if (c.underfoot) LayUnderfoot(600);
    gItemState.itemListMode = c.page;
    // The selection has to lie on the page shown; page 2 begins with slot 11.
    gItemState.selItemSlot = c.page == 2 ? 11 : 1;
    DrawInventoryList();
    if (c.mark == nullptr) {
      // Without a mark the bottom line runs unbroken through the place where the gap would be, and
      // no text stands above it.
      for (int x = 155; x <= 200; ++x) EXPECT_EQ(CanvasPx(x, 267), kWhite) << x;
      EXPECT_TRUE(NoneOf(kWhite, 168, 259, 190, 266));
    } else {
      EXPECT_TRUE(TextAt(c.x, 259, c.mark, kWhite, gResourceState.fontP16, 8, 1, false));
      EXPECT_NE(CanvasPx(180, 267), kWhite);
    }
  }
}

TEST_F(ItemWindows, ThePageOfTheItemUnderfootIsOneRow45PixelsHigh) {
  gItemState.kindKnown[600] = 1;
  Carry(601);
  LayUnderfoot(600);
  // Brings the floor item into slot 0, which page 3 shows. It must follow the laying and come
  // before the drawing, or the row would have no item.
  LoadItemUnderfootToWorkSlot();
  gItemState.itemListMode = 3;
  gItemState.selItemSlot = 0;
  DrawInventoryList();
  EXPECT_TRUE(RowName(kRow1, Name(600), kWhite));
  EXPECT_TRUE(TextAt(168, 71, "足元", kWhite, gResourceState.fontP12, 12));
  // The background ends at y 79; the bottom line at 77 leaves the gap of the
  // mark.
  EXPECT_EQ(CanvasPx(100, 79), Blended(kWindowBlue, 0, 100));
  // One pixel further down the canvas is still blank, which pins the lower edge exactly.
  EXPECT_EQ(CanvasPx(100, 80), 0u);
  EXPECT_EQ(CanvasPx(100, 77), kWhite);
  EXPECT_EQ(CanvasPx(210, 77), kWhite);
  // x 162 lies inside the gap, while x 100 and x 210 lie on the line to its left and right.
  EXPECT_NE(CanvasPx(162, 77), kWhite);
  // The selected item is the one underfoot.
  EXPECT_EQ(gItemState.selItemKind, 600);
}

// The entries follow from the command class and the frame from the count, so the same two texts
// are expected whatever the count. Stage 1 draws the window in white; stages 2 and 3, with a
// sub-window in front, draw it in grey.
TEST_F(ItemWindows, TheCommandWindowGrowsWithItsRowsAndGreysUnderASubWindow) {
  gItemState.kindKnown[600] = 1;
  Carry(600);
  gItemState.selItemKind = 600;
  gItemState.itemCommandClass = 4;
  gItemState.commandCursorY = 44;
  struct Case {
    int count;
    int stage;
    int bottom;
  } cases[] = {{3, 1, 99}, {4, 1, 116}, {9, 1, 201}, {10, 1, 116}, {2, 1, 116}, {4, 2, 116}, {4, 3, 116}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " rows, stage " + std::to_string(c.stage));
    BlankCanvas();
    gItemState.itemCommandCount = c.count;
    gItemState.itemCommandStage = static_cast<uint8_t>(c.stage);
    gMenuState.menuCursorY = 44;
    DrawInventoryList();
    const uint32_t color = c.stage == 1 ? kWhite : kGrey;
    EXPECT_EQ(CanvasPx(300, 41), color);
    EXPECT_EQ(CanvasPx(300, c.bottom), color);
    // The left edge has to reach down with the bottom line, so it is probed two pixels above it.
    EXPECT_EQ(CanvasPx(254, c.bottom - 2), color);
    EXPECT_TRUE(TextAt(275, 46, "食べる", color, gResourceState.fontP16, 16, 1, false));
    EXPECT_TRUE(TextAt(275, 94, "説明", color, gResourceState.fontP16, 16, 1, false));
    EXPECT_TRUE(TextAt(262, 44, ">", color, gResourceState.fontP16, 16, 3, false));
  }
}

TEST_F(ItemWindows, TheEquipWindowLeavesOutTheWornRole) {
  gItemState.kindKnown[100] = 1;
  Carry(100).identified = 1;
  gItemState.selItemKind = 100;
  gItemState.itemCommandClass = 1;
  gItemState.itemCommandCount = 6;
  gItemState.itemCommandStage = 2;
  gMenuState.menuCursorY = 61;
  // The role stands in two places: selItemWornAs for the window and the slot mask for the list's
  // row. Both are set here and both cleared below so that they agree.
  gItemState.selItemWornAs = 1;
  gItemState.equippedAttackSlotMask = 1 << 1;
  DrawInventoryList();
  EXPECT_TRUE(TextAt(275, 146, "防御", kOrange, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(275, 162, "能力", kPurple, gResourceState.fontP16, 16));
  // Yellow is the colour of the attack role. The probed area starts right of the list's names,
  // where the worn item's own yellow row would be found.
  EXPECT_TRUE(NoneOf(kYellow, 270, 140, 330, 190));
  EXPECT_EQ(CanvasPx(300, 186), kWhite);  // h 10: the bottom at 186
  // The sub-window's cursor is the menu cursor moved down by 100: 61 gives 161, beside the second
  // row.
  EXPECT_TRUE(TextAt(262, 161, ">", kWhite, gResourceState.fontP16, 16, 3, false));
  // Not worn: three rows, the bottom at 196.
  BlankCanvas();
  gItemState.selItemWornAs = 0;
  gItemState.equippedAttackSlotMask = 0;
  gMenuState.menuCursorY = 44;
  DrawInventoryList();
  EXPECT_TRUE(TextAt(275, 146, "攻撃", kYellow, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(275, 178, "能力", kPurple, gResourceState.fontP16, 16));
  EXPECT_EQ(CanvasPx(300, 196), kWhite);
}

TEST_F(ItemWindows, TheActivationConfirmIsDeeperAndNamesAnUnknownPower) {
  Carry(120);
  gItemState.selItemKind = 120;
  gItemState.itemCommandClass = 1;
  gItemState.itemCommandCount = 6;
  gItemState.itemCommandStage = 3;
  gMenuState.menuCursorY = 44;
  DrawInventoryList();
  const uint32_t list = Blended(kWindowBlue, 0, 100);
  // This pixel is blended twice: the list's blue over black at 100, then the confirm window's blue
  // over that result at 140. The window must be drawn after the list for the value to come out.
  EXPECT_EQ(CanvasPx(140, 185), Blended(kWindowBlue, list, 140));
  EXPECT_TRUE(TextAt(155, 148, "何かわからんが発動", kWhite, gResourceState.fontP16, 16, 1, false));
  EXPECT_TRUE(TextAt(155, 164, "やめる", kWhite, gResourceState.fontP16, 16, 1, false));
  EXPECT_TRUE(TextAt(142, 146, ">", kWhite, gResourceState.fontP16, 16, 3, false));
  // Known: the kind's power.
  BlankCanvas();
  // Knowing the kind is enough to change the first row; the record itself is still not identified.
  gItemState.kindKnown[120] = 1;
  DrawInventoryList();
  const ItemKindRecord& row = ItemKindAt(120);
  // The shout is a fixed-size array, so strnlen keeps the read inside it even if the text fills it
  // without a terminator.
  EXPECT_TRUE(TextAt(155, 148, std::string(row.shout, strnlen(row.shout, sizeof row.shout)).c_str(), kWhite, gResourceState.fontP16,
                     16, 1, false));
}

// While the DISC is neither known nor identified, the box shows general lines and keeps the curse
// back, although the record already has one.
TEST_F(ItemWindows, TheDescriptionBoxOfTheSelectedDisc) {
  ItemRecord& disc = Carry(130);
  disc.curse = 1;
  disc.freeCapacity = 2;
  DrawInventoryList();
  EXPECT_TRUE(TextAt(15, 283, "[装備DISC]", kWhite, gResourceState.fontP14, 14));
  EXPECT_TRUE(TextAt(15, 297, "未識別のDISCだ", kWhite, gResourceState.fontP14, 14));
  EXPECT_TRUE(NoneOf(kRed, 190, 283, 335, 297));
  // Identified and known: the stats with the free places, and the curse.
  BlankCanvas();
  gItemState.kindKnown[130] = 1;
  // The reference still points at bag slot 1, so the second drawing sees the change.
  disc.identified = 1;
  DrawInventoryList();
  const ItemKindRecord& row = ItemKindAt(130);
  const std::string stats = std::string(row.statsLine, strnlen(row.statsLine, sizeof row.statsLine)) + "　空き容量 2";
  EXPECT_TRUE(TextAt(15, 283, stats.c_str(), kWhite, gResourceState.fontP14, 14, 1, false));
  EXPECT_TRUE(TextAt(15, 297, std::string(row.descLine1, strnlen(row.descLine1, sizeof row.descLine1)).c_str(), kWhite,
                     gResourceState.fontP14, 14, 1, false));
  EXPECT_TRUE(TextAt(200, 283, "特殊呪縛", kRed, gResourceState.fontP14, 14, 1, false));
}

// The box has one item in it throughout. Without the sight the row is missing and the line says
// that it is empty; with it the row appears and the line says that nothing can be taken out.
TEST_F(ItemWindows, AHiddenContainersRowsAndItsLine) {
  ItemRecord& pram = Carry(817);
  pram.containerIndex = 2;
  pram.containerFill = 1;
  gItemState.containers[2][1].kind = 600;
  gItemState.openContainer = 2;
  gItemState.openContainerBagSlot = 1;
  gItemState.selItemSource = 1;
  gItemState.contentsWindowKind = 2;
  gItemState.contentsWindowHeight = 87;
  gItemState.kindKnown[600] = 1;
  for (int see : {0, 1}) {
    SCOPED_TRACE(see);
    BlankCanvas();
    gHeroState.heroSeeInvisible = see;
    DrawInventoryList();
    EXPECT_EQ(RowName(kRow1, Name(600), kWhite), see == 1);
    EXPECT_TRUE(TextAt(15, 297, see == 1 ? "　　　　　　　取り出すことはできないぞ" : "　　　　　　　　　何も入っていないぞ",
                       kWhite, gResourceState.fontP14, 14));
  }
  // SetUp of ItemWindows does not reset this flag, so the test puts it back itself.
  gHeroState.heroSeeInvisible = 0;
}

// Fills in the description state by hand, so that the drawing can run without the menu that
// normally prepares it.
class DescriptionWindows : public ItemWindows {
 protected:
  void SetUp() override {
    ItemWindows::SetUp();
    gItemState.kindKnown[100] = 1;
    gItemState.descItemKind = 100;
    gItemState.descItemIdentified = 1;
    gItemState.descItemPlus = 0;
    gItemState.descItemStar = 0;
    // Three abilities and one free place make four tracks. The height below follows from that: (4
    // + 8) * 19 = 228, the y at which the bottom line is expected.
    gItemState.descItemAbilityCount = 3;
    gItemState.descAbilityCountSaved = 2;
    gItemState.descItemCapacity = 1;
    gItemState.descItemWear = 0;
    std::memset(gItemState.shownAbilities, 0, sizeof gItemState.shownAbilities);
    // The shown abilities count from 1, like the track numbers. The first entry is the DISC's own
    // kind, and the third is the one that draws the warning line.
    gItemState.shownAbilities[1] = 100;
    gItemState.shownAbilities[2] = 104;
    gItemState.shownAbilities[3] = 199;
    gItemState.descWindowHeight = (4 + 8) * 19;
    gHeroState.area = 2;
  }
  static std::string Passive(int kind) {
    const ItemKindRecord& row = ItemKindAt(kind);
    return std::string(row.descLine2, strnlen(row.descLine2, sizeof row.descLine2));
  }
  // Gives the colour expected for an ability by its kind's slot. The numbers differ from the worn
  // roles in the list's table: here 3 is green and 4 is purple.
  static uint32_t SlotRgb(int kind) {
    switch (ItemKindAt(kind).abilitySlot) {
      case 1: return kYellow;
      case 2: return kOrange;
      case 3: return kGreen;
      case 4: return kPurple;
      default: return kWhite;
    }
  }
};

// The cases sit on both sides of each step: the colour changes at wear 10, 16, 22, 25, 28 and 31.
// The other tracks keep their colours whatever the wear.
TEST_F(DescriptionWindows, TracksWithTheWearColoursOfTheWarningLine) {
  struct Case {
    int wear;
    uint32_t rgb;
  } cases[] = {{9, 0xFFFFFF},  {10, 0xFF9696}, {15, 0xFF9696}, {16, 0xFF6464}, {21, 0xFF6464}, {22, 0xFF3232},
               {24, 0xFF3232}, {25, 0xFF0000}, {27, 0xFF0000}, {28, 0xC80000}, {30, 0xC80000}, {31, 0x960000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wear);
    BlankCanvas();
    gItemState.descItemWear = c.wear;
    DrawItemDescription();
    for (int i = 1; i <= 4; ++i) {
      // Tracks are 20 pixels apart, so track 4 is at 140 + 20 * 3 = 200, the y of the free place
      // checked below.
      EXPECT_TRUE(TextAt(15, 140 + 20 * (i - 1), ("Track" + std::to_string(i) + ":").c_str(), kWhite, gResourceState.fontUi12, 12))
          << i;
    }
    EXPECT_TRUE(TextAt(60, 140, Passive(100).c_str(), SlotRgb(100), gResourceState.fontG14, 14, 1, false));
    EXPECT_TRUE(TextAt(60, 160, Passive(104).c_str(), SlotRgb(104), gResourceState.fontG14, 14, 1, false));
    EXPECT_TRUE(TextAt(60, 180, "こわれるぞ。", c.rgb, gResourceState.fontG14, 14));
    EXPECT_TRUE(TextAt(60, 200, "空き", kWhite, gResourceState.fontG14, 14));
  }
  // The window reaches down to its height; the badges of kind 100.
  EXPECT_EQ(CanvasPx(100, 228), kWhite);
  // The canvas still holds the last case, as the loop blanks it before a drawing and not after.
  EXPECT_EQ(CanvasPx(290, 50), kBadgeSheet);
  EXPECT_EQ(CanvasPx(290, 75), kBadgeSheet);
  EXPECT_TRUE(TextAt(70, 65, Name(100).c_str(), kGreen, gResourceState.fontP16, 16, 1, false));
}

// The labels stay, so the number of tracks can still be seen, but nothing may be written beside
// them. The kind is known from SetUp, so it is the record not being identified that counts.
TEST_F(DescriptionWindows, DungeonFiveHidesTheTracksOfAStarredDiscNotIdentified) {
  gHeroState.area = 5;
  gItemState.descItemIdentified = 0;
  gItemState.descItemStar = 1;
  DrawItemDescription();
  EXPECT_TRUE(TextAt(15, 140, "Track1:", kWhite, gResourceState.fontUi12, 12));
  EXPECT_TRUE(TextAt(15, 200, "Track4:", kWhite, gResourceState.fontUi12, 12));
  EXPECT_TRUE(NoneOf(kWhite, 75, 140, 330, 215));
  // Checked apart from white, because the DISC's own ability would be drawn in the colour of its
  // slot.
  EXPECT_TRUE(NoneOf(SlotRgb(100), 75, 140, 330, 215));
}

TEST_F(DescriptionWindows, DamagedCountsAreHeldToTheList) {
  // A record from a damaged save: counts far past what a DISC stores.
  gItemState.inventoryCount = 1;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 100;
  gItemState.inventory[1].identified = 1;
  // Either count fits a 32-bit int, but their sum of four billion does not. They have to be
  // limited before they are added, or the track count would overflow.
  gItemState.inventory[1].abilityCount = 2000000000;
  gItemState.inventory[1].freeCapacity = 2000000000;
  // The record's abilities count from 0, while the shown ones count from 1.
  gItemState.inventory[1].abilities[0] = 104;
  gItemState.selItemSource = 0;
  gItemState.selItemSlot = 1;
  gItemState.selItemKind = 100;
  gMenuState.abilityEraseMenuOpen = 0;
  // The erase screen is backed out of at once.
  RunScripted({Press(kKeyX)}, [] { EXPECT_EQ(ShowAbilityScreenDescription(), 1); });
  EXPECT_EQ(DescribedTrackCount(), kMaxDescribedTracks);
  // The height follows the limited count, not the stored ones, so the window keeps a bounded size.
  EXPECT_EQ(gItemState.descWindowHeight, (kMaxDescribedTracks + 8) * 19);
  BlankCanvas();
  DrawItemDescription();
  EXPECT_TRUE(TextAt(15, 140 + 20 * 9, "Track10:", kWhite, gResourceState.fontUi12, 12, 1, false));
  // There is no check on the picture: the erase menu just has to get through the same counts
  // without running past its lists.
  DrawAbilityEraseMenu();
}

// The first shown ability equals eraseDiscKind, so it belongs to the DISC itself, and both its
// number and its text are grey. The second was added later and keeps the colour of its slot.
TEST_F(DescriptionWindows, TheEraseWindowGreysTheDiscsOwnAbility) {
  gDiscState.eraseDiscKind = 100;
  gItemState.descItemAbilityCount = 2;
  // With two abilities and one free place, the third row has to read as free, so the warning entry
  // from SetUp is taken out.
  gItemState.shownAbilities[3] = 0;
  // The cursor is kept as a pixel y: 160 is the second row, the first that can be erased here.
  gDiscState.eraseCursorY = 160;
  DrawAbilityEraseMenu();
  const std::string head = Name(100) + " ★2";
  EXPECT_TRUE(TextAt(70, 55, head.c_str(), kGreen, gResourceState.fontP16, 16));
  EXPECT_TRUE(TextAt(35, 140, "1：", 0xB4B4B4, gResourceState.fontUi12, 12));
  EXPECT_TRUE(TextAt(53, 140, Passive(100).c_str(), 0xB4B4B4, gResourceState.fontG14, 14, 1, false));
  EXPECT_TRUE(TextAt(35, 160, "2：", kWhite, gResourceState.fontUi12, 12));
  EXPECT_TRUE(TextAt(53, 160, Passive(104).c_str(), SlotRgb(104), gResourceState.fontG14, 14, 1, false));
  EXPECT_TRUE(TextAt(53, 180, "空き", kWhite, gResourceState.fontG14, 14));
  EXPECT_TRUE(TextAt(30, 110, "※最初から備わっている能力は消去できません", kGrey200, gResourceState.fontP12, 12));
  EXPECT_TRUE(TextAt(15, 160, ">", kWhite, gResourceState.fontP16, 16, 3, false));
  // With a plus the name carries it.
  BlankCanvas();
  gItemState.descItemPlus = 4;
  DrawAbilityEraseMenu();
  // The plus comes before the ability count, the same order as in the list's rows.
  EXPECT_TRUE(TextAt(70, 55, (Name(100) + "+4 ★2").c_str(), kGreen, gResourceState.fontP16, 16));
}

// The wish menu draws its cursor at the menu cursor's own position without an offset, here two
// pixels above the text of the third row.
TEST_F(ItemWindows, TheWishMenusSixRows) {
  gMenuState.menuCursorX = 19;
  gMenuState.menuCursorY = 81;
  DrawWishMenu();
  const char* rows[6] = {"お金持ちになりたい", "満腹になりたい", "体力を回復させてくれ", "敵の動きを止めてくれ",
                         "泥人形を生き返らせてくれ", "願いを増やしてくれ"};
  // The steps are uneven, 18 pixels except for 16 between the third and fourth rows, so the
  // positions are listed and not computed.
  const int ys[6] = {47, 65, 83, 99, 117, 135};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(TextAt(33, ys[i], rows[i], kWhite, gResourceState.fontP16, 16)) << i;
  EXPECT_TRUE(TextAt(19, 81, ">", kWhite, gResourceState.fontG16, 16, 3, false));
  EXPECT_EQ(CanvasPx(100, 39), kWhite);
  EXPECT_EQ(CanvasPx(100, 156), kWhite);
}

}  // namespace
}  // namespace menu_test
