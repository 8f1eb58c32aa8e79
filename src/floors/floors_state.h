// Floor tables of monsters, items and traps, and the floor's event state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "floors/floor_grid.h"
#include "floors/monster_images.h"
#include "floors/monster_kind_tables.h"
#include "floors/traps.h"
#include "items/items_state.h"

// One live monster of the floor, 84 bytes, saved byte for byte.
struct MonsterRecord {
  int32_t hp;
  int32_t exp;
  int32_t specialRequest;
  int32_t holdsLoot;
  int32_t meleeTarget;
  int32_t holdTurns;
  int32_t kindParam;
  uint32_t flags;
  int32_t homeX;
  int32_t homeY;
  int32_t stuckSteps;
  int32_t level;
  int32_t kindCounter;
  int16_t kind;
  int8_t x;
  int8_t y;
  uint8_t moveMode;
  uint8_t facing;
  uint8_t moved;
  uint8_t attackAnim;
  uint8_t pose;
  uint8_t turnAction;
  uint8_t room;
  uint8_t blinkState;
  uint8_t sleep;
  uint8_t stunTurns;
  uint8_t rooted;
  uint8_t fastState;
  uint8_t confusedTurns;
  uint8_t berserkTurns;
  uint8_t attached;
  uint8_t order;
  uint8_t attacking;
  uint8_t blinked;
  uint8_t blindTurns;
  uint8_t fuseTurns;
  int8_t attackBonus;
  uint8_t invisible;
  uint8_t walkPhase;
  uint8_t wanderDir;
  uint8_t prevRoom;
  uint8_t prevFacing;
  uint8_t halfHp;
  uint8_t pad83;
};
static_assert(sizeof(MonsterRecord) == 84);
static_assert(offsetof(MonsterRecord, kind) == 52 && offsetof(MonsterRecord, moveMode) == 56);
static_assert(offsetof(MonsterRecord, sleep) == 64 && offsetof(MonsterRecord, prevRoom) == 80);
static_assert(offsetof(MonsterRecord, exp) == 4 && offsetof(MonsterRecord, specialRequest) == 8 &&
              offsetof(MonsterRecord, holdsLoot) == 12 && offsetof(MonsterRecord, meleeTarget) == 16 &&
              offsetof(MonsterRecord, holdTurns) == 20 && offsetof(MonsterRecord, kindParam) == 24 &&
              offsetof(MonsterRecord, flags) == 28 && offsetof(MonsterRecord, homeX) == 32 &&
              offsetof(MonsterRecord, homeY) == 36 && offsetof(MonsterRecord, stuckSteps) == 40 &&
              offsetof(MonsterRecord, level) == 44 && offsetof(MonsterRecord, kindCounter) == 48);
static_assert(offsetof(MonsterRecord, x) == 54 && offsetof(MonsterRecord, y) == 55 &&
              offsetof(MonsterRecord, facing) == 57 && offsetof(MonsterRecord, moved) == 58 &&
              offsetof(MonsterRecord, attackAnim) == 59 && offsetof(MonsterRecord, pose) == 60 &&
              offsetof(MonsterRecord, turnAction) == 61 && offsetof(MonsterRecord, room) == 62 &&
              offsetof(MonsterRecord, blinkState) == 63 && offsetof(MonsterRecord, stunTurns) == 65 &&
              offsetof(MonsterRecord, rooted) == 66 && offsetof(MonsterRecord, fastState) == 67 &&
              offsetof(MonsterRecord, confusedTurns) == 68 && offsetof(MonsterRecord, berserkTurns) == 69);
static_assert(offsetof(MonsterRecord, attached) == 70 && offsetof(MonsterRecord, order) == 71 &&
              offsetof(MonsterRecord, attacking) == 72 && offsetof(MonsterRecord, blinked) == 73 &&
              offsetof(MonsterRecord, blindTurns) == 74 && offsetof(MonsterRecord, fuseTurns) == 75 &&
              offsetof(MonsterRecord, attackBonus) == 76 && offsetof(MonsterRecord, invisible) == 77 &&
              offsetof(MonsterRecord, walkPhase) == 78 && offsetof(MonsterRecord, wanderDir) == 79 &&
              offsetof(MonsterRecord, prevFacing) == 81 && offsetof(MonsterRecord, halfHp) == 82);

