#include "floors/floor_entry.h"

#include <cstdio>
#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"  // up: starts the effect pictures it shows
#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/monster_images.h"
#include "floors/monster_kind_tables.h"
#include "floors/monster_population.h"
#include "floors/monster_spawn.h"
#include "floors/special_floors.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "hero/turn_cycle.h"
#include "hub/hub_state.h"  // up: reads and sets the story's progress
#include "hub/story_scenes.h"  // up: plays the story scenes
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "menus/menus_state.h"  // up: reads and closes the open windows
#include "monsters/monsters_state.h"
#include "monsters/scene_monsters.h"
#include "monsters/shop_theft.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change
#include "render/render_state.h"  // up: sets what the picture shows
#include "render/terrain.h"  // up: composes the floor's tile pictures
#include "shell/save_slot.h"  // up: saves the game on the new floor

FollowerRecord gFollowers[kMaxFollowers + 1] = {};
int32_t gFollowerCount = 0;
uint8_t gWarpWithFade = 0;
uint8_t gWarpQuiet = 0;
uint8_t gWarpToFootprint = 0;
uint8_t gWarpedThisTurn = 0;

namespace {

// The highest slot a creature of the arrival may take: slot 299 is the
// encyclopedia's scratch record.
constexpr int kHighestArrivalSlot = kHighestSceneSlot;

// Names of the setting used by the notices. Each line they end up in stays
// within the 39 bytes of a message line (checked below on the CP932 bytes).
constexpr char kGuardianFloor12[] = "石像の番兵";
constexpr char kGuardianDungeon2[] = "影の王ネロ";
constexpr char kGuardianDeep[] = "深淵の主";
constexpr char kGuardianDungeon5Top[] = "看守長バルド";
constexpr char kGuardianDungeon5Mid[] = "鉄の番犬";
constexpr char kEpithetMansion[] = "館の主";
constexpr char kGuardianEvent1[] = "召喚師ルーン";
constexpr char kGuardianEvent2[] = "双子の騎士";
constexpr char kGuardianEvent3[] = "氷の女王";
constexpr char kEpithetEvent5[] = "名もなき者";
constexpr char kGuardianEvent6[] = "黒き竜";
constexpr char kGuardianEvent9[] = "時計塔の番人";
constexpr char kGuardedLineHead[] = "注意せよ！ この階は";
constexpr char kGuardedLineTail[] = "によって守られている！";
constexpr char kDesertLine[] = "広大な砂漠だ！";
constexpr char kMirageLine[] = "幻覚の迷宮だ！";

constexpr char kHousePowerA[] = "ｼｬﾄﾞｳ";
constexpr char kHousePowerB[] = "ｸﾘﾑｿﾞﾝ";
constexpr char kHouseTown[] = "港町";
constexpr char kHousePlace[] = "忘れられた神殿";
constexpr char kHouseCharacter[] = "ﾐｽﾀｰ･ｸﾞﾚｲ";
constexpr char kHouseGang[] = "黒狼団";

// A guardian line: "「" name "」" tail, one zero.
constexpr bool GuardianFits(size_t nameSize) { return 2 + (nameSize - 1) + 2 + (sizeof kGuardedLineTail - 1) <= 39; }
static_assert(GuardianFits(sizeof kGuardianFloor12) && GuardianFits(sizeof kGuardianDungeon2) &&
              GuardianFits(sizeof kGuardianDeep) && GuardianFits(sizeof kGuardianDungeon5Top) &&
              GuardianFits(sizeof kGuardianDungeon5Mid) && GuardianFits(sizeof kEpithetMansion) &&
              GuardianFits(sizeof kGuardianEvent1) && GuardianFits(sizeof kGuardianEvent2) &&
              GuardianFits(sizeof kGuardianEvent3) && GuardianFits(sizeof kEpithetEvent5) &&
              GuardianFits(sizeof kGuardianEvent6) && GuardianFits(sizeof kGuardianEvent9));
static_assert(sizeof kGuardedLineHead <= 40 && sizeof kDesertLine <= 40 && sizeof kMirageLine <= 40);
static_assert(sizeof kHousePowerA + sizeof("･ﾊｳｽ だ！") - 1 <= 40);
static_assert(sizeof kHousePowerB + sizeof("･ﾙｰﾑ だ！") - 1 <= 40);
static_assert(sizeof kHouseTown + sizeof("ハウスだ！") - 1 <= 40);
static_assert(sizeof kHousePlace + sizeof("だッ！") - 1 <= 40);
static_assert(sizeof kHouseCharacter + sizeof("ハウスだ！") - 1 <= 40);
static_assert(sizeof kHouseGang + sizeof("だ！") - 1 <= 40);

int Tile(int x, int y) { return gTileMap[GridIndex(x, y)]; }
bool IsHeroCell(int x, int y) { return x == gHeroX && y == gHeroY; }

// The first cell of x 0..55, y 0..36 in reading order that passes `test`.
template <typename Test>
bool ScanForCell(Test test, int* x, int* y) {
  for (int cy = 0; cy <= 36; ++cy) {
    for (int cx = 0; cx <= 55; ++cx) {
      if (test(cx, cy)) {
        *x = cx;
        *y = cy;
        return true;
      }
    }
  }
  return false;
}

// Requests a track as the special track of the floor and starts it.
void PlayLockedTrack(int track) {
  gRequestedTrack = track;
  gSpecialTrackLock = track;
  PlayRequestedTrack();
}

// ---- Terrain -------------------------------------------------------------

void ClearBuildAttempt() {
  ClearFloorState();
  gShopThemeRoll = static_cast<uint8_t>(GetRand(19));
}

void BuildTerrain() {
  if (gRoomGridFloor == 0) {
    ClearBuildAttempt();
    BuildSpecialOrFixedFloor();
    return;
  }
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    ClearBuildAttempt();
    BuildRandomFloor();
    if (AcceptRandomFloorLayout() == 1) break;
  }
  DigCorridorsBetweenRooms();
}

