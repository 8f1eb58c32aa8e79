// Floor tables of monsters, items and traps, and the floor's event state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "floors/floor_grid.h"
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

// Slot 0 is never a monster; live monsters are 1..gMonsterCount.
extern MonsterRecord gMonsters[kMaxMonsters];
extern int32_t gMonsterCount;
// The record in slot `slot` of the table; null for 0 and slots outside it.
inline MonsterRecord* MonsterInSlot(int slot) { return slot >= 1 && slot < kMaxMonsters ? &gMonsters[slot] : nullptr; }
// A live monster's slot: 1..gMonsterCount (and inside the table) with a kind.
inline bool IsLiveSlot(int slot) {
  return slot >= 1 && slot < kMaxMonsters && slot <= gMonsterCount && gMonsters[slot].kind != 0;
}
// The record leaves play: no kind, no flags, on no cell. Its grid mark is
// the caller's to clear.
inline void EmptyMonsterRecord(MonsterRecord& m) {
  m.kind = 0;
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
// Record 0 is the generator's scratch record; 200 + m is carried by monster m.
extern ItemRecord gFloorItems[kMaxFloorItems];
// The floor record of the item lying on a cell: the grid's record when it is
// one of 1..299 and holds an item; 0 for none and outside the grid.
inline int FloorItemAt(int x, int y) {
  const int r = InGrid(x, y) ? gFloorItemGrid[GridIndex(x, y)] : 0;
  return r >= 1 && r < kMaxFloorItems && gFloorItems[r].kind != 0 ? r : 0;
}
// Record 0 is never a trap; live records are 1..gTrapCount.
extern TrapRecord gTraps[kMaxTraps];
extern int32_t gTrapCount;

// 0 a normal floor, 1..9 a floor event.
extern int32_t gFloorEventState;
// One-shot request for a special floor, consumed by the special-floor builder.
extern int32_t gSpecialFloorRequest;

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gRunDeepestFloor;
extern int32_t gFloorItemCount;
extern int32_t gTileset;
extern int32_t gBareHandedRun;
extern int32_t gStairsKnown;
extern int32_t gBossFloorActive;
extern int32_t gFloorLit;
extern int32_t gStairsRoom;
extern int32_t gFloorResetValue;
extern int32_t gTrapHurtsMonsters;
extern int32_t gDeepestFloor1;
extern int32_t gDeepestFloor2;
extern int32_t gDeepestFloor3;
extern int32_t gFeature2Known;
extern int32_t gFeature2Room;
extern int32_t gDeepestFloor4;
extern int32_t gFloor12Variant;
extern int32_t gDeepestFloor5;
// The deepest floor reached in dungeon 6 (not part of the saved record).
extern int32_t gDeepestFloor6;
extern int32_t gRunStartTime[6];
extern uint8_t gEventBossPlaced;
extern uint8_t gInHub;
extern uint8_t gFloorEntryFlag;
extern uint8_t gLuckyFloorRequest;
extern uint8_t gFollowersPlaced;
extern uint8_t gJailerReturnTaken;

// Dungeon 5's band kinds of the run (slots 1..20 used).
extern int32_t gBandSpawnKinds[30];

// 1 while a puzzle floor is played (its stairs lead back to the title).
extern uint8_t gDungeonFinished;

// Monster slots of the hub characters of kinds 55 (the turtle) and 142,
// written when the hub's characters are placed.
extern int32_t gHubKind55Slot;
extern int32_t gHubKind142Slot;
