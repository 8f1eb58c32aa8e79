#include "floors/hub_floor.h"

#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "stage/picture_seams.h"
#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "run/hub_seams.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/shop_theft.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "run/run_services.h"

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
  gFloorState.templateWidth = kPocketCols;
  gFloorState.templateHeight = kPocketRows;
  gFloorState.templateTopExits = gFloorState.templateBottomExits = gFloorState.templateLeftExits = gFloorState.templateRightExits = 1;
  for (int r = 0; r < kPocketRows; ++r) std::memcpy(gFloorState.layoutRows[r], rows[r], kPocketCols + 1);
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

bool AfterFirstClear() { return gHubState.clearFlags >= 1; }
bool StoryStarted() { return gHubState.storyStage >= 1; }
bool ParcelRefused() { return gHubState.parcelRefused >= 1; }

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
  PlaceTrap(0, 0, TrapRequest{.trapPlaceSingle = 1, .hubTrapSpot = static_cast<uint8_t>(spot)});
}

// The hub's own track by the scene mode; modes other than 0..2 keep the
// music.
void PlayHubTrack() {
  switch (gHubState.sceneMode) {
    case 0: PlayLockedTrackQuietly(988); break;
    case 1: PlayLockedTrackQuietly(989); break;
    case 2: PlayLockedTrackQuietly(976); break;
    default: break;
  }
}

// The queued scenes, in their fixed order; each byte but the awakening's is
// cleared before its scene plays (the awakening moves it on to 2 itself).
// While a scene plays, gHubState.queuedScenePlaying names it for the slot.
void PlayQueuedScene(uint8_t scene, void (*play)()) {
  gHubState.pendingHubScene = 0;
  gHubState.queuedScenePlaying = scene;
  play();
  gHubState.queuedScenePlaying = 0;
}

