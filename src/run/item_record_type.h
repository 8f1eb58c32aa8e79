// The item record: the one layout every table of items uses, the bag, the floor,
// the containers, the storage, the orders and the gifts of the chat.
#pragma once

#include <cstdint>

// One item: in the bag, on the floor, in a container, in storage. Thirty
// 32-bit fields, copied whole between the tables and saved byte for byte.
struct ItemRecord {
  int32_t kind;
  int32_t x;
  int32_t y;
  int32_t count;
  int32_t plus;
  int32_t freeCapacity;
  int32_t containerIndex;
  int32_t containerFree;
  int32_t containerFill;
  int32_t room;
  int32_t seen;
  int32_t unpaid;
  int32_t curse;     // 1 cursed, 2 wrapped in the dark aura
  int32_t star;      // the amount of gold for kind 1
  int32_t identified;
  int32_t special;   // 1 hatches, 2 a bomb; a bottle keeps a captured kind here
  int32_t genValue;
  int32_t reserved68;
  int32_t wear;      // a bottle keeps the captured monster's level here
  int32_t abilityCount;
  int32_t abilities[10];
};
static_assert(sizeof(ItemRecord) == 120);
