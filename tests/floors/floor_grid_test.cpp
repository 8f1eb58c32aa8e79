// Floor grids: clearing, the small-map legend, the blank map, the monster
// house kind and the water overlay tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/special_floors.h"
#include "floors/water_overlays.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "monsters/monsters_state.h"

namespace {

// Taking the array by reference keeps its size, so sizeof covers the whole table; a pointer would
// not match this template. Comparing bytes lets one helper serve both plain arrays and tables of
// records.
template <typename T, size_t N>
bool AllZero(const T (&table)[N]) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(table);
  for (size_t i = 0; i < sizeof table; ++i)
    if (p[i] != 0) return false;
  return true;
}

// The non-zero pattern makes both outcomes visible: a cleared table reads 0 and an untouched one
// still reads 0x5A.
template <typename T, size_t N>
void Fill(T (&table)[N]) {
  std::memset(table, 0x5A, sizeof table);
}

// Every table is dirtied before the clear, so a zero afterwards can only come from
// ClearFloorState, and a surviving 0x5A shows that a table was left alone. A new floor table
// should be added to the fill and to one of the two groups of checks.
TEST(FloorGrid, ClearFloorStateEmptiesTheFloorTablesOnly) {
  ResetFloorWorld();
  Fill(gFloorState.tileMap), Fill(gFloorState.roomMarks), Fill(gFloorState.heroCellMark), Fill(gFloorState.stairsGrid), Fill(gFloorState.automap);
  Fill(gFloorState.roomVisited), Fill(gFloorState.rooms), Fill(gFloorState.floorItemGrid), Fill(gFloorState.floorItems), Fill(gFloorState.itemSpotMarks);
  Fill(gFloorState.trapGrid), Fill(gFloorState.traps), Fill(gFloorState.monsterGrid), Fill(gFloorState.monsters), Fill(gFloorState.shopkeeperSpawnMarks);
  Fill(gFloorState.layoutRows), Fill(gFloorState.roomCellKind), Fill(gFloorState.waterRows), Fill(gFloorState.waterGrid), Fill(gFloorState.tileVariantGrid);
  // The alarm lives in the monster state rather than the floor state, yet the clear must reset it
  // as well.
  gMonsterState.thiefAlarm = 1;
  gFloorState.monsterCount = 40;
  ClearFloorState();
  EXPECT_TRUE(AllZero(gFloorState.tileMap) && AllZero(gFloorState.roomMarks) && AllZero(gFloorState.heroCellMark) && AllZero(gFloorState.stairsGrid));
  EXPECT_TRUE(AllZero(gFloorState.automap) && AllZero(gFloorState.roomVisited) && AllZero(gFloorState.rooms) && AllZero(gFloorState.floorItemGrid));
  EXPECT_TRUE(AllZero(gFloorState.floorItems) && AllZero(gFloorState.itemSpotMarks) && AllZero(gFloorState.trapGrid) && AllZero(gFloorState.traps));
  EXPECT_TRUE(AllZero(gFloorState.monsterGrid) && AllZero(gFloorState.monsters) && AllZero(gFloorState.shopkeeperSpawnMarks));
  EXPECT_EQ(gMonsterState.thiefAlarm, 0);
  EXPECT_EQ(gFloorState.monsterCount, 0);
  // Left alone: the picture buffers, room kinds and tile variants.
  EXPECT_EQ(gFloorState.layoutRows[3][7], 0x5A);
  EXPECT_EQ(gFloorState.roomCellKind[5], 0x5A);
  EXPECT_EQ(gFloorState.waterRows[1][1], 0x5A);
  EXPECT_EQ(gFloorState.waterGrid[100], 0x5A);
  EXPECT_EQ(gFloorState.tileVariantGrid[100], 0x5A);
  ResetFloorWorld();
}