void DrawTileVariants() {
  std::memset(gTileVariantGrid, 0, sizeof gTileVariantGrid);
  for (int y = 1; y <= 38; ++y)
    for (int x = 1; x <= 56; ++x) gTileVariantGrid[GridIndex(x, y)] = static_cast<uint8_t>(GetRand(9));
}

int TilesetOfDungeon2(int floor) {
  if (floor <= 4) return 3;
  if (floor <= 8) return 6;
  if (floor <= 11) return 2;
  if (floor <= 14) return 5;
  if (floor <= 19) return 4;
  if (floor <= 22) return 24;
  if (floor <= 25) return 20;
  return 12;
}

// Chooses gTileset and lays the water of the floor.
void ChooseTilesetAndWater() {
  int w = GetRand(39);
  if (w == 6) w = 1;
  if (gFloor == 1 || gFloor == 2) w = 0;
  switch (gArea) {
    case 1:
      if (gFloor <= 2) gTileset = 15;
      else if (gFloor <= 5) gTileset = 19;
      else if (gFloor <= 8) gTileset = 11;
      else if (gFloor <= 11) gTileset = 4;
      else {
        gTileset = 7;
        w = 0;
      }
      break;
    case 2:
      gTileset = TilesetOfDungeon2(gFloor);
      break;
    case 3:
    case 4:
    case 7: {
      static constexpr int kBySet[16] = {2, 3, 6, 5, 4, 8, 18, 13, 14, 12, 21, 20, 11, 13, 24, 9};
      const int r = GetRand(15);
      gTileset = kBySet[r];
      if (r == 5) w = 0;
      if (gArea != 4 && gFloor >= 90) gTileset = 22;
      if (gArea != 4 && gFloor == 99) gTileset = 2;
      break;
    }
    case 5:
      gTileset = 26;
      break;
    case 6:
      gTileset = 23;
      break;
    default:
      break;
  }
  static constexpr int kByEvent[10] = {-1, 8, 25, 14, -1, 1, 3, 16, 1, 7};
  if (gFloorEventState >= 1 && gFloorEventState <= 9 && kByEvent[gFloorEventState] >= 0)
    gTileset = kByEvent[gFloorEventState];
  if (gFloorEventState != 0 && gFloorEventState != 4) w = 0;

  if (gRoomGridFloor == 0) return;  // special and fixed floors bring their own water
  if ((gArea == 1 && (gFloor == 1 || gFloor == 2)) || (gArea == 2 && (gFloor == 28 || gFloor == 29))) {
    ApplyRiverOverlay(99);
  } else if (w == 1) {
    if (gShopCell != 0) ApplyLakeOverlay();
  } else if (w >= 2 && w <= 5) {
    ApplyRiverOverlay(w);
  }
}

// ---- Cells ----------------------------------------------------------------

// The stairs' own box that is never used for them.
bool InStairsExclusion(int x, int y) { return x >= 30 && x <= 35 && y >= 23 && y <= 30; }

bool IsStairsCell(int x, int y) {
  if (InStairsExclusion(x, y)) return false;
  const int i = GridIndex(x, y);
  const bool bare = gTrapGrid[i] == 0 && gFloorItemGrid[i] == 0 && gStairsGrid[i] == 0;
  const int t = gTileMap[i];
  if (IsRoomTile(t)) return gRoomMarks[i] == 0 && bare;
  return gFloorEventState == 8 && t == kTileCorridor && bare;
}

bool IsHeroStartCell(int x, int y) {
  const int i = GridIndex(x, y);
  if (gMonsterGrid[i] != 0 || gStairsGrid[i] != 0) return false;
  const int t = gTileMap[i];
  if (IsRoomTile(t)) return gRoomCellKind[t] == 1 && gRoomMarks[i] == 0 && gTrapGrid[i] == 0;
  return gFloorEventState == 8 && t == kTileCorridor;
}

