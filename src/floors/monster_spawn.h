// The monster table's one way of creating monsters during play: SpawnMonster
// finds a cell by its placement mode, chooses the kind (floor tables, then
// the caller's request, then a monster house's theme) and fills the record
// from the kind's catalogue row and the rules of the kind and the request.
//
// Calling protocol of a request: set the request global (and its companions,
// such as a level or a facing) just before the call and clear it just after.
// The requests are read in a fixed order; the last one set wins.
#pragma once

#include <cstdint>
#include <optional>

#include "floors/floors_state.h"

// Placement modes of SpawnMonster.
constexpr int SPAWN_MODE_ROOM = 0;              // a random free room cell away from the hero
constexpr int SPAWN_MODE_BESIDE_HERO = 1;       // a free neighbour of the hero
constexpr int SPAWN_MODE_AT_CELL = 2;           // exactly (x, y)
constexpr int SPAWN_MODE_AT_OR_NEAR_CELL = 3;   // (x, y) or a free neighbour of it
constexpr int SPAWN_MODE_AT_SPAWN_POINT = 4;    // exactly (gFloorState.spawnPointX, gFloorState.spawnPointY)
constexpr int SPAWN_MODE_IN_ROOM = 5;           // a random free cell of gFloorState.spawnTargetRoom

// Creates one monster in slot gFloorState.monsterCount + 1 (see the modes above). x and
// y are read by modes 2 and 3, by mode 0 with the copy request and by layout
// placement; 0 otherwise. Layout placement takes its cell as given, without
// the mode's own search (a random search could miss a small puzzle room).
// A refused call leaves the table and the grid as they were.
void SpawnMonster(int mode, int x, int y);
// Adds part 1, 2 or 3 of the two-by-two boss (kinds 102, 103, 104) at
// (gFloorState.spawnPointX, gFloorState.spawnPointY), unchecked.
void SpawnBossPart(int part);
// Dungeon 4's level and HP scaling of the monster in gFloorState.currentMonster.
void ScaleMonsterStrength();
// The kind a new mimic imitates.
int PickImitatedKind();

// Shared with the floor population.
// 1 when the kind may be made: 1..249 with a filled catalogue row.
bool IsSpawnableKind(int kind);
// A cell on which a new monster may be put: no monster, not the hero's.
bool IsFreeMonsterCell(int x, int y);
// A free cell of a plain room (not the shop, no room mark), or in event
// state 8 a free corridor cell.
bool IsFreePlainRoomCell(int x, int y);
// The random facing of a new monster (one draw).
uint8_t RollSpawnFacing();
// The random wander direction of a new monster (one draw).
uint8_t RollWanderDir();
// The visibility and attack bonus that some kinds are born with.
void ApplyKindVisibility(MonsterRecord& m);
// A new monster's record, as the spawner and the floor's population fill it
// (what the two decide differently is given here; the kind's row and the
// draws give the rest).
struct NewMonster {
  int slot = 0;
  int kind = 0;
  int x = 0;
  int y = 0;
  int32_t hp = 0;
  uint8_t moveMode = 3;
  // Replaces the drawn facing (which is drawn in every case).
  std::optional<uint8_t> facing = std::nullopt;
  uint8_t room = 0;
  uint8_t sleep = 0;
  // Rooted besides the kind's own flag 0x40000.
  bool rooted = false;
  int32_t exp = 0;
  uint8_t confusedTurns = 0;
  int32_t kindParam = 0;
  // A layout placement: kind 121's rare parameter is not drawn.
  bool layout = false;
  // Kind 156's parameter is drawn (one in four is 1).
  bool drawsKind156Param = false;
  // Invisible besides the kind's own visibility.
  bool invisible = false;
  // Flags added to the kind's.
  uint32_t extraFlags = 0;
  // Kinds 40 and 54 walk in step with the first of them on the floor.
  bool squadInStep = false;
  // While the ability of DISC kind 139 works, a GetRand(halfHpRoll) of 0
  // halves the HP.
  int halfHpRoll = 0;
};
// Fills gFloorState.monsters[n.slot] (cleared first) and marks its cell, in this order
// of draws: the facing, kind 121's (and 156's) parameter, the kind's
// visibility, the mimic's kind, the walk phase, the wander direction, the
// half HP.
void FillNewMonsterRecord(const NewMonster& n);
// The three other cells of a kind-101 boss at (x, y) are floor (not water or
// corridor) without hero or monster, and three more slots are free.
bool BossPartCellsFree(int x, int y);
// Loads the part images and adds the three parts around the boss at (x, y).
void PlaceBossParts(int x, int y);
// Takes the monster in `slot` off the floor again and gives its slot back.
void RemoveSpawnedMonster(int slot);