TEST(FloorGrid, SmallMapLegendWritesSixCellsRightAndDown) {
  ResetFloorWorld();
  const char* legend = "#-.123456789abc^ X";
  std::strcpy(gFloorState.layoutRows[0], legend);
  const int expected[] = {0, 14, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  // No legend character produces 77, so a cell still holding it was never written.
  std::memset(gFloorState.tileMap, 77, sizeof gFloorState.tileMap);
  Fill(gFloorState.automap), Fill(gFloorState.roomVisited), Fill(gFloorState.roomCellKind);
  ApplySmallMapLayout();
  // Picture column x lands in grid column x + 6, and row 0 in grid row 6. For example '^' at
  // column 15 becomes 13 at (21, 6), while '.' and '1' both become 1.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(gFloorState.tileMap[GridIndex(x + 6, 6)], expected[x]) << legend[x];
  // A space, an unknown letter, the NUL and the bytes after it leave the cell.
  for (int x = 16; x < 56; ++x) EXPECT_EQ(gFloorState.tileMap[GridIndex(x + 6, 6)], 77) << x;
  // The cells just left of and above the picture's first cell guard against an offset smaller than
  // 6.
  EXPECT_EQ(gFloorState.tileMap[GridIndex(5, 6)], 77);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(6, 5)], 77);
  EXPECT_TRUE(AllZero(gFloorState.automap) && AllZero(gFloorState.roomVisited) && AllZero(gFloorState.roomCellKind));
  // Row 37, column 55 is the last cell read.
  gFloorState.layoutRows[37][55] = '^';
  // This mark sits one row past the last one read. With the offset it would land at (6, 44), which
  // must keep its 77.
  gFloorState.layoutRows[38][0] = '^';
  ApplySmallMapLayout();
  EXPECT_EQ(gFloorState.tileMap[GridIndex(61, 43)], kTileWater);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(6, 44)], 77);
  ResetFloorWorld();
}

// The buffer as the program starts, copied before any test runs (the buffer
// is constant-initialised, so it is complete before this copy is made).
struct LayoutSnapshot {
  char rows[kLayoutRows][kLayoutCols];
  LayoutSnapshot() { std::memcpy(rows, gFloorState.layoutRows, sizeof rows); }
};
// ResetFloorWorld zeroes the live buffer, so once a test has called it the start-up picture can be
// checked only through this copy.
const LayoutSnapshot kStartUpLayout;

TEST(FloorGrid, StartUpPictureConvertsToTheOpeningMap) {
  EXPECT_STREQ(kStartUpLayout.rows[0], "###################^^^########");
  EXPECT_STREQ(kStartUpLayout.rows[17], "#########^#...######.#..#..###");
  EXPECT_STREQ(kStartUpLayout.rows[22], "##############################");
  // The opening picture is 23 rows of 30 columns, so row 23 is the first empty one.
  EXPECT_EQ(kStartUpLayout.rows[23][0], '\0');
  ResetFloorWorld();
  // The picture is put back after the reset, which has just emptied the buffer.
  std::memcpy(gFloorState.layoutRows, kStartUpLayout.rows, sizeof gFloorState.layoutRows);
  ApplySmallMapLayout();
  EXPECT_EQ(gFloorState.tileMap[GridIndex(25, 6)], kTileWater);  // '^' at (19, 0)
  EXPECT_EQ(gFloorState.tileMap[GridIndex(16, 7)], 1);           // '.' at (10, 1)
  EXPECT_EQ(gFloorState.tileMap[GridIndex(28, 7)], 1);           // '1' at (22, 1)
  EXPECT_EQ(gFloorState.tileMap[GridIndex(15, 23)], kTileWater); // '^' at (9, 17)
  // Grid column 35 is picture column 29, the last character of row 0.
  EXPECT_EQ(gFloorState.tileMap[GridIndex(35, 6)], kTileWall);
  int floor = 0;
  for (int i = 0; i < kGridCells; ++i) floor += gFloorState.tileMap[i] == 1;
  EXPECT_EQ(floor, 148);  // every . and 1 of the picture
  ResetFloorWorld();
}

TEST(FloorGrid, BlankMapIsAllWall) {
  ResetFloorWorld();
  // Text in a row below the blank picture shows that the writer also empties the rows it does not
  // draw.
  std::strcpy(gFloorState.layoutRows[45], "stale");
  gFloorState.tileMap[GridIndex(20, 20)] = 3;
  gFloorState.roomCellKind[4] = 1;
  WriteBlankMap();
  // The wall picture runs through row 38, one row more than the small-map conversion reads.
  for (int r = 0; r <= 38; ++r) EXPECT_EQ(std::string(gFloorState.layoutRows[r]), std::string(56, '#')) << r;
  EXPECT_EQ(gFloorState.layoutRows[39][0], '\0');
  EXPECT_EQ(gFloorState.layoutRows[45][0], '\0');
  EXPECT_TRUE(AllZero(gFloorState.tileMap));
  EXPECT_EQ(gFloorState.roomCellKind[4], 0);
}

