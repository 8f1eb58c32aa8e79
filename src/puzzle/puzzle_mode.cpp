#include "puzzle/puzzle_mode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "hero/after_move.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "puzzle/puzzle_scramble.h"
#include "puzzle/puzzle_state.h"
#include "render/darkness_minimap.h"
#include "render/hud.h"
#include "stage/render_state.h"
#include "render/terrain.h"
#include "run/run_state.h"
#include "run/run_services.h"

namespace {

constexpr const char* kPuzzleFolder = "問題";
constexpr const char* kPuzzleExtension = ".pzl";
constexpr size_t kExtensionBytes = 4;
constexpr int kPuzzleArea = 99;
constexpr int kRefusedSound = 163;
constexpr int kCursedPlusParameter = 11;
constexpr int kDiscFreeCapacity = 8;
constexpr int kContainerContentsCleared = 10;
// Transient terrain of the exit cells between the exit pass and the start:
// by exit number 1 top, 2 left, 3 right, 4 bottom.
constexpr uint8_t kExitTerrain[5] = {0, 21, 23, 24, 22};

void Refuse(const PuzzleCheck& check) { FormatPuzzleRefusal(check, gPuzzleState.puzzleRefusal); }

void ReleasePuzzleList() {
  std::free(gPuzzleState.puzzleNames);
  gPuzzleState.puzzleNames = nullptr;
  gPuzzleState.puzzleCount = 0;
  gPuzzleState.puzzleFilePaths.clear();
}

// Reads at most kPuzzleFileBytes of the file; false when it cannot be opened or read.
bool ReadPuzzleBytes(const std::string& path, std::vector<uint8_t>* bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  bytes->resize(kPuzzleFileBytes);
  const size_t n = std::fread(bytes->data(), 1, bytes->size(), f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  bytes->resize(n);
  return !failed;
}

}  // namespace

int ListPuzzleFiles() {
  ReleasePuzzleList();
  gPuzzleState.puzzleRefusal[0] = '\0';
  std::vector<std::string> paths;
  const std::vector<std::string> names = KitListFiles(kPuzzleFolder, kPuzzleExtension, &paths);
  if (names.empty()) return 0;
  gPuzzleState.puzzleNames = static_cast<char*>(std::calloc(names.size(), kPuzzleNameBytes));
  if (gPuzzleState.puzzleNames == nullptr) return 0;
  for (size_t i = 0; i < names.size(); ++i) {
    // The name without its extension ('.' and three ASCII letters).
    const std::string stem = names[i].substr(0, names[i].size() - kExtensionBytes);
    SjisCopy(gPuzzleState.puzzleNames + i * kPuzzleNameBytes, kPuzzleNameBytes, stem.c_str());
  }
  gPuzzleState.puzzleFilePaths = paths;
  gPuzzleState.puzzleCount = static_cast<int32_t>(names.size());
  return gPuzzleState.puzzleCount;
}

bool LoadPuzzleFile(int line, PuzzleLayout* layout) {
  const int64_t entry = (static_cast<int64_t>(gPuzzleState.puzzlePage) - 1) * kPuzzleRowsPerPage + (line - 1);
  std::vector<uint8_t> bytes;
  PuzzleCheck check;
  if (gPuzzleState.puzzleNames == nullptr || entry < 0 || entry >= gPuzzleState.puzzleCount ||
      entry >= static_cast<int64_t>(gPuzzleState.puzzleFilePaths.size()) ||
      !ReadPuzzleBytes(gPuzzleState.puzzleFilePaths[static_cast<size_t>(entry)], &bytes)) {
    check.refusal = PuzzleRefusal::kCannotOpen;
    Refuse(check);
    return false;
  }
  if (!ParsePuzzleFile(bytes.data(), bytes.size(), layout, &check)) {
    Refuse(check);
    return false;
  }
  return true;
}

void PlacePuzzleItem(int x, int y, int parameter) {
  const int index = ++gFloorState.floorItemCount;
  ItemRecord& item = gFloorState.floorItems[index];
  gFloorState.floorItemGrid[GridIndex(x, y)] = index;
  const int kind = gPuzzleState.puzzleItemKind;
  item.kind = kind;
  item.x = x;
  item.y = y;
  item.room = gFloorState.tileMap[GridIndex(x, y)];
  if (kind == kGoldKind) item.star = parameter;
  if (IsEquipDiscKind(kind)) {
    item.abilityCount = 1;
    item.abilities[0] = kind;
    item.freeCapacity = kDiscFreeCapacity;
    item.identified = 1;
    item.plus = parameter;
    if (parameter == kCursedPlusParameter) {
      item.plus = 0;
      item.curse = 1;
    }
  }
  if (IsCountedKind(kind)) item.count = parameter;
  if (IsContainerKind(kind)) {
    // Each container its own block (the check made sure there are enough).
    item.containerIndex = TakeFreeContainerBlock();
    if (ItemRecord* contents = ContainerContents(item)) {
      for (int r = 1; r <= kContainerContentsCleared; ++r) contents[r] = ItemRecord{};
    }
    item.containerFree = parameter;
    item.containerFill = 0;
  }
  if (IsItemKindIndex(kind)) gItemState.kindKnown[kind] = 1;
}

void BuildPuzzleFloor(const PuzzleLayout& p) {
  gFloorState.tileset = p.tileset;
  gFloorState.spawnFromLayout = 1;
  gFloorState.floorItemCount = 0;
  gFloorState.trapCount = 0;

  // Layer 1: terrain, stairs, items and traps.
  for (int y = 0; y < kPuzzleRows; ++y) {
    for (int x = 0; x < kPuzzleCols; ++x) {
      const int cell = GridIndex(x, y);
      gFloorState.tileMap[cell] = p.terrain[y][x];
      if (p.stairs[y][x] != 0) gFloorState.stairsGrid[cell] = 1;
      if (const int j = p.item[y][x]; j >= 0) {
        gPuzzleState.puzzleItemKind = p.itemKind[j];
        PlacePuzzleItem(x, y, p.itemParam[j]);
      }
      if (const int j = p.trap[y][x]; j >= 0) {
        gFloorState.trapForcedKind = p.trapKind[j];
        PlaceTrap(x, y, TrapRequest{.trapPlaceSingle = 1});
      }
    }
  }
  gFloorState.stairsRoom = p.stairsRoom;

  // Layer 2: the hero's start cell and the monsters.
  gFloorState.monsterCount = 0;
  for (int y = 0; y < kPuzzleRows; ++y) {
    for (int x = 0; x < kPuzzleCols; ++x) {
      if (x == p.heroX && y == p.heroY) {
        const int cell = GridIndex(x, y);
        gFloorState.heroCellMark[cell] = 1;
        gFloorState.tileMap[cell] = p.startRoom;
        gHeroState.heroRoom = p.startRoom;
        gHeroState.heroX = static_cast<uint8_t>(x);
        gHeroState.heroY = static_cast<uint8_t>(y);
      }
      if (const int j = p.monster[y][x]; j >= 0) {
        gFloorState.layoutSpawnKind = p.monsterKind[j];
        gFloorState.layoutSpawnParam = p.monsterVariant[j];
        SpawnMonster(SPAWN_MODE_ROOM, x, y);
      }
    }
  }
  gFloorState.spawnFromLayout = 0;
  gFloorState.trapForcedKind = 0;

  // The exits, into the room records, and the rooms that have cells.
  for (int i = 0; i < p.exitCount; ++i) {
    const PuzzleExit& e = p.exits[i];
    RoomExitCell& cell = RoomExit(gFloorState.rooms[e.room], e.side);
    cell.x = e.x;
    cell.y = e.y;
    gFloorState.tileMap[GridIndex(e.x, e.y)] = kExitTerrain[e.side];
  }
  std::memset(gFloorState.roomCellKind, 0, sizeof gFloorState.roomCellKind);
  for (int y = 0; y < kPuzzleRows; ++y) {
    for (int x = 0; x < kPuzzleCols; ++x) {
      const uint8_t t = gFloorState.tileMap[GridIndex(x, y)];
      if (t >= 1 && t <= 12) gFloorState.roomCellKind[t] = 1;
    }
  }
}

void StartPuzzle() {
  // Checked whole before anything changes: a refused file leaves the world
  // and the title page as they were.
  static PuzzleLayout layout;
  if (!LoadPuzzleFile(gPuzzleState.puzzleRow, &layout)) {
    PlaySoundEffect(kRefusedSound);
    return;
  }
  gPuzzleState.puzzleRefusal[0] = '\0';

  // 1. A new run in the puzzle area. (A return to the title from the hub
  // leaves the hub flag set: the puzzle floor is no hub.)
  gRunServices.resetRunState();
  gHeroState.area = kPuzzleArea;
  gFloorState.dungeonFinished = 1;
  gFloorState.inHub = 0;
  gFloorState.floorItemCount = 0;
  gFloorState.monsterCount = 0;

  // 2. Every grid and table of the floor empty (the tile pictures' variants
  // too: a puzzle floor draws each tile's first picture).
  ClearTraps();
  std::memset(gFloorState.tileMap, 0, sizeof gFloorState.tileMap);
  std::memset(gFloorState.tileVariantGrid, 0, sizeof gFloorState.tileVariantGrid);
  std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
  std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
  std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
  std::memset(gFloorState.stairsGrid, 0, sizeof gFloorState.stairsGrid);
  std::memset(gItemState.containerInUse, 0, sizeof gItemState.containerInUse);
  std::memset(gItemState.containers, 0, sizeof gItemState.containers);
  std::memset(gFloorState.rooms, 0, sizeof gFloorState.rooms);
  std::memset(gFloorState.automap, 0, sizeof gFloorState.automap);
  std::memset(gFloorState.roomVisited, 0, sizeof gFloorState.roomVisited);
  std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
  RecountMonsterCensus();
  std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);

