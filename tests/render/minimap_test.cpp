// The mini-map: its markers and their digits, which monsters it shows, the
// chat's neighbour digits near the map's edges, and how the map is drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "monsters/monsters_state.h"
#include "run/netchat_state.h"
#include "render/darkness_minimap.h"
#include "render/hud_fixture.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"

namespace hudtest {
namespace {

using scenetest::Blend;
using scenetest::CanvasPx;

// Gives the mini-map tests a small known floor, helpers that place one object each, and readers
// for the two results of BuildMiniMap: the marker image and the digit string.
class MiniMapTest : public HudTest {
 protected:
  void SetUp() override {
    // Has to come first, since it prepares the world that the lines below fill in.
    HudTest::SetUp();
    // Room 1 round the hero at (20, 20): cells 17..23 by 17..23.
    for (int y = 17; y <= 23; ++y) Paint(17, y, {"1111111"});
    // Must equal the number painted into the tiles, because monsters are judged by whether their
    // room is the hero's.
    gHeroState.heroRoom = 1;
    PlaceHero(20, 20);
    // Turns on the digit string; with 0 BuildMiniMap leaves it empty.
    gChatState.netMode = 1;
  }

 public:
  // Public and static, like the Add helpers below, so that the plain functions and captureless
  // lambdas in the case tables can call it.
  static void PlaceHero(int x, int y) {
    // Removes the mark of the previous position. The coordinates and the mark grid both describe
    // where the hero is, so they have to change together and leave a single mark.
    std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
    gHeroState.heroX = static_cast<uint8_t>(x);
    gHeroState.heroY = static_cast<uint8_t>(y);
    gFloorState.heroCellMark[GridIndex(x, y)] = 1;
  }

  // Places a monster that is awake, visible and without companion flags; tests then change the
  // returned record.
  static MonsterRecord& AddMonster(int slot, int kind, int x, int y) {
    MonsterRecord& m = gFloorState.monsters[slot];
    std::memset(&m, 0, sizeof m);
    m.kind = static_cast<int16_t>(kind);
    m.x = static_cast<int8_t>(x);
    m.y = static_cast<int8_t>(y);
    // Read from the tile under the monster, so the floor must be painted before this is called.
    m.room = gFloorState.tileMap[GridIndex(x, y)];
    m.hp = 10;
    gFloorState.monsterGrid[GridIndex(x, y)] = slot;
    // The count is the highest slot in use and is raised but not lowered, so adding a lower slot
    // later does no harm.
    if (gFloorState.monsterCount < slot) gFloorState.monsterCount = slot;
    return m;
  }

  // The item starts out unseen, because the record is zeroed; a test that wants it seen sets that
  // on the returned record.
  static ItemRecord& AddItem(int index, int x, int y) {
    ItemRecord& it = gFloorState.floorItems[index];
    std::memset(&it, 0, sizeof it);
    it.kind = 600;
    it.x = x;
    it.y = y;
    gFloorState.floorItemGrid[GridIndex(x, y)] = index;
    return it;
  }

  // The trap starts out hidden for the same reason as an item starts unseen.
  static TrapRecord& AddTrap(int index, int kind, int x, int y) {
    TrapRecord& t = gFloorState.traps[index];
    std::memset(&t, 0, sizeof t);
    t.kind = kind;
    t.x = x;
    t.y = y;
    gFloorState.trapGrid[GridIndex(x, y)] = index;
    if (gFloorState.trapCount < index) gFloorState.trapCount = index;
    return t;
  }

  // The 6 by 6 marker picture of a cell: '.' transparent, B blue (34, 145,
  // 255), R red, W white, Y yellow, '?' anything else.
  static std::string Picture(int cx, int cy) {
    // Image 26 receives the markers. It is 340 pixels wide with four bytes per pixel, stored blue,
    // green, red, alpha.
    const unsigned char* base = GetImageAddressSoftImage(gResourceState.images[26]);
    std::string out;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        // For cell (21, 20) the first pixel is at (126, 120), which is byte (120 * 340 + 126) * 4
        // = 163704. This works up to column 55; in column 56 the last two pixels would already
        // belong to the next line of the image.
        const unsigned char* p = base + (static_cast<size_t>(6 * cy + y) * 340 + 6 * cx + x) * 4;
        const uint32_t rgb = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
        char c = '?';
        // Asks for zero colour as well as zero alpha, so leftover colour under a transparent pixel
        // is reported as '?'.
        if (p[3] == 0 && rgb == 0) c = '.';
        else if (p[3] == 255 && rgb == 0x2291FF) c = 'B';
        else if (p[3] == 255 && rgb == 0xFF0000) c = 'R';
        else if (p[3] == 255 && rgb == 0xFFFFFF) c = 'W';
        else if (p[3] == 255 && rgb == 0xFFFF00) c = 'Y';
        out += c;
      }
      // Six rows joined by five slashes, the layout of the picture constants below.
      if (y < 5) out += '/';
    }
    return out;
  }