void PlayQueuedHubScenes() {
  if (gHubState.pendingHubScene == 1) {
    gHubSeams.playAwakeningScene();
  } else if (gHubState.pendingHubScene == 3) {
    PlayQueuedScene(3, gHubSeams.playReturnToHubScene);
  } else if (gHubState.pendingHubScene == 5) {
    PlayQueuedScene(5, gHubSeams.playHotelAgainScene);
  }
  if (gHubState.pendingFallBackScene == 1) {
    gHubState.pendingFallBackScene = 0;
    gHubSeams.playFallBackToHubScene();
  }
  if (gHubState.pendingHubScene == 6) {
    PlayQueuedScene(6, gHubSeams.playChaseScene);
  } else if (gHubState.pendingHubScene == 7) {
    PlayQueuedScene(7, gHubSeams.playParcelDeliveryScene);
  } else if (gHubState.pendingHubScene == 8) {
    PlayQueuedScene(8, gHubSeams.playHiredKillerScene);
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
  gFloorState.layoutCell = 1;
  gFloorState.stampX = 5;
  gFloorState.stampY = 5;
  switch (gHubState.storageLevel) {
    case 0: WritePocketRoomStage0(); break;
    case 1: WritePocketRoomStage1(); break;
    case 2: WritePocketRoomStage2(); break;
    case 3: WritePocketRoomStage3(); break;
    default: WritePocketRoomStage4(); break;
  }
  StampRoomTemplate();
}

void PlaceHubCompanionNpcs() {
  gFloorState.monsterCount = 0;
  for (const HubCharacter& c : kHubCharacters) {
    if (!c.present()) continue;
    const int slot = gFloorState.monsterCount + 1;
    LoadMonsterImages(c.kind);
    gFloorState.monsterGrid[GridIndex(c.x, c.y)] = slot;
    // Every field starts from zero: the table may still hold the monsters of
    // a scene or of the floor before.
    MonsterRecord& m = gFloorState.monsters[slot];
    m = MonsterRecord{};
    SetMonsterKind(m, c.kind);
    m.x = static_cast<int8_t>(c.x);
    m.y = static_cast<int8_t>(c.y);
    m.hp = c.hp;
    m.moveMode = static_cast<uint8_t>(c.moveMode);
    m.facing = static_cast<uint8_t>(c.facing);
    m.room = 1;
    m.flags = gCatalogueState.monsterKinds[c.kind].flags;
    m.walkPhase = static_cast<uint8_t>(GetRand(5));
    m.invisible = static_cast<uint8_t>(c.invisible);
    if (c.kind == 55) {
      m.rooted = 1;
      gFloorState.hubKind55Slot = slot;
    }
    if (c.kind == 142) gFloorState.hubKind142Slot = slot;
    gFloorState.monsterCount = slot;
  }
}

void CollectHubStorageItems() {
  std::memset(gItemState.storageGrid, 0, sizeof gItemState.storageGrid);
  std::memset(gItemState.storageItems, 0, sizeof gItemState.storageItems);
  int count = 0;
  for (int y = kStorageTop; y <= kStorageBottom; ++y) {
    for (int x = kStorageLeft; x <= kStorageRight; ++x) {
      const int i = GridIndex(x, y);
      const int r = gFloorState.floorItemGrid[i];
      if (r < 1 || r >= kMaxFloorItems || gFloorState.floorItems[r].kind == 0) continue;
      // The room has at most 46 floor cells; the table keeps 49.
      if (count >= kStorageRecords - 1) break;
      ++count;
      gItemState.storageGrid[i] = count;
      gItemState.storageItems[count] = gFloorState.floorItems[r];
      gItemState.storageItems[count].x = x;
      gItemState.storageItems[count].y = y;
    }
  }
  gItemState.storedItemCount = count;
}

void SetUpHubFloor() {
  // 1. The hero is back in the hub, under no picture of the scene that led
  // here (the hub's own scenes follow with theirs).
  gPictureSeams.putAwayScenePictures();
  gFloorState.inHub = 1;
  gHeroState.floor = 0;
  gHeroState.heroFacing = 2;
  gRenderState.hubMapShift = gHubState.sceneMode == 2 ? 590 : 0;
  gHeroState.footprintX = gHeroState.footprintY = 0;
  gHeroState.pendingWarp = 0;
  gHeroState.shrinkHpTaken = 0;  // the shrinking's maximum HP is not given back here
  gItemState.freeFloorItemSlot = 0;
  gHeroState.hasCarriedMonster = 0;
  gHeroState.carriedMonsterTurns = 0;
  gFloorState.followersPlaced = 0;
  gItemState.discardedValue = 0;
  // 2-4. The map of the storage stage.
  gRenderState.titleCardVisible = 1;
  gFloorState.tileset = 1;
  RebuildHubTerrain();
  // 5-6. No stairs and no monsters but the characters.
  gHeroState.area = 0;
  gRunState.keepBagOnReset = 0;
  std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
  std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
  std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
  std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
  RecountMonsterCensus();
  std::memset(gFloorState.stairsGrid, 0, sizeof gFloorState.stairsGrid);
  // 7. The fixed characters.
  PlaceHubCompanionNpcs();
  // 8. Off the turtle's cell; the hero's cell mark follows him.
  if (gHeroState.heroX == 13 && gHeroState.heroY == 9) gHeroState.heroY = 8;
  std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
  if (gHeroState.heroX < kGridW && gHeroState.heroY < kGridH) gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
  // 9. The markers; the trap tables start empty so that no trap of the floor
  // before is left on the grid.
  ClearTraps();
  PlaceHubMarker(1);
  PlaceHubMarker(4);
  if (gHubState.clearFlags != 0) PlaceHubMarker(2);
  if (gHubState.clearStage >= 1) PlaceHubMarker(3);
  // 10. The storage room's items.
  gHubSeams.placeStorageItemsOnHubFloor();
  // 11. Map and title card.
  gPictureSeams.buildMiniMap();
  gHeroState.heroStayed = 0;
  gPictureSeams.showFloorTitleCard();
  gPictureSeams.startTitleCardFade();
  // 12-15.
  PlayHubTrack();
  PlayQueuedHubScenes();
  RunShopkeeperFarewell();
  gRunServices.saveGameSlot();
}