// Any walkable room or corridor cell without a monster or the stairs.
bool IsOpenCell(int x, int y) {
  const int i = GridIndex(x, y);
  const int t = gTileMap[i];
  return (IsRoomTile(t) || t == kTileCorridor) && gMonsterGrid[i] == 0 && gStairsGrid[i] == 0;
}

// A cell a creature of the arrival may take: neither wall nor water, no
// monster, not the hero's.
bool IsArrivalCell(int x, int y) {
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return false;
  const int i = GridIndex(x, y);
  const int t = gTileMap[i];
  return t != kTileWall && t != kTileWater && gMonsterGrid[i] == 0 && !IsHeroCell(x, y);
}

// The cell for the next follower: the first free neighbour of the hero,
// then 100 random cells, then the first free room cell of the floor.
bool FindFollowerCell(int* x, int* y) {
  static constexpr int kDx[8] = {0, -1, 1, 0, -1, 1, -1, 1};
  static constexpr int kDy[8] = {-1, 0, 0, 1, -1, -1, 1, 1};
  for (int d = 0; d < 8; ++d) {
    const int cx = gHeroX + kDx[d], cy = gHeroY + kDy[d];
    if (IsArrivalCell(cx, cy)) {
      *x = cx;
      *y = cy;
      return true;
    }
  }
  for (int i = 0; i < 100; ++i) {
    const int cx = GetRand(56), cy = GetRand(37);
    if (IsArrivalCell(cx, cy)) {
      *x = cx;
      *y = cy;
      return true;
    }
  }
  return ScanForCell([](int cx, int cy) { return IsRoomTile(Tile(cx, cy)) && IsArrivalCell(cx, cy); }, x, y);
}

// Puts a creature of the arrival into the next monster slot.
void AddArrivalMonster(int kind, int x, int y, int hp, int level, int exp, uint32_t flags) {
  const int slot = AppendSceneMonster(kind, x, y, 2, hp, flags, GetRand(11));
  if (slot == 0) return;
  gMonsters[slot].level = level;
  gMonsters[slot].exp = exp;
  ++gFollowersPlaced;
}

void PlaceFollowerList() {
  for (int e = 1; e <= gFollowerCount && e <= kMaxFollowers; ++e) {
    if (gMonsterCount + 1 > kHighestArrivalSlot) break;
    int x = 0, y = 0;
    if (!FindFollowerCell(&x, &y)) break;
    const FollowerRecord& f = gFollowers[e];
    int kind = f.kind;
    if (kind == 107) {
      kind = 106;
      if (gCurrentTrack == 992) SwitchToTrack991();
    }
    AddArrivalMonster(kind, x, y, f.hp, f.level, f.exp, static_cast<uint32_t>(f.flags));
  }
  gFollowerCount = 0;
}

// Dungeon 7's first floor: the roster companions chosen to come along.
void PlaceRosterCompanions() {
  for (int r = 0; r < kCompanionRecords; ++r) {
    CompanionRecord& c = gCompanions[r];
    if (c.state != 2) continue;
    if (gMonsterCount + 1 > kHighestArrivalSlot) continue;
    int x = 0, y = 0;
    if (!FindFollowerCell(&x, &y)) continue;
    const uint32_t flags = MonsterKindAt(c.kind).flags | MONSTER_FLAG_COMPANION | MONSTER_FLAG_RECRUITED;
    AddArrivalMonster(c.kind, x, y, c.level, c.level, c.exp, flags);
  }
  int kept = 0;
  for (int r = 0; r < kCompanionRecords; ++r) {
    if (gCompanions[r].state == 1) gCompanions[kept++] = gCompanions[r];
  }
  for (int r = kept; r < kCompanionRecords; ++r) std::memset(&gCompanions[r], 0, sizeof gCompanions[r]);
  gRosterCount = static_cast<uint8_t>(kept);
  gFollowerCount = 0;
}

// Dungeon 2: a talking guest may come.
void MaybeSpawnGuest() {
  if (gArea != 2) return;
  bool comes = false;
  if (gFloor == 1 && gCompanionHired == 1) {
    comes = true;
    gCompanionHired = 2;
  } else if (gFloor < 26 && gFloorEventState < 1) {
    comes = GetRand(5) == 0;
  }
  if (!comes) return;
  static constexpr uint8_t kGuestByRoll[12] = {8, 2, 3, 4, 5, 6, 7, 12, 1, 9, 10, 11};
  const int roll = gCompanionJoined == 1 ? GetRand(7) : GetRand(11);
  gSpawnReqFollower = kGuestByRoll[roll];
  if (gSpawnReqFollower == 8) gComicHintIndex = GetRand(6);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  gSpawnReqFollower = 0;
}

