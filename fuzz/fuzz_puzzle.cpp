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
#include "render/render_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {


const char* PuzzlePath() { return reinterpret_cast<const char*>(u8"問題/p.pzl"); }

void CheckStartedFloor() {
  if (gArea != 99 || gDungeonFinished != 1 || gProgramState != kStatePlay) FuzzFail("the puzzle did not enter play");
  for (int y = 0; y < kGridH; ++y) {
    for (int x = 0; x < kGridW; ++x) {
      const uint8_t t = gTileMap[GridIndex(x, y)];
      const bool inside = x < kPuzzleCols && y < kPuzzleRows;
      if (t > kTileCorridor || (!inside && t != 0)) FuzzFail("a terrain outside the legend or the layers");
    }
  }
  if (gFloorItemCount < 0 || gFloorItemCount > kPuzzleMaxItems) FuzzFail("floor item count out of range");
  std::vector<int> blocks;
  for (int i = 1; i <= gFloorItemCount; ++i) {
    const ItemRecord& item = gFloorItems[i];
    if (item.kind < 1 || item.kind >= kItemKindCount || gItemKinds[item.kind].name[0] == 0)
      FuzzFail("an item kind without a catalogue row");
    if (!InGrid(item.x, item.y) || gFloorItemGrid[GridIndex(item.x, item.y)] != i) FuzzFail("an item off its grid cell");
    if (IsContainerKind(item.kind)) {
      if (!IsContainerBlock(item.containerIndex) || item.containerFree < 0 || item.containerFree > 10)
        FuzzFail("a container without a good block");
      for (int b : blocks)
        if (b == item.containerIndex) FuzzFail("two containers share a block");
      blocks.push_back(item.containerIndex);
    } else if (item.containerIndex != 0) {
      FuzzFail("a block given to an item that is no container");
    }
  }
  if (gTrapCount < 0 || gTrapCount > kPuzzleMaxTraps) FuzzFail("trap count out of range");
  for (int i = 1; i <= gTrapCount; ++i) {
    const TrapRecord& t = gTraps[i];
    if (!IsTrapKind(t.kind) || !InGrid(t.x, t.y) || gTrapGrid[GridIndex(t.x, t.y)] != i) FuzzFail("a bad trap record");
  }
  if (gMonsterCount < 0 || gMonsterCount > kPuzzleMaxMonsters) FuzzFail("monster count out of range");
  for (int s = 1; s <= gMonsterCount; ++s) {
    const MonsterRecord& m = gMonsters[s];
    if (!IsSpawnableKind(m.kind) || !InGrid(m.x, m.y) || gMonsterGrid[GridIndex(m.x, m.y)] != s)
      FuzzFail("a bad monster record");
    if (gTileMap[GridIndex(m.x, m.y)] == kTileWall) FuzzFail("a monster in a wall");
  }
  int marks = 0;
  for (uint8_t mark : gHeroCellMark) marks += mark;
  if (marks != 1 || gHeroCellMark[GridIndex(gHeroX, gHeroY)] != 1) FuzzFail("the hero's cell mark is wrong");
  // (A start cell on an exit letter becomes corridor with the exits.)
  const uint8_t heroTile = gTileMap[GridIndex(gHeroX, gHeroY)];
  if (gHeroRoom < 1 || gHeroRoom > 12 || (heroTile != gHeroRoom && heroTile != kTileCorridor))
    FuzzFail("the hero does not stand in the start room");
  for (int r = 0; r < kRoomRecords; ++r) {
    for (int e = kExitTop; e <= kExitBottom; ++e) {
      const RoomExitCell& c = RoomExit(gRooms[r], e);
      if (c.x == 0 && c.y == 0) continue;
      if (r < 1 || r > 12 || !InGrid(c.x, c.y) || gTileMap[GridIndex(c.x, c.y)] != kTileCorridor)
        FuzzFail("an exit outside a room record 1..12 or not on a corridor");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  FuzzSetUp(argc, argv);
  FuzzRun run;
  std::filesystem::create_directory(reinterpret_cast<const char*>(u8"問題"));
  InitItemKindTable();
  InitMonsterKinds();
  InitTrapKindTable();
  gCanvas = MakeScreen(340, 340, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzRun run;
  std::vector<uint8_t> file(data, data + (size < kPuzzleFileBytes ? size : kPuzzleFileBytes));
  ScramblePuzzleBytes(file.data(), file.size());
  WriteFuzzFile(PuzzlePath(), file.data(), file.size());

  // On the title's puzzle page, with a game's world in memory.
  gTitleActive = 1;
  gProgramState = kStateLeavePlay;
  gArea = 3;
  gDungeonFinished = 0;
  gTileMap[GridIndex(63, 49)] = 7;
  if (ListPuzzleFiles() != 1) FuzzFail("the puzzle was not listed");
  gPuzzlePage = 1;
  gPuzzleRow = 1;
  StartPuzzle();

  if (gTitleActive == 1) {
    const size_t shown = strnlen(gPuzzleRefusal, sizeof gPuzzleRefusal);
    if (shown == 0 || shown > kPuzzleRefusalShownBytes) FuzzFail("a refusal without a line that fits");
    if (gArea != 3 || gProgramState != kStateLeavePlay || gTileMap[GridIndex(63, 49)] != 7)
      FuzzFail("a refused puzzle changed the world");
    return 0;
  }
  CheckStartedFloor();
  return 0;
}
