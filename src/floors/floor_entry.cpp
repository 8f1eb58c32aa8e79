/*
 * Sets up a floor when the hero arrives and moves the hero about on it by warp. The build runs in
 * one fixed order: terrain, water and tileset, stairs, items and traps, hero, followers and
 * monsters, then the per-floor resets, and last the notices and the save. The steps share the
 * grids of gFloorState, indexed by GridIndex, so a later step tests what an earlier one wrote:
 * stairs need finished tiles, and followers need the hero's cell. roomGridFloor has to be set
 * before EnterFloor, because it decides between a random and a special floor.
 */
#include "floors/floor_entry.h"

#include <cstdio>
#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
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
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "hero/after_move.h"
#include "run/hub_state.h"
#include "run/hub_seams.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "monsters/scene_monsters.h"
#include "monsters/shop_theft.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "run/run_services.h"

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

// Half-width katakana take one byte each in CP932, against two for a full-width character, so this
// name costs 5 bytes.
constexpr char kHousePowerA[] = "ｼｬﾄﾞｳ";
constexpr char kHousePowerB[] = "ｸﾘﾑｿﾞﾝ";
constexpr char kHouseTown[] = "港町";
constexpr char kHousePlace[] = "忘れられた神殿";
constexpr char kHouseCharacter[] = "ﾐｽﾀｰ･ｸﾞﾚｲ";
constexpr char kHouseGang[] = "黒狼団";

// A guardian line: "「" name "」" tail, one zero.
constexpr bool GuardianFits(size_t nameSize) { return 2 + (nameSize - 1) + 2 + (sizeof kGuardedLineTail - 1) <= 39; }
// The tail is 22 bytes and the two brackets take 4, so a name may have 13 bytes. Six full-width
// characters, as in kGuardianEvent9, give 2 + 12 + 2 + 22 = 38; a seventh would make 40 and stop
// the build.
static_assert(GuardianFits(sizeof kGuardianFloor12) && GuardianFits(sizeof kGuardianDungeon2) &&
              GuardianFits(sizeof kGuardianDeep) && GuardianFits(sizeof kGuardianDungeon5Top) &&
              GuardianFits(sizeof kGuardianDungeon5Mid) && GuardianFits(sizeof kEpithetMansion) &&
              GuardianFits(sizeof kGuardianEvent1) && GuardianFits(sizeof kGuardianEvent2) &&
              GuardianFits(sizeof kGuardianEvent3) && GuardianFits(sizeof kEpithetEvent5) &&
              GuardianFits(sizeof kGuardianEvent6) && GuardianFits(sizeof kGuardianEvent9));
// sizeof counts the closing zero, so 40 here means 39 bytes of text.
static_assert(sizeof kGuardedLineHead <= 40 && sizeof kDesertLine <= 40 && sizeof kMirageLine <= 40);
// Both sizeof values include a zero, and the - 1 drops one of them. For this line that is 6 + 10 -
// 1 = 15 bytes.
static_assert(sizeof kHousePowerA + sizeof("･ﾊｳｽ だ！") - 1 <= 40);
static_assert(sizeof kHousePowerB + sizeof("･ﾙｰﾑ だ！") - 1 <= 40);
static_assert(sizeof kHouseTown + sizeof("ハウスだ！") - 1 <= 40);
static_assert(sizeof kHousePlace + sizeof("だッ！") - 1 <= 40);
static_assert(sizeof kHouseCharacter + sizeof("ハウスだ！") - 1 <= 40);
static_assert(sizeof kHouseGang + sizeof("だ！") - 1 <= 40);

// Makes no range check, so a caller that steps to a neighbour has to test the grid bounds first.
int Tile(int x, int y) { return gFloorState.tileMap[GridIndex(x, y)]; }
bool IsHeroCell(int x, int y) { return x == gHeroState.heroX && y == gHeroState.heroY; }

// The first cell of x 0..55, y 0..36 in reading order that passes `test`.
template <typename Test>
bool ScanForCell(Test test, int* x, int* y) {
  // Both bounds are inclusive, so up to 37 * 56 = 2072 cells are tested; the same range is covered
  // by GetRand(55) and GetRand(36), which include their upper limit.
  for (int cy = 0; cy <= 36; ++cy) {
    for (int cx = 0; cx <= 55; ++cx) {
      if (test(cx, cy)) {
        *x = cx;
        *y = cy;
        return true;
      }
    }
  }
  // x and y are left untouched on failure. PlaceStairs and PlaceHeroAtFloorStart rely on this to
  // keep an earlier value.
  return false;
}

// Requests a track as the special track of the floor and starts it.
void PlayLockedTrack(int track) {
  // The lock outlasts this call: PlaceFollowersOnArrival tests it to see whether a special track
  // has to be ended.
  gSoundState.requestedTrack = track;
  gSoundState.specialTrackLock = track;
  PlayRequestedTrack();
}

// ---- Terrain -------------------------------------------------------------

void ClearBuildAttempt() {
  // BuildRandomFloor expects cleared tables, so this runs before each attempt and not just once
  // per floor.
  ClearFloorState();
  gFloorState.shopThemeRoll = static_cast<uint8_t>(GetRand(19));
}

void BuildTerrain() {
  // A special or fixed floor is built once, with no acceptance test and no corridor digging here.
  if (gFloorState.roomGridFloor == 0) {
    ClearBuildAttempt();
    BuildSpecialOrFixedFloor();
    return;
  }
  // Each round throws the previous layout away and draws a new one. If 1000 layouts are refused,
  // the loop simply ends and the last one is used.
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    ClearBuildAttempt();
    BuildRandomFloor();
    if (AcceptRandomFloorLayout() == 1) break;
  }
  // Runs once on the layout that was kept, since BuildRandomFloor leaves the corridors out.
  DigCorridorsBetweenRooms();
}

void DrawTileVariants() {
  // The loop below skips row 0 and column 0, so the clearing is what gives those border cells
  // variant 0. The others get 0..9.
  std::memset(gFloorState.tileVariantGrid, 0, sizeof gFloorState.tileVariantGrid);
  for (int y = 1; y <= 38; ++y)
    for (int x = 1; x <= 56; ++x) gFloorState.tileVariantGrid[GridIndex(x, y)] = static_cast<uint8_t>(GetRand(9));
}