struct HouseCase {
  int area, draw, request, kind;
};

TEST(MonsterHouseType, KindByDungeonDrawAndRequest) {
  // With request 0 the draw decides: in areas 3 to 7, draws 0 and 6 give kind 1, 7 gives 2, and so
  // on to 13 giving 8 and 14 giving 10, while areas 0 to 2 give kind 1 even for 14. A listed
  // request overrides both, so request 2 in area 2 gives kind 3. Requests 5, 7, 11 and 98 are
  // paired with draw 9 and expect 4, the same kind that draw gives without a request.
  const HouseCase cases[] = {
      {0, 14, 0, 1},  {1, 14, 0, 1},  {2, 9, 0, 1},   {3, 0, 0, 1},  {3, 6, 0, 1},    {3, 7, 0, 2},
      {4, 8, 0, 3},   {5, 9, 0, 4},   {6, 10, 0, 5},  {7, 11, 0, 6}, {3, 12, 0, 7},   {3, 13, 0, 8},
      {3, 14, 0, 10}, {2, 14, 2, 3},  {3, 14, 1, 1},  {3, 0, 3, 4},  {1, 0, 4, 2},    {3, 0, 8, 5},
      {3, 0, 9, 6},   {3, 0, 10, 7},  {3, 0, 13, 8},  {3, 0, 14, 10}, {3, 0, 15, 11}, {3, 0, 99, 9},
      {3, 9, 5, 4},   {3, 9, 7, 4},   {3, 9, 11, 4},  {3, 9, 98, 4},
  };
  for (const HouseCase& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area) + " draw " + std::to_string(c.draw) + " request " +
                 std::to_string(c.request));
    ResetFloorWorld();
    // The reset sets the area to 2, so the case's own values must be stored after it.
    gHeroState.area = c.area;
    gFloorState.specialFloorRequest = c.request;
    KitScriptRand({c.draw});
    PickMonsterHouseType();
    EXPECT_EQ(gFloorState.monsterHouseKind, c.kind);
  }
  // The draw is GetRand(14): its largest value gives kind 10.
  ResetFloorWorld();
  gHeroState.area = 4;
  // The bound is inclusive: 14 itself can be drawn, which makes 15 possible values.
  KitScriptRand({{14, 14}});
  PickMonsterHouseType();
  EXPECT_EQ(gFloorState.monsterHouseKind, 10);
  ResetFloorWorld();
}

// ---- Water overlay tables ----------------------------------------------

struct OverlayCase {
  const char* name;
  void (*write)();
};

const OverlayCase kOverlays[] = {
    {"lake", WriteLakeOverlay},        {"river A", WriteRiverOverlayA}, {"river B", WriteRiverOverlayB},
    {"river C", WriteRiverOverlayC},   {"river D", WriteRiverOverlayD}, {"lattice E", WriteRiverOverlayE},
};

TEST(WaterOverlays, PicturesAre38RowsOf56InsideTheFloorWindow) {
  for (const OverlayCase& o : kOverlays) {
    SCOPED_TRACE(o.name);
    // Filling before each writer runs keeps one overlay from passing on rows left by the previous
    // one. Leftover bytes would read as 'Z', which is neither '#' nor '^'.
    Fill(gFloorState.waterRows), Fill(gFloorState.waterGrid);
    o.write();
    EXPECT_TRUE(AllZero(gFloorState.waterGrid));
    for (int y = 0; y < 38; ++y) {
      // A fatal check is used because the loop below reads 56 characters and would be meaningless
      // on a shorter row.
      ASSERT_EQ(std::strlen(gFloorState.waterRows[y]), 56u) << y;
      for (int x = 0; x < 56; ++x) {
        const char ch = gFloorState.waterRows[y][x];
        ASSERT_TRUE(ch == '#' || ch == '^') << x << "," << y;
        if (ch == '^') {
          // Water must stay within columns 6 to 54 and rows 6 to 36, leaving a border of '#' on
          // all sides of the picture.
          EXPECT_TRUE(x >= 6 && x <= 54 && y >= 6 && y <= 36) << x << "," << y;
        }
      }
    }
    for (int y = 38; y < kLayoutRows; ++y) EXPECT_EQ(gFloorState.waterRows[y][0], '\0');
  }
}