  // The digit of map cell (x, y) in the neighbour string.
  static char DigitAt(int x, int y) {
    // The string covers the 9 by 9 cells round the hero, who sits at column 4, row 4, index 40.
    // The cell to his right is column 5, row 4: 5 * 9 + 4 = 49. The cell asked for must lie within
    // four cells of him.
    const int column = x - (gHeroState.heroX - 4);
    const int row = y - (gHeroState.heroY - 4);
    return gRenderState.neighbourDigits[column * 9 + row];
  }
};

// In the picture strings a block marker takes 5 by 5 pixels and leaves the last row and column
// clear, so neighbouring cells stay apart.
constexpr const char* kNothing = "....../....../....../....../....../......";
constexpr const char* kStairs = "BBBBB./B...B./B...B./B...B./BBBBB./......";
// This frame fills the full 6 by 6 cell, which tells it from the first kind of stairs.
constexpr const char* kSecondStairs = "BBBBBB/B....B/B....B/B....B/B....B/BBBBBB";
constexpr const char* kItem = "BBBBB./BBBBB./BBBBB./BBBBB./BBBBB./......";
// Crosses start one row lower than the blocks. That is why a block drawn over a cross leaves the
// cross's last row visible.
constexpr const char* kRedCross = "....../R...R./.R.R../..R.../.R.R../R...R.";
constexpr const char* kBlueCross = "....../B...B./.B.B../..B.../.B.B../B...B.";
constexpr const char* kHero = ".WWW../WWWWW./WWWWW./WWWWW./.WWW../......";
constexpr const char* kMonster = "RRRRR./RRRRR./RRRRR./RRRRR./RRRRR./......";
constexpr const char* kCompanion = "YYYYY./YYYYY./YYYYY./YYYYY./YYYYY./......";

struct MarkerCase {
  // gtest uses this as the test's name, so it may hold letters, digits and underscores and must be
  // unique within the table.
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture; whatever they need they
  // reach through globals and static helpers.
  void (*setUp)();
  const char* picture;
  char digit;
};

class MarkerTest : public MiniMapTest, public ::testing::WithParamInterface<MarkerCase> {};

// Everything is placed on the cell right of the hero, (21, 20).
TEST_P(MarkerTest, PictureAndDigitOfTheCell) {
  const MarkerCase& c = GetParam();
  // The fixture has already painted the room and placed the hero, so the case just adds its
  // object.
  c.setUp();
  // 0 means the markers were built; a blocked map gives 1.
  EXPECT_EQ(BuildMiniMap(), 0);
  EXPECT_EQ(Picture(21, 20), c.picture);
  EXPECT_EQ(DigitAt(21, 20), c.digit);
  // Whatever stands beside him must not disturb the hero's own marker or digit.
  EXPECT_EQ(Picture(20, 20), kHero);
  EXPECT_EQ(DigitAt(20, 20), '6');
  // Nine columns of nine digits, with no separators.
  EXPECT_EQ(std::strlen(gRenderState.neighbourDigits), 81u);
}

void Stairs(int value) { gFloorState.stairsGrid[GridIndex(21, 20)] = static_cast<uint8_t>(value); }
// Returns the live record so a case can add flags in the same expression.
MonsterRecord& Monster(int kind) { return MiniMapTest::AddMonster(3, kind, 21, 20); }