// The limits are tested in rising order, so each one only needs its upper end: floor 9 fails 4 and
// 8, passes 11 and gets 2. Floors from 26 on fall through to 12.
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

// Chooses gFloorState.tileset and lays the water of the floor.
void ChooseTilesetAndWater() {
  // GetRand(39) gives 0..39. Value 6 is folded into 1, so 1 comes up in 2 of 40 draws and each
  // river kind 2..5 in 1 of 40; the other values add no water.
  int w = GetRand(39);
  if (w == 6) w = 1;
  // Cancels the roll only. The lattice for the first two floors of area 1 is chosen further down
  // without looking at w.
  if (gHeroState.floor == 1 || gHeroState.floor == 2) w = 0;
  switch (gHeroState.area) {
    case 1:
      if (gHeroState.floor <= 2) gFloorState.tileset = 15;
      else if (gHeroState.floor <= 5) gFloorState.tileset = 19;
      else if (gHeroState.floor <= 8) gFloorState.tileset = 11;
      else if (gHeroState.floor <= 11) gFloorState.tileset = 4;
      else {
        // The deepest stretch of area 1 drops the roll as well as changing the tileset.
        gFloorState.tileset = 7;
        w = 0;
      }
      break;
    case 2:
      gFloorState.tileset = TilesetOfDungeon2(gHeroState.floor);
      break;
    case 3:
    case 4:
    case 7: {
      // One of 16 tilesets by an even draw. 13 and 20 to 24 are not tied to depth here; 13 appears
      // twice and so is twice as likely as the others.
      static constexpr int kBySet[16] = {2, 3, 6, 5, 4, 8, 18, 13, 14, 12, 21, 20, 11, 13, 24, 9};
      const int r = GetRand(15);
      gFloorState.tileset = kBySet[r];
      // Index 5 is tileset 8, which goes without water. The test is on the draw, so w stays 0 even
      // if a depth rule below replaces the tileset.
      if (r == 5) w = 0;
      // Depth rules for areas 3 and 7. Floor 99 passes both tests, so its own rule has to come
      // second: it is given 22 and then 2.
      if (gHeroState.area != 4 && gHeroState.floor >= 90) gFloorState.tileset = 22;
      if (gHeroState.area != 4 && gHeroState.floor == 99) gFloorState.tileset = 2;
      break;
    }
    case 5:
      gFloorState.tileset = 26;
      break;
    case 6:
      gFloorState.tileset = 23;
      break;
    // An area not listed keeps the tileset it already had.
    default:
      break;
  }
  // Indexed by floorEventState; -1 leaves the area's choice standing. Event 2 gives 25, while
  // event 4 keeps the tileset picked above.
  static constexpr int kByEvent[10] = {-1, 8, 25, 14, -1, 1, 3, 16, 1, 7};
  if (gFloorState.floorEventState >= 1 && gFloorState.floorEventState <= 9 && kByEvent[gFloorState.floorEventState] >= 0)
    gFloorState.tileset = kByEvent[gFloorState.floorEventState];
  // Event 4 is the one event built on the room grid, so it keeps its water roll; the other events
  // lose it.
  if (gFloorState.floorEventState != 0 && gFloorState.floorEventState != 4) w = 0;

  if (gFloorState.roomGridFloor == 0) return;  // special and fixed floors bring their own water
  // These floors get the lattice whatever w is, which is why the test comes before the w branches.
  if ((gHeroState.area == 1 && (gHeroState.floor == 1 || gHeroState.floor == 2)) || (gHeroState.area == 2 && (gHeroState.floor == 28 || gHeroState.floor == 29))) {
    ApplyRiverOverlay(99);
  } else if (w == 1) {
    if (gFloorState.shopCell != 0) ApplyLakeOverlay();
  } else if (w >= 2 && w <= 5) {
    ApplyRiverOverlay(w);
  }
}

// ---- Cells ----------------------------------------------------------------

// The stairs' own box that is never used for them.
bool InStairsExclusion(int x, int y) { return x >= 30 && x <= 35 && y >= 23 && y <= 30; }

// Rejects the fixed box first, then asks for a room cell without a room mark, trap, item or
// stairs. The result therefore depends on which grids are filled when it is called.
bool IsStairsCell(int x, int y) {
  if (InStairsExclusion(x, y)) return false;
  const int i = GridIndex(x, y);
  const bool bare = gFloorState.trapGrid[i] == 0 && gFloorState.floorItemGrid[i] == 0 && gFloorState.stairsGrid[i] == 0;
  const int t = gFloorState.tileMap[i];
  if (IsRoomTile(t)) return gFloorState.roomMarks[i] == 0 && bare;
  // Event 8 is the one case where a corridor cell may hold the stairs.
  return gFloorState.floorEventState == 8 && t == kTileCorridor && bare;
}

// Stricter than the stairs test in asking for room kind 1, but it ignores floor items, so the hero
// may start on one.
bool IsHeroStartCell(int x, int y) {
  const int i = GridIndex(x, y);
  if (gFloorState.monsterGrid[i] != 0 || gFloorState.stairsGrid[i] != 0) return false;
  const int t = gFloorState.tileMap[i];
  // IsRoomTile comes first because t is then used as the index into roomCellKind.
  if (IsRoomTile(t)) return gFloorState.roomCellKind[t] == 1 && gFloorState.roomMarks[i] == 0 && gFloorState.trapGrid[i] == 0;
  return gFloorState.floorEventState == 8 && t == kTileCorridor;
}

// Any walkable room or corridor cell without a monster or the stairs.
bool IsOpenCell(int x, int y) {
  // The last resort for the hero's start: unlike IsHeroStartCell it accepts trapped or marked
  // cells and rooms of other kinds.
  const int i = GridIndex(x, y);
  const int t = gFloorState.tileMap[i];
  return (IsRoomTile(t) || t == kTileCorridor) && gFloorState.monsterGrid[i] == 0 && gFloorState.stairsGrid[i] == 0;
}