  // 3. The floor.
  BuildPuzzleFloor(layout);

  // 4. The exit cells are corridor.
  for (int y = 0; y < kPuzzleRows; ++y) {
    for (int x = 0; x < kPuzzleCols; ++x) {
      uint8_t& t = gFloorState.tileMap[GridIndex(x, y)];
      if (t >= 21 && t <= 24) t = kTileCorridor;
    }
  }

  // 5. The monsters of the start room are awake (not the parts of the big boss).
  for (int s = 1; s <= gFloorState.monsterCount; ++s) {
    MonsterRecord& m = gFloorState.monsters[s];
    if (m.room == gHeroState.heroRoom && (m.kind < 101 || m.kind > 104)) m.sleep = 0;
  }

  // 6. Tiles and light.
  ComposeTilesetImages();
  if (gFloorState.tileset == 11 || gFloorState.tileset == 15 || gFloorState.tileset == 19 || gFloorState.tileset == 22 || gFloorState.tileset == 23) gFloorState.floorLit = 1;

  // 7. The hero looks down; what he sees from the start.
  gHeroState.heroFacing = 2;
  gFloorState.automap[GridIndex(gHeroState.heroX, gHeroState.heroY)] |= 1;
  gFloorState.roomVisited[gHeroState.heroRoom] = 1;
  RevealRoomOnAutomap();
  MarkNearbyItemsSeen();
  if (gFloorState.stairsRoom == gHeroState.heroRoom) gFloorState.stairsKnown = 1;

  // 8. The dungeon's ordinary track.
  PlayLockedTrackQuietly(0);

  // 9. The title card and the mini-map.
  ShowFloorTitleCard();
  StartTitleCardFade();
  BuildMiniMap();

  // 10. Play.
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
}
