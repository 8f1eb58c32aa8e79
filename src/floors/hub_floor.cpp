#include "floors/hub_floor.h"

#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "effects/scene_pictures.h"  // up: no scene's picture is left over the hub
#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"  // up: reads and sets the story's progress
#include "hub/hub_storage.h"  // up: lays the storage on the hub floor
#include "hub/story_scenes.h"  // up: plays the story scenes
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/shop_theft.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change
#include "render/hud.h"  // up: shows the floor's title card
#include "render/render_state.h"  // up: sets what the picture shows
#include "run/run_state.h"
#include "shell/save_slot.h"  // up: saves the game in the hub

namespace {

constexpr int kPocketRows = 23;
constexpr int kPocketCols = 30;
using PocketPicture = const char* const[kPocketRows];

// '#' wall, '.' floor of room 1, '^' water; '1' is no letter of the stamper
// and leaves the blank map's wall. The upper room holds the hero's start and
// the hotel's characters, the right-hand room the bar's, the lower left room
// is the storage room.
constexpr PocketPicture kPocketStage0 = {
    "###################^^^########",
    "##########.########^^^111111##",
    "##########...######^^^111111##",
    "######........#####^^^111111##",
    "#######.......#####^^^111111##",
    "#######.......#####^^^111111##",
    "###################^^^111111##",
    "###################^^^111111##",
    "###################^^^111111##",
    "###################^^^111111##",
    "##############################",
    "##############################",
    "##############################",
    "####################.......###",
    "####################....######",
    "####################........##",
    "##########....######.#..#..###",
    "#########^#...######.#..#..###",
    "#######.#.....######.#..#..###",
    "#######.......######.......###",
    "####################.......###",
    "##############################",
    "##############################",
};

// Stage 1: the water column and the '1' block are gone; the storage room
// gains its bottom row.
constexpr PocketPicture kPocketStage1 = {
    "##############################",
    "##########.###################",
    "##########...#################",
    "######........################",
    "#######.......################",
    "#######.......################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "####################.......###",
    "####################....######",
    "####################........##",
    "##########....######.#..#..###",
    "#########^#...######.#..#..###",
    "#######.#.....######.#..#..###",
    "#######.......######.......###",
    "#######.......######.......###",
    "##############################",
    "##############################",
};

// Stage 2: one more row below.
constexpr PocketPicture kPocketStage2 = {
    "##############################",
    "##########.###################",
    "##########...#################",
    "######........################",
    "#######.......################",
    "#######.......################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "####################.......###",
    "####################....######",
    "####################........##",
    "##########....######.#..#..###",
    "#########^#...######.#..#..###",
    "#######.#.....######.#..#..###",
    "#######.......######.......###",
    "#######.......######.......###",
    "#######.......################",
    "##############################",
};

// Stage 3: one column more on the left.
constexpr PocketPicture kPocketStage3 = {
    "##############################",
    "##########.###################",
    "##########...#################",
    "######........################",
    "#######.......################",
    "#######.......################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "####################.......###",
    "####################....######",
    "####################........##",
    "######.###....######.#..#..###",
    "######.##^#...######.#..#..###",
    "######..#.....######.#..#..###",
    "######........######.......###",
    "######........######.......###",
    "######........################",
    "##############################",
};

// Stage 4: the storage room at its largest.
constexpr PocketPicture kPocketStage4 = {
    "##############################",
    "##########.###################",
    "##########...#################",
    "######........################",
    "#######.......################",
    "#######.......################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "##############################",
    "####################.......###",
    "####################....######",
    "####################........##",
    "#####..###....######.#..#..###",
    "#####..##^#...######.#..#..###",
    "#####...#.....######.#..#..###",
    "#####.........######.......###",
    "#####.........######.......###",
    "#####.........################",
    "##############################",
};

void WritePocketPicture(const PocketPicture& rows) {
  gTemplateWidth = kPocketCols;
  gTemplateHeight = kPocketRows;
  gTemplateTopExits = gTemplateBottomExits = gTemplateLeftExits = gTemplateRightExits = 1;
  for (int r = 0; r < kPocketRows; ++r) std::memcpy(gLayoutRows[r], rows[r], kPocketCols + 1);
}

// One fixed character of the hub: placed when its condition holds.
struct HubCharacter {
  int kind;
  int x;
  int y;
  int hp;
  int moveMode;
  int facing;
  int invisible;
  bool (*present)();
};

bool AfterFirstClear() { return gClearFlags >= 1; }
bool StoryStarted() { return gStoryStage >= 1; }
bool ParcelRefused() { return gParcelRefused >= 1; }

constexpr HubCharacter kHubCharacters[] = {
    {55, 13, 9, 20, 1, 3, 0, AfterFirstClear},
    {142, 16, 7, 20, 0, 2, 0, StoryStarted},
    {180, 18, 8, 20, 0, 2, 2, ParcelRefused},
    {70, 25, 22, 20, 0, 2, 0, StoryStarted},
    {82, 29, 18, 20, 0, 2, 0, StoryStarted},
    {173, 25, 18, 20, 0, 2, 0, StoryStarted},
    {176, 27, 20, 20, 6, 2, 2, StoryStarted},
    {177, 28, 24, 20, 0, 2, 0, StoryStarted},
    {178, 29, 24, 20, 0, 2, 0, StoryStarted},
    {200, 30, 25, 10, 0, 2, 0, StoryStarted},
    {201, 31, 25, 10, 0, 2, 0, StoryStarted},
    {202, 26, 24, 10, 1, 2, 0, StoryStarted},
};

// The marker traps (kind 96) on their fixed hub cells.
void PlaceHubMarker(int spot) {
  gHubTrapSpot = static_cast<uint8_t>(spot);
  PlaceTrap(0, 0);
}

// The hub's own track by the scene mode; modes other than 0..2 keep the
// music.
void PlayHubTrack() {
  switch (gSceneMode) {
    case 0: PlayLockedTrackQuietly(988); break;
    case 1: PlayLockedTrackQuietly(989); break;
    case 2: PlayLockedTrackQuietly(976); break;
    default: break;
  }
}

// The queued scenes, in their fixed order; each byte but the awakening's is
// cleared before its scene plays (the awakening moves it on to 2 itself).
void PlayQueuedHubScenes() {
  if (gPendingHubScene == 1) {
    PlayAwakeningScene();
  } else if (gPendingHubScene == 3) {
    gPendingHubScene = 0;
    PlayReturnToHubScene();
  } else if (gPendingHubScene == 5) {
    gPendingHubScene = 0;
    PlayHotelAgainScene();
  }
  if (gPendingFallBackScene == 1) {
    gPendingFallBackScene = 0;
    PlayFallBackToHubScene();
  }
  if (gPendingHubScene == 6) {
    gPendingHubScene = 0;
    PlayChaseScene();
  } else if (gPendingHubScene == 7) {
    gPendingHubScene = 0;
    PlayParcelDeliveryScene();
  } else if (gPendingHubScene == 8) {
    gPendingHubScene = 0;
    PlayHiredKillerScene();
  }
}

}  // namespace