// A cell a creature of the arrival may take: neither wall nor water, no
// monster, not the hero's.
bool IsArrivalCell(int x, int y) {
  // Callers pass neighbours and clamped offsets that can lie outside the grid, so the bounds are
  // tested before anything is indexed.
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return false;
  const int i = GridIndex(x, y);
  const int t = gFloorState.tileMap[i];
  return t != kTileWall && t != kTileWater && gFloorState.monsterGrid[i] == 0 && !IsHeroCell(x, y);
}

// The cell for the next follower: the first free neighbour of the hero,
// then 100 random cells, then the first free room cell of the floor.
bool FindFollowerCell(int* x, int* y) {
  // Read as columns with kDy: up, left, right, down, then the four diagonals. Straight neighbours
  // are therefore filled before diagonal ones.
  static constexpr int kDx[8] = {0, -1, 1, 0, -1, 1, -1, 1};
  static constexpr int kDy[8] = {-1, 0, 0, 1, -1, -1, 1, 1};
  for (int d = 0; d < 8; ++d) {
    const int cx = gHeroState.heroX + kDx[d], cy = gHeroState.heroY + kDy[d];
    if (IsArrivalCell(cx, cy)) {
      *x = cx;
      *y = cy;
      return true;
    }
  }
  for (int i = 0; i < 100; ++i) {
    // These draws accept corridor cells too, while the final scan insists on a room tile.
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
  // A slot of 0 means nothing was added, so no record is written and followersPlaced does not
  // grow. Level and experience are filled in afterwards, as the call takes neither.
  const int slot = AppendSceneMonster(kind, x, y, 2, hp, flags, GetRand(11));
  if (slot == 0) return;
  gFloorState.monsters[slot].level = level;
  gFloorState.monsters[slot].exp = exp;
  ++gFloorState.followersPlaced;
}

void PlaceFollowerList() {
  // Entries count from 1. The second test keeps the index inside the list even if followerCount is
  // larger.
  for (int e = 1; e <= gHeroState.followerCount && e <= kMaxFollowers; ++e) {
    // Slots fill upwards from monsterCount, so once one follower has no slot the next would have
    // none either, and the loop can stop.
    if (gFloorState.monsterCount + 1 > kHighestArrivalSlot) break;
    int x = 0, y = 0;
    if (!FindFollowerCell(&x, &y)) break;
    const FollowerRecord& f = gHeroState.followers[e];
    int kind = f.kind;
    // A follower of kind 107 arrives as 106, and its music changes with it if track 992 is
    // playing. Both happen only after a cell was found.
    if (kind == 107) {
      kind = 106;
      if (gSoundState.currentTrack == 992) SwitchToTrack991();
    }
    AddArrivalMonster(kind, x, y, f.hp, f.level, f.exp, static_cast<uint32_t>(f.flags));
  }
  // The list is used up here; a count left standing would place the same followers again on the
  // next floor.
  gHeroState.followerCount = 0;
}

// Dungeon 7's first floor: the roster companions chosen to come along.
void PlaceRosterCompanions() {
  for (int r = 0; r < kCompanionRecords; ++r) {
    CompanionRecord& c = gItemState.companions[r];
    // State 2 marks the companions that come along. They are added as monsters here and leave the
    // roster in the packing step below.
    if (c.state != 2) continue;
    if (gFloorState.monsterCount + 1 > kHighestArrivalSlot) continue;
    int x = 0, y = 0;
    if (!FindFollowerCell(&x, &y)) continue;
    // The flags start from the kind's own and gain the companion and recruited marks, because the
    // roster record's flags are not used.
    const uint32_t flags = MonsterKindAt(c.kind).flags | MONSTER_FLAG_COMPANION | MONSTER_FLAG_RECRUITED;
    AddArrivalMonster(c.kind, x, y, c.level, c.level, c.exp, flags);
  }
  // Packs the records of state 1 to the front. kept never passes r, so copying in place overwrites
  // nothing still to be read: states 1, 2, 1 leave records 0 and 2 in places 0 and 1, with kept =
  // 2.
  int kept = 0;
  for (int r = 0; r < kCompanionRecords; ++r) {
    if (gItemState.companions[r].state == 1) gItemState.companions[kept++] = gItemState.companions[r];
  }
  // Zeroes the places behind the packed part, which still hold old copies after the move.
  for (int r = kept; r < kCompanionRecords; ++r) std::memset(&gItemState.companions[r], 0, sizeof gItemState.companions[r]);
  gItemState.rosterCount = static_cast<uint8_t>(kept);
  gHeroState.followerCount = 0;
}

// Dungeon 2: a talking guest may come.
void MaybeSpawnGuest() {
  if (gHeroState.area != 2) return;
  bool comes = false;
  // A hired companion comes for certain on floor 1. Moving companionHired from 1 to 2 keeps this
  // from happening a second time.
  if (gHeroState.floor == 1 && gHubState.companionHired == 1) {
    comes = true;
    gHubState.companionHired = 2;
  } else if (gHeroState.floor < 26 && gFloorState.floorEventState < 1) {
    // GetRand(5) has six results, so a guest comes on 1 floor in 6.
    comes = GetRand(5) == 0;
  }
  if (!comes) return;
  static constexpr uint8_t kGuestByRoll[12] = {8, 2, 3, 4, 5, 6, 7, 12, 1, 9, 10, 11};
  // With companionJoined at 1 the roll stops at 7, which leaves out the last four entries, guests
  // 1, 9, 10 and 11. Otherwise all twelve are equally likely.
  const int roll = gHubState.companionJoined == 1 ? GetRand(7) : GetRand(11);
  // The wanted guest is handed to SpawnMonster through this global, not as an argument.
  gFloorState.spawnReqFollower = kGuestByRoll[roll];
  if (gFloorState.spawnReqFollower == 8) gHubState.comicHintIndex = GetRand(6);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  // Must be cleared again, or the spawns that follow on this floor would still see the request.
  gFloorState.spawnReqFollower = 0;
}

// ---- The per-floor resets ---------------------------------------------------

void ResetPerFloorStates() {
  // Map knowledge.
  gFloorState.stairsKnown = 0;
  gFloorState.feature2Known = 0;
  gRenderState.allItemsShown = 0;
  // Cleared before the notices, as AnnounceMonsterHouse sets it back to 1 for a floor that starts
  // in a monster house.
  gRenderState.monstersRevealed = 0;
  gRenderState.floorMapRevealed = 0;
  // EnterFloor decides the lighting after this reset; setting it earlier would be undone here.
  gFloorState.floorLit = 0;
  gRenderState.miniMapBlocked1 = 0;
  gRenderState.miniMapBlocked2 = 0;
  gRenderState.trapsSniffed = 0;
  gHeroState.forgetChoice = 0;
  // Shop.
  gMonsterState.shopBillChanged = 0;
  gMonsterState.shopBill = 0;
  // Floor counters and the values kept for one floor.
  gHeroState.floorTurns = 0;
  gHeroState.spawnCounter = 0;
  gFloorState.floorResetValue = 0;
  gFloorState.floorEntryFlag = 0;
  // Holds and movement.
  gHeroState.heldBy = 0;
  gHeroState.heroFixedHoldTurns = 0;
  gHeroState.heroFixedInPlace = 0;
  gHeroState.heroWallWalk = 0;
  gHeroState.fleshStuck1 = gHeroState.fleshStuck2 = gHeroState.fleshStuck3 = 0;
  gHeroState.inTower = 0;
  gHeroState.towerX = gHeroState.towerY = 0;
  gHeroState.heroBouncy = 0;
  gHeroState.footprintX = gHeroState.footprintY = 0;
  gHeroState.pendingWarp = 0;
  gHeroState.pendingEmergeTurns = gHeroState.pendingEmergeX = gHeroState.pendingEmergeY = gHeroState.pendingEmergeKind = 0;
  gMonsterState.mirrorCaptor = 0;
  // Gives back the maximum HP the shrinking took: with 40 left and 15 taken it returns to 55. It
  // has to run before shrinkHpTaken and heroShrunk are zeroed below, or the loss would become
  // permanent.
  if (gHeroState.heroShrunk == 1) gHeroState.heroMaxHp += gHeroState.shrinkHpTaken;
  gHeroState.shrinkHpTaken = 0;
  gHeroState.shrinkerSlot = 0;
  gHeroState.heroLeftRoom = gHeroState.heroLeftRoomX = gHeroState.heroLeftRoomY = 0;
  // Hero conditions.
  gHeroState.heroAttackUp = gHeroState.heroAttackDown = gHeroState.heroDefenceUp = 0;
  gHeroState.heroAccuracyUp = 0;
  gHeroState.heroDodge = 0;
  gHeroState.heroEasyTarget = 0;
  gHeroState.heroSeeInvisible = 0;
  gHeroState.enemyActionsShown = 0;
  gHeroState.heroWideAwake = 0;
  gHeroState.heroSeesTraps = 0;
  gHeroState.heroChargedAttack = 0;
  gHeroState.heroConfused = 0;
  gHeroState.confusedTurns = 0;
  gHeroState.heroBlind = 0;
  gHeroState.blindRecoverTurns = 0;
  gHeroState.heroBlindSensing = 0;
  gHeroState.heroFrozenTurns = gHeroState.heroFlattenedTurns = gHeroState.heroParalysedTurns = 0;
  gHeroState.leftHalfDarkTurns = 0;
  gHeroState.heroSlowed = 0;
  gHeroState.heroNoRegen = gHeroState.heroNoHunger = 0;
  gHeroState.hungerFaster = 0;
  gHeroState.heroUndead = 0;
  gHeroState.heroInvisible = 0;
  gHeroState.heroEmpowered = 0;
  gHeroState.heroShrunk = 0;
  gHeroState.heroBombTurns = 0;
  gHeroState.expBoost = 0;
  gHeroState.statusInsight = 0;
  gHeroState.criticalUp = 0;
  gDiscState.activationBoost = 0;
  gHeroState.coldFireResist = 0;
  gHeroState.moneyOnHit = 0;
  gHeroState.sameTargetStreak = 0;
  gHeroState.altPersonaCounter = 0;
  gHeroState.scoldEpisodeTurns = 0;
  gDiscState.bottleUsesKept = 0;
  gHubState.randomItemEvent = 0;
  gHubState.phoneCallChoice = 0;
  gHubState.sandDecoyPlaced = 0;
  gHubState.fishingCooldown = 0;
  gHubState.sidekickPunched = 0;
  gDiscState.raining = 0;
  gDiscState.wetGround = 0;
  // Haste is the one condition here that can outlast the floor: while ability 396 is active, both
  // the state and its turns are kept.
  if (gItemState.abilityActive[396] == 0) {
    gHeroState.heroHaste = 0;
    gHeroState.hasteTurns = 0;
  }
  // Shots and time.
  gHeroState.shotPowerUp = 0;
  gHeroState.shotDamageDown = 0;
  gHeroState.shotSatellite = 0;
  gHeroState.bulletStopper = 0;
  gFloorState.trapHurtsMonsters = 0;
  gHeroState.magnetLevel = 0;
  gHeroState.magnetCounter = 0;
  gMonsterState.scentTarget = 0;
  gDiscState.timeErased = 0;
  // The trail is an array, so it is cleared as a whole; sizeof follows its size if that changes.
  std::memset(gHeroState.timeEraseTrail, 0, sizeof gHeroState.timeEraseTrail);
  gHeroState.timeStopTurns = 0;
  gHeroState.timeStopper = 0;
  gHeroState.heroTimeStopMode = 0;
  gHeroState.heroTimeStop = 0;
  gHeroState.heroTimeStopTurns = 0;
  gHubState.floorBossDefeated = 0;
  gHeroState.timeStopEndValue = 0;
  gItemState.lastAllocatedFloorItem = 0;
  // Windows and pictures.
  gMenuState.statusPanelsOpen = 0;
  gMenuState.commandMenuOpen = 0;
  gMenuState.inventoryWindowOpen = 0;
  gEffectState.hitFxFront = 0;
}

// ---- Music and notices -----------------------------------------------------

// The special track of the floor, 0 when the floor keeps the music playing.
int SpecialFloorTrack() {
  if (gHeroState.area == 1 && gHeroState.floor == 12) {
    static constexpr int kByVariant[4] = {986, 998, 978, 977};
    // The variant is checked against the table before it is used as an index; one outside 0..3
    // gives 0, which leaves the music alone.
    return gFloorState.floor12Variant >= 0 && gFloorState.floor12Variant <= 3 ? kByVariant[gFloorState.floor12Variant] : 0;
  }
  if (gHeroState.area == 2 && gHeroState.floor == 30) return 982;
  if (gHeroState.area == 3 && gHeroState.floor == 99) return 990;
  if (gHeroState.area == 5 && gHeroState.floor == 50) return 1000;
  if (gHeroState.area == 5 && gHeroState.floor == 20) return 974;
  if (gHeroState.area == 6 && gHeroState.floor == 30) return 974;
  return 0;
}

void FormatGuardianLine(char* out, const char* name) {
  std::snprintf(out, kMessageLineBytes, "「%s」%s", name, kGuardedLineTail);
}

// The two lines of the guardian notice; a later rule overwrites an earlier one.
void ChooseGuardianLines(char* line1, char* line2) {
  // A null name means no guardian, and then neither line is written. The caller has to pass lines
  // that are already empty.
  const char* name = nullptr;
  if (gHeroState.area == 1 && gHeroState.floor == 12) name = kGuardianFloor12;
  if (gHeroState.area == 2 && gHeroState.floor == 30) name = kGuardianDungeon2;
  if ((gHeroState.area == 3 || gHeroState.area == 7) && gHeroState.floor == 99) name = kGuardianDeep;
  if (gHeroState.area == 5 && gHeroState.floor == 50) name = kGuardianDungeon5Top;
  if (gHeroState.area == 5 && gHeroState.floor == 20) name = kGuardianDungeon5Mid;
  if (gHeroState.area == 6 && gHeroState.floor == 30) name = kEpithetMansion;
  // Runs after the area rules, so an event's guardian replaces the one of the floor. Events 7 and
  // 8 have no name and get their own text below.
  switch (gFloorState.floorEventState) {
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
  // Both lines are set here, because a guardian rule above may already have filled them; line2 is
  // emptied for that reason.
  if (gFloorState.floorEventState == 7) {
    std::snprintf(line1, kMessageLineBytes, "%s", kDesertLine);
    line2[0] = '\0';
  }
  if (gFloorState.floorEventState == 8) {
    std::snprintf(line1, kMessageLineBytes, "%s", kMirageLine);
    line2[0] = '\0';
  }
}

}  // namespace

// ---- Floors ------------------------------------------------------------------

int LastFloorOf(int area) {
  // 0 stands for an area without a last floor, such as area 4.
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
  // Without the test for 0, floor 0 would count as the last floor of an area that has none.
  return last != 0 && floor == last;
}

// Area 5 has a second guarded floor, 20, besides its last one, 50.
bool IsGuardedFloor(int area, int floor) { return IsLastFloor(area, floor) || (area == 5 && floor == 20); }

// Applies its rules from weak to strong, each overwriting roomGridFloor: 0 leads to a special or
// fixed floor, another value to the random builder. Area 1 floor 12 is first set to 1 by the area
// rule and then to 0 because it is guarded.
void ChooseFloorLayoutKind() {
  // 0 is one of twelve results, so a floor with no other rule is special 1 time in 12.
  gFloorState.roomGridFloor = GetRand(11);
  if (gHeroState.floor >= 1 && gHeroState.floor <= 3) gFloorState.roomGridFloor = 1;
  // Has to come before specialFloorRequest is tested below, so that an event floor is not treated
  // as a requested one.
  if (gFloorState.floorEventState >= 1) gFloorState.specialFloorRequest = 0;
  if (gHeroState.area == 1) gFloorState.roomGridFloor = 1;
  if (gFloorState.specialFloorRequest != 0) gFloorState.roomGridFloor = 0;
  if (IsGuardedFloor(gHeroState.area, gHeroState.floor)) gFloorState.roomGridFloor = 0;
  // Last, so it wins over the rest: event 4 uses the room grid, and the other events from 1 to 9
  // do not.
  if (gFloorState.floorEventState >= 1 && gFloorState.floorEventState <= 9) gFloorState.roomGridFloor = gFloorState.floorEventState == 4 ? 1 : 0;
}

void PlaceStairs() {
  // Stays 0 on a floor without stairs, so the early return does not leave the room of the floor
  // before.
  gFloorState.stairsRoom = 0;
  // Floor 12 of area 1 lacks stairs only in variant 0; its other variants go through the search
  // below.
  const bool noStairs = (gHeroState.area == 1 && gHeroState.floor == 12 && gFloorState.floor12Variant == 0) ||
                        ((gHeroState.area == 2 || gHeroState.area == 6) && gHeroState.floor == 30) || ((gHeroState.area == 3 || gHeroState.area == 7) && gHeroState.floor == 99) ||
                        (gHeroState.area == 5 && (gHeroState.floor == 20 || gHeroState.floor == 50));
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
  // Events 5 and 9 put the stairs on a set cell. The search still runs, but its result is replaced
  // without testing the new cell.
  if (gFloorState.floorEventState == 5) {
    x = 30;
    y = 17;
  }
  if (gFloorState.floorEventState == 9) {
    x = 23;
    y = 13;
  }
  gFloorState.stairsGrid[GridIndex(x, y)] = 1;
  // The tile number doubles as the room number. On a corridor cell of event 8 it names no room,
  // hence the IsRoomTile tests before stairsKnown is set.
  gFloorState.stairsRoom = Tile(x, y);
}

// Tries three ways in turn: 500 random cells, the first cell that passes the same test, then the
// first open cell under the looser test. Set cells for events 5 and 9 override all of them. It
// then marks the hero's cell and room and reveals the surroundings.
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
  if (gFloorState.floorEventState == 5) {
    x = 19;
    y = 17;
  }
  if (gFloorState.floorEventState == 9) {
    x = 21;
    y = 16;
  }
  const int i = GridIndex(x, y);
  gHeroState.heroX = static_cast<uint8_t>(x);
  gHeroState.heroY = static_cast<uint8_t>(y);
  // Adds its two bits and keeps whatever else the automap holds for the cell.
  gFloorState.automap[i] |= 3;
  gFloorState.heroCellMark[i] = 1;
  gHeroState.heroRoom = gFloorState.tileMap[i];
  // heroRoom is a raw tile value and may belong to no room; one of kRoomNumbers or more has no
  // entry in roomVisited.
  if (gHeroState.heroRoom < kRoomNumbers) gFloorState.roomVisited[gHeroState.heroRoom] = 1;
  for (int r = 0; r < kRoomNumbers; ++r) gFloorState.rooms[r].lastExit = 0;
  // Event 8 starts without the room reveal, the item marks and the known stairs.
  if (gFloorState.floorEventState != 8) {
    RevealRoomOnAutomap();
    MarkNearbyItemsSeen();
    if (IsRoomTile(gHeroState.heroRoom) && gFloorState.stairsRoom == gHeroState.heroRoom) gFloorState.stairsKnown = 1;
  }
}