// ---- The per-floor resets ---------------------------------------------------

void ResetPerFloorStates() {
  // Map knowledge.
  gStairsKnown = 0;
  gFeature2Known = 0;
  gAllItemsShown = 0;
  gMonstersRevealed = 0;
  gFloorMapRevealed = 0;
  gFloorLit = 0;
  gMiniMapBlocked1 = 0;
  gMiniMapBlocked2 = 0;
  gTrapsSniffed = 0;
  gForgetChoice = 0;
  // Shop.
  gShopBillChanged = 0;
  gShopBill = 0;
  // Floor counters and the values kept for one floor.
  gFloorTurns = 0;
  gSpawnCounter = 0;
  gFloorResetValue = 0;
  gFloorEntryFlag = 0;
  // Holds and movement.
  gHeldBy = 0;
  gHeroFixedHoldTurns = 0;
  gHeroFixedInPlace = 0;
  gHeroWallWalk = 0;
  gFleshStuck1 = gFleshStuck2 = gFleshStuck3 = 0;
  gInTower = 0;
  gTowerX = gTowerY = 0;
  gHeroBouncy = 0;
  gFootprintX = gFootprintY = 0;
  gPendingWarp = 0;
  gPendingEmergeTurns = gPendingEmergeX = gPendingEmergeY = gPendingEmergeKind = 0;
  gMirrorCaptor = 0;
  if (gHeroShrunk == 1) gHeroMaxHp += gShrinkHpTaken;
  gShrinkHpTaken = 0;
  gShrinkerSlot = 0;
  gHeroLeftRoom = gHeroLeftRoomX = gHeroLeftRoomY = 0;
  // Hero conditions.
  gHeroAttackUp = gHeroAttackDown = gHeroDefenceUp = 0;
  gHeroAccuracyUp = 0;
  gHeroDodge = 0;
  gHeroEasyTarget = 0;
  gHeroSeeInvisible = 0;
  gEnemyActionsShown = 0;
  gHeroWideAwake = 0;
  gHeroSeesTraps = 0;
  gHeroChargedAttack = 0;
  gHeroConfused = 0;
  gConfusedTurns = 0;
  gHeroBlind = 0;
  gBlindRecoverTurns = 0;
  gHeroBlindSensing = 0;
  gHeroFrozenTurns = gHeroFlattenedTurns = gHeroParalysedTurns = 0;
  gLeftHalfDarkTurns = 0;
  gHeroSlowed = 0;
  gHeroNoRegen = gHeroNoHunger = 0;
  gHungerFaster = 0;
  gHeroUndead = 0;
  gHeroInvisible = 0;
  gHeroEmpowered = 0;
  gHeroShrunk = 0;
  gHeroBombTurns = 0;
  gExpBoost = 0;
  gStatusInsight = 0;
  gCriticalUp = 0;
  gActivationBoost = 0;
  gColdFireResist = 0;
  gMoneyOnHit = 0;
  gSameTargetStreak = 0;
  gAltPersonaCounter = 0;
  gScoldEpisodeTurns = 0;
  gBottleUsesKept = 0;
  gRandomItemEvent = 0;
  gPhoneCallChoice = 0;
  gSandDecoyPlaced = 0;
  gFishingCooldown = 0;
  gSidekickPunched = 0;
  gRaining = 0;
  gWetGround = 0;
  if (gAbilityActive[396] == 0) {
    gHeroHaste = 0;
    gHasteTurns = 0;
  }
  // Shots and time.
  gShotPowerUp = 0;
  gShotDamageDown = 0;
  gShotSatellite = 0;
  gBulletStopper = 0;
  gTrapHurtsMonsters = 0;
  gMagnetLevel = 0;
  gMagnetCounter = 0;
  gScentTarget = 0;
  gTimeErased = 0;
  std::memset(gTimeEraseTrail, 0, sizeof gTimeEraseTrail);
  gTimeStopTurns = 0;
  gTimeStopper = 0;
  gHeroTimeStopMode = 0;
  gHeroTimeStop = 0;
  gHeroTimeStopTurns = 0;
  gFloorBossDefeated = 0;
  gTimeStopEndValue = 0;
  gLastAllocatedFloorItem = 0;
  // Windows and pictures.
  gStatusPanelsOpen = 0;
  gCommandMenuOpen = 0;
  gInventoryWindowOpen = 0;
  gHitFxFront = 0;
}

// ---- Music and notices -----------------------------------------------------

// The special track of the floor, 0 when the floor keeps the music playing.
int SpecialFloorTrack() {
  if (gArea == 1 && gFloor == 12) {
    static constexpr int kByVariant[4] = {986, 998, 978, 977};
    return gFloor12Variant >= 0 && gFloor12Variant <= 3 ? kByVariant[gFloor12Variant] : 0;
  }
  if (gArea == 2 && gFloor == 30) return 982;
  if (gArea == 3 && gFloor == 99) return 990;
  if (gArea == 5 && gFloor == 50) return 1000;
  if (gArea == 5 && gFloor == 20) return 974;
  if (gArea == 6 && gFloor == 30) return 974;
  return 0;
}

