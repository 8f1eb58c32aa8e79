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
#include "hero/turn_cycle.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "puzzle/puzzle_scramble.h"
#include "puzzle/puzzle_state.h"
#include "render/darkness_minimap.h"
#include "render/hud.h"
#include "render/render_state.h"
#include "render/terrain.h"
#include "run/run_state.h"
#include "shell/game_globals.h"  // up: a puzzle starts the run afresh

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

void Refuse(const PuzzleCheck& check) { FormatPuzzleRefusal(check, gPuzzleRefusal); }

void ReleasePuzzleList() {
  std::free(gPuzzleNames);
  gPuzzleNames = nullptr;
  gPuzzleCount = 0;
  gPuzzleFilePaths.clear();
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
  gPuzzleRefusal[0] = '\0';
  std::vector<std::string> paths;
  const std::vector<std::string> names = KitListFiles(kPuzzleFolder, kPuzzleExtension, &paths);
  if (names.empty()) return 0;
  gPuzzleNames = static_cast<char*>(std::calloc(names.size(), kPuzzleNameBytes));
  if (gPuzzleNames == nullptr) return 0;
  for (size_t i = 0; i < names.size(); ++i) {
    // The name without its extension ('.' and three ASCII letters).
    const std::string stem = names[i].substr(0, names[i].size() - kExtensionBytes);
    SjisCopy(gPuzzleNames + i * kPuzzleNameBytes, kPuzzleNameBytes, stem.c_str());
  }
  gPuzzleFilePaths = paths;
  gPuzzleCount = static_cast<int32_t>(names.size());
  return gPuzzleCount;
}