void PlaceFollowersOnArrival() {
  if (gSoundState.specialTrackLock != 0) PlayLockedTrackQuietly(0);
  gFloorState.followersPlaced = 0;
  // Just one of the three sources is used per arrival. A hero with followers who enters floor 1 of
  // area 7 leaves the roster as it is, and a guest is considered only when neither other case
  // applies.
  if (gHeroState.followerCount >= 1) {
    PlaceFollowerList();
  } else if (gHeroState.area == 7 && gHeroState.floor == 1) {
    PlaceRosterCompanions();
  } else {
    MaybeSpawnGuest();
  }
}

// Looks for a cell near the hero in a fixed order: up to 19 cells upwards in two columns, then
// three rows sideways, then 500 random draws. The first hit becomes the place of the monster the
// hero carried in.
void PlaceCarriedEnemyOnArrival() {
  const int hx = gHeroState.heroX, hy = gHeroState.heroY;
  int x = 0, y = 0;
  bool found = false;
  // The column above the hero, then the column to its right.
  for (int col = hx; col <= hx + 1 && !found; ++col) {
    // Goes from the nearest cell outwards and stops at row 1, so row 0 is not tried.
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
    // The left side is searched first but only remembered; it is used when the right side of the
    // same row has nothing. A free cell on the right wins even if it is farther away.
    int leftX = -1;
    for (int k = 1; k <= 19; ++k) {
      const int cx = hx - k < 0 ? 0 : hx - k;
      if (IsArrivalCell(cx, row)) {
        leftX = cx;
        break;
      }
    }
    for (int k = 1; k <= 19 && !found; ++k) {
      // Past the edge the offset is clamped to column 56, so the same cell is merely tested again.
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
  if (!found || gFloorState.monsterCount + 1 > kHighestArrivalSlot) return;  // the rider is lost
  const int slot = gFloorState.monsterCount + 1;
  // Copies the whole record, so HP, level and the like survive the change of floor. What belongs
  // to the old floor, its position, room and home, is overwritten below.
  gFloorState.monsters[slot] = gHeroState.carriedMonster;
  NoteMonsterKind(slot);
  MonsterRecord& m = gFloorState.monsters[slot];
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.room = static_cast<uint8_t>(Tile(x, y));
  m.homeX = 0;
  m.homeY = 0;
  // Grid and record must agree: the cell holds the slot number, and that slot holds the cell.
  // monsterCount then takes in the new slot.
  gFloorState.monsterGrid[GridIndex(x, y)] = slot;
  gFloorState.monsterCount = slot;
}

void RollFloorBandSpawns() {
  struct Band {
    int from, to, entry;
  };
  // Floors between the bands have no entry and spawn nothing extra: 1, 3, 4, 9 to 12, 39 and 43.
  // Floor 30 falls into 28..31 and gets entry 12; the last band has no practical upper end.
  static constexpr Band kBands[] = {{2, 2, 1},    {5, 5, 3},    {6, 8, 4},    {13, 15, 7},  {16, 18, 8},
                                    {19, 21, 9},  {22, 24, 10}, {25, 27, 11}, {28, 31, 12}, {32, 34, 13},
                                    {35, 37, 14}, {38, 38, 15}, {40, 40, 16}, {41, 41, 17}, {42, 42, 18},
                                    {44, 47, 19}, {48, 1 << 30, 20}};
  int entry = 0;
  for (const Band& b : kBands)
    if (gHeroState.floor >= b.from && gHeroState.floor <= b.to) entry = b.entry;
  if (entry == 0) return;
  const int kind = gFloorState.bandSpawnKinds[entry];
  // An entry without a kind is skipped before the draw; otherwise the monster comes 1 time in 3.
  if (kind == 0 || GetRand(2) != 1) return;
  gFloorState.spawnReqBandKind = kind;
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  // Like the guest request, this is dropped after its one spawn so that later ones are not
  // affected.
  gFloorState.spawnReqBandKind = 0;
}

// Wakes the floor, shows the notice with its sound and music, and then clears the kind so that it
// is given once. Callers test beforehand that the hero is in the house's room.
void AnnounceMonsterHouse() {
  gRenderState.monstersRevealed = 1;
  gPictureSeams.buildMiniMap();
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind == 0) continue;
    // The wake-up covers the monsters of the whole floor, not just those in the house.
    m.sleep = 0;
    // Kind 8 also sets off the monsters that share the hero's room, but not the hero's companions.
    if (gFloorState.monsterHouseKind == 8 && Tile(m.x, m.y) == gHeroState.heroRoom && (m.flags & MONSTER_FLAG_COMPANION) == 0)
      m.berserkTurns = 1;
  }
  PlaySoundEffect(150);

  char line[kMessageLineBytes] = {};
  // The track for kinds that name none of their own: 4, 5, 9 and the default.
  int track = 984;
  switch (gFloorState.monsterHouseKind) {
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
  // Replaces a special track the floor may have started just before.
  PlayLockedTrack(track);
  PostMessageReplace(1, line);
  PresentFrames(kMonsterHouseNoticeFrames);
  // Announced once: the world turn and the warp test the kind again.
  gFloorState.monsterHouseKind = 0;
}

// Also used for events 7 and 8, whose text names no guardian. It blocks for 45 frames in all: 40
// with the effect and 5 after it.
void AnnounceFloorGuardian() {
  gEffectState.overlaySelector = 1;
  gEffectState.splashFxStep = 1;
  // Starts empty because ChooseGuardianLines writes nothing when no rule fits.
  char line1[kMessageLineBytes] = {};
  char line2[kMessageLineBytes] = {};
  ChooseGuardianLines(line1, line2);
  PostMessageReplace(1, line1, line2);
  PlaySoundEffect(178);
  // Renewing the message's visibility and age before each frame keeps it up for the whole effect.
  // splashFxStep is 1 on the first frame and 40 on the last.
  for (int i = 0; i < 40; ++i) {
    gFrameState.messageVisible = 1;
    gFrameState.messageAge = 0;
    PresentFrame();
    ++gEffectState.splashFxStep;
  }
  gEffectState.overlaySelector = 0;
  gEffectState.splashFxStep = 0;
  PresentFrames(5);
}

// Runs the complete arrival. The order of the calls matters, since the placements read grids that
// earlier calls filled, and ResetPerFloorStates wipes some values that are then set again below
// it.
void EnterFloor() {
  BuildTerrain();
  DrawTileVariants();
  LoadFloorEnemyImages();
  // Comes before the stairs and the other placements, so that they test the tiles with the water
  // already in them.
  ChooseTilesetAndWater();
  gPictureSeams.composeTilesetImages();
  ResetFloorItemFlags();
  PlaceStairs();

  // 4 to 6 items, or 10 to 12 on a lucky floor. That request is used up by one floor.
  gFloorState.floorItemCount = GetRand(2) + 4;
  if (gFloorState.luckyFloorRequest == 1) {
    gFloorState.floorItemCount += 6;
    gFloorState.luckyFloorRequest = 0;
  }
  gFloorState.floorSpecialItemPlaced = 0;
  ScatterFloorItems(0, 0);
  ScatterSpecialFloorItems();
  PlaceItemsAtMarkedCells();
  PlaceFloorTraps();
  if (gFloorState.monsterHouseKind >= 1) ScatterMonsterHouseItems();

  // After items and traps: the start cell must be free of traps, and the items near the hero are
  // marked as seen right away.
  PlaceHeroAtFloorStart();
  if (gItemState.abilityActive[131] == 1) SurroundHeroWithSoundTraps();

  // Slots are given out from 1 again, so this has to come before the first follower is placed.
  gFloorState.monsterCount = 0;
  PlaceFollowersOnArrival();
  SpawnAtMarkedCells();
  SpawnFloorBosses();
  if (gHeroState.area == 5) RollFloorBandSpawns();
  PopulateFloor();
  if (gFloorState.monsterHouseKind >= 1) {
    // The flag is raised only around these 20 spawns, so PopulateFloor above is not touched by it.
    gFloorState.monsterHouseSpawn = 1;
    for (int i = 0; i < 20; ++i) SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
    gFloorState.monsterHouseSpawn = 0;
  }

  ResetPerFloorStates();
  if (gHeroState.hasCarriedMonster != 0) PlaceCarriedEnemyOnArrival();

  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
  // Cleared whether or not a cell was found, so a rider that could not be placed does not turn up
  // on a later floor.
  gHeroState.hasCarriedMonster = 0;
  gHeroState.carriedMonsterTurns = 0;
  gItemState.bareHandBoost = 0;
  gFrameState.messageVisible = 0;
  gHeroState.heroFacing = 2;

  // Has to follow ResetPerFloorStates, which sets floorLit to 0.
  if (gFloorState.tileset == 11 || gFloorState.tileset == 15 || gFloorState.tileset == 19 || gFloorState.tileset == 23 || gFloorState.tileset == 25 ||
      gFloorState.floorEventState == 5 || gFloorState.floorEventState == 7 || gFloorState.floorEventState == 9)
    gFloorState.floorLit = 1;
  // PlaceHeroAtFloorStart may have set this already, but the reset in between cleared it.
  if (IsRoomTile(gHeroState.heroRoom) && gFloorState.stairsRoom == gHeroState.heroRoom) gFloorState.stairsKnown = 1;
  gPictureSeams.startTitleCardFade();
  gPictureSeams.buildMiniMap();

  const int track = SpecialFloorTrack();
  if (track != 0) PlayLockedTrack(track);
  if (gFloorState.monsterHouseKind >= 1 && gHeroState.heroRoom == gFloorState.monsterHouseCell) AnnounceMonsterHouse();
  // In area 1 the notice belongs to variant 0 of floor 12, the variant without stairs.
  if (IsGuardedFloor(gHeroState.area, gHeroState.floor) && !(gHeroState.area == 1 && gFloorState.floor12Variant != 0)) AnnounceFloorGuardian();
  if (gFloorState.floorEventState >= 1) AnnounceFloorGuardian();

  // Saves once the floor is fully set up and announced, and before the arrival scenes play.
  gRunServices.saveGameSlot();
  if (gHubState.pendingHubScene == 2) {
    // Cleared before the scene starts, so it is not played again on the next arrival.
    gHubState.pendingHubScene = 0;
    gHubSeams.playDungeonWorldArrivalScene();
  }
  if (gHeroState.area == 6 && gHeroState.floor == 1) gHubSeams.playMansionArrivalScene();
}

// Loosens the rule in three rounds: a free cell in another room, then one in any room, then any
// cell that is neither wall nor water. On false, x and y hold a rejected draw, and the caller must
// replace them.
bool FindRandomLandingCell(int& x, int& y) {
  for (int i = 0; i < 500; ++i) {
    x = GetRand(55);
    y = GetRand(36);
    const int t = Tile(x, y);
    if (IsRoomTile(t) && t != gHeroState.heroRoom && gFloorState.monsterGrid[GridIndex(x, y)] == 0) return true;
  }
  for (int i = 0; i < 500; ++i) {
    x = GetRand(55);
    y = GetRand(36);
    if (IsRoomTile(Tile(x, y)) && gFloorState.monsterGrid[GridIndex(x, y)] == 0 && !IsHeroCell(x, y)) return true;
  }
  for (int i = 0; i < 1000; ++i) {
    x = GetRand(55);
    y = GetRand(36);
    const int t = Tile(x, y);
    if (t != kTileWall && t != kTileWater && gFloorState.monsterGrid[GridIndex(x, y)] == 0 && !IsHeroCell(x, y)) return true;
  }
  return false;
}

// Eight frames with the lift at 160, 140 and so on down to 20; it ends at 0. The hero is left
// hidden, and the caller has to show him again.
void PlayHeroLiftedAway() {
  gHeroState.heroHidden = 1;
  gRenderState.heroLiftPx = 160;
  gEffectState.heroRiseShown = 1;
  gEffectState.overlaySelector = 1;
  for (int i = 0; i < 8; ++i) {
    PresentFrame();
    gRenderState.heroLiftPx -= 20;
  }
  gEffectState.overlaySelector = 0;
  gEffectState.heroRiseShown = 0;
}

// Frees the hero from any hold, picks a cell, moves him and then does what a step would: room,
// automap, shop and monster house. warpWithFade, warpToFootprint and warpQuiet are set beforehand
// and change how it is shown or where it ends.
void WarpHeroToRandomTile() {
  gHeroState.heldBy = 0;
  gHeroState.holderX = gHeroState.holderY = 0;
  gHeroState.heldAtX = gHeroState.heldAtY = 0;

  if (gFloorState.warpWithFade == 1) {
    PlayHeroLiftedAway();
    PresentFrames(10);
    gHeroState.heroHidden = 0;
    gFloorState.warpWithFade = 0;
  }
  // Uses the old position, so it must run before heroX and heroY change; otherwise two cells would
  // stay marked.
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;

  int x = 0, y = 0;
  bool found = FindRandomLandingCell(x, y);
  // A footprint takes precedence over the random cell, even one that was found, and is forgotten
  // once used.
  if (gFloorState.warpToFootprint == 1) {
    x = gHeroState.footprintX;
    y = gHeroState.footprintY;
    found = true;
    gHeroState.footprintX = gHeroState.footprintY = 0;
  }
  if (gFloorState.warpQuiet == 0) {
    gHeroState.heroHidden = 1;
    PresentFrames(10);
  }
  // With no cell found, the hero goes to his previous position rather than to the rejected draw.
  if (!found) {
    x = gHeroState.heroPrevX;
    y = gHeroState.heroPrevY;
  }
  gHeroState.heroX = static_cast<uint8_t>(x);
  gHeroState.heroY = static_cast<uint8_t>(y);
  gFloorState.heroCellMark[GridIndex(x, y)] = 1;

  // The room is taken from the neighbours, so that arriving in a room does
  // not count as walking into it.
  gHeroState.heroRoom = kTileWater;
  static constexpr int kNx[4] = {-1, 1, 0, 0};
  static constexpr int kNy[4] = {0, 0, 1, -1};
  // The last room tile among left, right, below and above decides. With none beside the cell,
  // heroRoom stays kTileWater, which the room tests below do not take for a room.
  for (int d = 0; d < 4; ++d) {
    const int nx = x + kNx[d], ny = y + kNy[d];
    if (nx < 0 || nx >= kGridW || ny < 0 || ny >= kGridH) continue;
    if (IsRoomTile(Tile(nx, ny))) gHeroState.heroRoom = static_cast<uint8_t>(Tile(nx, ny));
  }
  UpdateAfterHeroMove();
  RevealRoomOnAutomap();
  MarkNearbyItemsSeen();
  if (gFloorState.floorEventState != 8 && IsRoomTile(gHeroState.heroRoom) && gFloorState.stairsRoom == gHeroState.heroRoom) gFloorState.stairsKnown = 1;

  if (gFloorState.warpQuiet == 0) {
    gHeroState.heroHidden = 1;
    gRenderState.heroLiftPx = 0;
    gEffectState.heroRiseShown = 1;
    gEffectState.overlaySelector = 1;
    // The lift runs the other way from PlayHeroLiftedAway: 0, 20 and so on up to 140 are shown,
    // and it ends at 160.
    for (int i = 0; i < 8; ++i) {
      PresentFrame();
      gRenderState.heroLiftPx += 20;
    }
    PlaySoundEffect(217);
    gEffectState.heroRiseShown = 0;
    gEffectState.overlaySelector = 0;
    gHeroState.heroHidden = 0;
    gHeroState.heroFacing = 2;
    PresentFrames(10);
  }
  // Clears what the monsters had lined up, so that nothing chosen before the warp is carried out
  // after it.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    gFloorState.monsters[s].specialRequest = 0;
    gFloorState.monsters[s].turnAction = 0;
  }
  gPictureSeams.buildMiniMap();
  // warpQuiet is read for the last time here, and so it is cleared only now. Both ways of arriving
  // wait ten frames.
  if (gFloorState.warpQuiet != 0) {
    PresentFrames(10);
    gFloorState.warpQuiet = 0;
  }
  if (gFloorState.monsterHouseKind >= 1 && gHeroState.heroRoom == gFloorState.monsterHouseCell) {
    gHeroState.heroDashing = 0;
    AnnounceMonsterHouse();
  }
  // Only a change of the mark matters: from marked to unmarked can raise the alarm, from unmarked
  // to marked can bring the welcome. A warp between two marked cells does neither.
  const int before = gFloorState.roomMarks[GridIndex(gHeroState.heroPrevX, gHeroState.heroPrevY)];
  const int now = gFloorState.roomMarks[GridIndex(x, y)];
  if (before >= 1 && now == 0 && gMonsterState.thiefAlarm == 0) RaiseThiefAlarm();
  // The position test keeps a warp that ended where it began from counting as an entrance, and
  // shopWelcomed prevents a second greeting.
  if (before == 0 && now >= 1 && gMonsterState.thiefAlarm == 0 && gHeroState.shopWelcomed == 0 && (x != gHeroState.heroPrevX || y != gHeroState.heroPrevY)) {
    gHeroState.heroDashing = 0;
    WelcomeToRestaurant();
  }
  gFloorState.warpedThisTurn = 1;
}