// One trap of the floor, 24 bytes, saved byte for byte.
struct TrapRecord {
  int32_t kind;
  int32_t x;
  int32_t y;
  int32_t firing;
  uint8_t revealed;
  uint8_t room;
  uint8_t reserved[2];
  int32_t param;
};
static_assert(sizeof(TrapRecord) == 24);
static_assert(offsetof(TrapRecord, revealed) == 16 && offsetof(TrapRecord, param) == 20);

constexpr int kMaxMonsters = 300;
constexpr int kMaxFloorItems = 300;
constexpr int kMaxTraps = 300;

constexpr int kMonsterCat = 37;
constexpr int kMonsterCopyDoll = 49;
// The kinds the monsters' turn looks for across the whole monster table: the
// cat, the copy doll and the two kinds others hunt (119, 147).
constexpr int kCensusKinds[] = {kMonsterCat, kMonsterCopyDoll, 119, 147};
constexpr int kCensusKindCount = static_cast<int>(sizeof kCensusKinds / sizeof kCensusKinds[0]);
constexpr int kCensusWords = (kMaxMonsters + 63) / 64;

// Which slots of the monster table hold each census kind, so that the turn
// finds them without reading every record. Kept in step with the table by
// every write of a kind (SetMonsterKind, NoteMonsterKind) and of the whole
// table (RecountMonsterCensus); the monsters' decision phase counts it afresh
// when it starts.
struct MonsterCensus {
  // Per slot: 1 + the index in kCensusKinds it is counted under, 0 none.
  uint8_t counted[kMaxMonsters];
  // Per census kind: bit s set while slot s holds that kind.
  uint64_t slots[kCensusKindCount][kCensusWords];
};

// The grids and tables of what lies on the floor: every floor build, run and new game empties them.
struct FloorTables {
  // ---- The grids: rooms, item spots, the shopkeeper, the stairs, monsters, items and traps.
  uint8_t roomMarks[kGridCells] = {};
  // 1 wares, 2 a free item, 3 unused spot
  uint8_t itemSpotMarks[kGridCells] = {};
  // 1 = spawn the shopkeeper here
  uint8_t shopkeeperSpawnMarks[kGridCells] = {};
  // 1 = the stairs
  uint8_t stairsGrid[kGridCells] = {};
  // 1-based slot in gFloorState.monsters
  int32_t monsterGrid[kGridCells] = {};
  // 1-based index in gFloorState.floorItems
  int32_t floorItemGrid[kGridCells] = {};
  // 1-based index in gFloorState.traps
  int32_t trapGrid[kGridCells] = {};

  // ---- The tables.
  // Record 0 is the generator's scratch record; 200 + m is carried by monster m.
  ItemRecord floorItems[kMaxFloorItems] = {};
  // Record 0 is never a trap; live records are 1..gFloorState.trapCount.
  TrapRecord traps[kMaxTraps] = {};
  // Slot 0 is never a monster; live monsters are 1..gFloorState.monsterCount.
  MonsterRecord monsters[kMaxMonsters] = {};
  // The slots of the census kinds in gFloorState.monsters.
  MonsterCensus monsterCensus = {};
};

// The floor's terrain and what the hero knows of it: the floor build and a new game clear it, a new run keeps it
// until the hub is built.
struct FloorMap {
  uint8_t tileMap[kGridCells] = {};
  // 1 on the hero's cell
  uint8_t heroCellMark[kGridCells] = {};
  // bit 0 seen, bit 1 walked
  uint16_t automap[kGridCells] = {};
  int32_t roomVisited[kRoomNumbers] = {};
};

// The floor's counts and markers that a new run clears.
struct FloorPerRun {
  // ---- The counts of the tables and the bands drawn.
  int32_t floorItemCount = 0;
  int32_t monsterCount = 0;
  int32_t trapCount = 0;
  // Dungeon 5's band kinds of the run (slots 1..20 used).
  int32_t bandSpawnKinds[30] = {};