void WritePocketRoomStage0() { WritePocketPicture(kPocketStage0); }
void WritePocketRoomStage1() { WritePocketPicture(kPocketStage1); }
void WritePocketRoomStage2() { WritePocketPicture(kPocketStage2); }
void WritePocketRoomStage3() { WritePocketPicture(kPocketStage3); }
void WritePocketRoomStage4() { WritePocketPicture(kPocketStage4); }

void RebuildHubTerrain() {
  WriteBlankMap();
  gLayoutCell = 1;
  gStampX = 5;
  gStampY = 5;
  switch (gStorageLevel) {
    case 0: WritePocketRoomStage0(); break;
    case 1: WritePocketRoomStage1(); break;
    case 2: WritePocketRoomStage2(); break;
    case 3: WritePocketRoomStage3(); break;
    default: WritePocketRoomStage4(); break;
  }
  StampRoomTemplate();
}

void PlaceHubCompanionNpcs() {
  gMonsterCount = 0;
  for (const HubCharacter& c : kHubCharacters) {
    if (!c.present()) continue;
    const int slot = gMonsterCount + 1;
    LoadMonsterImages(c.kind);
    gMonsterGrid[GridIndex(c.x, c.y)] = slot;
    // Every field starts from zero: the table may still hold the monsters of
    // a scene or of the floor before.
    MonsterRecord& m = gMonsters[slot];
    m = MonsterRecord{};
    m.kind = static_cast<int16_t>(c.kind);
    m.x = static_cast<int8_t>(c.x);
    m.y = static_cast<int8_t>(c.y);
    m.hp = c.hp;
    m.moveMode = static_cast<uint8_t>(c.moveMode);
    m.facing = static_cast<uint8_t>(c.facing);
    m.room = 1;
    m.flags = gMonsterKinds[c.kind].flags;
    m.walkPhase = static_cast<uint8_t>(GetRand(5));
    m.invisible = static_cast<uint8_t>(c.invisible);
    if (c.kind == 55) {
      m.rooted = 1;
      gHubKind55Slot = slot;
    }
    if (c.kind == 142) gHubKind142Slot = slot;
    gMonsterCount = slot;
  }
}