// The digits seen here are 0 for wall or water, 1 floor, 2 trap, 3 item, 4 monster, 5 stairs, 8
// companion and 9 the blue-cross traps. Digit and picture can part ways: revealed trap kind 50
// gives a 2 but no marker. The kinds 76, 98 and 101 next to the blue-cross kinds 77 and 100 pin
// down the edges, and 95 is a red exception between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerTest,
    ::testing::Values(
        MarkerCase{"floorOnly", [] {}, kNothing, '1'},
        MarkerCase{"stairsKnown", [] { Stairs(1), gFloorState.stairsKnown = 1; }, kStairs, '5'},
        MarkerCase{"stairsUnknown", [] { Stairs(1); }, kNothing, '1'},
        MarkerCase{"stairsByAbility365", [] { Stairs(1), gItemState.abilityActive[365] = 1; }, kStairs, '5'},
        MarkerCase{"stairsOnARevealedMap", [] { Stairs(1), gRenderState.floorMapRevealed = 1; }, kStairs, '5'},
        MarkerCase{"stairsKnownButBlind", [] { Stairs(1), gFloorState.stairsKnown = 1, gHeroState.heroBlind = 1; }, kNothing, '1'},
        MarkerCase{"stairsKnownButSensingBlind", [] { Stairs(1), gFloorState.stairsKnown = 1, gHeroState.heroBlindSensing = 1; }, kNothing,
                   '1'},
        MarkerCase{"secondStairsKnown", [] { Stairs(2), gFloorState.feature2Known = 1; }, kSecondStairs, '5'},
        MarkerCase{"secondStairsNotByTheFirstsFlag", [] { Stairs(2), gFloorState.stairsKnown = 1; }, kNothing, '1'},
        MarkerCase{"itemSeen", [] { MiniMapTest::AddItem(4, 21, 20).seen = 1; }, kItem, '3'},
        MarkerCase{"itemUnseen", [] { MiniMapTest::AddItem(4, 21, 20); }, kNothing, '1'},
        MarkerCase{"itemUnseenAllShown", [] { MiniMapTest::AddItem(4, 21, 20), gRenderState.allItemsShown = 1; }, kItem, '3'},
        MarkerCase{"itemUnseenAbility301", [] { MiniMapTest::AddItem(4, 21, 20), gItemState.abilityActive[301] = 1; }, kItem,
                   '3'},
        MarkerCase{"trapRevealed", [] { MiniMapTest::AddTrap(2, 20, 21, 20).revealed = 1; }, kRedCross, '2'},
        MarkerCase{"trapHidden", [] { MiniMapTest::AddTrap(2, 20, 21, 20); }, kNothing, '1'},
        MarkerCase{"trapSniffed", [] { MiniMapTest::AddTrap(2, 20, 21, 20), gRenderState.trapsSniffed = 1; }, kRedCross, '2'},
        MarkerCase{"trapHeroSeesTraps", [] { MiniMapTest::AddTrap(2, 20, 21, 20), gHeroState.heroSeesTraps = 1; }, kRedCross,
                   '2'},
        MarkerCase{"trapAbility303", [] { MiniMapTest::AddTrap(2, 20, 21, 20), gItemState.abilityActive[303] = 1; }, kRedCross,
                   '2'},
        MarkerCase{"trapKind50Unmarked", [] { MiniMapTest::AddTrap(2, 50, 21, 20).revealed = 1; }, kNothing, '2'},
        MarkerCase{"heroTrapKind80", [] { MiniMapTest::AddTrap(2, 80, 21, 20).revealed = 1; }, kBlueCross, '9'},
        MarkerCase{"heroTrapKind77", [] { MiniMapTest::AddTrap(2, 77, 21, 20).revealed = 1; }, kBlueCross, '9'},
        MarkerCase{"heroTrapKind100", [] { MiniMapTest::AddTrap(2, 100, 21, 20).revealed = 1; }, kBlueCross, '9'},
        MarkerCase{"trapKind76", [] { MiniMapTest::AddTrap(2, 76, 21, 20).revealed = 1; }, kRedCross, '2'},
        MarkerCase{"trapKind95", [] { MiniMapTest::AddTrap(2, 95, 21, 20).revealed = 1; }, kRedCross, '2'},
        MarkerCase{"trapKind98", [] { MiniMapTest::AddTrap(2, 98, 21, 20).revealed = 1; }, kRedCross, '2'},
        MarkerCase{"trapKind101", [] { MiniMapTest::AddTrap(2, 101, 21, 20).revealed = 1; }, kRedCross, '2'},
        MarkerCase{"monster", [] { Monster(5); }, kMonster, '4'},
        MarkerCase{"companion08", [] { Monster(5).flags = 0x08; }, kCompanion, '8'},
        MarkerCase{"companion10", [] { Monster(5).flags = 0x10; }, kCompanion, '8'},
        MarkerCase{"companionFlagsOnKind33", [] { Monster(33).flags = 0x08; }, kMonster, '4'},
        MarkerCase{"companionFlagsOnKind130", [] { Monster(130).flags = 0x10; }, kMonster, '4'},
        MarkerCase{"monsterKind50", [] { Monster(50); }, kNothing, '1'},
        MarkerCase{"monsterOverItemAndTrap",
                   [] {
                     // The three objects share one cell. The monster's red block covers the item
                     // and the upper rows of the blue cross, leaving just the cross's bottom row
                     // "B...B.", and the monster decides the digit.
                     MiniMapTest::AddItem(4, 21, 20).seen = 1;
                     MiniMapTest::AddTrap(2, 80, 21, 20).revealed = 1;
                     Monster(5);
                   },
                   "RRRRR./RRRRR./RRRRR./RRRRR./RRRRR./B...B.", '4'},
        MarkerCase{"trapOverItem",
                   [] {
                     // The cross is laid over the item's block without erasing it: the blue stays
                     // between the red arms, and the digit is the trap's 2 rather than the item's
                     // 3.
                     MiniMapTest::AddItem(4, 21, 20).seen = 1;
                     MiniMapTest::AddTrap(2, 20, 21, 20).revealed = 1;
                   },
                   "BBBBB./RBBBR./BRBRB./BBRBB./BRBRB./R...R.", '2'},
        MarkerCase{"wall", [] { gFloorState.tileMap[GridIndex(21, 20)] = kTileWall; }, kNothing, '0'},
        MarkerCase{"water", [] { gFloorState.tileMap[GridIndex(21, 20)] = kTileWater; }, kNothing, '0'},
        MarkerCase{"corridor", [] { gFloorState.tileMap[GridIndex(21, 20)] = kTileCorridor; }, kNothing, '1'}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST_F(MiniMapTest, AMonsterOnTheHerosCellHidesHisMarker) {
  // The monster's 5 by 5 block covers the whole of the hero's round marker, and the digit changes
  // from 6 to 4 as well.
  AddMonster(3, 5, 20, 20);
  BuildMiniMap();
  EXPECT_EQ(Picture(20, 20), kMonster);
  EXPECT_EQ(DigitAt(20, 20), '4');
}

// ---- Which monsters are shown ------------------------------------------------

struct SeenCase {
  // Also the test's name in gtest, with the same limits as in MarkerCase.
  const char* name;
  // Gets the monster after it has been placed, so a case can change its kind or state as well as
  // the hero's.
  void (*setUp)(MonsterRecord& m);
  bool shown;
};

class PerceiveTest : public MiniMapTest, public ::testing::WithParamInterface<SeenCase> {};

// The monster stands in the hero's room, three cells away.
TEST_P(PerceiveTest, MonsterInTheHerosRoom) {
  const SeenCase& c = GetParam();
  // The far corner of room 1: inside his room but not next to him, so being beside him can't be
  // the reason it shows.
  MonsterRecord& m = AddMonster(7, 5, 23, 23);
  c.setUp(m);
  BuildMiniMap();
  // Worked out after setUp, which may have set the flags.
  const bool companion = (m.flags & kCompanionFlags) != 0;
  EXPECT_EQ(Picture(23, 23), c.shown ? (companion ? kCompanion : kMonster) : kNothing);
  // A monster that isn't perceived must not be given away by the digits either: its cell reads as
  // plain floor.
  EXPECT_EQ(DigitAt(23, 23), c.shown ? (companion ? '8' : '4') : '1');
}

// Each condition is tested against its neighbour. Resonance 166 lets the hero see an invisible
// monster and cancels the hiding by ability 133, but doesn't help against blindness. The magnet
// level reveals an invisible kind 85 but not kind 5. heroSeeInvisible and heroBlindSensing help in
// both situations, and so does a matching scent target. Companions get no exception from
// blindness.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerceiveTest,
    ::testing::Values(
        SeenCase{"plain", [](MonsterRecord&) {}, true},
        SeenCase{"invisible", [](MonsterRecord& m) { m.invisible = 1; }, false},
        SeenCase{"invisibleSeeInvisible", [](MonsterRecord& m) { m.invisible = 1, gHeroState.heroSeeInvisible = 1; }, true},
        SeenCase{"invisibleBlindSensing", [](MonsterRecord& m) { m.invisible = 1, gHeroState.heroBlindSensing = 1; }, true},
        SeenCase{"invisibleKind85Magnet", [](MonsterRecord& m) { m.invisible = 1, m.kind = 85, gHeroState.magnetLevel = 1; }, true},
        SeenCase{"invisibleKind85Ability320",
                 [](MonsterRecord& m) { m.invisible = 1, m.kind = 85, gItemState.abilityActive[320] = 1; }, true},
        SeenCase{"invisibleKind85Ability127",
                 [](MonsterRecord& m) { m.invisible = 1, m.kind = 85, gItemState.abilityActive[127] = 1; }, true},
        SeenCase{"invisibleOtherKindMagnet", [](MonsterRecord& m) { m.invisible = 1, gHeroState.magnetLevel = 1; }, false},
        SeenCase{"invisibleAbility312", [](MonsterRecord& m) { m.invisible = 1, gItemState.abilityActive[312] = 1; }, true},
        SeenCase{"invisibleShowAllOnce", [](MonsterRecord& m) { m.invisible = 1, gRenderState.showAllMonstersOnce = 1; }, true},
        SeenCase{"asleepAbility133", [](MonsterRecord& m) { m.sleep = 1, gItemState.abilityActive[133] = 1; }, false},
        SeenCase{"stunnedAbility133", [](MonsterRecord& m) { m.stunTurns = 2, gItemState.abilityActive[133] = 1; }, false},
        SeenCase{"awakeAbility133", [](MonsterRecord&) { gItemState.abilityActive[133] = 1; }, true},
        SeenCase{"asleepAbility133Resonance166",
                 [](MonsterRecord& m) { m.sleep = 1, gItemState.abilityActive[133] = 1, gDiscState.resonanceKind = 166; }, true},
        SeenCase{"invisibleResonance166", [](MonsterRecord& m) { m.invisible = 1, gDiscState.resonanceKind = 166; }, true},
        SeenCase{"blind", [](MonsterRecord&) { gHeroState.heroBlind = 1; }, false},
        SeenCase{"blindResonance166", [](MonsterRecord&) { gHeroState.heroBlind = 1, gDiscState.resonanceKind = 166; }, false},
        SeenCase{"blindSeeInvisible", [](MonsterRecord&) { gHeroState.heroBlind = 1, gHeroState.heroSeeInvisible = 1; }, true},
        SeenCase{"blindSensing", [](MonsterRecord&) { gHeroState.heroBlind = 1, gHeroState.heroBlindSensing = 1; }, true},
        SeenCase{"blindScentKind", [](MonsterRecord& m) { gHeroState.heroBlind = 1, gMonsterState.scentTarget = m.kind; }, true},
        SeenCase{"invisibleScentKind", [](MonsterRecord& m) { m.invisible = 1, gMonsterState.scentTarget = m.kind; }, true},
        SeenCase{"blindCompanion", [](MonsterRecord& m) { gHeroState.heroBlind = 1, m.flags = 0x08; }, false}),
    [](const ::testing::TestParamInfo<SeenCase>& info) { return std::string(info.param.name); });