  // ---- The shop, the monster house, the stairs, features and events.
  // room cell of the shop, 0 none
  int32_t shopCell = 0;
  int32_t shopRoom = 0;
  // 0 bottom, 1 left, 2 right, 3 top
  int32_t shopEntrance = 0;
  int32_t shopEntranceCopy = 0;
  uint8_t shopPlaced = 0;
  // 0 none, 1 plain, 2..11 themed
  uint8_t monsterHouseKind = 0;
  uint8_t monsterHouseCell = 0;
  int32_t stairsKnown = 0;
  int32_t stairsRoom = 0;
  int32_t feature2Known = 0;
  int32_t feature2Room = 0;
  int32_t floorLit = 0;
  int32_t floorResetValue = 0;
  uint8_t floorEntryFlag = 0;
  int32_t trapHurtsMonsters = 0;
  // 0 a normal floor, 1..9 a floor event.
  int32_t floorEventState = 0;
  // One-shot request for a special floor, consumed by the special-floor builder.
  int32_t specialFloorRequest = 0;
  uint8_t luckyFloorRequest = 0;
  int32_t bossFloorActive = 0;
  uint8_t eventBossPlaced = 0;
  int32_t bareHandedRun = 0;
  uint8_t jailerReturnTaken = 0;
};

// The record of the floor: its grids, its tables of items, traps and monsters, its building and
// events. Each member starts from its default; docs/state_records.md gives the naming rule and the
// resets.
struct FloorState : FloorTables, FloorMap, FloorPerRun {
  // ---- from floors/floor_entry.h
  // Warp controls: the caller asks for the lift-off picture first / for no
  // vanish and landing pictures / for the footprint cell as the target.
  uint8_t warpWithFade = 0;
  uint8_t warpQuiet = 0;
  uint8_t warpToFootprint = 0;
  // Set by every warp; the world turn reads and clears it.
  uint8_t warpedThisTurn = 0;