bool LoadPuzzleFile(int line, PuzzleLayout* layout) {
  const int64_t entry = (static_cast<int64_t>(gPuzzlePage) - 1) * kPuzzleRowsPerPage + (line - 1);
  std::vector<uint8_t> bytes;
  PuzzleCheck check;
  if (gPuzzleNames == nullptr || entry < 0 || entry >= gPuzzleCount ||
      entry >= static_cast<int64_t>(gPuzzleFilePaths.size()) ||
      !ReadPuzzleBytes(gPuzzleFilePaths[static_cast<size_t>(entry)], &bytes)) {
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
  const int index = ++gFloorItemCount;
  ItemRecord& item = gFloorItems[index];
  gFloorItemGrid[GridIndex(x, y)] = index;
  const int kind = gPuzzleItemKind;
  item.kind = kind;
  item.x = x;
  item.y = y;
  item.room = gTileMap[GridIndex(x, y)];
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
  if (IsItemKindIndex(kind)) gKindKnown[kind] = 1;
}

void BuildPuzzleFloor(const PuzzleLayout& p) {
  gTileset = p.tileset;
  gSpawnFromLayout = 1;
  gTrapPlaceSingle = 1;
  gFloorItemCount = 0;
  gTrapCount = 0;

  // Layer 1: terrain, stairs, items and traps.
  for (int y = 0; y < kPuzzleRows; ++y) {
    for (int x = 0; x < kPuzzleCols; ++x) {
      const int cell = GridIndex(x, y);
      gTileMap[cell] = p.terrain[y][x];
      if (p.stairs[y][x] != 0) gStairsGrid[cell] = 1;
      if (const int j = p.item[y][x]; j >= 0) {
        gPuzzleItemKind = p.itemKind[j];
        PlacePuzzleItem(x, y, p.itemParam[j]);
      }
      if (const int j = p.trap[y][x]; j >= 0) {
        gTrapForcedKind = p.trapKind[j];
        PlaceTrap(x, y);
      }
    }
  }
  gTrapPlaceSingle = 0;
  gStairsRoom = p.stairsRoom;

  // Layer 2: the hero's start cell and the monsters.
  gMonsterCount = 0;
  for (int y = 0; y < kPuzzleRows; ++y) {
    for (int x = 0; x < kPuzzleCols; ++x) {
      if (x == p.heroX && y == p.heroY) {
        const int cell = GridIndex(x, y);
        gHeroCellMark[cell] = 1;
        gTileMap[cell] = p.startRoom;
        gHeroRoom = p.startRoom;
        gHeroX = static_cast<uint8_t>(x);
        gHeroY = static_cast<uint8_t>(y);
      }
      if (const int j = p.monster[y][x]; j >= 0) {
        gLayoutSpawnKind = p.monsterKind[j];
        gLayoutSpawnParam = p.monsterVariant[j];
        SpawnMonster(SPAWN_MODE_ROOM, x, y);
      }
    }
  }
  gSpawnFromLayout = 0;
  gTrapForcedKind = 0;

  // The exits, into the room records, and the rooms that have cells.
  for (int i = 0; i < p.exitCount; ++i) {
    const PuzzleExit& e = p.exits[i];
    RoomExitCell& cell = RoomExit(gRooms[e.room], e.side);
    cell.x = e.x;
    cell.y = e.y;
    gTileMap[GridIndex(e.x, e.y)] = kExitTerrain[e.side];
  }
  std::memset(gRoomCellKind, 0, sizeof gRoomCellKind);
  for (int y = 0; y < kPuzzleRows; ++y) {
    for (int x = 0; x < kPuzzleCols; ++x) {
      const uint8_t t = gTileMap[GridIndex(x, y)];
      if (t >= 1 && t <= 12) gRoomCellKind[t] = 1;
    }
  }
}

void StartPuzzle() {
  // Checked whole before anything changes: a refused file leaves the world
  // and the title page as they were.
  static PuzzleLayout layout;
  if (!LoadPuzzleFile(gPuzzleRow, &layout)) {
    PlaySoundEffect(kRefusedSound);
    return;
  }
  gPuzzleRefusal[0] = '\0';

  // 1. A new run in the puzzle area. (A return to the title from the hub
  // leaves the hub flag set: the puzzle floor is no hub.)
  ResetRunState();
  gArea = kPuzzleArea;
  gDungeonFinished = 1;
  gInHub = 0;
  gFloorItemCount = 0;
  gMonsterCount = 0;

  // 2. Every grid and table of the floor empty (the tile pictures' variants
  // too: a puzzle floor draws each tile's first picture).
  ClearTraps();
  std::memset(gTileMap, 0, sizeof gTileMap);
  std::memset(gTileVariantGrid, 0, sizeof gTileVariantGrid);
  std::memset(gHeroCellMark, 0, sizeof gHeroCellMark);
  std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
  std::memset(gFloorItemGrid, 0, sizeof gFloorItemGrid);
  std::memset(gStairsGrid, 0, sizeof gStairsGrid);
  std::memset(gContainerInUse, 0, sizeof gContainerInUse);
  std::memset(gContainers, 0, sizeof gContainers);
  std::memset(gRooms, 0, sizeof gRooms);
  std::memset(gAutomap, 0, sizeof gAutomap);
  std::memset(gRoomVisited, 0, sizeof gRoomVisited);
  std::memset(gMonsters, 0, sizeof gMonsters);
  std::memset(gFloorItems, 0, sizeof gFloorItems);

  // 3. The floor.
  BuildPuzzleFloor(layout);

  // 4. The exit cells are corridor.
  for (int y = 0; y < kPuzzleRows; ++y) {
    for (int x = 0; x < kPuzzleCols; ++x) {
      uint8_t& t = gTileMap[GridIndex(x, y)];
      if (t >= 21 && t <= 24) t = kTileCorridor;
    }
  }

  // 5. The monsters of the start room are awake (not the parts of the big boss).
  for (int s = 1; s <= gMonsterCount; ++s) {
    MonsterRecord& m = gMonsters[s];
    if (m.room == gHeroRoom && (m.kind < 101 || m.kind > 104)) m.sleep = 0;
  }

  // 6. Tiles and light.
  ComposeTilesetImages();
  if (gTileset == 11 || gTileset == 15 || gTileset == 19 || gTileset == 22 || gTileset == 23) gFloorLit = 1;

  // 7. The hero looks down; what he sees from the start.
  gHeroFacing = 2;
  gAutomap[GridIndex(gHeroX, gHeroY)] |= 1;
  gRoomVisited[gHeroRoom] = 1;
  RevealRoomOnAutomap();
  MarkNearbyItemsSeen();
  if (gStairsRoom == gHeroRoom) gStairsKnown = 1;

  // 8. The dungeon's ordinary track.
  PlayLockedTrackQuietly(0);

  // 9. The title card and the mini-map.
  ShowFloorTitleCard();
  gTitleCardVisible = 1;
  BuildMiniMap();

  // 10. Play.
  gTitleActive = 0;
  gProgramState = kStatePlay;
}