void CollectHubStorageItems() {
  std::memset(gStorageGrid, 0, sizeof gStorageGrid);
  std::memset(gStorageItems, 0, sizeof gStorageItems);
  int count = 0;
  for (int y = kStorageTop; y <= kStorageBottom; ++y) {
    for (int x = kStorageLeft; x <= kStorageRight; ++x) {
      const int i = GridIndex(x, y);
      const int r = gFloorItemGrid[i];
      if (r < 1 || r >= kMaxFloorItems || gFloorItems[r].kind == 0) continue;
      // The room has at most 46 floor cells; the table keeps 49.
      if (count >= kStorageRecords - 1) break;
      ++count;
      gStorageGrid[i] = count;
      gStorageItems[count] = gFloorItems[r];
      gStorageItems[count].x = x;
      gStorageItems[count].y = y;
    }
  }
  gStoredItemCount = count;
}

void SetUpHubFloor() {
  // 1. The hero is back in the hub, under no picture of the scene that led
  // here (the hub's own scenes follow with theirs).
  PutAwayScenePictures();
  gInHub = 1;
  gFloor = 0;
  gHeroFacing = 2;
  gHubMapShift = gSceneMode == 2 ? 590 : 0;
  gFootprintX = gFootprintY = 0;
  gPendingWarp = 0;
  gShrinkHpTaken = 0;  // the shrinking's maximum HP is not given back here
  gFreeFloorItemSlot = 0;
  gHasCarriedMonster = 0;
  gCarriedMonsterTurns = 0;
  gFollowersPlaced = 0;
  gDiscardedValue = 0;
  // 2-4. The map of the storage stage.
  gTitleCardVisible = 1;
  gTileset = 1;
  RebuildHubTerrain();
  // 5-6. No stairs and no monsters but the characters.
  gArea = 0;
  gKeepBagOnReset = 0;
  std::memset(gFloorItemGrid, 0, sizeof gFloorItemGrid);
  std::memset(gFloorItems, 0, sizeof gFloorItems);
  std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
  std::memset(gMonsters, 0, sizeof gMonsters);
  std::memset(gStairsGrid, 0, sizeof gStairsGrid);
  // 7. The fixed characters.
  PlaceHubCompanionNpcs();
  // 8. Off the turtle's cell; the hero's cell mark follows him.
  if (gHeroX == 13 && gHeroY == 9) gHeroY = 8;
  std::memset(gHeroCellMark, 0, sizeof gHeroCellMark);
  if (gHeroX < kGridW && gHeroY < kGridH) gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 1;
  // 9. The markers; the trap tables start empty so that no trap of the floor
  // before is left on the grid.
  ClearTraps();
  gTrapPlaceSingle = 1;
  PlaceHubMarker(1);
  PlaceHubMarker(4);
  if (gClearFlags != 0) PlaceHubMarker(2);
  if (gClearStage >= 1) PlaceHubMarker(3);
  gTrapPlaceSingle = 0;
  gHubTrapSpot = 0;
  // 10. The storage room's items.
  PlaceStorageItemsOnHubFloor();
  // 11. Map and title card.
  BuildMiniMap();
  gHeroStayed = 0;
  ShowFloorTitleCard();
  gTitleCardVisible = 1;
  gTitleCardFrame = 0;  // counted from the start, as every floor's card
  // 12-15.
  PlayHubTrack();
  PlayQueuedHubScenes();
  RunShopkeeperFarewell();
  SaveGameSlot();
}