TEST_F(MiniMapTest, MonstersAwayFromTheHerosRoomShowOnlyNearHimOrWhenRevealed) {
  // A second room and a corridor leading off room 1 at (24, 20).
  for (int y = 17; y <= 23; ++y) Paint(30, y, {"22222"});
  // Six corridor cells, columns 24 to 29, joining room 1, which ends at column 23, to room 2,
  // which starts at 30.
  Paint(24, 20, {"------"});
  struct Case {
    const char* name;
    int x, y;
    void (*setUp)();
    bool shown;
  };
  // Column 24 is four cells from the hero but borders his room, so the monster there shows. Column
  // 25 doesn't border it and shows only once he stands at (24, 21), diagonally beside it.
  const Case cases[] = {
      {"otherRoom", 31, 19, [] {}, false},
      {"otherRoomRevealed", 31, 19, [] { gRenderState.monstersRevealed = 1; }, true},
      {"otherRoomAbility312", 31, 19, [] { gItemState.abilityActive[312] = 1; }, true},
      {"otherRoomSensing", 31, 19, [] { gHeroState.heroBlindSensing = 1; }, true},
      {"otherRoomShowAllOnce", 31, 19, [] { gRenderState.showAllMonstersOnce = 1; }, true},
      {"otherRoomScentKind", 31, 19, [] { gMonsterState.scentTarget = 5; }, true},
      {"corridorNextToTheRoom", 24, 20, [] {}, true},
      {"corridorTwoOff", 25, 20, [] {}, false},
      {"corridorTwoOffHeroBeside", 25, 20, [] { PlaceHero(24, 21); }, true},
  };
  for (const Case& c : cases) {
    // Takes the previous case's monster off the map; slot 9 is then used again.
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
    // Whatever a case may switch on has to be switched off here, or it would leak into the cases
    // after it. A new case with another flag needs its own line.
    gRenderState.monstersRevealed = gRenderState.showAllMonstersOnce = 0;
    gHeroState.heroBlindSensing = 0;
    gMonsterState.scentTarget = 0;
    // Before setUp, because the last case moves the hero itself.
    PlaceHero(20, 20);
    AddMonster(9, 5, c.x, c.y);
    c.setUp();
    BuildMiniMap();
    EXPECT_EQ(Picture(c.x, c.y), c.shown ? kMonster : kNothing) << c.name;
  }
}

