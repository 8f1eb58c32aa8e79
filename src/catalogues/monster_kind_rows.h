// The rows of the monster kind catalogue as written in the game's source, with
// text fields sized to the bytes the game may use: a name or line that does not
// fit is a compile error.
#pragma once

#include <cstdint>

#include "catalogues/monster_kinds.h"

struct MonsterKindRow {
  int16_t kind;
  char name[19];  // 18 bytes of the 20-byte field
  int32_t attack;
  int32_t defence;
  int32_t exp;
  int32_t maxHp;
  int32_t dropRate;
  uint32_t flags;
  int16_t catalogueNo;
  uint8_t figureSprite;
  uint8_t abilityBits;
  char descLines[4][45];  // 44 bytes of each 50-byte line
};

constexpr int kMonsterKindRowCount = kLastFilledMonsterKind;
extern const MonsterKindRow kMonsterKindRows[kMonsterKindRowCount];
