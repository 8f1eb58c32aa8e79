// The monster kind catalogue: the constant properties of every kind of monster,
// indexed by the kind number each live monster carries. Built once at start-up.
#pragma once

#include <cstddef>
#include <cstdint>

// One monster kind (248 bytes). Texts are Shift-JIS and zero-terminated.
struct MonsterKindRecord {
  char name[20];          // at most 18 bytes used
  int32_t attack;         // 0..100
  int32_t defence;        // how many times a hit on this kind is cut to 15/16, 0..88
  int32_t exp;            // experience for a kill at level 1
  int32_t maxHp;          // hit points at level 1
  int32_t dropRate;       // drops an item with chance 1 in dropRate
  uint32_t flags;         // MonsterFlag bits, copied into the live monster at spawn
  int16_t catalogueNo;    // encyclopedia number; hundreds digit = story part 1..8
  uint8_t figureSprite;   // figure drawn beside the monster while it attacks, 0 = none
  uint8_t abilityBits;    // MonsterAbilityBit bits
  char descLines[4][50];  // encyclopedia lines, at most 44 bytes used
};
static_assert(sizeof(MonsterKindRecord) == 248);
static_assert(offsetof(MonsterKindRecord, attack) == 20);
static_assert(offsetof(MonsterKindRecord, flags) == 40);
static_assert(offsetof(MonsterKindRecord, catalogueNo) == 44);
static_assert(offsetof(MonsterKindRecord, figureSprite) == 46);
static_assert(offsetof(MonsterKindRecord, abilityBits) == 47);
static_assert(offsetof(MonsterKindRecord, descLines) == 48);

// Creature flags: race, affiliation and behaviour. The catalogue rows carry the
// bits up to MONSTER_FLAG_OBJECT except MONSTER_FLAG_FACES_HERO; the others are
// set on live monsters only.
enum MonsterFlag : uint32_t {
  MONSTER_FLAG_HUMAN = 0x1,
  MONSTER_FLAG_VAMPIRE = 0x2,        // its bite may leave the hero with the undead constitution
  MONSTER_FLAG_STAND = 0x4,
  MONSTER_FLAG_FRIENDLY = 0x8,       // a friendly character, shown as an ally
  MONSTER_FLAG_COMPANION = 0x10,     // fights on the hero's side
  MONSTER_FLAG_ANIMAL = 0x20,
  MONSTER_FLAG_TOWN = 0x40,          // residents of the town
  MONSTER_FLAG_TRAITOR = 0x80,
  MONSTER_FLAG_FAMILY = 0x100,
  MONSTER_FLAG_PRISONER = 0x200,
  MONSTER_FLAG_ANCIENT = 0x400,      // the ancient race
  MONSTER_FLAG_TEAM = 0x800,
  MONSTER_FLAG_GANG = 0x1000,
  MONSTER_FLAG_RIPPLE = 0x2000,      // ripple user: walks on water, its touch may paralyse
  MONSTER_FLAG_GHOST = 0x4000,
  MONSTER_FLAG_FEMALE = 0x8000,
  MONSTER_FLAG_SWIMS = 0x20000,      // may enter and stay on water
  MONSTER_FLAG_ROOTED = 0x40000,     // does not move from its spawn cell
  MONSTER_FLAG_FAST = 0x80000,       // two steps a turn
  MONSTER_FLAG_TWO_BLOWS = 0x100000,
  MONSTER_FLAG_KEEPS_AWAY = 0x200000,  // backs off when the hero comes within 3 cells
  MONSTER_FLAG_FACES_HERO = 0x400000,
  MONSTER_FLAG_OBJECT = 0x800000,    // never moves
  MONSTER_FLAG_RECRUITED = 0x1000000,
  MONSTER_FLAG_ORDER_ATTACK = 0x2000000,
  MONSTER_FLAG_ORDER_FOLLOW = 0x4000000,
  MONSTER_FLAG_ORDER_ROAM = 0x8000000,
  MONSTER_FLAG_ORDER_WAIT = 0x10000000,
};
// The hero's side: a friendly character or a companion (either bit).
constexpr uint32_t kCompanionFlags = MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION;

// When the monsters' decision phase considers a kind's special action.
enum MonsterAbilityBit : uint8_t {
  MONSTER_ABILITY_RANGED = 1,      // from a distance, after a sight test
  MONSTER_ABILITY_EVERY_TURN = 2,  // decided every turn
  MONSTER_ABILITY_NEAR_HERO = 4,   // with the hero within 3 cells
  MONSTER_ABILITY_AREA = 8,        // an area action tried by chance within a range
};

constexpr int kMonsterKindCount = 250;  // kinds 0..249
constexpr int kLastFilledMonsterKind = 206;

// Fills rows 1..206 and row 0's drop rate. Relies on the table's zero start.
void InitMonsterKinds();

// The row of a kind; a kind outside 0..249 reads the all-zero empty row.
const MonsterKindRecord& MonsterKindAt(int kind);