TEST_F(MiniMapTest, AHeroInACorridorSeesOnlyMonstersBesideHim) {
  Paint(24, 20, {"------"});
  PlaceHero(26, 20);
  // In a corridor the room number is the corridor tile's own value, which corridor cells share
  // however far apart they are. Equal numbers therefore can't count as being in the same room.
  gHeroState.heroRoom = kTileCorridor;
  AddMonster(9, 5, 28, 20).room = kTileCorridor;  // same "room" number, two cells off
  AddMonster(10, 5, 27, 20).room = kTileCorridor;
  AddMonster(11, 5, 20, 20);                       // in room 1
  BuildMiniMap();
  EXPECT_EQ(Picture(28, 20), kNothing);
  EXPECT_EQ(Picture(27, 20), kMonster);
  EXPECT_EQ(Picture(20, 20), kNothing);
}

// ---- The neighbour digits ----------------------------------------------------

TEST_F(MiniMapTest, NeighbourDigitsRunColumnByColumnAndCountCellsOffTheMapAsWall) {
  struct Case {
    int hx, hy;
    // How many of the nine columns or rows lie off the map on each side.
    int zeroColumnsLeft, zeroColumnsRight, zeroRowsTop, zeroRowsBottom;
  };
  // The map is 57 columns by 39 rows. For a hero at (3, 2) the window starts at column -1 and row
  // -2, so one column on the left and two rows at the top are expected to be 0.
  const Case cases[] = {
      {20, 20, 0, 0, 0, 0},
      {20, 37, 0, 0, 0, 3},  // rows 39..41 lie below the map: every column ends "000"
      {20, 36, 0, 0, 0, 2},
      {20, 35, 0, 0, 0, 1},
      {2, 20, 2, 0, 0, 0},   // columns -2 and -1
      {55, 20, 0, 3, 0, 0},  // columns 57..59 are not on the map
      {53, 20, 0, 1, 0, 0},
      {3, 2, 1, 0, 2, 0},
  };
  for (const Case& c : cases) {
    // Floor everywhere on the map, so every scanned cell gives 1.
    ClearFloorState();
    // memset writes the byte value 1, so this gives tile 1 only as long as a tile is one byte
    // wide.
    std::memset(gFloorState.tileMap, 1, sizeof gFloorState.tileMap);
    PlaceHero(c.hx, c.hy);
    BuildMiniMap();
    const std::string got = gRenderState.neighbourDigits;
    ASSERT_EQ(got.size(), 81u) << c.hx << "," << c.hy;
    for (int col = 0; col < 9; ++col) {
      for (int row = 0; row < 9; ++row) {
        char want = '1';
        // The two checks below may overwrite this, but they don't reach the centre: at most three
        // columns or rows are off the map in these cases.
        if (col == 4 && row == 4) want = '6';
        if (col < c.zeroColumnsLeft || col >= 9 - c.zeroColumnsRight) want = '0';
        if (row < c.zeroRowsTop || row >= 9 - c.zeroRowsBottom) want = '0';
        EXPECT_EQ(got[static_cast<size_t>(col * 9 + row)], want)
            << "hero " << c.hx << "," << c.hy << " column " << col << " row " << row;
      }
    }
  }
}