void FormatGuardianLine(char* out, const char* name) {
  std::snprintf(out, kMessageLineBytes, "「%s」%s", name, kGuardedLineTail);
}

// The two lines of the guardian notice; a later rule overwrites an earlier one.
void ChooseGuardianLines(char* line1, char* line2) {
  const char* name = nullptr;
  if (gArea == 1 && gFloor == 12) name = kGuardianFloor12;
  if (gArea == 2 && gFloor == 30) name = kGuardianDungeon2;
  if ((gArea == 3 || gArea == 7) && gFloor == 99) name = kGuardianDeep;
  if (gArea == 5 && gFloor == 50) name = kGuardianDungeon5Top;
  if (gArea == 5 && gFloor == 20) name = kGuardianDungeon5Mid;
  if (gArea == 6 && gFloor == 30) name = kEpithetMansion;
  switch (gFloorEventState) {
    case 1: name = kGuardianEvent1; break;
    case 2: name = kGuardianEvent2; break;
    case 3: name = kGuardianEvent3; break;
    case 4: name = kGuardianDungeon5Top; break;
    case 5: name = kEpithetEvent5; break;
    case 6: name = kGuardianEvent6; break;
    case 9: name = kGuardianEvent9; break;
    default: break;
  }
  if (name != nullptr) {
    std::snprintf(line1, kMessageLineBytes, "%s", kGuardedLineHead);
    FormatGuardianLine(line2, name);
  }
  if (gFloorEventState == 7) {
    std::snprintf(line1, kMessageLineBytes, "%s", kDesertLine);
    line2[0] = '\0';
  }
  if (gFloorEventState == 8) {
    std::snprintf(line1, kMessageLineBytes, "%s", kMirageLine);
    line2[0] = '\0';
  }
}

}  // namespace

// ---- Floors ------------------------------------------------------------------

int LastFloorOf(int area) {
  switch (area) {
    case 1: return 12;
    case 2: return 30;
    case 3: return 99;
    case 5: return 50;
    case 6: return 30;
    case 7: return 99;
    default: return 0;
  }
}

bool IsLastFloor(int area, int floor) {
  const int last = LastFloorOf(area);
  return last != 0 && floor == last;
}

bool IsGuardedFloor(int area, int floor) { return IsLastFloor(area, floor) || (area == 5 && floor == 20); }

void ChooseFloorLayoutKind() {
  gRoomGridFloor = GetRand(11);
  if (gFloor >= 1 && gFloor <= 3) gRoomGridFloor = 1;
  if (gFloorEventState >= 1) gSpecialFloorRequest = 0;
  if (gArea == 1) gRoomGridFloor = 1;
  if (gSpecialFloorRequest != 0) gRoomGridFloor = 0;
  if (IsGuardedFloor(gArea, gFloor)) gRoomGridFloor = 0;
  if (gFloorEventState >= 1 && gFloorEventState <= 9) gRoomGridFloor = gFloorEventState == 4 ? 1 : 0;
}

void PlaceStairs() {
  gStairsRoom = 0;
  const bool noStairs = (gArea == 1 && gFloor == 12 && gFloor12Variant == 0) ||
                        ((gArea == 2 || gArea == 6) && gFloor == 30) || ((gArea == 3 || gArea == 7) && gFloor == 99) ||
                        (gArea == 5 && (gFloor == 20 || gFloor == 50));
  if (noStairs) return;
  int x = 0, y = 0;
  bool found = false;
  for (int i = 0; i < 500 && !found; ++i) {
    x = GetRand(55);
    y = GetRand(36);
    found = IsStairsCell(x, y);
  }
  // Never a wall or a taken cell: when the draws fail, the first cell that
  // qualifies (the last draw stays only on a floor without one).
  if (!found) ScanForCell(IsStairsCell, &x, &y);
  if (gFloorEventState == 5) {
    x = 30;
    y = 17;
  }
  if (gFloorEventState == 9) {
    x = 23;
    y = 13;
  }
  gStairsGrid[GridIndex(x, y)] = 1;
  gStairsRoom = Tile(x, y);
}

