// The puzzle mode from the title's puzzle page: the listing, a puzzle built
// and started, the refusals of damaged files (the world left as it was) and
// the way back to the title.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "turn/turn_cycle.h"
#include "items/items_state.h"
#include "frame/input.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "puzzle/puzzle_fixture.h"
#include "puzzle/puzzle_mode.h"
#include "puzzle/puzzle_scramble.h"
#include "puzzle/puzzle_state.h"
#include "run/run_state.h"
#include "shell/game_globals.h"

namespace {

using PuzzleMode = PuzzleTest;

// Names on disk are UTF-8, while the plain literals in these tests are CP932. A Japanese file name
// is therefore written as a u8 literal and passed on byte for byte.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

int Tile(int x, int y) { return gFloorState.tileMap[GridIndex(x, y)]; }

// The names lie one after another in a single block, kPuzzleNameBytes apart, each ended by a zero
// byte.
std::string Entry(int i) { return std::string(gPuzzleState.puzzleNames + i * kPuzzleNameBytes); }

TEST_F(PuzzleMode, ListsPuzzleFilesSortedWithoutTheirExtension) {
  // One byte of content is enough, since the listing goes by the name and does not check the
  // puzzle. The extension counts in upper, lower or mixed case; c.txt and pzl, which has no dot,
  // are left out, as is the directory dir.pzl below.
  for (const char* name : {"b.pzl", "A.PZL", "c.txt", "x.Pzl", "pzl"}) WritePuzzle(name, std::vector<uint8_t>{1});
  WritePuzzle(U8(u8"表.pzl"), std::vector<uint8_t>{1});
  std::filesystem::create_directory(U8(u8"問題/dir.pzl"));
  // A refusal left from an earlier start, which the listing has to clear.
  std::strcpy(gPuzzleState.puzzleRefusal, "old");

  ASSERT_EQ(ListPuzzleFiles(), 4);
  ASSERT_EQ(gPuzzleState.puzzleCount, 4);
  EXPECT_EQ(Entry(0), "A");
  EXPECT_EQ(Entry(1), "b");
  EXPECT_EQ(Entry(2), "x");
  EXPECT_EQ(Entry(3), "表");  // 95 5C in CP932: after the ASCII names
  for (int i = 0; i < 4; ++i) {
    const char* entry = gPuzzleState.puzzleNames + i * kPuzzleNameBytes;
    // The rest of a slot behind the name must be zero too, so no bytes of other data stay in the
    // block.
    for (size_t b = std::strlen(entry); b < static_cast<size_t>(kPuzzleNameBytes); ++b) ASSERT_EQ(entry[b], 0);
  }
  EXPECT_EQ(gPuzzleState.puzzleRefusal[0], '\0');

  // Without the folder the listing counts as empty: it returns 0 and leaves no name block behind.
  std::filesystem::remove_all(U8(u8"問題"));
  EXPECT_EQ(ListPuzzleFiles(), 0);
  EXPECT_EQ(gPuzzleState.puzzleNames, nullptr);
  EXPECT_EQ(gPuzzleState.puzzleCount, 0);
}

// Every character of both legends, every item, trap and monster letter.
//   band of rooms 1..12 on rows 10..12, room r on columns 4r+2 .. 4r+4,
//   'W' over room 3, 'X' under room 4, 'Y' left of room 6, 'Z' right of room 7,
//   water and a corridor, the stairs in room 12;
//   the 20 item letters on row 20 (x 6..25) with a monster on each,
//   the 10 trap letters on row 22 (x 6..15);
//   the hero in room 1 with an 'A' beside him, a 'B' in room 2.
PuzzleSource EveryLetterSource() {
  PuzzleSource s = PuzzleTest::WallSource();
  // Room numbers past 9 are written as letters: x, y and z are rooms 10, 11 and 12.
  const char* rooms = "123456789xyz";
  for (int r = 1; r <= 12; ++r)
    for (int y = 10; y <= 12; ++y) PuzzleTest::Put(s, 1, 4 * r + 2, y, std::string(3, rooms[r - 1]));
  // Room 3 covers columns 14..16, so the W at (15, 9) touches the middle of its top row, and the
  // corridor cell above leads on from there. The other three exits touch their rooms in the same
  // way.
  PuzzleTest::Put(s, 1, 15, 8, ".");
  PuzzleTest::Put(s, 1, 15, 9, "W");
  PuzzleTest::Put(s, 1, 19, 13, "X");
  PuzzleTest::Put(s, 1, 25, 11, "Y");
  PuzzleTest::Put(s, 1, 33, 11, "Z");
  PuzzleTest::Put(s, 1, 6, 14, "^^");
  PuzzleTest::Put(s, 1, 51, 11, ">");
  PuzzleTest::Put(s, 1, 6, 20, kPuzzleItemLetters);
  PuzzleTest::Put(s, 1, 6, 22, "klmnopqrst");
  PuzzleTest::Put(s, 2, 7, 11, "@");
  PuzzleTest::Put(s, 2, 8, 12, "A");
  PuzzleTest::Put(s, 2, 10, 11, "B");
  PuzzleTest::Put(s, 2, 6, 20, "ABCDEFGHIJKLMNOPQRST");
  // Number 0 is the start room and number 1 the stairs' room. The monster letters follow with two
  // numbers each (2..41), the item letters with three (42..101), the trap letters with two
  // (102..121), and the floor style is number 122.
  s.numbers[0] = 1;
  s.numbers[1] = 12;
  for (int j = 0; j < kPuzzleMonsterLetters; ++j) {
    s.numbers[2 + 2 * j] = 1 + j % 3;  // kinds 1, 2, 3
    s.numbers[3 + 2 * j] = j;          // the variant, kept as the monster's exp
  }
  struct Item {
    int kind, terrain, param;
  } items[kPuzzleItemLetterCount] = {
      {1, 1, 250},  {105, 2, 11}, {105, 2, 3},  {401, 3, 15}, {800, 3, 5},  {803, 4, 0},  {888, 4, 77},
      {600, 5, 0},  {600, 6, 0},  {600, 7, 0},  {600, 8, 0},  {600, 9, 0},  {600, 10, 0}, {600, 11, 0},
      {600, 12, 0}, {600, 13, 0}, {600, 14, 0}, {600, 5, 0},  {600, 6, 0},  {600, 7, 0},
  };
  // For letter j the kind, the terrain under the item and its parameter are stored together: 'b'
  // is j = 1 and uses 45, 46 and 47. What the parameter means depends on the kind, as the checks
  // of the built items show.
  for (int j = 0; j < kPuzzleItemLetterCount; ++j) {
    s.numbers[42 + 3 * j] = items[j].kind;
    s.numbers[43 + 3 * j] = items[j].terrain;
    s.numbers[44 + 3 * j] = items[j].param;
  }
  const int trapKinds[kPuzzleTrapLetters] = {3, 7, 8, 13, 17, 21, 22, 25, 29, 30};
  for (int j = 0; j < kPuzzleTrapLetters; ++j) {
    s.numbers[102 + 2 * j] = trapKinds[j];
    s.numbers[103 + 2 * j] = 1 + j;
  }
  s.numbers[122] = 9;  // tile set 14
  return s;
}

// Starts the full puzzle from the title and checks what it leaves in the floor, item and hero
// state, group by group. Positions and values all follow from EveryLetterSource, so a change there
// has to be carried over to here.
TEST_F(PuzzleMode, StartBuildsEveryLetterOfTheFile) {
  WritePuzzle("all.pzl", EveryLetterSource());
  // Set so that the check for 0 after the start proves the flag was cleared.
  gFloorState.inHub = 1;  // left for the title from the hub
  // 10 traps and 22 monsters: 10 + 22 * 4 + 1 = 99 draws. The 22 are the 20 on the item row, the A
  // beside the hero and the B.
  ScriptStartDraws(10, 22);
  StartEntry(0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gPuzzleState.puzzleRefusal[0], '\0');

  // Play begins in the puzzle area.
  EXPECT_EQ(gRunState.titleActive, 0);
  EXPECT_EQ(gRunState.programState, kStatePlay);
  EXPECT_EQ(gHeroState.area, 99);
  EXPECT_EQ(gFloorState.dungeonFinished, 1);
  EXPECT_EQ(gFloorState.inHub, 0);
  EXPECT_EQ(gFloorState.tileset, 14);

  // Terrain.
  EXPECT_EQ(Tile(0, 0), 0);
  EXPECT_EQ(Tile(15, 8), 14);
  // Column 4r + 3 is the middle of room r, whose cells hold the room's number as their tile.
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(Tile(4 * r + 3, 11), r) << r;
  EXPECT_EQ(Tile(6, 14), 13);
  // The stairs cell holds the room number given by number 1, and stairsGrid alone marks it as
  // stairs.
  EXPECT_EQ(Tile(51, 11), 12);
  EXPECT_EQ(gFloorState.stairsGrid[GridIndex(51, 11)], 1);
  EXPECT_EQ(gFloorState.stairsRoom, 12);
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(gFloorState.roomCellKind[r], 1) << r;
  // 13 and 14 are the tiles of water and corridor, not rooms, so their entries stay 0.
  EXPECT_EQ(gFloorState.roomCellKind[13], 0);
  EXPECT_EQ(gFloorState.roomCellKind[14], 0);

  // The exits: in their rooms' records, corridor on the map.
  struct Exit {
    int room, side, x, y;
  } exits[] = {{3, kExitTop, 15, 9}, {4, kExitBottom, 19, 13}, {6, kExitLeft, 25, 11}, {7, kExitRight, 33, 11}};
  for (const Exit& e : exits) {
    SCOPED_TRACE(e.room);
    EXPECT_EQ(RoomExit(gFloorState.rooms[e.room], e.side).x, e.x);
    EXPECT_EQ(RoomExit(gFloorState.rooms[e.room], e.side).y, e.y);
    EXPECT_EQ(Tile(e.x, e.y), kTileCorridor);
  }
  // Room 3 has an exit at its top alone; a side without one reads 0.
  EXPECT_EQ(RoomExit(gFloorState.rooms[3], kExitBottom).x, 0);

  // Items, one record per cell in row order, each with its letter's numbers.
  ASSERT_EQ(gFloorState.floorItemCount, 20);
  for (int j = 0; j < 20; ++j) {
    // Records are numbered from 1, in the array as in the grid, so item j of the row is record j +
    // 1.
    const ItemRecord& item = gFloorState.floorItems[j + 1];
    EXPECT_EQ(item.x, 6 + j);
    EXPECT_EQ(item.y, 20);
    EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(6 + j, 20)], j + 1);
    // An item's room is the terrain its letter names, even where that is water (13) or corridor
    // (14).
    EXPECT_EQ(item.room, Tile(6 + j, 20));
    EXPECT_EQ(gItemState.kindKnown[item.kind], 1);
  }
  EXPECT_EQ(Tile(6, 20), 1);
  EXPECT_EQ(Tile(21, 20), 13);
  EXPECT_EQ(Tile(22, 20), 14);
  // For money the parameter is the amount, and the record keeps it in star.
  EXPECT_EQ(gFloorState.floorItems[1].star, 250);
  // The two DISC letters share kind 105 and differ in the parameter: 11 gives a cursed DISC with
  // plus 0, 3 gives plus 3 without a curse. Its own kind takes the first ability place.
  const ItemRecord& cursed = gFloorState.floorItems[2];
  EXPECT_EQ(cursed.kind, 105);
  EXPECT_EQ(cursed.plus, 0);
  EXPECT_EQ(cursed.curse, 1);
  EXPECT_EQ(cursed.identified, 1);
  EXPECT_EQ(cursed.abilityCount, 1);
  EXPECT_EQ(cursed.abilities[0], 105);
  EXPECT_EQ(cursed.freeCapacity, 8);
  EXPECT_EQ(gFloorState.floorItems[3].plus, 3);
  EXPECT_EQ(gFloorState.floorItems[3].curse, 0);
  EXPECT_EQ(gFloorState.floorItems[4].count, 15);
  // Two containers, two blocks; the book is no container.
  const ItemRecord& paper = gFloorState.floorItems[5];
  const ItemRecord& bag = gFloorState.floorItems[6];
  EXPECT_EQ(paper.containerFree, 5);
  EXPECT_EQ(bag.containerFree, 0);
  EXPECT_GE(paper.containerIndex, 1);
  EXPECT_GE(bag.containerIndex, 1);
  // Two containers with one index would share their contents, so each has to get a block of its
  // own, marked as in use.
  EXPECT_NE(paper.containerIndex, bag.containerIndex);
  EXPECT_EQ(gItemState.containerInUse[paper.containerIndex], 1);
  EXPECT_EQ(gItemState.containerInUse[bag.containerIndex], 1);
  // The parameter 77 of the book is dropped: it shows up neither as a count nor as a container
  // index.
  EXPECT_EQ(gFloorState.floorItems[7].containerIndex, 0);
  EXPECT_EQ(gFloorState.floorItems[7].count, 0);

  // Traps.
  ASSERT_EQ(gFloorState.trapCount, 10);
  const int trapKinds[10] = {3, 7, 8, 13, 17, 21, 22, 25, 29, 30};
  for (int j = 0; j < 10; ++j) {
    const TrapRecord& t = gFloorState.traps[j + 1];
    EXPECT_EQ(t.kind, trapKinds[j]);
    EXPECT_EQ(t.x, 6 + j);
    EXPECT_EQ(t.y, 22);
    EXPECT_EQ(t.room, 1 + j);
    EXPECT_EQ(gFloorState.trapGrid[GridIndex(6 + j, 22)], j + 1);
  }
  EXPECT_EQ(gFloorState.traps[9].revealed, 1);  // glass shards show
  EXPECT_EQ(gFloorState.traps[1].revealed, 0);

  // The hero.
  EXPECT_EQ(gHeroState.heroX, 7);
  EXPECT_EQ(gHeroState.heroY, 11);
  EXPECT_EQ(gHeroState.heroRoom, 1);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  int marks = 0;
  // The sum is 1 when a single cell carries the mark, so a mark left from an earlier position
  // would be noticed.
  for (uint8_t m : gFloorState.heroCellMark) marks += m;
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(7, 11)], 1);
  EXPECT_EQ(gFloorState.roomVisited[1], 1);
  EXPECT_NE(gFloorState.automap[GridIndex(7, 11)] & 1, 0);
  EXPECT_EQ(gFloorState.stairsKnown, 0);
  // Item 1 lies on row 20, far from the hero, but on terrain 1. Belonging to the start room goes
  // by the terrain number, not by the distance.
  EXPECT_EQ(gFloorState.floorItems[1].seen, 1);  // in the start room
  EXPECT_EQ(gFloorState.floorItems[2].seen, 0);

  // Monsters in row order: 'B' (room 2), the second 'A' (room 1, beside the
  // hero), then one on each item cell. Those in the start room are awake.
  ASSERT_EQ(gFloorState.monsterCount, 22);
  // The layer is read row by row from the top, so the B on row 11 comes before the A on row 12,
  // although A is the earlier letter.
  EXPECT_EQ(gFloorState.monsters[1].kind, 2);
  EXPECT_EQ(gFloorState.monsters[1].exp, 1);
  EXPECT_EQ(gFloorState.monsters[1].sleep, 99);
  EXPECT_EQ(gFloorState.monsters[2].kind, 1);
  EXPECT_EQ(gFloorState.monsters[2].x, 8);
  EXPECT_EQ(gFloorState.monsters[2].y, 12);
  EXPECT_EQ(gFloorState.monsters[2].sleep, 0);
  for (int j = 0; j < 20; ++j) {
    // The monster of letter j is record 3 + j, behind the two from the rooms. Its kind repeats 1,
    // 2, 3, and its variant j arrives in exp.
    const MonsterRecord& m = gFloorState.monsters[3 + j];
    EXPECT_EQ(m.kind, 1 + j % 3);
    EXPECT_EQ(m.exp, j);
    EXPECT_EQ(m.x, 6 + j);
    EXPECT_EQ(m.y, 20);
    EXPECT_EQ(gFloorState.monsterGrid[GridIndex(6 + j, 20)], 3 + j);
  }
  // The monsters on the item row get their room from the item's terrain: the first stands on
  // terrain 1 and is awake, the second on terrain 2 and asleep.
  EXPECT_EQ(gFloorState.monsters[3].sleep, 0);   // on the money: room 1
  EXPECT_EQ(gFloorState.monsters[4].sleep, 99);  // room 2
  // The same letter twice: two monsters of one kind and variant.
  EXPECT_EQ(gFloorState.monsters[2].kind, gFloorState.monsters[3].kind);
  EXPECT_EQ(gFloorState.monsters[2].exp, gFloorState.monsters[3].exp);
}