TEST_F(MiniMapTest, NeighbourDigitsAreLeftEmptyWithoutTheChat) {
  gChatState.netMode = 0;
  // Filled with a digit that no test here expects, keeping the last byte for the terminator. An
  // empty string afterwards proves it was cleared and not just left alone.
  std::memset(gRenderState.neighbourDigits, '7', sizeof gRenderState.neighbourDigits - 1);
  EXPECT_EQ(BuildMiniMap(), 0);
  EXPECT_EQ(std::string(gRenderState.neighbourDigits), "");
  // The markers don't depend on the chat and are still built.
  EXPECT_EQ(Picture(20, 20), kHero);
}

TEST_F(MiniMapTest, ABlockedMapEmptiesTheDigitsAndKeepsTheOldMarkers) {
  // Builds once while the map isn't blocked, so there are old markers to keep.
  BuildMiniMap();
  ASSERT_EQ(Picture(20, 20), kHero);
  for (int which = 1; which <= 2; ++which) {
    // One flag is set per round, so each of them must block the map without the other.
    gRenderState.miniMapBlocked1 = which == 1;
    gRenderState.miniMapBlocked2 = which == 2;
    // Moves the hero so that a rebuild would be noticed: his marker would leave (20, 20) and
    // appear at (22, 22).
    PlaceHero(22, 22);
    EXPECT_EQ(BuildMiniMap(), 1);
    EXPECT_EQ(std::string(gRenderState.neighbourDigits), "");
    EXPECT_EQ(Picture(20, 20), kHero);
    EXPECT_EQ(Picture(22, 22), kNothing);
  }
}