void PlaceHeroAtFloorStart() {
  int x = 0, y = 0;
  bool found = false;
  for (int i = 0; i < 500 && !found; ++i) {
    x = GetRand(55);
    y = GetRand(36);
    found = IsHeroStartCell(x, y);
  }
  if (!found) found = ScanForCell(IsHeroStartCell, &x, &y);
  if (!found) ScanForCell(IsOpenCell, &x, &y);
  if (gFloorEventState == 5) {
    x = 19;
    y = 17;
  }
  if (gFloorEventState == 9) {
    x = 21;
    y = 16;
  }
  const int i = GridIndex(x, y);
  gHeroX = static_cast<uint8_t>(x);
  gHeroY = static_cast<uint8_t>(y);
  gAutomap[i] |= 3;
  gHeroCellMark[i] = 1;
  gHeroRoom = gTileMap[i];
  if (gHeroRoom < kRoomNumbers) gRoomVisited[gHeroRoom] = 1;
  for (int r = 0; r < kRoomNumbers; ++r) gRooms[r].lastExit = 0;
  if (gFloorEventState != 8) {
    RevealRoomOnAutomap();
    MarkNearbyItemsSeen();
    if (IsRoomTile(gHeroRoom) && gStairsRoom == gHeroRoom) gStairsKnown = 1;
  }
}

void PlaceFollowersOnArrival() {
  if (gSpecialTrackLock != 0) PlayLockedTrackQuietly(0);
  gFollowersPlaced = 0;
  if (gFollowerCount >= 1) {
    PlaceFollowerList();
  } else if (gArea == 7 && gFloor == 1) {
    PlaceRosterCompanions();
  } else {
    MaybeSpawnGuest();
  }
}

void PlaceCarriedEnemyOnArrival() {
  const int hx = gHeroX, hy = gHeroY;
  int x = 0, y = 0;
  bool found = false;
  // The column above the hero, then the column to its right.
  for (int col = hx; col <= hx + 1 && !found; ++col) {
    for (int k = 1; k <= 19 && hy - k >= 1 && !found; ++k) {
      if (IsArrivalCell(col, hy - k)) {
        x = col;
        y = hy - k;
        found = true;
      }
    }
  }
  // The rows of the hero and the two below: right first, else left.
  for (int row = hy; row <= hy + 2 && !found; ++row) {
    int leftX = -1;
    for (int k = 1; k <= 19; ++k) {
      const int cx = hx - k < 0 ? 0 : hx - k;
      if (IsArrivalCell(cx, row)) {
        leftX = cx;
        break;
      }
    }
    for (int k = 1; k <= 19 && !found; ++k) {
      const int cx = hx + k > 56 ? 56 : hx + k;
      if (IsArrivalCell(cx, row)) {
        x = cx;
        y = row;
        found = true;
      }
    }
    if (!found && leftX >= 0) {
      x = leftX;
      y = row;
      found = true;
    }
  }
  for (int i = 0; i < 500 && !found; ++i) {
    const int cx = GetRand(56), cy = GetRand(34);
    if (IsArrivalCell(cx, cy)) {
      x = cx;
      y = cy;
      found = true;
    }
  }
  if (!found || gMonsterCount + 1 > kHighestArrivalSlot) return;  // the rider is lost
  const int slot = gMonsterCount + 1;
  gMonsters[slot] = gCarriedMonster;
  MonsterRecord& m = gMonsters[slot];
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.room = static_cast<uint8_t>(Tile(x, y));
  m.homeX = 0;
  m.homeY = 0;
  gMonsterGrid[GridIndex(x, y)] = slot;
  gMonsterCount = slot;
}

void RollFloorBandSpawns() {
  struct Band {
    int from, to, entry;
  };
  static constexpr Band kBands[] = {{2, 2, 1},    {5, 5, 3},    {6, 8, 4},    {13, 15, 7},  {16, 18, 8},
                                    {19, 21, 9},  {22, 24, 10}, {25, 27, 11}, {28, 31, 12}, {32, 34, 13},
                                    {35, 37, 14}, {38, 38, 15}, {40, 40, 16}, {41, 41, 17}, {42, 42, 18},
                                    {44, 47, 19}, {48, 1 << 30, 20}};
  int entry = 0;
  for (const Band& b : kBands)
    if (gFloor >= b.from && gFloor <= b.to) entry = b.entry;
  if (entry == 0) return;
  const int kind = gBandSpawnKinds[entry];
  if (kind == 0 || GetRand(2) != 1) return;
  gSpawnReqBandKind = kind;
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  gSpawnReqBandKind = 0;
}