TEST_F(PuzzleMode, StartWakesTheStartRoomButNotTheBigBossParts) {
  PuzzleSource s = SmallSource();
  // A second room below the first, for a monster of the same kind as the one in the start room:
  // the two differ in their room alone.
  for (int y = 11; y <= 12; ++y) Put(s, 1, 6, y, "222");
  Put(s, 2, 9, 7, "A");   // kind 5, start room
  Put(s, 2, 7, 9, "B");   // kind 101, start room
  Put(s, 2, 9, 9, "C");   // kind 103, start room
  Put(s, 2, 7, 11, "A");  // kind 5, room 2
  // Numbers 2, 4 and 6 are the kinds of A, B and C; the variants between them are left as they
  // are.
  s.numbers[2] = 5;
  s.numbers[4] = 101;
  s.numbers[6] = 103;
  WritePuzzle("wake.pzl", s);
  // The boss parts draw like ordinary monsters, so the script holds 4 * 4 + 1 = 17 draws.
  ScriptStartDraws(0, 4);
  StartEntry(0);
  EXPECT_TRUE(DrawsUsedUp());
  ASSERT_EQ(gFloorState.monsterCount, 4);  // the boss's other parts are not added for a layout
  // Records follow the rows: A at (9, 7), B at (7, 9), C at (9, 9), A at (7, 11). Record 1 is
  // woken, 2 and 3 sleep on because of their kinds, and 4 because it lies in room 2.
  EXPECT_EQ(gFloorState.monsters[1].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[2].kind, 101);
  EXPECT_EQ(gFloorState.monsters[2].sleep, 99);
  EXPECT_EQ(gFloorState.monsters[3].kind, 103);
  EXPECT_EQ(gFloorState.monsters[3].sleep, 99);
  EXPECT_EQ(gFloorState.monsters[4].sleep, 99);
}