  // ---- from floors/floor_grid.h
  // tile picture variant 0..9
  uint8_t tileVariantGrid[kGridCells] = {};
  // scratch of the water merge: 13 = water
  uint8_t waterGrid[kGridCells] = {};
  // At program start the buffer holds the small map that a new game converts
  // before the opening scene and the hub are set up.
  char layoutRows[kLayoutRows][kLayoutCols] = {
    "###################^^^########",
    "##########.#######^^^^111111##",
    "##########...#####^^^^111111##",
    "######........####^^^^111111##",
    "#######.......####^^^^111111##",
    "#######.......####^^^^111111##",
    "##################^^^^111111##",
    "##################^^^^111111##",
    "##################^^^^111111##",
    "##################^^^^111111##",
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
  // '#' no water, '^' water
  char waterRows[kLayoutRows][kLayoutCols] = {};
  // by room number; 1..12 used
  RoomRecord rooms[kRoomRecords] = {};
  // 0 none, 1 a room, 2 the shop
  uint8_t roomCellKind[kRoomNumbers] = {};
  // Builder state.
  // room cell 1..12 being built
  int32_t layoutCell = 0;
  int32_t templateWidth = 0;
  int32_t templateHeight = 0;
  int32_t templateTopExits = 0;
  int32_t templateBottomExits = 0;
  int32_t templateLeftExits = 0;
  int32_t templateRightExits = 0;
  int32_t chosenTopExit = 0;
  int32_t chosenBottomExit = 0;
  int32_t chosenLeftExit = 0;
  int32_t chosenRightExit = 0;
  int32_t stampX = 0;
  int32_t stampY = 0;
  uint8_t stampShop = 0;
  // 1 = the next floor comes from the random builder
  int32_t roomGridFloor = 0;
  // Shop spots, written when a keeper letter is stamped or converted.
  int32_t keeperHomeX = 0;
  int32_t keeperHomeY = 0;
  int32_t keeperGuardX = 0;
  int32_t keeperGuardY = 0;
  int32_t keeperAltX = 0;
  int32_t keeperAltY = 0;

  // ---- from floors/floor_items.h
  // 1: make one new record and stop.
  uint8_t itemPlaceSingle = 0;
  // 1: put the item exactly on the cell passed in (with gFloorState.itemPlaceSingle).
  uint8_t itemPlaceAtCell = 0;
  // 1: the new item is marked seen.
  uint8_t itemDropSeen = 0;
  // k >= 1: the new record is a copy of order k instead of a generated item.
  uint8_t orderDeliveryIndex = 0;
  // The theme of the shop's wares, 0..19, drawn by the floor entry.
  uint8_t shopThemeRoll = 0;
  // 1 once a shop ware of this floor hides a creature (cleared by the floor entry).
  uint8_t floorSpecialItemPlaced = 0;

  // ---- from floors/floors_state.h
  // Saved with the game in the game-state record (the save slot's head).
  int32_t runDeepestFloor = 0;
  int32_t tileset = 0;
  int32_t deepestFloor1 = 0;
  int32_t deepestFloor2 = 0;
  int32_t deepestFloor3 = 0;
  int32_t deepestFloor4 = 0;
  int32_t floor12Variant = 0;
  int32_t deepestFloor5 = 0;
  // The deepest floor reached in dungeon 6 (not part of the saved record).
  int32_t deepestFloor6 = 0;
  int32_t runStartTime[6] = {};
  uint8_t inHub = 0;
  uint8_t followersPlaced = 0;
  // 1 while a puzzle floor is played (its stairs lead back to the title).
  uint8_t dungeonFinished = 0;
  // Monster slots of the hub characters of kinds 55 (the turtle) and 142,
  // written when the hub's characters are placed.
  int32_t hubKind55Slot = 0;
  int32_t hubKind142Slot = 0;

  // ---- from floors/item_generation.h
  // The floor record the generator fills (0 is the scratch record).
  int32_t genItemIndex = 0;
  // The class asked for; any other value leaves the record empty.
  uint8_t itemGenClass = 0;
  // 1 while shop goods are generated (never cursed by the roll, no containers
  // among the first draws, plain food).
  uint8_t itemGenShopWares = 0;
  // 1 while a container's contents are made (or a drop asks for it): the food
  // and book tables change.
  uint8_t itemGenAltTable = 0;
  // 1 while the drop of a dungeon-5 band monster is made.
  uint8_t dropFromBandMonster = 0;
  // 1: an equipment DISC with a forced star (dungeons 3, 5 and 7).
  uint8_t itemReqStarDisc = 0;
  // Item requests: each forces a kind (and the class, through the placement).
  // 399 +3, identified, uncursed, 1 free place
  uint8_t itemReqKind399 = 0;
  // 393, the same way
  uint8_t itemReqKind393 = 0;
  // 647 booby-trapped
  uint8_t itemReqKind647 = 0;
  uint8_t itemReqKind571 = 0;
  uint8_t itemReqKind583 = 0;
  uint8_t itemReqKind637 = 0;
  uint8_t itemReqKind713 = 0;
  uint8_t itemReqKind718 = 0;
  // 1: 725, 2: 733
  uint8_t itemReqKind725 = 0;
  uint8_t itemReqKind720 = 0;
  uint8_t itemReqKind900 = 0;
  uint8_t itemReqKind899 = 0;
  uint8_t itemReqKind712 = 0;
  uint8_t itemReqKind715 = 0;
  uint8_t itemReqKind716 = 0;
  // 729 booby-trapped
  uint8_t itemReqKind729 = 0;
  // n >= 1: 700 with star n
  uint8_t itemReqKind700 = 0;
  uint8_t itemReqKind717 = 0;
  // 1..3: 644..646
  uint8_t itemReqKind644 = 0;
  uint8_t itemReqKind801 = 0;
  uint8_t itemReqKind807 = 0;
  uint8_t itemReqKind816 = 0;
  // a gold pile
  uint8_t itemReqGold = 0;
  // >= 1: the book table
  uint8_t itemReqBooks = 0;
  // a memory, ranged or equipment DISC
  uint8_t itemReqAnyClass = 0;

  // ---- from floors/monster_images.h
  int32_t monsterImagesA[kMonsterImageKinds] = {};
  int32_t monsterImagesB[kMonsterImageKinds] = {};

  // ---- from floors/monster_kind_tables.h
  int32_t floorKinds[kFloorKindsSize] = {};

  // ---- from floors/monster_spawn.h
  // The slot of the monster just made (after a refusal it is not a monster).
  int32_t currentMonster = 0;
  // The kind being spawned: PickSpawnKind writes it, the requests override it.
  int32_t spawnKind = 0;
  // Outcome of modes 1, 3 and 5: 1 a monster was made, 0 refused.
  uint8_t spawnSucceeded = 0;
  // Room id (terrain value) of the chosen cell.
  int32_t spawnRoom = 0;
  // The cell of mode 4 and of SpawnBossPart.
  int32_t spawnPointX = 0;
  int32_t spawnPointY = 0;
  // The room of mode 5.
  int32_t spawnTargetRoom = 0;
  // Mode 1: keypad direction from the hero to the new monster.
  uint8_t spawnDirFromHero = 0;
  // Mode 0: 1 when the random search found a cell.
  uint8_t cellFound = 0;
  // 1 while the floor entry spawns the monster house's monsters (also the
  // trap placer's given-cell request).
  int32_t monsterHouseSpawn = 0;
  // Puzzle layout placement: put the monster exactly on (x, y) with the
  // layout's kind and variant (also read by the trap placer).
  int32_t spawnFromLayout = 0;
  uint8_t layoutSpawnKind = 0;
  // 1 invisible, 2 visible; kind 79: facing down / up
  uint8_t layoutSpawnParam = 0;
  // Spawn requests, in the order they are read (gMonsterState.thiefAlarm and gMonsterState.summonKind
  // belong to the monsters' code and are read in between).
  // kind 8, 24 or 25
  uint8_t spawnReqCorpses = 0;
  // 1 kind 53, 2 kind 199
  uint8_t spawnReqNewLife = 0;
  // kind 17
  uint8_t spawnReqBombTank = 0;
  // kind 22
  uint8_t spawnReqClayDoll = 0;
  // kind 18, awake
  uint8_t spawnReqMapItem = 0;
  // 1 kind 16, 2 kind 62
  uint8_t spawnReqHatch = 0;
  // 1 kind 43, 2 kind 29
  uint8_t spawnReqAbilityA = 0;
  // kind 13; mode 0 places exactly on (x, y)
  uint8_t spawnReqCopy = 0;
  // kind k, facing gFloorState.spawnReqSplitFacing
  int32_t spawnReqSplitKind = 0;
  uint8_t spawnReqSplitFacing = 0;
  // 1..12 and 99: the follower kinds
  uint8_t spawnReqFollower = 0;
  // kind 180, a companion
  uint8_t spawnReqGuardian = 0;
  // kind 49, a companion with the hero's HP
  uint8_t spawnReqHeroDouble = 0;
  // kind gFloorState.spawnReqGhostKind
  uint8_t spawnReqGhost = 0;
  int32_t spawnReqGhostKind = 0;
  // kind 6, a companion
  uint8_t spawnReqPlacedDoll = 0;
  // kind 17, a companion
  uint8_t spawnReqHomingBomb = 0;
  // 1..5 kinds 77, 91, 92, 76, 12
  uint8_t spawnReqGrowth = 0;
  // 1..3 kinds 77, 76, 12
  uint8_t spawnReqAbilityB = 0;
  // kind k, awake
  int32_t spawnReqAbilityKind = 0;
  // kind 50
  uint8_t spawnReqTimeErase = 0;
  // kind 54, chasing
  uint8_t spawnReqReinforcement = 0;
  // kind 116, chasing
  uint8_t spawnReqCatBag = 0;
  // kind 10
  uint8_t spawnReqLanding = 0;
  // kind 146, a companion
  uint8_t spawnReqSwordDouble = 0;
  // 1 kind 21, 2 kind 31
  uint8_t spawnReqAbilityC = 0;
  // kind 130
  uint8_t spawnReqShopGuard = 0;
  // kind 118
  uint8_t spawnReqGraffiti = 0;
  // kind k, invisible
  int32_t spawnReqInvisibleKind = 0;
  // kind 123 facing this value
  uint8_t spawnReqHeirFacing = 0;
  // kind gHeroState.pendingEmergeKind, facing as the hero
  uint8_t spawnReqEmerge = 0;
  // kind k at gFloorState.spawnReqReleasedLevel, confused
  int32_t spawnReqReleasedKind = 0;
  int32_t spawnReqReleasedLevel = 0;
  // kind 170
  uint8_t spawnReqAbilityD = 0;
  // kind 33
  uint8_t spawnReqShopkeeper = 0;
  // a floor boss by code
  uint8_t spawnReqBoss = 0;
  // kind k at level 5, dormant
  int32_t spawnReqBandKind = 0;
  // kind 78 one time in ten, else 22
  uint8_t spawnReqDig = 0;
  // kind 40, 41, 42 or 54
  uint8_t spawnReqLurker = 0;
  // the floor's kind, invisible
  uint8_t spawnReqInvisible = 0;

  // ---- from floors/stairs.h
  // The prompt's row: 1 the first row (go), 0 the second (stay).
  uint8_t stairsChoice = 0;
  // 1 when the hero stayed on the stairs without moving (the prompt is not
  // offered again until he moves).
  uint8_t stayedOnStairs = 0;
  // Points a cleared dungeon adds to the run's score.
  int32_t clearBonus = 0;

  // ---- from floors/trap_effects.h
  // 1 while the fishing trap pulls the hero himself up (shooting item 415).
  uint8_t heroFishedUp = 0;
  // 1 after the fishing trap carried the hero off: a step-on command that set
  // the trap off ends without using the turn. The world turn clears it.
  uint8_t heroCarriedOff = 0;
  // 1 after an undead hero was burnt by the rose thorn.
  uint8_t undeadThornBurn = 0;

  // ---- from floors/traps.h
  char trapKindNames[kTrapKinds][kTrapNameBytes] = {};
  char trapKindDescriptions[kTrapKinds][kTrapDescriptionBytes] = {};
  // the kind a puzzle layout asks for
  int32_t trapForcedKind = 0;
  // 1 when the random cell search found nothing.
  uint8_t trapPlaceFailed = 0;
  // The given cell of the requests above; also the cell chosen by the last item
  // placement.
  int32_t placeX = 0;
  int32_t placeY = 0;
  // Set by the step-on command around its StepOnTrap: hero-set kinds report
  // themselves, the foresight is skipped and the trap fires.
  uint8_t forceTrapFire = 0;
  // Step of the firing trap's picture, cleared when a trap fires.
  int32_t trapAnimStep = 0;
};
extern FloorState gFloorState;

// The terrain of a cell; a cell outside the grid reads as wall.
inline int TileAt(int x, int y) { return InGrid(x, y) ? gFloorState.tileMap[GridIndex(x, y)] : kTileWall; }

// The slot of the monster on a cell; 0 for none and outside the grid.
inline int MonsterSlotAt(int x, int y) { return InGrid(x, y) ? gFloorState.monsterGrid[GridIndex(x, y)] : 0; }

// The record in slot `slot` of the table; null for 0 and slots outside it.
inline MonsterRecord* MonsterInSlot(int slot) { return slot >= 1 && slot < kMaxMonsters ? &gFloorState.monsters[slot] : nullptr; }
// A live monster's slot: 1..gFloorState.monsterCount (and inside the table) with a kind.
inline bool IsLiveSlot(int slot) {
  return slot >= 1 && slot < kMaxMonsters && slot <= gFloorState.monsterCount && gFloorState.monsters[slot].kind != 0;
}
// The census follows slot `slot`'s kind as the record holds it now; call it
// after any write that may change a table record's kind (a whole record
// copied or cleared). Slots outside the table are ignored.
void NoteMonsterKind(int slot);
// The same for a record given by reference; a record outside the table (the
// carried monster, a scratch record) is ignored.
void NoteMonsterRecord(const MonsterRecord& m);
// Gives the record its kind and keeps the census in step.
void SetMonsterKind(MonsterRecord& m, int kind);
// Counts the census afresh from the whole table: after the table was written
// as a whole (cleared, loaded, copied back).
void RecountMonsterCensus();
// The slots 1..last holding census kind `kind` (one of kCensusKinds), in slot
// order: calls visit(slot) for each until it returns true; returns that slot,
// 0 when none did.
template <typename Visit>
int VisitCensusSlots(int kind, int last, Visit visit);
// The first slot of 1..last holding census kind `kind`; 0 none.
int FirstCensusSlot(int kind, int last);
// The slots 1..last holding either of two census kinds, in slot order, as
// VisitCensusSlots.
template <typename Visit>
int VisitCensusSlotsOfEither(int kindA, int kindB, int last, Visit visit);
// True when the census agrees with every slot of the table; else false with
// the first slot that differs and the kind it holds (for the world checks).
bool MonsterCensusMatchesTable(int* slotOut, int* kindOut);

// The index of a census kind in kCensusKinds; -1 for other kinds.
constexpr int CensusIndex(int kind) {
  for (int i = 0; i < kCensusKindCount; ++i) {
    if (kCensusKinds[i] == kind) return i;
  }
  return -1;
}

namespace census_detail {
template <typename Visit>
int VisitWords(const uint64_t* a, const uint64_t* b, int last, Visit visit) {
  if (last >= kMaxMonsters) last = kMaxMonsters - 1;
  for (int w = 0; w * 64 <= last; ++w) {
    uint64_t bits = a[w] | (b != nullptr ? b[w] : 0);
    while (bits != 0) {
      const int slot = w * 64 + __builtin_ctzll(bits);
      if (slot > last) return 0;
      if (visit(slot)) return slot;
      bits &= bits - 1;
    }
  }
  return 0;
}
}  // namespace census_detail

template <typename Visit>
int VisitCensusSlots(int kind, int last, Visit visit) {
  return census_detail::VisitWords(gFloorState.monsterCensus.slots[CensusIndex(kind)], nullptr, last, visit);
}

template <typename Visit>
int VisitCensusSlotsOfEither(int kindA, int kindB, int last, Visit visit) {
  return census_detail::VisitWords(gFloorState.monsterCensus.slots[CensusIndex(kindA)],
                                   gFloorState.monsterCensus.slots[CensusIndex(kindB)], last, visit);
}

// The record leaves play: no kind, no flags, on no cell. Its grid mark is
// the caller's to clear.
inline void EmptyMonsterRecord(MonsterRecord& m) {
  SetMonsterKind(m, 0);
  m.flags = 0;
  m.x = 0;
  m.y = 0;
}
// The monster leaves the board, keeping its kind: on no cell, with no step,
// swing, pose, plan, melee target, hold or attachment left. Its grid mark is
// the caller's to clear.
inline void TakeMonsterOffBoard(MonsterRecord& m) {
  m.x = 0;
  m.y = 0;
  m.moved = 0;
  m.attackAnim = 0;
  m.pose = 0;
  m.turnAction = 0;
  m.specialRequest = 0;
  m.meleeTarget = 0;
  m.holdTurns = 0;
  m.attached = 0;
}
// The slot of the live monster on a cell; 0 for none and outside the grid.
inline int LiveMonsterAt(int x, int y) {
  const int slot = MonsterSlotAt(x, y);
  return IsLiveSlot(slot) ? slot : 0;
}
// The floor record of the item lying on a cell: the grid's record when it is
// one of 1..299 and holds an item; 0 for none and outside the grid.
inline int FloorItemAt(int x, int y) {
  const int r = InGrid(x, y) ? gFloorState.floorItemGrid[GridIndex(x, y)] : 0;
  return r >= 1 && r < kMaxFloorItems && gFloorState.floorItems[r].kind != 0 ? r : 0;
}