void AnnounceMonsterHouse() {
  gMonstersRevealed = 1;
  BuildMiniMap();
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) {
    MonsterRecord& m = gMonsters[s];
    if (m.kind == 0) continue;
    m.sleep = 0;
    if (gMonsterHouseKind == 8 && Tile(m.x, m.y) == gHeroRoom && (m.flags & MONSTER_FLAG_COMPANION) == 0)
      m.berserkTurns = 1;
  }
  PlaySoundEffect(150);

  char line[kMessageLineBytes] = {};
  int track = 984;
  switch (gMonsterHouseKind) {
    case 2:
      std::snprintf(line, sizeof line, "%s･ﾊｳｽ だ！", kHousePowerA);
      track = 998;
      break;
    case 3:
      std::snprintf(line, sizeof line, "%s･ﾙｰﾑ だ！", kHousePowerB);
      track = 985;
      break;
    case 4:
      std::snprintf(line, sizeof line, "吸血鬼ハウスだ！");
      break;
    case 5:
      std::snprintf(line, sizeof line, "スタンドハウスだ！");
      break;
    case 6:
      std::snprintf(line, sizeof line, "%sハウスだ！", kHouseTown);
      track = 996;
      break;
    case 7:
      std::snprintf(line, sizeof line, "水族館だ！");
      track = 981;
      break;
    case 8:
      std::snprintf(line, sizeof line, "%sだッ！", kHousePlace);
      track = 980;
      break;
    case 9:
      std::snprintf(line, sizeof line, "%sハウスだ！", kHouseCharacter);
      break;
    case 10:
      std::snprintf(line, sizeof line, "%sだ！", kHouseGang);
      track = 975;
      break;
    case 11:
      std::snprintf(line, sizeof line, "隠しハウスだ！");
      track = 973;
      break;
    default:
      std::snprintf(line, sizeof line, "モンスターハウスだ！");
      break;
  }
  PlayLockedTrack(track);
  PostMessageReplace(1, line);
  PresentFrames(kMonsterHouseNoticeFrames);
  // Announced once: the world turn and the warp test the kind again.
  gMonsterHouseKind = 0;
}

void AnnounceFloorGuardian() {
  gOverlaySelector = 1;
  gSplashFxStep = 1;
  char line1[kMessageLineBytes] = {};
  char line2[kMessageLineBytes] = {};
  ChooseGuardianLines(line1, line2);
  PostMessageReplace(1, line1, line2);
  PlaySoundEffect(178);
  for (int i = 0; i < 40; ++i) {
    gMessageVisible = 1;
    gMessageAge = 0;
    PresentFrame();
    ++gSplashFxStep;
  }
  gOverlaySelector = 0;
  gSplashFxStep = 0;
  PresentFrames(5);
}

void EnterFloor() {
  BuildTerrain();
  DrawTileVariants();
  LoadFloorEnemyImages();
  ChooseTilesetAndWater();
  ComposeTilesetImages();
  ResetFloorItemFlags();
  PlaceStairs();

  gFloorItemCount = GetRand(2) + 4;
  if (gLuckyFloorRequest == 1) {
    gFloorItemCount += 6;
    gLuckyFloorRequest = 0;
  }
  gFloorSpecialItemPlaced = 0;
  ScatterFloorItems(0, 0);
  ScatterSpecialFloorItems();
  PlaceItemsAtMarkedCells();
  PlaceFloorTraps();
  if (gMonsterHouseKind >= 1) ScatterMonsterHouseItems();

  PlaceHeroAtFloorStart();
  if (gAbilityActive[131] == 1) SurroundHeroWithSoundTraps();

  gMonsterCount = 0;
  PlaceFollowersOnArrival();
  SpawnAtMarkedCells();
  SpawnFloorBosses();
  if (gArea == 5) RollFloorBandSpawns();
  PopulateFloor();
  if (gMonsterHouseKind >= 1) {
    gMonsterHouseSpawn = 1;
    for (int i = 0; i < 20; ++i) SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
    gMonsterHouseSpawn = 0;
  }

  ResetPerFloorStates();
  if (gHasCarriedMonster != 0) PlaceCarriedEnemyOnArrival();

  gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 1;
  gHasCarriedMonster = 0;
  gCarriedMonsterTurns = 0;
  gBareHandBoost = 0;
  gMessageVisible = 0;
  gHeroFacing = 2;

  if (gTileset == 11 || gTileset == 15 || gTileset == 19 || gTileset == 23 || gTileset == 25 ||
      gFloorEventState == 5 || gFloorEventState == 7 || gFloorEventState == 9)
    gFloorLit = 1;
  if (IsRoomTile(gHeroRoom) && gStairsRoom == gHeroRoom) gStairsKnown = 1;
  // The floor's card counts its 20 frames from the start, even when the
  // last card was still counting as the hero left (the hub's, right after
  // a game was loaded there).
  gTitleCardVisible = 1;
  gTitleCardFrame = 0;
  BuildMiniMap();

  const int track = SpecialFloorTrack();
  if (track != 0) PlayLockedTrack(track);
  if (gMonsterHouseKind >= 1 && gHeroRoom == gMonsterHouseCell) AnnounceMonsterHouse();
  if (IsGuardedFloor(gArea, gFloor) && !(gArea == 1 && gFloor12Variant != 0)) AnnounceFloorGuardian();
  if (gFloorEventState >= 1) AnnounceFloorGuardian();

  SaveGameSlot();
  if (gPendingHubScene == 2) {
    gPendingHubScene = 0;
    PlayDungeonWorldArrivalScene();
  }
  if (gArea == 6 && gFloor == 1) PlayMansionArrivalScene();
}