// The tile pictures' variants the last dungeon floor drew do not carry into
// the puzzle: it starts from a clean grid.
TEST_F(PuzzleMode, StartClearsThePreviousFloorsTileVariants) {
  WritePuzzle("clean.pzl", SmallSource());
  // The values run from 1 to 9 and never reach 0, so a cell the start forgets is counted below.
  for (int i = 0; i < kGridCells; ++i) gFloorState.tileVariantGrid[i] = static_cast<uint8_t>(1 + i % 9);
  ScriptStartDraws(0, 0);
  StartEntry(0);
  EXPECT_TRUE(DrawsUsedUp());
  ASSERT_EQ(gRunState.programState, kStatePlay);
  int left = 0;
  for (uint8_t v : gFloorState.tileVariantGrid) left += v != 0;
  EXPECT_EQ(left, 0);
}

// Parses and builds directly instead of going through the puzzle page, so that the cell can be
// marked as occupied just before the floor is built.
TEST_F(PuzzleMode, AMonsterLetterOnAnOccupiedCellAddsNone) {
  PuzzleSource s = SmallSource();
  Put(s, 2, 9, 8, "A");
  s.numbers[2] = 5;
  const std::vector<uint8_t> bytes = puzzle_writer::PuzzleFileBytes(s);
  PuzzleLayout layout;
  PuzzleCheck check;
  ASSERT_TRUE(ParsePuzzleFile(bytes.data(), bytes.size(), &layout, &check));
  gFloorState.monsterGrid[GridIndex(9, 8)] = 7;
  // An empty script makes any draw fail the test: the occupied cell has to be noticed before the
  // monster's four rolls. The draw for the track is not due either, as it belongs to the start and
  // not to the building.
  KitScriptRand({});  // no draw at all
  BuildPuzzleFloor(layout);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsterCount, 0);
  // The mark of the monster already there must survive.
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(9, 8)], 7);
}

