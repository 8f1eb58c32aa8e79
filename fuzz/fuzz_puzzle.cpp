// A puzzle file: the input is the file's plain text (scrambled here as the
// writer stores it, so that mutations keep their meaning), chosen from the
// puzzle page. A refused file must leave the world as it was with a refusal
// line that fits the page; a started one must have built a floor whose
// tables agree with each other and stay inside their limits.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "catalogues/item_kinds.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "fuzz_support.h"
#include "hero/hero_state.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monster_cells.h"
#include "puzzle/puzzle_mode.h"
#include "puzzle/puzzle_scramble.h"
#include "puzzle/puzzle_state.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

// The cast is needed where u8 literals are made of char8_t (C++20), which does not convert to
// const char*.
const char* PuzzlePath() { return reinterpret_cast<const char*>(u8"問題/p.pzl"); }

// Cross-checks the floor StartPuzzle built. Records count from 1, and each must be found again
// under its own number in the grid cell it names. Two records of one table on the same cell
// therefore fail, since the cell holds one number: if items 2 and 5 share a cell that holds 5,
// item 2 is reported.
void CheckStartedFloor() {
  if (gHeroState.area != 99 || gFloorState.dungeonFinished != 1 || gRunState.programState != kStatePlay) FuzzFail("the puzzle did not enter play");
  for (int y = 0; y < kGridH; ++y) {
    for (int x = 0; x < kGridW; ++x) {
      const uint8_t t = gFloorState.tileMap[GridIndex(x, y)];
      const bool inside = x < kPuzzleCols && y < kPuzzleRows;
      // Cells beyond the puzzle's columns and rows must hold 0, so nothing may be written or left
      // over there.
      if (t > kTileCorridor || (!inside && t != 0)) FuzzFail("a terrain outside the legend or the layers");
    }
  }
  // The count is checked before it bounds the loop over the records; the trap and monster counts
  // below are treated alike.
  if (gFloorState.floorItemCount < 0 || gFloorState.floorItemCount > kPuzzleMaxItems) FuzzFail("floor item count out of range");
  std::vector<int> blocks;
  for (int i = 1; i <= gFloorState.floorItemCount; ++i) {
    const ItemRecord& item = gFloorState.floorItems[i];
    // The range tests come first because the kind then indexes the catalogue; a row with an empty
    // name counts as no kind.
    if (item.kind < 1 || item.kind >= kItemKindCount || gCatalogueState.itemKinds[item.kind].name[0] == 0)
      FuzzFail("an item kind without a catalogue row");
    // InGrid must pass before the position is turned into a grid index.
    if (!InGrid(item.x, item.y) || gFloorState.floorItemGrid[GridIndex(item.x, item.y)] != i) FuzzFail("an item off its grid cell");
    if (IsContainerKind(item.kind)) {
      if (!IsContainerBlock(item.containerIndex) || item.containerFree < 0 || item.containerFree > 10)
        FuzzFail("a container without a good block");
      // Blocks of the containers met so far; a repeat would make two containers share their
      // contents.
      for (int b : blocks)
        if (b == item.containerIndex) FuzzFail("two containers share a block");
      blocks.push_back(item.containerIndex);
    } else if (item.containerIndex != 0) {
      // Index 0 means no block, the only value allowed for other items.
      FuzzFail("a block given to an item that is no container");
    }
  }
  if (gFloorState.trapCount < 0 || gFloorState.trapCount > kPuzzleMaxTraps) FuzzFail("trap count out of range");
  for (int i = 1; i <= gFloorState.trapCount; ++i) {
    const TrapRecord& t = gFloorState.traps[i];
    if (!IsTrapKind(t.kind) || !InGrid(t.x, t.y) || gFloorState.trapGrid[GridIndex(t.x, t.y)] != i) FuzzFail("a bad trap record");
  }
  if (gFloorState.monsterCount < 0 || gFloorState.monsterCount > kPuzzleMaxMonsters) FuzzFail("monster count out of range");
  for (int s = 1; s <= gFloorState.monsterCount; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    if (!IsSpawnableKind(m.kind) || !InGrid(m.x, m.y) || gFloorState.monsterGrid[GridIndex(m.x, m.y)] != s)
      FuzzFail("a bad monster record");
    if (gFloorState.tileMap[GridIndex(m.x, m.y)] == kTileWall) FuzzFail("a monster in a wall");
  }
  int marks = 0;
  for (uint8_t mark : gFloorState.heroCellMark) marks += mark;
  // A sum of 1 together with a 1 on the hero's cell proves that no other cell is marked, as the
  // marks are unsigned.
  if (marks != 1 || gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] != 1) FuzzFail("the hero's cell mark is wrong");
  // (A start cell on an exit letter becomes corridor with the exits.)
  const uint8_t heroTile = gFloorState.tileMap[GridIndex(gHeroState.heroX, gHeroState.heroY)];
  // A room's floor cells hold the room's own number: a hero in room 4 must stand on a 4 or on a
  // corridor cell.
  if (gHeroState.heroRoom < 1 || gHeroState.heroRoom > 12 || (heroTile != gHeroState.heroRoom && heroTile != kTileCorridor))
    FuzzFail("the hero does not stand in the start room");
  for (int r = 0; r < kRoomRecords; ++r) {
    for (int e = kExitTop; e <= kExitBottom; ++e) {
      const RoomExitCell& c = RoomExit(gFloorState.rooms[r], e);
      // An exit at 0,0 is an unused entry. Records outside 1..12 may hold only such entries.
      if (c.x == 0 && c.y == 0) continue;
      if (r < 1 || r > 12 || !InGrid(c.x, c.y) || gFloorState.tileMap[GridIndex(c.x, c.y)] != kTileCorridor)
        FuzzFail("an exit outside a room record 1..12 or not on a corridor");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  FuzzSetUp(argc, argv);
  FuzzRun run;
  // The folder must exist before the first input's file is written into it.
  std::filesystem::create_directory(reinterpret_cast<const char*>(u8"問題"));
  // The tables are filled once and serve all inputs; CheckStartedFloor looks item kinds up in them
  // as well.
  InitItemKindTable();
  InitMonsterKinds();
  InitTrapKindTable();
  gResourceState.canvas = MakeScreen(340, 340, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzRun run;
  // Input beyond kPuzzleFileBytes is dropped, so longer inputs act like their first
  // kPuzzleFileBytes bytes.
  std::vector<uint8_t> file(data, data + (size < kPuzzleFileBytes ? size : kPuzzleFileBytes));
  ScramblePuzzleBytes(file.data(), file.size());
  WriteFuzzFile(PuzzlePath(), file.data(), file.size());

  // On the title's puzzle page, with a game's world in memory.
  gRunState.titleActive = 1;
  // This state, area 3 and the 7 at cell 63,49 are markers: a refusal must leave all three as set
  // here. They are set again for each input because a started puzzle changes them.
  gRunState.programState = kStateLeavePlay;
  gHeroState.area = 3;
  // Cleared so that the 1 CheckStartedFloor expects must come from this start and not from an
  // earlier input.
  gFloorState.dungeonFinished = 0;
  gFloorState.tileMap[GridIndex(63, 49)] = 7;
  // The file must be listed even when its content will be refused. With exactly one listed, row 1
  // of page 1 below can only be this file.
  if (ListPuzzleFiles() != 1) FuzzFail("the puzzle was not listed");
  gPuzzleState.puzzlePage = 1;
  gPuzzleState.puzzleRow = 1;
  StartPuzzle();

  // The title flag tells the outcomes apart: still 1 means refused, anything else is checked as a
  // started puzzle.
  if (gRunState.titleActive == 1) {
    // The bounded length keeps an unterminated line from being read past its buffer. An empty line
    // fails too, since a refusal must show its reason.
    const size_t shown = strnlen(gPuzzleState.puzzleRefusal, sizeof gPuzzleState.puzzleRefusal);
    if (shown == 0 || shown > kPuzzleRefusalShownBytes) FuzzFail("a refusal without a line that fits");
    if (gHeroState.area != 3 || gRunState.programState != kStateLeavePlay || gFloorState.tileMap[GridIndex(63, 49)] != 7)
      FuzzFail("a refused puzzle changed the world");
    // After a refusal the memory holds only the markers' world and no puzzle floor, so the floor
    // check is left out.
    return 0;
  }
  CheckStartedFloor();
  return 0;
}