bool FindRandomLandingCell(int& x, int& y) {
  for (int i = 0; i < 500; ++i) {
    x = GetRand(55);
    y = GetRand(36);
    const int t = Tile(x, y);
    if (IsRoomTile(t) && t != gHeroRoom && gMonsterGrid[GridIndex(x, y)] == 0) return true;
  }
  for (int i = 0; i < 500; ++i) {
    x = GetRand(55);
    y = GetRand(36);
    if (IsRoomTile(Tile(x, y)) && gMonsterGrid[GridIndex(x, y)] == 0 && !IsHeroCell(x, y)) return true;
  }
  for (int i = 0; i < 1000; ++i) {
    x = GetRand(55);
    y = GetRand(36);
    const int t = Tile(x, y);
    if (t != kTileWall && t != kTileWater && gMonsterGrid[GridIndex(x, y)] == 0 && !IsHeroCell(x, y)) return true;
  }
  return false;
}

void PlayHeroLiftedAway() {
  gHeroHidden = 1;
  gHeroLiftPx = 160;
  gHeroRiseShown = 1;
  gOverlaySelector = 1;
  for (int i = 0; i < 8; ++i) {
    PresentFrame();
    gHeroLiftPx -= 20;
  }
  gOverlaySelector = 0;
  gHeroRiseShown = 0;
}

void WarpHeroToRandomTile() {
  gHeldBy = 0;
  gHolderX = gHolderY = 0;
  gHeldAtX = gHeldAtY = 0;

  if (gWarpWithFade == 1) {
    PlayHeroLiftedAway();
    PresentFrames(10);
    gHeroHidden = 0;
    gWarpWithFade = 0;
  }
  gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 0;

  int x = 0, y = 0;
  bool found = FindRandomLandingCell(x, y);
  if (gWarpToFootprint == 1) {
    x = gFootprintX;
    y = gFootprintY;
    found = true;
    gFootprintX = gFootprintY = 0;
  }
  if (gWarpQuiet == 0) {
    gHeroHidden = 1;
    PresentFrames(10);
  }
  if (!found) {
    x = gHeroPrevX;
    y = gHeroPrevY;
  }
  gHeroX = static_cast<uint8_t>(x);
  gHeroY = static_cast<uint8_t>(y);
  gHeroCellMark[GridIndex(x, y)] = 1;

  // The room is taken from the neighbours, so that arriving in a room does
  // not count as walking into it.
  gHeroRoom = kTileWater;
  static constexpr int kNx[4] = {-1, 1, 0, 0};
  static constexpr int kNy[4] = {0, 0, 1, -1};
  for (int d = 0; d < 4; ++d) {
    const int nx = x + kNx[d], ny = y + kNy[d];
    if (nx < 0 || nx >= kGridW || ny < 0 || ny >= kGridH) continue;
    if (IsRoomTile(Tile(nx, ny))) gHeroRoom = static_cast<uint8_t>(Tile(nx, ny));
  }
  UpdateAfterHeroMove();
  RevealRoomOnAutomap();
  MarkNearbyItemsSeen();
  if (gFloorEventState != 8 && IsRoomTile(gHeroRoom) && gStairsRoom == gHeroRoom) gStairsKnown = 1;

  if (gWarpQuiet == 0) {
    gHeroHidden = 1;
    gHeroLiftPx = 0;
    gHeroRiseShown = 1;
    gOverlaySelector = 1;
    for (int i = 0; i < 8; ++i) {
      PresentFrame();
      gHeroLiftPx += 20;
    }
    PlaySoundEffect(217);
    gHeroRiseShown = 0;
    gOverlaySelector = 0;
    gHeroHidden = 0;
    gHeroFacing = 2;
    PresentFrames(10);
  }
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) {
    gMonsters[s].specialRequest = 0;
    gMonsters[s].turnAction = 0;
  }
  BuildMiniMap();
  if (gWarpQuiet != 0) {
    PresentFrames(10);
    gWarpQuiet = 0;
  }
  if (gMonsterHouseKind >= 1 && gHeroRoom == gMonsterHouseCell) {
    gHeroDashing = 0;
    AnnounceMonsterHouse();
  }
  const int before = gRoomMarks[GridIndex(gHeroPrevX, gHeroPrevY)];
  const int now = gRoomMarks[GridIndex(x, y)];
  if (before >= 1 && now == 0 && gThiefAlarm == 0) RaiseThiefAlarm();
  if (before == 0 && now >= 1 && gThiefAlarm == 0 && gShopWelcomed == 0 && (x != gHeroPrevX || y != gHeroPrevY)) {
    gHeroDashing = 0;
    WelcomeToRestaurant();
  }
  gWarpedThisTurn = 1;
}