int WaterCount() {
  int n = 0;
  for (int y = 0; y < 38; ++y)
    for (int x = 0; x < 56; ++x) n += gFloorState.waterRows[y][x] == '^';
  return n;
}

// The comparison works both ways, so a missing water cell fails just as an extra one does.
TEST(WaterOverlays, LakeCoversRows7To36Columns7To54) {
  WriteLakeOverlay();
  for (int y = 0; y < 38; ++y)
    for (int x = 0; x < 56; ++x)
      EXPECT_EQ(gFloorState.waterRows[y][x] == '^', x >= 7 && x <= 54 && y >= 7 && y <= 36) << x << "," << y;
}

// Both ends of a run are included and must lie in 0 to 55. {20, 23} and {32, 42} give 4 + 11 = 15
// water cells, and an empty list gives a row of '#' only.
std::string RowPicture(std::initializer_list<std::pair<int, int>> runs) {
  std::string s(56, '#');
  for (auto [a, b] : runs)
    for (int x = a; x <= b; ++x) s[x] = '^';
  return s;
}

// Sample rows of each table and the number of water cells each holds.
TEST(WaterOverlays, SampleRowsMatchTheTables) {
  struct Sample {
    void (*write)();
    int row;
    std::string picture;
  };
  // The samples include edges of the pictures: the fourth river has a single water cell in row 29
  // and none in row 30, and the last row of the lattice is water across columns 6 to 54.
  const Sample samples[] = {
      {WriteRiverOverlayA, 8, RowPicture({{20, 23}, {32, 42}})},
      {WriteRiverOverlayA, 20, RowPicture({{41, 42}, {46, 54}})},
      {WriteRiverOverlayA, 37, RowPicture({})},
      {WriteRiverOverlayB, 21, RowPicture({{25, 25}, {45, 45}, {52, 54}})},
      {WriteRiverOverlayB, 26, RowPicture({{19, 21}, {29, 34}, {40, 44}})},
      {WriteRiverOverlayC, 14, RowPicture({{11, 17}, {20, 20}})},
      {WriteRiverOverlayC, 25, RowPicture({{40, 41}, {45, 50}})},
      {WriteRiverOverlayD, 14, RowPicture({{27, 54}})},
      {WriteRiverOverlayD, 29, RowPicture({{54, 54}})},
      {WriteRiverOverlayD, 30, RowPicture({})},
      {WriteRiverOverlayE, 7, RowPicture({{6, 6}, {11, 11}, {18, 27}, {33, 35}, {42, 47}, {50, 54}})},
      {WriteRiverOverlayE, 21, RowPicture({{6, 6}, {10, 11}, {16, 18}, {24, 28}, {32, 33}, {39, 40}, {45, 45},
                                           {50, 54}})},
      {WriteRiverOverlayE, 29, RowPicture({{6, 6}, {10, 17}, {24, 24}, {28, 28}, {34, 34}, {42, 42}, {48, 54}})},
      {WriteRiverOverlayE, 36, RowPicture({{6, 54}})},
  };
  for (const Sample& s : samples) {
    s.write();
    // The string is built from exactly 56 bytes, so a terminator placed too early shows up as a
    // mismatch instead of shortening the row.
    EXPECT_EQ(std::string(gFloorState.waterRows[s.row], 56), s.picture) << "row " << s.row;
  }
  // Total water cells of each picture.
  const std::pair<void (*)(), int> totals[] = {{WriteRiverOverlayA, 215}, {WriteRiverOverlayB, 223},
                                               {WriteRiverOverlayC, 142}, {WriteRiverOverlayD, 402},
                                               {WriteRiverOverlayE, 1063}, {WriteLakeOverlay, 30 * 48}};
  // The totals catch changes in rows that no sample covers. The lake's figure follows from its
  // rectangle: rows 7 to 36 and columns 7 to 54 make 30 * 48 = 1440. The counts stay separate only
  // because each writer replaces the whole picture rather than adding to it.
  for (auto [write, total] : totals) {
    write();
    EXPECT_EQ(WaterCount(), total);
  }
}

}  // namespace