TEST_F(MiniMapTest, MarkersOfTheLastColumnAreCutAtTheImagesEdge) {
  Paint(54, 20, {"111"});
  AddTrap(3, 20, 56, 20).revealed = 1;
  AddMonster(4, 5, 56, 21);
  gRenderState.monstersRevealed = 1;
  BuildMiniMap();
  // Reads the bytes directly, because Picture would run past the end of the image's line for
  // column 56.
  const unsigned char* base = GetImageAddressSoftImage(gResourceState.images[26]);
  auto red = [&](int x, int y) {
    const unsigned char* p = base + (static_cast<size_t>(y) * 340 + x) * 4;
    return p[2] == 255 && p[1] == 0 && p[0] == 0 && p[3] == 255;
  };
  // Column 56 starts at x 336, and row 20 at y 120; the cross begins one row lower, at 121.
  EXPECT_TRUE(red(336, 121));  // the cross's first pixel of row 1
  // The block would cover x 336 to 340, but the image ends at 339, so its fifth pixel is lost.
  EXPECT_TRUE(red(339, 126));  // the monster's block, cut after x 339
}

// ---- Drawing the map -----------------------------------------------------------

constexpr uint32_t kGround = 0x283C50;

// Adds a plain background and three automap cells, so the drawn boxes can be told from untouched
// canvas.
class DrawMiniMapTest : public MiniMapTest {
 protected:
  void SetUp() override {
    MiniMapTest::SetUp();
    // Not black, so that both blending and an opaque black background show up as a change.
    Fill(gResourceState.canvas, kGround);
    // Cells are 6 pixels wide, so this one covers 108 to 113 in both directions and the walked
    // cell beside it starts at x 114.
    gFloorState.automap[GridIndex(18, 18)] = 1;  // seen
    gFloorState.automap[GridIndex(19, 18)] = 3;  // walked
    gFloorState.automap[GridIndex(10, 10)] = 3;  // a wall cell: never drawn
  }
  // Drops the top byte of the setting so that it can be compared with a canvas colour.
  static uint32_t MapColour() { return static_cast<uint32_t>(gRunState.mapColor) & 0xFFFFFFu; }
  static uint32_t TrailColour() { return static_cast<uint32_t>(gRunState.mapTrailColor) & 0xFFFFFFu; }
};

TEST_F(DrawMiniMapTest, SeenCellsAreTranslucentBoxesInTheSettingsColours) {
  const struct {
    // The alpha used is twice the setting, with 20 more on tilesets 7, 13, 19 and 24, and at most
    // 255. So 10 on tileset 3 gives 20, 90 on tileset 7 gives 180 + 20 = 200, and 120 on tileset 7
    // would give 260 and is cut to 255.
    int alpha, tileset, drawn;
  } cases[] = {{50, 1, 100}, {10, 3, 20}, {90, 7, 200}, {50, 13, 120}, {50, 19, 120}, {50, 24, 120}, {120, 7, 255}};
  for (const auto& c : cases) {
    // A fresh background for each case, since the boxes are translucent and would otherwise add
    // up.
    Fill(gResourceState.canvas, kGround);
    gRunState.mapAlpha = c.alpha;
    gFloorState.tileset = c.tileset;
    DrawMiniMap();
    EXPECT_EQ(CanvasPx(108, 108), Blend(MapColour(), kGround, c.drawn)) << c.alpha << "/" << c.tileset;
    // The first and last pixel of the box are both tested, to show that it fills its cell without
    // a gap.
    EXPECT_EQ(CanvasPx(113, 113), Blend(MapColour(), kGround, c.drawn)) << c.alpha << "/" << c.tileset;
    EXPECT_EQ(CanvasPx(114, 108), Blend(TrailColour(), kGround, c.drawn)) << c.alpha << "/" << c.tileset;
    EXPECT_EQ(CanvasPx(107, 108), kGround);  // (17, 18) unseen
    EXPECT_EQ(CanvasPx(62, 62), kGround);    // the wall cell
    // The blend mode must be put back, or whatever is drawn next would turn out translucent too.
    EXPECT_EQ(KitState().blendMode, 0);
  }
}

TEST_F(DrawMiniMapTest, ARevealedMapShowsEveryFloorCell) {
  gRenderState.floorMapRevealed = 1;
  DrawMiniMap();
  // Cell (17, 17) has no automap mark and shows just because the map is revealed. The wall cell
  // stays undrawn even so, although it is marked as walked.
  EXPECT_EQ(CanvasPx(102, 102), Blend(MapColour(), kGround, 100));
  EXPECT_EQ(CanvasPx(62, 62), kGround);
}