// A file whose name holds a backslash is opened as that file of the folder,
// not as the path the name spells: here a good puzzle lies where that path
// leads, and the damaged file of that name is refused.
TEST_F(PuzzleMode, ANameHoldingABackslashStaysInTheFolder) {
  std::vector<uint8_t> good = puzzle_writer::PuzzleFileBytes(SmallSource());
  {
    // The working directory is the parent of 問題, so this is where "..\outside.pzl" would lead if
    // the backslash were taken as a separator.
    std::FILE* f = std::fopen("outside.pzl", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(good.data(), 1, good.size(), f);
    std::fclose(f);
  }
  WritePuzzle("..\\outside.pzl", std::vector<uint8_t>{'x'});
  ASSERT_EQ(ListPuzzleFiles(), 1);
  EXPECT_EQ(Entry(0), "..\\outside");
  // If the good puzzle outside were opened, play would begin and titleActive would drop to 0.
  StartEntry(0);
  EXPECT_EQ(gRunState.titleActive, 1);
  EXPECT_NE(gPuzzleState.puzzleRefusal[0], '\0');
}

// The bad files: each is refused with its reason, and nothing of the world,
// the title or the draws is touched.
TEST_F(PuzzleMode, BadFilesAreRefusedAndChangeNothing) {
  // The base: room 1 with the hero, money 'a', a trap 'k', a monster 'A', the
  // stairs and an exit 'Z', all good.
  PuzzleSource base = SmallSource();
  // Puts money, trap and stairs on row 8, columns 8 to 10, inside room 1, and the exit Z below on
  // column 11, just right of the room.
  Put(base, 1, 8, 8, "ak>");
  Put(base, 1, 11, 7, "Z");
  Put(base, 2, 9, 9, "A");
  base.numbers[1] = 1;
  base.numbers[2] = 5;
  base.numbers[42] = 1;
  base.numbers[43] = 1;
  base.numbers[44] = 100;
  base.numbers[102] = 3;
  base.numbers[103] = 1;
  // Changes the kind and parameter of the money letter 'a' and leaves its terrain at 1, so a
  // refusal can come from the kind or parameter alone.
  auto kind = [](int k, int param) {
    return [k, param](PuzzleSource& s) {
      s.numbers[42] = k;
      s.numbers[44] = param;
    };
  };
  auto number = [](int index, int value) { return [index, value](PuzzleSource& s) { s.numbers[index] = value; }; };
  // Fills cells from the left end of row 20 on, wrapping to the next row. The base's own letter
  // comes on top, so 200 gives 201 item cells. They start at column 0, outside the walking area,
  // and still the count is the reason given: it is checked earlier.
  auto fillCells = [](int count, char letter) {
    return [count, letter](PuzzleSource& s) {
      for (int i = 0; i < count; ++i) Put(s, 1, i % kPuzzleCols, 20 + i / kPuzzleCols, std::string(1, letter));
    };
  };
  struct Case {
    const char* what;
    std::function<void(PuzzleSource&)> edit;
    std::function<void(std::string&)> editText;  // on the plain text
    PuzzleRefusal want;
    int line;
  } cases[] = {
      {"cut in half", nullptr, [](std::string& t) { t.resize(t.size() / 2); }, PuzzleRefusal::kShortFile, 0},
      {"no last line end", nullptr, [](std::string& t) { t.resize(t.size() - 2); }, PuzzleRefusal::kShortFile, 200},
      {"LF line ends", nullptr,
       [](std::string& t) {
         std::string out;
         for (char c : t)
           if (c != '\r') out += c;
         t = out;
       },
       PuzzleRefusal::kLineTooLong, 1},
      {"title over the limit", [](PuzzleSource& s) { s.title = std::string(1001, 'x'); }, nullptr,
       PuzzleRefusal::kLineTooLong, 1},
      {"row under 57", [](PuzzleSource& s) { s.layer1[5].resize(56); }, nullptr, PuzzleRefusal::kShortRow, 7},
      {"number line over 39", nullptr,
       [](std::string& t) { t.replace(t.size() - 3, 1, std::string(39, ' ') + "0"); }, PuzzleRefusal::kLongNumber,
       200},
      {"exit on row 0", [](PuzzleSource& s) { Put(s, 1, 3, 0, "X"); }, nullptr, PuzzleRefusal::kExitOnEdge, 2},
      {"exit on column 0", [](PuzzleSource& s) { Put(s, 1, 0, 3, "Z"); }, nullptr, PuzzleRefusal::kExitOnEdge, 5},
      {"exit on row 37", [](PuzzleSource& s) { Put(s, 1, 20, 37, "W"); }, nullptr, PuzzleRefusal::kExitOnEdge, 39},
      {"exit on column 56", [](PuzzleSource& s) { Put(s, 1, 56, 30, "Y"); }, nullptr, PuzzleRefusal::kExitOnEdge, 32},
      {"exit beside a wall", [](PuzzleSource& s) { Put(s, 1, 3, 1, "X"); }, nullptr,
       PuzzleRefusal::kExitBesideNoRoom, 3},
      {"exit beside water", [](PuzzleSource& s) { Put(s, 1, 7, 2, "Y^"); }, nullptr,
       PuzzleRefusal::kExitBesideNoRoom, 4},
      {"item kind without a row", kind(110, 0), nullptr, PuzzleRefusal::kUnknownItemKind, 10},
      {"item kind past the table", kind(5000, 0), nullptr, PuzzleRefusal::kUnknownItemKind, 10},
      {"monster kind without a row", number(2, 230), nullptr, PuzzleRefusal::kUnknownMonsterKind, 49},
      {"monster kind past 8 bits", number(2, 261), nullptr, PuzzleRefusal::kUnknownMonsterKind, 49},
      {"trap kind between the tables", number(102, 50), nullptr, PuzzleRefusal::kUnknownTrapKind, 10},
      {"item terrain 15", number(43, 15), nullptr, PuzzleRefusal::kTerrainOutOfRange, 10},
      {"trap terrain -1", number(103, -1), nullptr, PuzzleRefusal::kTerrainOutOfRange, 10},
      {"start room 0", number(0, 0), nullptr, PuzzleRefusal::kStartRoomOutOfRange, 78},
      {"start room 13", number(0, 13), nullptr, PuzzleRefusal::kStartRoomOutOfRange, 78},
      {"stairs room 13", number(1, 13), nullptr, PuzzleRefusal::kStairsRoomOutOfRange, 10},
      {"DISC plus 100", kind(105, 100), nullptr, PuzzleRefusal::kParameterOutOfRange, 10},
      {"DISC plus -1", kind(105, -1), nullptr, PuzzleRefusal::kParameterOutOfRange, 10},
      {"stack of 0", kind(401, 0), nullptr, PuzzleRefusal::kParameterOutOfRange, 10},
      {"stack of 100", kind(401, 100), nullptr, PuzzleRefusal::kParameterOutOfRange, 10},
      {"no money", kind(1, 0), nullptr, PuzzleRefusal::kParameterOutOfRange, 10},
      {"money past the purse", kind(1, 1000000), nullptr, PuzzleRefusal::kParameterOutOfRange, 10},
      {"container with 11 places", kind(800, 11), nullptr, PuzzleRefusal::kParameterOutOfRange, 10},
      {"monster variant 256", number(3, 256), nullptr, PuzzleRefusal::kParameterOutOfRange, 49},
      {"200 items", fillCells(200, 'a'), nullptr, PuzzleRefusal::kTooManyItems, 0},
      {"202 traps", fillCells(202, 'k'), nullptr, PuzzleRefusal::kTooManyTraps, 0},
      {"152 monsters",
       [](PuzzleSource& s) {
         // 151 letters and the base's own make 152. They reach into row 22, which is why the floor
         // below them covers three rows.
         for (int i = 0; i < 151; ++i) Put(s, 2, i % kPuzzleCols, 20 + i / kPuzzleCols, "A");
         // Puts room terrain under the new monsters, so they do not stand in walls.
         for (int y = 20; y <= 22; ++y) Put(s, 1, 0, y, std::string(kPuzzleCols, '1'));
       },
       nullptr, PuzzleRefusal::kTooManyMonsters, 0},
      {"80 containers",
       [](PuzzleSource& s) {
         // The letter 'b' is unused in the base, so its kind, terrain and free places have to be
         // given first.
         s.numbers[45] = 800;  // 'b'
         s.numbers[46] = 1;
         s.numbers[47] = 3;
         for (int i = 0; i < 80; ++i) Put(s, 1, i % kPuzzleCols, 20 + i / kPuzzleCols, "b");
       },
       nullptr, PuzzleRefusal::kTooManyContainers, 0},
      {"no start", [](PuzzleSource& s) { s.layer2[7] = std::string(kPuzzleCols, '#'); }, nullptr,
       PuzzleRefusal::kNoStart, 0},
      {"two starts", [](PuzzleSource& s) { Put(s, 2, 8, 7, "@"); }, nullptr, PuzzleRefusal::kSeveralStarts, 47},
      // The hero walks only within columns 5..56 and rows 5..37.
      {"start on column 4",
       [](PuzzleSource& s) {
         Put(s, 1, 4, 7, "11");
         // The text reaches from column 4 to 9 and so also overwrites the old '@' on column 7;
         // otherwise the file would have two starts. The floor cell on column 4 lies outside as
         // well, but the start is what gets refused.
         Put(s, 2, 4, 7, "@#####");
       },
       nullptr, PuzzleRefusal::kStartOutsideWalkArea, 47},
      {"start on row 4",
       [](PuzzleSource& s) {
         // Takes the old start away first, so that the new one on row 4 is the sole start.
         Put(s, 2, 7, 7, "#");
         Put(s, 2, 7, 4, "@");
       },
       nullptr, PuzzleRefusal::kStartOutsideWalkArea, 44},
      {"room cell on column 4", [](PuzzleSource& s) { Put(s, 1, 4, 8, "11"); }, nullptr,
       PuzzleRefusal::kFloorOutsideWalkArea, 10},
      {"corridor on row 4", [](PuzzleSource& s) { Put(s, 1, 7, 4, "."); }, nullptr,
       PuzzleRefusal::kFloorOutsideWalkArea, 6},
      {"water on row 0", [](PuzzleSource& s) { Put(s, 1, 30, 0, "^"); }, nullptr,
       PuzzleRefusal::kFloorOutsideWalkArea, 2},
      {"stairs on column 2", [](PuzzleSource& s) { Put(s, 1, 2, 12, ">"); }, nullptr,
       PuzzleRefusal::kFloorOutsideWalkArea, 14},
      {"an item on room terrain on row 1", [](PuzzleSource& s) { Put(s, 1, 20, 1, "a"); }, nullptr,
       PuzzleRefusal::kFloorOutsideWalkArea, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy, so the damage of one case does not reach the next.
    PuzzleSource s = base;
    if (c.edit) c.edit(s);
    std::string text = puzzle_writer::PuzzlePlainText(s);
    // Text edits come after the writer, for faults it would not produce itself, and before the
    // scrambling, so that the parser sees them once it has unscrambled the bytes.
    if (c.editText) c.editText(text);
    std::vector<uint8_t> bytes(text.begin(), text.end());
    ScramblePuzzleBytes(bytes.data(), bytes.size());

    PuzzleLayout layout;
    PuzzleCheck check;
    ASSERT_FALSE(ParsePuzzleFile(bytes.data(), bytes.size(), &layout, &check));
    EXPECT_EQ(check.refusal, c.want);
    if (c.line != 0) {
      EXPECT_EQ(check.line, c.line);
    }

    // Through the puzzle page: a world of a game in progress stays as it is.
    std::filesystem::remove_all(U8(u8"問題"));
    std::filesystem::create_directory(U8(u8"問題"));
    WritePuzzle("bad.pzl", bytes);
    // Clears what the case before left, then sets up a game on floor 7 of area 3 with a monster,
    // floor and inventory items and a container in use. Over an empty world, a load that wrongly
    // cleared it could pass unnoticed.
    ClearSlotState();
    gHeroState.area = 3;
    gHeroState.floor = 7;
    gHeroState.heroX = 20;
    gHeroState.heroY = 21;
    gFloorState.tileMap[GridIndex(20, 21)] = 5;
    gFloorState.monsterCount = 2;
    gFloorState.monsters[1].kind = 9;
    gFloorState.floorItemCount = 1;
    gFloorState.floorItems[1].kind = 600;
    gItemState.inventoryCount = 1;
    gItemState.inventory[1].kind = 105;
    gItemState.containers[3][1].kind = 600;
    gItemState.containerInUse[3] = 1;
    std::vector<uint8_t> before;
    // Copies the raw bytes of the arrays and a few single values into one vector, so that one
    // comparison covers them all. State not added here is not checked by it.
    auto snapshot = [] {
      std::vector<uint8_t> v;
      auto add = [&v](const void* p, size_t n) {
        v.insert(v.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
      };
      add(gFloorState.tileMap, sizeof gFloorState.tileMap);
      add(gFloorState.monsters, sizeof gFloorState.monsters);
      add(gFloorState.floorItems, sizeof gFloorState.floorItems);
      add(gFloorState.traps, sizeof gFloorState.traps);
      add(gItemState.inventory, sizeof gItemState.inventory);
      add(gItemState.containers, sizeof gItemState.containers);
      add(gItemState.containerInUse, sizeof gItemState.containerInUse);
      add(gFloorState.rooms, sizeof gFloorState.rooms);
      const int32_t scalars[] = {gHeroState.area, gHeroState.floor, gHeroState.heroX, gHeroState.heroY, gFloorState.monsterCount, gFloorState.floorItemCount, gFloorState.trapCount,
                                 gItemState.inventoryCount, gFloorState.dungeonFinished, gFloorState.tileset};
      add(scalars, sizeof scalars);
      return v;
    };
    before = snapshot();
    // With no draws scripted, a refusal that came after the building had begun would fail on its
    // first roll.
    KitScriptRand({});  // no draw at all
    StartEntry(0);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(gRunState.titleActive, 1);
    EXPECT_EQ(gRunState.programState, kStateLeavePlay);
    char line[kPuzzleRefusalBytes];
    // The text on the page must be the one made from the parser's own result, so both ways to the
    // file agree on reason and place.
    FormatPuzzleRefusal(check, line);
    EXPECT_STREQ(gPuzzleState.puzzleRefusal, line);
    EXPECT_NE(line[0], '\0');
  }
}

TEST_F(PuzzleMode, AFileGoneSinceTheListingIsRefused) {
  WritePuzzle("gone.pzl", SmallSource());
  ASSERT_EQ(ListPuzzleFiles(), 1);
  std::filesystem::remove(U8(u8"問題/gone.pzl"));
  gPuzzleState.puzzleRow = 1;
  // Starts the chosen row directly. StartEntry would list the folder again, and the missing file
  // would no longer be in the list.
  StartPuzzle();
  EXPECT_EQ(gRunState.titleActive, 1);
  char line[kPuzzleRefusalBytes];
  // This refusal has no line or value to report, so the reason alone gives the text.
  FormatPuzzleRefusal(PuzzleCheck{PuzzleRefusal::kCannotOpen}, line);
  EXPECT_STREQ(gPuzzleState.puzzleRefusal, line);
  // The list stays for the next choice.
  EXPECT_EQ(gPuzzleState.puzzleCount, 1);
  EXPECT_NE(gPuzzleState.puzzleNames, nullptr);
}

TEST_F(PuzzleMode, AFallInAPuzzleReturnsToTheTitle) {
  WritePuzzle("fall.pzl", SmallSource());
  ScriptStartDraws(0, 0);
  StartEntry(0);
  ASSERT_EQ(gRunState.programState, kStatePlay);
  // Replaces the script of the start: the frame with the fall has no draws to take.
  KitScriptRand({});
  gHeroState.heroHp = 0;
  // The key has to be scripted before the step, because the game over and its confirmation run
  // within that one call.
  KitHeadlessSetScript({{{kKeyZ}, 0}});  // the game over's confirm
  StepPlayFrame();
  EXPECT_EQ(gRunState.programState, kStateLeavePlay);
  // dungeonFinished and area were 1 and 99 during the puzzle. Both are back at 0 and the hero is
  // alive with 15 HP, so nothing of the puzzle or the fall carries over to the title.
  EXPECT_EQ(gFloorState.dungeonFinished, 0);
  EXPECT_EQ(gHeroState.area, 0);
  EXPECT_EQ(gHeroState.heroDead, 0);
  EXPECT_EQ(gHeroState.heroHp, 15);
}

}  // namespace