TEST_F(DrawMiniMapTest, MarkersLieOpaqueOverTheBoxes) {
  // BuildMiniMap paints the markers into their image and DrawMiniMap lays that image over the
  // boxes, so both are needed here and in this order.
  BuildMiniMap();
  DrawMiniMap();
  // The hero's cell starts at (120, 120). This pixel is the third of row 1 in kHero, which is
  // white; the first pixel of row 0 is transparent and lets the background through.
  EXPECT_EQ(CanvasPx(122, 121), kWhite);  // the hero's marker
  EXPECT_EQ(CanvasPx(120, 120), kGround);  // its rounded corner
}

TEST_F(DrawMiniMapTest, HoldingTheMapShowsItOpaqueOnBlackEvenWithTheSwitchOff) {
  gRenderState.mapHeld = 1;
  // A 1 here hides the map, as the next test shows, so holding must win over it.
  gRenderState.miniMapSwitch = 1;
  BuildMiniMap();
  DrawMiniMap();
  EXPECT_EQ(CanvasPx(108, 108), MapColour());
  EXPECT_EQ(CanvasPx(114, 108), TrailColour());
  EXPECT_EQ(CanvasPx(107, 108), kNearBlack);
  // Far from the marked cells, to show that the dark background reaches beyond them.
  EXPECT_EQ(CanvasPx(300, 300), kNearBlack);
  EXPECT_EQ(CanvasPx(122, 121), kWhite);
}

TEST_F(DrawMiniMapTest, TheSwitchHidesTheMapUnlessHeld) {
  gRenderState.miniMapSwitch = 1;
  BuildMiniMap();
  DrawMiniMap();
  EXPECT_TRUE(AllOf(gResourceState.canvas, kGround));
}

TEST_F(DrawMiniMapTest, NoMapOnTheHub) {
  gFloorState.inHub = 1;
  DrawMiniMap();
  EXPECT_TRUE(AllOf(gResourceState.canvas, kGround));
  // Holding still darkens the canvas on the hub, but no boxes or markers are drawn on it.
  gRenderState.mapHeld = 1;
  DrawMiniMap();
  EXPECT_TRUE(AllOf(gResourceState.canvas, kNearBlack));
}

TEST_F(DrawMiniMapTest, FloorsOfEventSevenHaveNoUsefulMap) {
  gFloorState.floorEventState = 7;
  DrawMiniMap();
  EXPECT_TRUE(AllOf(gResourceState.canvas, kGround));
  gRenderState.mapHeld = 1;
  DrawMiniMap();
  // White ink starting at x 70 in rows 150 to 166 is what the held map shows in place of the
  // cells.
  EXPECT_EQ(FindInk(gResourceState.canvas, kWhite, 0, 150, 340, 166).left, 70);
  EXPECT_EQ(CanvasPx(108, 108), kNearBlack);
  // The blind hero's sense still reads it.
  Fill(gResourceState.canvas, kGround);
  // Released again, so the check is made on the ordinary translucent map.
  gRenderState.mapHeld = 0;
  gHeroState.heroBlindSensing = 1;
  DrawMiniMap();
  EXPECT_EQ(CanvasPx(108, 108), Blend(MapColour(), kGround, 100));
}

TEST_F(DrawMiniMapTest, ABlockedMapShowsItsPictureInstead) {
  const struct {
    // The source x tells the two pictures apart: 0 for the first flag and 160 for the second. With
    // both set, the second one's picture is shown.
    int blocked1, blocked2, sx;
  } cases[] = {{1, 0, 0}, {0, 1, 160}, {1, 1, 160}};
  for (const auto& c : cases) {
    Fill(gResourceState.canvas, kGround);
    gRenderState.miniMapBlocked1 = c.blocked1;
    gRenderState.miniMapBlocked2 = c.blocked2;
    DrawMiniMap();
    // The picture lies at (110, 90) and is 160 by 180 pixels, so its last pixel is (269, 269).
    // SheetColour counts in cells of 40: for source x 160 the first column is 4 and the last (160
    // + 159) / 40 = 7.
    EXPECT_EQ(CanvasPx(110, 90), Blend(scenetest::SheetColour(7, c.sx / 40, 9), kGround, 100)) << c.sx;
    EXPECT_EQ(CanvasPx(269, 269), Blend(scenetest::SheetColour(7, (c.sx + 159) / 40, 13), kGround, 100)) << c.sx;
    // Cell (18, 18) is marked as seen and lies just left of the picture, so a box drawn there
    // would be visible.
    EXPECT_EQ(CanvasPx(108, 108), kGround);  // no boxes
    EXPECT_EQ(CanvasPx(109, 89), kGround);
    EXPECT_EQ(KitState().blendMode, 0);
  }
}

}  // namespace
}  // namespace hudtest
